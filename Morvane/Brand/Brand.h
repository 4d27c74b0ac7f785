#pragma once

#include "Morvane/Brand/MVPlayerPalette.h"

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>

#include <optional>

// The application's own visual vocabulary: every colour, font and standard animation the screens
// use is taken from here by name. Asset colours come from the colour table bundled with the
// library (light and dark values); everything is created once, on first use, and never changes.
namespace Brand {
Q_NAMESPACE

enum class ColorScheme { Light, Dark };
Q_ENUM_NS(ColorScheme)

// Text styles a brand font scales with. There is one text-scale factor on this desktop, so the
// style only records the intent; it matters once per-style scaling exists.
enum class TextStyle { LargeTitle, Title, Title2, Title3, Headline, Body, Callout, Subheadline, Footnote, Caption };

enum class FontRole {
    LargeTitle,
    Title2,
    Headline,
    Body,
    BodyExtraBold,
    BodyBold,
    Footnote,
    CaptionExtraBold,
    Title3,
    FootnoteExtraBold,
    Title3Bold,
};
Q_ENUM_NS(FontRole)

// Which of the three mascot figures a picture or an item card shows; "1", "2", "3" in names.
enum class BuddySlot { One, Two, Three };
Q_ENUM_NS(BuddySlot)

// How a watched value change is animated under the reduce-motion setting.
enum class AnimationChoice { Normal, Fade, None };
Q_ENUM_NS(AnimationChoice)

// The colour set the window shell of the component library gets instead of its own, field by
// field in the shell's order.
struct ShellPalette
{
    Q_GADGET
    QML_VALUE_TYPE(brandShellPalette)
    Q_PROPERTY(QColor surfaceMuted MEMBER surfaceMuted)
    Q_PROPERTY(QColor surfaceElevated MEMBER surfaceElevated)
    Q_PROPERTY(QColor surfaceInset MEMBER surfaceInset)
    Q_PROPERTY(QColor surfaceField MEMBER surfaceField)
    Q_PROPERTY(QColor borderDefault MEMBER borderDefault)
    Q_PROPERTY(QColor borderControl MEMBER borderControl)
    Q_PROPERTY(QColor borderControlRest MEMBER borderControlRest)
    Q_PROPERTY(QColor buttonGhostFillHoverOnMuted MEMBER buttonGhostFillHoverOnMuted)
    Q_PROPERTY(QColor textPrimary MEMBER textPrimary)
    Q_PROPERTY(QColor textSecondary MEMBER textSecondary)
    Q_PROPERTY(QColor textMuted MEMBER textMuted)
    Q_PROPERTY(QColor textAccentDisplay MEMBER textAccentDisplay)

public:
    QColor surfaceMuted;
    QColor surfaceElevated;
    QColor surfaceInset;
    QColor surfaceField;
    QColor borderDefault;
    QColor borderControl;
    QColor borderControlRest;
    QColor buttonGhostFillHoverOnMuted;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor textAccentDisplay;

