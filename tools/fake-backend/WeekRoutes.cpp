// The week: its overview and history, the stake and the shared task, the review of last week.

#include "Calendar.h"
#include "Decoding.h"
#include "Pair.h"
#include "Replies.h"

using namespace Qt::StringLiterals;

namespace FakeBackendTool {

// The patterns are anchored at both ends, so no path matches two of them. At most 15 digits are
// let through as a stake's number, which always fits 64 bits.
QList<Pair::Route> Pair::weekRoutes()
{
    const auto path = [](const char16_t *pattern) { return QRegularExpression(QString::fromUtf16(pattern)); };
    return {
        {"GET", path(u"^/api/v1/week$"), &Pair::week},
        {"POST", path(u"^/api/v1/stake/answer$"), &Pair::answerStake},
        {"POST", path(u"^/api/v1/stake/withdraw$"), &Pair::withdrawStake},
        {"POST", path(u"^/api/v1/stake/(\\d{1,15})/thanks$"), &Pair::thankStake},
        {"POST", path(u"^/api/v1/shared-task/done$"), &Pair::sharedTaskDone},
        {"POST", path(u"^/api/v1/shared-task/answer$"), &Pair::answerSharedTask},
        {"POST", path(u"^/api/v1/shared-task/withdraw$"), &Pair::withdrawSharedTask},
        {"POST", path(u"^/api/v1/review/([^/]+)/seen$"), &Pair::reviewSeen},
    };
}

Reply Pair::week(Call &call) { return ok(weekBody(call.me)); }

namespace {

Reply noProposal() { return failure(409, u"no_proposal"_s, u"Dazu gibt es gerade keinen Vorschlag."_s); }

} // namespace

// Only the partner's open proposal can be answered: without one, with an accepted one or with
// one's own the reply is 409 and nothing changes.
Reply Pair::answerStake(Call &call)
{
    const bool accept = Body::parse(call.request.body, {u"accept"_s}).flag(u"accept"_s);
    Week &w = weekAt(weekStart(today()));
    if (!w.stake || w.stake->accepted || w.stake->by == call.me)
        return noProposal();
    if (accept) {
        w.stake->accepted = true;
    } else {
        w.stake.reset();
        // The refusal is noted for the refusing player only, so weekSetup() stops asking that
        // player, while the proposer may be asked for a new stake.
        w.noStake[call.me] = true;
    }
    return day(call.me, u"stake"_s);
}

// The counterpart of answerStake(): only the proposer can withdraw, and only before acceptance. No
// refusal is noted, so weekSetup() can ask again.
Reply Pair::withdrawStake(Call &call)
{
    Week &w = weekAt(weekStart(today()));
    if (!w.stake || w.stake->accepted || w.stake->by != call.me)
        return failure(409, u"nothing_to_withdraw"_s, u"Du hast keinen offenen Einsatz-Vorschlag."_s);
    w.stake.reset();
    return day(call.me, u"stake"_s);
}

Reply Pair::thankStake(Call &call)
{
    const auto it = std::find_if(m_owed.begin(), m_owed.end(), [&](const OwedStake &s) { return s.id == call.id(); });
    // Unknown, already thanked and expired stakes get the same 404. A stake that expires today can
    // still be thanked for.
    if (it == m_owed.end() || it->thanked || it->expiresOn < today())
        return failure(404, u"not_found"_s, u"Diesen Einsatz gibt es nicht."_s);
    if (it->owedBy == call.me)
        return failure(409, u"owed_by_you"_s, u"Bedanken kann sich nur, wem der Einsatz zusteht."_s);
    it->thanked = true;
    return day(call.me, u"stake_thanks"_s);
}

// Sets this player's mark to the value sent instead of toggling it, so a repeated request changes
// nothing and `false` takes the mark back. The task is completed once both marks stand.
Reply Pair::sharedTaskDone(Call &call)
{
    const bool done = Body::parse(call.request.body, {u"done"_s}).flag(u"done"_s);
    Week &w = weekAt(weekStart(today()));
    if (!w.shared || !w.shared->accepted)
        return failure(409, u"no_shared_task"_s, u"Diese Woche gibt es keine gemeinsame Aufgabe."_s);
    w.shared->done[call.me] = done;
    return day(call.me, u"shared_task"_s);
}

Reply Pair::answerSharedTask(Call &call)
{
    const bool accept = Body::parse(call.request.body, {u"accept"_s}).flag(u"accept"_s);
    Week &w = weekAt(weekStart(today()));
    if (!w.shared || w.shared->accepted || w.shared->by == call.me)
        return noProposal();
    if (accept) {
        w.shared->accepted = true;
    } else {
        w.shared.reset();
        // Works as for the stake: only the player who refused is no longer asked.
        w.noShared[call.me] = true;
    }
    return day(call.me, u"shared_task"_s);
}

Reply Pair::withdrawSharedTask(Call &call)
{
    Week &w = weekAt(weekStart(today()));
    if (!w.shared || w.shared->accepted || w.shared->by != call.me)
        return failure(409, u"nothing_to_withdraw"_s, u"Du hast keine offene Aufgabe vorgeschlagen."_s);
    w.shared.reset();
    return day(call.me, u"shared_task"_s);
}

Reply Pair::reviewSeen(Call &call)
{
    // The key must name a Monday, because review() looks weeks up by their first day.
    const auto day = dayOfKey(call.word());
    if (!day || day->dayOfWeek() != 1)
        return failure(400, u"bad_request"_s, u"„%1“ ist kein Wochenschlüssel (der Montag der Woche, JJJJ-MM-TT)."_s.arg(call.word()));
    // The running week and later ones are refused, or their review would be gone before it was
    // due.
    if (*day >= weekStart(today()))
        return failure(409, u"week_running"_s, u"Diese Woche läuft noch."_s);
    // review() searches this set for the week's key. The set belongs to the caller, so the partner
    // still gets the review, and the reply names no changed player, so no event is sent.
    player(call.me).reviewsSeen.insert(call.word());
    return noContent();
}

} // namespace FakeBackendTool
