#pragma once

// The rules of the week screen: the note on days that do not count, the month bar, the streak
// tiles, the history section's record and rows, and the duel stage's sides, bar and label. The
// player of slot a stands left wherever the two stand side by side.

#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/WeekResponse.h"

#include <QList>
#include <QString>

#include <optional>

namespace Morvane::WeekScreen {

// --- Week screen ---

// "Ohne Wertung: Mo, Di, weil du krank bist. Ab drei gemeinsamen Tagen zählt die Woche.";
// none without unscored days. The long form spells the weekdays out for screen readers.
std::optional<QString> unscoredNote(const WeekResponse &week, bool longForm);

// The stale notice's message under an error while data is shown.
QString staleMessage(const QString &error);

struct StreakTile
{
    QString name;
    qint64 days = 0;

    // "Lena: 4 Tage in Folge".
    QString accessibleName() const;
    bool operator==(const StreakTile &) const = default;
};
// The user's tile first, the partner's only when the reply names the partner.
QList<StreakTile> streakTiles(const WeekResponse &week);

// --- Duel stage ---

struct Bar
{
    QString label;
    qint64 left = 0;
    qint64 right = 0;

    // "Monat 9 : 5".
    QString caption() const;
    bool operator==(const Bar &) const = default;
};

// The month's points with slot a's player left.
Bar monthBar(const WeekResponse &week);

enum class Points { today, week };

// The two places of the stage: slot a's player left, slot b's right; a missing partner leaves
// the place empty.
struct Sides
{
    std::optional<DuelSide> left;
    std::optional<DuelSide> right;
};
Sides sides(const Duel &duel);

// The given bar, or the week's points under "Woche" with a missing side counting 0.
Bar bar(const Duel &duel, const std::optional<Bar> &given);

// The white part of the bar: left / (left + right), a half when there is nothing to compare.
// Negative points count as none, so the share stays between 0 and 1.
double share(qint64 left, qint64 right);

qint64 shownPoints(const DuelSide &side, Points points);

// Each present side's name, number and unit, then the bar caption, joined with ", ".
QString stageLabel(const Duel &duel, Points points, const QString &unit, const Bar &bar);

// --- History ---

// The history without the running week, order kept.
QList<WeekRow> finishedWeeks(const Overview &overview);
// "Partner" when the reply names no partner.
QString historyPartnerName(const Overview &overview);
// The server's record, or one counted over the finished weeks.
WeekRecord record(const Overview &overview);

struct RecordSides
{
    QString leftName;
    qint64 leftCount = 0;
    QString rightName;
    qint64 rightCount = 0;
};
RecordSides recordSides(const WeekRecord &record, const Duel &duel, const QString &partnerName);
// "Bilanz: Lena 6, Jonas 4, 1 unentschieden".
QString recordLabel(const WeekRecord &record, const Duel &duel, const QString &partnerName);

struct RowTexts
{
    QString range;        // "24.2.–2.3.", or the key itself
    qint64 leftScore = 0;
    qint64 rightScore = 0;
    enum class Result { unscored, winner, draw } result = Result::draw;
    QString winner;       // with `winner`
    QString accessibleName;
};
RowTexts rowTexts(const WeekRow &row, const QString &meName, bool meLeft, const QString &partnerName);

} // namespace Morvane::WeekScreen
