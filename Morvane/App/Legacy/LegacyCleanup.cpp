/*
 * Two coroutine passes, run() and runVersuch(), delete the leftovers in the same order: keychain
 * items, files, notifications, settings keys and last the pass's own flag. Because the flag comes
 * last, a pass cut short by the end of the process starts over at the next call, and every step
 * accepts that its target is already gone. File and keychain failures are logged and do not stop a
 * pass, so the flag is set after them too. The side effects go through the hooks, folders and
 * stores of Environment, which standardEnvironment() binds to the real desktop.
 */
#include "LegacyCleanup.h"

#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/App/Legacy/SharedDefaults.h"
#include "Platform/DesktopNotifications.h"
#include "Platform/GAsync.h"
#include "Platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <libsecret/secret.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace Morvane {

Q_LOGGING_CATEGORY(lcLegacyData, "app.almery.Almery.data")

namespace LegacyCleanup {
namespace {

// All three flags are read from the shared suite and are listed in migratedKeys(). The migration
// therefore has to come before the clean-up; otherwise a flag still held only by the standard
// suite goes unseen. The third flag is only read here.
const QString cleanupDone = u"legacyCleanupDone"_s;
const QString versuchCleanupDone = u"legacyVersuchCleanupDone"_s;
const QString archiveDone = u"legacyArchiveDone"_s;

// The suffix brings its own dot: ".claude" gives "app.almery.Almery.claude".
QString bundle(QStringView suffix) { return Legacy::bundleID.toString() + suffix.toString(); }

// Missing files are skipped silently. A file that cannot be removed is logged by name, and the
// loop goes on with the next one.
void removeFiles(const QStringList &names, const QString &directory)
{
    for (const QString &name : names) {
        const QString path = QDir(directory).filePath(name);
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one, so the link test is needed to
        // remove that too. remove() deletes the link, not its target.
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile file(path);
        if (!file.remove()) {
            qCCritical(lcLegacyData, "Legacy file %s could not be removed: %s", qUtf8Printable(name),
                       qUtf8Printable(file.errorString()));
        }
    }
}

// Permits deleting the old store: either the archive flag is set or the "Archiv" folder holds at
// least one entry. A missing folder lists as empty and so counts as no archive.
bool archiveCondition(const Environment &env)
{
    if (env.defaults && env.defaults->boolValue(archiveDone))
        return true;
    const QDir archive(QDir(env.documentsDirectory).filePath(u"Archiv"_s));
    // Hidden files count as content. Without NoDotAndDotDot an empty folder would list "." and
    // ".." and pass as an archive.
    return !archive.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// Removes the keys from the shared suite and every extra one. The stores are held by QPointer, so
// one destroyed in the meantime is skipped.
void removeKeys(const Environment &env, const QStringList &keys)
{
    QList<QPointer<Platform::SettingsStore>> stores{env.defaults};
    stores += env.extraDefaults;
    for (const auto &store : stores) {
        if (!store)
            continue;
        for (const QString &key : keys)
            store->remove(key);
    }
}

// Does nothing without the hook. A QCoro task starts running at the call, and the hook takes its
// item by value, so `item` is not read after the first suspension. That lets runVersuch() pass a
// temporary.
QCoro::Task<> deleteItem(const Environment &env, const KeychainItem &item)
{
    if (!env.deleteKeychainItem)
        co_return;
    QCoro::Task<> deleting = env.deleteKeychainItem(item);
    co_await deleting;
}

// The schema must live as long as libsecret may use it, hence the statics. With SECRET_SCHEMA_NONE
// the schema name is part of the match, so equal attributes stored under another schema are left
// alone.
const SecretSchema *legacySchema()
{
    // Comes before the schema, which keeps only a pointer into these bytes.
    static const QByteArray name = Legacy::bundleID.toString().toUtf8();
    static const SecretSchema schema = {
        name.constData(),
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"accessGroup", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &schema;
}

} // namespace

// Only composes paths; none of the folders is created or has to exist. A data location of
// /home/u/.local/share gives /home/u/.local/share/group.app.almery.shared as the app group folder.
Folders Folders::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return Folders{
        .appGroup = data + u'/' + Legacy::appGroupID.toString(),
        .applicationSupport = data + u"/Almery"_s,
        .documents = documents + u"/Almery"_s,
    };
}

// An item without a group is searched without that attribute, so the last entry matches the lock
// item under whatever group it was stored, while the second names one group.
QList<KeychainItem> keychainItems()
{
    return {
        {bundle(u".claude"), u"apiKey"_s, std::nullopt},
        {bundle(u".applock"), u"lastBackgroundedAt"_s, Legacy::appGroupID.toString()},
        {bundle(u".applock"), u"lastBackgroundedAt"_s, std::nullopt},
    };
}

KeychainItem versuchKeychainItem() { return {bundle(u".hevy"), u"apiKey"_s, std::nullopt}; }

const QStringList &appGroupFiles()
{
    static const QStringList files{u"HealthArchive.json"_s, u"Visits.json"_s,
                                   u"PlaceRoles.json"_s,    u"PlaceNames.json"_s,
                                   u"SignalDigestHealth.json"_s, u"widget-day-snapshot.json"_s};
    return files;
}

// These names are relative to the "Assistant" subfolder of the support directory, not to the
// directory itself.
const QStringList &assistantFiles()
{
    static const QStringList files{
        u"calendar-snapshot.json"_s, u"day-log.json"_s,        u"message-kind-stats.json"_s,
        u"model-stats.json"_s,       u"feedback.json"_s,       u"notifications.json"_s,
        u"wake-probe.json"_s,        u"briefing-wake.json"_s,  u"briefing-evening-line.json"_s,
        u"briefing-feedback.json"_s, u"briefing-budget.json"_s,
    };
    return files;
}

// Kept apart from appGroupFiles(), though in the same folder, because these go only when
// archiveCondition() holds. The -shm and -wal files are SQLite's companions of the store and go
// with it.
const QStringList &storeFiles()
{
    static const QStringList files{u"Almery.store"_s, u"Almery.store-shm"_s, u"Almery.store-wal"_s};
    return files;
}

// run() deletes these from the standard suite as well as the shared one, so a key still in use
// must not be added. The list shares no name with migratedKeys(), which holds the flags and the
// values to keep.
const QStringList &removedKeys()
{
    static const QStringList keys{
        u"faceIDLock"_s,
        u"lastBackgroundedAt"_s,
        u"questionTone"_s,
        u"spotlightEnabled"_s,
        u"healthKitEnabled"_s,
        u"moodTrackingEnabled"_s,
        u"reminderHour"_s,
        u"reminderMinute"_s,
        u"notificationPermissionRequested"_s,
        u"remindersEnabled"_s,
        u"remindersEnabledMigrationDone"_s,
        u"messageScheduleWakeMinutes"_s,
        u"messageScheduleSleepHours"_s,
        u"messageFirstActiveAt"_s,
        u"messageHintsEnabled"_s,
        u"messageConflictEnabled"_s,
        u"messageTransitionEnabled"_s,
        u"messageRainEnabled"_s,
        u"messageSleepEnabled"_s,
        u"messageOverdueEnabled"_s,
        u"messageBirthdayEnabled"_s,
        u"messageWeekEnabled"_s,
        u"messageReadinessEnabled"_s,
        u"readinessTimeZone"_s,
        u"backgroundLocationOffer"_s,
        u"signalRemindersEnabled"_s,
        u"signalPhotosEnabled"_s,
        u"signalPlacesEnabled"_s,
        u"signalMusicEnabled"_s,
        u"signalMotionEnabled"_s,
        u"signalWeatherEnabled"_s,
        u"signalContactsEnabled"_s,
        u"briefingMotionEnabled"_s,
        u"briefingFocusEnabled"_s,
        u"briefingBirthdayNotesEnabled"_s,
        u"briefingPhotosEnabled"_s,
        u"briefingMusicEnabled"_s,
        u"briefingHomeEnabled"_s,
        u"contactChannel"_s,
        u"contactStats"_s,
        u"healthAchievementsEnabled"_s,
        u"healthStepGoal"_s,
        u"transportMode"_s,
        u"signalReminderSelection"_s,
        u"workWeekdays"_s,
        u"workStartMinutes"_s,
        u"workEndMinutes"_s,
        u"workHolidayCalendar"_s,
        u"workReminderLists"_s,
        u"insightDiagnostics"_s,
        u"debugForceEvening"_s,
        u"colorScheme"_s,
        u"installationID"_s,
        u"didCompleteInitialSync"_s,
        u"lastInsightAttemptAt"_s,
        u"legacySpotlightIndexCleared"_s,
        u"legacyNotificationsCleared"_s,
        u"privateNotificationDeliveryCleared"_s,
        u"pccWeekReviewEnabled"_s,
    };
    return keys;
}

const QStringList &versuchFiles()
{
    static const QStringList files{u"Experiment.json"_s, u"HevyCache.json"_s};
    return files;
}

// Three of these names do not mention the feature. They are absent from removedKeys(), so only
// runVersuch() deletes them.
const QStringList &versuchKeys()
{
    static const QStringList keys{u"versuchTrainingKeyword"_s, u"signalCalendarSelection"_s,
                                  u"messageMorningEnabled"_s, u"messageEveningEnabled"_s};
    return keys;
}

// `env` is taken by value so that it lives in the coroutine frame: the notification hooks may be
// lambdas whose captures are still needed after a suspension.
QCoro::Task<> run(Environment env)
{
    // Without the shared suite nothing is deleted, since completion could not be recorded.
    if (!env.defaults || env.defaults->boolValue(cleanupDone))
        co_return;
    for (const KeychainItem &item : keychainItems()) {
        QCoro::Task<> deleting = deleteItem(env, item);
        co_await deleting;
    }
    removeFiles(appGroupFiles(), env.appGroupDirectory);
    removeFiles(assistantFiles(), QDir(env.applicationSupportDirectory).filePath(u"Assistant"_s));
    // If the condition fails, the store stays on disk while the flag below is still set, so later
    // calls do not return to it.
    if (archiveCondition(env))
        removeFiles(storeFiles(), env.appGroupDirectory);
    if (env.removeNotifications) {
        QCoro::Task<> removing = env.removeNotifications();
        co_await removing;
    }
    if (env.stopLocationMonitoring)
        env.stopLocationMonitoring();
    removeKeys(env, removedKeys());
    // Checked again because the store may have been destroyed during one of the awaits.
    if (env.defaults)
        env.defaults->setValue(cleanupDone, true);
}

// Has its own flag, so it still runs on an installation where run() finished earlier, and the two
// can be called independently.
QCoro::Task<> runVersuch(Environment env)
{
    if (!env.defaults || env.defaults->boolValue(versuchCleanupDone))
        co_return;
    {
        QCoro::Task<> deleting = deleteItem(env, versuchKeychainItem());
        co_await deleting;
    }
    removeFiles(versuchFiles(), env.applicationSupportDirectory);
    if (env.removeVersuchNotifications) {
        QCoro::Task<> removing = env.removeVersuchNotifications();
        co_await removing;
    }
    removeKeys(env, versuchKeys());
    if (env.defaults)
        env.defaults->setValue(versuchCleanupDone, true);
}

QCoro::Task<> deleteKeychainItem(KeychainItem item)
{
    // The hash table copies neither keys nor values. These byte arrays own the text and must stay
    // in the frame until the request has finished.
    const QByteArray service = item.service.toUtf8();
    const QByteArray account = item.account.toUtf8();
    GHashTable *attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char *>("service"), const_cast<char *>(service.constData()));
    g_hash_table_insert(attributes, const_cast<char *>("account"), const_cast<char *>(account.constData()));
    // Declared outside the branch so that its bytes outlive it.
    QByteArray group;
    if (item.accessGroup) {
        group = item.accessGroup->toUtf8();
        g_hash_table_insert(attributes, const_cast<char *>("accessGroup"), const_cast<char *>(group.constData()));
    }
    // Clears every matching item; finding none is no failure.
    const Platform::GAsyncResultPtr cleared = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer data) {
        secret_password_clearv(legacySchema(), attributes, nullptr, done, data);
    });
    // Released only after the await, when the request no longer needs the attributes.
    g_hash_table_unref(attributes);
    GError *error = nullptr;
    // The returned bool is also false when nothing matched, so `error` alone tells a failure.
    secret_password_clear_finish(cleared.get(), &error);
    if (error) {
        // The number is the GError code, whose meaning depends on the error's domain.
        qCWarning(lcLegacyData, "Legacy keychain delete returned OSStatus %d", error->code);
        g_error_free(error);
    }
}

