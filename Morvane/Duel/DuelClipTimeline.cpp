// The duel clip's timeline: where and how large everything is at a time, in seconds and points.

#include "Morvane/Duel/DuelClipScene.h"

#include "Morvane/Brand/Brand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane {

namespace DuelClipTimeline {

namespace {
// NaN counts as 0, because std::clamp would pass it through.
double clamp01(double x)
{
    return std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0);
}
// The verdict's progress, from 5.6 to 6.1 seconds. It briefly exceeds 1 because of the easing, so
// the values built on it overshoot too.
double verdict(double t)
{
    return easeOutBack(clamp01((t - 5.6) * 2));
}
} // namespace

// Runs from 0 to 1, overshooting before it settles: halfway it is already at about 1.09.
double easeOutBack(double progress)
{
    const double p = clamp01(progress) - 1;
    return 1 + 2.70158 * p * p * p + 1.70158 * p * p;
}

double columnX(DuelClipSide side, double t)
{
    const double e = easeOutBack(clamp01(t / 0.9));
    return side == DuelClipSide::left ? 0.27 * width - 0.7 * width * (1 - e)
                                      : 0.73 * width + 0.7 * width * (1 - e);
}

double shake(double t)
{
    return t >= 0.9 && t <= 1.1 ? 4 * std::sin(90 * t) : 0;
}

double vsScale(double t)
{
    const double p = clamp01((t - 0.9) * 4);
    return p <= 0 ? 0 : 2.4 - 1.4 * p;
}

// Ticks count from 0 and the sides alternate: left at 1.6 and 2.5, right at 2.05 and 2.95.
double landingTime(DuelClipSide side, int tick)
{
    return 1.6 + 0.9 * tick + (side == DuelClipSide::right ? 0.45 : 0);
}

int landedCount(DuelClipSide side, int ticks, double t)
{
    // A nanosecond of slack, so that 1.6 + 0.45 lands at 2.05 despite binary rounding.
    constexpr double slack = 1e-9;
    int count = 0;
    for (int k = 0; k < ticks && landingTime(side, k) <= t + slack; ++k)
        ++count;
    return count;
}

double jump(DuelClipSide side, int ticks, double t)
{
    for (int k = 0; k < ticks; ++k) {
        const double x = (t - landingTime(side, k)) / 0.4;
        // Half a sine wave over 0.4 seconds, so the left side's first jump peaks at 1.8.
        if (x > 0 && x < 1)
            return std::sin(std::numbers::pi * x);
        if (x <= 0)
            break; // later ticks land later still
    }
    return 0;
}

int shownPoints(DuelClipSide side, const DuelClipPlayer &player, double t)
{
    if (player.ticks <= 0)
        return t >= 5.6 ? player.points : 0;
    // Multiplied as a double before dividing, so no fraction is lost: 50 points over 3 ticks show
    // as 17, 33 and 50.
    const double share = double(landedCount(side, player.ticks, t)) * player.points / player.ticks;
    return int(std::round(share)); // halves away from zero
}

bool isWinner(const DuelClipPlayer &self, const DuelClipPlayer &other)
{
    return self.points >= other.points;
}

double figureScale(bool winner, double t)
{
    const double v = verdict(t);
    return winner ? 1 + 0.22 * v : 1 - 0.14 * v;
}

double figureRotation(DuelClipSide side, bool winner, double t)
{
    if (winner)
        return 0;
    const double degrees = 9 * verdict(t);
    return side == DuelClipSide::left ? -degrees : degrees;
}

bool trophyShown(double t)
{
    return t >= 5.8;
}

// Drops from 38.4 to 115.2 between 5.8 and 6.3 seconds.
double trophyY(double t)
{
    return height * (0.06 + 0.12 * easeOutBack(clamp01((t - 5.8) * 2)));
}

bool wordmarkShown(double t)
{
    return clamp01((t - 7.4) / 0.4) > 0;
}

double wordmarkOffset(double t)
{
    return 120 * (1 - easeOutBack(clamp01((t - 7.4) / 0.4)));
}

QString initial(const QString &name)
{
    return Brand::avatarInitial(name);
}

} // namespace DuelClipTimeline

} // namespace Morvane
