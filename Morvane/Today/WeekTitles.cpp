/*
 * Maps a week question's kind to its German name, which the open line reuses behind a fixed
 * prefix.
 */
#include "Morvane/Today/WeekTitles.h"

using namespace Qt::StringLiterals;

namespace Morvane {

QString weekKindTitle(WeekKind kind)
{
    switch (kind) {
    case WeekKind::stake:
        return u"Einsatz"_s;
    case WeekKind::shared:
        return u"Gemeinsamer Task"_s;
    case WeekKind::wish:
        // Leaves the switch for the final return, which also covers a value outside the enum.
        break;
    }
    return u"Wunsch"_s;
}

QString weekKindOpenLine(WeekKind kind) { return u"Noch offen: "_s + weekKindTitle(kind); }

} // namespace Morvane
