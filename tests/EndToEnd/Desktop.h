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

// The id of the visible window named `name` on the display of `env`, or nothing.
inline QString windowNamed(const QProcessEnvironment &env, const QString &name)
{
    bool found = false;
    const QByteArray ids = runToEnd(env, QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--name"), name},
                                    &found);
    if (!found)
        return {};
    return QString::fromUtf8(ids).split(u'\n', Qt::SkipEmptyParts).constLast().trimmed();
}

inline bool xdotool(const QProcessEnvironment &env, const QStringList &arguments)
{
    bool ok = false;
    const QByteArray out = runToEnd(env, QStringLiteral("xdotool"), arguments, &ok);
    if (!ok)
        qWarning().noquote() << "xdotool" << arguments.join(u' ') << "failed:" << out;
    return ok;
}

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
