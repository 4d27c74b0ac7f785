/*
 * Builds the kit's animation curves, which callers receive as DKMotionCurve values. The factories
 * funnel into two constructors: Bézier curves, named or given by control points, go to
 * DKMotionCurve::timing with a duration, and springs go to DKMotionCurve::spring, which works out
 * the duration itself.
 */
#include "DesignKit/Foundation/Motion.h"

#include "DesignTokens/Motion.h"
#include "DesignTokens/Tokens.h"

namespace DesignKit {

namespace {

// ---- Motion tokens: the token module's curves and durations ---------------------------------------------
TimingCurve curveOf(const DesignTokens::TimingCurve &token)
{
    return TimingCurve(token.x1, token.y1, token.x2, token.y2);
}
// The tokens are asked for with duration 0 because curveOf copies only the four control points;
// each factory below supplies its own duration.
const TimingCurve kStandardCurve = curveOf(DesignTokens::Motion::standard(0));
const TimingCurve kEnterCurve = curveOf(DesignTokens::Motion::enter(0));
const TimingCurve kExitCurve = curveOf(DesignTokens::Motion::exit(0));
constexpr double kDurationFast = DesignTokens::Duration::motionDurationFast;
constexpr double kDurationBase = DesignTokens::Duration::motionDurationBase;
constexpr double kDurationMedium = DesignTokens::Duration::motionDurationMedium;
// ---- end of motion tokens -------------------------------------------------------------------------------

} // namespace

DKMotionCurve DKMotion::animation(DKTransitionKind::Value kind, bool reduceMotion)
{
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
    // Takes its straight line from TimingCurve's default control points, so changing those
    // defaults would bend this curve.
    return DKMotionCurve::timing(TimingCurve(), duration);
}

DKMotionCurve DKMotion::easeIn(double duration)
{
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
    // Each distinct spring takes one of the 256 slots in MotionCurve.cpp for the life of the
    // process, so a continuously varied parameter uses them up, and later springs are
    // approximated.
    return DKMotionCurve::spring(Spring::withResponse(response, dampingFraction));
}

DKMotionCurve DKMotion::springWithDuration(double duration, double bounce)
{
    // The given duration only shapes the spring; the resulting curve's duration() is the spring's
    // settling time.
    return DKMotionCurve::spring(Spring::withDuration(duration, bounce));
}

} // namespace DesignKit
