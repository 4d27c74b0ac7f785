// The overlay controller with real windows on the two screens of the offscreen platform (the
// test runs with a screen layout), fades run by hand, and plain items standing in for the
// planning screen and the pointer view: show and close in every order, the generation rule,
// screen changes with and without a sheet, moving the form, the marker and the presentation mode.

#include "../Today/TodayHarness.h"
#include "tests/support/QueuedTurn.h"

#include "Morvane/Backend/KeychainTokenStore.h"
#include "Morvane/Guard/OverlayController.h"
#include "Morvane/Guard/OverlayFader.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "Morvane/Guard/SessionIdle.h"
#include "Morvane/GuardCore/GuardPolicy.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroTimer>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A keychain that never answers, as a locked one with its unlock prompt unanswered.
class SilentKeychain final : public KeychainBackend
{
public:
    // The lookup suspends for an hour, far longer than a test runs, so a caller that waited for
    // the token would hang with it. add() and remove() answer at once.
    QCoro::Task<KeychainLookup> entries() const override
    {
        co_await QCoro::sleepFor(std::chrono::hours(1));
        co_return {};
    }
    QCoro::Task<qint32> add(QByteArray) override { co_return 0; }
    QCoro::Task<qint32> remove() override { co_return 0; }
};

// Records fades; a fade-out ends when the test says so.
class ManualFader final : public OverlayFader
{
public:
    // One recorded fadeIn() call. The window is held in a QPointer, so a record that outlives its
    // window reads null instead of dangling.
    struct FadeIn
    {
        QPointer<QQuickWindow> window;
        double duration = 0;
        double delay = 0;
    };
    QList<FadeIn> fadeIns;
    // They wait in the order of the fadeOut() calls, and finishFadeOut() takes the oldest first.
    QList<std::function<void()>> fadeOuts; // completions still to come
    int stops = 0;

    // Only records the call and leaves the opacity alone, so a test reads exactly the opacity the
    // controller itself set.
    void fadeIn(QQuickWindow *window, double duration, double delay) override
    {
        fadeIns.append({window, duration, delay});
    }
    // Returns with the fade still pending, which holds a close half done until the test goes on.
    // The windows and the duration are not recorded.
    void fadeOut(const QList<QQuickWindow *> &, double, std::function<void()> completion) override
    {
        fadeOuts.append(std::move(completion));
    }
    void stop() override
    {
        // Counts calls even when no fade is running, so tests compare against an earlier count
        // rather than a fixed number.
        ++stops;
        fadeOuts.clear(); // a stopped fade-out never completes
    }
    void finishFadeOut()
    {
        // On an empty list QVERIFY returns from this helper, before takeFirst() could run on
        // nothing.
        QVERIFY(!fadeOuts.isEmpty());
        // Taken out of the list before it runs: the completion may call back into this fader, and
        // stop() clears the list.
        auto completion = fadeOuts.takeFirst();
        completion();
    }
};

// Both the served day and the day key in status() come from here, so the two agree.
TodayResponse openDay()
{
    TodayResponse d = TodayTest::minimalDay();
    d.weekend = false;
    return d;
}

GuardStatus status()
{
    GuardStatus s;
    s.dayKey = openDay().dayKey;
    s.weekday = true;
    s.guardActive = true;
    return s;
}

} // namespace

