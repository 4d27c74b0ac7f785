/*
 * Sends Notify and CloseNotification calls over D-Bus and keeps a map from our identifiers to the
 * numbers the desktop returned. An entry is added when a Notify reply arrives and dropped by a
 * removal or by the NotificationClosed signal. The coroutines suspend while a call is pending, so
 * the map may change, or the object go away, before they resume.
 */
#include "DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

#include <QCoroDBus>

using namespace Qt::StringLiterals;

namespace Platform {
namespace {

const QString service = u"org.freedesktop.Notifications"_s;
const QString path = u"/org/freedesktop/Notifications"_s;
const QString interface = u"org.freedesktop.Notifications"_s;

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    m_bus.connect(service, path, interface, u"NotificationClosed"_s, this, SLOT(closed(uint, uint)));
}

QCoro::Task<bool> DesktopNotifications::show(QString identifier, QString summary, QString body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"Notify"_s);
    // The hint names our desktop entry, so the desktop groups the notification under Morvane.
    const QVariantMap hints{{u"desktop-entry"_s, QStringLiteral(MORVANE_BUNDLE_ID)}};
    // The second argument is the number to replace: an identifier last delivered as 7 sends 7, an
    // unknown one sends 0, which asks for a new notification. The final -1 leaves the expiry time
    // to the desktop.
    call << u"Morvane"_s << m_delivered.value(identifier, 0u) << QString() << summary << body << QStringList()
         << hints << int(-1);
    QPointer<DesktopNotifications> self(this);
    QDBusPendingCall pending = m_bus.asyncCall(call, int(callTimeout.count()));
    co_await pending;
    // The object may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return false;
    const QDBusPendingReply<uint> reply = pending;
    if (reply.isError())
        co_return false;
    m_delivered.insert(identifier, reply.value());
    co_return true;
}

QCoro::Task<> DesktopNotifications::remove(QStringList identifiers)
{
    QPointer<DesktopNotifications> self(this);
    for (const QString &identifier : identifiers) {
        if (!self)
            co_return;
        const auto it = m_delivered.constFind(identifier);
        if (it == m_delivered.constEnd())
            continue;
        const uint id = it.value();
        // Erased before the call, so an overlapping removal skips it. The number is copied first
        // because erasing invalidates the iterator.
        m_delivered.remove(identifier);
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"CloseNotification"_s);
        call << id;
        QDBusPendingCall pending = m_bus.asyncCall(call, int(callTimeout.count()));
        co_await pending; // a failure leaves nothing to do: the desktop no longer knows it
    }
}

QCoro::Task<> DesktopNotifications::removeAll() { return remove(deliveredIdentifiers()); }

QCoro::Task<> DesktopNotifications::removeWithPrefix(QString prefix)
{
    QStringList matching;
    for (const QString &identifier : deliveredIdentifiers()) {
        if (identifier.startsWith(prefix))
            matching.append(identifier);
    }
    return remove(std::move(matching));
}

void DesktopNotifications::closed(uint id, uint)
{
    // The map is keyed by identifier, so the number has to be searched for; one that is not found
    // changes nothing.
    for (auto it = m_delivered.begin(); it != m_delivered.end(); ++it) {
        if (it.value() == id) {
            m_delivered.erase(it);
            return;
        }
    }
}

} // namespace Platform
