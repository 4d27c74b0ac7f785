/*
 * Converts the sign-in reply from and to JSON, the user as an object nested under its own key.
 */
#include "LoginResponse.h"

namespace Morvane {

namespace Json = Platform::Json;

LoginUser LoginUser::decode(const Json::Value &value) { return {value.get<qint64>(u"id"), value.get<QString>(u"name")}; }

QJsonObject LoginUser::encode() const
{
    return Json::ObjectWriter().set(QStringLiteral("id"), id).set(QStringLiteral("name"), name).object();
}

LoginResponse LoginResponse::decode(const Json::Value &value)
{
    // Filled by position, token before user; both are required, so a reply without a user gives no
    // response.
    return {value.get<QString>(u"token"), value.get<LoginUser>(u"user")};
}

QJsonObject LoginResponse::encode() const
{
    return Json::ObjectWriter().set(QStringLiteral("token"), token).set(QStringLiteral("user"), user).object();
}

} // namespace Morvane
