/*
 * Animates the opacity of each window's content item and keeps weak pointers to the animations and
 * delay timers it starts, so that `stop` can end them. A fade-in starts at once or goes through a
 * single-shot timer first; a fade-out puts one animation per window into a parallel group whose
 * end calls the completion. Animations delete themselves when they stop, so the two lists can hold
 * null entries, which are purged on each insertion.
 */
#include "OverlayFader.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>

namespace Morvane {

namespace {

constexpr int kReducedMs = 150;

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// Negative seconds become 0 and the rest rounds to the nearest millisecond: 0.25 gives 250.
int milliseconds(double seconds) { return int(std::lround(std::max(0.0, seconds) * 1000.0)); }

QPropertyAnimation *opacityTo(QQuickWindow *window, double target, int length, QObject *parent)
{
    // No start value is set, so the animation begins at the opacity the content has when it
    // starts, and a fade begun halfway continues without a jump.
    auto *animation = new QPropertyAnimation(window->contentItem(), "opacity", parent);
    animation->setEndValue(target);
    animation->setDuration(length);
    animation->setEasingCurve(easeOut());
    return animation;
}

} // namespace

AnimatedFader::AnimatedFader(std::function<bool()> reduceMotion) : m_reduceMotion(std::move(reduceMotion)) {}

// A delay timer belongs to the window's content and can outlive the fader, while its callback uses
// `this`; stopping here keeps it from firing afterwards.
AnimatedFader::~AnimatedFader() { stop(); }

void AnimatedFader::track(QAbstractAnimation *animation)
{
    m_running.removeAll(nullptr);
    m_running.append(animation);
}

void AnimatedFader::fadeIn(QQuickWindow *window, double duration, double delay)
{
    if (!window)
        return;
    const bool reduced = reduceMotion();
    const int length = reduced ? kReducedMs : milliseconds(duration);
    const int wait = delay > 0 && !reduced ? milliseconds(delay) : 0;
    QPointer<QQuickWindow> target(window);
    auto run = [this, target, length] {
        if (!target)
            return;
        // Parented to the content: it goes with its window.
        QPropertyAnimation *animation = opacityTo(target, 1.0, length, target->contentItem());
        track(animation);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    if (wait == 0) {
        run();
        return;
    }
    auto *timer = new QTimer(window->contentItem());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [run, timer] {
        run();
        timer->deleteLater();
    });
    m_delays.removeAll(nullptr);
    m_delays.append(timer);
    timer->start(wait);
}

void AnimatedFader::fadeOut(const QList<QQuickWindow *> &windows, double duration, std::function<void()> completion)
{
    const int length = reduceMotion() ? kReducedMs : milliseconds(duration);
    // The group spans several windows, so it belongs to the application and not to one of them. It
    // takes ownership of each animation added.
    auto *group = new QParallelAnimationGroup(QCoreApplication::instance());
    for (QQuickWindow *window : windows) {
        if (window)
            group->addAnimation(opacityTo(window, 0.0, length, nullptr));
    }
    if (group->animationCount() == 0) {
        // Later, like a fade, and cancelled by `stop` like one.
        auto *timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [completion = std::move(completion), timer] {
            timer->deleteLater();
            if (completion)
                completion();
        });
        m_delays.removeAll(nullptr);
        m_delays.append(timer);
        timer->start(0);
        delete group;
        return;
    }
    QObject::connect(group, &QAbstractAnimation::finished, group, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
    track(group);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void AnimatedFader::stop()
{
    const auto delays = std::exchange(m_delays, {});
    for (const QPointer<QTimer> &timer : delays) {
        // This queues the deletion, so the pointer is still valid for `stop` below, which keeps a
        // timeout from firing before the timer is deleted.
        if (timer)
            timer->deleteLater();
        if (timer)
            timer->stop();
    }
    const auto running = std::exchange(m_running, {});
    for (const QPointer<QAbstractAnimation> &animation : running) {
        if (!animation)
            continue;
        // A stopped group must not report completion: cut its connections first.
        QObject::disconnect(animation, &QAbstractAnimation::finished, nullptr, nullptr);
        animation->stop();
    }
}

} // namespace Morvane
