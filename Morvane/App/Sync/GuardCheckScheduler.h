#pragma once

// When the application asks the server whether the guard is active, and what it does with the
// answer: a check runs 2 s after launch, wake, session activation, screen unlock or the closing
// of the onboarding window (the last of a burst wins), again 5, 15 and 60 s after failed
// checks, and at once when the network comes back while a check is still owed.

#include "Morvane/App/Sync/GuardCheckPorts.h"
#include "Morvane/App/Sync/RefreshStep.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/GuardCore/GuardPolicy.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "Platform/Clock.h"
#include "Platform/TimeZones.h"
#include "Platform/Waits.h"

#include <QDateTime>
#include <QObject>

#include <QCoroTask>

#include <array>
#include <chrono>

namespace Morvane {

class APIClient;

// Main thread only.
class GuardCheckScheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds debounceWait = std::chrono::seconds(2);
    // One retry per entry, counted from the last conclusive check; there is no fourth.
    static constexpr std::array<std::chrono::milliseconds, 3> retryWaits = {
        std::chrono::seconds(5), std::chrono::seconds(15), std::chrono::seconds(60)};

    // What a check works with. Everything given must outlive the scheduler.
    struct Parts
    {
        APIClient *client = nullptr;
        OnboardingWindow *onboarding = nullptr;
        CalendarReporter *calendar = nullptr;
        GuardMarkerReader *marker = nullptr;
        RefreshStep refreshStatusItem; // the status item and Dock badge
        RefreshStep refreshDay;        // the Today model's day
        const Platform::Clock *clock = &Platform::Clock::system();
        Platform::WaitSource *waits = &Platform::WaitSource::system();
        Platform::ZoneSource zone = Platform::currentTimeZone; // the computer's, for the sign-in hours
    };

    explicit GuardCheckScheduler(Parts parts, QObject *parent = nullptr);
    ~GuardCheckScheduler() override;

    // The overlay exists from launch on; until then there is none to show or to skip for.
    void setOverlay(GuardOverlay *overlay) { m_overlay = overlay; }

    // A check 2 s from now; a later request restarts the wait.
    void scheduleGuardCheck();
    // A check now, unless one runs, the onboarding window is up or opening, or the overlay shows.
    void checkGuard();
    // Every update of the network path. A return after an outage runs an owed check at once.
    void pathChanged(bool online);
    // The overlay has closed: the day and the status item are brought up to date, no check follows.
    void overlayDidClose();
    // A marker of today, not reported before, was found at launch: logged and sent as "guard_marker".
    void reportGuardMarker();

    bool isChecking() const { return m_checking; }
    int retryStep() const { return m_retryStep; }
    bool needsRetry() const { return m_needsRetry; }
    bool wasOnline() const { return m_wasOnline; }

    // Whether a signed-out user is asked to sign in at `now`: 04:00 to 20:59 on the computer's
    // clock, in the time zone `zone` it has at that moment.
    static bool isSignInHour(const QDateTime &now, const QTimeZone &zone);

Q_SIGNALS:
    // A check has applied its outcome.
    void checkFinished();
    // The sign-in prompt has decided (whether or not it opened the window).
    void signInPromptFinished();

private:
    bool mayCheck() const;
    QCoro::Task<> runCheck();
    void applyGuardOutcome(const GuardPolicy::Outcome &outcome, const GuardFetch &result);
    void resetGuardRetry();
    void scheduleGuardRetry();
    void showGuardIfAllowed(const GuardStatus &status);
    QCoro::Task<> promptLoginIfWorkday(quint64 signInsBefore);
    QCoro::Task<> refreshAfterClose();
    QCoro::Task<> sendClientEvent(ClientEventKind kind);

    Parts m_parts;
    GuardOverlay *m_overlay = nullptr;
    Platform::WaitHandle m_debounce;
    Platform::WaitHandle m_retry;
    int m_retryStep = 0;
    bool m_needsRetry = false;
    bool m_wasOnline = true;
    bool m_checking = false;
    // Sign-ins so far, and their count when the running check began: a prompt decided on an
    // answer from before a sign-in is not shown.
    quint64 m_signIns = 0;
    quint64 m_signInsAtCheck = 0;
};

} // namespace Morvane
