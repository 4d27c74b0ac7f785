/*
 * Builds a target's text key from its kind, a colon, and the slot number or week kind's raw value.
 */
#include "PlanTarget.h"

using namespace Qt::StringLiterals;

namespace Morvane {

QString PlanTarget::key() const
{
    switch (kind) {
    case Kind::main:
        return u"main:%1"_s.arg(slot);
    case Kind::stale:
        return u"stale:%1"_s.arg(slot);
    case Kind::week:
        break;
    }
    return u"week:"_s + Platform::Json::rawValue(week, rawValues(WeekKind{}));
}

} // namespace Morvane
