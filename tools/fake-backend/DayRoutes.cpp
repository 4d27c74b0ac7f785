// The day: the pack, ticks, the joker, day off and sickness, the guard, nudges and calendar prints.

#include "Calendar.h"
#include "Decoding.h"
#include "Pair.h"
#include "Replies.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace FakeBackendTool {

// Answers the day's requests for two players, indexed 0 and 1, by matching method and path to a
// member function that works on the state Pair holds. Handlers with a body read it through Body,
// which throws on a malformed request; then they test the player's state and return a failure, and
// they write last. Handlers build on each other: plan makes the items that tick and joker look up
// by id, and reportSick sets the sickSince that endSick turns into sickDays.
QList<Pair::Route> Pair::dayRoutes()
{
    const auto path = [](const char16_t *pattern) { return QRegularExpression(QString::fromUtf16(pattern)); };
    // The patterns are anchored at both ends, so /sick does not catch /sick/end and the order of
    // the list is free. An id has at most 15 digits: 999999999999999 still fits a 64-bit integer.
    return {
        {"GET", path(u"^/api/day$"), &Pair::publicDay},
        {"GET", path(u"^/api/v1/today$"), &Pair::today},
        {"GET", path(u"^/api/v1/day-items$"), &Pair::dayItems},
        {"GET", path(u"^/api/v1/guard$"), &Pair::guard},
        {"POST", path(u"^/api/v1/guard/skip$"), &Pair::skipGuard},
        {"POST", path(u"^/api/v1/plan$"), &Pair::plan},
        {"POST", path(u"^/api/v1/frei$"), &Pair::takeDayOff},
        {"POST", path(u"^/api/v1/sick$"), &Pair::reportSick},
        {"POST", path(u"^/api/v1/sick/end$"), &Pair::endSick},
        {"POST", path(u"^/api/v1/items/(\\d{1,15})/done$"), &Pair::tick},
        {"POST", path(u"^/api/v1/items/(\\d{1,15})/joker$"), &Pair::joker},
        {"POST", path(u"^/api/v1/nudge$"), &Pair::nudge},
        {"POST", path(u"^/api/v1/calendar$"), &Pair::calendar},
    };
}

Reply Pair::publicDay(Call &) { return ok(bytes(QJsonObject{{u"weekday"_s, !isWeekend(today())}})); }

// Overload for the request; today() without arguments is the current date the other handlers use.
Reply Pair::today(Call &call) { return ok(todayBody(call.me)); }

Reply Pair::dayItems(Call &call) { return ok(daySnapshotBody(call.me)); }

Reply Pair::guard(Call &call)
{
    const int me = call.me;
    const Day &d = todayOf(me);
    const bool weekday = !isWeekend(today());
    const bool planned = !d.items.isEmpty();
    // Own day off, sickness or a day off for both: one is enough to keep the guard down. The reply
    // sends d.frei separately, so the client can tell the player's own choice from the rest.
    const bool off = d.frei || sickOn(me, today()) || sharedDayOff(today());
    // Off unless switched on: a local run should not cover the screens by surprise.
    const bool active = m_options.guard && !planned && !off && !d.skipped;
    const QJsonObject status{
        {u"dayKey"_s, keyOf(today())},
        {u"weekday"_s, weekday},
        {u"planned"_s, planned},
        {u"frei"_s, d.frei},
        {u"dayOff"_s, off},
        {u"guardActive"_s, active},
        {u"skips"_s, weekSkips(me, weekStart(today()))},
        {u"partnerName"_s, player(1 - me).account.name},
    };
    return ok(bytes(status));
}

Reply Pair::skipGuard(Call &call)
{
    Day &d = todayOf(call.me);
    d.skipped = true;
    // skipped stays true after the first call, while skips grows with each one. The week's total
    // is read after this step so that the reply is built on the new count.
    ++d.skips;
    return ok(bytes(QJsonObject{{u"skips"_s, weekSkips(call.me, weekStart(today()))}}), {0, 1}, u"skip"_s);
}

