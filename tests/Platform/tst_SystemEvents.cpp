// Wake, session activation and unlock arrive as the desktop's D-Bus signals. The services are
// played by a second connection to the test's private bus, under their real names.

#include "Platform/SystemEvents.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kSessionPath = u"/org/freedesktop/login1/session/_37"_s;

// logind's manager as far as the events need it: it knows the session of any process, unless
// told to refuse as it does for a process in a user scope; the "auto" session it always knows.
class FakeLogind : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    int lookups = 0;
    bool refusesPid = false;
    QStringList sessionsAsked;

public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint)
    {
        ++lookups;
        if (refusesPid) {
            sendErrorReply(u"org.freedesktop.login1.NoSessionForPID"_s, u"PID does not belong to any known session"_s);
            return {};
        }
        return QDBusObjectPath(kSessionPath);
    }

    QDBusObjectPath GetSession(const QString &id)
    {
        sessionsAsked.append(id);
        return QDBusObjectPath(kSessionPath);
    }
};

// Receives the marker that ends a burst of signals.
class MarkerReceiver : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void arrived();

public Q_SLOTS:
    void marker() { Q_EMIT arrived(); }
};

} // namespace

class TestSystemEvents : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDBusConnection> m_services;
    FakeLogind m_logind;
    MarkerReceiver m_marker;

    // Waits until everything the services sent so far has been delivered: the bus keeps one
    // sender's messages in order, and the observer's connection delivers them in order.
    bool flush()
    {
        QSignalSpy arrived(&m_marker, &MarkerReceiver::arrived);
        QDBusMessage marker = QDBusMessage::createSignal(u"/test"_s, u"test.Flush"_s, u"Marker"_s);
        m_services->send(marker);
        return arrived.wait();
    }

    // Sends a signal from the service side.
    void emitSignal(const QString &path, const QString &interface, const QString &name, const QVariantList &args)
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(args);
        QVERIFY(m_services->send(message));
    }

    void sessionChanged(const QString &interface, const QVariantMap &changed)
    {
        emitSignal(kSessionPath, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s,
                   {interface, changed, QStringList()});
    }

    // A started observer that knows its login session.
    std::unique_ptr<Platform::SystemEvents> started()
    {
        auto events = std::make_unique<Platform::SystemEvents>(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
        QSignalSpy resolved(events.get(), &Platform::SystemEvents::loginSessionResolved);
        events->start();
        if (!resolved.wait())
            return nullptr;
        return events;
    }

    // Makes sure every match rule is in place before the services speak: a round trip through
    // the bus daemon from the observer's connection.
    static void settle() { QDBusConnection::sessionBus().interface()->isServiceRegistered(u"org.freedesktop.DBus"_s); }

private Q_SLOTS:
    void initTestCase()
    {
        m_services = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"services"_s));
        QVERIFY(m_services->isConnected());
        QVERIFY(m_services->registerService(u"org.freedesktop.login1"_s));
        QVERIFY(m_services->registerService(u"org.freedesktop.ScreenSaver"_s));
        QVERIFY(m_services->registerService(u"org.gnome.ScreenSaver"_s));
        QVERIFY(m_services->registerObject(u"/org/freedesktop/login1"_s, &m_logind, QDBusConnection::ExportAllSlots));
        QVERIFY(QDBusConnection::sessionBus().connect(QString(), u"/test"_s, u"test.Flush"_s, u"Marker"_s, &m_marker,
                                                      SLOT(marker())));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(u"services"_s);
    }

    void findsItsLoginSession()
    {
        const int before = m_logind.lookups;
        const auto events = started();
        QVERIFY(events);
        QCOMPARE(events->loginSessionPath(), kSessionPath);
        QCOMPARE(m_logind.lookups, before + 1);
    }

    void aProcessOfNoSessionFollowsTheAutoSession()
    {
        m_logind.refusesPid = true;
        m_logind.sessionsAsked.clear();
        const auto events = started();
        m_logind.refusesPid = false;
        QVERIFY(events);
        QCOMPARE(m_logind.sessionsAsked, QStringList{u"auto"_s});
        QCOMPARE(events->loginSessionPath(), kSessionPath);
        settle();
        QSignalSpy active(events.get(), &Platform::SystemEvents::sessionDidBecomeActive);
        sessionChanged(u"org.freedesktop.login1.Session"_s, {{u"Active"_s, true}});
        QVERIFY(flush());
        QCOMPARE(active.count(), 1);
    }

    void wakeIsTheEndOfSleep()
    {
        const auto events = started();
        QVERIFY(events);
        settle();
        QSignalSpy woke(events.get(), &Platform::SystemEvents::didWake);
        emitSignal(u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, {true});
        emitSignal(u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, {false});
        QVERIFY(flush());
        QCOMPARE(woke.count(), 1);
    }

    void sessionBecomingActive()
    {
        const auto events = started();
        QVERIFY(events);
        settle();
        QSignalSpy active(events.get(), &Platform::SystemEvents::sessionDidBecomeActive);
        // Only the Active property of a session turning true counts.
        sessionChanged(u"org.freedesktop.login1.Session"_s, {{u"Active"_s, false}});
        sessionChanged(u"org.freedesktop.login1.Session"_s, {{u"IdleHint"_s, true}});
        sessionChanged(u"org.freedesktop.login1.User"_s, {{u"Active"_s, true}});
        sessionChanged(u"org.freedesktop.login1.Session"_s, {{u"Active"_s, true}, {u"IdleHint"_s, false}});
        QVERIFY(flush());
        QCOMPARE(active.count(), 1);
    }

    void unlockOfEitherScreenSaver_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("path");
        QTest::addRow("freedesktop") << u"org.freedesktop.ScreenSaver"_s << u"/org/freedesktop/ScreenSaver"_s;
        QTest::addRow("GNOME") << u"org.gnome.ScreenSaver"_s << u"/org/gnome/ScreenSaver"_s;
    }

    void unlockOfEitherScreenSaver()
    {
        QFETCH(QString, service);
        QFETCH(QString, path);
        const auto events = started();
        QVERIFY(events);
        settle();
        QSignalSpy unlocked(events.get(), &Platform::SystemEvents::screenUnlocked);
        QSignalSpy lock(events.get(), &Platform::SystemEvents::lockRequested);
        QSignalSpy lockEnded(events.get(), &Platform::SystemEvents::lockEnded);
        emitSignal(path, service, u"ActiveChanged"_s, {true});
        QVERIFY(flush());
        QCOMPARE(lock.count(), 1); // the screen locker wants the keyboard
        QCOMPARE(lockEnded.count(), 0);
        emitSignal(path, service, u"ActiveChanged"_s, {false});
        QVERIFY(flush());
        QCOMPARE(unlocked.count(), 1);
        QCOMPARE(lockEnded.count(), 1);
    }

    void missingServicesAreSkipped()
    {
        // A bus without logind: no session to follow, no error, and the other events still come.
        QDBusConnection nothing(u"not connected"_s);
        Platform::SystemEvents events(nothing, QDBusConnection::sessionBus());
        QSignalSpy resolved(&events, &Platform::SystemEvents::loginSessionResolved);
        events.start();
        QVERIFY(resolved.wait());
        QVERIFY(events.loginSessionPath().isEmpty());
        settle();
        QSignalSpy unlocked(&events, &Platform::SystemEvents::screenUnlocked);
        emitSignal(u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"ActiveChanged"_s, {false});
        QVERIFY(flush());
        QCOMPARE(unlocked.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSystemEvents)
#include "tst_SystemEvents.moc"
