#pragma once

// The overlay's fades, on each window's content opacity (a window's own opacity does nothing on
// Wayland): fade-ins one by one with a delay, one fade-out of all windows together. The
// controller stops a showing's fades when it closes or rebuilds, so a fade never touches a
// window that is gone or one that a newer showing owns. Tests replace it to run fades by hand.

#include <QList>
#include <QPointer>

#include <functional>

class QAbstractAnimation;
class QQuickWindow;
class QTimer;

namespace Morvane {

class OverlayFader
{
public:
    virtual ~OverlayFader() = default;
    // From the content's current opacity to 1 over `duration` seconds, after `delay` seconds.
    virtual void fadeIn(QQuickWindow *window, double duration, double delay) = 0;
    // Every window's content to 0 together; then `completion`, also for an empty list.
    virtual void fadeOut(const QList<QQuickWindow *> &windows, double duration, std::function<void()> completion) = 0;
    // Stops every fade under way; a stopped fade-out never calls its completion.
    virtual void stop() = 0;
};

// Ease-out animations with the application's timing: 0.15 s and no delays under Reduce Motion.
class AnimatedFader final : public OverlayFader
{
public:
    explicit AnimatedFader(std::function<bool()> reduceMotion = {});
    ~AnimatedFader() override;

    void fadeIn(QQuickWindow *window, double duration, double delay) override;
    void fadeOut(const QList<QQuickWindow *> &windows, double duration, std::function<void()> completion) override;
    void stop() override;

private:
    bool reduceMotion() const { return m_reduceMotion && m_reduceMotion(); }
    void track(QAbstractAnimation *animation);

    std::function<bool()> m_reduceMotion;
    QList<QPointer<QAbstractAnimation>> m_running;
    QList<QPointer<QTimer>> m_delays;
};

} // namespace Morvane
