/*
 * Exercises cancellable waits: one-hour sleeps that cancellation must cut short, and a 30 ms sleep
 * left to run out. Test and sleep share the token through a shared_ptr, so either side can outlive
 * the other's use of it.
 */
#include "Platform/Cancellation.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestCancellation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelAnnouncesOnce()
    {
        Platform::CancelToken token;
        QSignalSpy cancelled(&token, &Platform::CancelToken::cancelled);
        token.cancel();
        token.cancel();
        QVERIFY(token.isCancelled());
        QCOMPARE(cancelled.count(), 1);
    }

    void aCancelledWaitEndsEarly()
    {
        auto token = std::make_shared<Platform::CancelToken>();
        bool done = false;
        // Token and flag are parameters, not captures: they live in the coroutine frame, while the
        // temporary closure is gone once this statement ends.
        QCoro::Task<> waiting = [](std::shared_ptr<Platform::CancelToken> t, bool &flag) -> QCoro::Task<> {
            QCoro::Task<> wait = Platform::sleep(1h, t);
            co_await wait;
            flag = true;
        }(token, done);
        QVERIFY(!done);
        token->cancel();
        QTRY_VERIFY(done);
    }

    void aTokenCancelledBeforeDoesNotWait()
    {
        auto token = std::make_shared<Platform::CancelToken>();
        token->cancel();
        QCoro::Task<> wait = Platform::sleep(1h, token);
        QVERIFY(wait.isReady());
    }

    void aWaitEndsByItsTime()
    {
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(Platform::sleep(30ms, std::make_shared<Platform::CancelToken>()));
        // elapsed() counts whole milliseconds, so a wait of 29.9 ms reads as 29.
        QVERIFY(clock.elapsed() >= 29);
    }
};

QTEST_GUILESS_MAIN(TestCancellation)
#include "tst_Cancellation.moc"
