#pragma once

// A private desktop for one run of the application: a throw-away home with its XDG folders, a
// session bus and an unlocked keyring of its own, on a given X display.

#include "Child.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

#ifdef SCREENSHOT_TOOL
#include <QImage>
#endif

namespace EndToEnd {

inline QProcessEnvironment displayEnvironment(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

// Runs a program to its end in `env`; its output. `ok` says whether it ended well in time.
inline QByteArray runToEnd(const QProcessEnvironment &env, const QString &program, const QStringList &arguments,
                           bool *ok = nullptr)
{
    QProcess process;
    endWithTheTest(process);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(int(std::chrono::milliseconds(kPatience).count()));
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput() + process.readAllStandardError();
}

// Starts a private X display (Xvfb picks a free one and names it on the descriptor given); its
// name such as ":3", or nothing when it did not come up.
inline std::optional<QString> startDisplay(Child &xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
               QProcessEnvironment::systemEnvironment());
    const auto number =
        xvfb.waitFor(QRegularExpression(QStringLiteral("^(\\d+)\\s*$"), QRegularExpression::MultilineOption));
    if (!number)
        return std::nullopt;
    return QStringLiteral(":") + *number;
}

class PrivateDesktop
{
public:
    // Whether the home starts past the onboarding or as on a first start.
    enum class Onboarding { Done, FirstStart };

    // The home, the bus and the keyring; false when one of them did not come up.
    bool start(const QString &display, const QString &baseUrl, Onboarding onboarding = Onboarding::Done)
    {
        if (!m_home.isValid())
            return false;
        QProcessEnvironment env = displayEnvironment(display);
        const QString home = m_home.path();
        QDir().mkpath(home + QStringLiteral("/runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("MORVANE_BASE_URL"), baseUrl);
        if (onboarding == Onboarding::Done && !markOnboardingDone(home))
            return false;

        m_bus = std::make_unique<Child>(QStringLiteral("dbus-daemon"));
        m_bus->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address=1")},
                     env);
        const auto address =
            m_bus->waitFor(QRegularExpression(QStringLiteral("^(unix:\\S+)\\s*$"), QRegularExpression::MultilineOption));
        if (!address)
            return false;
        m_busAddress = *address;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        m_keyring = std::make_unique<Child>(QStringLiteral("gnome-keyring-daemon"));
        m_keyring->start(QStringLiteral("gnome-keyring-daemon"),
                         {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")},
                         env);
        m_keyring->feed("morvane-end-to-end");
        m_env = env;
        QDBusConnection bus = connection();
        if (!bus.isConnected())
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value()) {
            if (clock.elapsed() > 30000)
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    const QProcessEnvironment &environment() const { return m_env; }
    QString home() const { return m_home.path(); }
    // A connection of the test's own to the private bus.
    QDBusConnection connection() const
    {
        return QDBusConnection::connectToBus(m_busAddress, QStringLiteral("private-desktop"));
    }

    ~PrivateDesktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("private-desktop"));
        m_keyring.reset();
        m_bus.reset();
    }

private:
    QTemporaryDir m_home;
    QString m_busAddress;
    QProcessEnvironment m_env;
    std::unique_ptr<Child> m_bus;
    std::unique_ptr<Child> m_keyring;
};

// The id of the one visible window named `name` on the display of `env`; nothing when there is
// none or more than one (the main window and the onboarding's share their name: a test that
// meets both would type into whichever came last).
inline QString windowNamed(const QProcessEnvironment &env, const QString &name)
{
    bool found = false;
    const QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name};
    runToEnd(env, QStringLiteral("xdotool"), QStringList{search.constFirst(), QStringLiteral("--sync")} + search.mid(1), &found);
    if (!found)
        return {};
    const QStringList ids = QString::fromUtf8(runToEnd(env, QStringLiteral("xdotool"), search, &found))
                                .split(u'\n', Qt::SkipEmptyParts);
    if (!found || ids.size() != 1) {
        qWarning().noquote() << ids.size() << "visible windows named" << name;
        return {};
    }
    return ids.constFirst().trimmed();
}

// Ends the application as the session's end does and checks that it quit cleanly: exit status 0
// and no sanitizer's report in its output.
#define END_TO_END_QUITS_CLEANLY(child, how)                                                                 \
    do {                                                                                                     \
        const int status_ = (child).how();                                                                   \
        QVERIFY2(status_ == 0, qPrintable(QStringLiteral("%1 ended with %2").arg((child).name()).arg(status_))); \
        const QString report_ = EndToEnd::sanitizerReport((child).output());                                 \
        QVERIFY2(report_.isEmpty(), qPrintable(report_));                                                    \
    } while (false)

inline bool xdotool(const QProcessEnvironment &env, const QStringList &arguments)
{
    bool ok = false;
    const QByteArray out = runToEnd(env, QStringLiteral("xdotool"), arguments, &ok);
    if (!ok)
        qWarning().noquote() << "xdotool" << arguments.join(u' ') << "failed:" << out;
    return ok;
}

#ifdef FOCUSED_CONTROL
// `env` with the accessibility bus of its session up and Qt's bridge to it on although no screen
// reader runs; nothing when the bus did not answer.
inline std::optional<QProcessEnvironment> accessibleEnvironment(QProcessEnvironment env)
{
    bool ok = false;
    const QByteArray a11y = runToEnd(env, QStringLiteral("dbus-send"),
                                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                      QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                      QStringLiteral("org.a11y.Bus.GetAddress")},
                                     &ok);
    if (!ok) {
        qWarning().noquote() << "no accessibility bus:" << a11y;
        return std::nullopt;
    }
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    return env;
}

