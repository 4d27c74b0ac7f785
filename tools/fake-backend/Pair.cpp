#include "Pair.h"

#include "Morvane/Backend/ErrorBody.h"
#include "Morvane/Backend/LoginResponse.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Platform/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace FakeBackendTool {
namespace {

constexpr qint64 volltrefferPoints = 5;
constexpr qint64 priorityPoints = 2;
constexpr qint64 editMinutes = 15;

const QTimeZone &berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

QByteArray bytes(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

Reply ok(QByteArray body, QList<int> changedFor = {}) { return Reply{200, std::move(body), std::move(changedFor)}; }

Reply failure(int status, const QString &code, const QString &message)
{
    return Reply{status, bytes(ErrorBody{code, message}.encode()), {}};
}

Reply noContent() { return Reply{204, {}, {}}; }

Reply notFound() { return failure(404, u"not_found"_s, u"Unbekannter Pfad."_s); }

} // namespace

DayCard::Kind Pair::cardKind(Kind kind)
{
    switch (kind) {
    case Kind::none:
        return DayCard::Kind::none;
    case Kind::frei:
        return DayCard::Kind::frei;
    case Kind::editable:
        return DayCard::Kind::editable;
    case Kind::locked:
        return DayCard::Kind::locked;
    case Kind::closed:
        return DayCard::Kind::closed;
    }
    return DayCard::Kind::none;
}

namespace {

QString newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

Pair::Pair(Account a, Account b, Now now) : m_now(std::move(now))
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
                                      .email = p.account.username + u"@example.org"_s};
    }
}

QString Pair::todayKey() const { return m_now().toTimeZone(berlin()).date().toString(u"yyyy-MM-dd"); }

bool Pair::weekend() const { return m_now().toTimeZone(berlin()).date().dayOfWeek() >= 6; }

std::optional<int> Pair::playerFor(const QByteArray &authorization) const
{
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    const auto it = m_tokens.constFind(authorization.mid(7).trimmed());
    if (it == m_tokens.constEnd())
        return std::nullopt;
    return it.value();
}

void Pair::roll(Player &p)
{
    const QString key = todayKey();
    if (p.dayKey == key)
        return;
    p.dayKey = key;
    p.items.clear();
    p.submittedAt.reset();
    p.frei = false;
    p.skipped = false;
    p.celebrated = false;
}

bool Pair::allDone(const Player &p) const
{
    if (p.items.isEmpty())
        return false;
    for (const Item &item : p.items) {
        if (!item.done)
            return false;
    }
    return true;
}

Pair::Kind Pair::kind(const Player &p) const
{
    if (p.frei)
        return Kind::frei;
    if (p.items.isEmpty())
        return Kind::none;
    if (allDone(p))
        return Kind::closed;
    if (p.submittedAt && m_now() < p.submittedAt->addSecs(editMinutes * 60))
        return Kind::editable;
    return Kind::locked;
}

QString Pair::kindText(Kind kind)
{
    switch (kind) {
    case Kind::none:
        return u"none"_s;
    case Kind::frei:
        return u"frei"_s;
    case Kind::editable:
        return u"editable"_s;
    case Kind::locked:
        return u"locked"_s;
    case Kind::closed:
        return u"closed"_s;
    }
    return u"none"_s;
}

qint64 Pair::points(const Player &p) const
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < p.items.size(); ++i) {
        if (p.items.at(i).done)
            sum += i == 0 ? priorityPoints : 1;
    }
    return sum + (allDone(p) ? volltrefferPoints : 0);
}

Reply Pair::handle(const Request &request)
{
    const QByteArray &m = request.method;
    const QString &path = request.path;

    if (m == "POST" && path == u"/api/v1/auth/login")
        return login(request);
    if (m == "GET" && path == u"/api/day")
        return ok(bytes(QJsonObject{{u"weekday"_s, !weekend()}}));

    const auto who = playerFor(request.authorization);
    if (!who)
        return failure(401, u"unauthenticated"_s, u"Bitte melde dich an."_s);
    const int index = *who;
    for (Player &p : m_players)
        roll(p);
    Player &me = player(index);
    const QList<int> both{0, 1};

    if (m == "POST" && (path == u"/api/v1/auth/logout" || path == u"/api/v1/auth/logout-all")) {
        const QByteArray token = request.authorization.mid(7).trimmed();
        if (path.endsWith(u"-all")) {
            for (auto it = m_tokens.begin(); it != m_tokens.end();)
                it = it.value() == index ? m_tokens.erase(it) : std::next(it);
        } else {
            m_tokens.remove(token);
        }
        return noContent();
    }
    if (m == "GET" && path == u"/api/v1/today")
        return ok(today(index));
    if (m == "GET" && path == u"/api/v1/day-items")
        return ok(dayItems(index));
    if (m == "GET" && path == u"/api/v1/guard")
        return ok(guard(index));
    if (m == "POST" && path == u"/api/v1/guard/skip") {
        me.skipped = true;
        ++me.skips;
        return ok(bytes(QJsonObject{{u"skips"_s, me.skips}}), both);
    }
    if (m == "POST" && path == u"/api/v1/plan")
        return plan(index, request);
    if (m == "POST" && path == u"/api/v1/frei") {
        if (kind(me) != Kind::none)
            return failure(409, u"planned"_s, u"Dein Pack steht schon."_s);
        me.frei = true;
        return ok(today(index), both);
    }
    static const QRegularExpression tickPath(u"^/api/v1/items/(\\d{1,15})/done$"_s);
    if (const auto match = tickPath.match(path); m == "POST" && match.hasMatch())
        return tick(index, match.captured(1).toLongLong(), request);
    if (m == "POST" && path == u"/api/v1/nudge")
        return ok(bytes(QJsonObject{{u"sent"_s, true}}));
    if (m == "POST" && (path == u"/api/v1/calendar" || path == u"/api/v1/client-event"))
        return noContent();
    if (m == "GET" && path == u"/api/v1/settings")
        return ok(bytes(me.settings.encode()));
    if (m == "PUT" && path == u"/api/v1/settings") {
        try {
            me.settings = Json::decode<SettingsResponse>(request.body);
        } catch (const Json::DecodingError &e) {
            return failure(400, u"bad_request"_s, e.description());
        }
        return ok(bytes(me.settings.encode()));
    }
    if (m == "DELETE" && path.startsWith(u"/api/v1/push/apns/"))
        return noContent();
    return notFound();
}

