/*
 * Decodes the reply to a tick: the day's score and, nested in it, the optional notice that the day
 * is done.
 */
#include "DayScore.h"

namespace Morvane {

DayDone DayDone::decode(const Platform::Json::Value &v)
{
    return {.first = v.get<bool>(u"first"), .partnerNotified = v.get<bool>(u"partnerNotified")};
}

DayScore DayScore::decode(const Platform::Json::Value &v)
{
    return {
        .points = v.get<qint64>(u"points"),
        .volltreffer = v.get<bool>(u"volltreffer"),
        .dayDone = v.opt<DayDone>(u"dayDone"),
    };
}

} // namespace Morvane
