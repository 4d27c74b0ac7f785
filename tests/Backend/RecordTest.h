#pragma once

// Helpers for the wire-record tests: decoding that reports its failure instead of throwing.

#include "Platform/Json.h"

#include <QByteArray>
#include <QTest>

#include <optional>

namespace RecordTest {

template <typename T> std::optional<Platform::Json::DecodingError> decodingFailure(const QByteArray &json)
{
    try {
        (void)Platform::Json::decode<T>(json);
        return std::nullopt;
    } catch (const Platform::Json::DecodingError &error) {
        return error;
    }
}

// Checks that `json` decodes as T, or, given a failure path, that it fails right there with a
// description holding `message` and the path. Call QTest::currentTestFailed() afterwards.
template <typename T> void checkDecoding(const QByteArray &json, const QString &failurePath, const QString &message)
{
    const auto failure = decodingFailure<T>(json);
    if (failurePath.isEmpty()) {
        QVERIFY2(!failure, failure ? qPrintable(failure->description()) : "");
        return;
    }
    QVERIFY2(failure, "decoded although it must fail");
    QCOMPARE(failure->path, failurePath);
    QVERIFY2(failure->description().contains(message), qPrintable(failure->description()));
    QVERIFY2(failure->description().contains(failurePath), qPrintable(failure->description()));
}

} // namespace RecordTest
