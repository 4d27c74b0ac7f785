/*
 * Derives from one day's response what the week block shows: chips for what is settled, owed by
 * the user or waiting for the partner, cards for what waits for the user, and the dialogs' texts.
 * The functions keep no state and read only their arguments. The yes-or-no functions repeat the
 * conditions of chips() and cards(), so a condition changed in one place has to change in the
 * other. A chip carries its Dialog, for which dialogTitle() and subject() then find the text and
 * the proposal or task in the day.
 */
#include "Morvane/Week/WeekBlockRules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane::WeekBlock {

namespace {

bool owesAny(const TodayResponse &day)
{
    return day.openStakes && std::any_of(day.openStakes->cbegin(), day.openStakes->cend(),
                                         [](const OpenStake &stake) { return stake.owedByMe; });
}

bool isOwedAny(const TodayResponse &day)
{
    return day.openStakes && std::any_of(day.openStakes->cbegin(), day.openStakes->cend(),
                                         [](const OpenStake &stake) { return !stake.owedByMe; });
}

// A stake not yet accepted counts as none here.
bool acceptedStake(const TodayResponse &day) { return day.stake && day.stake->accepted; }
bool mine(const std::optional<PendingProposal> &p) { return p && p->mine; }
bool theirs(const std::optional<PendingProposal> &p) { return p && !p->mine; }

const std::optional<PendingProposal> &pending(const TodayResponse &day, WeekKind kind)
{
    // Every kind but shared lands on the stake proposal, wish included, so callers rule out wish
    // themselves.
    return kind == WeekKind::shared ? day.sharedTaskPending : day.stakePending;
}

} // namespace

bool hasContent(const TodayResponse &day)
{
    // True exactly when the full chips() or cards() would give an entry: a shared task yields a
    // chip once it is completed or done by me, and a card while it is not done by me.
    return acceptedStake(day) || day.stakePending || day.sharedTask || day.sharedTaskPending
        || (day.openStakes && !day.openStakes->isEmpty());
}

bool hasQuietChips(const TodayResponse &day)
{
    // The three conditions under which chips() adds an entry whose dialog is none.
    return acceptedStake(day) || (day.sharedTask && day.sharedTask->completed) || owesAny(day);
}

bool hasChips(const TodayResponse &day, bool quietChipsOnly)
{
    if (quietChipsOnly)
        return hasQuietChips(day);
    return acceptedStake(day) || mine(day.sharedTaskPending) || mine(day.stakePending)
        || (day.sharedTask && (day.sharedTask->completed || day.sharedTask->me)) || owesAny(day);
}

bool needsAttention(const TodayResponse &day)
{
    // One condition for each kind of card in cards().
    return theirs(day.stakePending) || theirs(day.sharedTaskPending) || (day.sharedTask && !day.sharedTask->me)
        || isOwedAny(day);
}

QString partnerName(const TodayResponse &day)
{
    return day.partner ? day.partner->name : u"dein Partner"_s;
}

Figure partnerFigure(const TodayResponse &day)
{
    // The partner entry carries no blob; the duel's side of the partner does.
    if (day.partner)
        return {day.partner->name, day.partner->slot, day.partner->photo,
                day.duel.partner ? day.duel.partner->blob : std::nullopt};
    // Without a partner the figure falls back to my own, so chips and cards still have one to
    // show.
    return ownFigure(day);
}

Figure ownFigure(const TodayResponse &day)
{
    return {day.duel.me.name, day.duel.me.slot, day.duel.me.photo, day.duel.me.blob};
}

QList<Chip> chips(const TodayResponse &day, bool quietChipsOnly)
{
    QList<Chip> out;
    const Figure partner = partnerFigure(day);
    const QString waitsFor = u"wartet auf "_s + partnerName(day);
    // The quiet list leaves out the entries that carry a dialog: the two withdrawals and the undo.
    if (!quietChipsOnly && mine(day.stakePending))
        out.append({u"stakePending"_s, partner, u"Einsatz"_s, waitsFor, Dialog::withdrawStake});
    if (!quietChipsOnly && mine(day.sharedTaskPending))
        out.append({u"sharedPending"_s, partner, u"Gemeinsamer Task"_s, waitsFor, Dialog::withdrawShared});
    if (acceptedStake(day))
        out.append({u"stake"_s, partner, u"Einsatz:"_s, day.stake->text, Dialog::none});
    if (const std::optional<SharedTask> &task = day.sharedTask) {
        // Completed is tested first, so a finished task with a bonus of 5 reads "geschafft, +5"
        // and offers no undo even when `me` is set.
        if (task->completed)
            out.append({u"shared"_s, partner, u"Gemeinsamer Task"_s, u"geschafft, +"_s + QString::number(task->bonus),
                        Dialog::none});
        else if (task->me && !quietChipsOnly)
            out.append({u"shared"_s, partner, u"Gemeinsamer Task"_s,
                        u"erledigt, "_s + task->partnerName + u" noch offen"_s, Dialog::undo});
    }
    if (day.openStakes) {
        for (const OpenStake &stake : *day.openStakes) {
            // The prefix and id keep keys apart: stake 7 is "owes:7" here, while one owed to me
            // becomes "owed:7" in cards().
            if (stake.owedByMe)
                out.append({u"owes:"_s + QString::number(stake.id), ownFigure(day),
                            u"Du löst bis "_s + stake.expiryWeekday() + u" ein:"_s, stake.text, Dialog::none});
        }
    }
    return out;
}

