/*
 * Drives DesktopNotifications over the session bus against a fake server living in the same
 * process. The tests compare two views that must agree: what the server still shows, keyed by
 * numeric id, and which string identifiers the client believes are delivered. Each show or removal
 * is awaited before the next check, since the calls are coroutines that need the event loop.
 */
#include "FakeNotificationServer.h"
#include "Platform/DesktopNotifications.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;
using Platform::DesktopNotifications;

// Our own notifications against a notification service that also holds other programs'.
class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so a machine without a bus reports no
        // failures.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run through scripts/test)");
    }

    void onlyOurOwnAreClosed()
    {
        FakeNotificationServer server;
        QVERIFY(server.start());
        const uint foreign = server.addForeign(u"Mail"_s);

        DesktopNotifications notifications;
        QVERIFY(QCoro::waitFor(notifications.show(u"versuch-1"_s, u"Training"_s, u"Heute?"_s)));
        QVERIFY(QCoro::waitFor(notifications.show(u"evening-close"_s, u"Abend"_s, u"Dein Tag"_s)));
        // Three are the foreign one plus our two; the foreign one is missing from the identifiers
        // below, which come back sorted rather than in the order shown.
        QCOMPARE(server.shown.size(), 3);
        QCOMPARE(notifications.deliveredIdentifiers(), (QStringList{u"evening-close"_s, u"versuch-1"_s}));

        QCoro::waitFor(notifications.removeWithPrefix(u"versuch-"_s));
        QCOMPARE(server.shown.size(), 2);
        QVERIFY(server.shown.contains(foreign));
        QCOMPARE(notifications.deliveredIdentifiers(), QStringList{u"evening-close"_s});

        QCoro::waitFor(notifications.removeAll());
        // Comparing the exact key list proves both halves: ours are gone and the other program's
        // remains.
        QCOMPARE(server.shown.keys(), QList<uint>{foreign});
        QVERIFY(!server.closedIds.contains(foreign));
        QVERIFY(notifications.deliveredIdentifiers().isEmpty());
    }

    void sameIdentifierReplaces()
    {
        FakeNotificationServer server;
        QVERIFY(server.start());
        DesktopNotifications notifications;
        QVERIFY(QCoro::waitFor(notifications.show(u"evening-close"_s, u"Abend"_s, u"eins"_s)));
        QVERIFY(QCoro::waitFor(notifications.show(u"evening-close"_s, u"Abend"_s, u"zwei"_s)));
        // The second show() must reuse the first one's entry; a new entry would make this 2.
        QCOMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown.first().body, u"zwei"_s);
        QCOMPARE(server.shown.first().app, u"Morvane"_s);
        // The desktop groups and badges notifications by the application's desktop entry.
        QCOMPARE(server.shown.first().desktopEntry, QStringLiteral(MORVANE_BUNDLE_ID));
    }

    void closedByTheDesktopIsForgotten()
    {
        FakeNotificationServer server;
        QVERIFY(server.start());
        DesktopNotifications notifications;
        QVERIFY(QCoro::waitFor(notifications.show(u"evening-close"_s, u"Abend"_s, QString())));
        // Closing goes straight to the server object, so the client learns of it only once the
        // event loop delivers the news; hence the retrying check below.
        server.CloseNotification(server.shown.firstKey()); // the user dismissed it
        QTRY_VERIFY(notifications.deliveredIdentifiers().isEmpty());
    }

    // No server is constructed here. show() must yield false and record nothing, and removeAll()
    // must still finish, or waitFor() would never return.
    void noServiceIsNoFailure()
    {
        DesktopNotifications notifications;
        QVERIFY(!QCoro::waitFor(notifications.show(u"evening-close"_s, u"Abend"_s, QString())));
        QVERIFY(notifications.deliveredIdentifiers().isEmpty());
        QCoro::waitFor(notifications.removeAll());
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotifications)
#include "tst_DesktopNotifications.moc"
