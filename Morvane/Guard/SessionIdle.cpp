/*
 * Asks the X server for the idle time and the screen-saver timeout over the connection Qt already
 * has open, and derives from a lock delay when to let go of the keyboard. Off X11 `display`
 * returns null, both queries then return none, and `releaseAfter` falls back to its default.
 */
#include "SessionIdle.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <algorithm>

namespace Morvane::SessionIdle {
namespace {

Display *display()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

std::optional<std::chrono::milliseconds> idleTime()
{
    Display *x = display();
    if (!x)
        return std::nullopt;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(x, &eventBase, &errorBase))
        return std::nullopt;
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info)
        return std::nullopt;
    std::optional<std::chrono::milliseconds> idle;
    // A failed query leaves `idle` empty, and `info` is freed on either path.
    if (XScreenSaverQueryInfo(x, DefaultRootWindow(x), info))
        idle = std::chrono::milliseconds(info->idle);
    XFree(info);
    return idle;
}

std::optional<std::chrono::milliseconds> lockDelay()
{
    Display *x = display();
    if (!x)
        return std::nullopt;
    int timeout = 0;
    int interval = 0;
    int blanking = 0;
    int exposures = 0;
    XGetScreenSaver(x, &timeout, &interval, &blanking, &exposures);
    if (timeout <= 0)
        return std::nullopt;
    return std::chrono::seconds(timeout);
}

std::chrono::milliseconds releaseAfter(std::optional<std::chrono::milliseconds> lockDelay)
{
    if (!lockDelay || *lockDelay <= std::chrono::milliseconds(0))
        return defaultRelease;
    // A 30 s delay gives 28 s and a 10 min delay is capped at 60 s; a 2 s delay would give 0 and
    // is raised to 1 s.
    return std::clamp(*lockDelay - releaseLead, std::chrono::milliseconds(std::chrono::seconds(1)), defaultRelease);
}

} // namespace Morvane::SessionIdle
