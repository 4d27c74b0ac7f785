#pragma once

// Window fades with the application's timing: an ease-out fade of a window's content (a
// window's own opacity does nothing on Wayland), shortened to 0.15 s under Reduce Motion.

#include <QEasingCurve>
#include <QList>

#include <chrono>
#include <functional>

class QQuickWindow;

namespace Morvane::Motion {

// Where the desktop's Reduce Motion setting is read, at the moment a fade runs. Off until the
// application sets its appearance service here.
void setReduceMotionSource(std::function<bool()> source);
bool reduceMotion();

// The length of a fade of `duration` seconds.
std::chrono::milliseconds fadeDuration(double duration, bool reduceMotion);

// When a fade-in asked for now starts: after `delay` seconds, unless the delay is not positive
// or Reduce Motion is on (then at once).
std::chrono::milliseconds fadeInDelay(double delay, bool reduceMotion);

// Core Animation's ease-out: a cubic Bézier through (0, 0), (0.58, 1).
QEasingCurve easeOut();

// Fades the window's content to fully visible, from whatever it shows now. The caller sets the
// starting opacity and shows the window. Main thread only.
void fadeInWindow(QQuickWindow *window, double duration, double delay);

// Fades the content of every window to nothing, together, then calls `completion` on the main
// thread (later, also for an empty list). The windows are not closed here.
void fadeOutWindows(const QList<QQuickWindow *> &windows, double duration, std::function<void()> completion);

} // namespace Morvane::Motion
