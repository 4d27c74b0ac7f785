// The whole application, as a person starts it: `morvane` on an X display of its own (Xvfb)
// against the local backend tool, with a throw-away home and a session bus and unlocked keyring
// of its own (so that nothing it does on the bus, such as the earlier app's clean-up in the
// keyring, meets the other tests running beside it). The test types into the real window with
// xdotool (keyboard only, so no layout measures are needed), follows the application's and the
// backend's logs, and saves what the screen shows before and after signing in next to the test's
// output.

#include "Child.h"
#include "Morvane/Brand/Brand.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using EndToEnd::Child;
using EndToEnd::kPatience;

class TestSignIn : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_display;
    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_bus;
    std::unique_ptr<Child> m_keyring;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<Child> m_app;

    QProcessEnvironment m_appEnvironment;

    QProcessEnvironment displayEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, m_display);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.remove(u"WAYLAND_DISPLAY"_s);
        return env;
    }

    // Runs a helper on the display to its end; its output.
    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(displayEnvironment());
        process.start(program, arguments);
        const bool finished = process.waitForFinished(int(std::chrono::milliseconds(kPatience).count()));
        if (ok)
            *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return process.readAllStandardOutput() + process.readAllStandardError();
    }

    bool xdotool(const QStringList &arguments)
    {
        bool ok = false;
        const QByteArray out = run(u"xdotool"_s, arguments, &ok);
        if (!ok)
            qWarning().noquote() << "xdotool" << arguments.join(u' ') << "failed:" << out;
        return ok;
    }

    QString screenshot(const QString &name)
    {
        const QString path = QDir::current().absoluteFilePath(name);
        bool ok = false;
        run(QStringLiteral(SCREENSHOT_TOOL), {path}, &ok);
        if (!ok)
            return {};
        qInfo().noquote() << "screenshot:" << path;
        return path;
    }

    // Screenshots until one shows what `shows` looks for (a frame may take a moment to reach the
    // screen); the path of the last one, or nothing when none did in time.
    std::optional<QString> screenShowing(const QString &name, const std::function<bool(const QImage &)> &shows)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < std::chrono::milliseconds(kPatience).count()) {
            const QString shot = screenshot(name);
            if (shot.isEmpty())
                return std::nullopt;
            if (shows(QImage(shot)))
                return shot;
            QTest::qWait(200);
        }
        return std::nullopt;
    }

    // The window's frame on the screen.
    QRect geometryOf(const QString &window)
    {
        bool ok = false;
        const QString text = QString::fromUtf8(run(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, window}, &ok));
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
        QVERIFY(m_home.isValid());

        // Xvfb picks a free display and names it on the descriptor given.
        m_xvfb = std::make_unique<Child>(u"Xvfb"_s);
        m_xvfb->start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s},
                      QProcessEnvironment::systemEnvironment());
        const auto number = m_xvfb->waitFor(QRegularExpression(u"^(\\d+)\\s*$"_s, QRegularExpression::MultilineOption));
        QVERIFY2(number, m_xvfb->output().constData());
        m_display = u":"_s + *number;

        m_backend = std::make_unique<Child>(u"backend"_s);
        m_backend->start(QStringLiteral(FAKE_BACKEND), {u"0"_s}, QProcessEnvironment::systemEnvironment());
        const auto port = m_backend->waitFor(QRegularExpression(u"listening on http://127\\.0\\.0\\.1:(\\d+)"_s));
        QVERIFY2(port, m_backend->output().constData());

        // A start after the onboarding, signed out: the application's own folders and day.
        QProcessEnvironment env = displayEnvironment();
        const QString home = m_home.path();
        QVERIFY(EndToEnd::markOnboardingDone(home));
        QDir().mkpath(home + u"/runtime"_s);
        QFile::setPermissions(home + u"/runtime"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        env.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, home + u"/runtime"_s);
        env.insert(u"MORVANE_BASE_URL"_s, u"http://127.0.0.1:"_s + *port);

        // The session bus and the keyring of this run.
        m_bus = std::make_unique<Child>(u"dbus-daemon"_s);
        m_bus->start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s}, env);
        const auto address = m_bus->waitFor(QRegularExpression(u"^(unix:\\S+)\\s*$"_s, QRegularExpression::MultilineOption));
        QVERIFY2(address, m_bus->output().constData());
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, *address);
        m_keyring = std::make_unique<Child>(u"gnome-keyring-daemon"_s);
        m_keyring->start(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s}, env);
        m_keyring->feed("morvane-end-to-end");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(*address, u"end-to-end"_s);
            QVERIFY(bus.isConnected());
            QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(u"org.freedesktop.secrets"_s).value(), 30000);
        }
        QDBusConnection::disconnectFromBus(u"end-to-end"_s);

        m_appEnvironment = env;
        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            dumpLogs();
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_backend.reset();
        m_keyring.reset();
        m_bus.reset();
        m_xvfb.reset();
    }

    void signInThroughTheWindow()
    {
        // A signed-out start past the onboarding opens the main window on the sign-in screen.
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window opens on the sign-in screen"_s)),
                 m_app->output().constData());
        bool found = false;
        const QByteArray ids = run(u"xdotool"_s, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"^Morvane$"_s},
                                   &found);
        QVERIFY2(found, ids.constData());
        const QString window = QString::fromUtf8(ids).split(u'\n', Qt::SkipEmptyParts).constLast().trimmed();
        const QRect frame = geometryOf(window);
        QVERIFY(frame.isValid());
        // Left of the sign-in card, where the tab view will have its sidebar on the shell's ground.
        const QPoint probe(frame.x() + 20, frame.y() + frame.height() / 2);
        const QColor sidebar = Brand::colors(Brand::ColorScheme::Light).shellPalette.surfaceMuted;
        const auto drawn = screenShowing(u"EndToEnd.SignIn-signed-out.png"_s, [&](const QImage &shot) {
            return shot.pixelColor(probe) != Qt::black;
        });
        QVERIFY2(drawn, "the sign-in screen was never drawn");
        QVERIFY(QImage(*drawn).pixelColor(probe) != sidebar);

        // Keyboard only: the first Tab reaches the user name, Return in the password signs in.
        QVERIFY(xdotool({u"windowfocus"_s, u"--sync"_s, window}));
        QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"anna"_s}));
        QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"morvane"_s}));
        QVERIFY(xdotool({u"key"_s, u"Return"_s}));

        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)), m_backend->output().constData());
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window shows the tabs"_s)), m_app->output().constData());
        // The tab view's start task fetches the day.
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"GET /api/v1/today -> 200"_s)), m_backend->output().constData());

        // The tab view's sidebar, in the brand's shell colour, where the sign-in screen had its background.
        const auto tabs = screenShowing(u"EndToEnd.SignIn-tabs.png"_s, [&](const QImage &shot) {
            return shot.pixelColor(probe) == sidebar;
        });
        QVERIFY2(tabs, "no sidebar on the screen");

        // Ctrl+2 shows "Woche", which loads the week from the backend.
        QVERIFY(xdotool({u"key"_s, u"ctrl+2"_s}));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"GET /api/v1/week -> 200"_s)), m_backend->output().constData());
        QTest::qWait(1500); // the duel stage's entrance
        QVERIFY(!screenshot(u"EndToEnd.SignIn-week.png"_s).isEmpty());
    }

    void aSecondStartHandsOver()
    {
        // Asks the running one forward and ends; the first keeps running with its one window.
        Child second(u"second morvane"_s);
        second.start(QStringLiteral(MORVANE_EXECUTABLE), {}, m_appEnvironment);
        QCOMPARE(second.finish(), 0);
        QVERIFY(m_app->isRunning());
        bool found = false;
        const QByteArray ids = run(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Morvane$"_s}, &found);
        QVERIFY(found);
        QCOMPARE(QString::fromUtf8(ids).split(u'\n', Qt::SkipEmptyParts).size(), 1);
        QVERIFY(m_app->isRunning());
    }
};

QTEST_GUILESS_MAIN(TestSignIn)
#include "tst_SignIn.moc"
