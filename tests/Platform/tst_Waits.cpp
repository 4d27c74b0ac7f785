/*
 * Runs real waits of the system source on both clocks and checks that they fire once, not too
 * early, and not at all after being let go. The handle returned by start() owns its wait, and
 * resetting it cancels. Where nothing may arrive, a second, longer wait keeps the event loop
 * running past the time in question before the count is read.
 */
#include "Platform/Waits.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Platform::Wait;
using Platform::WaitHandle;
using Platform::WaitSource;

// Lets the enum be a column of test data; the macro has to stand at global scope.
Q_DECLARE_METATYPE(Wait::Clock)

class TestWaits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clocks_data()
    {
        QTest::addColumn<Wait::Clock>("clock");
        QTest::addRow("monotonic") << Wait::Clock::monotonic;
        QTest::addRow("boot") << Wait::Clock::boot;
    }

    void firesOnceAfterItsDelay_data() { clocks_data(); }
    void firesOnceAfterItsDelay()
    {
        QFETCH(Wait::Clock, clock);
        QElapsedTimer elapsed;
        elapsed.start();
        WaitHandle wait = WaitSource::system().start(30ms, clock);
        QSignalSpy fired(wait.get(), &Wait::fired);
        QVERIFY(fired.wait(2000));
        // One millisecond of slack, since elapsed() counts whole milliseconds.
        QVERIFY2(elapsed.elapsed() >= 29, qPrintable(QString::number(elapsed.elapsed())));

        // Nothing more comes from a one-shot wait.
        WaitHandle later = WaitSource::system().start(60ms, Wait::Clock::monotonic);
        QVERIFY(QSignalSpy(later.get(), &Wait::fired).wait(2000));
        QCOMPARE(fired.count(), 1);
    }

    void aZeroDelayStillFires_data() { clocks_data(); }
    void aZeroDelayStillFires()
    {
        QFETCH(Wait::Clock, clock);
        WaitHandle wait = WaitSource::system().start(0ms, clock);
        // The spy is attached after start(), so this passes only if a zero delay fires from the
        // event loop and not inside start().
        QVERIFY(QSignalSpy(wait.get(), &Wait::fired).wait(2000));
    }

    void letGoNeverFires_data() { clocks_data(); }
    void letGoNeverFires()
    {
        QFETCH(Wait::Clock, clock);
        WaitHandle cancelled = WaitSource::system().start(10ms, clock);
        QSignalSpy fired(cancelled.get(), &Wait::fired);
        QPointer<Wait> watched = cancelled.get();
        cancelled.reset();

        WaitHandle later = WaitSource::system().start(80ms, clock);
        QVERIFY(QSignalSpy(later.get(), &Wait::fired).wait(2000));
        // The spy outlives the wait it watched and keeps its count.
        QCOMPARE(fired.count(), 0);
        QVERIFY(!watched); // deleted by then
    }

    // A wait may be let go from its own signal (a retry that cancels itself when it runs).
    void letGoFromItsOwnSignal_data() { clocks_data(); }
    void letGoFromItsOwnSignal()
    {
        QFETCH(Wait::Clock, clock);
        WaitHandle wait = WaitSource::system().start(5ms, clock);
        QPointer<Wait> watched = wait.get();
        int calls = 0;
        // The handle is reset while the wait is still emitting, so the wait has to survive until
        // its signal returns.
        connect(wait.get(), &Wait::fired, this, [&] {
            ++calls;
            wait.reset();
        });
        QTRY_VERIFY(!watched);
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestWaits)
#include "tst_Waits.moc"
