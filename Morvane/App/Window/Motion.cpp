/*
 * Fades windows by animating the opacity of their content item, with length and delay adjusted for
 * Reduce Motion. Fade-ins run one per window, after an optional timer; fade-outs run together in a
 * group that reports once when finished. Animations delete themselves when they stop.
 */
#include "Motion.h"

#include <QCoreApplication>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>

namespace Morvane::Motion {
namespace {

constexpr std::chrono::milliseconds reducedDuration{150};

// A static inside a function is built on first use, so setting the source does not depend on the
// initialization order of other globals.
std::function<bool()> &source()
{
    static std::function<bool()> s;
    return s;
}

std::chrono::milliseconds fromSeconds(double seconds)
{
    // Negative lengths become 0 and the rest is rounded to whole milliseconds: 0.25 gives 250.
    return std::chrono::milliseconds(std::llround(std::max(0.0, seconds) * 1000.0));
}

QPropertyAnimation *opacityAnimation(QQuickWindow *window, double target, std::chrono::milliseconds length)
{
    // No start value is set, so the fade begins at the opacity shown when it starts. There is no
    // parent either: the caller must hand the animation to an owner.
    auto *animation = new QPropertyAnimation(window->contentItem(), "opacity");
    animation->setEndValue(target);
    animation->setDuration(int(length.count()));
    animation->setEasingCurve(easeOut());
    return animation;
}

// The fade-in group: Reduce Motion is read here, when it runs.
void runFadeIn(QQuickWindow *window, double duration)
{
    QPropertyAnimation *animation = opacityAnimation(window, 1.0, fadeDuration(duration, reduceMotion()));
    animation->setParent(window->contentItem());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

void setReduceMotionSource(std::function<bool()> s) { source() = std::move(s); }

bool reduceMotion() { return source() && source()(); }

std::chrono::milliseconds fadeDuration(double duration, bool reduceMotion)
{
    // The reduced length replaces the requested one even when that is shorter: 0.1 s becomes 150
    // ms.
    return reduceMotion ? reducedDuration : fromSeconds(duration);
}

std::chrono::milliseconds fadeInDelay(double delay, bool reduceMotion)
{
    return delay > 0 && !reduceMotion ? fromSeconds(delay) : std::chrono::milliseconds(0);
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

void fadeInWindow(QQuickWindow *window, double duration, double delay)
{
    if (!window)
        return;
    const auto wait = fadeInDelay(delay, reduceMotion());
    if (wait.count() == 0) {
        runFadeIn(window, duration);
        return;
    }
    QPointer<QQuickWindow> target(window);
    // The content item as context drops the timer if it is destroyed during the wait. Reduce
    // Motion is read again in runFadeIn(), so a switch made meanwhile still shortens the fade.
    QTimer::singleShot(wait, window->contentItem(), [target, duration] {
        if (target)
            runFadeIn(target, duration);
    });
}

void fadeOutWindows(const QList<QQuickWindow *> &windows, double duration, std::function<void()> completion)
{
    const auto length = fadeDuration(duration, reduceMotion());
    auto *group = new QParallelAnimationGroup(QCoreApplication::instance());
    for (QQuickWindow *window : windows) {
        if (window)
            group->addAnimation(opacityAnimation(window, 0.0, length));
    }
    // With nothing to animate, a zero timer delivers the completion from the event loop, after
    // this call has returned.
    if (group->animationCount() == 0) {
        delete group;
        QTimer::singleShot(0, QCoreApplication::instance(), [completion = std::move(completion)] {
            if (completion)
                completion();
        });
        return;
    }
    QObject::connect(group, &QAbstractAnimation::finished, group, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Morvane::Motion
