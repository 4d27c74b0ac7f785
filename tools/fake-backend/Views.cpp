// The reply records: the day, the day summary and the week, built from the pair's state.

#include "Calendar.h"
#include "Pair.h"
#include "Replies.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace FakeBackendTool {

namespace {

// These two numbers are only reported to the client by todayBody(). The scores in these records
// come from dayPoints() and weekPoints(), so a new value here changes what the client is told and
// not what is counted.
constexpr qint64 volltrefferPoints = 5;
constexpr qint64 priorityPoints = 2;
// Used only for the end of the editing window that card() shows. Whether a pack is still editable
// is decided by kind(), so the two have to agree or the card names a wrong time.
constexpr qint64 editMinutes = 15;

// Smaller first steps for tasks that tend to stay open.
const QMap<QString, QString> &firstStepTable()
{
    // Built on the first call and then kept. The lookup takes the exact title, so a task spelled
    // differently gets no first step.
    static const QMap<QString, QString> steps{
        {u"Steuererklärung"_s, u"Belege in einen Umschlag legen"_s},
        {u"Keller entrümpeln"_s, u"Einen Karton aussortieren"_s},
        {u"Bewerbung schreiben"_s, u"Die Anzeige noch einmal lesen"_s},
        {u"Zahnarzttermin machen"_s, u"Die Nummer der Praxis heraussuchen"_s},
    };
    return steps;
}

QString kindText(DayCard::Kind kind) { return Platform::Json::rawValue(kind, rawValues(kind)); }

QString slotText(PlayerSlot slot) { return slot == PlayerSlot::a ? u"a"_s : u"b"_s; }

} // namespace

// Builds one player's card for today, seen by that player or, with `asPartner`, by the other one.
// The cases are tested in order: none and frei return without a plan, then the partner's pack may
// be hidden, and only then is the plan filled in. A partner's editable or locked pack both come
// out as `plan`, without an editing time, while a closed one shows its points to both.
DayCard Pair::card(int index, bool asPartner) const
{
    const Day d = dayAt(index, today());
    // A lambda, so the items are copied only once the early returns are passed. Optional fields
    // are set only when they say something: `joker` is true or absent, and a `carriedDay` of 0 is
    // left out.
    const auto plan = [&] {
        Plan out{.dayKey = keyOf(today()), .frei = false, .submittedAt = d.submittedAt, .items = {}};
        for (const Item &item : d.items) {
            out.items.append(PlanItem{.id = item.id,
                                      .title = item.title,
                                      .done = item.done,
                                      .joker = item.joker ? std::optional(true) : std::nullopt,
                                      .proof = item.proof,
                                      .proofRequested = item.proofRequested ? std::optional(true) : std::nullopt,
                                      .proofNote = item.proofNote,
                                      .carriedDay = item.carriedDay > 0 ? std::optional(item.carriedDay) : std::nullopt});
        }
        return out;
    };

    DayCard out;
    const Kind k = kind(index);
    // Set before the switch, so that none, frei and hidden cards carry the mark too. It needs a
    // sickness that is on record and covers today, and its key names the first sick day rather
    // than today.
    if (const Player &p = player(index); p.sickSince && sickOn(index, today()))
        out.sick = SickMark{keyOf(*p.sickSince)};
    switch (k) {
    case Kind::none:
        out.kind = DayCard::Kind::none;
        return out;
    case Kind::frei:
        out.kind = DayCard::Kind::frei;
        return out;
    default:
        break;
    }
    // Here `index` is the partner, so `1 - index` is the one looking. A partner without a pack or
    // with a day off has already returned above and is shown as such in any case.
    if (asPartner && kind(1 - index) == Kind::none) {
        out.kind = DayCard::Kind::hidden; // the partner's pack shows once one's own stands
        return out;
    }
    out.plan = plan();
    // Tested before `asPartner`, since a closed day looks the same from both sides.
    if (k == Kind::closed) {
        out.kind = DayCard::Kind::closed;
        out.closed = ClosedDay{.points = dayPoints(index, today()), .volltreffer = true};
    } else if (asPartner) {
        out.kind = DayCard::Kind::plan;
    } else if (k == Kind::editable) {
        // An editable day must have `submittedAt` set, as it is dereferenced here. A pack
        // submitted at 07:00 Berlin time gives the text "07:15" and, in `editUntilAt`, the same
        // moment as a full instant.
        const QDateTime until = d.submittedAt->addSecs(editMinutes * 60);
        out.kind = DayCard::Kind::editable;
        out.editUntil = until.toTimeZone(berlin()).toString(u"HH:mm");
        out.editUntilAt = until;
    } else {
        out.kind = DayCard::Kind::locked;
    }
    return out;
}

