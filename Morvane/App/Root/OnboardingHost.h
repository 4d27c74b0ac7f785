#pragma once

// The first-run and sign-in window as the delegate drives it. The onboarding controller
// implements it; `OnboardingStandIn` takes its place where no window is wanted (the delegate's
// own tests).

#include "Morvane/App/Sync/GuardCheckPorts.h"
#include "Morvane/Onboarding/OnboardingStep.h"

#include <functional>

namespace Morvane {

class APIClient;

class OnboardingHost : public OnboardingWindow
{
public:
    // The client the sign-in step uses; set at launch.
    virtual void setClient(APIClient *client) = 0;
    // Called at the end of every close of the window.
    virtual void setOnClose(std::function<void()> onClose) = 0;
    // Called after the window has closed when the user finished the onboarding (after onClose).
    virtual void setOnFinished(std::function<void()> onFinished) = 0;
    // Opens the window at `step`, or brings it to the front when it is up or opening.
    virtual void open(OnboardingStep step, bool loggedOut) = 0;

    void openSignIn() override { open(OnboardingStep::login, true); }
};

// Without a window: a first run goes straight on as if the onboarding had
// been finished (the main window opens), and a request to sign in shows the main window, whose
// sign-in screen serves. It never has a window of its own.
class OnboardingStandIn final : public OnboardingHost
{
public:
    // `showSignIn` brings up the main window for a signed-out user.
    explicit OnboardingStandIn(std::function<void()> showSignIn);

    bool isUpOrOpening() const override { return false; }
    void setClient(APIClient *) override {}
    void setOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    void setOnFinished(std::function<void()> onFinished) override { m_onFinished = std::move(onFinished); }
    // Calls back after the current work, never from inside the call.
    void open(OnboardingStep step, bool loggedOut) override;

private:
    std::function<void()> m_showSignIn;
    std::function<void()> m_onClose;
    std::function<void()> m_onFinished;
};

} // namespace Morvane
