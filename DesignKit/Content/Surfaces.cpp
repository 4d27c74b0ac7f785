/*
 * Turns sizes, shares and texts into values a QML view can draw or speak, replacing unusable
 * shares and rectangle sizes on the way. The functions keep no state; the header's invokable
 * wrappers feed the static ones and pass an empty description as none.
 */
#include "DesignKit/Content/Surfaces.h"

#include "DesignKit/Content/Layout.h"

#include <algorithm>
#include <cmath>

namespace DesignKit {

double DKSurfaces::clampedShare(double share)
{
    if (std::isnan(share) || share <= 0)
        return 0;
    // Positive infinity ends up here too and counts as a full row.
    if (share > 1)
        return 1;
    return share;
}

double DKSurfaces::settingsRowMinimumHeight(DKDensity::Value density)
{
    return DKDensity::minimumTapTarget(density);
}

QString DKSurfaces::controlHint(bool controlReadsTitle, const std::optional<QString> &description)
{
    return controlReadsTitle && description ? *description : QString();
}

QString DKSurfaces::roundedRectPath(double width, double height, double radius)
{
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
        return {};
    // A radius that is not finite gives square corners.
    const double r = std::isfinite(radius) ? std::clamp(radius, 0.0, std::min(width, height) / 2) : 0;
    const auto n = [](double v) { return QString::number(v, 'g', 10); };
    // For 100 by 40 with radius 50, r is 20: the top edge runs from 20 to 80, and the vertical
    // sides shrink to nothing between the arcs.
    return QStringLiteral("M%1 0H%2A%3 %3 0 0 1 %4 %3V%5A%3 %3 0 0 1 %2 %6H%1A%3 %3 0 0 1 0 %5V%3A%3 %3 0 0 1 %1 0Z")
        .arg(n(r), n(width - r), n(r), n(width), n(height - r), n(height));
}

QString DKSurfaces::rowSpokenText(const QString &title, const std::optional<QString> &description)
{
    return description ? title + QStringLiteral(", ") + *description : title;
}

double DKSurfaces::cornerRadius() const
{
    return DKRadius::large();
}

double DKSurfaces::cardPadding() const
{
    return DKSpacing::cardPadding();
}

} // namespace DesignKit
