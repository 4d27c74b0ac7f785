#include "DesignKit/Foundation/Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QResource>
#include <QSet>

#include <fontconfig/fontconfig.h>

namespace DesignKit {

namespace {

std::optional<QString> string(FcPattern *pattern, const char *object, int index = 0)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, index, &value) != FcResultMatch || !value)
        return std::nullopt;
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Every face fontconfig knows (system and application sets), by PostScript name and by family,
// built once per state of the font sets. A lookup, hit or miss, is one hash probe; the sets are
// walked again only when fontconfig's configuration or the number of faces in a set changes, or
// after this process registered a font.
struct FaceIndex
{
    const FcConfig *config = nullptr;
    int systemFaces = -1;
    int applicationFaces = -1;
    quint64 registrations = 0;
    QHash<QString, FontFace> byPostScriptName;
    QSet<QString> families;
};

QMutex indexMutex;
FaceIndex faceIndex;
quint64 registrationCount = 0; // under indexMutex
quint64 indexGeneration = 0;   // under indexMutex

int faceCount(FcConfig *config, FcSetName set)
{
    const FcFontSet *fonts = FcConfigGetFonts(config, set);
    return fonts ? fonts->nfont : 0;
}

// With indexMutex held: the index of the current font sets.
const FaceIndex &currentIndex()
{
    FcConfig *config = FcConfigReference(nullptr);
    if (!config) {
        if (faceIndex.config) {
            faceIndex = FaceIndex{};
            ++indexGeneration;
        }
        return faceIndex;
    }
    const int system = faceCount(config, FcSetSystem);
    const int application = faceCount(config, FcSetApplication);
    if (faceIndex.config != config || faceIndex.systemFaces != system || faceIndex.applicationFaces != application
        || faceIndex.registrations != registrationCount) {
        FaceIndex index;
        index.config = config;
        index.systemFaces = system;
        index.applicationFaces = application;
        index.registrations = registrationCount;
        for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
            const FcFontSet *fonts = FcConfigGetFonts(config, set);
            for (int i = 0; fonts && i < fonts->nfont; ++i) {
                FcPattern *pattern = fonts->fonts[i];
                // The first face with a name wins, system fonts before the application's.
                if (const std::optional<QString> name = string(pattern, FC_POSTSCRIPT_NAME);
                    name && !index.byPostScriptName.contains(*name)) {
                    index.byPostScriptName.insert(*name, FontFace{string(pattern, FC_FAMILY).value_or(QString()),
                                                                  string(pattern, FC_STYLE).value_or(QString())});
                }
                for (int f = 0;; ++f) {
                    const std::optional<QString> family = string(pattern, FC_FAMILY, f);
                    if (!family)
                        break;
                    index.families.insert(*family);
                }
            }
        }
        faceIndex = std::move(index);
        ++indexGeneration;
    }
    FcConfigDestroy(config);
    return faceIndex;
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
    QMutexLocker lock(&indexMutex);
    const FaceIndex &index = currentIndex();
    const auto found = index.byPostScriptName.constFind(postScriptName);
    if (found == index.byPostScriptName.cend())
        return std::nullopt;
    return *found;
}

bool hasFontFamily(const QString &family)
{
    if (family.isEmpty())
        return false;
    QMutexLocker lock(&indexMutex);
    return currentIndex().families.contains(family);
}

bool fontResolves(const QString &postScriptName)
{
    return faceWithPostScriptName(postScriptName).has_value();
}

quint64 fontGeneration()
{
    QMutexLocker lock(&indexMutex);
    currentIndex();
    return indexGeneration;
}

int addApplicationFont(const QString &path)
{
    // Qt copies a font it reads from the resources by name, then once more for each face it
    // opens; fonts given as data are read from that data by every face.
    const QResource resource(path);
    if (resource.isValid() && resource.size() > 0) {
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()))
            : resource.uncompressedData();
        if (!data.isEmpty())
            return QFontDatabase::addApplicationFontFromData(data);
    }
    return QFontDatabase::addApplicationFont(path);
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
            if (addApplicationFont(*path) < 0)
                return fileName(entry) + QStringLiteral(" could not be registered.");
            registeredFiles.insert(*path);
            QMutexLocker indexLock(&indexMutex);
            ++registrationCount; // the next lookup walks the font sets again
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
