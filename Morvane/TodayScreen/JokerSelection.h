#pragma once

// The joker sheet's rules: which open item is selected and when "Tauschen" may be pressed.

#include "Morvane/Backend/TodayResponse.h"

#include <QList>
#include <QString>

#include <optional>

namespace Morvane::JokerSelection {

// The picked item, even after it was ticked or left the pack meanwhile (then no row shows as
// selected); with nothing picked the first candidate; none without either.
std::optional<qint64> selection(std::optional<qint64> picked, const QList<PlanItem> &candidates);
// The title with spaces and tabs removed at both ends (line breaks stay).
QString trimmedOfBlanks(const QString &title);
// "Tauschen" is enabled: something is selected, the title holds more than spaces and tabs, and
// no other day action runs.
bool canSwap(std::optional<qint64> selection, const QString &title, bool isSubmitting);

} // namespace Morvane::JokerSelection
