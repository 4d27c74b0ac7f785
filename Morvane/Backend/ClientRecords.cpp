/*
 * Converts the sign-in and client event bodies to JSON, reads the public day reply, and gives each
 * event kind its wire text.
 */
#include "ClientRecords.h"

namespace Morvane {

namespace Json = Platform::Json;

QJsonObject LoginBody::encode() const
{
    // The result holds the password in plain text, so it must not be logged.
    return Json::ObjectWriter()
        .set(QStringLiteral("username"), username)
        .set(QStringLiteral("password"), password)
        .set(QStringLiteral("deviceName"), deviceName)
        .object();
}

PublicDay PublicDay::decode(const Json::Value &value) { return {value.get<bool>(u"weekday")}; }

QString wireText(ClientEventKind kind)
{
    // Without a default label, compilers can warn when a new enumerator lacks its text.
    switch (kind) {
    case ClientEventKind::guardWatchdog: return QStringLiteral("guard_watchdog");
    case ClientEventKind::guardMarker: return QStringLiteral("guard_marker");
    case ClientEventKind::guardDecodeFailed: return QStringLiteral("guard_decode_failed");
    case ClientEventKind::guardClosedOnError: return QStringLiteral("guard_closed_on_error");
    }
    return {};
}

QJsonObject ClientEventBody::encode() const { return Json::ObjectWriter().set(QStringLiteral("kind"), kind).object(); }

} // namespace Morvane
