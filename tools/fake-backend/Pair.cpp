/*
 * Dispatches requests to the route handlers and keeps the rules they share: what state a day is
 * in, what it scores, how long a streak runs and who owes a stake. A request passes clockMoved,
 * the token check and the route table before its handler runs. Points, streaks and day kinds are
 * worked out afresh from the stored days and the clock, so ticking an item needs no further
 * bookkeeping. Owed stakes are different: finishWeeks stores them once, after their week has
 * ended.
 */
#include "Pair.h"

#include "Calendar.h"
#include "Decoding.h"
#include "Replies.h"
#include "Morvane/Backend/ErrorBody.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace FakeBackendTool {

namespace {
// A day of three finished items earns 2 for the first, 1 for each of the other two and 5 for
// finishing them all: 9 points.
constexpr qint64 volltrefferPoints = 5;
constexpr qint64 priorityPoints = 2;
constexpr qint64 editMinutes = 15;
constexpr qint64 sharedTaskBonus = 3;
} // namespace

// The order matters: the accounts are moved in before the settings build the e-mail from the
// username, and the days are seeded before finishWeeks adds up the weeks that are already over.
Pair::Pair(Account a, Account b, Now now, Options options) : m_now(std::move(now)), m_options(options)
{
    m_players[0].id = 1;
    m_players[0].account = std::move(a);
    m_players[0].slot = PlayerSlot::a;
    m_players[1].id = 2;
    m_players[1].account = std::move(b);
    m_players[1].slot = PlayerSlot::b;
    for (Player &p : m_players) {
        p.settings = SettingsResponse{.morningAt = u"07:30"_s,
                                      .eveningAt = u"20:30"_s,
                                      .email = p.account.username + u"@example.org"_s,
                                      .morningReminder = true,
                                      .eveningReminder = true,
                                      .focusReminder = std::nullopt,
                                      .focusAt = std::nullopt};
    }
    seedHistory(options);
    seedToday(options);
    m_lastSeen = today();
    finishWeeks();
}

QDate Pair::today() const { return FakeBackendTool::dayOf(m_now()); }

QString Pair::todayKey() const { return keyOf(today()); }

std::optional<int> Pair::playerFor(const QByteArray &authorization) const
{
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    // Skips the seven characters of "Bearer ", then looks the token up; an unknown token gives
    // none, as a missing header does.
    const auto it = m_tokens.constFind(authorization.mid(7).trimmed());
    if (it == m_tokens.constEnd())
        return std::nullopt;
    return it.value();
}

// Runs at the start of each request. Weeks can only end when the date changes, so finishWeeks is
// left out while the day is the same.
void Pair::clockMoved()
{
    if (m_lastSeen != today()) {
        m_lastSeen = today();
        finishWeeks();
    }
}

QJsonObject Pair::storedToday(int index) const
{
    const Day day = dayAt(index, today());
    QJsonArray items;
    for (const Item &item : day.items)
        items.append(QJsonObject{{u"id"_s, item.id}, {u"title"_s, item.title}, {u"done"_s, item.done}});
    return {{u"dayKey"_s, todayKey()}, {u"submitted"_s, day.submittedAt.has_value()}, {u"items"_s, items}};
}

Reply failure(int status, const QString &code, const QString &message)
{
    Reply reply;
    reply.status = status;
    reply.body = bytes(ErrorBody{code, message}.encode());
    return reply;
}

