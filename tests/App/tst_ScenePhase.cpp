// Becoming the active application: once per change to active, never for the state at start.

#include "Morvane/App/Root/ScenePhase.h"

#include <QGuiApplication>
#include <QTest>

using Morvane::ScenePhase;

class TestScenePhase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oncePerBecomingActive_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("refreshes");
        const int active = Qt::ApplicationActive, inactive = Qt::ApplicationInactive, hidden = Qt::ApplicationHidden;
        QTest::addRow("from inactive") << QList<int>{active} << 1;
        QTest::addRow("active twice in a row") << QList<int>{active, active} << 1;
        QTest::addRow("back and forth") << QList<int>{active, inactive, active, hidden, active} << 3;
        QTest::addRow("never active") << QList<int>{inactive, hidden} << 0;
    }

    void oncePerBecomingActive()
    {
        QFETCH(QList<int>, states);
        QFETCH(int, refreshes);
        int ran = 0;
        ScenePhase phase([&] { ++ran; });
        phase.changed(Qt::ApplicationInactive); // the state the test starts from
        for (const int state : states)
            phase.changed(Qt::ApplicationState(state));
        QCOMPARE(ran, refreshes);
    }

    void theStateAtStartDoesNotCount()
    {
        int ran = 0;
        ScenePhase phase([&] { ++ran; });
        // Whatever the application was in when the phase began to follow it, announced again.
        phase.changed(QGuiApplication::applicationState());
        QCOMPARE(ran, 0);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationSuspended);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(ran, 1);
    }
};

QTEST_MAIN(TestScenePhase)
#include "tst_ScenePhase.moc"
