#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>

namespace Platform {

// This application's own desktop notifications, through the freedesktop notification service
// on the session bus. Each has an identifier of ours ("evening-close"); the desktop only knows
// its own numbers for them. Only notifications shown through this object are ever closed: the
// service also holds other programs' notifications, which are none of ours.
//
// The desktop keeps no scheduled notifications, so there are no pending ones here; whoever
// schedules keeps its own.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds callTimeout{5000};

    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Shows a notification, replacing the one shown under the same identifier. False when the
    // desktop has no notification service or it refused.
    QCoro::Task<bool> show(QString identifier, QString summary, QString body);

    // Identifiers of our notifications the desktop still shows.
    QStringList deliveredIdentifiers() const { return m_delivered.keys(); }

    // Closes those of our notifications whose identifier is listed.
    QCoro::Task<> remove(QStringList identifiers);
    QCoro::Task<> removeAll();
    QCoro::Task<> removeWithPrefix(QString prefix);

private Q_SLOTS:
    void closed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QMap<QString, uint> m_delivered; // identifier -> the desktop's number
};

} // namespace Platform
