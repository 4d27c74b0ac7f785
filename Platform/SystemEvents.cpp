/*
 * Turns D-Bus signals of logind and the screen savers into Qt signals about waking, session
 * activation and locking. start() subscribes to sleep and screen saver signals at once, but the
 * session's own signals must wait until an asynchronous lookup gives its path. lookUpSession tries
 * this process's session, then the user's, and followSession subscribes to the one found. Either
 * way loginSessionResolved closes the lookup.
 */
#include "SystemEvents.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QStringList>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcSystemEvents, "app.morvane.Morvane.system-events", QtInfoMsg)

const QString kLogin1 = u"org.freedesktop.login1"_s;
const QString kLogin1Path = u"/org/freedesktop/login1"_s;
const QString kLogin1Manager = u"org.freedesktop.login1.Manager"_s;
const QString kLogin1Session = u"org.freedesktop.login1.Session"_s;
const QString kProperties = u"org.freedesktop.DBus.Properties"_s;

struct ScreenSaver
{
    // Serves as the interface name too when start() subscribes.
    QString service;
    QString path;
};

// KDE, Xfce and others answer as freedesktop's screen saver; GNOME as its own.
const ScreenSaver kScreenSavers[] = {
    {u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s},
    {u"org.gnome.ScreenSaver"_s, u"/org/gnome/ScreenSaver"_s},
};

} // namespace

SystemEvents::SystemEvents(QDBusConnection systemBus, QDBusConnection sessionBus, QObject *parent)
    : QObject(parent)
    , m_systemBus(std::move(systemBus))
    , m_sessionBus(std::move(sessionBus))
{
}

SystemEvents::~SystemEvents() = default;

void SystemEvents::start()
{
    // A second run would look the session up again and announce loginSessionResolved twice.
    if (m_started)
        return;
    m_started = true;

    if (m_systemBus.isConnected()) {
        m_systemBus.connect(kLogin1, kLogin1Path, kLogin1Manager, u"PrepareForSleep"_s, this,
                            SLOT(prepareForSleep(bool)));
        QDBusMessage lookup = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kLogin1Manager, u"GetSessionByPID"_s);
        lookup << uint(::getpid());
        lookUpSession(lookup, true);
    } else {
        qCDebug(lcSystemEvents) << "No system bus: wake and session activation are not followed";
        // Queued, so the signal comes after start() has returned, as it does when logind answers.
        QMetaObject::invokeMethod(this, &SystemEvents::loginSessionResolved, Qt::QueuedConnection);
    }

    if (m_sessionBus.isConnected()) {
        // Both are subscribed to without asking which one runs; the absent one simply sends
        // nothing.
        for (const ScreenSaver &saver : kScreenSavers)
            m_sessionBus.connect(saver.service, saver.path, saver.service, u"ActiveChanged"_s, this,
                                 SLOT(screenSaverActiveChanged(bool)));
    }
}

void SystemEvents::lookUpSession(const QDBusMessage &lookup, bool fallBack)
{
    // The call does not block while logind answers. The watcher is a child of this object, so it
    // goes with it and no reply arrives after destruction.
    auto *watcher = new QDBusPendingCallWatcher(m_systemBus.asyncCall(lookup), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, fallBack](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (!reply.isError()) {
            followSession(reply.value().path());
        } else if (fallBack) {
            // A process in a systemd user scope (started by the desktop's launcher or a service)
            // belongs to no session; logind's "auto" then names the user's graphical one. Asked
            // for its real path, since the session's signals come from that path only.
            qCDebug(lcSystemEvents) << "No login session of our own, following the user's:" << reply.error().message();
            QDBusMessage lookup = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kLogin1Manager, u"GetSession"_s);
            lookup << u"auto"_s;
            // With false, a second failure ends the search, so there are at most two lookups. The
            // return below leaves loginSessionResolved to this second one.
            lookUpSession(lookup, false);
            return;
        } else {
            qCDebug(lcSystemEvents) << "No login session to follow:" << reply.error().message();
        }
        Q_EMIT loginSessionResolved();
    });
}

void SystemEvents::followSession(const QString &path)
{
    // Set before loginSessionResolved is emitted, so a receiver can already read
    // loginSessionPath(); after a failed lookup it stays empty.
    m_sessionPath = path;
    // This signal covers every interface of the session object, hence the filter on the interface
    // name in the slot.
    m_systemBus.connect(kLogin1, path, kProperties, u"PropertiesChanged"_s, this,
                        SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    m_systemBus.connect(kLogin1, path, kLogin1Session, u"Lock"_s, this, SLOT(sessionLock()));
    m_systemBus.connect(kLogin1, path, kLogin1Session, u"Unlock"_s, this, SLOT(sessionUnlock()));
}

void SystemEvents::sessionLock() { Q_EMIT lockRequested(); }

void SystemEvents::sessionUnlock() { Q_EMIT lockEnded(); }

void SystemEvents::prepareForSleep(bool start)
{
    // logind sends true before sleeping and false after waking; the first is dropped.
    if (!start)
        Q_EMIT didWake();
}

void SystemEvents::sessionPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
{
    if (interface != kLogin1Session)
        return;
    // The map holds just what changed. Without "Active", or with it false because the user
    // switched away, nothing is emitted.
    const auto active = changed.constFind(u"Active"_s);
    if (active != changed.cend() && active->toBool())
        Q_EMIT sessionDidBecomeActive();
}

void SystemEvents::screenSaverActiveChanged(bool active)
{
    // logind's Lock and Unlock raise lockRequested and lockEnded too, so a receiver may get either
    // twice for one lock. screenUnlocked comes from here alone, ahead of lockEnded.
    if (active) {
        Q_EMIT lockRequested();
        return;
    }
    Q_EMIT screenUnlocked();
    Q_EMIT lockEnded();
}

} // namespace Platform
