#pragma once

// When the application asks the server whether the guard is active, and what it does with the
// answer: a check runs 2 s after launch, wake, session activation, screen unlock or the closing
// of the onboarding window (the last of a burst wins), again 5, 15 and 60 s after failed
// checks, and at once when the network comes back while a check is still owed.

#include "Morvane/App/RefreshStep.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/Guard/GuardPolicy.h"
#include "Morvane/Guard/GuardStatus.h"
#include "Platform/Clock.h"
#include "Platform/Waits.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <array>
#include <chrono>
#include <optional>

namespace Morvane {

class APIClient;

// The guard overlay as the check sees it; the overlay controller implements it.
class GuardOverlay
{
public:
    virtual ~GuardOverlay() = default;
    // From a successful show until the close begins.
    virtual bool isShowing() const = 0;
    // Covers the screens for `status`; false when the overlay did not go up.
    virtual bool show(const GuardStatus &status, bool previewsExistingPlan) = 0;
};

// The first-run and sign-in window as the check sees it; the onboarding controller implements it.
class OnboardingWindow
{
public:
    virtual ~OnboardingWindow() = default;
    // The window is up, or an open is under way.
    virtual bool isUpOrOpening() const = 0;
    // Opens the window at its sign-in step, for a signed-out user.
    virtual void openSignIn() = 0;
};

// Sends the calendar fingerprints; the calendar report implements it. Never throws.
class CalendarReporter
{
public:
    virtual ~CalendarReporter() = default;
    // `client` outlives the call.
    virtual QCoro::Task<> report(APIClient *client) = 0;
};

// The day key kept in the overlay's crash marker, if any; the guard marker implements it.
class GuardMarkerReader
{
public:
    virtual ~GuardMarkerReader() = default;
    // Never fails: a missing or unreadable marker is none.
    virtual std::optional<QString> read() const = 0;
};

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

    // Whether a signed-out user is asked to sign in at `now`: 04:00 to 20:59 in Berlin,
    // whatever the process's time zone.
    static bool isSignInHour(const QDateTime &now);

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
    QCoro::Task<> promptLoginIfWorkday();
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
};

} // namespace Morvane
