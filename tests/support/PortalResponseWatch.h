#pragma once

// The desktop portal's answers (org.freedesktop.portal.Request.Response) as the application's
// session bus connection receives them: once one arrived here, the application's own handler,
// connected before, has had it too. A test that checks nothing followed an answer waits for it.

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

class PortalResponseWatch : public QObject
{
    Q_OBJECT

public:
    // Whether it listens on the session bus.
    bool listen()
    {
        return QDBusConnection::sessionBus().connect(QString(), QString(), QStringLiteral("org.freedesktop.portal.Request"),
                                                     QStringLiteral("Response"), this,
                                                     SLOT(response(uint, QVariantMap)));
    }

    int received = 0;

public Q_SLOTS:
    void response(uint, const QVariantMap &) { ++received; }
};
