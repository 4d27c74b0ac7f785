#pragma once

// The sick-mode texts that the duel bar shares with the sick-mode views.

#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane::SickCopy {

// 0 for Sunday through 6 for Saturday of a "yyyy-MM-dd" key (Gregorian, UTC); none otherwise.
std::optional<int> weekdayIndex(const QString &dayKey);

// The keys as weekday names, long ("Montag") or short ("Mo"); keys that name no date stay as
// they are. With `und` the last of several is joined with " und ", all others with ", ".
QString dayList(const QStringList &dayKeys, bool und, bool longNames);

// The line about the days of the week that do not count; none without days. `inline_` gives the
// spoken form (long names, no final ".").
std::optional<QString> unscoredDaysLine(const QStringList &days, bool today, bool partnerSick,
                                        const std::optional<QString> &partnerName, bool inline_);

} // namespace Morvane::SickCopy
