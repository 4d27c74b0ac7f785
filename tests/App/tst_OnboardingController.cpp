/*
 * Drives OnboardingController through opening, key presses, closing and the end of the onboarding,
 * with every outside service replaced by the Harness. The controller sets the shared
 * PresentationFlags, and its callbacks and fades land in one ordered list, so a test can compare
 * whole sequences such as fade, close, finished. Fades end when a test runs the stored completion,
 * and the wait before the end runs out when a test fires it. That leaves the states in between
 * open to checks without relying on real time.
 */
#include "Morvane/App/Root/OnboardingController.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "TestSupport.h"
#include "tests/App/TestWaits.h"
#include "tests/Backend/ClientHarness.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using Focus = OnboardingModel::Focus;
using Mode = PresentationFlags::Mode;

namespace {

// A controller over windows without content, its own flags and waits, recording its callbacks.
struct Harness
{
    // Declared before the controller, as are the waits and the lists, so that they are destroyed
    // after it: the controller holds pointers to them and callbacks that write into them.
    PresentationFlags flags;
    TestSupport::TestWaits waits;
    // True by default, so plain tests see the short 0.15 s fade and finish() goes through without
    // a wait to fire.
    bool reduceMotion = true;
    bool noScreen = false;
    // Fades, close and finished share one list, so its order shows which came first.
    QStringList calls;
    // Completions of fades that have begun. A closed window lives on until its entry here is
    // called.
    QList<std::function<void()>> pendingFades;
    std::unique_ptr<OnboardingController> controller;

    // The lambdas capture this, so a Harness must stay where it was built.
    Harness()
    {
        OnboardingController::Parts parts;
        parts.presentation = &flags;
        parts.services.reduceMotion = [this] { return reduceMotion; };
        parts.services.waits = &waits;
        parts.screen = [this] { return noScreen ? nullptr : QGuiApplication::primaryScreen(); };
        parts.buildContent = [](QQuickWindow *, OnboardingModel *) {};
        parts.fadeOut = [this](QQuickWindow *, double seconds, std::function<void()> done) {
            calls.append(u"fade %1"_s.arg(seconds));
            pendingFades.append(std::move(done));
        };
        controller = std::make_unique<OnboardingController>(std::move(parts));
        controller->setOnClose([this] { calls.append(u"close"_s); });
        controller->setOnFinished([this] { calls.append(u"finished"_s); });
    }

    // Returns whether the controller took the key. The event goes straight to handleKey() with the
    // controller's own window as its target, so neither focus nor a window system plays a part.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return controller->handleKey(&event, controller->window());
    }
};

} // namespace

