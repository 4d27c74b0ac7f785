/*
 * Works out where a loadable module may lie and opens the first copy found. moduleFolders puts the
 * prefix's library folder first and adds the build folder just for a binary inside the build tree;
 * findModuleEntry walks such a list in order.
 */
#include "ModuleFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

using namespace Qt::StringLiterals;

namespace Platform {

QStringList moduleFolders(const QString &applicationFolder, const QString &builtFolder)
{
    const QString app = QDir::cleanPath(QDir(applicationFolder).absolutePath());
    QStringList folders{QDir::cleanPath(app + u'/' + QStringLiteral(MORVANE_MODULE_DIR_FROM_BINDIR))};
    // Compared without symbolic links: the running binary's folder comes resolved.
    const auto real = [](const QString &path) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    };
    const QString buildTree = real(QStringLiteral(MORVANE_BUILD_TREE));
    // The added slash keeps siblings out: with the tree at /src/build, /src/build/bin matches and
    // /src/build-old does not.
    if (const QString from = real(app); from == buildTree || from.startsWith(buildTree + u'/'))
        folders.append(builtFolder);
    return folders;
}

ModuleEntry findModuleEntry(const QStringList &folders, const QString &fileName, const char *entry)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        ModuleEntry found{path, module.resolve(entry), {}};
        // The first existing file settles the search: if it fails to load, later folders are not
        // tried.
        if (!found.entry)
            found.error = module.errorString();
        return found;
    }
    return {{}, {}, u"no %1 in %2"_s.arg(fileName, folders.join(u", "_s))};
}

} // namespace Platform