Reply Pair::handle(const Request &request)
{
    static const QList<Route> routes = [] {
        QList<Route> all;
        all << dayRoutes() << weekRoutes() << proofRoutes() << accountRoutes();
        return all;
    }();

    clockMoved();
    std::optional<int> who = playerFor(request.authorization);
    // These two paths work without a token. Their handlers then see `me` as 0, which is also the
    // first player's index, so they can't tell from it that nobody is signed in.
    const bool open = request.path == u"/api/v1/auth/login" || request.path == u"/api/day";
    if (!who && !open)
        return failure(401, u"unauthenticated"_s, u"Bitte melde dich an."_s);

    // Remembers that some route has this path, so that a wrong method gets 405 and an unknown path
    // 404. The search goes on after a method mismatch because PUT and DELETE can share a path.
    bool pathKnown = false;
    for (const Route &route : routes) {
        auto match = route.path.match(request.path);
        if (!match.hasMatch())
            continue;
        pathKnown = true;
        if (route.method != request.method)
            continue;
        Call call{request, match, who.value_or(0)};
        // Handlers and their body decoding may throw BadRequest at any depth; it becomes a 400
        // here.
        try {
            return (this->*route.handler)(call);
        } catch (const BadRequest &bad) {
            return failure(400, u"bad_request"_s, bad.message);
        }
    }
    if (pathKnown)
        return failure(405, u"method_not_allowed"_s, u"Diese Anfrage geht hier nicht."_s);
    return failure(404, u"not_found"_s, u"Unbekannter Pfad."_s);
}

bool Pair::sickOn(int index, QDate day) const
{
    const Player &p = player(index);
    // The current sickness has no end date yet, so it covers the days from its start up to today
    // and none in the future.
    return p.sickDays.contains(day) || (p.sickSince && day >= *p.sickSince && day <= today());
}

bool Pair::sharedDayOff(QDate day) const
{
    // An all-day event both partners share (a holiday) keeps the day free for both.
    const QStringList mine = player(0).calendar.value(day);
    for (const QString &print : player(1).calendar.value(day)) {
        if (mine.contains(print))
            return true;
    }
    return false;
}

bool Pair::unscored(QDate day) const { return sickOn(0, day) || sickOn(1, day) || sharedDayOff(day); }

bool Pair::allDone(const Day &day)
{
    // all_of is true for an empty list, so without this check a day with no items would count as
    // finished and earn the bonus.
    if (day.items.isEmpty())
        return false;
    return std::all_of(day.items.begin(), day.items.end(), [](const Item &i) { return i.done; });
}

// The first matching case wins. A finished day is closed even inside the editing time, and a day
// with items stays in play despite sickness unless `frei` is set. A pack submitted at 07:40 is
// editable until just before 07:55, then locked.
Pair::Kind Pair::kind(int index) const
{
    const Day d = dayAt(index, today());
    if (d.frei || (d.items.isEmpty() && (sickOn(index, today()) || sharedDayOff(today()))))
        return Kind::frei;
    if (d.items.isEmpty())
        return Kind::none;
    if (allDone(d))
        return Kind::closed;
    if (d.submittedAt && m_now() < d.submittedAt->addSecs(editMinutes * 60))
        return Kind::editable;
    return Kind::locked;
}

qint64 Pair::points(const Day &day) const
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < day.items.size(); ++i) {
        // The position decides the value: the item at index 0 is the priority, so reordering the
        // list changes the points.
        if (day.items.at(i).done)
            sum += i == 0 ? priorityPoints : 1;
    }
    return sum + (allDone(day) ? volltrefferPoints : 0);
}

qint64 Pair::dayPoints(int index, QDate day) const
{
    if (unscored(day))
        return 0;
    const Day d = dayAt(index, day);
    return d.frei ? 0 : points(d);
}

// Counts only when the task was accepted and both players have done it. Both get the same amount,
// so it never decides who loses a stake.
qint64 Pair::sharedBonus(QDate week) const
{
    const auto it = m_weeks.constFind(week);
    if (it == m_weeks.constEnd() || !it->shared || !it->shared->accepted)
        return 0;
    return it->shared->done[0] && it->shared->done[1] ? sharedTaskBonus : 0;
}

qint64 Pair::weekPoints(int index, QDate week) const
{
    qint64 sum = sharedBonus(week);
    // Stops at today, so a running week counts only the days so far.
    for (QDate d = week; d < week.addDays(7) && d <= today(); d = d.addDays(1))
        sum += dayPoints(index, d);
    return sum;
}

qint64 Pair::weekSkips(int index, QDate week) const
{
    qint64 sum = 0;
    for (QDate d = week; d < week.addDays(7) && d <= today(); d = d.addDays(1))
        sum += dayAt(index, d).skips;
    return sum;
}

