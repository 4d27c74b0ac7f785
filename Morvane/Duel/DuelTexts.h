#pragma once

// Day keys shown as dates, and the duel sentences of the evening.

#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane {

// Midnight UTC at the start of the day a "yyyy-MM-dd" key names; none for any other text.
std::optional<QDateTime> dayKeyDate(const QString &dayKey);

// The key as a long date in the user's locale ("16. Dezember 2026"), or the key unchanged.
QString longDayText(const QString &dayKey);

// First and last day of the week that starts on `weekKey`, joined by `separator`
// ("14.12.–20.12."), or the key unchanged.
QString weekRangeText(const QString &weekKey, const QString &separator);

// Who leads the week's duel, in one sentence.
QString weekLeaderLine(const Duel &duel);

// The evening summary of the Today screen: none, the leader line, or the leader line and the
// first item still open.
QStringList eveningLines(const TodayResponse &today);

} // namespace Morvane