namespace {

// One answer to a question of the week. readAnswer lets it through only if text is filled for the
// choice set and empty for the other three.
struct Answer
{
    QString choice; // set, none, accept, decline
    std::optional<QString> text;
};

// An absent or null key gives nullopt, meaning not answered, which differs from the choice none.
// Since fail throws, callers may dereference text whenever the choice is set.
std::optional<Answer> readAnswer(const Body &week, const QString &key)
{
    const auto object = week.optionalObject(key, {u"choice"_s, u"text"_s});
    if (!object)
        return std::nullopt;
    Answer answer{object->choice(u"choice"_s, {u"set"_s, u"none"_s, u"accept"_s, u"decline"_s}),
                  object->optionalText(u"text"_s, titleLimit)};
    if (answer.choice == u"set" && !answer.text)
        object->fail(u"text"_s, u"fehlt zur Wahl „set“."_s);
    if (answer.choice != u"set" && answer.text)
        object->fail(u"text"_s, u"gibt es nur zur Wahl „set“."_s);
    return answer;
}

} // namespace

// Serves both the first pack and its later edit. The answers for the week and the titles arrive in
// one request and stand or fall together: every check comes before the first settle, so a stale
// answer about the stake also keeps the pack from changing.
Reply Pair::plan(Call &call)
{
    const int me = call.me;
    const Body body = Body::parse(call.request.body, {u"main"_s, u"week"_s, u"keep"_s});
    QStringList titles;
    // Blank entries are dropped before counting, so ["", " Yoga "] is a pack of one, "Yoga". The
    // length limit applies to the untrimmed text.
    for (const QString &title : body.texts(u"main"_s, titleLimit)) {
        if (!title.trimmed().isEmpty())
            titles.append(title.trimmed());
    }
    std::optional<Answer> stake, shared, wish;
    if (const auto week = body.optionalObject(u"week"_s, {u"stake"_s, u"shared"_s, u"wish"_s})) {
        stake = readAnswer(*week, u"stake"_s);
        shared = readAnswer(*week, u"shared"_s);
        wish = readAnswer(*week, u"wish"_s);
    }
    // Read for its checks alone: a malformed list throws here, before anything is stored.
    body.optionalTexts(u"keep"_s, titleLimit);

    const Kind now = kind(me);
    // Kind::none and Kind::editable pass these two tests, so the code below must cope with a pack
    // that already exists.
    if (now == Kind::frei)
        return failure(409, u"frei"_s, u"Heute ist frei."_s);
    if (now == Kind::locked || now == Kind::closed)
        return failure(409, u"locked"_s, u"Dein Pack steht schon."_s);
    if (titles.isEmpty())
        return failure(422, u"empty_plan"_s, u"Dein Pack braucht mindestens eine Sache."_s);
    if (titles.size() > 3)
        return failure(422, u"too_many"_s, u"Höchstens drei Sachen passen in dein Pack."_s);

    Week &w = weekAt(weekStart(today()));
    // Tells whether an answer still fits the week. Accept and decline need an open proposal by the
    // other player; set needs the place to be empty. If player 1 proposed a stake, player 0 may
    // accept it, but player 1 may not, and a new set by either is refused.
    const auto answerable = [&](const std::optional<Answer> &a, const std::optional<Agreement> &agreement) {
        if (!a)
            return true;
        if (a->choice == u"accept" || a->choice == u"decline")
            return agreement && !agreement->accepted && agreement->by != me;
        if (a->choice == u"set")
            return !agreement;
        return true;
    };
    // A wish is each player's own and has nothing to agree on, so accept and decline, which
    // readAnswer lets through, are refused here.
    if (!answerable(stake, w.stake) || !answerable(shared, w.shared)
        || (wish && (wish->choice == u"accept" || wish->choice == u"decline")))
        return failure(409, u"week_changed"_s, u"Die Wochenfragen haben sich geändert. Bitte lade neu."_s);

    // Nothing is stored before this point.
    const auto settle = [&](const std::optional<Answer> &a, std::optional<Agreement> &agreement, bool &none) {
        if (!a)
            return;
        if (a->choice == u"set")
            agreement = Agreement{.id = nextId(), .by = me, .text = a->text->trimmed(), .accepted = false, .done = {}};
        else if (a->choice == u"accept")
            agreement->accepted = true;
        else if (a->choice == u"decline")
            agreement.reset();
        if (a->choice == u"none" || a->choice == u"decline")
            none = true;
    };
    // Declining empties the agreement and marks the question as answered for this player, so the
    // other can propose again. The choice none sets the mark too but leaves an existing proposal
    // standing.
    settle(stake, w.stake, w.noStake[me]);
    settle(shared, w.shared, w.noShared[me]);
    if (wish && wish->choice == u"set")
        w.wish[me] = wish->text->trimmed();
    if (wish && wish->choice == u"none")
        w.noWish[me] = true;

    Day &d = todayOf(me);
    const Day yesterday = dayAt(me, today().addDays(-1));
    // A working copy from which matches are removed. With Yoga #5 and Yoga #6 in the pack, the
    // titles Yoga, Yoga, Oma take #5, then #6, then a new id. Whatever remains in it drops out of
    // the pack.
    QList<Item> kept = d.items;
    QList<Item> items;
    for (const QString &title : titles) {
        // A title kept from the pack being edited keeps its id and tick; each old item at most once,
        // so equal titles stay distinct items.
        const auto old = std::find_if(kept.begin(), kept.end(), [&](const Item &i) { return i.title == title; });
        if (old != kept.end()) {
            items.append(*old);
            kept.erase(old);
            continue;
        }
        Item item{.id = nextId(), .title = title};
        // Only a new item looks back at yesterday; a kept one already has its count. If
        // yesterday's undone item had carriedDay 1, today's gets 2. A ticked item of the same
        // title starts afresh.
        for (const Item &before : yesterday.items) {
            if (before.title == title && !before.done)
                item.carriedDay = before.carriedDay + 1;
        }
        items.append(item);
    }
    d.items = items;
    // An edit keeps the time of the first submission.
    if (!d.submittedAt)
        d.submittedAt = m_now();
    return day(me, u"plan"_s);
}

