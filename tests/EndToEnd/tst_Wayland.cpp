// Morvane as a Wayland client, as on a Wayland desktop: weston with its X11 backend inside Xvfb (the
// backend gives it a seat; the headless one has none, and Qt 6.4 crashes on the first text field
// without one), the application on Qt's wayland platform with no X display to fall back to, against
// the local backend tool with the guard on. The test types on the Xvfb display into weston's window,
// which hands the keys to the focused Wayland window, and screenshots the display, which shows
// weston's output. It signs in through the window and sees the tabs, then starts Morvane again
// signed in: the guard's overlay covers the output, and a pack typed on the keyboard lifts it.

#include "Desktop.h"
#include "GuardSteps.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using namespace EndToEnd;

class TestWayland : public QObject
{
    Q_OBJECT

    QString m_display;
    std::unique_ptr<Child> m_xvfb;

    PrivateDesktop m_desktop;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<Child> m_weston;
    std::unique_ptr<Child> m_app;
    // The display's environment (for xdotool and screenshots) and the application's (Wayland only).
    QProcessEnvironment m_x11;
    QProcessEnvironment m_wayland;

    // The overlay's background at three corners of the output and the middle of its top edge: weston
    // draws its pointer at the top left corner until the pointer moves in its window.
    static bool covered(const QImage &shot)
    {
        return coveredAt(shot, {{shot.width() - 3, 2}, {shot.width() / 2, 2}, {2, shot.height() - 3},
                                {shot.width() - 3, shot.height() - 3}});
    }

    void dump()
    {
        for (const Child *child : {m_app.get(), m_weston.get(), m_backend.get()}) {
            if (child)
                qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
        }
    }

    // Weston on the Xvfb display, its output as large as the screen at its top left corner; the
    // keyboard goes to its window.
    bool startCompositor()
    {
        const QString socket = u"morvane-wayland"_s;
        // No on-screen keyboard (weston's input method would open one over every text field).
        const QString config = m_desktop.home() + u"/weston.ini"_s;
        QFile ini(config);
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[input-method]\npath=\n") <= 0)
            return false;
        ini.close();
        // The compositor keeps the real clock when the suite runs under faketime: its output stays
        // black with a shifted wall clock, and only the application's day is under test.
        QProcessEnvironment env = m_x11;
        for (const QString &name : {u"LD_PRELOAD"_s, u"FAKETIME"_s, u"FAKETIME_DONT_FAKE_MONOTONIC"_s, u"NO_FAKE_STAT"_s})
            env.remove(name);
        m_weston = std::make_unique<Child>(u"weston"_s);
        m_weston->start(u"weston"_s,
                        {u"--backend=x11-backend.so"_s, u"--socket="_s + socket, u"--width=1280"_s, u"--height=800"_s,
                         u"--use-pixman"_s, u"--config="_s + config, u"--idle-time=0"_s},
                        env);
        // It names its output's X window, and its desktop shell is up once it launches the shell's client.
        const auto window = m_weston->waitFor(QRegularExpression(u"x11 output \\d+x\\d+, window id (\\d+)"_s));
        if (!window || !m_weston->waitFor(QRegularExpression(u"launching '[^']*weston-desktop-shell'"_s)))
            return false;
        if (!QFile::exists(m_x11.value(u"XDG_RUNTIME_DIR"_s) + u'/' + socket))
            return false;
        if (!xdotool(m_x11, {u"windowfocus"_s, u"--sync"_s, *window}))
            return false;
        m_wayland = m_x11;
        m_wayland.remove(u"DISPLAY"_s);
        m_wayland.insert(u"WAYLAND_DISPLAY"_s, socket);
        m_wayland.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &tool : {u"Xvfb"_s, u"xdotool"_s, u"weston"_s}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QFAIL(qPrintable(tool + u" is needed (scripts/install-deps installs it)"_s));
        }
        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        const auto display = startDisplay(*m_xvfb);
        QVERIFY2(display, m_xvfb->output().constData());
        m_display = *display;
        // The same Saturday afternoon as the guard's test: no sign-in prompt over the main window.
        m_backend = std::make_unique<Child>(u"backend"_s);
        m_backend->start(QStringLiteral(FAKE_BACKEND), {u"--guard"_s, u"--now"_s, u"2026-12-19T14:30:00Z"_s, u"0"_s},
                         QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());
        QVERIFY(m_desktop.start(m_display, u"http://127.0.0.1:"_s + *port));
        m_x11 = m_desktop.environment();
        QVERIFY2(startCompositor(), m_weston->output().constData());
    }

    void cleanupTestCase()
    {
        if (QTest::currentTestFailed())
            dump();
        m_app.reset();
        m_weston.reset();
        m_backend.reset();
        m_xvfb.reset();
    }

    void signInAndSeeTheTabs()
    {
        m_app = std::make_unique<Child>(u"morvane (signing in)"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, m_wayland);
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                dump();
        });
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)));
        // Keys typed before the first frame can be lost.
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window's first frame is on the screen"_s)));
        QTest::qWait(500);
        QVERIFY(!screenshot(m_x11, u"EndToEnd.Wayland-sign-in.png"_s).isEmpty());
        QVERIFY(xdotool(m_x11, {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(m_x11, {u"type"_s, u"--delay"_s, u"30"_s, u"anna"_s}));
        QVERIFY(xdotool(m_x11, {u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool(m_x11, {u"type"_s, u"--delay"_s, u"30"_s, u"morvane"_s}));
        QVERIFY(xdotool(m_x11, {u"key"_s, u"Return"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)), "the sign-in never reached the backend");
        QVERIFY(m_app->waitFor(QRegularExpression(u"The main window shows the tabs"_s)));
        QVERIFY(m_backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s)));
        QTest::qWait(1000); // the tab's first frame
        QVERIFY(!screenshot(m_x11, u"EndToEnd.Wayland-tabs.png"_s).isEmpty());
        QVERIFY2(!m_app->output().contains("xcb"), "the application used X11");
        m_app->stop();
    }

    // Signed in now: the guard covers the whole output, and a pack typed on the keyboard lifts it.
    void theOverlayCoversTheOutputUntilAPack()
    {
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, m_wayland);
        const auto fail = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                dump();
        });
        QVERIFY(m_app->waitFor(QRegularExpression(u"Guard showing"_s)));
        QVERIFY(m_backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s)));
        QVERIFY2(screenShowing(m_x11, u"EndToEnd.Wayland-covered.png"_s, &covered), "the overlay does not cover the output");
        QVERIFY(typePack(m_x11, u"EndToEnd.Wayland"_s));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/plan -> 200"_s)), "no pack saved");
        QVERIFY(m_app->waitFor(QRegularExpression(u"Guard closing: plan or Frei saved"_s), 10s));
        QVERIFY(screenShowing(m_x11, u"EndToEnd.Wayland-lifted.png"_s,
                              [](const QImage &shot) { return !covered(shot); }));
    }
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_Wayland.moc"