// Counts finished days backwards from today down to the earliest stored day. With Friday finished,
// an empty weekend and Monday still open, the streak on Monday is still at least 1.
qint64 Pair::streak(int index) const
{
    const Player &p = player(index);
    if (p.days.isEmpty())
        return 0;
    const QDate first = p.days.firstKey();
    qint64 count = 0;
    QDate d = today();
    // Today can still be finished, so an open today is passed over instead of breaking the streak.
    if (!allDone(dayAt(index, d)))
        d = d.addDays(-1);
    for (; d >= first; d = d.addDays(-1)) {
        const Day day = dayAt(index, d);
        if (allDone(day)) {
            ++count;
            continue;
        }
        // Days without a duty neither count nor break the streak.
        if (isWeekend(d) || day.frei || unscored(d))
            continue;
        break;
    }
    return count;
}

QString Pair::photoPath(int index) const { return u"/api/v1/avatar/"_s + player(index).account.username + u".png"_s; }

// A pending blob becomes ready by the clock alone; the stored kind stays pending, so ask here
// instead of reading `p.blob.kind`.
BlobStatus::Kind Pair::blobKind(const Player &p) const
{
    if (p.blob.kind == BlobStatus::Kind::pending && m_now() >= p.blob.readyAt)
        return BlobStatus::Kind::ready;
    return p.blob.kind;
}

std::optional<QString> Pair::blobPath(int index) const
{
    const Player &p = player(index);
    if (blobKind(p) != BlobStatus::Kind::ready)
        return std::nullopt;
    return u"/api/v1/avatar/blob-%1-%2.png"_s.arg(p.account.username).arg(p.blob.version);
}

// Searches today's items only and adds no day when there is none. The pointer leads into the
// stored list, so don't keep it across a change to that list.
Pair::Item *Pair::ownItem(int index, qint64 id)
{
    auto it = player(index).days.find(today());
    if (it == player(index).days.end())
        return nullptr;
    for (Item &item : it->items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

QDateTime Pair::catchUpDeadline() const { return berlinAt(today(), QTime(12, 0)); }

// Yesterday can be caught up on only while it has open items and was scored, today has no pack and
// is not free, and it is before noon in Berlin.
std::optional<QDate> Pair::catchUpDay(int index) const
{
    const QDate yesterday = today().addDays(-1);
    const Day d = dayAt(index, yesterday);
    if (d.items.isEmpty() || allDone(d) || unscored(yesterday) || kind(index) != Kind::none
        || m_now() >= catchUpDeadline())
        return std::nullopt;
    return yesterday;
}

Pair::Item *Pair::catchUpItem(int index, qint64 id)
{
    const auto day = catchUpDay(index);
    if (!day)
        return nullptr;
    // catchUpDay returns only a day that has items, so this lookup doesn't create one.
    for (Item &item : player(index).days[*day].items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

void Pair::finishWeeks()
{
    const QDate current = weekStart(today());
    for (auto it = m_weeks.begin(); it != m_weeks.end(); ++it) {
        const QDate week = it.key();
        if (week >= current || m_finishedWeeks.contains(week))
            continue;
        // Marked before the stake is looked at, so weeks without an accepted stake and ties are
        // settled too and not visited again.
        m_finishedWeeks.insert(week);
        if (!it->stake || !it->stake->accepted)
            continue;
        const qint64 a = weekPoints(0, week);
        const qint64 b = weekPoints(1, week);
        if (a == b)
            continue;
        m_owed.append(OwedStake{.id = it->stake->id,
                                .week = week,
                                .text = it->stake->text,
                                .owedBy = a < b ? 0 : 1,
                                .expiresOn = week.addDays(20), // the Sunday two weeks on
                                .thanked = false});
    }
}

QByteArray Pair::storeImage(QByteArray bytes, const QString &path)
{
    m_images.insert(path, std::move(bytes));
    return path.toUtf8();
}

// The usual answer to a change of the day: the caller gets their own fresh view, and both players'
// streams are told.
Reply Pair::day(int index, QString change)
{
    Reply reply;
    reply.body = todayBody(index);
    reply.changedFor = {0, 1};
    reply.change = std::move(change);
    return reply;
}

} // namespace FakeBackendTool
