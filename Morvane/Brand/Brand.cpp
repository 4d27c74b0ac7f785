/*
 * Supplies the look of the application: colours, fonts, animation curves, picture addresses and a
 * few text and card rules. The first colour lookup reads the bundled JSON once into a static table
 * for each scheme, and later lookups return references or copies from it. Fonts go from a role
 * through a description to a QFont, and the bundled faces are registered before the first one is
 * built. The rest are functions of their arguments alone.
 */
#include "Morvane/Brand/Brand.h"

#include "DesignKit/Foundation/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QFontInfo>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

#include <mutex>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcBrand, "morvane.brand")

namespace Brand {

namespace {

using ColorTable = QHash<QString, QColor>;

// Each asset name gets an entry, even when its text is missing or unparsable: the colour is then
// invalid and a warning names the scheme and the key.
ColorTable readTable(const QJsonObject &scheme, const char *schemeName)
{
    ColorTable table;
    for (const QString &name : assetColorNames()) {
        const QColor color = QColor::fromString(scheme.value(name).toString());
        if (!color.isValid())
            qCWarning(lcBrand, "colour table: %s has no valid \"%s\"", schemeName, qUtf8Printable(name));
        table.insert(name, color);
    }
    return table;
}

// Looks up each field by its own key, so a key must be spelt here exactly as in assetColorNames().
// A key missing from that list is never read, and its field stays an invalid QColor without a
// warning.
Colors makeColors(const ColorTable &t)
{
    Colors c;
    c.bg = t.value(u"bg"_s);
    c.surface = t.value(u"surface"_s);
    c.surface2 = t.value(u"surface2"_s);
    c.line = t.value(u"line"_s);
    c.inputEdge = t.value(u"inputEdge"_s);
    c.edgeNeutral = t.value(u"edgeNeutral"_s);
    c.edgeCard = t.value(u"edgeCard"_s);
    c.ink = t.value(u"ink"_s);
    c.inkMuted = t.value(u"inkMuted"_s);
    c.inkOnColor = t.value(u"inkOnColor"_s);
    c.buddy1 = t.value(u"buddy1"_s);
    c.buddy2 = t.value(u"buddy2"_s);
    c.buddy3 = t.value(u"buddy3"_s);
    c.buddyBonus = t.value(u"buddyBonus"_s);
    c.playerA = t.value(u"playerA"_s);
    c.onA = t.value(u"onA"_s);
    c.playerB = t.value(u"playerB"_s);
    c.onB = t.value(u"onB"_s);
    c.white = t.value(u"white"_s);
    c.black = t.value(u"black"_s);
    c.dangerEdge = t.value(u"dangerEdge"_s);
    c.shine = t.value(u"shine"_s);
    c.scrimLight = t.value(u"scrimLight"_s);
    c.shadowSoft = t.value(u"shadowSoft"_s);
    c.good = t.value(u"good"_s);
    c.warn = t.value(u"warn"_s);
    c.info = t.value(u"info"_s);

    // Only the alpha differs from the table's white, so a change of that colour carries over to
    // the highlight.
    c.whiteHighlight = c.white;
    c.whiteHighlight.setAlphaF(0.06f);
    c.lavender = QColor::fromRgbF(0.93f, 0.92f, 0.97f);
    c.plum = QColor(94, 85, 117);

    c.paletteA = MVPlayerPalette{c.playerA, c.onA};
    c.paletteB = MVPlayerPalette{c.playerB, c.onB};

    // Built last because it copies fields set above; moved further up, it would pick up invalid
    // colours.
    c.shellPalette = ShellPalette{
        .surfaceMuted = c.surface,
        .surfaceElevated = c.bg,
        .surfaceInset = c.surface2,
        .surfaceField = c.bg,
        .borderDefault = c.line,
        .borderControl = c.edgeNeutral,
        .borderControlRest = c.line,
        .buttonGhostFillHoverOnMuted = c.surface2,
        .textPrimary = c.ink,
        .textSecondary = c.inkMuted,
        .textMuted = c.inkMuted,
        .textAccentDisplay = c.playerA,
    };
    return c;
}

struct Tables
{
    ColorTable light, dark;
    Colors lightColors, darkColors;
};

const Tables &tables()
{
    // Function-local statics are created once, thread-safely, on first use.
    static const Tables instance = [] {
        // If the file cannot be opened or parsed, root stays empty and loading still completes:
        // one warning here, then one for each of the 27 names in both schemes, 55 in all.
        QFile file(u":/Morvane/Colors.json"_s);
        QJsonObject root;
        if (file.open(QIODevice::ReadOnly))
            root = QJsonDocument::fromJson(file.readAll()).object();
        if (root.isEmpty())
            qCWarning(lcBrand, "colour table missing or unreadable");
        Tables t;
        t.light = readTable(root.value(u"light"_s).toObject(), "light");
        t.dark = readTable(root.value(u"dark"_s).toObject(), "dark");
        t.lightColors = makeColors(t.light);
        t.darkColors = makeColors(t.dark);
        return t;
    }();
    return instance;
}

// Matches the full name exactly and returns -1 for anything else, which face() takes as "not a
// brand face".
int weightOf(QStringView postScriptName)
{
    if (postScriptName == u"Nunito-Regular")
        return QFont::Normal;
    if (postScriptName == u"Nunito-Bold")
        return QFont::Bold;
    if (postScriptName == u"Nunito-ExtraBold")
        return QFont::ExtraBold;
    if (postScriptName == u"Nunito-Black")
        return QFont::Black;
    return -1;
}

} // namespace

const QStringList &assetColorNames()
{
    static const QStringList names{
        u"bg"_s,         u"surface"_s,    u"surface2"_s,   u"line"_s,       u"inputEdge"_s, u"edgeNeutral"_s,
        u"edgeCard"_s,   u"ink"_s,        u"inkMuted"_s,   u"inkOnColor"_s, u"buddy1"_s,    u"buddy2"_s,
        u"buddy3"_s,     u"buddyBonus"_s, u"playerA"_s,    u"onA"_s,        u"playerB"_s,   u"onB"_s,
        u"white"_s,      u"black"_s,      u"dangerEdge"_s, u"shine"_s,      u"scrimLight"_s, u"shadowSoft"_s,
        u"good"_s,       u"warn"_s,       u"info"_s,
    };
    return names;
}

// The reference points into the static tables, so callers may keep it. The first call pays for
// reading the file.
const Colors &colors(ColorScheme scheme)
{
    return scheme == ColorScheme::Dark ? tables().darkColors : tables().lightColors;
}

// An unknown name gives an invalid QColor and no warning.
QColor assetColor(const QString &name, ColorScheme scheme)
{
    return (scheme == ColorScheme::Dark ? tables().dark : tables().light).value(name);
}

const MVPlayerPalette &palette(QStringView slot, ColorScheme scheme)
{
    const Colors &c = colors(scheme);
    return slot == u"b" ? c.paletteB : c.paletteA;
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The two control points come first, then the end point; Qt expects the spline's last segment
    // to end at (1, 1).
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

Animation fadeAnimation()
{
    return {150, easeOut()};
}

Animation hoverAnimation()
{
    return {120, easeOut()};
}

// With reduced motion, a change that carries opacity still fades, while a pure movement is applied
// with no animation.
AnimationChoice animationChoice(bool reduceMotion, bool carriesOpacity)
{
    if (!reduceMotion)
        return AnimationChoice::Normal;
    return carriesOpacity ? AnimationChoice::Fade : AnimationChoice::None;
}

FontDescription fontDescription(FontRole role)
{
    switch (role) {
    case FontRole::LargeTitle:
        return {u"Nunito-Black"_s, 40, TextStyle::LargeTitle};
    case FontRole::Title2:
        return {u"Nunito-Black"_s, 24, TextStyle::Title2};
    case FontRole::Headline:
        return {u"Nunito-ExtraBold"_s, 18, TextStyle::Headline};
    case FontRole::Body:
        return {u"Nunito-Regular"_s, 17, TextStyle::Body};
    case FontRole::BodyExtraBold:
        return {u"Nunito-ExtraBold"_s, 17, TextStyle::Body};
    case FontRole::BodyBold:
        return {u"Nunito-Bold"_s, 17, TextStyle::Body};
    case FontRole::Footnote:
        return {u"Nunito-Regular"_s, 15, TextStyle::Footnote};
    case FontRole::CaptionExtraBold:
        return {u"Nunito-ExtraBold"_s, 14, TextStyle::Footnote}; // footnote, not caption
    case FontRole::Title3:
        return {u"Nunito-Black"_s, 22, TextStyle::Title3};
    case FontRole::FootnoteExtraBold:
        return {u"Nunito-ExtraBold"_s, 15, TextStyle::Footnote};
    case FontRole::Title3Bold:
        return {u"Nunito-Bold"_s, 20, TextStyle::Title3};
    }
    // Reached only by a value outside the enumeration, such as a cast integer; it gets the Body
    // description.
    return {u"Nunito-Regular"_s, 17, TextStyle::Body};
}

// The flag is set even if a face fails to register, so a failure is logged once and not tried
// again. Concurrent first callers wait until the registration has finished.
void registerFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char *name : {"Nunito-Regular", "Nunito-Bold", "Nunito-ExtraBold", "Nunito-Black"}) {
            const QString path = u":/Morvane/Fonts/"_s + QLatin1String(name) + u".ttf"_s;
            if (DesignKit::addApplicationFont(path) < 0)
                qCWarning(lcBrand, "could not register %s", qUtf8Printable(path));
        }
    });
}

