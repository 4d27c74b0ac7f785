#pragma once

// Modules of our own that the application loads at their first use (the calendar store, the duel
// clip's encoder), so that the many libraries they link never load at start-up. They are loaded
// by full path, from the library folder of the application's prefix, or from the build tree when
// the application runs from there.

#include <QString>
#include <QStringList>

namespace Platform {

// Where an application whose binary lies in `applicationFolder` looks for a module: the library
// folder of its prefix (found from the binary's own, so an install can be moved), and
// `builtFolder`, where the build puts the module, when the binary lies in the build tree.
QStringList moduleFolders(const QString &applicationFolder, const QString &builtFolder);

// The module `fileName` from the first of `folders` that holds it, and its entry point `entry`.
// Never unloaded: what it makes runs its code until the process ends. Blocks while the module
// and its libraries load: never call it on the GUI thread.
struct ModuleEntry
{
    QString path;              // empty when no folder holds the module
    QFunctionPointer entry{};  // null when there is no module, or it is no library or lacks `entry`
    QString error;             // why `entry` is null
};
ModuleEntry findModuleEntry(const QStringList &folders, const QString &fileName, const char *entry);

} // namespace Platform
