#pragma once

// The two process-wide flags that the guard overlay and the onboarding window share, and the
// application's presentation mode that each side chooses from them:
//   guarded (298)  while the overlay is up: the tray icon is hidden and the overlay stays above
//                  everything;
//   autoHide (5)   while only the onboarding window is up: nothing on Linux (panels do not hide
//                  for one application);
//   normal (0)     otherwise.
// The overlay sets `guardIsUp`, the onboarding `onboardingIsUp`; each reads the other's flag.
// Main thread only.

#include <QObject>

namespace Morvane {

class PresentationFlags : public QObject
{
    Q_OBJECT

public:
    enum class Mode { normal = 0, autoHide = 5, guarded = 298 };
    Q_ENUM(Mode)

    using QObject::QObject;

    // The one of this process.
    static PresentationFlags &process();

    bool guardIsUp() const { return m_guardIsUp; }
    void setGuardIsUp(bool up) { m_guardIsUp = up; }
    bool onboardingIsUp() const { return m_onboardingIsUp; }
    void setOnboardingIsUp(bool up) { m_onboardingIsUp = up; }

    Mode mode() const { return m_mode; }
    // Announces only a change.
    void setMode(Mode mode);

    // The mode after the overlay has gone: autoHide while the onboarding window is up, else normal.
    Mode modeAfterGuard() const { return m_onboardingIsUp ? Mode::autoHide : Mode::normal; }
    // The mode for the onboarding window: guarded while the overlay is up, else autoHide when it
    // opens and normal when it closes.
    Mode modeForOnboarding(bool opening) const
    {
        return m_guardIsUp ? Mode::guarded : (opening ? Mode::autoHide : Mode::normal);
    }

    // Whether the tray icon shows in `mode`.
    static bool showsTray(Mode mode) { return mode != Mode::guarded; }

Q_SIGNALS:
    void modeChanged(Morvane::PresentationFlags::Mode mode);

private:
    bool m_guardIsUp = false;
    bool m_onboardingIsUp = false;
    Mode m_mode = Mode::normal;
};

} // namespace Morvane
