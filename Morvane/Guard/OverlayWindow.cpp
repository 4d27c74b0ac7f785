/*
 * Covers one screen with a window and, on X11, holds the keyboard for it on request.
 * `grabKeyboard` records the wish and tries at once if the window is exposed; otherwise a swapped
 * frame triggers the attempt, and a refused attempt repeats on a timer. `m_wantsKeyboard` is the
 * wish and `m_hasKeyboard` the result, and `releaseKeyboard` clears both.
 */
#include "OverlayWindow.h"

#include "Morvane/Guard/GuardLog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace Morvane {

namespace {

constexpr int kGrabTries = 20; // a grab held by another client (a menu, a drag) may end soon
constexpr int kGrabPause = 250;

} // namespace

bool OverlayWindow::isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

OverlayWindow::OverlayWindow(QScreen *screen, const QColor &background)
{
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    if (isX11())
        flags |= Qt::X11BypassWindowManagerHint;
    setFlags(flags);
    setTitle(QStringLiteral("Morvane"));
    setColor(background);
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    connect(this, &QQuickWindow::frameSwapped, this, [this] {
        if (m_wantsKeyboard && !m_hasKeyboard)
            tryGrab();
    });
}

OverlayWindow::~OverlayWindow()
{
    releaseKeyboard();
}

void OverlayWindow::cover()
{
    // The screen's geometry can have changed since the constructor read it.
    if (screen())
        setGeometry(screen()->geometry());
    if (isX11() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        show(); // unmanaged: the geometry is the screen's
    else
        showFullScreen();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
}

void OverlayWindow::grabKeyboard()
{
    if (!isX11())
        return;
    m_wantsKeyboard = true;
    m_tries = 0;
    if (isExposed())
        tryGrab();
}

void OverlayWindow::releaseKeyboard()
{
    m_wantsKeyboard = false;
    if (m_hasKeyboard)
        setKeyboardGrabEnabled(false);
    m_hasKeyboard = false;
}

void OverlayWindow::tryGrab()
{
    // A timer set before `releaseKeyboard` can still fire after it; this check keeps such a late
    // call from taking the keyboard back.
    if (!m_wantsKeyboard || m_hasKeyboard || !isVisible())
        return;
    m_hasKeyboard = setKeyboardGrabEnabled(true);
    if (m_hasKeyboard) {
        qCInfo(lcGuard, "Guard holds the keyboard on screen %s", qUtf8Printable(screen() ? screen()->name() : QString()));
        return;
    }
    if (!m_loggedRefusal) {
        m_loggedRefusal = true;
        qCWarning(lcGuard, "Guard could not grab the keyboard on screen %s; trying again",
                  qUtf8Printable(screen() ? screen()->name() : QString()));
    }
    // Each refusal counts, whether a timer or a frame caused the attempt. With timers alone, 20
    // attempts have 19 pauses of 250 ms between them, about 4.75 s.
    if (++m_tries < kGrabTries)
        QTimer::singleShot(kGrabPause, this, &OverlayWindow::tryGrab);
}

bool OverlayWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Close) {
        event->ignore(); // the overlay cannot be dismissed from outside
        return true;
    }
    return QQuickWindow::event(event);
}

} // namespace Morvane
