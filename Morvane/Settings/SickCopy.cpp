/*
 * Builds the German sentences and row labels about sick days from day keys, without keeping any
 * state. A key passes through weekdayIndex to a number, through dayName to a name and through
 * dayList into a joined list, which the sentence functions then wrap. A key that names no date
 * isn't refused but appears unchanged in the text. Option lists must already be in order with
 * today last, since nothing here sorts or checks them.
 */
#include "Morvane/Settings/SickCopy.h"

#include "Morvane/Settings/SeparatedNumbers.h"
#include "Platform/Clock.h"
#include "Platform/TimeZones.h"

#include <QDate>

namespace Morvane::SickCopy {

QString todayKey(const Platform::Clock &clock) { return Platform::berlinDayKey(clock.now()); }

std::optional<int> weekdayIndex(const QString &dayKey)
{
    const QList<int> numbers = separatedNumbers(dayKey, u'-');
    // Guards the three indexed reads below; the parts are taken in the order year, month, day.
    if (numbers.size() != 3)
        return std::nullopt;
    // A plain calendar date: no time zone can move it to another weekday.
    const QDate date(numbers[0], numbers[1], numbers[2]);
    if (!date.isValid())
        return std::nullopt;
    // The remainder turns Sunday's 7 into 0 and leaves 1 to 6 alone, so the result fits the order
    // of the name tables.
    return date.dayOfWeek() % 7; // Qt counts Monday 1 … Sunday 7
}

QString dayName(const QString &dayKey, Names names)
{
    const auto index = weekdayIndex(dayKey);
    if (!index)
        return dayKey;
    return names == Names::long_ ? weekdayNames[size_t(*index)] : weekdayShortNames[size_t(*index)];
}

QString dayList(const QStringList &dayKeys, Join join, Names names)
{
    QStringList named;
    named.reserve(dayKeys.size());
    for (const QString &key : dayKeys)
        named.append(dayName(key, names));
    // Taking the last name off first lets the commas join just the rest: Mo, Di, Mi becomes "Mo,
    // Di und Mi". A single name has nothing to join and takes the plain path below, as does an
    // empty list.
    if (join == Join::und && named.size() >= 2) {
        const QString last = named.takeLast();
        return named.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
    }
    return named.join(QStringLiteral(", "));
}

std::optional<QString> unscoredDaysLine(const QStringList &days, bool today, bool partnerSick,
                                        const std::optional<QString> &partnerName, Placement placement)
{
    if (days.isEmpty())
        return std::nullopt;
    // Placement decides three things together: inline text goes on after a comma, has no full stop
    // and uses long day names.
    const bool isInline = placement == Placement::inline_;
    const QString separator = isInline ? QStringLiteral(", ") : QStringLiteral(". ");
    const QString ending = isInline ? QString() : QStringLiteral(".");
    const Names names = isInline ? Names::long_ : Names::short_;
    if (partnerSick) {
        const QString name = partnerName.value_or(QStringLiteral("Dein Partner"));
        // "Heute" replaces the weekday when today is the single day in the list; with more days
        // they are listed by name even if `today` is set.
        if (today && days.size() == 1)
            return name + QStringLiteral(" ist krank") + separator + QStringLiteral("Heute zählt im Duell nicht") + ending;
        return name + QStringLiteral(" ist krank") + separator + dayList(days, Join::und, names)
               + QStringLiteral(" zählen im Duell nicht") + ending;
    }
    return QStringLiteral("Ohne Wertung diese Woche: ") + dayList(days, Join::commas, names) + ending;
}

QList<Row> rows(const QStringList &options)
{
    QList<Row> out;
    out.reserve(options.size());
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options.at(i);
        // Today is recognised by position, not by date, so a single option yields just "Erst
        // heute".
        const bool last = i == options.size() - 1;
        out.append(Row{option, last ? QStringLiteral("Erst heute") : QStringLiteral("Seit ") + dayName(option, Names::long_)});
    }
    return out;
}

QString sheetFootnote(const QStringList &options, const QString &selected)
{
    const qsizetype first = options.indexOf(selected);
    if (first < 0)
        return QString();
    // Being sick from the chosen day covers it and the later options: from Mo, Di, Mi with Di
    // chosen, Di and Mi remain. If one day remains it is the last option, which is why the text
    // below can say "Heute".
    const QStringList days = options.mid(first);
    if (days.size() == 1)
        return QStringLiteral("Heute zählt dann im Duell nicht.");
    return dayList(days, Join::und, Names::short_) + QStringLiteral(" zählen dann im Duell nicht.");
}

QString sickBanner(const QString &since, const QString &today)
{
    const QString lead = QStringLiteral("**Du bist krank.** Deine Serie bleibt. ");
    // The keys are compared as text, so both must be written in the same format.
    if (since == today)
        return lead + QStringLiteral("Heute zählt im Duell für keinen von euch.");
    return lead + QStringLiteral("Seit ") + dayName(since, Names::long_)
           + QStringLiteral(" zählen die Tage im Duell für keinen von euch.");
}

} // namespace Morvane::SickCopy