QList<Card> cards(const TodayResponse &day)
{
    QList<Card> out;
    const Figure partner = partnerFigure(day);
    const QString name = partnerName(day);
    if (theirs(day.stakePending))
        out.append({u"stakeProposal"_s, Card::Kind::stakeProposal, partner, name + u" schlägt einen Einsatz vor"_s,
                    day.stakePending->text, u"Jetzt antworten"_s, 0});
    if (theirs(day.sharedTaskPending))
        out.append({u"sharedProposal"_s, Card::Kind::sharedProposal, partner,
                    name + u" schlägt einen gemeinsamen Task vor"_s, day.sharedTaskPending->text, u"Jetzt antworten"_s, 0});
    if (const std::optional<SharedTask> &task = day.sharedTask; task && !task->me)
        out.append({u"sharedTask"_s, Card::Kind::sharedTask, ownFigure(day),
                    u"Gemeinsamer Task, +"_s + QString::number(task->bonus) + u" für jeden. "_s + name + u": "_s
                        + (task->partner ? u"erledigt"_s : u"offen"_s),
                    task->title, u"Erledigt"_s, 0});
    if (day.openStakes) {
        for (const OpenStake &stake : *day.openStakes) {
            // The one card whose last field is not a fixed 0: it carries the stake's id.
            if (!stake.owedByMe)
                out.append({u"owed:"_s + QString::number(stake.id), Card::Kind::owedStake, partner,
                            stake.partnerName + u" löst bis "_s + stake.expiryWeekday() + u" ein"_s, stake.text,
                            u"Danke, bekommen"_s, stake.id});
        }
    }
    return out;
}

std::optional<QString> answerTitle(const TodayResponse &day, WeekKind kind)
{
    const std::optional<PendingProposal> &proposal = pending(day, kind);
    // Without the wish test, a wish would show the partner's stake proposal, since pending() maps
    // it there.
    if (!theirs(proposal) || kind == WeekKind::wish)
        return std::nullopt;
    return (kind == WeekKind::shared ? u"Gemeinsamer Task: "_s : u"Einsatz: "_s) + proposal->text;
}

QString dialogTitle(const TodayResponse &day, Dialog dialog)
{
    const QString name = partnerName(day);
    switch (dialog) {
    case Dialog::withdrawStake:
        // Whose proposal it is goes unchecked here; subject() makes that test.
        return day.stakePending ? day.stakePending->text + u". Wartet auf "_s + name + u"."_s : QString();
    case Dialog::withdrawShared:
        return day.sharedTaskPending ? day.sharedTaskPending->text + u". Wartet auf "_s + name + u"."_s : QString();
    case Dialog::undo:
        return day.sharedTask ? day.sharedTask->title + u". Du hast ihn erledigt, "_s + name + u" ist noch offen."_s
                              : QString();
    case Dialog::none:
    // The answer dialog's title comes from answerTitle() instead.
    case Dialog::answer:
        break;
    }
    return {};
}

std::optional<Subject> subject(const TodayResponse &day, Dialog dialog, WeekKind kind)
{
    // Tests the given day afresh, so a proposal or task that has gone or changed state since the
    // dialog was chosen gives none.
    switch (dialog) {
    case Dialog::answer:
        if (kind != WeekKind::wish && theirs(pending(day, kind)))
            return Subject{pending(day, kind), std::nullopt};
        return std::nullopt;
    case Dialog::withdrawStake:
        if (mine(day.stakePending))
            return Subject{day.stakePending, std::nullopt};
        return std::nullopt;
    case Dialog::withdrawShared:
        if (mine(day.sharedTaskPending))
            return Subject{day.sharedTaskPending, std::nullopt};
        return std::nullopt;
    case Dialog::undo:
        // The same state in which chips() offers the undo: done by me, not yet completed.
        if (day.sharedTask && day.sharedTask->me && !day.sharedTask->completed)
            return Subject{std::nullopt, day.sharedTask};
        return std::nullopt;
    case Dialog::none:
        break;
    }
    return std::nullopt;
}

} // namespace Morvane::WeekBlock
