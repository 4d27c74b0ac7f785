#pragma once

// Launch at login through an XDG autostart entry: "$XDG_CONFIG_HOME/autostart/<id>.desktop".
// Inside a Flatpak the host never reads an entry written in the sandbox: there the desktop
// portal's Background interface registers the autostart instead (`BackgroundPortal`).

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace Platform {
class SettingsStore;
}

namespace Morvane {

// Writes or removes the autostart entry for this executable (inside a Flatpak: asks the portal,
// whose answer arrives later through `BackgroundPortal::changed`). Returns whether launching at
// login is now in the requested state; a failure is written to the log as "Morvane: launch at
// login failed: " and the error, and gives false.
bool setLaunchAtLogin(bool enabled);

namespace LaunchAtLogin {

// The file whose presence says this runs inside a Flatpak ("/.flatpak-info"; tests name another).
QString &sandboxMarker();
bool inSandbox();

// The entry's file.
QString autostartFile();
// Whether the entry exists and is not switched off (Hidden, X-GNOME-Autostart-enabled=false);
// inside a Flatpak, what the portal last granted.
bool isEnabled();
// The entry's text for `executable`.
QString desktopEntry(const QString &executable);
// `program` as one argument of an Exec key: quoted and escaped where the desktop entry rules
// ask, "%" doubled.
QString execArgument(const QString &program);

// The desktop portal's Background interface: RequestBackground with "autostart" and the command
// line. The portal cannot be asked for the state, so what it last granted is kept in the settings
// under "launchAtLoginGranted". Main thread only.
class BackgroundPortal : public QObject
{
    Q_OBJECT

public:
    BackgroundPortal(QDBusConnection bus, Platform::SettingsStore &store, QObject *parent = nullptr);

    // The session bus and the standard settings.
    static BackgroundPortal &shared();

    static inline const QString grantedKey = QStringLiteral("launchAtLoginGranted");

    bool granted() const;
    // Asks the portal to start the application at login, or no longer; returns what it granted
    // (unchanged when it could not be asked or gave no answer, which is logged). Never throws.
    QCoro::Task<bool> request(bool enabled);

Q_SIGNALS:
    // `granted` changed.
    void changed();
    // A request ended, granted or not.
    void answered();

private:
    QDBusConnection m_bus;
    Platform::SettingsStore &m_store;
    // Only the newest request's answer counts.
    quint64 m_generation = 0;
};

} // namespace LaunchAtLogin
} // namespace Morvane
