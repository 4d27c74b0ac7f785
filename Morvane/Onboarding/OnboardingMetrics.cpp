/*
 * Computes the sizes and offsets of the onboarding window as functions without state. Step numbers
 * go through onboardingStep() first, and an unknown one gives 0.
 */
#include "OnboardingMetrics.h"

#include "Morvane/Onboarding/OnboardingStep.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morvane {

// A height of 720 gives 0.8, raised to 0.85; 1350 gives 1.5, cut to 1.4.
double OnboardingMetrics::scaleFor(double height) { return std::clamp(height / 900.0, 0.85, 1.4); }

double OnboardingRules::gap(double height) { return height < 700 ? 16 : std::max(0.05 * height, 32.0); }

double OnboardingRules::pageHeight(int step, double height)
{
    // Indexed by the step's numeric value, so the order must match the enum and a new step needs
    // an entry here.
    static constexpr double fractions[] = {0.32, 0.56, 0.46, 0.50, 0.34};
    const auto known = onboardingStep(step);
    return known ? height * fractions[int(*known)] : 0;
}

double OnboardingRules::blobSize(int step, double height)
{
    const auto known = onboardingStep(step);
    if (!known)
        return 0;
    // Below 700 only the welcome step keeps a size: at 600 it gets 108, the others 0.
    const bool small = height < 700;
    switch (*known) {
    case OnboardingStep::welcome:
        return (small ? 0.18 : 0.30) * height;
    case OnboardingStep::done:
        return small ? 0 : 0.20 * height;
    default:
        return small ? 0 : 0.11 * height;
    }
}

double OnboardingRules::shakeOffset(double value)
{
    // Only the fraction counts, so whole values rest at 0 and raising the counter by one plays one
    // shake: three swings fading from a reach of 14 to nothing. At 2.25, t is 0.25, the sine is -1
    // and the offset -10.5.
    const double t = value - std::floor(value);
    return (1 - t) * 14 * std::sin(2 * std::numbers::pi * 3 * t);
}

double OnboardingRules::headingSize(double width, double height)
{
    // At 1440 by 900 the width would give 108, so the limit of 80 holds; at 800 by 900 the width
    // decides, with 60.
    return std::min(0.075 * width, 80 * OnboardingMetrics::scaleFor(height));
}

QStringList OnboardingRules::headingWords(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace Morvane