Reply Pair::takeDayOff(Call &call)
{
    if (kind(call.me) != Kind::none)
        return failure(409, u"planned"_s, u"Dein Pack steht schon."_s);
    todayOf(call.me).frei = true;
    return day(call.me, u"frei"_s);
}

// A running sickness is just its first day in sickSince. The week's start can cut the two days
// back short: on a Tuesday the earliest day is Monday, on a Thursday it is Tuesday.
Reply Pair::reportSick(Call &call)
{
    const Body body = Body::parse(call.request.body, {u"since"_s});
    const QDate since = body.day(u"since"_s);
    Player &p = player(call.me);
    if (p.sickSince)
        return failure(409, u"already_sick"_s, u"Du bist schon krank gemeldet."_s);
    // The offered days: today and up to two days before, within this week.
    if (since > today() || since < today().addDays(-2) || since < weekStart(today()))
        return failure(422, u"since_out_of_range"_s, u"Von diesem Tag an kannst du dich nicht krank melden."_s);
    p.sickSince = since;
    return day(call.me, u"sick"_s);
}

Reply Pair::endSick(Call &call)
{
    Player &p = player(call.me);
    if (!p.sickSince)
        return failure(409, u"not_sick"_s, u"Du bist gerade nicht krank gemeldet."_s);
    // Today is left out, so the player is back on the day of the call: sick since Monday and ended
    // on Wednesday stores Monday and Tuesday. Ending on the first day stores nothing.
    for (QDate d = *p.sickSince; d < today(); d = d.addDays(1))
        p.sickDays.insert(d);
    p.sickSince.reset();
    return day(call.me, u"sick_end"_s);
}

Reply Pair::tick(Call &call)
{
    const int me = call.me;
    const Body body = Body::parse(call.request.body, {u"done"_s, u"auto"_s, u"source"_s});
    const bool done = body.flag(u"done"_s);
    const bool automatic = body.optionalFlag(u"auto"_s).value_or(false);
    const auto source = body.optionalChoice(u"source"_s, {u"reminders"_s, u"tembro"_s});
    // Both or neither: auto true needs a source, and a source needs auto true. A missing auto
    // counts as false, so a source alone fails.
    if (automatic != source.has_value())
        body.fail(u"source"_s, u"gehört genau zu einem automatischen Haken (auto wahr)."_s);

    QDate dayKey = today();
    Item *item = ownItem(me, call.id());
    if (!item) {
        // An id not in today's pack may belong to a catch-up item. dayKey then moves to yesterday,
        // so that points and completion below are worked out for that day.
        item = catchUpItem(me, call.id());
        dayKey = today().addDays(-1);
    }
    if (!item)
        return failure(404, u"not_found"_s, u"Diese Sache gibt es nicht."_s);
    // Concerns today only; catching up on yesterday stays possible on a day off.
    if (dayKey == today() && kind(me) == Kind::frei)
        return failure(409, u"frei"_s, u"Heute ist frei."_s);
    item->done = done;
    // Unticking also clears the source. unticked, in contrast, is not reset here when the item is
    // ticked again.
    item->doneSource = done ? source : std::nullopt;
    if (!done)
        item->unticked = true;

    Day &d = dayFor(me, dayKey);
    QJsonObject score{{u"points"_s, dayPoints(me, dayKey)}, {u"volltreffer"_s, allDone(d)}};
    if (allDone(d)) {
        // first must be read before celebrated is set. Unticking and ticking the last item again
        // completes the day a second time, and first is then false.
        score.insert(u"dayDone"_s, QJsonObject{{u"first"_s, !d.celebrated}, {u"partnerNotified"_s, true}});
        d.celebrated = true;
    }
    return ok(bytes(score), {0, 1}, u"tick"_s);
}

