#pragma once

// The desktop's word that the computer woke, that the user's session became the active one, and
// that the screen was unlocked, over D-Bus:
//  - wake: logind's PrepareForSleep(false) on the system bus;
//  - session active: the Active property of this process's logind session turning true (or of
//    the user's "auto" session, for a process that belongs to none);
//  - unlock: ActiveChanged(false) of the screen saver (freedesktop's or GNOME's) on the session bus.
// and that the screen is about to lock (logind's Lock of this session, the screen saver's
// ActiveChanged(true)) and was unlocked (logind's Unlock, ActiveChanged(false)).
// A service that is missing is skipped quietly; its event then never comes.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace Platform {

class SystemEvents : public QObject
{
    Q_OBJECT

public:
    // `systemBus` carries logind, `sessionBus` the screen saver (tests pass their private bus
    // for both).
    explicit SystemEvents(QDBusConnection systemBus = QDBusConnection::systemBus(),
                          QDBusConnection sessionBus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~SystemEvents() override;

    // Subscribes to all three; this process's logind session is looked up on the way (the
    // session-active event follows once it is known). Once.
    void start();

    // The logind session followed, once it is known.
    QString loginSessionPath() const { return m_sessionPath; }

Q_SIGNALS:
    void didWake();
    void sessionDidBecomeActive();
    void screenUnlocked();
    // The screen locker needs the keyboard now; `lockEnded` when the screen is back.
    void lockRequested();
    void lockEnded();
    // The logind session was looked up, found or not.
    void loginSessionResolved();

private Q_SLOTS:
    void prepareForSleep(bool start);
    void sessionPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
    void screenSaverActiveChanged(bool active);
    void sessionLock();
    void sessionUnlock();

private:
    // Asks logind for a session path; when that fails and `fallBack` is set, asks for the
    // "auto" session instead. Announces the outcome once.
    void lookUpSession(const QDBusMessage &lookup, bool fallBack);
    void followSession(const QString &path);

    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QString m_sessionPath;
    bool m_started = false;
};

} // namespace Platform
