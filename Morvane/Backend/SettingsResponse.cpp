/*
 * Converts the server-side settings from and to JSON. Both day times and the email are required;
 * the reminder flags and focusAt are optional in both directions.
 */
#include "SettingsResponse.h"

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

SettingsResponse SettingsResponse::decode(const Json::Value &v)
{
    // opt keeps a missing flag apart from one that is off: without the morningReminder key the
    // field is nullopt, with false in the reply it holds false.
    return {
        .morningAt = v.get<QString>(u"morningAt"),
        .eveningAt = v.get<QString>(u"eveningAt"),
        .email = v.get<QString>(u"email"),
        .morningReminder = v.opt<bool>(u"morningReminder"),
        .eveningReminder = v.opt<bool>(u"eveningReminder"),
        .focusReminder = v.opt<bool>(u"focusReminder"),
        .focusAt = v.opt<QString>(u"focusAt"),
    };
}

QJsonObject SettingsResponse::encode() const
{
    return Json::ObjectWriter()
        .set(u"morningAt"_s, morningAt)
        .set(u"eveningAt"_s, eveningAt)
        .set(u"email"_s, email)
        .set(u"morningReminder"_s, morningReminder)
        .set(u"eveningReminder"_s, eveningReminder)
        .set(u"focusReminder"_s, focusReminder)
        .set(u"focusAt"_s, focusAt)
        .object();
}

} // namespace Morvane
