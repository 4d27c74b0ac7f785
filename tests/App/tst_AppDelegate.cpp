// The delegate: the main-window rule and the remembered request, the launch sequence with fakes
// for what comes from later subsystems, the guard check's triggers, and today's day key.

#include "DelegateHarness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSystemTrayIcon>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace DelegateTest;
using namespace std::chrono_literals;

namespace {

// Each path serves both to set the fake's reply and to count the requests that arrived, so the two
// cannot drift apart.
const QString kGuard = u"/api/v1/guard"_s;
const QString kDayItems = u"/api/v1/day-items"_s;
const QString kClientEvent = u"/api/v1/client-event"_s;

// Takes the complete fixture and changes one field, so the reply keeps the shape the client
// parses.
QByteArray guardReply(bool active)
{
    return TestSupport::mutated(TestSupport::fixture(u"guard.json"_s), u"guardActive"_s, active);
}

// Keeps the order and number of the requests: a body without a readable kind adds an empty string
// instead of being dropped.
QStringList eventKinds(const QList<FakeBackend::Request> &requests)
{
    QStringList out;
    for (const auto &r : requests)
        out.append(QJsonDocument::fromJson(r.body).object().value(u"kind"_s).toString());
    return out;
}

} // namespace

class TestAppDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row; it delivers events still
    // queued from the one before, so they do not land in the middle of the next.
    void init() { QCoreApplication::processEvents(); }

    void mainWindowRule_data()
    {
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("onboardingUp");
        QTest::addColumn<bool>("overlayShowing");
        QTest::addColumn<bool>("opens");

        // Each later row puts exactly one obstacle in the way, so a refusal can be traced to it.
        QTest::addRow("nothing in the way") << true << false << false << true;
        QTest::addRow("no session published") << false << false << false << false;
        QTest::addRow("onboarding up or opening") << true << true << false << false;
        QTest::addRow("overlay showing") << true << false << true << false;
    }

    void mainWindowRule()
    {
        QFETCH(bool, published);
        QFETCH(bool, onboardingUp);
        QFETCH(bool, overlayShowing);
        QFETCH(bool, opens);

        // Launched where it can be, so that the overlay exists.
        DelegateHarness h({.token = true}, {.onboardingDone = false, .published = published});
        h.launch();
        // Must follow launch(): with the onboarding not done, the launch opens it and leaves up
        // true, which would block the first row as well.
        h.onboarding->up = onboardingUp;
        // Null in the row without a published session, where the launch stops before an overlay is
        // made.
        if (h.overlay)
            h.overlay->showing = overlayShowing;
        h.session().setSelectedTab(AppTab::woche);
        h.installOpener();
        const int activations = h.activations;

        // True in every row: the return value does not tell whether the window was allowed to
        // open.
        QVERIFY(h.delegate->applicationShouldHandleReopen());
        QCOMPARE(h.opens, opens ? 1 : 0);
        h.delegate->statusItemClicked();
        QCOMPARE(h.opens, opens ? 2 : 0);
        // Whatever tab was selected stays; only the click activates.
        QCOMPARE(h.session().selectedTab(), AppTab::woche);
        // The click activates the application even where the window is refused, while the reopen
        // before it does not. Hence one more than the baseline in all rows.
        QCOMPARE(h.activations, activations + 1);
        // A refused request is dropped, not remembered; only one that was allowed but had no
        // opener yet is kept.
        QVERIFY(!h.slots.pendingMainWindowOpen);
    }

    void requestBeforeTheOpenerIsRemembered()
    {
        DelegateHarness h;
        // Two requests without an opener, and without a launch. What is remembered is a flag, not
        // a count, so they lead to a single open further down.
        h.delegate->openMainWindowIfAllowed();
        h.delegate->applicationShouldHandleReopen();
        QVERIFY(h.slots.pendingMainWindowOpen);

        h.installOpener();
        QVERIFY(!h.slots.pendingMainWindowOpen);
        QCOMPARE(h.opens, 0); // after the current work, not from inside the installation
        QTRY_COMPARE(h.opens, 1);
        // Installed anew (as the commands are evaluated again): nothing is owed any more.
        h.installOpener();
        QCoreApplication::processEvents();
        QCOMPARE(h.opens, 1);
    }

    void showMainWindow()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.launch();
        QSignalSpy tabChanges(&h.session(), &AppSession::selectedTabChanged);
        // Launch asked before any opener existed.
        QVERIFY(h.slots.pendingMainWindowOpen);
        QCOMPARE(h.activations, 1);
        h.installOpener();
        QTRY_COMPARE(h.opens, 1);

        h.session().setSelectedTab(AppTab::einstellungen);
        h.delegate->showMainWindow(AppTab::heute);
        QCOMPARE(h.session().selectedTab(), AppTab::heute);
        // With an opener installed the call reaches it directly, so no event loop turn is needed
        // here, unlike for the remembered request above.
        QCOMPARE(h.opens, 2);
        QCOMPARE(h.activations, 2);
        // The same tab again is not written.
        h.delegate->showMainWindow(AppTab::heute);
        // One change from selecting the settings by hand and one from the first showMainWindow();
        // the spy was placed after the launch, so nothing earlier counts. The opener still ran the
        // second time, which makes three opens.
        QCOMPARE(tabChanges.count(), 2);
        QCOMPARE(h.opens, 3);
    }

    void launchWithTheOnboardingDone()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        // Starts on another tab, so that finding "Heute" selected below proves the launch chose
        // it.
        h.session().setSelectedTab(AppTab::woche);
        h.launch();

        QVERIFY(h.delegate->hasLaunched());
        QCOMPARE(h.delegate->session(), &h.session());
        QCOMPARE(h.focusInstalls, 1);
        QCOMPARE(h.removedNotifications, QStringList{u"evening-close"_s});
        QVERIFY(h.delegate->statusItem());
        QVERIFY(h.delegate->statusItem()->trayIcon());
        // The onboarding is wired but not opened; the main window is asked for on "Heute".
        QCOMPARE(h.onboarding->client, h.session().client());
        QVERIFY(h.onboarding->onClose && h.onboarding->onFinished);
        QVERIFY(h.onboarding->opens.isEmpty());
        QCOMPARE(h.session().selectedTab(), AppTab::heute);
        QVERIFY(h.slots.pendingMainWindowOpen);
        // The timer, the live stream and the first guard check.
        QVERIFY(h.delegate->dayTimer() && h.delegate->dayTimer()->isActive());
        QCOMPARE(std::chrono::milliseconds(h.delegate->dayTimer()->interval()), AppDelegate::dayTimerInterval);
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().openStreams() == 1; }));
        // The first check is debounced like any other: it is pending, and no guard request has
        // gone out until the test fires the wait.
        QCOMPARE(h.pendingDebounces(), 1);
        QCOMPARE(h.backend().count("GET", kGuard), 0);

        // Placed before the wait is fired, so that the end of the check cannot be missed.
        QSignalSpy checked(h.delegate->guardCheck(), &GuardCheckScheduler::checkFinished);
        QVERIFY(h.waits.fireLast());
        QVERIFY(checked.wait());
        QCOMPARE(h.backend().count("GET", kGuard), 1);
        QCOMPARE(h.backend().count("GET", kDayItems), 1); // the status item comes with every check

        // The menu's update check now reaches the updater.
        h.slots.checkForUpdatesAction();
        QCOMPARE(h.updateChecks, 1);
    }

    void firstLaunchOpensTheOnboarding()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = false});
        // Installed before the launch, so that a request for the main window would show up as an
        // open instead of staying remembered.
        h.installOpener();
        h.launch();
        QCOMPARE(h.onboarding->opens, (QList<FakeOnboarding::Open>{{OnboardingStep::welcome, false}}));
        // Gives a deferred open its chance to run before the counter is expected to be zero.
        QCoreApplication::processEvents();
        QCOMPARE(h.opens, 0);
        QVERIFY(!h.slots.pendingMainWindowOpen);
        QCOMPARE(h.activations, 0);
    }

    void finishingTheOnboarding()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = false});
        h.installOpener();
        h.launch();
        h.session().setSelectedTab(AppTab::woche);
        QVERIFY(h.waits.fireLast()); // the launch's own check is done with
        // Counts every wait ever started, fired ones included, so the difference below is exactly
        // what finishing the onboarding adds.
        const qsizetype waitsBefore = h.waits.count();

        // The fake takes its window down before calling back; were it still up, the main-window
        // rule would refuse the open expected below.
        h.onboarding->finish();
        // The close schedules a guard check, the finish shows "Heute".
        QCOMPARE(h.waits.count(), waitsBefore + 1);
        QCOMPARE(h.waits.last().delay, GuardCheckScheduler::debounceWait);
        QCOMPARE(h.session().selectedTab(), AppTab::heute);
        QCOMPARE(h.opens, 1);
        // The launch itself did not activate anything because it opened the onboarding, so this
        // one belongs to the finish.
        QCOMPARE(h.activations, 1);
    }

    void launchStopsEarly_data()
    {
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("reopenOpens");
        QTest::addRow("no session published") << false << false;
        QTest::addRow("not the application itself") << true << true;
    }

    void launchStopsEarly()
    {
        QFETCH(bool, published);
        QFETCH(bool, reopenOpens);
        // The two conditions are set opposite to each other, so each row stops the launch for one
        // reason only: no session, or not the application itself.
        DelegateHarness h({.token = true}, {.onboardingDone = true, .published = published, .application = !published});
        h.installOpener();
        h.launch();

        QVERIFY(!h.delegate->hasLaunched());
        QVERIFY(!h.delegate->session());
        QVERIFY(!h.delegate->statusItem());
        QVERIFY(!h.delegate->dayTimer());
        QVERIFY(!h.delegate->guardCheck());
        QCOMPARE(h.focusInstalls, 0);
        QVERIFY(h.removedNotifications.isEmpty());
        QCOMPARE(h.waits.count(), 0);
        // Absence can only be shown by letting time pass: the whole 200 ms have to run out without
        // a request.
        QVERIFY(!FakeBackend::waitFor([&] { return !h.backend().requests().isEmpty(); }, 200ms));
        // The slot can be called without a launch, but it is not connected to the updater then.
        h.slots.checkForUpdatesAction();
        QCOMPARE(h.updateChecks, 0);
        QCOMPARE(h.opens, 0);

        // Reopening depends on the published session, not on a completed launch, so the row with a
        // session opens the window even though the delegate never launched.
        h.delegate->applicationShouldHandleReopen();
        QCOMPARE(h.opens, reopenOpens ? 1 : 0);
    }

    void markerOfAnOverlayThatWasUp_data()
    {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<int>("reports");
        QTest::addColumn<QByteArray>("afterwards"); // empty: no file

        // A marker of another day is removed without a report. One of the test clock's day is
        // reported once and then gains a second line, which keeps the next launch from reporting
        // it again.
        QTest::addRow("none") << QByteArray() << 0 << QByteArray();
        QTest::addRow("of another day") << QByteArray("2025-03-03\n") << 0 << QByteArray();
        QTest::addRow("of today") << QByteArray("2025-03-04\n") << 1 << QByteArray("2025-03-04\nreported\n");
        QTest::addRow("of today, reported") << QByteArray("2025-03-04\nreported\n") << 0
                                            << QByteArray("2025-03-04\nreported\n");
    }

    void markerOfAnOverlayThatWasUp()
    {
        QFETCH(QByteArray, marker);
        QFETCH(int, reports);
        QFETCH(QByteArray, afterwards);

        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("POST", kClientEvent, FakeBackend::Reply{.status = 204});
        // chopped(1) takes off the final newline of the row's bytes before they are handed to
        // write().
        if (!marker.isEmpty())
            QVERIFY(h.delegate->marker().write(QString::fromUtf8(marker.chopped(1))));
        // The row that is already reported needs its exact two lines, so the file is overwritten
        // directly, replacing what write() left.
        if (marker.contains("reported")) {
            QFile file(h.delegate->marker().filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(marker);
        }
        h.launch();

        // The row with a report can stop waiting as soon as it arrives; the others have to sit out
        // the 200 ms to show that none comes.
        if (reports)
            QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("POST", kClientEvent) == reports; }));
        else
            QVERIFY(!FakeBackend::waitFor([&] { return h.backend().count("POST", kClientEvent) > 0; }, 200ms));
        QCOMPARE(eventKinds(h.backend().requests("POST", kClientEvent)),
                 reports ? QStringList{u"guard_marker"_s} : QStringList());
        QFile file(h.delegate->marker().filePath());
        // An empty expectation means the launch must leave no file behind, not an empty one.
        if (afterwards.isEmpty()) {
            QVERIFY(!file.exists());
        } else {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), afterwards);
        }
    }

    void systemEventsMakeOneCheck()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        h.launch();
        QSignalSpy checked(h.delegate->guardCheck(), &GuardCheckScheduler::checkFinished);

        Q_EMIT h.systemEvents->didWake();
        Q_EMIT h.systemEvents->sessionDidBecomeActive();
        Q_EMIT h.systemEvents->screenUnlocked();
        // Each restarted the wait; only the last is still waiting.
        QCOMPARE(h.pendingDebounces(), 1);
        QVERIFY(h.waits.fireLast());
        QVERIFY(checked.wait());
        // Has to time out: a second signal within 200 ms would mean that a replaced wait still ran
        // its check.
        QVERIFY(!checked.wait(200));
        QCOMPARE(h.backend().count("GET", kGuard), 1);
    }

    void anOwedCheckRunsWhenTheNetworkReturns()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", kGuard, FakeBackend::error(503, u"busy"_s, u"Später"_s));
        h.launch();
        QSignalSpy checked(h.delegate->guardCheck(), &GuardCheckScheduler::checkFinished);
        QVERIFY(h.waits.fireLast());
        QVERIFY(checked.wait());
        // The 503 leaves the check owed, which is what the network's return acts on.
        QVERIFY(h.delegate->guardCheck()->needsRetry());

        h.backend().on("GET", kGuard, FakeBackend::json(200, guardReply(false)));
        // Going down first makes the following true a real return of the network.
        Q_EMIT h.pathMonitor->pathChanged(false);
        Q_EMIT h.pathMonitor->pathChanged(true);
        // No wait is fired here, and the test waits never fire by themselves, so the owed check
        // runs without going through the debounce.
        QVERIFY(checked.wait());
        QCOMPARE(h.backend().count("GET", kGuard), 2);
        QVERIFY(!h.delegate->guardCheck()->needsRetry());
    }

    void timerRefreshesTheStatusItem()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", kDayItems, FakeBackend::json(200, TestSupport::fixture(u"day-items.json"_s)));
        h.launch();
        // Called directly instead of waiting for the real timer's interval to pass.
        h.delegate->dayTimerFired();
        QVERIFY(FakeBackend::waitFor([&] { return h.delegate->statusItem()->lastDay().has_value(); }));
        // Exactly one, because the launch's guard check, which would fetch the day items as well,
        // is still held in its wait.
        QCOMPARE(h.backend().count("GET", kDayItems), 1);
    }

    void overlayCloseRefreshes()
    {
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", TodayTest::kToday, TodayTest::dayReply(TodayTest::day()));
        h.launch();
        QVERIFY(h.overlay && h.overlay->onClosed);
        h.overlay->onClosed();
        // The launch has requested neither the day items nor the day by now, so the single request
        // of each comes from the close.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend().count("GET", kDayItems) == 1; }));
        QCOMPARE(h.backend().count("GET", TodayTest::kToday), 1);
    }

    // The overlay held the keyboard: once it is down the main window is activated, or the
    // onboarding window brought forward while it is up (its open does only that then).
    void overlayCloseHandsTheKeyboardOn_data()
    {
        QTest::addColumn<bool>("onboardingUp");
        QTest::addRow("main window") << false;
        QTest::addRow("onboarding window") << true;
    }
    void overlayCloseHandsTheKeyboardOn()
    {
        QFETCH(bool, onboardingUp);
        // With the onboarding done, the launch opens no onboarding window, so the row alone
        // decides whether one is up.
        DelegateHarness h({.token = true}, {.onboardingDone = true});
        h.backend().on("GET", TodayTest::kToday, TodayTest::dayReply(TodayTest::day()));
        h.launch();
        QVERIFY(h.overlay && h.overlay->onClosed);
        h.onboarding->up = onboardingUp;
        const qsizetype opens = h.onboarding->opens.size();
        // The launch has already activated once by asking for the main window, so the test
        // compares differences rather than totals.
        const int activations = h.activations;
        h.overlay->onClosed();
        QCOMPARE(h.activations - activations, onboardingUp ? 0 : 1);
        QCOMPARE(h.onboarding->opens.size() - opens, onboardingUp ? 1 : 0);
    }

    void standInOnboarding()
    {
        int shown = 0;
        QStringList calls;
        // This is the application's own OnboardingStandIn, not the recording fake of the harness.
        OnboardingStandIn standIn([&] { ++shown; });
        standIn.setOnClose([&] { calls.append(u"close"_s); });
        standIn.setOnFinished([&] { calls.append(u"finished"_s); });

        standIn.open(OnboardingStep::welcome, false);
        QVERIFY(calls.isEmpty()); // never from inside the call
        // The order matters: the close is reported before the finish, the same sequence
        // FakeOnboarding::finish() plays.
        QTRY_COMPARE(calls, (QStringList{u"close"_s, u"finished"_s}));

        // A request to sign in shows the main window and closes nothing (a close would ask for
        // another guard check, and that check would ask again).
        standIn.open(OnboardingStep::login, true);
        QTRY_COMPARE(shown, 1);
        // Still the two calls from the first open: the sign-in request added neither a close nor a
        // finish.
        QCOMPARE(calls.size(), 2);
        QVERIFY(!standIn.isUpOrOpening());
    }

};

// The launch creates a tray icon, which needs a QApplication; QTEST_MAIN provides it when Qt
// Widgets is in use.
QTEST_MAIN(TestAppDelegate)
#include "tst_AppDelegate.moc"
