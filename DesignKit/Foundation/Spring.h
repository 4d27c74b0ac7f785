#pragma once

namespace DesignKit {

// A damped spring of unit mass, given by its response (the period of the undamped oscillation, seconds) and
// damping fraction (1 settles fastest without overshoot, below 1 overshoots, above 1 creeps), or by its
// perceptual duration and bounce (0 no overshoot, 0.3 a slight one, negative values overdamp).
class Spring
{
public:
    Spring() = default; // duration 0.5, bounce 0

    // Unusable numbers are mended: a response that is not a positive number makes the spring move at once,
    // a damping fraction that is not a number is 1 and a negative one 0.
    static Spring withResponse(double response, double dampingFraction);
    // Bounce is limited to -0.99 ... 1; one that is not a number is 0.
    static Spring withDuration(double duration, double bounce);

    double response() const { return m_response; }
    double dampingFraction() const { return m_dampingFraction; }
    bool isInstant() const { return m_response <= 0; }

    struct State
    {
        double offset;   // from the target
        double velocity; // per second
    };
    // Where a spring released `t` seconds ago at `offset` with `velocity` is now.
    State evolve(double offset, double velocity, double t) const;

    // A move from rest at 0 to 1 (may pass 1 when the spring bounces).
    double progress(double t) const;

    // When the move from 0 to 1 stays within 0.001 of 1 (at most 10 s for an undamped spring).
    double settlingDuration() const;

    bool operator==(const Spring &) const = default;

    static constexpr double kSettleTolerance = 1e-3;
    static constexpr double kMaxSettlingDuration = 10;

private:
    Spring(double response, double dampingFraction)
        : m_response(response)
        , m_dampingFraction(dampingFraction)
    {
    }

    double m_response = 0.5;
    double m_dampingFraction = 1;
};

// A cubic Bézier timing curve from (0, 0) to (1, 1) with two control points; x1 and x2 are kept in 0 ... 1.
class TimingCurve
{
public:
    TimingCurve() = default; // linear
    TimingCurve(double x1, double y1, double x2, double y2);

    double x1() const { return m_x1; }
    double y1() const { return m_y1; }
    double x2() const { return m_x2; }
    double y2() const { return m_y2; }

    // The eased value at `progress` (0 ... 1).
    double value(double progress) const;

    bool operator==(const TimingCurve &) const = default;

private:
    double m_x1 = 0, m_y1 = 0, m_x2 = 1, m_y2 = 1;
};

} // namespace DesignKit
