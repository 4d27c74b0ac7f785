/*
 * Builds an AppDelegate whose surroundings a test can hold still and steer by hand. The
 * constructor writes the starting settings, fills a DelegateParts with fakes and counters and
 * moves it into the delegate; launch() then runs the launch sequence. The delegate owns the
 * onboarding, the overlay and the event sources, while the harness keeps plain pointers through
 * which a test sets state or emits signals. Waits started through the harness do not run out by
 * themselves, so a scheduled check stays pending until a test fires it.
 */
#pragma once

// A delegate over a session of the fake backend, with the waits, the onboarding window, the
// overlay, the updater and the system events played by the test, and its process-wide slots
// of its own:
//
//   DelegateHarness h({.token = true}, {.onboardingDone = true});
//   h.launch();

#include "SessionHarness.h"
#include "TestWaits.h"

#include "Morvane/App/Root/AppDelegate.h"
#include "Morvane/App/Sync/LiveSync.h"
#include "Morvane/App/Tray/StatusItem.h"
#include "Platform/SettingsStore.h"

#include <QDBusConnection>

namespace DelegateTest {

class FakeOnboarding final : public Morvane::OnboardingHost
{
public:
    struct Open
    {
        Morvane::OnboardingStep step;
        bool loggedOut;
        // Lets a test compare the whole list of opens in one QCOMPARE.
        bool operator==(const Open &) const = default;
    };

    bool up = false;
    QList<Open> opens;
    Morvane::APIClient *client = nullptr;
    std::function<void()> onClose;
    std::function<void()> onFinished;

    bool isUpOrOpening() const override { return up; }
    void setClient(Morvane::APIClient *c) override { client = c; }
    void setOnClose(std::function<void()> f) override { onClose = std::move(f); }
    void setOnFinished(std::function<void()> f) override { onFinished = std::move(f); }
    void open(Morvane::OnboardingStep step, bool loggedOut) override
    {
        // Recorded even while the window is already up, since the delegate also calls this to
        // bring it forward.
        opens.append({step, loggedOut});
        up = true;
    }
    // The user went through to the end: the window closes, then the onboarding finishes.
    void finish()
    {
        // Cleared before the callbacks, because the main window is refused while isUpOrOpening()
        // is true. Both callbacks must have been set, as launch() does: calling an empty
        // std::function throws.
        up = false;
        onClose();
        onFinished();
    }
};

class FakeOverlay final : public Morvane::OverlayHost
{
public:
    bool showing = false;
    int shows = 0;
    std::function<void()> onClosed;

    bool isShowing() const override { return showing; }
    bool show(const Morvane::GuardStatus &, bool) override
    {
        ++shows;
        showing = true;
        return true;
    }
    void setOnClosed(std::function<void()> f) override { onClosed = std::move(f); }
};

class FakeUpdater final : public Morvane::Updater
{
public:
    // Points into the harness: the updater is moved into the delegate, and the count has to stay
    // readable from the test.
    int *checks;
    explicit FakeUpdater(int *counter) : checks(counter) {}
    void checkForUpdates() override { ++*checks; }
};

struct Setup
{
    bool onboardingDone = false;
    bool published = true;    // the session was published for the delegate
    bool application = true;  // the process is the application itself
};

} // namespace DelegateTest

