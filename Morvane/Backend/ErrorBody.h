#pragma once

#include "Platform/Json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace Morvane {

// The backend's error reply. Both keys are required: a body missing either, or no JSON at all,
// is no error body.
struct ErrorBody
{
    QString error;   // machine-readable code, e.g. "stale_tasks"
    QString message; // German, for the user

    static ErrorBody decode(const Platform::Json::Value &value);
    QJsonObject encode() const;

    // The error body of a reply, or nothing.
    static std::optional<ErrorBody> fromReply(const QByteArray &bytes);

    bool operator==(const ErrorBody &) const = default;
};

} // namespace Morvane
