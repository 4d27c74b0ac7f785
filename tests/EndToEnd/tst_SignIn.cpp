// The whole application, as a person starts it: `morvane` on an X display of its own (Xvfb)
// against the local backend tool, with a throw-away home and a session bus and unlocked keyring
// of its own (so that nothing it does on the bus, such as the earlier app's clean-up in the
// keyring, meets the other tests running beside it). The test types into the real window with
// xdotool (keyboard only, so no layout measures are needed), follows the application's and the
// backend's logs, and saves what the screen shows before and after signing in next to the test's
// output.

#include "Desktop.h"
#include "Morvane/Brand/Brand.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

class TestSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<Child> m_app;

    const QProcessEnvironment &env() const { return m_desktop->environment(); }

    // The window's frame on the screen.
    QRect geometryOf(const QString &window)
    {
        bool ok = false;
        const QString text =
            QString::fromUtf8(runToEnd(env(), u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, window}, &ok));
        const auto field = [&](const QString &key) {
            return QRegularExpression(u"\\b"_s + key + u"=(\\d+)"_s).match(text).captured(1).toInt();
        };
        return ok ? QRect(field(u"X"_s), field(u"Y"_s), field(u"WIDTH"_s), field(u"HEIGHT"_s)) : QRect();
    }

    void dumpLogs()
    {
        for (const Child *child : {m_app.get(), m_backend.get()}) {
            if (child)
                qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("Xvfb and xdotool are needed (scripts/install-deps installs them)");

        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        const auto display = startDisplay(*m_xvfb);
        QVERIFY2(display, m_xvfb->output().constData());

        m_backend = std::make_unique<Child>(u"backend"_s);
        // A Saturday: on a working day's morning a signed-out start also opens the onboarding's sign-in.
        m_backend->start(QStringLiteral(FAKE_BACKEND), {u"--now"_s, u"2026-03-07T09:00:00Z"_s, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());

        // A start after the onboarding, signed out: the application's own folders and day, bus and keyring.
        m_desktop = std::make_unique<PrivateDesktop>();
        QVERIFY(m_desktop->start(*display, u"http://127.0.0.1:"_s + *port));
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            dumpLogs();
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_desktop.reset();
        m_backend.reset();
        m_xvfb.reset();
    }

    void signInThroughTheWindow()
    {
        // A signed-out start past the onboarding opens the main window on the sign-in screen.
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)),
                 m_app->output().constData());
        const QString window = windowNamed(env(), u"^Morvane$"_s);
        QVERIFY(!window.isEmpty());
        const QRect frame = geometryOf(window);
        QVERIFY(frame.isValid());
        // Left of the sign-in card, where the tab view will have its sidebar on the shell's ground.
        const QPoint probe(frame.x() + 20, frame.y() + frame.height() / 2);
        const QColor sidebar = Brand::colors(Brand::ColorScheme::Light).shellPalette.surfaceMuted;
        const auto drawn = screenShowing(env(), u"EndToEnd.SignIn-signed-out.png"_s, [&](const QImage &shot) {
            return shot.pixelColor(probe) != Qt::black;
        });
        QVERIFY2(drawn, "the sign-in screen was never drawn");
        QVERIFY(QImage(*drawn).pixelColor(probe) != sidebar);

        // Keyboard only: the first Tab reaches the user name, Return in the password signs in.
        QVERIFY(xdotool(env(), {u"windowfocus"_s, u"--sync"_s, window}));
        QVERIFY(xdotool(env(), {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(env(), {u"type"_s, u"--delay"_s, u"20"_s, u"anna"_s}));
        QVERIFY(xdotool(env(), {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(env(), {u"type"_s, u"--delay"_s, u"20"_s, u"morvane"_s}));
        QVERIFY(xdotool(env(), {u"key"_s, u"Return"_s}));

        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)), m_backend->output().constData());
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window shows the tabs"_s)), m_app->output().constData());
        // The tab view's start task fetches the day.
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s)), m_backend->output().constData());

        // The tab view's sidebar, in the brand's shell colour, where the sign-in screen had its background.
        const auto tabs = screenShowing(env(), u"EndToEnd.SignIn-tabs.png"_s, [&](const QImage &shot) {
            return shot.pixelColor(probe) == sidebar;
        });
        QVERIFY2(tabs, "no sidebar on the screen");

        // Ctrl+2 shows "Woche", which loads the week from the backend.
        QVERIFY(xdotool(env(), {u"key"_s, u"ctrl+2"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"GET /api/v1/week -> 200"_s)), m_backend->output().constData());
        QTest::qWait(1500); // the duel stage's entrance
        QVERIFY(!screenshot(env(), u"EndToEnd.SignIn-week.png"_s).isEmpty());
    }

    void aSecondStartHandsOver()
    {
        // Asks the running one forward and ends; the first keeps running with its one window.
        Child second(u"second morvane"_s);
        second.start(QStringLiteral(MORVANE_EXECUTABLE), {}, env());
        QCOMPARE(second.finish(), 0);
        QVERIFY(m_app->isRunning());
        bool found = false;
        const QByteArray ids = runToEnd(env(), u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Morvane$"_s}, &found);
        QVERIFY(found);
        QCOMPARE(QString::fromUtf8(ids).split(u'\n', Qt::SkipEmptyParts).size(), 1);
        QVERIFY(m_app->isRunning());
        QVERIFY2(EndToEnd::sanitizerReport(second.output()).isEmpty(), second.output().constData());
    }

    // Ctrl+Q ("Morvane beenden") ends it through the quit path.
    void ctrlQQuitsCleanly()
    {
        const QString window = windowNamed(env(), u"^Morvane$"_s);
        QVERIFY(!window.isEmpty());
        QVERIFY(xdotool(env(), {u"windowfocus"_s, u"--sync"_s, window}));
        QVERIFY(xdotool(env(), {u"key"_s, u"ctrl+q"_s}));
        END_TO_END_QUITS_CLEANLY(*m_app, finish);
    }
};

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_SignIn.moc"
