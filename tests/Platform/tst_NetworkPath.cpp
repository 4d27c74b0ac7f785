/*
 * Checks how network reachability maps to a plain online flag, and that start() reports that flag
 * through pathChanged from the event loop. The second test uses the machine's real state, so it
 * compares the signal with isOnline() rather than a fixed value.
 */
#include "Platform/NetworkPath.h"

#include <QSignalSpy>
#include <QTest>

using Platform::NetworkPath;
using Reachability = QNetworkInformation::Reachability;

class TestNetworkPath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void online_data()
    {
        QTest::addColumn<Reachability>("reachability");
        QTest::addColumn<bool>("online");
        QTest::addRow("down") << Reachability::Disconnected << false;
        // Only Disconnected counts as offline; a platform that cannot tell must not block network
        // use.
        QTest::addRow("unknown counts as up") << Reachability::Unknown << true;
        QTest::addRow("local network") << Reachability::Local << true;
        QTest::addRow("site") << Reachability::Site << true;
        QTest::addRow("internet") << Reachability::Online << true;
    }
    void online()
    {
        QFETCH(Reachability, reachability);
        QFETCH(bool, online);
        QCOMPARE(NetworkPath::isOnline(reachability), online);
    }

    // The state at start is reported once, as the first path update; starting twice changes nothing.
    void startReportsTheCurrentState()
    {
        NetworkPath path;
        QSignalSpy updates(&path, &NetworkPath::pathChanged);
        path.start();
        path.start();
        QCOMPARE(updates.count(), 0); // after the current work, not from inside start()
        QVERIFY(updates.wait(2000));
        QCOMPARE(updates.takeFirst().at(0).toBool(), path.isOnline());
        // takeFirst() emptied the spy; a second report caused by the repeated start() would arrive
        // here.
        QVERIFY(!updates.wait(100));
    }
};

QTEST_GUILESS_MAIN(TestNetworkPath)
#include "tst_NetworkPath.moc"
