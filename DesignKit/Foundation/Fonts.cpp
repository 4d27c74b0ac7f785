#include "DesignKit/Foundation/Fonts.h"

#include <QFontDatabase>
#include <QMutex>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace DesignKit {

namespace {

// Calls visit(pattern) for every face fontconfig knows (system and application sets) until it
// returns true.
template<typename Visit>
bool anyFace(Visit visit)
{
    FcConfig *config = FcConfigReference(nullptr);
    if (!config)
        return false;
    bool found = false;
    for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet *fonts = FcConfigGetFonts(config, set);
        for (int i = 0; fonts && !found && i < fonts->nfont; ++i)
            found = visit(fonts->fonts[i]);
    }
    FcConfigDestroy(config);
    return found;
}

std::optional<QString> string(FcPattern *pattern, const char *object, int index = 0)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

QMutex &cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString> &resolvedNames()
{
    static QSet<QString> names;
    return names;
}

// Font files this process has registered; registering one again is not an error.
QMutex registeredMutex;
QSet<QString> registeredFiles;

QString fileName(const FontManifestEntry &entry)
{
    return entry.resource + u'.' + entry.extension;
}

} // namespace

const QList<FontManifestEntry> &fontManifest()
{
    static const QList<FontManifestEntry> manifest = {
        {QStringLiteral("Colaborate-Light"), QStringLiteral("Colaborate-Light"), QStringLiteral("otf")},
        {QStringLiteral("Colaborate-Regular"), QStringLiteral("Colaborate-Regular"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansUI-Regular"), QStringLiteral("CalSansUI-UIRegular"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansUI-Medium"), QStringLiteral("CalSansUI-UIMedium"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansUI-SemiBold"), QStringLiteral("CalSansUI-UISemiBold"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansText-Light"), QStringLiteral("CalSansUI-TextLight"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansText-Regular"), QStringLiteral("CalSansUI-TextRegular"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansText-Medium"), QStringLiteral("CalSansUI-TextMedium"), QStringLiteral("ttf")},
        {QStringLiteral("CalSansText-SemiBold"), QStringLiteral("CalSansUI-TextSemiBold"), QStringLiteral("ttf")},
    };
    return manifest;
}

std::optional<FontFace> faceWithPostScriptName(const QString &postScriptName)
{
    if (postScriptName.isEmpty())
        return std::nullopt;
    std::optional<FontFace> face;
    anyFace([&](FcPattern *pattern) {
        if (string(pattern, FC_POSTSCRIPT_NAME) != postScriptName)
            return false;
        face = FontFace{string(pattern, FC_FAMILY).value_or(QString()), string(pattern, FC_STYLE).value_or(QString())};
        return true;
    });
    return face;
}

bool hasFontFamily(const QString &family)
{
    if (family.isEmpty())
        return false;
    return anyFace([&](FcPattern *pattern) {
        for (int i = 0;; ++i) {
            const std::optional<QString> name = string(pattern, FC_FAMILY, i);
            if (!name)
                return false;
            if (*name == family)
                return true;
        }
    });
}

bool fontResolves(const QString &postScriptName)
{
    {
        QMutexLocker lock(&cacheMutex());
        if (resolvedNames().contains(postScriptName))
            return true;
    }
    // The lookup runs outside the lock; two threads may both insert a new name, which is harmless.
    if (!faceWithPostScriptName(postScriptName))
        return false;
    QMutexLocker lock(&cacheMutex());
    resolvedNames().insert(postScriptName);
    return true;
}

std::optional<QString> registerFont(const FontManifestEntry &entry, const std::optional<ResourceBundle> &bundle)
{
    if (!bundle)
        return QStringLiteral("The DesignKit resource bundle is missing.");
    std::optional<QString> path = bundle->path(entry.resource, entry.extension, QStringLiteral("Fonts"));
    if (!path)
        path = bundle->path(entry.resource, entry.extension);
    if (!path)
        return fileName(entry) + QStringLiteral(" is missing from the DesignKit bundle.");

    {
        QMutexLocker lock(&registeredMutex);
        // A file registered before counts as registered.
        if (!registeredFiles.contains(*path)) {
            if (QFontDatabase::addApplicationFont(*path) < 0)
                return fileName(entry) + QStringLiteral(" could not be registered.");
            registeredFiles.insert(*path);
        }
    }
    if (fontResolves(entry.postScriptName))
        return std::nullopt;
    return fileName(entry) + QStringLiteral(" registered but ") + entry.postScriptName
        + QStringLiteral(" does not resolve.");
}

QStringList registerFonts()
{
    static const QStringList messages = [] {
        QStringList result;
        for (const FontManifestEntry &entry : fontManifest()) {
            const std::optional<QString> message = registerFont(entry, bundle());
            // A face that is available anyway (installed on the system) needs no message.
            if (message && !fontResolves(entry.postScriptName))
                result.append(*message);
        }
        return result;
    }();
    return messages;
}

} // namespace DesignKit
