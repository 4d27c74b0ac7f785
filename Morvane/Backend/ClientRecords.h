#pragma once

// The small records of the sign-in and of the requests with their own handling.

#include "Platform/Json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace Morvane {

// Body of the sign-in request; all three members are always sent, as the caller gave them.
struct LoginBody
{
    QString username;
    QString password;
    QString deviceName;

    QJsonObject encode() const;
    bool operator==(const LoginBody &) const = default;
};

// Reply of "/api/day".
struct PublicDay
{
    bool weekday = false;

    static PublicDay decode(const Platform::Json::Value &value);
    bool operator==(const PublicDay &) const = default;
};

enum class ClientEventKind { guardWatchdog, guardMarker, guardDecodeFailed, guardClosedOnError };

// "guard_watchdog", "guard_marker", "guard_decode_failed", "guard_closed_on_error".
QString wireText(ClientEventKind kind);

struct ClientEventBody
{
    QString kind; // wire text of a ClientEventKind

    QJsonObject encode() const;
    bool operator==(const ClientEventBody &) const = default;
};

// The result of the guard status request; never an error.
struct GuardFetch
{
    enum class Kind {
        response,        // the backend answered with any status but 401
        unauthenticated, // no token stored (nothing sent), or a 401
        transport,       // no usable HTTP reply
    };

    Kind kind = Kind::transport;
    int status = 0;   // response
    QByteArray body;  // response, unchanged

    static GuardFetch response(int status, QByteArray body) { return {Kind::response, status, std::move(body)}; }
    static GuardFetch unauthenticated() { return {Kind::unauthenticated, 0, {}}; }
    static GuardFetch transport() { return {Kind::transport, 0, {}}; }

    bool operator==(const GuardFetch &) const = default;
};

} // namespace Morvane
