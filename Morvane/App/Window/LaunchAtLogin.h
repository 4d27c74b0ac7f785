#pragma once

// Launch at login through an XDG autostart entry: "$XDG_CONFIG_HOME/autostart/<id>.desktop".

#include <QString>

namespace Morvane {

// Writes or removes the autostart entry for this executable. Returns whether launching at
// login is now in the requested state; a failure is written to the log as "Morvane: launch at
// login failed: " and the error, and gives false.
bool setLaunchAtLogin(bool enabled);

namespace LaunchAtLogin {

// The entry's file.
QString autostartFile();
// Whether the entry exists and is not switched off (Hidden, X-GNOME-Autostart-enabled=false).
bool isEnabled();
// The entry's text for `executable`.
QString desktopEntry(const QString &executable);
// `program` as one argument of an Exec key: quoted and escaped where the desktop entry rules
// ask, "%" doubled.
QString execArgument(const QString &program);

} // namespace LaunchAtLogin
} // namespace Morvane
