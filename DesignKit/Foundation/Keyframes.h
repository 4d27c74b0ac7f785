#pragma once

#include "DesignKit/Foundation/Spring.h"

#include <QList>

#include <optional>

namespace DesignKit {

// One step of a keyframe track: where the value goes, in how long, and how.
struct Keyframe
{
    enum class Kind {
        linear, // straight towards the target
        cubic,  // smoothly through the targets (velocities from the neighbouring keyframes)
        spring, // along the spring, taking over the motion of the step before
    };
    Kind kind = Kind::linear;
    double target = 0;
    double duration = 0; // seconds
    Spring spring;
    std::optional<double> startVelocity; // cubic and spring; absent: the motion so far
    std::optional<double> endVelocity;   // cubic; absent: from the neighbours, 0 at the end of the track

    bool operator==(const Keyframe &) const = default;
};

// A value animated through keyframes from an initial value; every keyframe reaches its target at the end of
// its span, and the track comes to rest at its last target. A spring keyframe follows its spring and is
// drawn onto its target over the span, keeping the velocity it hands on.
class KeyframeTrack
{
public:
    KeyframeTrack() = default;
    KeyframeTrack(double initialValue, const QList<Keyframe> &keyframes);

    double duration() const { return m_duration; }
    double initialValue() const { return m_initial; }
    // Before 0 the initial value, after the end the last target.
    double value(double t) const;
    double velocity(double t) const;

private:
    struct Segment
    {
        Keyframe::Kind kind;
        double start;
        double length;
        double from;
        double to;
        double v0;
        double v1;
        Spring spring;
        double landing = 0; // spring: what is added over the span to end on the target
        double halting = 0; // spring at the end of the track: the velocity taken away
    };
    struct Sample
    {
        double value;
        double velocity;
    };
    static Sample sample(const Segment &segment, double t);

    double m_initial = 0;
    double m_duration = 0;
    QList<Segment> m_segments;
};

} // namespace DesignKit
