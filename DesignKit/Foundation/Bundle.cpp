/*
 * Builds resource file paths under a root folder and returns them only if the file exists, and
 * locates the compiled-in root once.
 */
#include "DesignKit/Foundation/Bundle.h"

#include <QDir>
#include <QFileInfo>

namespace DesignKit {

ResourceBundle::ResourceBundle(QString root)
    : m_root(std::move(root))
{
}

std::optional<QString> ResourceBundle::path(const QString &resource, const QString &extension,
                                            const QString &subdirectory) const
{
    QString file = m_root;
    // Skipping an empty subdirectory avoids a double slash: "Fonts" gives root/Fonts/name.ext,
    // empty gives root/name.ext.
    if (!subdirectory.isEmpty())
        file += u'/' + subdirectory;
    file += u'/' + resource + u'.' + extension;
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    return file;
}

QString builtInBundleRoot()
{
    return QStringLiteral(":/design-kit_DesignKit.bundle");
}

const std::optional<ResourceBundle> &bundle()
{
    // Absence is remembered too, so resources registered after the first call are not noticed.
    static const std::optional<ResourceBundle> found = []() -> std::optional<ResourceBundle> {
        const QString root = builtInBundleRoot();
        if (!QFileInfo(root).isDir())
            return std::nullopt;
        return ResourceBundle(root);
    }();
    return found;
}

} // namespace DesignKit
