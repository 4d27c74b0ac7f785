/*
 * Builds German sentences about days without a score, starting from day keys. unscoredDaysLine()
 * chooses the sentence and hands the keys to dayList(), which asks weekdayIndex() for each key and
 * looks up the name. The index and both name tables start on Sunday, so they have to change
 * together.
 */
#include "Morvane/Duel/SickCopy.h"

#include <QDate>

namespace Morvane::SickCopy {

std::optional<int> weekdayIndex(const QString &dayKey)
{
    const QStringList parts = dayKey.split(u'-');
    if (parts.size() != 3)
        return std::nullopt;
    int fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The split only proves three whole numbers; "2026-02-30" gets this far and is turned away by
    // isValid().
    const QDate date(fields[0], fields[1], fields[2]);
    if (!date.isValid())
        return std::nullopt;
    // The remainder turns Sunday's 7 into 0 and leaves 1 to 6 as they are.
    return date.dayOfWeek() % 7; // Qt counts Monday 1 … Sunday 7
}

QString dayList(const QStringList &dayKeys, bool und, bool longNames)
{
    static const QStringList longDays{
        QStringLiteral("Sonntag"), QStringLiteral("Montag"), QStringLiteral("Dienstag"),
        QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
        QStringLiteral("Samstag")};
    static const QStringList shortDays{
        QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
        QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};

    QStringList names;
    names.reserve(dayKeys.size());
    for (const QString &key : dayKeys) {
        const std::optional<int> index = weekdayIndex(key);
        names.append(index ? (longNames ? longDays : shortDays).at(*index) : key);
    }
    // A single name must skip this branch, or it would come out as " und Montag".
    if (und && names.size() > 1) {
        const QString last = names.takeLast();
        return names.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
    }
    return names.join(QStringLiteral(", "));
}

std::optional<QString> unscoredDaysLine(const QStringList &days, bool today, bool partnerSick,
                                        const std::optional<QString> &partnerName, bool inline_)
{
    if (days.isEmpty())
        return std::nullopt;
    QString line;
    if (partnerSick) {
        line = partnerName.value_or(QStringLiteral("Dein Partner")) + QStringLiteral(" ist krank")
            + (inline_ ? QStringLiteral(", ") : QStringLiteral(". "));
        // The keys are not compared with the current date here; the caller's `today` vouches that
        // a single key means today.
        if (today && days.size() == 1)
            line += QStringLiteral("Heute zählt im Duell nicht");
        else
            line += dayList(days, true, inline_) + QStringLiteral(" zählen im Duell nicht");
    } else {
        line = QStringLiteral("Ohne Wertung diese Woche: ") + dayList(days, false, inline_);
    }
    if (!inline_)
        line += u'.';
    return line;
}

} // namespace Morvane::SickCopy