// A controller with its surroundings, built anew by a test that needs one. Members are destroyed
// in reverse order, so the controller, declared last, goes before the model, the presentation
// flags and the values its callbacks read through `this`.
struct OverlayFixture
{
    OverlayFixture()
    {
        // Served before the controller exists, so the planning view finds its day as soon as it
        // asks.
        h.serveToday(openDay());
        OverlayController::Parts parts;
        parts.model = h.model.get();
        parts.client = &h.net.client;
        parts.marker = GuardMarker{dir.path()};
        parts.presentation = &presentation;
        parts.makeForm = [](GuardPlanView *) {
            auto *item = new QQuickItem;
            item->setObjectName(u"form"_s);
            return item;
        };
        parts.makeSecondary = [](OverlayController *) {
            auto *item = new QQuickItem;
            item->setObjectName(u"pointer view"_s);
            return item;
        };
        // Evaluated anew at each call, so a test unplugs a screen by setting `screens`. An empty
        // list stands for the platform's screens and therefore cannot express "no screen".
        parts.screens = [this] { return screens.isEmpty() ? QGuiApplication::screens() : screens; };
        parts.pointer = [this] { return pointer; };
        // Counts the watchdogs asked for, which tells a new showing from a repeated one. They only
        // log, so a slow test is not ended by its own guard.
        parts.makeWatchdog = [this] {
            ++watchdogs;
            return std::make_unique<OverlayWatchdog>(OverlayWatchdog::Mode::logsOnly());
        };
        auto manual = std::make_unique<ManualFader>();
        // The plain pointer is taken before the move below empties `manual`. From then on the
        // controller owns the fader, and `fader` must not be used after the controller is gone.
        fader = manual.get();
        parts.fader = std::move(manual);
        // Delays are held until a test fires them, so the ten second skip delay needs no real
        // waiting.
        parts.viewServices.sleep = sleeps.sleep();
        controller = std::make_unique<OverlayController>(std::move(parts));
        controller->setOnClosed([this] { ++closed; });
    }

    // The parts of another controller over this fixture: plain items, no watchdog, fades by hand.
    OverlayController::Parts plainParts()
    {
        // The marker folder and the presentation flags are shared with the fixture's own
        // controller, so a test that uses these parts leaves f.controller unshown. Screens,
        // pointer and client stay unset unless the test fills them in.
        OverlayController::Parts parts;
        parts.model = h.model.get();
        parts.marker = GuardMarker{dir.path()};
        parts.presentation = &presentation;
        parts.makeForm = [](GuardPlanView *) { return new QQuickItem; };
        parts.makeSecondary = [](OverlayController *) { return new QQuickItem; };
        // A factory that returns null means no watchdog. That differs from an empty factory, which
        // selects the application's own.
        parts.makeWatchdog = [] { return std::unique_ptr<OverlayWatchdog>(); };
        parts.fader = std::make_unique<ManualFader>();
        return parts;
    }

    // Looks at the disk through a fresh GuardMarker, independent of what the controller believes.
    bool markerExists() const { return QFile::exists(GuardMarker{dir.path()}.filePath()); }
    // The names "L" and "R" come from the screen layout the test runs with. Null when the
    // controller has no window on that screen.
    QQuickWindow *windowOn(const QString &screenName) const
    {
        for (QQuickWindow *w : controller->windows()) {
            if (w->screen() && w->screen()->name() == screenName)
                return w;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    TodayHarness h;
    ManualSleep sleeps;
    PresentationFlags presentation;
    // owned by the controller
    ManualFader *fader = nullptr;
    QList<QScreen *> screens;
    QPoint pointer{1500, 400}; // on the right screen
    int watchdogs = 0;
    int closed = 0;
    std::unique_ptr<OverlayController> controller;
};

class TestOverlayController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tests rely on a left and a right screen. When this check fails, Qt Test runs none of the
    // test functions.
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

    void showCoversEveryScreen()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        QVERIFY(f.controller->isShowing());
        // The generation starts at 0; a successful show and an effective close each raise it by
        // one.
        QCOMPARE(f.controller->generation(), 1);
        QVERIFY(f.markerExists());
        QCOMPARE(f.watchdogs, 1);
        QVERIFY(f.presentation.guardIsUp());
        QCOMPARE(f.presentation.mode(), PresentationFlags::Mode::guarded);
        QCOMPARE(f.controller->windows().size(), 2);
        // The form on the screen under the pointer, the pointer view on the other.
        QCOMPARE(f.controller->formWindow(), f.windowOn(u"R"_s));
        // The pointer at x 1500 lies within 1280 to 2559, the span of the right screen.
        QCOMPARE(f.controller->formWindow()->geometry(), QRect(1280, 0, 1280, 800));
        QCOMPARE(f.controller->formItem()->size(), QSizeF(1280, 800));
        QCOMPARE(f.windowOn(u"L"_s)->contentItem()->childItems().value(0)->objectName(), u"pointer view"_s);
        for (QQuickWindow *w : f.controller->windows()) {
            QVERIFY(w->isVisible());
            QVERIFY(w->flags() & Qt::FramelessWindowHint);
            QVERIFY(w->flags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(w->contentItem()->opacity(), 0.0); // faded in from nothing
        }
        QCOMPARE(f.fader->fadeIns.size(), 2);
        // The fades are staggered in the order they were asked for: the first starts at once, the
        // second 0.08 later.
        QCOMPARE(f.fader->fadeIns.at(0).delay, 0.0);
        QCOMPARE(f.fader->fadeIns.at(1).delay, 0.08);
        QCOMPARE(f.fader->fadeIns.at(1).duration, 0.45);
        QVERIFY(f.controller->planView());
        // The way out appears only after its delay, and the manual sleep has not been fired.
        QCOMPARE(f.controller->planView()->skipVisible(), false);
    }

    void showWhileShowingChangesNothing()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        // Kept to compare identity: a second show that rebuilt the form would give another item.
        QQuickItem *form = f.controller->formItem();
        QVERIFY(!f.controller->show(status()));
        QCOMPARE(f.controller->generation(), 1);
        QCOMPARE(f.controller->formItem(), form);
        QCOMPARE(f.watchdogs, 1);
    }