Reply Pair::joker(Call &call)
{
    const int me = call.me;
    const Body body = Body::parse(call.request.body, {u"title"_s});
    const QString title = body.text(u"title"_s, titleLimit).trimmed();
    Item *item = ownItem(me, call.id());
    if (!item)
        return failure(404, u"not_found"_s, u"Diese Sache gibt es nicht."_s);
    const QDate week = weekStart(today());
    // This test comes before the one for done, so a ticked item in a week with a spent joker is
    // answered with joker_used.
    if (player(me).jokerWeeks.contains(week))
        return failure(409, u"joker_used"_s, u"Deinen Joker hast du diese Woche schon gespielt."_s);
    if (item->done)
        return failure(409, u"item_done"_s, u"Erledigtes tauscht der Joker nicht."_s);
    if (kind(me) != Kind::locked && kind(me) != Kind::editable)
        return failure(409, u"no_pack"_s, u"Der Joker braucht ein Pack."_s);
    *item = Item{.id = nextId(), .title = title, .joker = true};
    // Spent only after all refusals, so a failed attempt does not cost the week's joker. The
    // swapped item keeps its place in the pack but has a new id, which later ticks must use.
    player(me).jokerWeeks.insert(week);
    return day(me, u"joker"_s);
}

Reply Pair::nudge(Call &call)
{
    const int partner = 1 - call.me;
    const QTime time = berlinTime(m_now());
    // The quiet span crosses midnight, hence "or": 22:00 and 06:59 are refused, 07:00 and 21:59
    // pass.
    if (time >= QTime(22, 0) || time < QTime(7, 0))
        return failure(409, u"quiet_hours"_s, u"Zwischen 22 und 7 Uhr wird nicht angestupst."_s);
    const Kind theirs = kind(partner);
    if (theirs == Kind::closed || theirs == Kind::frei)
        return failure(409, u"not_needed"_s, u"%1 ist für heute schon fertig."_s.arg(player(partner).account.name));
    return ok(bytes(QJsonObject{{u"sent"_s, true}}), {partner}, u"nudge"_s);
}

Reply Pair::calendar(Call &call)
{
    const Body body = Body::parse(call.request.body, {u"days"_s});
    // Body has no reader for lists keyed by day, so the raw value is checked by hand. A missing or
    // null field is no object and fails just below.
    const QJsonValue days = body.raw().value(u"days"_s);
    if (!days.isObject())
        body.fail(u"days"_s, u"muss ein Objekt von Tagen zu Listen sein."_s);
    static const QRegularExpression print(u"^[0-9a-f]{64}$"_s);
    // Collected first and stored after the loop: one bad day or print throws and leaves the stored
    // calendar as it was.
    QMap<QDate, QStringList> prints;
    const QJsonObject object = days.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto day = dayOfKey(it.key());
        if (!day)
            body.fail(u"days"_s, u"hat einen Schlüssel, der kein Tag der Form JJJJ-MM-TT ist: „%1“."_s.arg(it.key()));
        if (!it.value().isArray() || it.value().toArray().size() > 50)
            body.fail(u"days"_s, u"braucht je Tag eine Liste von höchstens 50 Fingerabdrücken."_s);
        QStringList list;
        for (const QJsonValue &v : it.value().toArray()) {
            if (!v.isString() || !print.match(v.toString()).hasMatch())
                body.fail(u"days"_s, u"enthält einen Fingerabdruck, der kein SHA-256 in Kleinbuchstaben ist."_s);
            list.append(v.toString());
        }
        prints.insert(*day, list);
    }
    // Must be read before the new prints go in, to see whether they change today. Each day sent
    // replaces its old list, even with an empty one, and other days stay. Only a change to today's
    // shared day off is passed on for both players.
    const bool offBefore = sharedDayOff(today());
    for (auto it = prints.begin(); it != prints.end(); ++it)
        player(call.me).calendar.insert(it.key(), it.value());
    if (sharedDayOff(today()) != offBefore)
        return noContent({0, 1}, u"calendar"_s);
    return noContent();
}

} // namespace FakeBackendTool
