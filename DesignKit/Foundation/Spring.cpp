/*
 * Evaluates damped spring motion in closed form and cubic timing curves by root finding, with no
 * state carried between calls. The spring factories replace unusable numbers before the private
 * constructor stores them, so the formulas can rely on a finite response and a damping fraction of
 * at least 0. evolve picks one of three solutions by damping fraction; progress is that solution
 * released at rest from distance 1, and settlingDuration searches an envelope of the same motion.
 * TimingCurve cleans its control points in the constructor, then value solves x for the curve
 * parameter and reads y there.
 */
#include "DesignKit/Foundation/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DesignKit {

namespace {

// Near a damping fraction of 1 the other two solutions divide by a frequency or a root difference
// that tends to 0, so this band uses the critical formula.
constexpr double kCriticalBand = 1e-6;

double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

Spring Spring::withResponse(double response, double dampingFraction)
{
    const double r = std::isfinite(response) && response > 0 ? response : 0;
    const double d = std::max(0.0, finiteOr(dampingFraction, 1));
    return Spring(r, d);
}

Spring Spring::withDuration(double duration, double bounce)
{
    // The lower limit keeps 1 + b at 0.01 or more, so the damping fraction cannot exceed 100.
    // Bounce 0.3 gives damping 0.7, and -0.5 gives 1 / 0.5 = 2.
    const double b = std::clamp(finiteOr(bounce, 0), -0.99, 1.0);
    return withResponse(duration, b >= 0 ? 1 - b : 1 / (1 + b));
}

Spring::State Spring::evolve(double x0, double v0, double t) const
{
    // Written as a negation so that a NaN time also returns the starting state.
    if (!(t > 0))
        return {x0, v0};
    if (isInstant())
        return {0, 0};
    const double w0 = 2 * std::numbers::pi / m_response;
    const double zeta = m_dampingFraction;
    if (std::abs(zeta - 1) <= kCriticalBand) {
        const double e = std::exp(-w0 * t);
        const double b = v0 + w0 * x0;
        const double x = (x0 + b * t) * e;
        return {x, (b - w0 * (x0 + b * t)) * e};
    }
    if (zeta < 1) {
        const double a = zeta * w0;
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        // Chosen so that the velocity at t = 0 comes out as v0.
        const double b = (v0 + a * x0) / wd;
        const double e = std::exp(-a * t);
        const double c = std::cos(wd * t);
        const double s = std::sin(wd * t);
        const double x = e * (x0 * c + b * s);
        return {x, -a * x + e * wd * (b * c - x0 * s)};
    }
    const double root = w0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * w0 + root;
    const double r2 = -zeta * w0 - root;
    // The two weights solve a + b = x0 and a * r1 + b * r2 = v0.
    const double a = (v0 - r2 * x0) / (r1 - r2);
    const double b = x0 - a;
    const double e1 = std::exp(r1 * t);
    const double e2 = std::exp(r2 * t);
    return {a * e1 + b * e2, a * r1 * e1 + b * r2 * e2};
}

double Spring::progress(double t) const
{
    return 1 - evolve(1, 0, t).offset;
}

double Spring::settlingDuration() const
{
    if (isInstant())
        return 0;
    const double w0 = 2 * std::numbers::pi / m_response;
    const double zeta = m_dampingFraction;
    // A bound on the distance from the target that only shrinks with time.
    auto bound = [&](double t) {
        if (std::abs(zeta - 1) <= kCriticalBand)
            return (1 + w0 * t) * std::exp(-w0 * t);
        if (zeta < 1) {
            const double a = zeta * w0;
            const double wd = w0 * std::sqrt(1 - zeta * zeta);
            // The amplitude of the cosine and sine terms together, which leaves out the
            // oscillation so that the bisection sees no false crossings.
            return std::hypot(1.0, a / wd) * std::exp(-a * t);
        }
        const double root = w0 * std::sqrt(zeta * zeta - 1);
        const double r1 = -zeta * w0 + root;
        const double r2 = -zeta * w0 - root;
        const double a = -r2 / (r1 - r2);
        return std::abs(a) * std::exp(r1 * t) + std::abs(1 - a) * std::exp(r2 * t);
    };
    // An undamped spring keeps a bound of 1 and ends here, as does one too slow to settle in time.
    if (bound(kMaxSettlingDuration) >= kSettleTolerance)
        return kMaxSettlingDuration;
    double lo = 0, hi = kMaxSettlingDuration;
    // The bound at hi stays below the tolerance throughout, so hi is the side to return. The
    // default spring gives about 0.73 s.
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (bound(mid) < kSettleTolerance ? hi : lo) = mid;
    }
    return hi;
}

TimingCurve::TimingCurve(double x1, double y1, double x2, double y2)
    : m_x1(std::clamp(finiteOr(x1, 0), 0.0, 1.0))
    , m_y1(finiteOr(y1, 0))
    , m_x2(std::clamp(finiteOr(x2, 1), 0.0, 1.0))
    , m_y2(finiteOr(y2, 1))
{
}

double TimingCurve::value(double progress) const
{
    const double p = std::clamp(finiteOr(progress, 0), 0.0, 1.0);
    auto bezier = [](double t, double c1, double c2) {
        const double u = 1 - t;
        return 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t;
    };
    auto slope = [](double t, double c1, double c2) {
        const double u = 1 - t;
        return 3 * u * u * c1 + 6 * u * t * (c2 - c1) + 3 * t * t * (1 - c2);
    };
    // x(t) rises monotonically (control x within 0 ... 1): Newton, falling back to bisection.
    double t = p;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(t, m_x1, m_x2) - p;
        if (std::abs(error) < 1e-12)
            return bezier(t, m_y1, m_y2);
        const double d = slope(t, m_x1, m_x2);
        // A nearly flat curve would throw the Newton step far away, so bisection takes over.
        if (std::abs(d) < 1e-9)
            break;
        t -= error / d;
        if (t < 0 || t > 1)
            break;
    }
    double lo = 0, hi = 1;
    t = p;
    // The first pass tests t = p, later ones the midpoint; the root stays between lo and hi.
    for (int i = 0; i < 60; ++i) {
        (bezier(t, m_x1, m_x2) < p ? lo : hi) = t;
        t = (lo + hi) / 2;
    }
    return bezier(t, m_y1, m_y2);
}

} // namespace DesignKit
