/*
 * Pure functions that turn a week reply into the texts, numbers and left/right pairs the screen
 * draws; no state is kept between calls. The reply is told from the user's view, as own and
 * partner, so the functions that place two players swap the values when the user has slot b.
 * Labels are built from the same helpers as the drawn numbers, sides() for the stage and
 * recordSides() for the record, which keeps spoken and visible order alike.
 */
#include "Morvane/Week/WeekScreenRules.h"

#include "Morvane/Duel/DuelTexts.h"
#include "Morvane/Settings/SickCopy.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane::WeekScreen {

namespace {

QString number(qint64 n) { return QString::number(n); }

} // namespace

std::optional<QString> unscoredNote(const WeekResponse &week, bool longForm)
{
    // A missing list and an empty one both mean no note.
    const std::optional<QStringList> &days = week.overview.unscoredDays;
    if (!days || days->isEmpty())
        return std::nullopt;
    QString reason;
    // The reason is optional and brings its own leading comma, so the sentence still reads well
    // when neither player is sick. If only a partner named Jonas is sick, it becomes ", weil Jonas
    // krank ist".
    if (const std::optional<UnscoredDays> &u = week.duel.unscored) {
        if (u->meSick)
            reason = u->partnerSick ? u", weil ihr beide krank seid"_s : u", weil du krank bist"_s;
        else if (u->partnerSick)
            reason = u", weil "_s + week.overview.partnerName.value_or(u"dein Partner"_s) + u" krank ist"_s;
    }
    QStringList names;
    for (const QString &key : *days)
        names.append(SickCopy::dayName(key, longForm ? SickCopy::Names::long_ : SickCopy::Names::short_));
    return u"Ohne Wertung: "_s + names.join(u", "_s) + reason + u". Ab drei gemeinsamen Tagen zählt die Woche."_s;
}

QString staleMessage(const QString &error)
{
    return error + u" Du siehst den letzten Stand."_s;
}

QString StreakTile::accessibleName() const
{
    // Only exactly 1 takes the singular; 0 and 4 both read "Tage".
    return name + u": "_s + number(days) + u' ' + (days == 1 ? u"Tag"_s : u"Tage"_s) + u" in Folge"_s;
}

QList<StreakTile> streakTiles(const WeekResponse &week)
{
    QList<StreakTile> tiles{{week.duel.me.name, week.overview.streak.own}};
    // The name alone decides on the second tile, so a named partner with a streak of 0 still gets
    // one.
    if (week.overview.partnerName)
        tiles.append({*week.overview.partnerName, week.overview.streak.partner});
    return tiles;
}

QString Bar::caption() const
{
    return label + u' ' + number(left) + u" : "_s + number(right);
}

Bar monthBar(const WeekResponse &week)
{
    const Score &month = week.overview.month;
    // With the user in slot b, 5 own points and 9 of the partner give left 9 and right 5, shown as
    // "Monat 9 : 5".
    if (week.duel.me.slot == PlayerSlot::b)
        return {u"Monat"_s, month.partner, month.own};
    return {u"Monat"_s, month.own, month.partner};
}

Sides sides(const Duel &duel)
{
    // The user is always present, so at most one place is empty: the left one for a user in slot
    // b, otherwise the right one.
    if (duel.me.slot == PlayerSlot::b)
        return {duel.partner, duel.me};
    return {duel.me, duel.partner};
}

Bar bar(const Duel &duel, const std::optional<Bar> &given)
{
    if (given)
        return *given;
    const Sides s = sides(duel);
    return {u"Woche"_s, s.left ? s.left->week : 0, s.right ? s.right->week : 0};
}

double share(qint64 left, qint64 right)
{
    // Clamping comes before the sum, and the sum is taken in double, so large points cannot
    // overflow an integer. 9 and 5 give 9/14, about 0.64; -3 and 5 give 0; 0 and 0 give 0.5
    // instead of a division by zero.
    const double l = double(std::max<qint64>(left, 0));
    const double r = double(std::max<qint64>(right, 0));
    if (l + r <= 0)
        return 0.5;
    return l / (l + r);
}

qint64 shownPoints(const DuelSide &side, Points points)
{
    return points == Points::today ? side.today : side.week;
}

