#pragma once

#include "Morvane/Backend/WeekAgreements.h"

#include <QString>

namespace Morvane {

// The name of a week question's kind wherever the plan shows or says it: "Einsatz",
// "Gemeinsamer Task", "Wunsch".
QString weekKindTitle(WeekKind kind);
// "Noch offen: <name>": a week question that still lacks its answer.
QString weekKindOpenLine(WeekKind kind);

} // namespace Morvane
