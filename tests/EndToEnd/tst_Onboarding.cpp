// A first start, as a person makes it: `morvane` in an empty home on an X display of its own
// (Xvfb) against the local backend tool, with a session bus and unlocked keyring of its own. The
// onboarding window covers the screen; the test walks it with the keyboard only (xdotool), signs
// in, allows the calendar, turns launching at login off and ends in the main window, signed in.
// Screenshots of the pages are kept next to the test's output.

#include "Child.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using EndToEnd::Child;
using EndToEnd::kPatience;

class TestOnboarding : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QString m_display;
    std::unique_ptr<Child> m_xvfb;
    std::unique_ptr<Child> m_bus;
    std::unique_ptr<Child> m_keyring;
    std::unique_ptr<Child> m_backend;
    std::unique_ptr<Child> m_app;

    QProcessEnvironment displayEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"DISPLAY"_s, m_display);
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.remove(u"WAYLAND_DISPLAY"_s);
        return env;
    }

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

    bool key(const QString &name)
    {
        bool ok = false;
        const QByteArray out = run(u"xdotool"_s, {u"key"_s, name}, &ok);
        if (!ok)
            qWarning().noquote() << "xdotool key" << name << "failed:" << out;
        QTest::qWait(150);
        return ok;
    }

    bool type(const QString &text)
    {
        bool ok = false;
        run(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"30"_s, text}, &ok);
        return ok;
    }

    // A screenshot once the page has come in.
    void screenshot(const QString &name)
    {
        QTest::qWait(1500);
        const QString path = QDir::current().absoluteFilePath(name);
        bool ok = false;
        run(QStringLiteral(SCREENSHOT_TOOL), {path}, &ok);
        if (ok)
            qInfo().noquote() << "screenshot:" << path;
    }

    bool page(int step) { return bool(m_app->waitFor(QRegularExpression(u"onboarding shows page %1"_s.arg(step)))); }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        QVERIFY(m_home.isValid());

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

        QProcessEnvironment env = displayEnvironment();
        const QString home = m_home.path();
        QDir().mkpath(home + u"/runtime"_s);
        QFile::setPermissions(home + u"/runtime"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(u"HOME"_s, home);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
        env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
        env.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, home + u"/runtime"_s);
        env.insert(u"MORVANE_BASE_URL"_s, u"http://127.0.0.1:"_s + *port);

        m_bus = std::make_unique<Child>(u"dbus-daemon"_s);
        m_bus->start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s}, env);
        const auto address = m_bus->waitFor(QRegularExpression(u"^(unix:\\S+)\\s*$"_s, QRegularExpression::MultilineOption));
        QVERIFY2(address, m_bus->output().constData());
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, *address);
        m_keyring = std::make_unique<Child>(u"gnome-keyring-daemon"_s);
        m_keyring->start(u"gnome-keyring-daemon"_s, {u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s}, env);
        m_keyring->feed("morvane-end-to-end");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(*address, u"onboarding-end-to-end"_s);
            QVERIFY(bus.isConnected());
            QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(u"org.freedesktop.secrets"_s).value(), 30000);
        }
        QDBusConnection::disconnectFromBus(u"onboarding-end-to-end"_s);

        m_app = std::make_unique<Child>(u"morvane"_s);
        m_app->start(QStringLiteral(MORVANE_EXECUTABLE), {}, env);
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            for (const Child *child : {m_app.get(), m_backend.get()}) {
                if (child)
                    qInfo().noquote() << "---" << child->name() << "---\n" << QString::fromUtf8(child->output());
            }
        }
    }

    void cleanupTestCase()
    {
        m_app.reset();
        m_backend.reset();
        m_keyring.reset();
        m_bus.reset();
        m_xvfb.reset();
    }

    void aFirstStartWalksThroughTheOnboarding()
    {
        QVERIFY2(m_app->waitFor(QRegularExpression(u"onboarding window opens at page 0"_s)), m_app->output().constData());
        bool found = false;
        const QByteArray ids = run(u"xdotool"_s, {u"search"_s, u"--sync"_s, u"--onlyvisible"_s, u"--name"_s, u"^Morvane$"_s},
                                   &found);
        QVERIFY2(found, ids.constData());
        const QString window = QString::fromUtf8(ids).split(u'\n', Qt::SkipEmptyParts).constLast().trimmed();
        QVERIFY(!m_app->output().contains("The main window opens"));
        QTest::qWait(4500); // the mascots' entrance
        screenshot(u"EndToEnd.Onboarding-welcome.png"_s);

        run(u"xdotool"_s, {u"windowfocus"_s, u"--sync"_s, window});
        // Welcome: Tab reaches the button, Return presses it.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(1), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-how.png"_s);

        // How: no stored sign-in, so on to the sign-in page.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(2), m_app->output().constData());

        // Sign-in: the page puts the focus on the name; Tab moves on, Return signs in.
        QTest::qWait(800);
        QVERIFY(type(u"anna"_s));
        QVERIFY(key(u"Tab"_s));
        QVERIFY(type(u"morvane"_s));
        screenshot(u"EndToEnd.Onboarding-login.png"_s);
        QVERIFY(key(u"Return"_s));
        QVERIFY2(m_backend->waitFor(QRegularExpression(u"POST /api/v1/auth/login -> 200"_s)), m_backend->output().constData());
        QVERIFY2(page(3), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-calendar.png"_s);

        // Calendar: allowed, then on by itself to the closing page.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(page(4), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-done.png"_s);

        // Done: the switch off with Space, then the button.
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"space"_s));
        QVERIFY(key(u"Tab"_s));
        QVERIFY(key(u"Return"_s));
        QVERIFY2(m_app->waitFor(QRegularExpression(u"The main window opens on the tabs"_s)), m_app->output().constData());
        screenshot(u"EndToEnd.Onboarding-main.png"_s);

        const QString home = m_home.path();
        QFile settings(home + u"/.config/Morvane/" MORVANE_BUNDLE_ID ".json"_s);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(settings.readAll()).object();
        QCOMPARE(stored.value(u"onboardingDone"_s), QJsonValue(true));
        QCOMPARE(stored.value(u"calendar/events"_s), QJsonValue(u"granted"_s));
        QVERIFY(!QFile::exists(home + u"/.config/autostart/" MORVANE_BUNDLE_ID ".desktop"_s));
    }
};

QTEST_GUILESS_MAIN(TestOnboarding)
#include "tst_Onboarding.moc"
