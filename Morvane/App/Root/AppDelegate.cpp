/*
 * Wires one launch of the application together, then routes its events. The constructor fills
 * empty parts with defaults; the launch builds the guard check, the status item, the timer and the
 * live stream on the published session, so that each step finds what it needs. Wake, network and
 * overlay events and a closed onboarding go on to the guard scheduler, while clicks and reopens
 * pass the main-window rule. Requests to open the window and the opener itself meet in the shared
 * DelegateSlots, so either may come first.
 */
#include "AppDelegate.h"

#include "Morvane/App/Sync/SyncLog.h"
#include "Morvane/App/Root/AppSession.h"
#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/App/Sync/LiveSync.h"
#include "Morvane/App/Tray/StatusItem.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/TextFieldFocus.h"
#include "Morvane/Update/SoftwareCentreUpdater.h"
#include "Platform/Clock.h"
#include "Platform/NetworkPath.h"
#include "Platform/SettingsStore.h"
#include "Platform/SystemEvents.h"
#include "Platform/TimeZones.h"
#include "Platform/Waits.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// A finished task for callbacks whose target is gone: the caller can await the result without a
// special case.
QCoro::Task<> nothing()
{
    co_return;
}

// Compares the whole file name: "/usr/bin/morvane" matches, "morvane-tests" does not.
bool isTheApplication()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() == u"morvane"_s;
}

} // namespace

// The marker as the guard check reads it.
class AppDelegate::MarkerReader final : public GuardMarkerReader
{
public:
    explicit MarkerReader(const GuardMarker &marker) : m_marker(marker) {}
    std::optional<QString> read() const override { return m_marker.read(); }

private:
    // A reference, not a copy: the delegate declares m_marker before m_markerReader, so the marker
    // is destroyed after its reader.
    const GuardMarker &m_marker;
};

DelegateSlots &DelegateSlots::process()
{
    static DelegateSlots slots;
    return slots;
}

