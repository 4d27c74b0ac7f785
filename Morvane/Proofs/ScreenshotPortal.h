#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// The desktop portal's interactive screenshot (org.freedesktop.portal.Screenshot): the user
// picks a window or an area, or cancels. The request's Response signal is subscribed before the
// call, so a quick answer is never missed; a portal that leaves the bus ends the wait.
class ScreenshotPortal
{
public:
    static constexpr auto service = "org.freedesktop.portal.Desktop";
    static constexpr auto path = "/org/freedesktop/portal/desktop";

    // The local file the portal wrote (it is the portal's or the user's: never delete it), or
    // nothing when the user cancelled, there is no portal, or it failed. Never throws.
    static QCoro::Task<std::optional<QString>> take(QDBusConnection bus, QString parentWindow = {});

    // The object path of a request: the sender's unique name without ':' and with '.' as '_'.
    static QString requestPath(const QString &uniqueName, const QString &token);
};

// Waits for one Response signal of a portal request (or for the portal to leave the bus).
class PortalResponse : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The first answer, kept for a wait that begins after it came.
    bool hasAnswer = false;
    uint response = 2;
    QVariantMap results;

Q_SIGNALS:
    void answered();

public Q_SLOTS:
    void onResponse(uint code, const QVariantMap &values)
    {
        if (hasAnswer)
            return;
        hasAnswer = true;
        response = code;
        results = values;
        Q_EMIT answered();
    }
    void onVanished() { onResponse(2, {}); }
};

} // namespace Morvane
