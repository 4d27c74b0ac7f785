/*
 * Runs the onboarding model without a window, from the intro to the final finish. Desktop stands
 * in for the system: the model reads its values and leaves its actions there, while a
 * ClientHarness answers the requests once setApi() has handed over the client. The model's own
 * delays are held in Desktop's waits until a test calls fireLast(), so a test can look at the
 * state before and after each one. Most steps are coroutines that run up to their first suspension
 * when called, which is why busy and similar states are checked before the task is awaited. The
 * settings suite is shared between tests, and init() clears the done flag in it.
 */
#include "Morvane/Onboarding/OnboardingModel.h"
#include "Platform/SettingsStore.h"
#include "TestSupport.h"
#include "tests/App/TestWaits.h"
#include "tests/Backend/ClientHarness.h"
#include "tests/support/QueuedTurn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using Focus = OnboardingModel::Focus;
using FocusList = QList<OnboardingModel::Focus>;

namespace {

// A sign-in reply that decodes, unlike the one in loginFailures_data() whose token is a number.
const QByteArray welcome = R"({"token":"tok-anna","user":{"id":1,"name":"Anna"}})";

// What the model did to the desktop: launch at login, sounds, the calendar opt-in.
struct Desktop
{
    // The plain values are what the model gets to read; the lists and counters record what it did.
    // The services look the values up when called, so a test may change them after the model is
    // built.
    bool reduceMotion = false;
    bool autostart = false;
    // Keeps each write in order, so an empty list proves that the system setting was left alone
    // and not just set to the same value.
    QList<bool> autostartWrites;
    QStringList sounds;
    int soundPreparations = 0;
    OnboardingModel::CalendarStatus calendar = OnboardingModel::CalendarStatus::notDetermined;
    // The answer to a calendar request. Giving it does not change the calendar status above.
    bool grants = true;
    int calendarRequests = 0;
    TestSupport::TestWaits waits;
    Platform::SettingsStore *defaults = &Platform::SettingsStore::suite(u"onboarding-model-test"_s);

    // The callbacks capture this and the model gets pointers to waits and defaults, so a Desktop
    // must not move and must outlive its models. Tests therefore declare it before the model.
    OnboardingModel::Services services()
    {
        OnboardingModel::Services s;
        s.reduceMotion = [this] { return reduceMotion; };
        s.defaults = defaults;
        s.launchAtLoginEnabled = [this] { return autostart; };
        // Also updates autostart, so that a later read sees the new state, and reports success.
        s.setLaunchAtLogin = [this](bool on) {
            autostartWrites.append(on);
            autostart = on;
            return true;
        };
        s.calendarStatus = [this] { return calendar; };
        s.requestCalendar = [this] {
            ++calendarRequests;
            return grants;
        };
        s.playSound = [this](const QString &name) { sounds.append(name); };
        s.prepareSound = [this] { ++soundPreparations; };
        s.waits = &waits;
        return s;
    }
};

// Each call reads the services anew but shares the Desktop, so two models built on one Desktop add
// to the same waits and counters.
std::unique_ptr<OnboardingModel> makeModel(Desktop &desktop, OnboardingStep step, bool loggedOut = false)
{
    return std::make_unique<OnboardingModel>(step, loggedOut, desktop.services());
}

} // namespace

class TestOnboardingModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. finish() sets the flag and
    // the switch on the done page depends on it, so a leftover value would change later rows.
    void init() { Platform::SettingsStore::suite(u"onboarding-model-test"_s).remove(u"onboardingDone"_s); }

    void startsByStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("intro");
        for (OnboardingStep step : allOnboardingSteps())
            QTest::addRow("%d", int(step)) << int(step) << (step == OnboardingStep::welcome);
    }

    void startsByStep()
    {
        QFETCH(int, step);
        QFETCH(bool, intro);
        Desktop desktop;
        // playIntro and contentReady start as opposites: with an intro the content has to wait,
        // and without one it is there at once.
        auto model = makeModel(desktop, OnboardingStep(step));
        QCOMPARE(model->playIntro(), intro);
        QCOMPARE(model->contentReady(), !intro);
        // The sound engine warms up with the model, once, whatever the page.
        QCOMPARE(desktop.soundPreparations, 1);
        // True although the desktop's autostart is off: before prepareLaunchAtLogin() runs, the
        // switch shows the offer and not the system state.
        QVERIFY(model->launchAtLogin());
        QVERIFY(!model->focus());
        QVERIFY(model->focusValue().isNull());
        QVERIFY(!model->pressed());
        // Steps run from 0 to 4, and a number outside that range gives no step.
        QVERIFY(!onboardingStep(5));
        QVERIFY(!onboardingStep(-1));
    }

    // Tab and Shift-Tab walk the page's order and wrap at both ends; the primary button leaves
    // the order while it is disabled.
    void focusOrder_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("password");
        QTest::addColumn<FocusList>("order");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<FocusList>("walk"); // focus after each move from none

        const QString none;
        // With a single stop the walk wraps onto itself, so the second move stays on the button.
        QTest::addRow("welcome") << 0 << none << FocusList{Focus::Primary} << true << FocusList{Focus::Primary, Focus::Primary};
        QTest::addRow("login, no password") << 2 << none << FocusList{Focus::Name, Focus::Password} << true
                                            << FocusList{Focus::Name, Focus::Password, Focus::Name};
        QTest::addRow("login, filled") << 2 << u"x"_s << FocusList{Focus::Name, Focus::Password, Focus::Primary} << true
                                       << FocusList{Focus::Name, Focus::Password, Focus::Primary, Focus::Name};
        // A single space counts as a password here, so the primary button is in the order.
        // Backward from no focus starts at the last stop.
        QTest::addRow("login, backward") << 2 << u" "_s << FocusList{Focus::Name, Focus::Password, Focus::Primary}
                                         << false << FocusList{Focus::Primary, Focus::Password, Focus::Name, Focus::Primary};
        QTest::addRow("calendar") << 3 << none << FocusList{Focus::Primary, Focus::Secondary} << true
                                  << FocusList{Focus::Primary, Focus::Secondary, Focus::Primary};
        QTest::addRow("done, forward") << 4 << none << FocusList{Focus::Toggle, Focus::Primary} << true
                                       << FocusList{Focus::Toggle, Focus::Primary, Focus::Toggle};
        QTest::addRow("done, backward") << 4 << none << FocusList{Focus::Toggle, Focus::Primary} << false
                                        << FocusList{Focus::Primary, Focus::Toggle};
    }

    void focusOrder()
    {
        QFETCH(int, step);
        QFETCH(QString, password);
        QFETCH(FocusList, order);
        QFETCH(bool, forward);
        QFETCH(FocusList, walk);
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep(step));
        // The name is filled on each page, so on the login page the password alone decides whether
        // the button is in the order.
        model->setUsername(u"a"_s);
        model->setPassword(password);
        QCOMPARE(model->focusOrder(), order);
        // The moves build on each other: each starts from the focus that the one before left
        // behind.
        for (Focus expected : walk) {
            model->moveFocus(forward);
            QCOMPARE(model->focus(), std::optional(expected));
        }
    }

    // A focused primary button loses the focus once it is disabled.
    void disabledPrimaryLosesFocus()
    {
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login);
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        model->setFocus(Focus::Primary);
        // Created after both fields are filled, so it counts only the change caused by emptying
        // the password.
        QSignalSpy disabled(model.get(), &OnboardingModel::primaryDisabledChanged);
        model->setPassword(QString());
        QVERIFY(model->primaryDisabled());
        QCOMPARE(disabled.count(), 1);
        QCOMPARE(model->focus(), std::optional(Focus::Primary)); // until it is read
        // The order matters: focus() returns the stored value, while currentFocus() also drops a
        // focus that is no longer in the page's order. After this call the stored value is gone
        // too.
        QCOMPARE(model->currentFocus(), std::nullopt);
        QVERIFY(!model->focus());
        QVERIFY(!model->pressFocused());
    }

    void primaryDisabled_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("disabled");
        QTest::addRow("login, empty name") << 2 << QString() << u"pw"_s << true;
        QTest::addRow("login, empty password") << 2 << u"a"_s << QString() << true;
        QTest::addRow("login, a space for a password") << 2 << u"a"_s << u" "_s << false;
        QTest::addRow("login, a name of spaces") << 2 << u"  "_s << u"pw"_s << false; // not trimmed here
        // Only the login page looks at the fields; elsewhere empty ones do not disable the button.
        QTest::addRow("calendar, empty fields") << 3 << QString() << QString() << false;
    }

    void primaryDisabled()
    {
        QFETCH(int, step);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, disabled);
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep(step));
        model->setUsername(username);
        model->setPassword(password);
        QCOMPARE(model->primaryDisabled(), disabled);
    }

    void pressFocused()
    {
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login);
        // pressFocused() returns whether it pressed a button. With no focus or with a field
        // focused it returns false and leaves the tick alone.
        QVERIFY(!model->pressFocused()); // no focus
        model->setFocus(Focus::Name);
        QVERIFY(!model->pressFocused()); // a field's Return
        QCOMPARE(model->pressTick(), 0);

        model->go(OnboardingStep::calendar);
        QVERIFY(!model->focus()); // every page starts without focus
        model->setFocus(Focus::Secondary);
        // Two signals are needed because pressing the same button twice does not change pressed(),
        // which signals once. The tick goes up with each press, so a repeated press can still be
        // noticed.
        QSignalSpy pressed(model.get(), &OnboardingModel::pressedChanged);
        QSignalSpy ticks(model.get(), &OnboardingModel::pressTickChanged);
        QVERIFY(model->pressFocused());
        QVERIFY(model->pressFocused());
        QCOMPARE(model->pressed(), std::optional(Focus::Secondary));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(model->pressTick(), 2);
    }

    void loginSendsTrimmedNameAndGoesOnEvenWhenTheDayFails()
    {
        ClientHarness h;
        // The sign-in succeeds but the request for the day that follows it fails. The sign-in
        // still counts, and only what the day would have supplied stays empty.
        h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(200, welcome));
        h.backend.on("GET", u"/api/v1/today"_s, FakeBackend::json(500, "{}"));
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login, true);
        model->setApi(&h.client);
        model->setUsername(u" \tanna \n"_s);
        model->setPassword(u" ge heim "_s);
        // Set so that the last check can show that changing the page clears the focus.
        model->setFocus(Focus::Password);
        QSignalSpy busy(model.get(), &OnboardingModel::busyChanged);

        // waitFor runs the event loop until the coroutine has finished, which lets the fake
        // backend answer.
        QCoro::waitFor(model->login());

        const auto sent = h.backend.requests("POST", u"/api/v1/auth/login"_s);
        QCOMPARE(sent.size(), 1);
        // Compared as parsed objects, so the order of the keys does not matter. The password goes
        // out with its spaces, since they may be part of it.
        QCOMPARE(QJsonDocument::fromJson(sent.first().body).object(),
                 (QJsonObject{{u"username"_s, u"anna \n"_s}, {u"password"_s, u" ge heim "_s}, {u"deviceName"_s, u"Mac"_s}}));
        QCOMPARE(h.backend.requests("GET", u"/api/v1/today"_s).size(), 1);
        // Going idle between the two requests would make four changes and leave a gap in which the
        // form could be sent again.
        QCOMPARE(busy.count(), 2); // on through the session check, then off
        QCOMPARE(model->step(), OnboardingStep::calendar);
        // A successful sign-in clears the password and the logged-out state that the model was
        // built with.
        QVERIFY(model->password().isEmpty());
        QVERIFY(!model->loggedOut());
        QVERIFY(!model->error());
        // The name comes from the day's reply, which failed here.
        QVERIFY(!model->partnerName());
        QVERIFY(!model->focus());
    }

    // While the session check after a sign-in runs, the page cannot start another sign-in.
    void noSecondSignInDuringTheSessionCheck()
    {
        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(200, welcome));
        FakeBackend::Reply slowDay = FakeBackend::json(200, TestSupport::fixture(u"today.json"_s));
        // Long enough to act while the session check is still open.
        slowDay.delay = std::chrono::milliseconds(300);
        h.backend.on("GET", u"/api/v1/today"_s, slowDay);
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login);
        model->setApi(&h.client);
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        // The task is kept and not awaited yet, so the test can go on while the sign-in runs.
        QCoro::Task<> first = model->login();
        // Once this request has arrived, the sign-in itself is over and the model is in the
        // session check.
        QTRY_COMPARE(h.backend.requests("GET", u"/api/v1/today"_s).size(), 1);
        QVERIFY(model->busy());
        QVERIFY(model->primaryDisabled());
        // With both fields filled, busy is the only thing left that can stop the second login().
        model->setPassword(u"pw"_s); // typed again meanwhile
        QCoro::waitFor(model->login());
        QCoro::waitFor(std::move(first));
        QCOMPARE(h.backend.requests("POST", u"/api/v1/auth/login"_s).size(), 1);
        // Here the day loads, so the partner's name is known and also appears in the second row of
        // the how page.
        QCOMPARE(model->partnerName(), std::optional(u"Jonas"_s));
        QVERIFY(model->howRows().at(1).contains(u"aber Jonas bekommt"_s));
        QCOMPARE(model->step(), OnboardingStep::calendar);
    }

    void loginFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("shown");
        // A readable server message is shown as it is. Replies that cannot be read, even with
        // status 200, get one general text, and a failed connection gets its own.
        QTest::addRow("wrong credentials")
            << 401 << QByteArray(R"({"error":"invalid_credentials","message":"Name oder Passwort stimmt nicht."})") << false
            << u"Name oder Passwort stimmt nicht."_s;
        QTest::addRow("unreadable error body") << 500 << QByteArray("<html>") << false
                                               << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        QTest::addRow("success that does not decode") << 200 << QByteArray(R"({"token":7})") << false
                                                      << u"Das lag nicht an dir. Versuch es gleich noch einmal."_s;
        QTest::addRow("no connection") << 0 << QByteArray() << true
                                       << u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s;
    }

    void loginFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, offline);
        QFETCH(QString, shown);
        // Offline rows point the client at a port where no server is expected, so the connection
        // itself fails. The other rows pass no URL and use the harness's backend.
        ClientHarness h(offline ? std::optional(QUrl(u"http://127.0.0.1:1"_s)) : std::nullopt);
        if (!offline)
            h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(status, reply));
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login, true);
        model->setApi(&h.client);
        model->setUsername(u"anna"_s);
        model->setPassword(u"falsch"_s);
        model->setFocus(Focus::Password);
        QSignalSpy announced(model.get(), &OnboardingModel::announce);

        QCoro::waitFor(model->login());

        QCOMPARE(model->error(), std::optional(shown));
        QCOMPARE(announced.count(), 1);
        // Each failure adds 1.0. OnboardingRules::shakeOffset() is zero at the whole numbers
        // tested, so the field is at rest before and after the shake.
        QCOMPARE(model->shakeCount(), 1.0);
        QCOMPARE(model->step(), OnboardingStep::login);
        // A failed attempt keeps the page, the password and the focus, so the user can correct the
        // entry and press Return again.
        QCOMPARE(model->password(), u"falsch"_s);
        QCOMPARE(model->focus(), std::optional(Focus::Password));
        QVERIFY(model->loggedOut());
        QVERIFY(!model->busy());
    }

    void loginPreconditions()
    {
        ClientHarness h;
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login);
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        // The fields are complete here, so only the missing client stops the call. The next call
        // has a client and lacks only the password. Both return quietly without setting an error.
        QCoro::waitFor(model->login()); // no client
        model->setApi(&h.client);
        model->setPassword(QString());
        QCoro::waitFor(model->login()); // empty password
        QVERIFY(h.backend.requests("POST", u"/api/v1/auth/login"_s).isEmpty());
        QVERIFY(!model->error());
    }

    void continueFromHow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("next");
        // The how page leads to the calendar when the stored sign-in is still valid, and to the
        // login page when the server refuses it.
        QTest::addRow("a valid sign-in") << 200 << int(OnboardingStep::calendar);
        QTest::addRow("none") << 401 << int(OnboardingStep::login);
    }

    void continueFromHow()
    {
        QFETCH(int, status);
        QFETCH(int, next);
        ClientHarness h;
        // The token has to be stored before the model asks for the day, so that there is a sign-in
        // to check.
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", u"/api/v1/today"_s,
                     FakeBackend::json(status, status == 200 ? TestSupport::fixture(u"today.json"_s) : "{}"));
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::how);
        model->setApi(&h.client);
        model->setFocus(Focus::Primary);
        // The call has already reached its first suspension when it returns, so busy is set
        // without waiting.
        QCoro::Task<> running = model->continueFromHow();
        QVERIFY(model->busy());
        // The primary button is disabled while busy and this page has no other stop, so the order
        // is empty and the focus set above is dropped when it is read.
        QVERIFY(model->focusOrder().isEmpty());
        model->moveFocus(true); // nothing to move to
        QVERIFY(!model->currentFocus());
        QCoro::waitFor(model->continueFromHow()); // dropped while busy
        QCoro::waitFor(std::move(running));
        // One request for two calls: the second one ended without asking the server.
        QCOMPARE(h.backend.requests("GET", u"/api/v1/today"_s).size(), 1);
        QCOMPARE(int(model->step()), next);
        QVERIFY(!model->busy());
        QCOMPARE(bool(model->partnerName()), status == 200);
    }

    void calendar_data()
    {
        QTest::addColumn<OnboardingModel::CalendarStatus>("status");
        QTest::addColumn<bool>("grants");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("asked");
        using S = OnboardingModel::CalendarStatus;
        // In the first two rows grants says the opposite of the expected result. The outcome can
        // then only come from the known status, and asked stays 0.
        QTest::addRow("already allowed") << S::fullAccess << false << true << 0;
        QTest::addRow("refused before") << S::refused << true << false << 0;
        QTest::addRow("asked, granted") << S::notDetermined << true << true << 1;
        QTest::addRow("asked, refused") << S::notDetermined << false << false << 1;
    }

    void calendar()
    {
        QFETCH(OnboardingModel::CalendarStatus, status);
        QFETCH(bool, grants);
        QFETCH(bool, allowed);
        QFETCH(int, asked);
        Desktop desktop;
        desktop.calendar = status;
        desktop.grants = grants;
        auto model = makeModel(desktop, OnboardingStep::calendar);
        QSignalSpy announced(model.get(), &OnboardingModel::announce);
        // The call runs through the request and the announcement up to the wait, so the results
        // can be checked before the task is awaited.
        QCoro::Task<> running = model->requestCalendar();
        QCOMPARE(desktop.calendarRequests, asked);
        QCOMPARE(announced.count(), 1);
        // A refusal stays on the page with a hint and starts no wait, so there is nothing to fire.
        if (!allowed) {
            QVERIFY(model->calendarDenied());
            QCOMPARE(model->calendarResult(), std::optional(u"Nicht erlaubt. Ändere das in den Systemeinstellungen."_s));
            QCOMPARE(model->step(), OnboardingStep::calendar);
            QCOMPARE(desktop.waits.count(), 0);
            return;
        }
        QVERIFY(!model->calendarDenied());
        QCOMPARE(model->calendarResult(), std::optional(u"Erlaubt"_s));
        QCOMPARE(desktop.waits.count(), 1);
        // The result stays on screen for this long before the page changes; until the wait is
        // fired the step must still be calendar.
        QCOMPARE(desktop.waits.last().delay, std::chrono::milliseconds(900));
        QCOMPARE(model->step(), OnboardingStep::calendar);
        QVERIFY(desktop.waits.fireLast());
        QCoro::waitFor(std::move(running));
        QCOMPARE(model->step(), OnboardingStep::done);
    }

    // Closing the window on the done page writes nothing; finish writes what the switch says.
    void launchAtLoginOnlyAtFinish_data()
    {
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<bool>("doneBefore");
        QTest::addColumn<bool>("shown");    // the switch once the page is shown
        QTest::addColumn<bool>("switchTo"); // what the user leaves it at (same: untouched)
        QTest::addColumn<QList<bool>>("writes");
        // On a first run the switch is offered as on, even when the system setting is off. Once
        // onboarding was done before, it shows the real setting. finish() writes only when the
        // switch and the system differ: on against off writes true, off against off writes
        // nothing.
        QTest::addRow("first run, offered and kept") << false << false << true << true << QList<bool>{true};
        QTest::addRow("first run, turned off") << false << false << true << false << QList<bool>{};
        QTest::addRow("already on, kept") << true << true << true << true << QList<bool>{};
        QTest::addRow("turned off in the settings earlier") << false << true << false << false << QList<bool>{};
        QTest::addRow("already on, turned off") << true << false << true << false << QList<bool>{false};
    }

    void launchAtLoginOnlyAtFinish()
    {
        QFETCH(bool, autostart);
        QFETCH(bool, doneBefore);
        QFETCH(bool, shown);
        QFETCH(bool, switchTo);
        QFETCH(QList<bool>, writes);
        Desktop desktop;
        desktop.autostart = autostart;
        // Without motion finish() does its work at once and leaves no wait to fire.
        desktop.reduceMotion = true;
        if (doneBefore)
            desktop.defaults->setValue(u"onboardingDone"_s, true);
        auto model = makeModel(desktop, OnboardingStep::done);
        // Called twice because a page may be shown again; the second call must not change the
        // switch or write anything.
        model->prepareLaunchAtLogin();
        model->prepareLaunchAtLogin();
        QCOMPARE(model->launchAtLogin(), shown);
        QVERIFY(desktop.autostartWrites.isEmpty()); // showing the page writes nothing
        model->setLaunchAtLogin(switchTo);
        model->finish();
        QCOMPARE(desktop.autostartWrites, writes);
        // The done flag is set whatever the switch says, and the next run reads it to decide what
        // to offer.
        QVERIFY(desktop.defaults->boolValue(u"onboardingDone"_s));
    }

    // The end runs once, with and without Reduce Motion, however often it is pressed.
    void finishOnce_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addRow("motion") << false;
        QTest::addRow("reduce motion") << true;
    }

    void finishOnce()
    {
        QFETCH(bool, reduceMotion);
        Desktop desktop;
        desktop.reduceMotion = reduceMotion;
        auto model = makeModel(desktop, OnboardingStep::done);
        int finished = 0;
        model->setOnFinish([&] { ++finished; });
        // Reduce Motion skips the leaving state altogether, so the signal must not appear even
        // briefly.
        QSignalSpy leaving(model.get(), &OnboardingModel::leavingChanged);
        model->finish();
        model->finish();
        // Two calls to finish() give one sound, so the second is dropped before it has any effect.
        QCOMPARE(desktop.sounds, QStringList{u"chime"_s});
        QCOMPARE(model->leaving(), !reduceMotion);
        QCOMPARE(leaving.count(), reduceMotion ? 0 : 1);
        if (!reduceMotion) {
            // With motion the callback has to wait until the leaving time is over.
            QCOMPARE(finished, 0);
            QCOMPARE(desktop.waits.last().delay, std::chrono::milliseconds(400));
            QVERIFY(desktop.waits.fireLast());
        }
        // Waits with a timeout, because the callback may come from a later turn of the event loop.
        QTRY_COMPARE(finished, 1);
        // A call after the end has to be ignored as well, not only one during the leaving time.
        model->finish();
        QVERIFY(TestSupport::queuedBeforeHaveRun()); // a second finish would be on its way
        QCOMPARE(finished, 1);
        QCOMPARE(desktop.waits.count(), reduceMotion ? 0 : 1);
    }

    void finishDoesNothingWhileBusy()
    {
        Desktop desktop;
        desktop.reduceMotion = true;
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        FakeBackend::Reply refused = FakeBackend::json(401, "{}");
        // Keeps the session check open long enough for finish() to be called in the middle of it.
        refused.delay = std::chrono::milliseconds(100);
        h.backend.on("GET", u"/api/v1/today"_s, refused);
        auto model = makeModel(desktop, OnboardingStep::how);
        model->setApi(&h.client);
        int finished = 0;
        model->setOnFinish([&] { ++finished; });
        QCoro::Task<> running = model->continueFromHow();
        QVERIFY(model->busy());
        // The call is dropped and not saved for later: after the check has ended there is still no
        // callback and no sound.
        model->finish();
        QCoro::waitFor(std::move(running));
        QCOMPARE(finished, 0);
        QVERIFY(desktop.sounds.isEmpty());
    }

    // A dropped model lets its running work end without effect.
    void droppedModelDoesNothing()
    {
        ClientHarness h;
        h.backend.on("POST", u"/api/v1/auth/login"_s, FakeBackend::json(200, welcome));
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::login);
        model->setApi(&h.client);
        model->setUsername(u"anna"_s);
        model->setPassword(u"pw"_s);
        QCoro::Task<> signingIn = model->login();
        // The sign-in request is already under way. The coroutine still ends normally, but it
        // neither changes the page nor goes on to the session check.
        model->drop();
        QCoro::waitFor(std::move(signingIn));
        QCOMPARE(model->step(), OnboardingStep::login);
        QVERIFY(h.backend.requests("GET", u"/api/v1/today"_s).isEmpty());

        auto calendar = makeModel(desktop, OnboardingStep::calendar);
        // Set after the model was built, which works because the status is read when
        // requestCalendar() runs. Full access leads straight to the wait.
        desktop.calendar = OnboardingModel::CalendarStatus::fullAccess;
        int finished = 0;
        calendar->setOnFinish([&] { ++finished; });
        QCoro::Task<> waiting = calendar->requestCalendar();
        calendar->drop();
        // The wait is fired after the drop, so the coroutine resumes on a dropped model and has to
        // leave the step as it is.
        QVERIFY(desktop.waits.fireLast());
        QCoro::waitFor(std::move(waiting));
        QCOMPARE(calendar->step(), OnboardingStep::calendar);
        // A dropped model ignores direct calls too, not only work that was running.
        calendar->finish();
        QCOMPARE(finished, 0);

        // Deleted while the wait runs: the wait ends without touching it.
        auto gone = makeModel(desktop, OnboardingStep::calendar);
        QCoro::Task<> orphan = gone->requestCalendar();
        // The coroutine outlives its model here, so after the wait it has to find out that the
        // model is gone before using any member.
        gone.reset();
        QVERIFY(desktop.waits.fireLast());
        QCoro::waitFor(std::move(orphan));
    }

    // The welcome page appears after the intro's length at the latest.
    void introFallback()
    {
        Desktop desktop;
        auto model = makeModel(desktop, OnboardingStep::welcome);
        // The second call must not start a second wait; the count below stays at one.
        model->presented();
        model->presented();
        QCOMPARE(desktop.waits.count(), 1);
        QCOMPARE(desktop.waits.last().delay, OnboardingModel::introDuration);
        QVERIFY(!model->contentReady());
        // Nothing reports the end of the intro in this test, so the wait alone has to make the
        // content ready.
        QVERIFY(desktop.waits.fireLast());
        QTRY_VERIFY(model->contentReady());

        auto signIn = makeModel(desktop, OnboardingStep::login, true);
        signIn->presented();
        // Both models share the Desktop, so a count that is still one shows that a page without an
        // intro starts no wait of its own.
        QCOMPARE(desktop.waits.count(), 1);
    }
};

// No window is opened here, so a core application is enough to supply the event loop that the
// coroutines and the fake backend need.
QTEST_GUILESS_MAIN(TestOnboardingModel)
#include "tst_OnboardingModel.moc"