// m_parts is declared before m_slots and m_marker, so their initialisers read the filled member
// and not the moved-from parameter. Keep that order in the header.
AppDelegate::AppDelegate(DelegateParts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_slots(m_parts.slots ? m_parts.slots : &DelegateSlots::process())
    , m_marker(m_parts.marker.value_or(GuardMarker::defaultLocation()))
{
    m_updater = m_parts.updater ? std::move(m_parts.updater) : std::make_unique<SoftwareCentreUpdater>();
    if (m_parts.onboarding) {
        m_onboarding = std::move(m_parts.onboarding);
    } else {
        QPointer<AppDelegate> weak(this);
        m_onboarding = std::make_unique<OnboardingStandIn>([weak] {
            if (!weak)
                return;
            weak->openMainWindowIfAllowed();
            weak->activate();
        });
    }
    m_calendar = std::move(m_parts.calendar);
    m_pathMonitor = m_parts.pathMonitor ? std::move(m_parts.pathMonitor) : std::make_unique<Platform::NetworkPath>();
    m_markerReader = std::make_unique<MarkerReader>(m_marker);
    // From here on the clock and the waits are never null; startGuard dereferences the clock
    // unchecked.
    if (!m_parts.clock)
        m_parts.clock = &Platform::Clock::system();
    if (!m_parts.waits)
        m_parts.waits = &Platform::WaitSource::system();
}

// Defined here because the header knows StatusItem and MarkerReader only by declaration, and their
// unique_ptr members need the complete types to delete them.
AppDelegate::~AppDelegate() = default;

void AppDelegate::activate()
{
    if (m_parts.activate)
        m_parts.activate();
}

// --- Launch ---

void AppDelegate::applicationDidFinishLaunching()
{
    // m_launched is set only after the session and application checks below, so a launch that
    // stopped early can be tried again.
    if (m_launched)
        return;
    AppSession *session = m_parts.session ? m_parts.session() : AppSession::current();
    if (!session)
        return;
    const bool application = m_parts.runsAsApplication ? m_parts.runsAsApplication() : isTheApplication();
    if (!application)
        return;
    m_session = session;
    m_launched = true;

    if (m_parts.installTextFieldFocusObservers)
        m_parts.installTextFieldFocusObservers();
    else
        TextFieldFocus::installTextFieldFocusObservers();

    if (m_parts.removeNotifications)
        m_parts.removeNotifications({u"evening-close"_s});

    QPointer<AppDelegate> weak(this);
    // The slots can outlive this delegate, so the action holds a weak pointer and does nothing
    // once the delegate is gone.
    slots().checkForUpdatesAction = [weak] {
        if (weak)
            weak->checkForUpdates();
    };

    GuardCheckScheduler::Parts guard;
    guard.client = session->client();
    guard.onboarding = m_onboarding.get();
    guard.calendar = m_calendar.get();
    guard.marker = m_markerReader.get();
    // The status item does not exist yet. refreshStatusItem looks it up at each call and ends at
    // once while there is none.
    guard.refreshStatusItem = [weak]() -> QCoro::Task<> { return weak ? weak->refreshStatusItem() : nothing(); };
    QPointer<TodayModel> today(session->todayModel());
    guard.refreshDay = [today]() -> QCoro::Task<> { return today ? today->refreshAsync() : nothing(); };
    guard.clock = m_parts.clock;
    guard.waits = m_parts.waits;
    m_guard = std::make_unique<GuardCheckScheduler>(std::move(guard));

    // Needs m_guard, which receives the overlay and may have to report the marker right away.
    startGuard();

    // The status item with its launcher badge.
    if (m_parts.statusItem) {
        m_statusItem = m_parts.statusItem(session->client());
    } else {
        auto *badge = new DockBadge(DockBadge::defaultDesktopEntry(), QDBusConnection::sessionBus(), this);
        m_statusItem = makeStatusItem(session->client(), badge);
    }
    if (m_statusItem) {
        connect(m_statusItem.get(), &StatusItem::clicked, this, &AppDelegate::statusItemClicked);
        m_statusItem->install();
    }

    // The client and both callbacks are in place before open below can bring the window up.
    m_onboarding->setClient(session->client());
    m_onboarding->setOnClose([weak] {
        if (weak)
            weak->onboardingClosed();
    });
    m_onboarding->setOnFinished([weak] {
        if (weak)
            weak->onboardingFinished();
    });

    Platform::SettingsStore &defaults =
        m_parts.standardDefaults ? *m_parts.standardDefaults : Platform::SettingsStore::standard();
    // A missing key counts as false, so a first start leads to the onboarding; onboardingFinished
    // later takes the same two steps as this branch.
    if (defaults.boolValue(u"onboardingDone"_s, false)) {
        showMainWindow(AppTab::heute);
        requestBadgePermission();
    } else {
        m_onboarding->open(OnboardingStep::welcome, false);
    }

    observeSystemEvents();
    startPathMonitor();

    m_dayTimer = std::make_unique<QTimer>();
    m_dayTimer->setInterval(dayTimerInterval);
    connect(m_dayTimer.get(), &QTimer::timeout, this, &AppDelegate::dayTimerFired);
    m_dayTimer->start();

    // The live stream runs for the life of the process.
    LiveSync *live = session->liveSync();
    // Only substituted waits are passed on; otherwise the stream keeps what it already has.
    if (m_parts.waits != &Platform::WaitSource::system())
        live->setWaits(m_parts.waits);
    // Despite its name this is a weak pointer: it does not keep the session alive, and the day
    // step does nothing once the session is gone.
    QPointer<AppSession> strongEnough(session);
    RefreshStep liveStatus = [weak]() -> QCoro::Task<> { return weak ? weak->refreshStatusItem() : nothing(); };
    RefreshStep liveDay = [strongEnough]() -> QCoro::Task<> {
        return strongEnough ? strongEnough->todayModel()->refreshAsync() : nothing();
    };
    live->run(std::move(liveStatus), std::move(liveDay));

    scheduleGuardCheck();
}

void AppDelegate::startGuard()
{
    m_overlay = m_parts.overlay ? m_parts.overlay(m_session, m_marker) : std::make_unique<NoOverlay>();
    QPointer<AppDelegate> weak(this);
    m_overlay->setOnClosed([weak] {
        if (!weak)
            return;
        if (weak->m_guard)
            weak->m_guard->overlayDidClose();
        weak->keyboardAfterOverlay();
    });
    if (m_guard)
        m_guard->setOverlay(m_overlay.get());
    // The marker check stands first in the condition, so it runs even without a guard; only the
    // report depends on one.
    if (m_marker.checkAtLaunch(todayKey(m_parts.clock->now())) == GuardMarker::LaunchCheck::reportNow && m_guard)
        m_guard->reportGuardMarker(); // logged and sent there
}

// The overlay held the keyboard; without a hand-over no window would have it. The onboarding
// window, while up, comes forward (its open only does that then), else the main window.
void AppDelegate::keyboardAfterOverlay()
{
    if (m_onboarding && m_onboarding->isUpOrOpening())
        m_onboarding->openSignIn();
    else
        activate();
}

void AppDelegate::observeSystemEvents()
{
    m_systemEvents = m_parts.systemEvents ? std::move(m_parts.systemEvents) : std::make_unique<Platform::SystemEvents>();
    for (auto signal : {&Platform::SystemEvents::didWake, &Platform::SystemEvents::sessionDidBecomeActive,
                        &Platform::SystemEvents::screenUnlocked})
        connect(m_systemEvents.get(), signal, this, &AppDelegate::scheduleGuardCheck);
    // Started after the connections, so a signal sent while starting already finds its slot.
    m_systemEvents->start();
}

void AppDelegate::startPathMonitor()
{
    connect(m_pathMonitor.get(), &Platform::NetworkPath::pathChanged, this, [this](bool online) {
        if (m_guard)
            m_guard->pathChanged(online);
    });
    m_pathMonitor->start();
}

void AppDelegate::onboardingClosed()
{
    scheduleGuardCheck();
}

void AppDelegate::onboardingFinished()
{
    showMainWindow(AppTab::heute);
    requestBadgePermission();
}

void AppDelegate::scheduleGuardCheck()
{
    if (m_guard)
        m_guard->scheduleGuardCheck();
}

// --- Status item ---

std::unique_ptr<StatusItem> AppDelegate::makeStatusItem(APIClient *client, DockBadge *badge)
{
    // Being static, this has no access to m_parts.clock; the item's day key comes from the system
    // time.
    auto item = std::make_unique<StatusItem>(client, badge, [] { return todayKey(); });
    const Brand::Colors &colors = Brand::colors(Brand::ColorScheme::Light);
    item->setTints({colors.buddy1, colors.buddy2, colors.buddy3});
    return item;
}

void AppDelegate::dayTimerFired()
{
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its handle.
    refreshStatusItem();
}

QCoro::Task<> AppDelegate::refreshStatusItem()
{
    QPointer<StatusItem> item(m_statusItem.get());
    if (!item)
        co_return;
    // Neither the delegate nor the item is touched after the wait, so both may go away meanwhile.
    QCoro::Task<> refreshing = item->refresh();
    co_await refreshing;
}

QCoro::Task<> AppDelegate::requestBadgePermission()
{
    QPointer<AppDelegate> self(this);
    if (m_session && m_session->push()) {
        QPointer<PushCoordinator> push(m_session->push());
        QCoro::Task<int> asking = push->authorizationStatus();
        const int status = co_await asking;
        // The delegate may have been destroyed during the wait; m_statusItem below must not be
        // read then.
        if (!self)
            co_return;
        // A denial is only logged; the kept summary is shown either way.
        if (status == PushCoordinator::denied)
            qCInfo(lcGuardCheck, "Notifications are denied, no badge permission requested");
    }
    if (m_statusItem)
        m_statusItem->showKept();
}

void AppDelegate::statusItemClicked()
{
    openMainWindowIfAllowed();
    activate();
}

// --- The main window ---

void AppDelegate::showMainWindow(AppTab tab)
{
    // The tab is selected before the window is asked for, so that it opens on the right one.
    if (m_session)
        m_session->setSelectedTab(tab);
    // Without an opener the request becomes a flag, so several early requests lead to a single
    // opening. Unlike openMainWindowIfAllowed, this path checks neither the onboarding nor the
    // overlay.
    if (slots().mainWindowOpener)
        slots().mainWindowOpener();
    else
        slots().pendingMainWindowOpen = true;
    activate();
}

void AppDelegate::openMainWindowIfAllowed()
{
    // Asks for the published session rather than m_session, which stays empty until a launch has
    // gone through.
    const AppSession *published = m_parts.session ? m_parts.session() : AppSession::current();
    if (!published)
        return;
    if (m_onboarding && m_onboarding->isUpOrOpening())
        return;
    if (m_overlay && m_overlay->isShowing())
        return;
    if (slots().mainWindowOpener)
        slots().mainWindowOpener();
    else
        slots().pendingMainWindowOpen = true;
}

bool AppDelegate::applicationShouldHandleReopen()
{
    openMainWindowIfAllowed();
    return true;
}

void AppDelegate::installMainWindowOpener(std::function<void()> opener, DelegateSlots &slots)
{
    slots.mainWindowOpener = std::move(opener);
    if (!slots.pendingMainWindowOpen)
        return;
    // Cleared before the call is queued, so installing another opener meanwhile does not open the
    // window a second time.
    slots.pendingMainWindowOpen = false;
    // Runs from the event loop with its own copy of the opener, so a later replacement does not
    // affect this call.
    QTimer::singleShot(0, [call = slots.mainWindowOpener] {
        if (call)
            call();
    });
}

void AppDelegate::checkForUpdates()
{
    m_updater->checkForUpdates();
}

// The day turns at midnight in Berlin, not in UTC: in summer, 22:30 UTC is 00:30 there and already
// gives the next day's key.
QString AppDelegate::todayKey(const QDateTime &now) { return Platform::berlinDayKey(now); }

} // namespace Morvane
