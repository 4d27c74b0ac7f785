/*
 * Defines the keys of the onboarding values with their defaults, and turns a changed key's id back
 * into the signal of its property. Each key is a local static, built on first use, so every call
 * hands out the same object and its id can be compared.
 */
#include "OnboardingEnvironment.h"

namespace Morvane {

const DesignKit::EnvironmentKey<OnboardingMetrics> &OnboardingEnvironment::metricsKey()
{
    static const DesignKit::EnvironmentKey<OnboardingMetrics> key("onboardingMetrics", OnboardingMetrics());
    return key;
}

const DesignKit::EnvironmentKey<bool> &OnboardingEnvironment::contentReadyKey()
{
    static const DesignKit::EnvironmentKey<bool> key("onboardingContentReady", true);
    return key;
}

const DesignKit::EnvironmentKey<OnboardingModel *> &OnboardingEnvironment::focusModelKey()
{
    static const DesignKit::EnvironmentKey<OnboardingModel *> key("onboardingFocusModel",
                                                                  static_cast<OnboardingModel *>(nullptr));
    return key;
}

// Bindings refresh through these signals; an id that matches none of the keys emits nothing.
void OnboardingEnvironment::environmentValueChanged(int key)
{
    if (key == metricsKey().id())
        Q_EMIT metricsChanged();
    else if (key == contentReadyKey().id())
        Q_EMIT contentReadyChanged();
    else if (key == focusModelKey().id())
        Q_EMIT focusModelChanged();
}

} // namespace Morvane
