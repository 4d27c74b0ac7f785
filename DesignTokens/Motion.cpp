/*
 * Converts a timing curve to the forms Qt animations take.
 */
#include "DesignTokens/Motion.h"

#include <QPointF>

#include <cmath>
#include <limits>

namespace DesignTokens {

int TimingCurve::durationMs() const
{
    const double ms = duration * 1000;
    if (!std::isfinite(ms) || ms <= 0)
        return 0;
    // Tested before rounding, because converting a larger value to int would be out of range. A
    // duration of 0.25 passes through and gives 250.
    if (ms >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(std::lround(ms));
}

QVariantList TimingCurve::bezierCurve() const
{
    // The last pair is the curve's end point (1, 1).
    return {x1, y1, x2, y2, 1.0, 1.0};
}

QEasingCurve TimingCurve::easing() const
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

} // namespace DesignTokens