// An unknown name keeps the application's default family and weight but still gets the requested
// size. Size times scale is rounded to whole pixels, so 17 at 1.25 gives 21, and is held at 1 or
// more because Qt rejects a pixel size of zero.
QFont face(QStringView postScriptName, qreal pointSize, qreal textScale)
{
    registerFonts();
    QFont font;
    if (const int weight = weightOf(postScriptName); weight >= 0) {
        font.setFamilies({u"Nunito"_s});
        font.setWeight(QFont::Weight(weight));
    }
    // Points of the original platform are logical pixels here.
    font.setPixelSize(qMax(1, qRound(pointSize * textScale)));
    return font;
}

QFont font(FontRole role, qreal textScale)
{
    const FontDescription description = fontDescription(role);
    return face(description.face, description.pointSize, textScale);
}

// QUrl needs the "qrc:" scheme, unlike the ":/" paths used for files and fonts above.
QUrl pictureUrl(const QString &name)
{
    return QUrl(u"qrc:/Morvane/Images/"_s + name + u".svg"_s);
}

// The enumeration counts from 0 and the picture names from 1: BuddySlot::Two with "done" gives
// "buddy-2-done".
QString buddyPictureName(BuddySlot slot, const QString &pose)
{
    return u"buddy-"_s + QString::number(int(slot) + 1) + u'-' + pose;
}

