#pragma once

// The settings suite inherited from the maker's earlier app, and the keys that move into it.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Platform {
class SettingsStore;
}

namespace Morvane {

// The earlier app's identifiers: its bundle identifier (schema of its keychain items, subsystem
// of its log) and its app group (name of the shared suite and of its data folder).
namespace Legacy {
inline constexpr QStringView bundleID = u"app.almery.Almery";
inline constexpr QStringView appGroupID = u"group.app.almery.shared";
} // namespace Legacy

// The shared suite, named by the earlier app's app group; opened on first use, kept for the
// life of the process.
Platform::SettingsStore &sharedDefaults();

// The earlier app's store "Almery.store" in its own data folder (the folder named after its app
// group under $XDG_DATA_HOME).
QString legacyStoreURL();

// The 13 keys copied from the standard suite into the shared one.
const QStringList &migratedKeys();

// Copies each migrated key from `standard` into `shared` when `shared` lacks it (a number stays
// a number); `standard` is left as it is. Logs each copy.
void migrateSharedDefaults(Platform::SettingsStore &standard, Platform::SettingsStore &shared);
// The same for the process's own two suites.
void migrateSharedDefaults();

} // namespace Morvane
