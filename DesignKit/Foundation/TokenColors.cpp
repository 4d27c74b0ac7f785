/*
 * Looks up palette tokens by name through a hash, and names by token through a scan of the same
 * entries. Colours are resolved per call for the given appearance, so only the name table is kept.
 */
#include "DesignKit/Foundation/TokenColors.h"

#include <QHash>

namespace DesignKit {

const DesignTokens::ColorToken *DKPalette::token(QStringView name)
{
    // Built on the first call and kept for the process; the static initialisation is thread-safe.
    static const QHash<QString, const DesignTokens::ColorToken *> byName = [] {
        QHash<QString, const DesignTokens::ColorToken *> table;
        for (const DesignTokens::Palette::Entry &entry : DesignTokens::Palette::entries())
            table.insert(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())), entry.token);
        return table;
    }();
    return byName.value(name.toString());
}

QString DKPalette::name(const DesignTokens::ColorToken *token)
{
    if (!token)
        return {};
    // Returns the first entry with this pointer, so entry order decides between names that share a
    // token.
    for (const DesignTokens::Palette::Entry &entry : DesignTokens::Palette::entries()) {
        if (entry.token == token)
            return QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
    }
    return {};
}

QColor DKPalette::color(QStringView name, DesignTokens::Appearance appearance)
{
    const DesignTokens::ColorToken *found = token(name);
    return found ? found->resolve(appearance) : QColor(Qt::transparent);
}

} // namespace DesignKit
