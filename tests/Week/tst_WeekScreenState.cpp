#include "Morvane/Week/WeekScreenState.h"
#include "TestSupport.h"
#include "tests/Backend/ClientHarness.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace std::chrono_literals;

namespace {

const QString kWeek = u"/api/v1/week"_s;

FakeBackend::Reply weekReply(std::chrono::milliseconds delay = 0ms, QByteArray body = TestSupport::fixture(u"week.json"_s))
{
    FakeBackend::Reply reply = FakeBackend::json(200, std::move(body));
    reply.delay = delay;
    return reply;
}

} // namespace

// The week screen's loads over a real client and the fake backend.
class TestWeekScreenState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsShowsAndGoesStale()
    {
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", kWeek, weekReply());
        WeekScreenState state;
        state.setClient(&net.client);
        QCoro::waitFor(state.loadAsync());
        QVERIFY(state.hasValue());
        QVERIFY(state.error().isNull());
        QCOMPARE(state.history()->count(), 3); // the running week is left out
        QCOMPARE(state.history()->get(2).value(u"last"_s).toBool(), true);
        QCOMPARE(state.record().value(u"accessibleName"_s).toString(), u"Bilanz: Lena 6, Jonas 4, 1 unentschieden"_s);
        QCOMPARE(state.monthBar().value(u"left"_s).toLongLong(), qint64(58));

        // A failed refresh keeps the data and says it is stale; the next success clears it.
        net.backend.on("GET", kWeek, FakeBackend::error(503, u"down"_s, u"Gerade Wartung."_s));
        QCoro::waitFor(state.loadAsync());
        QVERIFY(state.hasValue());
        QCOMPARE(state.staleMessage().toString(), u"Gerade Wartung. Du siehst den letzten Stand."_s);
        net.backend.on("GET", kWeek, weekReply());
        QCoro::waitFor(state.loadAsync());
        QVERIFY(state.staleMessage().isNull());
    }

    void firstLoadFailsThenRetries()
    {
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", kWeek, FakeBackend::json(200, "{\"overview\": 3}"));
        WeekScreenState state;
        state.setClient(&net.client);
        QCoro::waitFor(state.loadAsync());
        QVERIFY(!state.hasValue());
        QCOMPARE(state.error().toString(), u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
        QVERIFY(state.staleMessage().isNull()); // no data: the empty state shows the error
        net.backend.on("GET", kWeek, weekReply());
        QCoro::waitFor(state.loadAsync());
        QVERIFY(state.hasValue());
        QVERIFY(state.error().isNull());
    }

    // A refresh while a load runs joins it: one request, and a slow failure that ends after a
    // newer success could never cover it.
    void overlappingLoadsJoin()
    {
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", kWeek, weekReply(400ms));
        WeekScreenState state;
        state.setClient(&net.client);
        QSignalSpy values(&state, &WeekScreenState::valueChanged);
        QCoro::Task<> first = state.loadAsync();
        QVERIFY(state.loading());
        // What a joining caller finds when its load returns.
        QList<int> valuesSeen;
        const auto join = [&]() -> QCoro::Task<> {
            co_await state.loadAsync();
            valuesSeen.append(int(values.count()));
        };
        QCoro::Task<> second = join();
        QCoro::Task<> third = join();
        QVERIFY(valuesSeen.isEmpty()); // waiting for the running load
        QCoro::waitFor(second);
        QCoro::waitFor(third);
        QCoro::waitFor(first);
        QVERIFY(!state.loading());
        QCOMPARE(net.backend.count("GET", kWeek), 1);
        QCOMPARE(values.count(), 1);
        QCOMPARE(valuesSeen, (QList<int>{1, 1})); // each returned with the reply applied
        // Once it ended, a new load asks again.
        QCoro::waitFor(state.loadAsync());
        QCOMPARE(net.backend.count("GET", kWeek), 2);
    }

    void screenGoneWhileLoading()
    {
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", kWeek, weekReply(200ms));
        auto state = std::make_unique<WeekScreenState>();
        state->setClient(&net.client);
        QCoro::Task<> load = state->loadAsync();
        state.reset();
        QCoro::waitFor(load); // ends without touching the gone screen
        QCOMPARE(net.backend.count("GET", kWeek), 1);
    }
};

QTEST_MAIN(TestWeekScreenState)
#include "tst_WeekScreenState.moc"
