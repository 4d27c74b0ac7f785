/*
 * Supplies the kit's animation curves by pairing fixed Bézier control points or spring parameters
 * with a duration given by the caller. The animation method picks among the named curves by
 * transition kind and reduced-motion setting; the remaining functions are stateless factories that
 * end in DKMotionCurve::timing or DKMotionCurve::spring.
 */
#include "DesignKit/Motion.h"

namespace DesignKit {

namespace {

// ---- Motion tokens: the token module's curves and durations, kept here until it is available to the kit --
const TimingCurve kStandardCurve(0.44, 0, 0.56, 1);
// Both control points sit at y = 1, so most of the change happens early and the rest settles
// slowly.
const TimingCurve kEnterCurve(0.23, 1, 0.32, 1);
const TimingCurve kExitCurve(0.32, 0.72, 0, 1);
constexpr double kDurationFast = 0.15;   // motionDurationFast
constexpr double kDurationBase = 0.2;    // motionDurationBase
constexpr double kDurationMedium = 0.3;  // motionDurationMedium
// ---- end of motion tokens -------------------------------------------------------------------------------

} // namespace

DKMotionCurve DKMotion::animation(DKTransitionKind::Value kind, bool reduceMotion)
{
    // Tested before the kind, so reduced motion wins: a Detail transition then runs 0.15 on the
    // standard curve, not 0.3 on the enter curve.
    if (reduceMotion)
        return standard(kDurationFast);
    if (kind == DKTransitionKind::Detail)
        return enter(kDurationMedium);
    return standard(kDurationBase);
}

DKMotionCurve DKMotion::standard(double duration)
{
    return DKMotionCurve::timing(kStandardCurve, duration);
}

DKMotionCurve DKMotion::enter(double duration)
{
    return DKMotionCurve::timing(kEnterCurve, duration);
}

DKMotionCurve DKMotion::exit(double duration)
{
    return DKMotionCurve::timing(kExitCurve, duration);
}

DKMotionCurve DKMotion::timingCurve(double x1, double y1, double x2, double y2, double duration)
{
    return DKMotionCurve::timing(TimingCurve(x1, y1, x2, y2), duration);
}

DKMotionCurve DKMotion::linear(double duration)
{
    return DKMotionCurve::timing(TimingCurve(), duration);
}

DKMotionCurve DKMotion::easeIn(double duration)
{
    // The first control point at y = 0 makes the start slow.
    return timingCurve(0.42, 0, 1, 1, duration);
}

DKMotionCurve DKMotion::easeOut(double duration)
{
    return timingCurve(0, 0, 0.58, 1, duration);
}

DKMotionCurve DKMotion::easeInOut(double duration)
{
    return timingCurve(0.42, 0, 0.58, 1, duration);
}

DKMotionCurve DKMotion::spring(double response, double dampingFraction)
{
    return DKMotionCurve::spring(Spring::withResponse(response, dampingFraction));
}

DKMotionCurve DKMotion::springWithDuration(double duration, double bounce)
{
    return DKMotionCurve::spring(Spring::withDuration(duration, bounce));
}

} // namespace DesignKit
