#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace TestSupport {

// Bytes of tests/fixtures/<name>; fails the test binary when missing.
QByteArray fixture(const QString &name);

// A copy of a JSON document with the value at `path` ("state.plan.items[0].title") replaced,
// or removed when `value` is nullopt. For decode tables built on one base fixture.
QByteArray mutated(const QByteArray &json, const QString &path, std::optional<QJsonValue> value);

} // namespace TestSupport
