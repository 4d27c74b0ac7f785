/*
 * Turns raw numbers into steps, refusing those outside the enum's range, and lists the steps in
 * page order.
 */
#include "OnboardingStep.h"

namespace Morvane {

std::optional<OnboardingStep> onboardingStep(int raw)
{
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return OnboardingStep(raw);
}

const QList<OnboardingStep> &allOnboardingSteps()
{
    // Built on the first call, then shared.
    static const QList<OnboardingStep> steps{OnboardingStep::welcome, OnboardingStep::how, OnboardingStep::login,
                                             OnboardingStep::calendar, OnboardingStep::done};
    return steps;
}

} // namespace Morvane