    void showUnderTestsDoesNothing()
    {
        OverlayFixture f;
        // The flag is static and outlives this test. It is set around the one call, and the result
        // is checked only after the reset, because a failing QVERIFY returns at once and would
        // leave it set for later tests.
        GuardPolicy::setRunningTests(true);
        const bool shown = f.controller->show(status());
        GuardPolicy::setRunningTests(false);
        QVERIFY(!shown);
        QVERIFY(!f.markerExists());
        QVERIFY(f.controller->windows().isEmpty());
    }

    void unwritableMarkerKeepsTheOverlayDown()
    {
        OverlayFixture f;
        QFile blocker(f.dir.path() + u"/blocked"_s);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        OverlayController::Parts parts;
        parts.model = f.h.model.get();
        parts.marker = GuardMarker{blocker.fileName()}; // a file where the folder should be
        parts.presentation = &f.presentation;
        parts.makeForm = [](GuardPlanView *) { return new QQuickItem; };
        parts.makeWatchdog = [] { return std::unique_ptr<OverlayWatchdog>(); };
        OverlayController controller(std::move(parts));
        QVERIFY(!controller.show(status()));
        QVERIFY(!controller.isShowing());
        // A refused show does not count as a showing, so the generation stays at its start value.
        QCOMPARE(controller.generation(), 0);
        QVERIFY(!f.presentation.guardIsUp());
    }

    // The watchdog that ends the process watches from the show on, before the planning view is
    // built, however long the keyring takes to hand out the token for its report.
    void theWatchdogWatchesBeforeTheView()
    {
        OverlayFixture f;
        // The token store of this client sits on the silent keychain, so show() can return only if
        // it does not wait for the token.
        APIClient client(f.h.net.backend.baseUrl(), &f.h.net.session,
                         std::make_shared<KeychainTokenStore>(std::make_shared<SilentKeychain>()), std::nullopt);
        // The form factory captures this by reference and runs inside show(), by which time it
        // points to `made`. The null check covers a call during construction.
        OverlayController *controller = nullptr;
        bool watchedAtForm = false;
        OverlayController::Parts parts = f.plainParts();
        parts.client = &client;
        parts.makeForm = [&](GuardPlanView *) {
            watchedAtForm = controller && controller->watchdog();
            return new QQuickItem;
        };
        parts.makeWatchdog = nullptr; // the application's own
        OverlayController made(std::move(parts));
        controller = &made;
        QVERIFY(made.show(status()));
        QVERIFY(watchedAtForm);
        QVERIFY(made.watchdog());
        QCOMPARE(made.watchdog()->mode().kind, OverlayWatchdog::Mode::Kind::endsProcess);
        QCOMPARE(made.watchdog()->mode().report->baseURL, client.baseURL());
        made.close();
    }