// The control with the keyboard focus, as "role<TAB>name<TAB>checked|unchecked".
inline QString focusedControl(const QProcessEnvironment &env)
{
    bool ok = false;
    const QByteArray out = runToEnd(env, QStringLiteral("/usr/bin/python3"), {QStringLiteral(FOCUSED_CONTROL)}, &ok);
    return ok ? QString::fromUtf8(out).trimmed() : QString();
}

// Waits until the focused control matches.
inline bool focusOn(const QProcessEnvironment &env, const QRegularExpression &control,
                    std::chrono::milliseconds timeout = kPatience)
{
    QElapsedTimer clock;
    clock.start();
    QString now;
    while (!control.match(now = focusedControl(env)).hasMatch()) {
        if (clock.elapsed() > timeout.count()) {
            qWarning().noquote() << "the focus never came to" << control.pattern() << "but stays on" << now;
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

// Presses Tab until the focused control matches; false when it never came within a long
// round of the focus chain. After each press the tree is read until the focus has moved (the
// bridge reports it a moment later) or a while went by.
inline bool tabTo(const QProcessEnvironment &env, const QRegularExpression &control)
{
    QStringList seen{focusedControl(env)};
    for (int presses = 0; presses < 40; ++presses) {
        // A second reading: the first may still have been on its way from an earlier press.
        if (control.match(seen.constLast()).hasMatch() && control.match(focusedControl(env)).hasMatch())
            return true;
        if (!xdotool(env, {QStringLiteral("key"), QStringLiteral("Tab")}))
            return false;
        QElapsedTimer clock;
        clock.start();
        QString now = focusedControl(env);
        while (now == seen.constLast() && clock.elapsed() < 5000) {
            QTest::qWait(100);
            now = focusedControl(env);
        }
        seen.append(now);
    }
    qWarning().noquote() << "no control matching" << control.pattern() << "in the focus chain:" << seen;
    return false;
}
#endif

#ifdef SCREENSHOT_TOOL
// What the screen of `env`'s display shows, saved as `name` next to the test's output; its path,
// or nothing when the screenshot failed.
inline QString screenshot(const QProcessEnvironment &env, const QString &name)
{
    const QString path = QDir::current().absoluteFilePath(name);
    bool ok = false;
    runToEnd(env, QStringLiteral(SCREENSHOT_TOOL), {path}, &ok);
    if (!ok)
        return {};
    qInfo().noquote() << "screenshot:" << path;
    return path;
}

// Screenshots until one shows what `shows` looks for (a frame may take a moment to reach the
// screen); the path of that one, or nothing when none did in time.
inline std::optional<QString> screenShowing(const QProcessEnvironment &env, const QString &name,
                                            const std::function<bool(const QImage &)> &shows)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < std::chrono::milliseconds(kPatience).count()) {
        const QString shot = screenshot(env, name);
        if (!shot.isEmpty() && shows(QImage(shot)))
            return shot;
        QTest::qWait(200);
    }
    return std::nullopt;
}
#endif

} // namespace EndToEnd