// The hooks capture QPointers, so either object may be null or be destroyed before the clean-up
// reaches it. The app group directory is the store's path without its file name.
Environment standardEnvironment(Platform::DesktopNotifications *notifications, DockBadge *badge)
{
    const Folders folders = Folders::standard();
    QPointer<Platform::DesktopNotifications> own(notifications);
    QPointer<DockBadge> dock(badge);
    return Environment{
        .defaults = &sharedDefaults(),
        .extraDefaults = {&Platform::SettingsStore::standard()},
        .deleteKeychainItem = &LegacyCleanup::deleteKeychainItem,
        .appGroupDirectory = QFileInfo(legacyStoreURL()).absolutePath(),
        .applicationSupportDirectory = folders.applicationSupport,
        .documentsDirectory = folders.documents,
        // Only this application's own notifications, and its own badge.
        .removeNotifications = [own, dock]() -> QCoro::Task<> {
            if (own) {
                QCoro::Task<> removing = own->removeAll();
                co_await removing;
            }
            // Tested after the await, during which the badge may have gone.
            if (dock)
                dock->setLabel(std::nullopt);
        },
        .stopLocationMonitoring = [] {},
        .removeVersuchNotifications = [own]() -> QCoro::Task<> {
            if (own) {
                QCoro::Task<> removing = own->removeWithPrefix(u"versuch-"_s);
                co_await removing;
            }
        },
    };
}

} // namespace LegacyCleanup
} // namespace Morvane
