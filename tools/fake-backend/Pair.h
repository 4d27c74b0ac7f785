#pragma once

// The state of one pair of partners, in memory, and the backend's answers to them. Plain and
// single-threaded: the server holds a lock around every call.

#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace FakeBackendTool {

struct Request
{
    QByteArray method;
    QString path; // without the query
    QByteArray authorization;
    QByteArray body;
};

struct Reply
{
    int status = 200;
    QByteArray body;
    QList<int> changedFor; // the players whose day changed: their streams hear "day"
};

// A demo account.
struct Account
{
    QString username;
    QString password;
    QString name;
};

class Pair
{
public:
    using Now = std::function<QDateTime()>;

    // The two partners, in player slots a and b.
    Pair(Account a, Account b, Now now);

    Reply handle(const Request &request);

    // The player a bearer token belongs to ("Bearer <token>"), or none.
    std::optional<int> playerFor(const QByteArray &authorization) const;
    QString todayKey() const;
    // The guard covers the screens every day, the weekend too, until a pack, skip or day off.
    void setGuardEveryDay(bool on) { m_guardEveryDay = on; }

private:
    struct Item
    {
        qint64 id = 0;
        QString title;
        bool done = false;
    };

    struct Player
    {
        qint64 id = 0;
        Account account;
        Morvane::PlayerSlot slot = Morvane::PlayerSlot::a;
        QString dayKey; // the day the fields below are about
        QList<Item> items;
        std::optional<QDateTime> submittedAt;
        bool frei = false;
        bool skipped = false;
        qint64 skips = 0;
        bool celebrated = false;
        Morvane::SettingsResponse settings;
    };

    enum class Kind { none, frei, editable, locked, closed };

    Player &player(int index) { return m_players[index]; }
    const Player &player(int index) const { return m_players[index]; }
    const Player &partnerOf(int index) const { return m_players[1 - index]; }
    void roll(Player &p); // a new day starts empty
    bool weekend() const;
    Kind kind(const Player &p) const;
    static QString kindText(Kind kind);
    static Morvane::DayCard::Kind cardKind(Kind kind);
    qint64 points(const Player &p) const;
    bool allDone(const Player &p) const;

    QByteArray today(int index);
    QByteArray dayItems(int index);
    QByteArray guard(int index);

    Reply login(const Request &request);
    Reply plan(int index, const Request &request);
    Reply tick(int index, qint64 itemId, const Request &request);

    Now m_now;
    Player m_players[2];
    QMap<QByteArray, int> m_tokens; // token -> player index
    qint64 m_nextItemId = 1000;
    bool m_guardEveryDay = false;
};

} // namespace FakeBackendTool
