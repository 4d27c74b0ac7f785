/*
 * Calls a Pair directly with Request values and checks the Reply values, with no process or socket
 * between them. The pair reads its time through a lambda over m_now, so a test moves time by
 * setting that member. The first slot signs Anna in and keeps her token, which the helper adds to
 * later requests. The slots share one pair and one clock and run in the order they stand: the bad
 * requests come after the clock has moved to 3 March.
 */
#include "Morvane/Backend/LoginResponse.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Pair.h"
#include "Platform/Json.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace FakeBackendTool;

// The local backend's pair over time, with a clock of the test's own.
class TestFakeBackendPair : public QObject
{
    Q_OBJECT

    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::UTC); // a Monday, 08:00 in Berlin
    // The lambda reads m_now at each call, so later changes count. m_now is declared first and so
    // has its value before the pair is built.
    Pair m_pair{Account{u"anna"_s, u"pw"_s, u"Anna"_s}, Account{u"ben"_s, u"pw"_s, u"Ben"_s}, [this] { return m_now; },
                Options{.packToday = false, .guard = false}};
    QByteArray m_anna;

    // Sends the request as Anna; before initTestCase has run, the token is empty.
    Reply call(const QByteArray &method, const QString &path, const QByteArray &body = {})
    {
        return m_pair.handle(Request{method, path, "Bearer " + m_anna, body});
    }
    TodayResponse today() { return Platform::Json::decode<TodayResponse>(call("GET", u"/api/v1/today"_s).body); }

private Q_SLOTS:
    void initTestCase()
    {
        // The account is called "anna"; signing in as "ANNA" must work too.
        const Reply reply = m_pair.handle(Request{"POST", u"/api/v1/auth/login"_s, {},
                                                  R"({"username":"ANNA","password":"pw","deviceName":"iPhone"})"});
        QCOMPARE(reply.status, 200);
        m_anna = Platform::Json::decode<LoginResponse>(reply.body).token.toLatin1();
    }

    // In Berlin time: the pack comes at 08:00, the second one at 08:10 is accepted, and at 08:16
    // the day is locked.
    void editWindowThenLockedThenANewDay()
    {
        QCOMPARE(call("POST", u"/api/v1/plan"_s, R"({"main":["Laufen","Lesen"]})").status, 200);
        const qint64 laufen = today().state.plan->items.at(0).id;
        QCOMPARE(call("POST", u"/api/v1/items/%1/done"_s.arg(laufen), R"({"done":true})").status, 200);

        // Still editable: a new pack keeps the kept title's id and tick.
        m_now = m_now.addSecs(10 * 60);
        QCOMPARE(call("POST", u"/api/v1/plan"_s, R"({"main":["Laufen","Kochen"]})").status, 200);
        TodayResponse day = today();
        QCOMPARE(day.state.kind, DayCard::Kind::editable);
        // The window counts from the first pack, 08:00 plus 15 minutes; the second pack at 08:10
        // does not extend it.
        QCOMPARE(day.state.editUntil, std::optional(u"08:15"_s));
        QCOMPARE(day.state.plan->items.at(0).id, laufen);
        QVERIFY(day.state.plan->items.at(0).done);

        m_now = m_now.addSecs(6 * 60);
        QCOMPARE(today().state.kind, DayCard::Kind::locked);
        QCOMPARE(call("POST", u"/api/v1/plan"_s, R"({"main":["Neu"]})").status, 409);

        // The day turns at 04:00 in Berlin, not at midnight.
        m_now = QDateTime(QDate(2026, 3, 3), QTime(2, 59, 59), Qt::UTC);
        // 02:59:59 UTC is 03:59:59 in Berlin in winter, so the day is still 2 March.
        day = today();
        QCOMPARE(day.dayKey, u"2026-03-02"_s);
        QCOMPARE(day.state.kind, DayCard::Kind::locked);
        m_now = m_now.addSecs(1);
        day = today();
        QCOMPARE(day.dayKey, u"2026-03-03"_s);
        QCOMPARE(day.state.kind, DayCard::Kind::none);
        // The ticked item is in the catch-up list as well, under the same id.
        QCOMPARE(day.catchUp->items.at(0).id, laufen);
    }

    void badRequestsGetErrorBodies_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");

        QTest::addRow("plan that is no JSON") << QByteArray("POST") << u"/api/v1/plan"_s << QByteArray("{") << 400;
        // Titles that are blank or empty do not count, so this pack holds nothing. It is readable
        // JSON, hence 422 and not the 400 of the row before.
        QTest::addRow("empty plan") << QByteArray("POST") << u"/api/v1/plan"_s << QByteArray(R"({"main":[" ",""]})") << 422;
        QTest::addRow("four things") << QByteArray("POST") << u"/api/v1/plan"_s
                                     << QByteArray(R"({"main":["a","b","c","d"]})") << 422;
        QTest::addRow("tick without done") << QByteArray("POST") << u"/api/v1/items/1/done"_s << QByteArray("{}") << 400;
        QTest::addRow("unknown path") << QByteArray("GET") << u"/api/v1/nothing"_s << QByteArray() << 404;
    }

    void badRequestsGetErrorBodies()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const Reply reply = call(method, path, body);
        QCOMPARE(reply.status, status);
        const auto error = Platform::Json::Value::parse(reply.body);
        QVERIFY(!error.get<QString>(u"message").isEmpty());
        // A refused request must name nobody to be told of a change.
        QVERIFY(reply.changedFor.isEmpty());
    }

    void noTokenNoDay()
    {
        const Reply reply = m_pair.handle(Request{"GET", u"/api/v1/today"_s, "Bearer nope", {}});
        QCOMPARE(reply.status, 401);
    }
};

QTEST_GUILESS_MAIN(TestFakeBackendPair)
#include "tst_FakeBackendPair.moc"