int fittingPixelSize(const QString &text, const QFont &font, qreal width, int maxLines, qreal minimumScale)
{
    // A font set in points reports a pixel size of -1, so QFontInfo supplies the resolved one.
    const int full = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // Rounded up so the result never drops below the allowed scale: 15 at 0.7 is 10.5 and gives
    // 11.
    const int smallest = std::max(1, int(std::ceil(full * minimumScale)));
    if (width <= 0 || text.isEmpty())
        return full;
    // Word wrap only: a word wider than the line shows as overflow and counts as not fitting, so
    // the title shrinks before it would break inside a word.
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    // Tries whole sizes downwards and stops at the first that fits. The smallest is returned
    // without being measured, so 40 at 0.5 lays out 40 to 21 at most and then answers 20.
    for (int size = full; size > smallest; --size) {
        QFont f = font;
        f.setPixelSize(size);
        QTextLayout layout(text, f);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        bool overflows = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Half a pixel of excess is tolerated: at width 200, a line of 200.4 fits and one of
            // 200.6 does not.
            overflows = overflows || line.naturalTextWidth() > width + 0.5;
            ++lines;
        }
        layout.endLayout();
        if (lines <= maxLines && !overflows)
            return size;
    }
    return smallest;
}

// Pressed is tested first, so a card that is both pressed and hovered sits at 4.
qreal cardFaceOffset(bool pressed, bool hovered)
{
    if (pressed)
        return 4;
    return hovered ? -1 : 0;
}

bool cardShowsHighlight(bool pressed, bool hovered)
{
    return hovered && !pressed;
}

// A message that is present but empty still adds the separator: "Saved" becomes "Saved. ".
QString noticeAnnouncement(const QString &title, const std::optional<QString> &message)
{
    if (!message)
        return title;
    return title + u". "_s + *message;
}

QString avatarInitial(const QString &name)
{
    if (name.isEmpty())
        return {};
    // Cutting at a grapheme boundary keeps surrogate pairs and combining marks whole, where taking
    // one QChar could split them. The result may be longer than one letter, as "ß" becomes "SS".
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = finder.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

} // namespace Brand
