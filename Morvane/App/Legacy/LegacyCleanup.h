#pragma once

// The one-time removal of what the maker's earlier app left behind: its keychain items, files,
// notifications and settings keys. Every side effect comes in through `Environment`.

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace Platform {
class DesktopNotifications;
class SettingsStore;
} // namespace Platform

namespace Morvane {

class DockBadge;

// The log of the clean-up and the settings migration, under the earlier app's identifier.
Q_DECLARE_LOGGING_CATEGORY(lcLegacyData)

namespace LegacyCleanup {

struct KeychainItem
{
    QString service;
    QString account;
    std::optional<QString> accessGroup; // absent: any group

    bool operator==(const KeychainItem &) const = default;
};

// Where the earlier app kept its files: only folders named after it, never one that other
// programs share.
struct Folders
{
    QString appGroup;           // $XDG_DATA_HOME/<its app group>: its shared data and its store
    QString applicationSupport; // $XDG_DATA_HOME/Almery: its own support files
    QString documents;          // <Documents>/Almery: its own documents (only "Archiv" is looked at)

    static Folders standard();
};

struct Environment
{
    QPointer<Platform::SettingsStore> defaults; // the shared suite: flags and keys
    QList<QPointer<Platform::SettingsStore>> extraDefaults;
    std::function<QCoro::Task<>(KeychainItem)> deleteKeychainItem; // awaited, one after the other
    QString appGroupDirectory;
    QString applicationSupportDirectory;
    QString documentsDirectory;
    std::function<QCoro::Task<>()> removeNotifications;
    std::function<void()> stopLocationMonitoring;
    std::function<QCoro::Task<>()> removeVersuchNotifications;
};

// The environment the application passes: the shared and the standard suite, the Secret
// Service, the earlier app's folders, this application's own notifications and Dock badge.
// Nothing watches locations on Linux, so stopping that does nothing.
Environment standardEnvironment(Platform::DesktopNotifications *notifications, DockBadge *badge);

// The earlier app's leftovers; once, guarded by "legacyCleanupDone" in `defaults`.
QCoro::Task<> run(Environment environment);
// The leftovers of its Versuch feature; once, guarded by "legacyVersuchCleanupDone".
QCoro::Task<> runVersuch(Environment environment);

// Deletes the earlier app's matching items from the Secret Service (its own schema), awaited: a
// keyring that does not answer holds up only the clean-up. A failure other than "not found" is
// logged.
QCoro::Task<> deleteKeychainItem(KeychainItem item);

// The fixed tables.
QList<KeychainItem> keychainItems();
KeychainItem versuchKeychainItem();
const QStringList &appGroupFiles();
const QStringList &assistantFiles();
const QStringList &storeFiles();
const QStringList &removedKeys();
const QStringList &versuchFiles();
const QStringList &versuchKeys();

} // namespace LegacyCleanup
} // namespace Morvane
