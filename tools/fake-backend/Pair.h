#pragma once

// The state of one pair of partners over several weeks, in memory, and the backend's answers
// to them. Plain and single-threaded: the server holds a lock around every call.
//
// The routes live in groups: DayRoutes.cpp (the day, the pack, ticks, sickness, the guard),
// WeekRoutes.cpp (the week, stakes, shared task, review), ProofRoutes.cpp (proofs and images),
// AccountRoutes.cpp (sign-in, settings, Tembro, blob avatar, push, small reports). Replies are
// built in Views.cpp, the past in History.cpp, the partner's scripted day in PartnerScript.cpp.

#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace FakeBackendTool {

class Body;

struct Request
{
    QByteArray method;
    QString path; // without the query
    QByteArray authorization;
    QByteArray body;
    QByteArray contentType;
};

struct Reply
{
    int status = 200;
    QByteArray body;
    QList<int> changedFor; // the players whose day changed: their streams hear "day"
    QByteArray contentType = "application/json";
    QString change; // what changed, named in the event's data
};

// A demo account.
struct Account
{
    QString username;
    QString password;
    QString name;
};

struct Options
{
    bool packToday = true; // the first player's pack of today already stands
    bool guard = false;    // the guard is active until a pack, skip, day off or sickness
};

class Pair
{
public:
    using Now = std::function<QDateTime()>;

    // The two partners, in player slots a and b; the second one is played by the partner script.
    Pair(Account a, Account b, Now now, Options options = {});

    Reply handle(const Request &request);

    // The player a bearer token belongs to ("Bearer <token>"), or none.
    std::optional<int> playerFor(const QByteArray &authorization) const;
    QString todayKey() const;

    // The partner script: the next step of today's script now, or every step whose time of day
    // has come. Each played step is a reply whose `change` names it.
    std::optional<Reply> playNextPartnerStep();
    QList<Reply> playDuePartnerSteps();
    static constexpr int scripted = 1;

    // Called when the clock was moved: the day may have turned.
    void clockMoved();

    // For tests: a player's today as stored, {"dayKey", "submitted", "items": [{"id", "title",
    // "done"}]}; `index` 0 is the first player, 1 the partner.
    QJsonObject storedToday(int index) const;

private:
    struct Item
    {
        qint64 id = 0;
        QString title;
        bool done = false;
        bool joker = false;
        std::optional<QString> proof; // server path
        bool proofRequested = false;
        std::optional<QString> proofNote;
        qint64 carriedDay = 0;
        std::optional<QString> doneSource;
        bool unticked = false;
    };

    // One player's day.
    struct Day
    {
        QList<Item> items;
        std::optional<QDateTime> submittedAt;
        bool frei = false;
        bool skipped = false;
        qint64 skips = 0;
        bool celebrated = false;
    };

    struct Blob
    {
        Morvane::BlobStatus::Kind kind = Morvane::BlobStatus::Kind::none;
        QDateTime readyAt;
        int version = 0;
    };

    struct Player
    {
        qint64 id = 0;
        Account account;
        Morvane::PlayerSlot slot = Morvane::PlayerSlot::a;
        QMap<QDate, Day> days;
        QSet<QDate> sickDays;           // past stretches of sickness
        std::optional<QDate> sickSince; // sick now, since that day
        Morvane::SettingsResponse settings;
        Blob blob;
        bool tembroConnected = false;
        QList<qint64> tembroSelected;
        QSet<QString> reviewsSeen;
        QSet<QDate> jokerWeeks; // weeks whose joker is played
        QMap<QDate, QStringList> calendar;
    };

    // A stake or shared task of a week: proposed by one player, then accepted.
    struct Agreement
    {
        qint64 id = 0;
        int by = 0;
        QString text;
        bool accepted = false;
        std::array<bool, 2> done{false, false}; // shared task only
    };

    struct Week
    {
        std::optional<Agreement> stake;
        std::optional<Agreement> shared;
        std::array<std::optional<QString>, 2> wish;
        // The player answered "none" to the question of this agreement this week.
        std::array<bool, 2> noStake{false, false};
        std::array<bool, 2> noShared{false, false};
        std::array<bool, 2> noWish{false, false};
    };

    // A stake of a finished week, owed by its loser.
    struct OwedStake
    {
        qint64 id = 0;
        QDate week;
        QString text;
        int owedBy = 0;
        QDate expiresOn;
        bool thanked = false;
    };

    enum class Kind { none, frei, editable, locked, closed };

    // One request on its way through a route.
    struct Call
    {
        const Request &request;
        QRegularExpressionMatch match;
        int me = 0;
        qint64 id() const { return match.captured(1).toLongLong(); }
        QString word() const { return match.captured(1); }
    };
    using Handler = Reply (Pair::*)(Call &);
    struct Route
    {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };

