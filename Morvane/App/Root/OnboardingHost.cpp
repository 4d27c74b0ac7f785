#include "OnboardingHost.h"

#include <QTimer>

namespace Morvane {

OnboardingStandIn::OnboardingStandIn(std::function<void()> showSignIn)
    : m_showSignIn(std::move(showSignIn))
{
}

void OnboardingStandIn::open(OnboardingStep step, bool)
{
    if (step == OnboardingStep::login) {
        // No close follows: a close would schedule another guard check, which would ask again.
        QTimer::singleShot(0, [show = m_showSignIn] {
            if (show)
                show();
        });
        return;
    }
    QTimer::singleShot(0, [onClose = m_onClose, onFinished = m_onFinished] {
        if (onClose)
            onClose();
        if (onFinished)
            onFinished();
    });
}

} // namespace Morvane
