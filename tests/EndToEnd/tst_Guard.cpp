// The morning gate as a person meets it: `morvane` on an X display of its own (Xvfb: real X11,
// so the overlay bypasses the window manager and grabs the keyboard) against the local backend
// tool with the guard active and no pack. Each run has its own home, session bus, keyring and
// backend; it signs in through the window, starts Morvane again signed in, and then:
//  - the screen is covered within seconds of the guard check, a pack typed on the keyboard lifts
//    the overlay, and the crash marker is gone;
//  - the backend stops while the form shows: saving fails open;
//  - the screen saver (played by the test on the run's session bus) locks: the overlay lets go
//    of the keyboard, and takes it again on unlock;
//  - an idle session: the overlay lets go of the keyboard and a real X locker (i3lock) locks.
// Screenshots are kept next to the test's output.

#include "Desktop.h"
#include "GuardSteps.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

class TestGuard : public QObject
{
    Q_OBJECT

    QString m_display;
    std::unique_ptr<Child> m_xvfb;

    // One person's start: home, bus and keyring, backend and the application.
    struct Run
    {
        PrivateDesktop desktop;
        std::unique_ptr<Child> backend;
        std::unique_ptr<Child> app;

        const QProcessEnvironment &env() const { return desktop.environment(); }
        QString markerPath() const
        {
            return desktop.home() + u"/.local/share/" MORVANE_BUNDLE_ID "/guard-overlay.marker"_s;
        }
    };

    // Whether another client could take the keyboard now (the grab is tried and given back).
    bool keyboardIsFree() const
    {
        xcb_connection_t *connection = xcb_connect(qPrintable(m_display), nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_grab_keyboard_reply_t *reply = xcb_grab_keyboard_reply(
            connection, xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        if (free) {
            xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
            xcb_flush(connection);
        }
        xcb_disconnect(connection);
        return free;
    }

    // The X screen-saver timeout of the display, in seconds (0: off).
    bool setLockDelay(int seconds) const
    {
        xcb_connection_t *connection = xcb_connect(qPrintable(m_display), nullptr);
        bool ok = !xcb_connection_has_error(connection);
        if (ok) {
            xcb_generic_error_t *error = xcb_request_check(
                connection, xcb_set_screen_saver_checked(connection, int16_t(seconds), 0, XCB_BLANKING_DEFAULT,
                                                         XCB_EXPOSURES_DEFAULT));
            ok = !error;
            std::free(error);
        }
        xcb_disconnect(connection);
        return ok;
    }

    // Waits until the keyboard is free (or held, with `free` false).
    bool waitKeyboard(bool free)
    {
        QElapsedTimer clock;
        clock.start();
        while (keyboardIsFree() != free) {
            if (clock.elapsed() > 10000)
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    static int count(const Child &child, const QString &text)
    {
        return int(child.output().count(text.toUtf8()));
    }

    void dump(const Run &r)
    {
        for (const Child *child : {r.app.get(), r.backend.get()}) {
            if (child)
                qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
        }
    }

    // Home, bus, keyring and a backend with the guard on; then signs in through the window and
    // starts the application again, signed in.
    bool startSignedIn(Run &r)
    {
        r.backend = std::make_unique<Child>(u"backend"_s);
        // The backend's clock starts at a fixed Saturday afternoon: the partner's scripted steps follow
        // the time of day (a stake proposal from 16:20 Berlin time changes the week's page), and a
        // signed-out start on a working day would open the sign-in prompt over the main window.
        r.backend->start(QStringLiteral(FAKE_BACKEND), {u"--guard"_s, u"--now"_s, u"2026-12-19T14:30:00Z"_s, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = r.backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        if (!port || !r.desktop.start(m_display, u"http://127.0.0.1:"_s + *port))
            return false;
        const QProcessEnvironment &env = r.env();

        r.app = std::make_unique<Child>(u"morvane (signing in)"_s);
        r.app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env);
        if (!r.app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)))
            return false;
        const QString window = windowNamed(env, u"^Morvane$"_s);
        if (window.isEmpty())
            return false;
        // Keys typed before the first frame can be lost.
        if (!r.app->waitFor(QRegularExpression(u"The main window's first frame is on the screen"_s)))
            return false;
        QTest::qWait(300);
        if (!xdotool(env, {u"windowfocus"_s, u"--sync"_s, window}) || !xdotool(env, {u"key"_s, u"Tab"_s})
            || !xdotool(env, {u"type"_s, u"--delay"_s, u"20"_s, u"anna"_s}) || !xdotool(env, {u"key"_s, u"Tab"_s})
            || !xdotool(env, {u"type"_s, u"--delay"_s, u"20"_s, u"morvane"_s}) || !xdotool(env, {u"key"_s, u"Return"_s}))
            return false;
        if (!r.backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)))
            return false;
        if (!r.app->waitFor(QRegularExpression(u"The main window shows the tabs"_s)))
            return false;
        if (r.app->quit() != 0 || !sanitizerReport(r.app->output()).isEmpty()) {
            qWarning().noquote() << "the first start did not quit cleanly:\n" << r.app->output();
            return false;
        }

        r.app = std::make_unique<Child>(u"morvane"_s);
        r.app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env);
        return true;
    }

