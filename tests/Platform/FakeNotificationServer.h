/*
 * Answers notification calls over D-Bus and keeps the current notifications in a map that a test
 * reads directly. After start() has succeeded, Notify adds or replaces entries and
 * CloseNotification removes them and sends a signal back. addForeign fills the same map without
 * the bus, and both ways draw ids from one counter.
 */
#pragma once

// A desktop notification service on the test's private session bus, on a connection of its
// own (like the desktop's). It may already hold other programs' notifications.
// Claims "org.freedesktop.Notifications": tests that use it need RESOURCE_LOCK notification-server.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QVariantMap>

class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        QString app;
        QString summary;
        QString body;
        QString desktopEntry; // the "desktop-entry" hint
    };

    QMap<uint, Shown> shown;
    // Also holds ids that were not shown when the call came.
    QList<uint> closedIds; // in the order the calls came
    // Starts at 1 because Notify reads 0 as "replaces nothing".
    uint nextId = 1;

    explicit FakeNotificationServer()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notifications")))
    {
    }
    // Dropping the name does not yet close the connection, since m_bus still refers to it; that
    // ends with the member.
    ~FakeNotificationServer() override
    {
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    bool start()
    {
        // The object comes before the service name, so a client that sees the name also finds the
        // object.
        return m_bus.isConnected()
               && m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                       QDBusConnection::ExportAllSlots)
               && m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // A notification of another program.
    uint addForeign(const QString &app) { return add(app, QStringLiteral("Fremd"), QString()); }

public Q_SLOTS:
    // The parameter types form the D-Bus signature, so the unnamed, ignored ones must stay.
    uint Notify(const QString &app, uint replaces, const QString &, const QString &summary, const QString &body,
                const QStringList &, const QVariantMap &hints, int)
    {
        const QString entry = hints.value(QStringLiteral("desktop-entry")).toString();
        // An id no longer shown is not revived: the call gets a fresh id.
        if (replaces != 0 && shown.contains(replaces)) {
            shown[replaces] = Shown{app, summary, body, entry};
            return replaces;
        }
        const uint id = add(app, summary, body);
        shown[id].desktopEntry = entry;
        return id;
    }

    void CloseNotification(uint id)
    {
        closedIds.append(id);
        // remove() returns 0 for an unknown id, and then no signal goes out.
        if (shown.remove(id)) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                             QStringLiteral("org.freedesktop.Notifications"),
                                                             QStringLiteral("NotificationClosed"));
            // Both arguments must be unsigned; a plain 3 would travel as a signed integer.
            signal << id << 3u;
            m_bus.send(signal);
        }
    }

private:
    uint add(const QString &app, const QString &summary, const QString &body)
    {
        const uint id = nextId++;
        shown.insert(id, Shown{app, summary, body});
        return id;
    }

    QDBusConnection m_bus;
};
