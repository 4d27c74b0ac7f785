/*
 * Turns a list of keyframes into timed segments and reads value and velocity from them at a given
 * time. The constructor does the planning once: it cleans the input, lays the spans end to end and
 * passes each segment's end velocity to the next. Afterwards value() and velocity() only find the
 * segment for the time and leave the curve to sample().
 */
#include "DesignKit/Foundation/Keyframes.h"

#include <cmath>

namespace DesignKit {

KeyframeTrack::KeyframeTrack(double initialValue, const QList<Keyframe> &keyframes)
    : m_initial(std::isfinite(initialValue) ? initialValue : 0)
{
    const qsizetype n = keyframes.size();
    // Boundary points: the initial value at 0, then each keyframe's target at the end of its span.
    QList<double> points{m_initial};
    // Both lists have n + 1 entries. Durations 0.18, 0.26 and 0.12 give the times 0, 0.18, 0.44
    // and 0.56.
    QList<double> times{0};
    for (const Keyframe &k : keyframes) {
        // A target that is not finite holds the previous point's value.
        points.append(std::isfinite(k.target) ? k.target : points.last());
        times.append(times.last() + (std::isfinite(k.duration) && k.duration > 0 ? k.duration : 0));
    }
    // The average slope across both neighbouring spans: points 0, 10, 30 at 0, 1, 2 seconds give
    // 15 at the middle one. It needs a point on each side, so it is not called for the last
    // keyframe.
    auto neighbourSlope = [&](qsizetype j) {
        const double span = times[j + 1] - times[j - 1];
        return span > 0 ? (points[j + 1] - points[j - 1]) / span : 0.0;
    };

    double handedOn = 0; // the velocity at the end of the step before; the track starts at rest
    for (qsizetype i = 0; i < n; ++i) {
        const Keyframe &k = keyframes[i];
        const bool last = i == n - 1;
        Segment s{k.kind, times[i], times[i + 1] - times[i], points[i], points[i + 1], 0, 0, k.spring};
        auto given = [](const std::optional<double> &v) { return v && std::isfinite(*v) ? v : std::nullopt; };
        // Catches zero lengths before the divisions below and passes the incoming velocity through
        // unchanged.
        if (s.length <= 0) {
            s.kind = Keyframe::Kind::linear; // a step without time jumps to its target
            s.v0 = s.v1 = handedOn;
        } else {
            switch (k.kind) {
            case Keyframe::Kind::linear:
                s.v0 = s.v1 = (s.to - s.from) / s.length;
                break;
            case Keyframe::Kind::cubic:
                s.v0 = given(k.startVelocity).value_or(handedOn);
                s.v1 = given(k.endVelocity).value_or(last ? 0 : neighbourSlope(i + 1));
                break;
            case Keyframe::Kind::spring: {
                s.v0 = given(k.startVelocity).value_or(handedOn);
                // The spring works on the distance from the target, so its offset at the end is
                // how far it still misses when its time is up.
                const Spring::State end = s.spring.evolve(s.from - s.to, s.v0, s.length);
                s.landing = -end.offset;
                // Only the last spring is brought to a halt; an earlier one hands its remaining
                // velocity to the next step.
                s.halting = last ? end.velocity : 0;
                s.v1 = last ? 0 : end.velocity;
                break;
            }
            }
        }
        handedOn = s.v1;
        m_segments.append(s);
    }
    m_duration = times.last();
}

KeyframeTrack::Sample KeyframeTrack::sample(const Segment &s, double t)
{
    const double tau = t - s.start;
    const double u = tau / s.length;
    switch (s.kind) {
    case Keyframe::Kind::linear:
        return {s.from + (s.to - s.from) * u, s.v0};
    case Keyframe::Kind::cubic: {
        const double u2 = u * u, u3 = u2 * u;
        // The cubic Hermite weights and, below, their slopes in u. Velocities are per second, so
        // they are multiplied by the length for the value, and the position slopes are divided by
        // it.
        const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        const double d00 = 6 * u2 - 6 * u, d10 = 3 * u2 - 4 * u + 1, d01 = -6 * u2 + 6 * u, d11 = 3 * u2 - 2 * u;
        const double value = h00 * s.from + h10 * s.length * s.v0 + h01 * s.to + h11 * s.length * s.v1;
        const double velocity = (d00 * s.from + d01 * s.to) / s.length + d10 * s.v0 + d11 * s.v1;
        return {value, velocity};
    }
    case Keyframe::Kind::spring: {
        const Spring::State raw = s.spring.evolve(s.from - s.to, s.v0, tau);
        // Rises from 0 to 1 with no slope at either end, spreading the missing distance over the
        // span so that the value meets the target exactly at u = 1.
        const double land = 3 * u * u - 2 * u * u * u, landSlope = 6 * u - 6 * u * u;
        // Zero at both ends with a slope of 1 at u = 1, so it removes the last spring's remaining
        // velocity without moving its end points.
        const double halt = u * u * u - u * u, haltSlope = 3 * u * u - 2 * u;
        return {s.to + raw.offset + s.landing * land - s.halting * s.length * halt,
                raw.velocity + s.landing * landSlope / s.length - s.halting * haltSlope};
    }
    }
    return {s.to, 0};
}

double KeyframeTrack::value(double t) const
{
    // Written as a negation so that NaN also gives the initial value.
    if (m_segments.isEmpty() || !(t > 0))
        return m_initial;
    if (t >= m_duration)
        return m_segments.last().to;
    for (const Segment &s : m_segments) {
        // Steps without time are skipped, and a boundary time belongs to the later segment.
        if (s.length > 0 && t < s.start + s.length)
            return sample(s, t).value;
    }
    // Reached when rounding puts t just past the last computed end although it is below the
    // duration.
    return m_segments.last().to;
}

double KeyframeTrack::velocity(double t) const
{
    // Zero before, after and at both ends of the track, even where a segment has a velocity there.
    if (!(t > 0) || t >= m_duration)
        return 0;
    for (const Segment &s : m_segments) {
        if (s.length > 0 && t < s.start + s.length)
            return sample(s, t).velocity;
    }
    return 0;
}

} // namespace DesignKit
