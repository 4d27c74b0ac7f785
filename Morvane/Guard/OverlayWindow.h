#pragma once

// One overlay window: frameless, above every other window and covering its whole screen. On X11
// it bypasses the window manager (no decoration, no moving, no taskbar entry) and can take the
// keyboard grab; on Wayland it asks the compositor for full screen, where no grab exists. The
// window ignores every request to close it: only the controller hides it.

#include <QQuickWindow>

class QScreen;

namespace Morvane {

class OverlayWindow : public QQuickWindow
{
    Q_OBJECT

public:
    // A window for `screen`, not yet shown, in the colour `background`.
    OverlayWindow(QScreen *screen, const QColor &background);
    ~OverlayWindow() override;

    // Shows it over its whole screen.
    void cover();

    // Takes the keyboard for this window until `releaseKeyboard`; tries again once the window
    // is on screen. A refusal is logged once. Does nothing where no grab exists (Wayland).
    void grabKeyboard();
    void releaseKeyboard();
    bool wantsKeyboard() const { return m_wantsKeyboard; }
    bool hasKeyboard() const { return m_hasKeyboard; }

    // Whether this platform has a window manager to bypass and a keyboard to grab.
    static bool isX11();

protected:
    bool event(QEvent *event) override;

private:
    void tryGrab();

    bool m_wantsKeyboard = false;
    bool m_hasKeyboard = false;
    bool m_loggedRefusal = false;
    int m_tries = 0;
};

} // namespace Morvane
