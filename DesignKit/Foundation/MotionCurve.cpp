#include "DesignKit/Foundation/MotionCurve.h"

#include <QMutex>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>
#include <cmath>
#include <numbers>

namespace DesignKit {

namespace {

// QEasingCurve takes a custom curve only as a plain function, and its Bézier splines hold at most ten
// segments in this Qt. So each distinct spring gets one of a fixed set of functions, bound to it for the
// life of the process; the function evaluates the exact spring. Slots are written once, before their
// function is handed out, so curves may be evaluated on any thread.
constexpr int kSpringSlots = 256;

struct SpringSlot
{
    Spring spring;
    double duration = 0;
};

std::array<SpringSlot, kSpringSlots> g_slots;
std::atomic<int> g_slotsUsed = 0;
QMutex g_slotsLock;

template<int N>
qreal springSlotProgress(qreal progress)
{
    const SpringSlot &slot = g_slots[N];
    if (!(progress < 1))
        return 1;
    return progress > 0 ? slot.spring.progress(progress * slot.duration) : 0;
}

template<int... N>
constexpr std::array<QEasingCurve::EasingFunction, sizeof...(N)> slotFunctions(std::integer_sequence<int, N...>)
{
    return {&springSlotProgress<N>...};
}

const auto kSlotFunctions = slotFunctions(std::make_integer_sequence<int, kSpringSlots>());

// Ten cubic segments through points of the spring, for when every slot is taken (then a curve that is close,
// not exact).
QEasingCurve approximatedSpring(const Spring &spring, double duration)
{
    QEasingCurve easing(QEasingCurve::BezierSpline);
    constexpr int segments = 10;
    auto point = [&](double x) {
        const Spring::State s = spring.evolve(1, 0, x * duration);
        return std::pair{1 - s.offset, -s.velocity * duration};
    };
    const double h = 1.0 / segments;
    auto [y0, m0] = point(0);
    for (int k = 1; k <= segments; ++k) {
        const double x0 = (k - 1) * h, x1 = k * h;
        auto [y1, m1] = k == segments ? std::pair{1.0, 0.0} : point(x1);
        easing.addCubicBezierSegment(QPointF(x0 + h / 3, y0 + m0 * h / 3), QPointF(x1 - h / 3, y1 - m1 * h / 3),
                                     QPointF(k == segments ? 1.0 : x1, y1));
        y0 = y1;
        m0 = m1;
    }
    return easing;
}

QEasingCurve springEasing(const Spring &spring, double duration)
{
    if (!(duration > 0))
        return QEasingCurve(QEasingCurve::Linear);
    QMutexLocker lock(&g_slotsLock);
    const int used = g_slotsUsed.load();
    for (int i = 0; i < used; ++i) {
        if (g_slots[i].spring == spring) {
            QEasingCurve easing;
            easing.setCustomType(kSlotFunctions[i]);
            return easing;
        }
    }
    if (used == kSpringSlots) {
        static bool warned = false;
        if (!std::exchange(warned, true))
            qWarning("DKMotion: more than %d distinct springs; further springs are approximated", kSpringSlots);
        return approximatedSpring(spring, duration);
    }
    g_slots[used] = {spring, duration};
    g_slotsUsed.store(used + 1);
    QEasingCurve easing;
    easing.setCustomType(kSlotFunctions[used]);
    return easing;
}

} // namespace

DKMotionCurve DKMotionCurve::timing(const TimingCurve &curve, double duration)
{
    DKMotionCurve c;
    c.m_kind = Timing;
    c.m_duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    c.m_timing = curve;
    c.m_easing = QEasingCurve(QEasingCurve::BezierSpline);
    c.m_easing.addCubicBezierSegment(QPointF(curve.x1(), curve.y1()), QPointF(curve.x2(), curve.y2()), QPointF(1, 1));
    return c;
}

DKMotionCurve DKMotionCurve::spring(const DesignKit::Spring &spring)
{
    DKMotionCurve c;
    c.m_kind = Spring;
    c.m_spring = spring;
    c.m_duration = spring.settlingDuration();
    c.m_easing = springEasing(spring, c.m_duration);
    return c;
}

int DKMotionCurve::milliseconds() const
{
    return int(std::lround(m_duration * 1000));
}

QPointF DKMotionCurve::controlPoint1() const
{
    return m_kind == Timing ? QPointF(m_timing.x1(), m_timing.y1()) : QPointF();
}

QPointF DKMotionCurve::controlPoint2() const
{
    return m_kind == Timing ? QPointF(m_timing.x2(), m_timing.y2()) : QPointF();
}

double DKMotionCurve::response() const
{
    return m_kind == Spring ? m_spring.response() : 0;
}

double DKMotionCurve::dampingFraction() const
{
    return m_kind == Spring ? m_spring.dampingFraction() : 0;
}

double DKMotionCurve::progress(double seconds) const
{
    if (m_kind == None || !(seconds < m_duration))
        return 1;
    if (!(seconds > 0))
        return 0;
    if (m_kind == Timing)
        return m_timing.value(seconds / m_duration);
    return m_spring.progress(seconds);
}

bool DKMotionCurve::operator==(const DKMotionCurve &other) const
{
    return m_kind == other.m_kind && m_duration == other.m_duration && m_timing == other.m_timing
        && m_spring == other.m_spring;
}

} // namespace DesignKit
