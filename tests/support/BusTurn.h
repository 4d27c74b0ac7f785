#pragma once

// The bus daemon answers a connection's calls in order, and their answers reach the main thread in
// that order: once the answer to a call made now has arrived, the answers to every call made
// before it on the session bus (a service look-up, say) have been handled too.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>

namespace TestSupport {

inline bool sessionBusAnsweredEarlierCalls(int timeoutMs = 5000)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(call));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    return !finished.isEmpty() || finished.wait(timeoutMs);
}

} // namespace TestSupport
