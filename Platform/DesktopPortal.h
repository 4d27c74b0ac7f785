#pragma once

// One request to the XDG desktop portal (org.freedesktop.portal.Desktop): a method whose reply is
// a Request handle, and the Response signal that request sends once the user has answered. The
// signal is subscribed before the call, so a quick answer is never missed; a portal that names
// another request object is followed there; a portal that leaves the bus ends the wait.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QCoroTask>

#include <chrono>

namespace Platform {

class DesktopPortal
{
public:
    static constexpr auto service = "org.freedesktop.portal.Desktop";
    static constexpr auto path = "/org/freedesktop/portal/desktop";

    // The portal's answer codes.
    enum Response : uint { success = 0, cancelled = 1, ended = 2 };

    struct Reply
    {
        // False: no portal took the call (none runs, or it lacks the interface); `error` names why.
        bool reached = false;
        uint response = ended;
        QVariantMap results;
        QString error;
    };

    // Calls `interface.method(arguments..., options)` with a fresh "handle_token" in `options` and
    // waits for the answer as long as the user takes. `callTimeout` bounds the call itself, which
    // the portal answers at once. Never throws.
    static QCoro::Task<Reply> request(QDBusConnection bus, QString interface, QString method, QVariantList arguments,
                                      QVariantMap options,
                                      std::chrono::milliseconds callTimeout = std::chrono::seconds(30));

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
    uint response = DesktopPortal::ended;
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
    void onVanished() { onResponse(DesktopPortal::ended, {}); }
};

} // namespace Platform
