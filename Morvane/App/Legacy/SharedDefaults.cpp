/*
 * Copies selected settings from the standard suite into the shared one, where the clean-up reads
 * its flags. A value already in the shared suite wins, so a copied key is skipped on later calls.
 */
#include "SharedDefaults.h"

#include "Morvane/App/Legacy/LegacyCleanup.h"
#include "Platform/SettingsStore.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace Morvane {

Platform::SettingsStore &sharedDefaults() { return Platform::SettingsStore::suite(Legacy::appGroupID.toString()); }

QString legacyStoreURL() { return LegacyCleanup::Folders::standard().appGroup + u"/Almery.store"_s; }

// The first three are the clean-up's flags; a flag missing here would stay unseen in the standard
// suite.
const QStringList &migratedKeys()
{
    static const QStringList keys{
        u"legacyArchiveDone"_s,
        u"legacyCleanupDone"_s,
        u"legacyVersuchCleanupDone"_s,
        u"accountDeletionPending"_s,
        u"healthSyncEnabled"_s,
        u"healthSyncTotalSamples"_s,
        u"healthSyncLastSuccessAt"_s,
        u"healthSyncLastError"_s,
        u"healthSyncDailyThrough"_s,
        u"healthSyncDailyThroughByStream"_s,
        u"healthSyncPendingRouteWorkouts"_s,
        u"healthSyncConsentGiven"_s,
        u"healthSyncServerDeletePending"_s,
    };
    return keys;
}

void migrateSharedDefaults(Platform::SettingsStore &standard, Platform::SettingsStore &shared)
{
    for (const QString &key : migratedKeys()) {
        // With a key set to true in `standard` and false in `shared`, false stays.
        if (shared.contains(key) || !standard.contains(key))
            continue;
        shared.setValue(key, standard.value(key));
        qCInfo(lcLegacyData, "Migrated UserDefaults key %s to shared store", qUtf8Printable(key));
    }
}

void migrateSharedDefaults() { migrateSharedDefaults(Platform::SettingsStore::standard(), sharedDefaults()); }

} // namespace Morvane