    // While the session is idle past the release time the form's window lets go of the
    // keyboard (an X locker can then lock); the next input takes it again while up.
    void idleLetsGoOfTheKeyboard()
    {
        // Declared before the controller, which reads it by reference through idleTime and so has
        // to be destroyed first.
        std::chrono::milliseconds idle{0};
        OverlayFixture f;
        OverlayController::Parts parts = f.plainParts();
        parts.idleTime = [&] { return std::optional(idle); };
        parts.idleRelease = [] { return std::chrono::milliseconds(5s); };
        OverlayController controller(std::move(parts));
        QVERIFY(controller.show(status()));
        QVERIFY(!controller.isIdle());
        // Exactly the release time: the limit itself already counts as idle.
        idle = 5s;
        QTRY_VERIFY_WITH_TIMEOUT(controller.isIdle(), 3000);
        idle = 200ms; // a key press
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isIdle(), 3000);
        controller.close();
        // Well past the five seconds, so a poll still running after the close would turn isIdle()
        // true.
        idle = 10s;
        // That nothing happens cannot be awaited with QTRY, so the test lets two poll intervals
        // pass before it looks.
        QVERIFY(TestSupport::timersDueWithinHaveRun(2 * OverlayController::idlePoll)); // the next poll's
        QVERIFY(!controller.isIdle()); // down: nothing to let go of
    }

    // An unknown or long lock delay gives 60 s. A delay of 30 s gives 28 s, two seconds ahead of
    // the lock. The same lead would leave 0 s for a delay of 2 s, where 1 s is expected instead.
    void releaseTime_data()
    {
        QTest::addColumn<std::optional<std::chrono::milliseconds>>("lockDelay");
        QTest::addColumn<std::chrono::milliseconds>("release");
        QTest::addRow("no lock delay known") << std::optional<std::chrono::milliseconds>() << std::chrono::milliseconds(60s);
        QTest::addRow("locks after ten minutes") << std::optional(std::chrono::milliseconds(600s))
                                                 << std::chrono::milliseconds(60s);
        QTest::addRow("locks after thirty seconds") << std::optional(std::chrono::milliseconds(30s))
                                                    << std::chrono::milliseconds(28s);
        QTest::addRow("locks after two seconds") << std::optional(std::chrono::milliseconds(2s))
                                                 << std::chrono::milliseconds(1s);
    }
    void releaseTime()
    {
        QFETCH(std::optional<std::chrono::milliseconds>, lockDelay);
        QFETCH(std::chrono::milliseconds, release);
        QCOMPARE(SessionIdle::releaseAfter(lockDelay), release);
    }

    void closeTwiceCallsOnClosedOnce()
    {
        OverlayFixture f;
        // Set before the show so that the mode has something to fall back to: guarded wins while
        // the overlay is up, and autoHide returns after it.
        f.presentation.setOnboardingIsUp(true);
        QVERIFY(f.controller->show(status()));
        f.controller->close();
        QVERIFY(!f.controller->isShowing());
        QCOMPARE(f.controller->generation(), 2);
        f.controller->close();
        // The second close finds nothing showing, so it neither raises the generation nor starts
        // another fade.
        QCOMPARE(f.controller->generation(), 2);
        QCOMPARE(f.fader->fadeOuts.size(), 1);
        QVERIFY(f.markerExists()); // until the fade has finished
        f.fader->finishFadeOut();
        QCOMPARE(f.closed, 1);
        QVERIFY(!f.markerExists());
        QVERIFY(f.controller->windows().isEmpty());
        QVERIFY(!f.controller->formItem());
        QVERIFY(!f.controller->watchdog());
        QVERIFY(!f.presentation.guardIsUp());
        QCOMPARE(f.presentation.mode(), PresentationFlags::Mode::autoHide); // the onboarding is up
    }

    void showInsideTheFadeOutWins()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        f.controller->close();
        // A copy, because stop() clears the fader's list and the second show must not take the
        // late completion away from the test.
        auto lateFinish = f.fader->fadeOuts.value(0);
        QVERIFY(f.controller->show(status()));
        // Show, close, show: 1, 2, 3. The completion kept above belongs to the close at 2 and is
        // out of date from here on.
        QCOMPARE(f.controller->generation(), 3);
        QCOMPARE(f.watchdogs, 2);
        OverlayWatchdog *watchdog = f.controller->watchdog();
        lateFinish(); // the old close's fade ends late
        // Had the late completion been honoured, it would have reported a close, removed the
        // marker and torn down the new windows.
        QCOMPARE(f.closed, 0);
        QVERIFY(f.markerExists());
        QCOMPARE(f.controller->windows().size(), 2);
        QCOMPARE(f.controller->watchdog(), watchdog);
        QVERIFY(f.presentation.guardIsUp());
        QCOMPARE(f.presentation.mode(), PresentationFlags::Mode::guarded);
    }

    // The close callback belongs to its showing: a late one from an earlier showing does nothing.
    void lateCloseOfAnEarlierShowingDoesNothing()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        // Copied by value while the first showing is up, since its planning view need not outlive
        // it.
        const std::function<void()> firstClose = f.controller->planView()->inputs().close;
        f.controller->close();
        f.fader->finishFadeOut();
        QVERIFY(f.controller->show(status()));
        firstClose();
        QVERIFY(f.controller->isShowing());
        // An honoured call would have queued a fade-out here.
        QVERIFY(f.fader->fadeOuts.isEmpty());
        f.controller->planView()->inputs().close(); // the current showing's own
        QVERIFY(!f.controller->isShowing());
    }

    // Fade-ins stop when the showing closes or rebuilds.
    void fadesStopOnCloseAndRebuild()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        // The show may have stopped fades itself, so the count starts here. The rebuild and the
        // close then add one each.
        const int stops = f.fader->stops;
        f.controller->screenParametersChanged();
        QCOMPARE(f.fader->stops, stops + 1);
        f.controller->close();
        QCOMPARE(f.fader->stops, stops + 2);
    }

    void screenChangeRebuilds_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("no sheet: rebuilt") << false;
        QTest::newRow("sheet open: closes") << true;
    }

    void screenChangeRebuilds()
    {
        QFETCH(bool, sheet);
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        GuardPlanView *view = f.controller->planView();
        // The sheet is opened from the form, so the day has to be loaded first.
        QTRY_COMPARE(view->phase(), GuardPlanView::Phase::form);
        if (sheet)
            view->freiTapped();
        QQuickItem *form = f.controller->formItem();
        // The right screen goes; the pointer stays where it was.
        f.screens = {QGuiApplication::screens().constFirst()};
        // Attached after the show, so it counts rebuilds only.
        QSignalSpy built(f.controller.get(), &OverlayController::windowsBuilt);
        f.controller->screenParametersChanged();
        // Rebuilding would pull the window from under the open sheet, so the overlay closes and
        // builds no windows.
        if (sheet) {
            QVERIFY(!f.controller->isShowing());
            QCOMPARE(built.size(), 0);
            return;
        }
        QVERIFY(f.controller->isShowing());
        QCOMPARE(built.size(), 1);
        QCOMPARE(f.controller->windows().size(), 1);
        QCOMPARE(f.controller->formItem(), form); // the same form, nothing typed is lost
        QCOMPARE(f.controller->planView(), view);
        // The pointer at x 1500 now lies on no listed screen, so the form falls back to the one
        // that is left.
        QCOMPARE(f.controller->formWindow(), f.windowOn(u"L"_s));
        // The manual fader never raises an opacity, so the rebuild set this itself: the windows
        // come back at once, without a new fade from nothing.
        QCOMPARE(f.controller->formWindow()->contentItem()->opacity(), 1.0);
    }

    // Several screen changes in one turn of the event loop make one rebuild.
    void screenChangesCoalesce()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        QSignalSpy built(f.controller.get(), &OverlayController::windowsBuilt);
        // Two signals from each of two screens make four requests. The geometry is unchanged, as
        // the signal alone asks for the rebuild.
        for (QScreen *screen : QGuiApplication::screens()) {
            Q_EMIT screen->geometryChanged(screen->geometry());
            Q_EMIT screen->geometryChanged(screen->geometry());
        }
        // Queued after the changes: any second rebuild they asked for comes before it.
        QObject context;
        bool turnDone = false;
        // With `context` as receiver the timer dies when the test leaves early, so the lambda
        // cannot write to a `turnDone` that is gone.
        QTimer::singleShot(0, &context, [&] { turnDone = true; });
        QTRY_VERIFY(turnDone);
        QCOMPARE(built.size(), 1);
    }

    // The skip timer belongs to the showing: a rebuild does not lose the way out.
    void rebuildKeepsTheSkipTimer()
    {
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        QTRY_VERIFY(f.sleeps.count() >= 1);
        // Other sleeps may be pending too, so the skip timer is found by its ten second delay; -1
        // means not found.
        int timer = -1;
        for (int i = 0; i < f.sleeps.count(); ++i) {
            if (f.sleeps.delay(i) == 10s)
                timer = i;
        }
        QVERIFY(timer >= 0);
        f.controller->screenParametersChanged();
        f.controller->moveForm(f.windowOn(u"L"_s));
        // A rebuild that restarted the delay would have cancelled this sleep, and the user would
        // wait the full ten seconds again.
        QVERIFY(!f.sleeps.at(timer).cancelled());
        f.sleeps.fire(timer);
        QTRY_VERIFY(f.controller->planView()->skipVisible());
    }

    // Each refused row changes one thing against the first, which is the only one that moves the
    // form.
    void moveFormOnlyWhenAllowed_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("moves");
        QTest::newRow("a click on the other screen") << u"other"_s << true;
        QTest::newRow("a click on the form's own window") << u"same"_s << false;
        QTest::newRow("a window that is no overlay window") << u"foreign"_s << false;
        QTest::newRow("a sheet is open") << u"sheet"_s << false;
        QTest::newRow("closing") << u"closing"_s << false;
    }

    void moveFormOnlyWhenAllowed()
    {
        QFETCH(QString, condition);
        QFETCH(bool, moves);
        OverlayFixture f;
        QVERIFY(f.controller->show(status()));
        QTRY_COMPARE(f.controller->planView()->phase(), GuardPlanView::Phase::form);
        QQuickWindow *left = f.windowOn(u"L"_s);
        QQuickWindow *right = f.windowOn(u"R"_s);
        // Fetched while it is still on the left window, since a move of the form carries it to the
        // right one.
        QQuickItem *pointerView = left->contentItem()->childItems().value(0);
        // Never handed to the controller, so it is not among its windows.
        QQuickWindow foreign;
        QQuickWindow *target = left;
        if (condition == u"same")
            target = right;
        else if (condition == u"foreign")
            target = &foreign;
        else if (condition == u"sheet")
            f.controller->planView()->sickTapped();
        else if (condition == u"closing")
            f.controller->close();
        // The cases aimed at the left window go through the click on the pointer view, as a user
        // would. The form's own window and the foreign one hold no pointer view, so moveForm() is
        // called directly.
        if (target == left)
            f.controller->secondaryClicked(pointerView);
        else
            f.controller->moveForm(target);
        // In the closing case the windows are still there to compare, because the manual fader
        // holds the fade-out open.
        QCOMPARE(f.controller->formWindow(), moves ? left : right);
        if (moves) {
            QCOMPARE(pointerView->window(), right); // and a click there moves it back
            f.controller->secondaryClicked(pointerView);
            QCOMPARE(f.controller->formWindow(), right);
        }
    }

    void withoutScreensTheOverlayCountsAsUp()
    {
        OverlayFixture f;
        OverlayController::Parts parts = f.plainParts();
        // Replaces the callback as a whole, since an empty list in the fixture would bring back
        // the platform's screens.
        parts.screens = [] { return QList<QScreen *>(); };
        OverlayController controller(std::move(parts));
        // With no screen there is no window to build, yet the show succeeds, so a caller sees the
        // guard as up.
        QVERIFY(controller.show(status()));
        QVERIFY(controller.isShowing());
        QVERIFY(controller.windows().isEmpty());
    }
};

QTEST_MAIN(TestOverlayController)
#include "tst_OverlayController.moc"