Reply Pair::login(const Request &request)
{
    QString username;
    QString password;
    try {
        const Json::Value body = Json::Value::parse(request.body);
        username = body.get<QString>(u"username");
        password = body.get<QString>(u"password");
        body.get<QString>(u"deviceName");
    } catch (const Json::DecodingError &e) {
        return failure(400, u"bad_request"_s, e.description());
    }
    for (int i = 0; i < 2; ++i) {
        const Account &account = player(i).account;
        if (account.username.compare(username, Qt::CaseInsensitive) == 0 && account.password == password) {
            const QString token = newToken();
            m_tokens.insert(token.toLatin1(), i);
            const LoginResponse response{token, LoginUser{player(i).id, account.name}};
            return ok(bytes(response.encode()));
        }
    }
    return failure(401, u"invalid_credentials"_s, u"Benutzername oder Passwort stimmt nicht."_s);
}

Reply Pair::plan(int index, const Request &request)
{
    Player &me = player(index);
    QStringList titles;
    try {
        const Json::Value body = Json::Value::parse(request.body);
        for (const QString &title : body.get<QList<QString>>(u"main")) {
            if (!title.trimmed().isEmpty())
                titles.append(title.trimmed());
        }
    } catch (const Json::DecodingError &e) {
        return failure(400, u"bad_request"_s, e.description());
    }
    const Kind now = kind(me);
    if (now == Kind::frei)
        return failure(409, u"frei"_s, u"Heute ist frei."_s);
    if (now == Kind::locked || now == Kind::closed)
        return failure(409, u"locked"_s, u"Dein Pack steht schon."_s);
    if (titles.isEmpty())
        return failure(422, u"empty_plan"_s, u"Dein Pack braucht mindestens eine Sache."_s);
    if (titles.size() > 3)
        return failure(422, u"too_many"_s, u"Höchstens drei Sachen passen in dein Pack."_s);

    QList<Item> items;
    for (const QString &title : titles) {
        // A title kept from the pack being edited keeps its id and tick.
        auto kept = std::find_if(me.items.begin(), me.items.end(), [&](const Item &i) { return i.title == title; });
        items.append(kept != me.items.end() ? *kept : Item{++m_nextItemId, title, false});
    }
    me.items = items;
    if (!me.submittedAt)
        me.submittedAt = m_now();
    return ok(today(index), {0, 1});
}

Reply Pair::tick(int index, qint64 itemId, const Request &request)
{
    Player &me = player(index);
    bool done = false;
    try {
        done = Json::Value::parse(request.body).get<bool>(u"done");
    } catch (const Json::DecodingError &e) {
        return failure(400, u"bad_request"_s, e.description());
    }
    auto it = std::find_if(me.items.begin(), me.items.end(), [&](const Item &i) { return i.id == itemId; });
    if (it == me.items.end())
        return failure(404, u"not_found"_s, u"Diese Sache gibt es nicht."_s);
    it->done = done;

    QJsonObject score{{u"points"_s, points(me)}, {u"volltreffer"_s, allDone(me)}};
    if (allDone(me)) {
        score.insert(u"dayDone"_s, QJsonObject{{u"first"_s, !me.celebrated}, {u"partnerNotified"_s, true}});
        me.celebrated = true;
    }
    return ok(bytes(score), {0, 1});
}

