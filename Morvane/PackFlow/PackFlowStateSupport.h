#pragma once

// What the pack flow's source files share: its log category and small rules. Not for use outside
// the flow.

#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/Today/PlanTarget.h"

#include <QLoggingCategory>
#include <QString>

namespace Morvane {

// Which step takes the keyboard, for whoever follows a run in the log.
Q_DECLARE_LOGGING_CATEGORY(lcPackFlow)

namespace PackFlowStateSupport {

inline bool validWeekKind(int kind) { return kind >= 0 && kind < int(allWeekKinds.size()); }

inline QString weekShakeKey(WeekKind kind) { return PlanTarget::weekKind(kind).key(); }

} // namespace PackFlowStateSupport
} // namespace Morvane