    // Route groups.
    static QList<Route> dayRoutes();
    static QList<Route> weekRoutes();
    static QList<Route> proofRoutes();
    static QList<Route> accountRoutes();

    // DayRoutes.cpp
    Reply publicDay(Call &);
    Reply today(Call &);
    Reply dayItems(Call &);
    Reply guard(Call &);
    Reply skipGuard(Call &);
    Reply plan(Call &);
    Reply takeDayOff(Call &);
    Reply reportSick(Call &);
    Reply endSick(Call &);
    Reply tick(Call &);
    Reply joker(Call &);
    Reply nudge(Call &);
    Reply calendar(Call &);

    // WeekRoutes.cpp
    Reply week(Call &);
    Reply answerStake(Call &);
    Reply withdrawStake(Call &);
    Reply thankStake(Call &);
    Reply sharedTaskDone(Call &);
    Reply answerSharedTask(Call &);
    Reply withdrawSharedTask(Call &);
    Reply reviewSeen(Call &);

    // ProofRoutes.cpp
    Reply uploadProof(Call &);
    Reply deleteProof(Call &);
    Reply saveProofNote(Call &);
    Reply deleteProofNote(Call &);
    Reply requestProof(Call &);
    Reply image(Call &);

    // AccountRoutes.cpp
    Reply login(Call &);
    Reply logout(Call &);
    Reply logoutAll(Call &);
    Reply settings(Call &);
    Reply updateSettings(Call &);
    Reply tembro(Call &);
    Reply connectTembro(Call &);
    Reply selectTembroProjects(Call &);
    Reply disconnectTembro(Call &);
    Reply generateBlob(Call &);
    Reply blobStatus(Call &);
    Reply deleteBlob(Call &);
    Reply unregisterPush(Call &);
    Reply clientEvent(Call &);
    QJsonObject tembroJson(const Player &p) const;
    QJsonObject blobJson(Player &p);

    // Pair.cpp: the rules of a day.
    QDate today() const;
    Player &player(int index) { return m_players[index]; }
    const Player &player(int index) const { return m_players[index]; }
    Day &dayFor(int index, QDate day) { return m_players[index].days[day]; }
    Day dayAt(int index, QDate day) const { return m_players[index].days.value(day); } // never adds a day
    Day &todayOf(int index) { return dayFor(index, today()); }
    bool sickOn(int index, QDate day) const;
    bool unscored(QDate day) const; // a day that counts for neither player
    bool sharedDayOff(QDate day) const;
    static bool allDone(const Day &day);
    Kind kind(int index) const;
    qint64 points(const Day &day) const;
    qint64 dayPoints(int index, QDate day) const; // 0 on unscored days
    qint64 sharedBonus(QDate week) const;
    qint64 weekSkips(int index, QDate week) const;
    Morvane::BlobStatus::Kind blobKind(const Player &p) const;
    qint64 weekPoints(int index, QDate week) const;
    qint64 streak(int index) const;
    QString photoPath(int index) const;
    std::optional<QString> blobPath(int index) const;
    Item *ownItem(int index, qint64 id);
    Item *catchUpItem(int index, qint64 id);
    std::optional<QDate> catchUpDay(int index) const;
    QDateTime catchUpDeadline() const;
    Week &weekAt(QDate week) { return m_weeks[week]; }
    void finishWeeks(); // owed stakes of weeks that have ended
    qint64 nextId() { return ++m_nextId; }
    QByteArray storeImage(QByteArray bytes, const QString &path);

    // Views.cpp: the reply records.
    QByteArray todayBody(int index);
    QByteArray daySnapshotBody(int index);
    QByteArray weekBody(int index);
    Morvane::DayCard card(int index, bool asPartner) const;
    Morvane::Duel duel(int index) const;
    std::optional<Morvane::WeekReview> review(int index) const;
    std::optional<Morvane::WeekSetup> weekSetup(int index) const;
    QList<Morvane::OpenStake> openStakes(int index) const;
    Reply day(int index, QString change);

    // History.cpp
    void seedHistory(const Options &options);
    void seedToday(const Options &options);

    Now m_now;
    Options m_options;
    std::array<Player, 2> m_players;
    QMap<QByteArray, int> m_tokens; // token -> player index
    QMap<QDate, Week> m_weeks;      // by the week's Monday
    QList<OwedStake> m_owed;
    QSet<QDate> m_finishedWeeks; // weeks whose stake is settled
    QHash<QString, QByteArray> m_images; // server path -> bytes
    qint64 m_nextId = 1000;
    QDate m_lastSeen; // the day of the last request, to notice a roll-over

    // The partner script's place in today's script.
    QDate m_scriptDay;
    int m_scriptStep = 0;
};

} // namespace FakeBackendTool