QByteArray Pair::today(int index)
{
    const Player &me = player(index);
    const Player &partner = partnerOf(index);
    const QDateTime now = m_now();

    const auto plan = [&](const Player &p) {
        Plan out{.dayKey = p.dayKey, .frei = false, .submittedAt = p.submittedAt, .items = {}};
        for (const Item &item : p.items)
            out.items.append(PlanItem{.id = item.id, .title = item.title, .done = item.done});
        return out;
    };
    const auto editUntil = [&](const Player &p) {
        return p.submittedAt->addSecs(editMinutes * 60);
    };

    TodayResponse day;
    day.dayKey = me.dayKey;
    day.weekend = weekend();
    day.volltrefferPoints = volltrefferPoints;
    day.priorityPoints = priorityPoints;
    day.me = TodayMe{.id = me.id, .name = me.account.name, .slot = me.slot};

    const Kind mine = kind(me);
    day.state.kind = cardKind(mine);
    if (!me.items.isEmpty())
        day.state.plan = plan(me);
    if (mine == Kind::editable) {
        const QDateTime until = editUntil(me);
        day.state.editUntil = until.toTimeZone(berlin()).toString(u"HH:mm");
        day.state.editUntilAt = until;
        day.editUntil = day.state.editUntil;
    }
    if (mine == Kind::closed)
        day.state.closed = ClosedDay{.points = points(me), .volltreffer = true};

    TodayPartner other{.name = partner.account.name, .slot = partner.slot, .photo = std::nullopt, .card = {}};
    const Kind theirs = kind(partner);
    if (theirs == Kind::none) {
        other.card.kind = DayCard::Kind::none;
    } else if (theirs == Kind::frei) {
        other.card.kind = DayCard::Kind::frei;
    } else if (mine == Kind::none) {
        other.card.kind = DayCard::Kind::hidden; // the partner's pack shows once one's own stands
    } else {
        other.card.kind = theirs == Kind::closed ? DayCard::Kind::closed : DayCard::Kind::plan;
        other.card.plan = plan(partner);
        if (theirs == Kind::closed)
            other.card.closed = ClosedDay{.points = points(partner), .volltreffer = true};
    }
    day.partner = other;

    const auto side = [&](const Player &p) {
        return DuelSide{.name = p.account.name,
                        .slot = p.slot,
                        .photo = std::nullopt,
                        .blob = std::nullopt,
                        .today = points(p),
                        .week = points(p),
                        .skips = p.skips};
    };
    day.duel = Duel{.me = side(me), .partner = side(partner), .dayOff = me.frei && partner.frei, .unscored = std::nullopt};
    day.stage.kind = mine == Kind::closed ? Stage::Kind::cheer
                     : me.items.isEmpty()  ? Stage::Kind::wave
                     : partner.items.isEmpty() ? Stage::Kind::wave
                                               : Stage::Kind::buddies;
    for (const Item &item : me.items)
        day.stage.items.append(StageItem{item.done});
    day.streak = Score{.own = 0, .partner = 0};
    day.eveningAt = me.settings.eveningAt;
    day.serverNow = now;
    return bytes(day.encode());
}

QByteArray Pair::dayItems(int index)
{
    const Player &me = player(index);
    const Player &partner = partnerOf(index);
    QJsonArray items;
    for (const Item &item : me.items) {
        items.append(QJsonObject{
            {u"id"_s, item.id}, {u"title"_s, item.title}, {u"done"_s, item.done}, {u"joker"_s, false}});
    }
    qint64 partnerDone = 0;
    for (const Item &item : partner.items)
        partnerDone += item.done;
    const auto slot = [](PlayerSlot s) { return s == PlayerSlot::a ? u"a"_s : u"b"_s; };
    const QJsonObject snapshot{
        {u"state"_s, kindText(kind(me))},
        {u"dayKey"_s, me.dayKey},
        {u"eveningAt"_s, me.settings.eveningAt},
        {u"closable"_s, allDone(me)},
        {u"canCheck"_s, !me.items.isEmpty()},
        {u"points"_s, points(me)},
        {u"volltreffer"_s, allDone(me)},
        {u"items"_s, items},
        {u"me"_s, QJsonObject{{u"name"_s, me.account.name}, {u"slot"_s, slot(me.slot)}}},
        {u"partner"_s,
         QJsonObject{{u"name"_s, partner.account.name},
                     {u"slot"_s, slot(partner.slot)},
                     {u"planned"_s, !partner.items.isEmpty()},
                     {u"doneCount"_s, partnerDone},
                     {u"total"_s, qint64(partner.items.size())},
                     {u"points"_s, points(partner)},
                     {u"closed"_s, allDone(partner)},
                     {u"frei"_s, partner.frei}}},
        {u"openStakes"_s, QJsonArray()},
    };
    return bytes(snapshot);
}

QByteArray Pair::guard(int index)
{
    const Player &me = player(index);
    const bool weekday = !weekend();
    const bool planned = !me.items.isEmpty();
    const QJsonObject status{
        {u"dayKey"_s, me.dayKey},
        {u"weekday"_s, weekday},
        {u"planned"_s, planned},
        {u"frei"_s, me.frei},
        {u"dayOff"_s, me.frei},
        {u"guardActive"_s, (weekday || m_guardEveryDay) && !planned && !me.frei && !me.skipped},
        {u"skips"_s, me.skips},
        {u"partnerName"_s, partnerOf(index).account.name},
    };
    return bytes(status);
}

} // namespace FakeBackendTool
