/*
 * Limits a progress value for drawing and for speech, each on its own path, and picks the arc's
 * timing.
 */
#include "DesignKit/Controls/LoadingMark.h"

#include "DesignKit/Controls/ControlStyles.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignKit {

double DKLoadingMarkStyle::arcFraction(double progress)
{
    // Tested first because std::clamp would pass NaN through and turn infinity into a full ring.
    if (!std::isfinite(progress))
        return 0;
    return std::clamp(progress, 0.0, 1.0);
}

qint64 DKLoadingMarkStyle::percent(double progress)
{
    if (!std::isfinite(progress) || progress <= 0)
        return 0;
    // A progress of 1.7 is capped to 1 and speaks as 100.
    return roundedPercent(std::min(progress, 1.0));
}

QString DKLoadingMarkStyle::accessibilityValue(std::optional<double> progress)
{
    if (!progress)
        return QString();
    return QString::number(percent(*progress)) + u" %"_s;
}

DKCurveTiming DKLoadingMarkStyle::arcAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::standard(0.2);
}

} // namespace DesignKit
