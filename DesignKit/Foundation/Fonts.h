#pragma once

#include "DesignKit/Foundation/Bundle.h"

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <optional>

namespace DesignKit {

// One font file of the kit: the file's name in the bundle and the PostScript name of its face.
struct FontManifestEntry
{
    QString resource;
    QString postScriptName;
    QString extension;
};

// The nine faces of the kit, in order.
const QList<FontManifestEntry> &fontManifest();

// Registers the nine faces for this process on the first call and returns the messages of the
// faces that remain unusable; later calls return the same list without doing the work again.
QStringList registerFonts();

// Registers the font file at `path` with Qt, as QFontDatabase::addApplicationFont does; a font
// in the application's resources is handed to Qt in place, so neither the registration nor each
// face Qt opens keeps a copy of its own. Answers Qt's font id, or -1.
int addApplicationFont(const QString &path);

// Registers one face from the bundle: nothing on success, a message on failure.
std::optional<QString> registerFont(const FontManifestEntry &entry, const std::optional<ResourceBundle> &bundle);

// True when an available face has exactly this PostScript name (case-sensitive). Answered from an
// index of the font sets that is built again only when they change.
bool fontResolves(const QString &postScriptName);

// Changes whenever the available faces change (a font registered, fontconfig reloaded): anything
// derived from the lookups below is stale once it differs.
quint64 fontGeneration();

// What Qt needs to draw a face found by its PostScript name.
struct FontFace
{
    QString family;
    QString styleName;
};

// Our lookup over fontconfig (system fonts and the ones this process registered): Qt itself
// selects fonts by family and style, never by PostScript name. Hits and misses come from the index.
std::optional<FontFace> faceWithPostScriptName(const QString &postScriptName);

// True when some available face has exactly this family name.
bool hasFontFamily(const QString &family);

} // namespace DesignKit