struct DelegateHarness
{
    explicit DelegateHarness(SessionTest::Start start = {.token = true}, DelegateTest::Setup setup = {})
        : sessions(std::move(start))
        , standard(sessions.dir.filePath(QStringLiteral("standard.json")))
    {
        sessions.backend().serveEventStream(QStringLiteral("/api/v1/events"));
        standard.setValue(QStringLiteral("onboardingDone"), setup.onboardingDone);

        Morvane::DelegateParts parts;
        Morvane::AppSession *session = sessions.session.get();
        parts.session = [session, published = setup.published]() { return published ? session : nullptr; };
        parts.runsAsApplication = [application = setup.application] { return application; };
        parts.slots = &slots;
        parts.updater = std::make_unique<DelegateTest::FakeUpdater>(&updateChecks);
        auto ownedOnboarding = std::make_unique<DelegateTest::FakeOnboarding>();
        // Taken before the move, which leaves ownedOnboarding null.
        onboarding = ownedOnboarding.get();
        parts.onboarding = std::move(ownedOnboarding);
        parts.marker = Morvane::GuardMarker{sessions.dir.filePath(QStringLiteral("marker"))};
        // A factory, so the overlay pointer stays null until the delegate calls it; a test whose
        // launch may stop early has to check it first.
        parts.overlay = [this](Morvane::AppSession *, Morvane::GuardMarker) {
            auto owned = std::make_unique<DelegateTest::FakeOverlay>();
            overlay = owned.get();
            return owned;
        };
        parts.standardDefaults = &standard;
        // QCoro tasks start eagerly, so the identifiers are recorded before the call returns and
        // can be compared right after launch().
        parts.removeNotifications = [this](QStringList identifiers) -> QCoro::Task<> {
            removedNotifications.append(identifiers);
            co_return;
        };
        parts.installTextFieldFocusObservers = [this] { ++focusInstalls; };
        parts.statusItem = [this](Morvane::APIClient *client) {
            return std::make_unique<Morvane::StatusItem>(client, nullptr, [this] {
                return Morvane::AppDelegate::todayKey(sessions.clock.now());
            });
        };
        // The harness registers no bus connection named "none", so both are unconnected and the
        // events come from the test emitting the signals.
        auto events = std::make_unique<Platform::SystemEvents>(QDBusConnection(QStringLiteral("none")),
                                                               QDBusConnection(QStringLiteral("none")));
        systemEvents = events.get();
        parts.systemEvents = std::move(events);
        auto path = std::make_unique<Platform::NetworkPath>();
        pathMonitor = path.get();
        parts.pathMonitor = std::move(path);
        parts.clock = &sessions.clock;
        parts.waits = &waits;
        parts.activate = [this] { ++activations; };
        // Comes last because the parts hold addresses of harness members and lambdas that capture
        // this; the harness must therefore stay where it was built.
        delegate = std::make_unique<Morvane::AppDelegate>(std::move(parts));
    }

    ~DelegateHarness()
    {
        // The live stream would otherwise wait for the next connection.
        sessions.session->liveSync()->stop();
    }

    void launch() { delegate->applicationDidFinishLaunching(); }
    // Counts the opener's calls.
    void installOpener()
    {
        Morvane::AppDelegate::installMainWindowOpener([this] { ++opens; }, slots);
    }
    FakeBackend &backend() { return sessions.backend(); }
    Morvane::AppSession &session() { return *sessions.session; }

    // Debounced guard checks still waiting: 2 s waits that are pending.
    int pendingDebounces() const
    {
        int n = 0;
        // A restarted debounce leaves its cancelled predecessors in the record, so pending() has
        // to sort them out: three events in a row give one here, not three.
        for (const auto &w : waits.pending()) {
            if (w.delay == Morvane::GuardCheckScheduler::debounceWait)
                ++n;
        }
        return n;
    }

    // Declaration order matters: members are destroyed in reverse, so the delegate goes first,
    // while the settings, waits, slots and session it points to still exist.
    SessionHarness sessions;
    Platform::SettingsStore standard;
    TestSupport::TestWaits waits;
    Morvane::DelegateSlots slots;
    DelegateTest::FakeOnboarding *onboarding = nullptr;
    DelegateTest::FakeOverlay *overlay = nullptr;
    Platform::SystemEvents *systemEvents = nullptr;
    Platform::NetworkPath *pathMonitor = nullptr;
    int updateChecks = 0;
    int focusInstalls = 0;
    int activations = 0;
    int opens = 0;
    QStringList removedNotifications;
    std::unique_ptr<Morvane::AppDelegate> delegate;
};
