#pragma once

// The five pages of the onboarding window, in their order. Views read a step as its raw value.

#include <QList>

#include <optional>

namespace Morvane {

enum class OnboardingStep { welcome = 0, how = 1, login = 2, calendar = 3, done = 4 };

// The step of raw value `raw`; none outside 0 to 4.
std::optional<OnboardingStep> onboardingStep(int raw);
// The five steps in order.
const QList<OnboardingStep> &allOnboardingSteps();

} // namespace Morvane