    bool operator==(const ShellPalette &) const = default;
};

// Every brand colour of one colour scheme.
struct Colors
{
    Q_GADGET
    QML_VALUE_TYPE(brandColors)
    Q_PROPERTY(QColor bg MEMBER bg)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor surface2 MEMBER surface2)
    Q_PROPERTY(QColor line MEMBER line)
    Q_PROPERTY(QColor inputEdge MEMBER inputEdge)
    Q_PROPERTY(QColor edgeNeutral MEMBER edgeNeutral)
    Q_PROPERTY(QColor edgeCard MEMBER edgeCard)
    Q_PROPERTY(QColor ink MEMBER ink)
    Q_PROPERTY(QColor inkMuted MEMBER inkMuted)
    Q_PROPERTY(QColor inkOnColor MEMBER inkOnColor)
    Q_PROPERTY(QColor buddy1 MEMBER buddy1)
    Q_PROPERTY(QColor buddy2 MEMBER buddy2)
    Q_PROPERTY(QColor buddy3 MEMBER buddy3)
    Q_PROPERTY(QColor buddyBonus MEMBER buddyBonus)
    Q_PROPERTY(QColor playerA MEMBER playerA)
    Q_PROPERTY(QColor onA MEMBER onA)
    Q_PROPERTY(QColor playerB MEMBER playerB)
    Q_PROPERTY(QColor onB MEMBER onB)
    Q_PROPERTY(QColor white MEMBER white)
    Q_PROPERTY(QColor black MEMBER black)
    Q_PROPERTY(QColor dangerEdge MEMBER dangerEdge)
    Q_PROPERTY(QColor shine MEMBER shine)
    Q_PROPERTY(QColor scrimLight MEMBER scrimLight)
    Q_PROPERTY(QColor shadowSoft MEMBER shadowSoft)
    Q_PROPERTY(QColor good MEMBER good)
    Q_PROPERTY(QColor warn MEMBER warn)
    Q_PROPERTY(QColor info MEMBER info)
    Q_PROPERTY(QColor whiteHighlight MEMBER whiteHighlight)
    Q_PROPERTY(QColor lavender MEMBER lavender)
    Q_PROPERTY(QColor plum MEMBER plum)
    Q_PROPERTY(MVPlayerPalette paletteA MEMBER paletteA)
    Q_PROPERTY(MVPlayerPalette paletteB MEMBER paletteB)
    Q_PROPERTY(Brand::ShellPalette shellPalette MEMBER shellPalette)

public:
    // The asset colours, in the table's order.
    QColor bg, surface, surface2, line, inputEdge, edgeNeutral, edgeCard, ink, inkMuted, inkOnColor;
    QColor buddy1, buddy2, buddy3, buddyBonus, playerA, onA, playerB, onB, white, black, dangerEdge;
    QColor shine, scrimLight, shadowSoft, good, warn, info;
    // Not in the table: white at 6 % (hover highlight), and the onboarding's chip colours.
    QColor whiteHighlight, lavender, plum;
    MVPlayerPalette paletteA, paletteB;
    ShellPalette shellPalette;

    bool operator==(const Colors &) const = default;
};

struct FontDescription
{
    QString face; // PostScript name
    qreal pointSize = 0;
    TextStyle relativeTo = TextStyle::Body;

    bool operator==(const FontDescription &) const = default;
};

struct Animation
{
    int durationMs = 0;
    QEasingCurve easing;
};

// The 27 asset colour names, in declaration order.
const QStringList &assetColorNames();

// The colour table: every asset colour of both schemes. Throws nothing; a table that lacks a
// colour is a build fault caught by the tests and draws that colour as invalid (transparent).
const Colors &colors(ColorScheme scheme);
QColor assetColor(const QString &name, ColorScheme scheme);

// Palette of a player slot ("a" or "b"); anything but "b" is palette A, which is also the
// palette while no day is loaded.
const MVPlayerPalette &palette(QStringView slot, ColorScheme scheme);

// The curve every brand animation uses (ease-out), and the two standard animations.
QEasingCurve easeOut();
Animation fadeAnimation();  // ease-out 0.15 s
Animation hoverAnimation(); // ease-out 0.12 s

// Animation rule of the brand animation modifier.
AnimationChoice animationChoice(bool reduceMotion, bool carriesOpacity);

// Fonts. Sizes are points, drawn as logical pixels (as on the original platform).
FontDescription fontDescription(FontRole role);
QFont font(FontRole role, qreal textScale = 1);
// A brand face by PostScript name ("Nunito-Bold") at a point size, for sizes the table lacks.
QFont face(QStringView postScriptName, qreal pointSize, qreal textScale = 1);
// Registers the bundled Nunito faces once; the fonts above do it themselves.
void registerFonts();

// Pictures of the application's own art, bundled with the library: "trio-wave", "buddy-2-done" ...
QUrl pictureUrl(const QString &name);
// "buddy-" + the slot's digit + "-" + pose.
QString buddyPictureName(BuddySlot slot, const QString &pose);

// The largest pixel size from `font`'s own down to `minimumScale` of it at which `text` wraps
// into at most `maxLines` lines of `width`; the minimum when even that does not fit.
int fittingPixelSize(const QString &text, const QFont &font, qreal width, int maxLines, qreal minimumScale);

// The card look: the face sits 4 down on its ledge while pressed, rises 1 while hovered, and
// brightens only while hovered and not pressed.
qreal cardFaceOffset(bool pressed, bool hovered);
bool cardShowsHighlight(bool pressed, bool hovered);

// The notice's announcement: the title alone, or title, ". " and message.
QString noticeAnnouncement(const QString &title, const std::optional<QString> &message);

// The avatar's initial: the first user-perceived character, upper-cased by full case mapping.
QString avatarInitial(const QString &name);

} // namespace Brand