class TestOnboardingController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnceAndSetsTheFlags()
    {
        Harness h;
        h.controller->open(OnboardingStep::welcome, false);
        QVERIFY(h.controller->window());
        QVERIFY(h.controller->isUpOrOpening());
        QVERIFY(h.flags.onboardingIsUp());
        QCOMPARE(h.flags.mode(), Mode::autoHide);
        QCOMPARE(h.controller->window()->flags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        QCOMPARE(h.controller->window()->geometry(), QGuiApplication::primaryScreen()->geometry());
        OnboardingModel *model = h.controller->model();
        // Leaves the first page, so that a second open() that rebuilt or reset the model would
        // show as a changed step.
        model->go(OnboardingStep::how);

        // Open while up: the page stays.
        h.controller->open(OnboardingStep::login, true);
        QCOMPARE(h.controller->model(), model);
        QCOMPARE(model->step(), OnboardingStep::how);
        QVERIFY(!model->loggedOut());
    }

    void closeTwice()
    {
        Harness h;
        h.controller->open(OnboardingStep::how, false);
        // close() makes controller->window() null at once while the window object still fades, so
        // the object itself has to be watched through a QPointer.
        QPointer<QQuickWindow> window = h.controller->window();
        h.controller->close(0.25);
        h.controller->close(0.25);
        QCOMPARE(h.calls, (QStringList{u"fade 0.15"_s, u"close"_s})); // shortened under Reduce Motion
        QVERIFY(!h.controller->isUpOrOpening());
        QVERIFY(!h.flags.onboardingIsUp());
        QCOMPARE(h.flags.mode(), Mode::normal);
        QVERIFY(window); // until its fade has ended
        // Ends the fade by hand. QTRY_VERIFY leaves room for a deletion that needs a turn of the
        // event loop.
        h.pendingFades.takeFirst()();
        QTRY_VERIFY(!window);
    }

    // With the guard up the strict mode stays in force while the onboarding opens and closes.
    void underTheGuard()
    {
        Harness h;
        // The guard's flag and its mode are set separately here, and both have to be taken back
        // below.
        h.flags.setGuardIsUp(true);
        h.flags.setMode(Mode::guarded);
        h.controller->open(OnboardingStep::welcome, false);
        QCOMPARE(h.flags.mode(), Mode::guarded);
        h.controller->close(0.25);
        QCOMPARE(h.flags.mode(), Mode::guarded);
        h.flags.setGuardIsUp(false);
        // Asked after the onboarding has closed, so the answer is normal and not the autoHide that
        // an open onboarding would call for.
        h.flags.setMode(h.flags.modeAfterGuard());
        QCOMPARE(h.flags.mode(), Mode::normal);
    }

    // Nothing to show on: nothing is up, so nothing holds guard checks back.
    void noScreen()
    {
        Harness h;
        h.noScreen = true;
        h.controller->open(OnboardingStep::welcome, false);
        QVERIFY(!h.controller->isUpOrOpening());
        QVERIFY(!h.flags.onboardingIsUp());
        QVERIFY(h.calls.isEmpty());
    }

    // The sign-in page of a first run opens after a session check; a valid sign-in skips it.
    void deferredOpen_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("step");
        // The same open(login) ends on different pages: a 200 shows that the stored sign-in still
        // holds and leads to the calendar, a 401 leaves the login page.
        QTest::addRow("signed in") << 200 << int(OnboardingStep::calendar);
        QTest::addRow("not signed in") << 401 << int(OnboardingStep::login);
    }

    void deferredOpen()
    {
        QFETCH(int, status);
        QFETCH(int, step);
        ClientHarness client;
        QCoro::waitFor(client.store->save(u"tok"_s));
        FakeBackend::Reply day =
            FakeBackend::json(status, status == 200 ? TestSupport::fixture(u"today.json"_s) : QByteArray("{}"));
        // The answer is held back for 200 ms so that the opening state can be checked: isOpening()
        // is true, but there is no window yet and the flag is not set.
        day.delay = std::chrono::milliseconds(200);
        client.backend.on("GET", u"/api/v1/today"_s, day);
        // Created after the client harness and so destroyed before it, which keeps the client
        // pointer valid for the controller's whole life.
        Harness h;
        h.controller->setClient(&client.client);
        h.controller->open(OnboardingStep::login, false);
        QVERIFY(h.controller->isOpening());
        QVERIFY(h.controller->isUpOrOpening());
        QVERIFY(!h.controller->window());
        QVERIFY(!h.flags.onboardingIsUp());
        h.controller->open(OnboardingStep::welcome, false); // meanwhile: nothing new
        QTRY_VERIFY(h.controller->window());
        QVERIFY(!h.controller->isOpening());
        QCOMPARE(int(h.controller->model()->step()), step);
        // One request in all: the second open() neither started another check nor replaced the
        // page asked for first.
        QCOMPARE(client.backend.requests("GET", u"/api/v1/today"_s).size(), 1);
    }

    // The key rules: which keys the controller takes, and what they do.
    void keys_data()
    {
        // Steps are plain numbers, cast to OnboardingStep in keys(). Going by the rows, 0 is the
        // welcome page, 2 the sign-in page and 3 the calendar page.
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("loggedOut");
        QTest::addColumn<QVariant>("focus"); // before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QVariant>("focusAfter");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("stepAfter");

        // An invalid variant stands for no focus in this table. keys() turns it into a variant
        // holding nullptr, the form the model uses.
        const QVariant none;
        const QVariant primary = int(Focus::Primary);
        const QVariant secondary = int(Focus::Secondary);
        const QVariant name = int(Focus::Name);
        const QVariant password = int(Focus::Password);
        const int no = int(Qt::NoModifier);
        // A press shows as pressTick() going from 0 to 1, while the focus and the step stay as
        // they were.
        QTest::addRow("Return presses the focused button") << 3 << false << primary << int(Qt::Key_Return) << no << true << primary << 1 << false << 3;
        QTest::addRow("Enter too") << 3 << false << secondary << int(Qt::Key_Enter) << no << true << secondary << 1 << false << 3;
        QTest::addRow("Space too") << 1 << false << primary << int(Qt::Key_Space) << no << true << primary << 1 << false << 1;
        QTest::addRow("Return without focus passes") << 1 << false << none << int(Qt::Key_Return) << no << false << none << 0 << false << 1;
        // Not taken, so the key can still reach the text field. The same key on a button is taken.
        QTest::addRow("Return in a field passes") << 2 << false << name << int(Qt::Key_Return) << no << false << name << 0 << false << 2;
        QTest::addRow("Tab in a field moves on") << 2 << false << name << int(Qt::Key_Tab) << no << true << password << 0 << false << 2;
        // Shift-Tab can arrive as Key_Backtab or as Key_Tab with Shift, so this row and the next
        // cover both forms.
        QTest::addRow("Backtab moves back") << 2 << false << password << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true << name << 0 << false << 2;
        QTest::addRow("Shift-Tab moves back") << 3 << false << primary << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << true << secondary << 0 << false << 3;
        // With Ctrl, Alt or Meta held, even the keys that otherwise press or move are left alone.
        // These three rows start from a focused button, so a wrongly taken key would change the
        // focus or the tick.
        QTest::addRow("Ctrl-Return passes") << 3 << false << primary << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << primary << 0 << false << 3;
        QTest::addRow("Alt-Tab passes") << 3 << false << primary << int(Qt::Key_Tab) << int(Qt::AltModifier) << false << primary << 0 << false << 3;
        QTest::addRow("Meta-Space passes") << 3 << false << primary << int(Qt::Key_Space) << int(Qt::MetaModifier) << false << primary << 0 << false << 3;
        // On this page Escape moves on from step 3 to 4, and does so even in signed-out mode,
        // where it closes the sign-in page.
        QTest::addRow("Escape on the calendar page") << 3 << true << none << int(Qt::Key_Escape) << no << true << none << 0 << false << 4;
        // The window closes although the key is reported as not taken, so handled and closed are
        // separate columns.
        QTest::addRow("Escape, signed out, sign-in") << 2 << true << none << int(Qt::Key_Escape) << no << false << none << 0 << true << 2;
        QTest::addRow("Escape, first run, sign-in") << 2 << false << none << int(Qt::Key_Escape) << no << false << none << 0 << false << 2;
        QTest::addRow("Escape, first run, welcome") << 0 << false << none << int(Qt::Key_Escape) << no << false << none << 0 << false << 0;
        // Unlike Escape, Ctrl+W closes on the first page of a first run too, and is reported as
        // taken.
        QTest::addRow("Ctrl+W closes") << 0 << false << none << int(Qt::Key_W) << int(Qt::ControlModifier) << true << none << 0 << true << 0;
        QTest::addRow("another key") << 3 << false << primary << int(Qt::Key_A) << no << false << primary << 0 << false << 3;
    }

    void keys()
    {
        QFETCH(int, step);
        QFETCH(bool, loggedOut);
        QFETCH(QVariant, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, handled);
        QFETCH(QVariant, focusAfter);
        QFETCH(int, ticks);
        QFETCH(bool, closed);
        QFETCH(int, stepAfter);
        Harness h;
        h.controller->open(OnboardingStep(step), loggedOut);
        // Rows that close the window take it away from the controller, yet the model is read
        // afterwards. The pointer proves that it outlives the key call.
        QPointer<OnboardingModel> model = h.controller->model();
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        model->setFocusValue(focus.isValid() ? focus : QVariant::fromValue(nullptr));
        QCOMPARE(h.key(key, Qt::KeyboardModifiers(modifiers)), handled);
        QCOMPARE(!h.controller->window(), closed);
        QCOMPARE(h.calls.contains(u"close"_s), closed);
        // Leaving by key is a close and not a completed onboarding, so onFinished must stay silent
        // even in the rows that close.
        QVERIFY(!h.calls.contains(u"finished"_s));
        QVERIFY(model);
        QCOMPARE(model->focusValue(), focusAfter.isValid() ? focusAfter : QVariant::fromValue(nullptr));
        QCOMPARE(model->pressTick(), qint64(ticks));
        QCOMPARE(int(model->step()), stepAfter);
    }

    void keysPassWhileHandingOverOrForAnotherWindow()
    {
        Harness h;
        h.controller->open(OnboardingStep::calendar, false);
        QWindow other;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // A Tab that would move the focus in the onboarding's own window has to pass when it is
        // meant for another one.
        QVERIFY(!h.controller->handleKey(&tab, &other));
        h.controller->model()->setHandingOver(true);
        QVERIFY(!h.key(Qt::Key_Tab));
        // The refused Tab must not have moved the focus either, since a return value of false
        // alone would not show that.
        QVERIFY(!h.controller->model()->focus());
    }

    // After a successful sign-in the signed-out mode is over: Escape no longer closes.
    void escapeAfterSignIn()
    {
        ClientHarness client;
        client.backend.on("POST", u"/api/v1/auth/login"_s,
                          FakeBackend::json(200, R"({"token":"tok","user":{"id":1,"name":"Anna"}})"));
        // The day fails to load on purpose: the sign-in alone has to be enough to reach the
        // calendar page.
        client.backend.on("GET", u"/api/v1/today"_s, FakeBackend::json(500, "{}"));
        Harness h;
        h.controller->setClient(&client.client);
        h.controller->open(OnboardingStep::login, true);
        OnboardingModel *model = h.controller->model();
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        QCoro::waitFor(model->login());
        QCOMPARE(model->step(), OnboardingStep::calendar);
        // On the calendar page Escape would move on a step, which would hide what this test is
        // after, so it goes to the last page first.
        model->go(OnboardingStep::done);
        QVERIFY(!h.key(Qt::Key_Escape));
        QVERIFY(h.controller->window());
    }

    // The window manager's close goes through the controller.
    void windowManagerClose()
    {
        Harness h;
        h.controller->open(OnboardingStep::how, false);
        QCloseEvent event;
        // sendEvent() delivers the close at once, so the window is already gone from the
        // controller on the next line. The object itself still exists, because its fade has not
        // been ended.
        QCoreApplication::sendEvent(h.controller->window(), &event);
        QVERIFY(!h.controller->window());
        QCOMPARE(h.calls, (QStringList{u"fade 0.15"_s, u"close"_s}));
    }

    // The end closes once, onClose before onFinished, once the fade has begun.
    void finishOnce_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<QString>("fade");
        QTest::addRow("motion") << false << u"fade 0.3"_s;
        QTest::addRow("reduce motion") << true << u"fade 0.15"_s;
    }

    void finishOnce()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(QString, fade);
        Harness h;
        h.reduceMotion = reduceMotion;
        h.controller->open(OnboardingStep::done, false);
        OnboardingModel *model = h.controller->model();
        model->setLaunchAtLogin(false);
        model->finish();
        // The second call comes while the first is still under way and must not add a second set
        // of entries.
        model->finish();
        // With motion the end first waits, and nothing may be logged until that wait is fired.
        // Under Reduce Motion there is no wait to fire.
        if (!reduceMotion) {
            QVERIFY(h.calls.isEmpty());
            QVERIFY(h.waits.fireLast());
        }
        QTRY_COMPARE(h.calls, (QStringList{fade, u"close"_s, u"finished"_s}));
        QVERIFY(model->handingOver());
        // Late calls, through the controller as well as the model, find the end already done and
        // leave the list at three entries.
        h.controller->finish();
        model->finish();
        QCOMPARE(h.calls.size(), 3);
    }

    // Closed while the end's wait runs (its answers are stored): the close finishes the end, once.
    void closedDuringTheEnd_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addRow("Ctrl+W") << false;
        QTest::addRow("the window manager's close") << true;
    }
    void closedDuringTheEnd()
    {
        QFETCH(bool, windowManager);
        Harness h;
        // The wait exists with motion only. Under Reduce Motion the end would not pause, and there
        // would be no moment to close in between.
        h.reduceMotion = false;
        h.controller->open(OnboardingStep::done, false);
        OnboardingModel *model = h.controller->model();
        model->finish();
        QVERIFY(model->leaving());
        if (windowManager) {
            QCloseEvent event;
            QCoreApplication::sendEvent(h.controller->window(), &event);
        } else {
            QVERIFY(h.key(Qt::Key_W, Qt::ControlModifier));
        }
        QVERIFY(!h.controller->window());
        // The same three entries as in the motion row of finishOnce(), although the wait never ran
        // out: the close takes over the rest of the end.
        QCOMPARE(h.calls, (QStringList{u"fade 0.3"_s, u"close"_s, u"finished"_s}));
        // The end's wait runs out on a dropped model: nothing more.
        h.waits.fireLast();
        // Gives queued work a moment to run, so that a late second finish would be counted.
        QTest::qWait(10);
        QCOMPARE(h.calls.size(), 3);
    }
};

// These tests need a QGuiApplication, since they create windows and ask for the primary screen.
QTEST_MAIN(TestOnboardingController)
#include "tst_OnboardingController.moc"
