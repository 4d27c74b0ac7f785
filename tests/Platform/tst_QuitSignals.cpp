#include "Platform/QuitSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using Platform::QuitSignals;

class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSignalArrivesOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
    }
    void aSignalArrivesOnTheEventLoop()
    {
        QFETCH(int, signal);
        // Ignored before: the test process itself never ends on it, and it comes back after.
        std::signal(signal, SIG_IGN);
        {
            QuitSignals handlers;
            QVERIFY(handlers.isInstalled());
            QSignalSpy requested(&handlers, &QuitSignals::quitRequested);
            QVERIFY(::raise(signal) == 0);
            // Nothing in the handler itself: the request comes from the event loop.
            QCOMPARE(requested.size(), 0);
            QVERIFY(requested.wait(5000));
            QCOMPARE(requested.size(), 1);
            QCOMPARE(requested.constFirst().constFirst().toInt(), signal);

            // A second one is a second request (a stuck quit may be asked again).
            QVERIFY(::raise(signal) == 0);
            QTRY_COMPARE(requested.size(), 2);
        }
        struct sigaction now = {};
        QVERIFY(::sigaction(signal, nullptr, &now) == 0);
        QVERIFY(now.sa_handler == SIG_IGN);
        std::signal(signal, SIG_DFL);
    }

    void oneAtATime()
    {
        QuitSignals first;
        QuitSignals second;
        QVERIFY(first.isInstalled());
        QVERIFY(!second.isInstalled());
    }
};

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_QuitSignals.moc"