// Both sides come from the same lambda, so the two players get mirrored records of the same
// numbers. Days count from the start of the running week up to today.
Duel Pair::duel(int index) const
{
    const QDate week = weekStart(today());
    const auto side = [&](int i) {
        return DuelSide{.name = player(i).account.name,
                        .slot = player(i).slot,
                        .photo = photoPath(i),
                        .blob = blobPath(i),
                        .today = dayPoints(i, today()),
                        .week = weekPoints(i, week),
                        .skips = weekSkips(i, week)};
    };
    // The day is off either by a shared day off or because both players took today off on their
    // own; one player's free day is not enough.
    Duel out{.me = side(index),
             .partner = side(1 - index),
             .dayOff = sharedDayOff(today()) || (dayAt(index, today()).frei && dayAt(1 - index, today()).frei),
             .unscored = std::nullopt};
    QStringList days;
    // Days still to come are not looked at: on a Wednesday this tests Monday, Tuesday and
    // Wednesday.
    for (QDate d = week; d <= today(); d = d.addDays(1)) {
        if (unscored(d))
            days.append(keyOf(d));
    }
    // Without an unscored day the whole record stays absent. It can be there with `today` false,
    // when only an earlier day of the week went unscored.
    if (!days.isEmpty()) {
        out.unscored = UnscoredDays{.days = days,
                                    .today = unscored(today()),
                                    .meSick = sickOn(index, today()),
                                    .partnerSick = sickOn(1 - index, today())};
    }
    return out;
}

// Sums up last week for one player, or returns nothing if that player has seen it or neither
// player has a stored day in it. It reads the state without changing it; reviewSeen() is what
// makes the review go away.
std::optional<WeekReview> Pair::review(int index) const
{
    // The start of the week before the running one: on a Wednesday, the Monday nine days back.
    const QDate week = weekStart(today()).addDays(-7);
    if (player(index).reviewsSeen.contains(keyOf(week)))
        return std::nullopt;
    // One stored day of either player is enough. Without this test a pair that has just started
    // would get a review of an empty week.
    bool any = false;
    for (int i = 0; i < 2; ++i) {
        for (QDate d = week; d < week.addDays(7); d = d.addDays(1))
            any = any || player(i).days.contains(d);
    }
    if (!any)
        return std::nullopt;

    WeekReview out;
    out.weekKey = keyOf(week);
    out.partnerName = player(1 - index).account.name;
    out.points = Score{.own = weekPoints(index, week), .partner = weekPoints(1 - index, week)};
    // Keyed by the exact title, which also sorts the result by title. The days are walked forwards
    // and `second` is overwritten each time, so the last occurrence decides: open on Monday and
    // Tuesday, done on Wednesday gives 3 and true.
    QMap<QString, std::pair<qint64, bool>> wandering; // title -> days in the pack, done at the end
    std::optional<WeekReview::BestDay> best;
    for (QDate d = week; d < week.addDays(7); d = d.addDays(1)) {
        const Day day = dayAt(index, d);
        for (const Item &item : day.items) {
            auto &entry = wandering[item.title];
            ++entry.first;
            entry.second = item.done;
        }
        const qint64 points = dayPoints(index, d);
        // The strict comparison keeps the earlier day on a tie: with 3, 5 and 5 points the second
        // day wins. A week without points has no best day.
        if (points > 0 && (!best || points > best->points))
            best = WeekReview::BestDay{.name = germanWeekday(d), .points = points};
    }
    for (auto it = wandering.begin(); it != wandering.end(); ++it) {
        if (it->first > 1)
            out.wandered.append(WeekReview::Wandered{.title = it.key(), .days = it->first, .done = it->second});
    }
    out.bestDay = best;
    const qint64 own = out.points.own;
    const qint64 partner = out.points.partner;
    // The outcome is told from this player's side: 12 against 9 is `me`, and the partner's review
    // of the same week says `partner`.
    out.result = WeekReview::Result{.outcome = own > partner   ? WeekReview::Result::Outcome::me
                                               : own < partner ? WeekReview::Result::Outcome::partner
                                                               : WeekReview::Result::Outcome::draw,
                                    .decided = true,
                                    .own = own,
                                    .partner = partner,
                                    .scored = std::nullopt};
    // value() yields an empty Week when none is stored, so reading adds no entry to the map.
    const Week w = m_weeks.value(week);
    // A proposal that was never accepted leaves no trace in the review. On a draw nobody owes
    // anything; otherwise the lower score owes, so 8 against 11 gives `owedByMe` true.
    if (w.stake && w.stake->accepted) {
        if (own == partner)
            out.stakeCancelled = true;
        else
            out.stake = WeekReview::OwedStake{.text = w.stake->text, .owedByMe = own < partner};
    }
    return out;
}

