#pragma once

// The status item's picture and title: the icon as a template mask, its tint and the short
// progress text drawn after it.

#include "Morvane/Backend/DaySnapshot.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

namespace Morvane::MenuIcon {

// What the status item shows after its icon.
struct StatusTitle
{
    QString title;                      // possibly empty
    std::optional<qint64> openPosition; // 1-based place of the first open thing
    QString accessibilityLabel;

    bool operator==(const StatusTitle &) const = default;
};

// "1/3" with the first open thing's position, "✓" when all are done, nothing without a pack
// of `todayKey`.
StatusTitle statusTitle(const std::optional<DaySnapshot> &snapshot, QStringView todayKey);

// Which brand colour tints the icon for the first open thing at `openPosition`.
enum class Tint { buddy1, buddy2, buddy3 };
Tint tintFor(qint64 openPosition);

// The colour of the plain icon and of the title. The tray host draws the picture as given, and
// the title rules out an icon by name that it could recolour, so the picture is drawn for the
// panel rather than the windows: light, as the desktops' panels (GNOME's top bar, the default
// panels of Plasma, Xfce and Cinnamon) are dark whatever the windows' colours.
inline QColor panelInk() { return QColor(0xf5, 0xf5, 0xf5); }

// Side of the icon in pixels: 18 points at twice the density.
inline constexpr int pixelSize = 36;

// The resource holding the icon's picture.
QString resourcePath();

// The light parts of `picture` (drawn into 36 × 36 pixels) as a black mask cut to a disc;
// absent when the picture is null.
std::optional<QImage> mask(const QImage &picture);

// The mask of the picture in `path` (the resource by default); absent when it is missing or
// unreadable.
std::optional<QImage> templateImage(const QString &path = resourcePath());

// Our own stand-in for a missing picture: a small checklist, as a black mask of the same size.
QImage fallbackSymbol();

// A copy of `image` in which every visible pixel is painted in `colour` (coverage kept).
QImage tinted(const QImage &image, const QColor &colour);

// The menu bar item as one picture: `icon` in `templateColour` (or as it is when it is already
// tinted), followed by one space and `title` in a fixed-width font in `textColour`. Height 36
// pixels at device pixel ratio 2; the width follows the title.
QImage compose(const QImage &icon, bool iconIsTemplate, const QString &title, const QColor &templateColour,
               const QColor &textColour);

} // namespace Morvane::MenuIcon
