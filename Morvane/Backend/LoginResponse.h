/*
 * Holds the sign-in reply as plain comparable values: a token and the user it was issued to.
 */
#pragma once

#include "Platform/Json.h"

#include <QJsonObject>
#include <QString>

namespace Morvane {

// decode fills this by position, so id has to stay ahead of name.
struct LoginUser
{
    qint64 id = 0;
    QString name;

    static LoginUser decode(const Platform::Json::Value &value);
    QJsonObject encode() const;
    bool operator==(const LoginUser &) const = default;
};

// The reply of the sign-in request.
struct LoginResponse
{
    QString token;
    LoginUser user;

    static LoginResponse decode(const Platform::Json::Value &value);
    QJsonObject encode() const;
    bool operator==(const LoginResponse &) const = default;
};

} // namespace Morvane