// Tells which questions about the running week this player still has to settle: stake, shared task
// and wish. They are asked only while today's kind is none, so they stop once a pack or a day off
// stands.
std::optional<WeekSetup> Pair::weekSetup(int index) const
{
    if (kind(index) != Kind::none)
        return std::nullopt;
    const Week w = m_weeks.value(weekStart(today()));
    const QString partnerName = player(1 - index).account.name;
    // Without an agreement the player is asked to propose one, unless `none` says the question is
    // settled. The partner's open proposal asks for an answer. One's own open proposal and an
    // accepted agreement ask nothing.
    const auto question = [&](const std::optional<Agreement> &a, bool none) -> std::optional<WeekQuestion> {
        if (!a)
            return none ? std::nullopt
                        : std::optional(WeekQuestion{.kind = WeekQuestion::Kind::propose, .text = std::nullopt,
                                                     .partnerName = partnerName});
        if (!a->accepted && a->by != index)
            return WeekQuestion{.kind = WeekQuestion::Kind::answer, .text = a->text, .partnerName = partnerName};
        return std::nullopt;
    };
    WeekSetup out{.stake = question(w.stake, w.noStake[index]),
                  .shared = question(w.shared, w.noShared[index]),
                  .wish = std::nullopt};
    // A wish has no answer from the partner, so either a wish or the refusal to make one ends the
    // question for this player alone.
    if (!w.wish[index] && !w.noWish[index])
        out.wish = WeekQuestion{.kind = WeekQuestion::Kind::propose, .text = std::nullopt, .partnerName = partnerName};
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// Lists the stakes not yet thanked for or expired, for the debtor as well as the creditor;
// `owedByMe` tells them apart. A stake is still open on its expiry day itself. thankStake() tests
// the same two conditions, so a listed stake can also be thanked for.
QList<OpenStake> Pair::openStakes(int index) const
{
    QList<OpenStake> out;
    for (const OwedStake &s : m_owed) {
        if (s.thanked || s.expiresOn < today())
            continue;
        out.append(OpenStake{.id = s.id,
                             .weekKey = keyOf(s.week),
                             .source = u"duel"_s,
                             .text = s.text,
                             .owedByMe = s.owedBy == index,
                             .partnerName = player(1 - index).account.name,
                             .expiresOn = keyOf(s.expiresOn)});
    }
    return out;
}

// Gathers the full record of today from this player's side: own card, suggestions, agreements,
// partner, duel, stage and catch-up. Optional parts are left unset when there is nothing to tell,
// and `1 - index` is the partner throughout.
QByteArray Pair::todayBody(int index)
{
    const Player &me = player(index);
    const Player &partner = player(1 - index);
    const Day &mine = todayOf(index);
    const Kind own = kind(index);

    TodayResponse day;
    day.dayKey = keyOf(today());
    day.weekend = isWeekend(today());
    day.volltrefferPoints = volltrefferPoints;
    day.priorityPoints = priorityPoints;
    day.me = TodayMe{.id = me.id, .name = me.account.name, .slot = me.slot, .photo = photoPath(index), .blob = blobPath(index)};
    day.state = card(index, false);
    // Copied from the card, so both places name the same time; it is absent unless the pack is
    // editable.
    day.editUntil = day.state.editUntil;

    // Leftovers of the last days, and the tasks that have wandered with them for a while.
    QStringList planned;
    for (const Item &item : mine.items)
        planned.append(item.title);
    QList<StaleTask> stale;
    // Goes back from yesterday, so the newest leftovers come first. The limit of 6 is tested
    // before each day and not for each item: with 5 suggestions found, the next day is still taken
    // whole.
    for (int back = 1; back <= 7 && day.suggestions.size() < 6; ++back) {
        const QDate d = today().addDays(-back);
        for (const Item &item : dayAt(index, d).items) {
            // Skipping known titles keeps a task that stayed open for several days from being
            // suggested once per day.
            if (item.done || planned.contains(item.title) || day.suggestions.contains(item.title))
                continue;
            day.suggestions.append(item.title);
            // Only yesterday's items count as stale, as an older one no longer wanders. A
            // `carriedDay` of 2 yesterday makes today day 3, hence the added 1.
            if (back == 1 && item.carriedDay >= 2)
                stale.append(StaleTask{.title = item.title, .day = item.carriedDay + 1});
        }
    }
    if (me.tembroConnected)
        day.tembroSuggestions = tembroTasks(me.tembroSelected);
    // The hint helps while choosing a pack, so it is left out once one stands. It names the first
    // stale task in yesterday's order, and the first steps cover just those titles that the table
    // knows.
    if (own == Kind::none && !stale.isEmpty()) {
        day.staleTasks = stale;
        day.stuckHint = StuckHint{.title = u"Hängt etwas fest?"_s,
                                  .message = u"„%1“ wandert seit %2 Tagen mit. Ein kleiner erster Schritt reicht heute."_s
                                                 .arg(stale.first().title)
                                                 .arg(stale.first().day)};
        QList<FirstStep> steps;
        for (const StaleTask &task : stale) {
            if (firstStepTable().contains(task.title))
                steps.append(FirstStep{.task = task.title, .step = firstStepTable().value(task.title)});
        }
        if (!steps.isEmpty())
            day.firstSteps = steps;
    }
    // A joker needs a standing pack with an open item, and the week's start must not be in
    // `jokerWeeks` yet. A closed day has nothing left to use it on.
    if (own == Kind::editable || own == Kind::locked) {
        const bool open = std::any_of(mine.items.begin(), mine.items.end(), [](const Item &i) { return !i.done; });
        day.jokerAvailable = open && !me.jokerWeeks.contains(weekStart(today()));
    }

    day.review = review(index);
    const Week w = m_weeks.value(weekStart(today()));
    const QString partnerName = partner.account.name;
    if (w.shared) {
        const Agreement &s = *w.shared;
        // Accepted and still open proposals go into different fields, never both. `done` is
        // indexed by player, so the same entry is `me` for one and `partner` for the other.
        if (s.accepted) {
            day.sharedTask = SharedTask{.id = s.id,
                                        .title = s.text,
                                        .createdBy = player(s.by).account.name,
                                        .me = s.done[index],
                                        .partner = s.done[1 - index],
                                        .partnerName = partnerName,
                                        .completed = s.done[0] && s.done[1],
                                        .bonus = 3};
        } else {
            day.sharedTaskPending = PendingProposal{.text = s.text, .mine = s.by == index};
        }
    }
    // Unlike the shared task, the stake is sent even before it is accepted; an open one appears in
    // `stakePending` as well.
    if (w.stake) {
        const Agreement &s = *w.stake;
        day.stake = Stake{.id = s.id, .text = s.text, .mine = s.by == index, .accepted = s.accepted, .partnerName = partnerName};
        if (!s.accepted)
            day.stakePending = PendingProposal{.text = s.text, .mine = s.by == index};
    }
    day.weekSetup = weekSetup(index);
    if (const auto owed = openStakes(index); !owed.isEmpty())
        day.openStakes = owed;

    day.partner = TodayPartner{.name = partnerName, .slot = partner.slot, .photo = photoPath(1 - index), .card = card(1 - index, true)};
    day.duel = duel(index);
    const Kind theirs = kind(1 - index);
    // The order matters: a closed day cheers even if the partner has no pack yet, and a free day
    // sleeps whatever the partner does. Only then does a missing pack on either side give the
    // wave.
    day.stage.kind = own == Kind::closed                          ? Stage::Kind::cheer
                     : own == Kind::frei                          ? Stage::Kind::sleep
                     : own == Kind::none || theirs == Kind::none  ? Stage::Kind::wave
                                                                  : Stage::Kind::buddies;
    for (const Item &item : mine.items)
        day.stage.items.append(StageItem{item.done});
    day.streak = Score{.own = streak(index), .partner = streak(1 - index)};
    day.eveningAt = me.settings.eveningAt;
    // Taken from the pair's own clock, so that it fits `dayKey` when the clock has been moved.
    day.serverNow = m_now();

    if (const auto yesterday = catchUpDay(index)) {
        CatchUp catchUp{.dayKey = keyOf(*yesterday), .deadline = catchUpDeadline(), .items = {}};
        for (const Item &item : dayAt(index, *yesterday).items) {
            catchUp.items.append(CatchUp::Item{.id = item.id,
                                               .title = item.title,
                                               .done = item.done,
                                               .unticked = item.unticked,
                                               .doneSource = item.doneSource,
                                               .carriedDay = item.carriedDay > 0 ? std::optional(item.carriedDay) : std::nullopt});
        }
        day.catchUp = catchUp;
    }
    // Sickness can start today or up to two days back, but not before this week: Monday offers one
    // day, Tuesday two and Wednesday three. A player who is already marked sick gets no choice.
    if (!me.sickSince) {
        QStringList options;
        for (int back = 0; back <= 2; ++back) {
            const QDate d = today().addDays(-back);
            if (d >= weekStart(today()))
                options.append(keyOf(d));
        }
        day.sickOptions = options;
    }
    return bytes(day.encode());
}

// A shorter record of the same state as todayBody(), put together as plain JSON instead of through
// the response types. Names and conditions are therefore written out by hand and have to be kept
// in step with it.
QByteArray Pair::daySnapshotBody(int index)
{
    const Player &me = player(index);
    const Player &partner = player(1 - index);
    const Day &mine = todayOf(index);
    const Day &theirs = todayOf(1 - index);

    QJsonArray items;
    for (const Item &item : mine.items) {
        QJsonObject entry{{u"id"_s, item.id}, {u"title"_s, item.title}, {u"done"_s, item.done}, {u"joker"_s, item.joker}};
        if (item.carriedDay > 0)
            entry.insert(u"carriedDay"_s, item.carriedDay);
        items.append(entry);
    }
    qint64 partnerDone = 0;
    // A bool adds as 0 or 1, so this counts the done items.
    for (const Item &item : theirs.items)
        partnerDone += item.done;
    const Kind own = kind(index);
    // `state` is taken from card(), so both records name the same kind. `closable` and
    // `volltreffer` both rest on allDone(), and the partner's pack appears only as counts and
    // never with its titles.
    QJsonObject snapshot{
        {u"state"_s, kindText(card(index, false).kind)},
        {u"dayKey"_s, keyOf(today())},
        {u"eveningAt"_s, me.settings.eveningAt},
        {u"closable"_s, allDone(mine)},
        {u"canCheck"_s, own == Kind::editable || own == Kind::locked || own == Kind::closed},
        {u"points"_s, dayPoints(index, today())},
        {u"volltreffer"_s, allDone(mine)},
        {u"items"_s, items},
        {u"me"_s, QJsonObject{{u"name"_s, me.account.name}, {u"slot"_s, slotText(me.slot)}, {u"photo"_s, photoPath(index)}}},
        {u"partner"_s,
         QJsonObject{{u"name"_s, partner.account.name},
                     {u"photo"_s, photoPath(1 - index)},
                     {u"slot"_s, slotText(partner.slot)},
                     {u"planned"_s, !theirs.items.isEmpty()},
                     {u"doneCount"_s, partnerDone},
                     {u"total"_s, qint64(theirs.items.size())},
                     {u"points"_s, dayPoints(1 - index, today())},
                     {u"closed"_s, allDone(theirs)},
                     {u"frei"_s, kind(1 - index) == Kind::frei},
                     {u"sick"_s, sickOn(1 - index, today())}}},
        {u"sick"_s, sickOn(index, today())},
    };
    const Week w = m_weeks.value(weekStart(today()));
    // The same split as in todayBody(): accepted or pending, not both. The bonus of 3 is written
    // out in both places and must be changed together.
    if (w.shared && w.shared->accepted) {
        snapshot.insert(u"sharedTask"_s, QJsonObject{{u"id"_s, w.shared->id},
                                                     {u"title"_s, w.shared->text},
                                                     {u"done"_s, w.shared->done[index]},
                                                     {u"partnerDone"_s, w.shared->done[1 - index]},
                                                     {u"completed"_s, w.shared->done[0] && w.shared->done[1]},
                                                     {u"bonus"_s, 3}});
    } else if (w.shared) {
        snapshot.insert(u"sharedTaskPending"_s, QJsonObject{{u"text"_s, w.shared->text}, {u"mine"_s, w.shared->by == index}});
    }
    if (w.stake) {
        snapshot.insert(u"stake"_s, QJsonObject{{u"text"_s, w.stake->text},
                                                {u"accepted"_s, w.stake->accepted},
                                                {u"mine"_s, w.stake->by == index}});
        if (!w.stake->accepted)
            snapshot.insert(u"stakePending"_s, QJsonObject{{u"text"_s, w.stake->text}, {u"mine"_s, w.stake->by == index}});
    }
    QJsonArray owed;
    for (const OpenStake &s : openStakes(index)) {
        // `expiresOn` can be dereferenced because openStakes() sets it on every entry.
        owed.append(QJsonObject{{u"id"_s, s.id}, {u"text"_s, s.text}, {u"owedByMe"_s, s.owedByMe},
                                {u"expiresOn"_s, *s.expiresOn}});
    }
    // Written even when empty, whereas todayBody() leaves the field out.
    snapshot.insert(u"openStakes"_s, owed);
    return bytes(snapshot);
}

// Builds the week page: totals of week and month, streaks, the record of finished weeks and a
// history with the newest week first. The duel is added beside the overview.
QByteArray Pair::weekBody(int index)
{
    const QDate current = weekStart(today());
    const auto score = [](qint64 own, qint64 partner) { return QJsonObject{{u"own"_s, own}, {u"partner"_s, partner}}; };

    qint64 monthOwn = 0;
    qint64 monthPartner = 0;
    // The month is summed by days, since a week can straddle two months and its points then belong
    // partly to each.
    for (QDate d = QDate(today().year(), today().month(), 1); d <= today(); d = d.addDays(1)) {
        monthOwn += dayPoints(index, d);
        monthPartner += dayPoints(1 - index, d);
    }
    // Starts at the week that holds the 1st, which may begin in the month before. If the 1st is a
    // Wednesday, that week's Monday is skipped below and the first one counted is the 6th.
    for (QDate w = weekStart(QDate(today().year(), today().month(), 1)); w <= current; w = w.addDays(7)) {
        // A shared-task bonus counts in the month of its week's Monday.
        if (w.month() == today().month()) {
            monthOwn += sharedBonus(w);
            monthPartner += sharedBonus(w);
        }
    }

    QJsonArray history;
    QJsonObject record{{u"own"_s, 0}, {u"partner"_s, 0}, {u"draws"_s, 0}};
    // firstKey() needs a map with entries, so a player without days stands in with the running
    // week. If neither has days, the history has just that one row.
    const QDate first = std::min(player(0).days.isEmpty() ? current : player(0).days.firstKey(),
                                 player(1).days.isEmpty() ? current : player(1).days.firstKey());
    // Every week back to the first stored day gets a row, including weeks in which nobody stored
    // one.
    for (QDate w = current; w >= weekStart(first); w = w.addDays(-7)) {
        const qint64 own = weekPoints(index, w);
        const qint64 partner = weekPoints(1 - index, w);
        QString result = u"läuft"_s;
        // The running week is listed but not yet counted in the record. A finished 14 against 9
        // adds 1 to `own` and reads "Sieg"; the keys must match those `record` starts with.
        if (w < current) {
            const QString key = own > partner ? u"own"_s : own < partner ? u"partner"_s : u"draws"_s;
            record.insert(key, record.value(key).toInteger() + 1);
            result = own > partner ? u"Sieg"_s : own < partner ? u"Niederlage"_s : u"Unentschieden"_s;
        }
        QJsonObject row{{u"own"_s, own}, {u"partner"_s, partner}, {u"weekKey"_s, keyOf(w)}, {u"result"_s, result}};
        qint64 unscoredDays = 0;
        // Stops at today, so days still to come do not count as unscored.
        for (QDate d = w; d < w.addDays(7) && d <= today(); d = d.addDays(1))
            unscoredDays += unscored(d);
        if (unscoredDays > 0)
            row.insert(u"unscoredDays"_s, unscoredDays);
        history.append(row);
    }

    QJsonObject overview{
        {u"partnerName"_s, player(1 - index).account.name},
        {u"week"_s, score(weekPoints(index, current), weekPoints(1 - index, current))},
        {u"month"_s, score(monthOwn, monthPartner)},
        {u"streak"_s, score(streak(index), streak(1 - index))},
        {u"record"_s, record},
        {u"history"_s, history},
    };
    // The duel lists the unscored days of the running week by key, while the history rows only
    // give their number.
    const Duel d = duel(index);
    if (d.unscored)
        overview.insert(u"unscoredDays"_s, QJsonArray::fromStringList(d.unscored->days));
    return bytes(QJsonObject{{u"overview"_s, overview}, {u"duel"_s, d.encode()}});
}

} // namespace FakeBackendTool
