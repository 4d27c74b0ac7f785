#pragma once

#include <QDBusConnection>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// The desktop portal's interactive screenshot (org.freedesktop.portal.Screenshot): the user
// picks a window or an area, or cancels. One request of `Platform::DesktopPortal`.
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

} // namespace Morvane