QString stageLabel(const Duel &duel, Points points, const QString &unit, const Bar &bar)
{
    QStringList parts;
    const Sides s = sides(duel);
    // An absent side is skipped, not read as 0. The bar has its own numbers, so with Points::today
    // a label can give the day's points per player and still end in "Woche 30 : 25".
    for (const std::optional<DuelSide> &side : {s.left, s.right}) {
        if (side)
            parts.append(side->name + u' ' + number(shownPoints(*side, points)) + u' ' + unit);
    }
    parts.append(bar.caption());
    return parts.join(u", "_s);
}

QList<WeekRow> finishedWeeks(const Overview &overview)
{
    QList<WeekRow> out;
    // Only the running week is dropped. A finished week without scoring stays and is labelled by
    // rowTexts().
    std::copy_if(overview.history.cbegin(), overview.history.cend(), std::back_inserter(out),
                 [](const WeekRow &row) { return row.result != WeekRow::Result::running; });
    return out;
}

QString historyPartnerName(const Overview &overview)
{
    return overview.partnerName.value_or(u"Partner"_s);
}

WeekRecord record(const Overview &overview)
{
    // A record in the reply is taken as it stands, without comparing it to the history. Otherwise
    // win, win, loss, draw and a running week add 2 to own, 1 to partner and 1 to draws.
    if (overview.record)
        return *overview.record;
    WeekRecord counted;
    for (const WeekRow &row : overview.history) {
        switch (row.result) {
        case WeekRow::Result::win: ++counted.own; break;
        case WeekRow::Result::loss: ++counted.partner; break;
        case WeekRow::Result::draw: ++counted.draws; break;
        case WeekRow::Result::running: break;
        }
    }
    return counted;
}

RecordSides recordSides(const WeekRecord &record, const Duel &duel, const QString &partnerName)
{
    // Name and count move together, so a count never ends up beside the other player's name.
    if (duel.me.slot == PlayerSlot::b)
        return {partnerName, record.partner, duel.me.name, record.own};
    return {duel.me.name, record.own, partnerName, record.partner};
}

QString recordLabel(const WeekRecord &record, const Duel &duel, const QString &partnerName)
{
    const RecordSides s = recordSides(record, duel, partnerName);
    QString label = u"Bilanz: "_s + s.leftName + u' ' + number(s.leftCount) + u", "_s + s.rightName + u' '
        + number(s.rightCount);
    // Without draws the label ends after the two counts.
    if (record.draws >= 1)
        label += u", "_s + number(record.draws) + u" unentschieden"_s;
    return label;
}

RowTexts rowTexts(const WeekRow &row, const QString &meName, bool meLeft, const QString &partnerName)
{
    RowTexts out;
    out.range = weekRangeText(row.weekKey, u"–"_s);
    out.leftScore = meLeft ? row.own : row.partner;
    out.rightScore = meLeft ? row.partner : row.own;
    const QString leftName = meLeft ? meName : partnerName;
    const QString rightName = meLeft ? partnerName : meName;
    QString result;
    // Tested before the result, so a week marked as unscored is never announced as a win or a
    // draw.
    if (row.scored == false) {
        out.result = RowTexts::Result::unscored;
        result = u"ohne Wertung"_s;
    } else if (row.result == WeekRow::Result::win || row.result == WeekRow::Result::loss) {
        out.result = RowTexts::Result::winner;
        // Win and loss are told from the user's view, so the winner's name does not depend on who
        // stands left.
        out.winner = row.result == WeekRow::Result::win ? meName : partnerName;
        result = out.winner + u" gewinnt"_s;
    } else {
        // Whatever remains lands here, a running week too, so rows should pass through
        // finishedWeeks() first.
        out.result = RowTexts::Result::draw;
        result = u"unentschieden"_s;
    }
    // The spoken range says " bis " where the visible one has a dash; the scores follow in the
    // left/right order of the drawn row.
    out.accessibleName = weekRangeText(row.weekKey, u" bis "_s) + u": "_s + leftName + u' ' + number(out.leftScore)
        + u", "_s + rightName + u' ' + number(out.rightScore) + u", "_s + result;
    return out;
}

} // namespace Morvane::WeekScreen
