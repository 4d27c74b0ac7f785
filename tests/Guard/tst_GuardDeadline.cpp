#include "Morvane/GuardCore/GuardDeadline.h"

#include "Platform/Waits.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;
using namespace Morvane;

namespace {

constexpr int kValue = 7;
constexpr int kNever = -1;

// Stands in for the day load: finishes when the test opens it.
class Gate : public QObject
{
    Q_OBJECT
public:
    void openAfter(int ms)
    {
        if (ms != kNever)
            QTimer::singleShot(ms, this, [this] { Q_EMIT opened(); });
    }
Q_SIGNALS:
    void opened();
};

QCoro::Task<int> valueWhenOpened(Gate *gate)
{
    auto opened = qCoro(gate, &Gate::opened);
    co_await opened;
    co_return kValue;
}

QCoro::Task<int> alreadyDone() { co_return kValue; }

QCoro::Task<int> throwsWhenOpened(Gate *gate)
{
    auto opened = qCoro(gate, &Gate::opened);
    co_await opened;
    throw std::runtime_error("load failed");
}

QCoro::Task<> doneWhenOpened(Gate *gate)
{
    auto opened = qCoro(gate, &Gate::opened);
    co_await opened;
}

// What the waiting caller saw: how often it was resumed, with what, and when.
template <typename R> struct Caller
{
    int resumes = 0;
    std::optional<R> result;
    qint64 resumedAfter = -1;
    QElapsedTimer clock;
};

template <typename R, typename Op> QCoro::Task<> awaitRace(std::chrono::milliseconds limit, Op operation, Caller<R> *caller)
{
    caller->clock.start();
    auto race = GuardDeadline::run(limit, std::move(operation));
    caller->result = co_await race;
    caller->resumedAfter = caller->clock.elapsed();
    ++caller->resumes;
}

// The race's own timer, seen from outside: a wait on the same clock, started just after the race's.
// Once it has fired, the race's timer is due as well and is handled in the next turn of the loop.
class DeadlineWatch
{
public:
    explicit DeadlineWatch(int limit)
        : m_wait(Platform::WaitSource::system().start(std::chrono::milliseconds(limit), Platform::Wait::Clock::boot))
        , m_fired(m_wait.get(), &Platform::Wait::fired)
    {
    }

    bool passed()
    {
        if (m_fired.isEmpty() && !m_fired.wait(5000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

private:
    Platform::WaitHandle m_wait;
    QSignalSpy m_fired;
};

bool opened(QSignalSpy &gate) { return !gate.isEmpty() || gate.wait(5000); }

} // namespace

class TestGuardDeadline : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void race_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("openAfter"); // when the operation ends, ms; kNever: it does not
        QTest::addColumn<bool>("finished"); // whether the caller gets the operation's result

        QTest::addRow("load first") << 300 << 10 << true;
        QTest::addRow("deadline first, the load never ends") << 60 << kNever << false;
        QTest::addRow("load after the deadline") << 60 << 150 << false;
        QTest::addRow("zero limit, load still running") << 0 << 20 << false;
    }

    // The first to end decides, the caller is resumed once, and the loser's later end changes nothing.
    void race()
    {
        QFETCH(int, limit);
        QFETCH(int, openAfter);
        QFETCH(bool, finished);

        Gate gate;
        Caller<int> caller;
        QSignalSpy gateOpened(&gate, &Gate::opened);
        awaitRace(std::chrono::milliseconds(limit), valueWhenOpened(&gate), &caller);
        DeadlineWatch deadline(limit);
        gate.openAfter(openAfter);

        QTRY_COMPARE_WITH_TIMEOUT(caller.resumes, 1, 5000);
        QCOMPARE(caller.result, finished ? std::optional(kValue) : std::nullopt);
        if (!finished)
            QVERIFY2(caller.resumedAfter >= limit, "the deadline must not win early");

        // The loser ends too: the timer after a load that won, the load (if it ever ends) after the deadline.
        if (finished)
            QVERIFY(deadline.passed());
        else if (openAfter != kNever)
            QVERIFY(opened(gateOpened));
        QCOMPARE(caller.resumes, 1);
        QCOMPARE(caller.result, finished ? std::optional(kValue) : std::nullopt);
    }

    void finishedOperationWinsAtOnce()
    {
        Caller<int> caller;
        awaitRace(0ms, alreadyDone(), &caller);
        DeadlineWatch deadline(0);
        QCOMPARE(caller.resumes, 1); // before the timer task could run
        QCOMPARE(caller.result, std::optional(kValue));
        QVERIFY(deadline.passed());
        QCOMPARE(caller.resumes, 1);
    }

    // An operation that throws did not finish: the caller learns it at once, not at the deadline.
    void throwingOperationLosesAtOnce()
    {
        Gate gate;
        Caller<int> caller;
        awaitRace(10s, throwsWhenOpened(&gate), &caller);
        gate.openAfter(0);
        QTRY_COMPARE_WITH_TIMEOUT(caller.resumes, 1, 5000);
        QCOMPARE(caller.result, std::nullopt);
    }

    void operationWithoutResult_data()
    {
        QTest::addColumn<int>("openAfter");
        QTest::addColumn<bool>("inTime");
        QTest::addRow("in time") << 10 << true;
        QTest::addRow("too late") << kNever << false;
    }

    void operationWithoutResult()
    {
        QFETCH(int, openAfter);
        QFETCH(bool, inTime);

        Gate gate;
        Caller<bool> caller;
        awaitRace(60ms, doneWhenOpened(&gate), &caller);
        gate.openAfter(openAfter);
        QTRY_COMPARE_WITH_TIMEOUT(caller.resumes, 1, 5000);
        QCOMPARE(caller.result, std::optional(inTime));
    }

    // Load and timer due in the same turn of the event loop: one of them wins, once.
    void bothDueAtOnce()
    {
        Gate gate;
        Caller<int> caller;
        QSignalSpy gateOpened(&gate, &Gate::opened);
        awaitRace(0ms, valueWhenOpened(&gate), &caller);
        DeadlineWatch deadline(0);
        gate.openAfter(0);
        QTRY_COMPARE_WITH_TIMEOUT(caller.resumes, 1, 5000);
        QVERIFY(opened(gateOpened));
        QVERIFY(deadline.passed());
        QCOMPARE(caller.resumes, 1);
        QVERIFY(!caller.result || *caller.result == kValue);
    }

    // Two finishers on two threads at the same moment: the lock lets exactly one resume the caller.
    void finishersOnTwoThreads()
    {
        for (int round = 0; round < 500; ++round) {
            GuardDeadline::detail::Race<int> race;
            std::atomic<int> resumes = 0;
            std::optional<int> resumedWith;
            race.start([&](std::optional<int> value) {
                ++resumes;
                resumedWith = value;
            });

            std::latch start(2);
            bool won[2] = {false, false};
            const auto finisher = [&](int which) {
                start.arrive_and_wait();
                won[which] = race.finish(which == 0 ? std::optional(kValue) : std::nullopt);
            };
            std::thread operation(finisher, 0);
            std::thread timer(finisher, 1);
            operation.join();
            timer.join();

            QCOMPARE(resumes.load(), 1);
            QVERIFY(won[0] != won[1]);
            QCOMPARE(resumedWith, won[0] ? std::optional(kValue) : std::nullopt);
        }
    }
};

QTEST_GUILESS_MAIN(TestGuardDeadline)
#include "tst_GuardDeadline.moc"
