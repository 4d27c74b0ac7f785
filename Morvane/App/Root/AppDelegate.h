#pragma once

// The application delegate: the process's launch sequence, its reactions to wake, session
// activation, screen unlock and the network, the 30-second status timer, the live stream, the
// guard check, and the rule by which the main window opens. It lives until the process ends.
// Main thread only.

#include "Morvane/App/Root/OnboardingHost.h"
#include "Morvane/App/Root/OverlayHost.h"
#include "Morvane/App/Sync/GuardCheckScheduler.h"
#include "Morvane/App/Window/AppTab.h"
#include "Morvane/GuardCore/GuardMarker.h"
#include "Morvane/Update/Updater.h"
#include "Platform/NetworkPath.h"
#include "Platform/SystemEvents.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class Clock;
class SettingsStore;
class WaitSource;
} // namespace Platform

namespace Morvane {

class APIClient;
class AppSession;
class DockBadge;
class StatusItem;

// The delegate's process-wide members: one each per process, touched on the main thread only.
struct DelegateSlots
{
    // Opens the window "main"; installed by the application object, the latest one wins.
    std::function<void()> mainWindowOpener;
    // The main window was asked for before an opener existed.
    bool pendingMainWindowOpen = false;
    // "Nach Updates suchen …": nothing until a launch replaces it.
    std::function<void()> checkForUpdatesAction = [] {};

    static DelegateSlots &process();
};

// What the delegate works with. Everything left empty is the application's own.
struct DelegateParts
{
    std::function<AppSession *()> session;   // AppSession::current
    // Whether this process is the application itself (the executable "morvane"), not a test
    // runner or another program that links it.
    std::function<bool()> runsAsApplication;
    DelegateSlots *slots = nullptr;          // DelegateSlots::process()
    std::unique_ptr<Updater> updater;        // the desktop's software centre
    std::unique_ptr<OnboardingHost> onboarding; // OnboardingStandIn
    std::unique_ptr<CalendarReporter> calendar; // none: no fingerprints are sent
    std::optional<GuardMarker> marker;       // GuardMarker::defaultLocation()
    std::function<std::unique_ptr<OverlayHost>(AppSession *, GuardMarker)> overlay; // NoOverlay
    Platform::SettingsStore *standardDefaults = nullptr; // SettingsStore::standard()
    // Removes our notifications with these identifiers; none: nothing to remove.
    std::function<QCoro::Task<>(QStringList)> removeNotifications;
    std::function<void()> installTextFieldFocusObservers; // the brand kit's
    // The tray icon with its launcher badge, for the session's client.
    std::function<std::unique_ptr<StatusItem>(APIClient *)> statusItem;
    std::unique_ptr<Platform::SystemEvents> systemEvents; // logind and the screen saver
    std::unique_ptr<Platform::NetworkPath> pathMonitor;
    Platform::Clock *clock = nullptr;        // the system clock
    Platform::WaitSource *waits = nullptr;   // real waits
    // Brings the application to the front, ignoring other applications.
    std::function<void()> activate;
};

class AppDelegate : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds dayTimerInterval = std::chrono::seconds(30);

    explicit AppDelegate(DelegateParts parts = {}, QObject *parent = nullptr);
    ~AppDelegate() override;

    // --- Platform callbacks ---
    // The launch sequence; once. Stops early (and the delegate stays passive) without a published
    // session or when the process is not the application itself.
    void applicationDidFinishLaunching();
    // Closing the last window never ends the process.
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    // A reopen (a second start of the application): the main-window rule; always true.
    bool applicationShouldHandleReopen();
    // A click on the status item: the main-window rule, then the application comes forward.
    void statusItemClicked();

    // --- The main window ---
    // Selects `tab` and brings the main window up and forward.
    void showMainWindow(AppTab tab);
    // Opens the main window unless no session was published, the onboarding window is up or
    // opening, or the overlay shows. Neither selects a tab nor activates.
    void openMainWindowIfAllowed();
    // Replaces the opener; a request made before it is carried out once, after the current work.
    static void installMainWindowOpener(std::function<void()> opener, DelegateSlots &slots = DelegateSlots::process());

    void checkForUpdates();

    // Today's day key ("yyyy-MM-dd") in Europe/Berlin; empty when that zone is unknown.
    static QString todayKey(const QDateTime &now = QDateTime::currentDateTimeUtc());

    // The status item of the application: the tray icon, tinted in the brand's colours, with the
    // launcher badge `badge` (none: no badge).
    static std::unique_ptr<StatusItem> makeStatusItem(APIClient *client, DockBadge *badge);

    // --- Launch steps and callbacks ---
    void startGuard();
    void observeSystemEvents();
    void startPathMonitor();
    void onboardingClosed();
    void onboardingFinished();
    void scheduleGuardCheck();
    void dayTimerFired();
    QCoro::Task<> refreshStatusItem();
    // Sets the Dock badge and the item from the kept summary. Launcher badges need no
    // permission on the desktop, so none is asked for.
    QCoro::Task<> requestBadgePermission();

    // --- State ---
    AppSession *session() const { return m_session; }
    bool hasLaunched() const { return m_launched; }
    OnboardingHost *onboarding() const { return m_onboarding.get(); }
    OverlayHost *overlay() const { return m_overlay.get(); }
    GuardCheckScheduler *guardCheck() const { return m_guard.get(); }
    StatusItem *statusItem() const { return m_statusItem.get(); }
    const QTimer *dayTimer() const { return m_dayTimer.get(); }
    Platform::SystemEvents *systemEvents() const { return m_systemEvents.get(); }
    const GuardMarker &marker() const { return m_marker; }

private:
    class MarkerReader;

    DelegateSlots &slots() const { return *m_slots; }
    void activate();
    void keyboardAfterOverlay();

    DelegateParts m_parts;
    DelegateSlots *m_slots;
    QPointer<AppSession> m_session;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<OnboardingHost> m_onboarding;
    std::unique_ptr<CalendarReporter> m_calendar;
    std::unique_ptr<Platform::NetworkPath> m_pathMonitor;
    std::unique_ptr<Platform::SystemEvents> m_systemEvents;
    GuardMarker m_marker;
    std::unique_ptr<MarkerReader> m_markerReader;
    std::unique_ptr<OverlayHost> m_overlay;
    std::unique_ptr<GuardCheckScheduler> m_guard;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<QTimer> m_dayTimer;
    bool m_launched = false;
    bool m_liveStarted = false;
};

} // namespace Morvane
