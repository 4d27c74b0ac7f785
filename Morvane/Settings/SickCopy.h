#pragma once

// The texts that explain sick and unscored days (Today banner, duel bar, sick sheet), and the
// weekday rule for day keys they need. Pure functions; day keys are "yyyy-MM-dd".

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace Platform {
class Clock;
}

namespace Morvane::SickCopy {

// One row of the sick sheet, identified by `since`.
struct Row
{
    QString since;
    QString label;

    bool operator==(const Row &) const = default;
};

// Indexed by weekday number, 0 Sunday to 6 Saturday.
inline const std::array<QString, 7> weekdayNames{
    QStringLiteral("Sonntag"),  QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
    QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag")};
inline const std::array<QString, 7> weekdayShortNames{
    QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
    QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};

enum class Names { long_, short_ };
enum class Join { commas, und };
enum class Placement { inline_, standalone };

// The day key of the calendar day that `clock` is on, in Europe/Berlin.
QString todayKey(const Platform::Clock &clock);

// 0 (Sunday) to 6 (Saturday) for the calendar date of the key, whatever the local time zone;
// none for a key that is not three numbers or not a date.
std::optional<int> weekdayIndex(const QString &dayKey);

// The weekday's name, or the key itself when it names no date.
QString dayName(const QString &dayKey, Names names);

// The names joined with ", ", or with " und " before the last one.
QString dayList(const QStringList &dayKeys, Join join, Names names);

// The duel bar's line about days without score; none for no days.
std::optional<QString> unscoredDaysLine(const QStringList &days, bool today, bool partnerSick,
                                        const std::optional<QString> &partnerName, Placement placement);

// One row per offered day: "Seit <day>", and "Erst heute" for the last (today).
QList<Row> rows(const QStringList &options);

// What the chosen day means for the duel; empty when `selected` is not offered.
QString sheetFootnote(const QStringList &options, const QString &selected);

// The Today screen's banner while the user is sick, with Markdown emphasis on the first sentence.
QString sickBanner(const QString &since, const QString &today);

} // namespace Morvane::SickCopy