    // The overlay covers the screen after the guard check; its screenshot.
    std::optional<QString> waitCovered(Run &r, const QString &name)
    {
        if (!r.backend->waitFor(QRegularExpression(u"GET /api/v1/guard -> 200"_s)))
            return std::nullopt;
        if (!r.app->waitFor(QRegularExpression(u"Guard showing"_s), 10s))
            return std::nullopt;
        if (!QFile::exists(r.markerPath()))
            return std::nullopt;
        // The form: its heading is drawn once the day has loaded.
        if (!r.backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s)))
            return std::nullopt;
        return screenShowing(r.env(), name, &coveredByOverlay);
    }

    // The pack flow's next step once it has the keyboard (the flow logs each), after the `seen`
    // steps before; nothing when none came in time.
    static std::optional<QString> nextStep(const Run &r, int &seen)
    {
        static const QRegularExpression line(u"pack flow is at step (\\S+)"_s);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < std::chrono::milliseconds(kPatience).count() && r.app->isRunning()) {
            QStringList steps;
            for (auto it = line.globalMatch(QString::fromUtf8(r.app->output())); it.hasNext();)
                steps.append(it.next().captured(1));
            if (steps.size() > seen)
                return steps.at(seen++);
            QTest::qWait(100); // the output comes in on the event loop
        }
        return std::nullopt;
    }

    // Through the pack flow with the keyboard alone, step by step as the flow shows them:
    // yesterday's catch-up goes on with Return, the week's questions are answered with "Diese
    // Woche ohne alles" (the page's first stop for Tab, pressed with Space), three items are typed
    // with Return after each, and Return on the summary saves.
    bool typePack(const Run &r)
    {
        const auto key = [&](const QString &name) { return xdotool(r.env(), {u"key"_s, name}); };
        const auto type = [&](const QString &text) { return xdotool(r.env(), {u"type"_s, u"--delay"_s, u"30"_s, text}); };
        const QStringList titles{u"Laufen"_s, u"Lesen"_s, u"Kochen"_s};
        int seen = 0;
        for (int steps = 0; steps < 10; ++steps) {
            const std::optional<QString> step = nextStep(r, seen);
            if (!step) {
                qWarning().noquote() << "the pack flow came to no further step after" << seen;
                return false;
            }
            bool ok = true;
            if (*step == u"catchUp"_s) {
                ok = key(u"Return"_s);
            } else if (step->startsWith(u"week:"_s)) {
                ok = key(u"Tab"_s) && key(u"space"_s);
            } else if (step->startsWith(u"main:"_s)) {
                const int slot = step->mid(5).toInt();
                ok = slot < titles.size() && type(titles.at(slot)) && key(u"Return"_s);
            } else if (*step == u"summary"_s) {
                screenshot(r.env(), u"EndToEnd.Guard-summary.png"_s);
                return key(u"Return"_s);
            }
            if (!ok)
                return false;
        }
        qWarning("the pack flow never came to its summary");
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        const auto display = startDisplay(*m_xvfb);
        QVERIFY2(display, m_xvfb->output().constData());
        m_display = *display;
    }

    void cleanupTestCase() { m_xvfb.reset(); }

    void aPackTypedOnTheKeyboardLiftsTheOverlay()
    {
        Run r;
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                dump(r);
        });
        QVERIFY(startSignedIn(r));
        QVERIFY(waitCovered(r, u"EndToEnd.Guard-covered.png"_s));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard holds the keyboard"_s), 10s));
        QVERIFY(typePack(r));
        QVERIFY2(r.backend->waitFor(QRegularExpression(u"POST /api/v1/plan -> 200"_s)), "no pack saved");
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard closing: plan or Frei saved"_s), 10s));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(r.markerPath()), 5000);
        QVERIFY(screenShowing(r.env(), u"EndToEnd.Guard-lifted.png"_s, [](const QImage &shot) { return !coveredByOverlay(shot); }));
        END_TO_END_QUITS_CLEANLY(*r.app, quit);
    }

    void aStoppedBackendFailsOpen()
    {
        Run r;
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                dump(r);
        });
        QVERIFY(startSignedIn(r));
        QVERIFY(waitCovered(r, u"EndToEnd.Guard-before-stop.png"_s));
        r.backend->stop();
        QVERIFY(typePack(r));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard closed on error: transport during submit"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(r.markerPath()), 5000);
        QVERIFY(screenShowing(r.env(), u"EndToEnd.Guard-failed-open.png"_s, [](const QImage &shot) { return !coveredByOverlay(shot); }));
        END_TO_END_QUITS_CLEANLY(*r.app, quit);
    }

    // The screen saver turning on asks for the keyboard: the overlay lets go of its grab so the
    // locker can take it, and takes it again when the screen saver turns off.
    void aScreenLockGetsTheKeyboard()
    {
        Run r;
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                dump(r);
        });
        QVERIFY(startSignedIn(r));
        // The screen saver of the desktop, played on the run's session bus.
        const QString saverName = u"screen-saver"_s;
        QDBusConnection saver = QDBusConnection::connectToBus(r.env().value(u"DBUS_SESSION_BUS_ADDRESS"_s), saverName);
        const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(saverName); });
        QVERIFY(saver.isConnected());
        QVERIFY(saver.registerService(u"org.freedesktop.ScreenSaver"_s));
        const auto activeChanged = [&](bool active) {
            QDBusMessage signal = QDBusMessage::createSignal(u"/org/freedesktop/ScreenSaver"_s,
                                                             u"org.freedesktop.ScreenSaver"_s, u"ActiveChanged"_s);
            signal << active;
            return saver.send(signal);
        };

        QVERIFY(waitCovered(r, u"EndToEnd.Guard-before-lock.png"_s));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard holds the keyboard"_s), 10s));
        QVERIFY(waitKeyboard(false));
        const int holds = count(*r.app, u"Guard holds the keyboard"_s);

        QVERIFY(activeChanged(true));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard lets go of the keyboard for the screen lock"_s), 10s));
        QVERIFY2(waitKeyboard(true), "the overlay kept the keyboard while the screen locks");

        QVERIFY(activeChanged(false));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard takes the keyboard again after unlock"_s), 10s));
        QTRY_VERIFY_WITH_TIMEOUT(count(*r.app, u"Guard holds the keyboard"_s) > holds, 10000);
        QVERIFY2(waitKeyboard(false), "the overlay did not take the keyboard again after unlock");
        QVERIFY(screenShowing(r.env(), u"EndToEnd.Guard-after-unlock.png"_s, &coveredByOverlay));
        // Quitting while the overlay holds the keyboard.
        END_TO_END_QUITS_CLEANLY(*r.app, quit);
    }

    // A real X locker (i3lock) on an idle session: the overlay lets go of the keyboard a little
    // before the session's lock delay (the X screen-saver timeout), the locker takes it and
    // stays; once it is gone, the next input gives the keyboard back to the overlay.
    void anIdleSessionCanLock()
    {
        if (QStandardPaths::findExecutable(u"i3lock"_s).isEmpty())
            QFAIL("i3lock is needed (scripts/install-deps installs it)");
        Run r;
        std::unique_ptr<Child> locker;
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed()) {
                dump(r);
                if (locker)
                    qInfo().noquote() << "--- i3lock ---\n" << QString::fromUtf8(locker->output());
            }
        });
        QVERIFY(startSignedIn(r));
        QVERIFY(waitCovered(r, u"EndToEnd.Guard-before-idle.png"_s));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard holds the keyboard"_s), 10s));
        QVERIFY(waitKeyboard(false));
        // While the overlay holds the keyboard, the locker gives up.
        {
            Child refused(u"i3lock (refused)"_s);
            refused.start(u"i3lock"_s, {u"-n"_s}, r.env());
            QTRY_VERIFY_WITH_TIMEOUT(!refused.isRunning(), 10000);
        }

        // The session locks after 4 s without input; the overlay lets go after 2 s.
        QVERIFY(setLockDelay(4));
        const auto noLockDelay = qScopeGuard([&] { setLockDelay(0); });
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard lets go of the keyboard while the session is idle"_s), 15s));
        QVERIFY(r.app->isRunning());

        locker = std::make_unique<Child>(u"i3lock"_s);
        locker->start(u"i3lock"_s, {u"-n"_s}, r.env()); // gives up at once when it cannot grab
        QVERIFY2(waitKeyboard(false), "nobody holds the keyboard");
        QTest::qWait(1500);
        QVERIFY2(locker->isRunning(), locker->output().constData());
        screenShowing(r.env(), u"EndToEnd.Guard-locked.png"_s, [](const QImage &) { return true; });

        locker->stop();
        QVERIFY(xdotool(r.env(), {u"mousemove"_s, u"10"_s, u"10"_s}));
        QVERIFY(r.app->waitFor(QRegularExpression(u"Guard takes the keyboard again after input"_s), 10s));
        QVERIFY2(waitKeyboard(false), "the overlay did not take the keyboard again after input");
    }
};

QTEST_GUILESS_MAIN(TestGuard)
#include "tst_Guard.moc"
