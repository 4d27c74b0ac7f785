/*
 * Turns a type role into a font, its measures and a colour token. The central path goes from role
 * to face, from face through overrides and the bold-text setting to a Resolution, and from there
 * through font() to a QFont. style() wraps that path in a mutex-guarded cache that is emptied when
 * the font generation changes, while textFont and fontAt build their fonts on each call. Names
 * that match no available font end at the system font, so callers get a usable font either way.
 */
#include "DesignKit/Foundation/Typography.h"

#include "DesignKit/Foundation/Fonts.h"
#include "DesignTokens/Tokens.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QScreen>

#include <cmath>

namespace DesignKit {

namespace Palette = DesignTokens::Palette;
namespace Size = DesignTokens::Size;
namespace Number = DesignTokens::Number;

const DesignTokens::ColorToken *DKTextTone::token(Tone tone)
{
    // Custom yields no token, so callers must be ready for nullptr and supply the colour
    // themselves.
    switch (tone) {
    case Tone::Custom: return nullptr;
    case Tone::Primary: return &Palette::textPrimary;
    case Tone::Secondary: return &Palette::textSecondary;
    case Tone::Tertiary: return &Palette::textTertiary;
    case Tone::OnSignal: return &Palette::accentInk;
    case Tone::Positive: return &Palette::semanticAvailableText;
    case Tone::Negative: return &Palette::semanticDangerText;
    case Tone::Warning: return &Palette::semanticWarningText;
    }
    return nullptr;
}

namespace {

using Role = DKTypography::Role;
using Face = DKTypography::Face;

// One row of the role table: sizes at standard and child density, line height as a multiple of the
// size, and tracking as an absolute distance that does not grow with the type scale.
struct RoleMeasures
{
    double standard;
    double child;
    double lineHeight;
    double tracking;
    DKTextStyle textStyle;
    DKTextTone::Tone defaultTone;
};

// The single source for the size, line height, tracking, text style and tone accessors, so a new
// role needs its row here and its face in face(). A value outside the enumeration is measured as
// Body.
RoleMeasures measures(Role role)
{
    using T = DKTextTone::Tone;
    switch (role) {
    case Role::Hero: return {Size::fontSizeHero, 68, Number::fontLineHeightDisplay, Size::fontTrackingHero, DKTextStyle::LargeTitle, T::Primary};
    case Role::Display: return {Size::fontSizeDisplay, 46, Number::fontLineHeightDisplay, Size::fontTrackingDisplay, DKTextStyle::LargeTitle, T::Primary};
    case Role::Section: return {Size::fontSizeSection, 38, Number::fontLineHeightSection, Size::fontTrackingSection, DKTextStyle::Title, T::Primary};
    case Role::Title:
    case Role::BodyStrong: return {Size::fontSizeTitle, 32, Number::fontLineHeightTitle, 0, DKTextStyle::Title2, T::Primary};
    case Role::Lead: return {Size::fontSizeLead, 24, Number::fontLineHeightBody, 0, DKTextStyle::Title3, T::Secondary};
    case Role::Body: return {Size::fontSizeBody, 21, Number::fontLineHeightBody, 0, DKTextStyle::Body, T::Secondary};
    case Role::Small:
    case Role::SmallText:
    case Role::SmallLabel: return {Size::fontSizeSmall, 18, Number::fontLineHeightSmall, 0, DKTextStyle::Callout, T::Tertiary};
    case Role::Micro: return {Size::fontSizeMicro, 16, Number::fontLineHeightTitle, 0, DKTextStyle::Caption, T::Tertiary};
    }
    return {Size::fontSizeBody, 21, Number::fontLineHeightBody, 0, DKTextStyle::Body, T::Secondary};
}

// A factor that is not a finite number counts as 1, so no NaN reaches a font size or a layout.
double finiteScale(double scale)
{
    return std::isfinite(scale) ? scale : 1.0;
}

// Sets the size by whichever QFont unit can hold it. A size that is zero, negative or not finite
// leaves the font's own size in place, since QFont accepts only positive sizes.
void setPixelSize(QFont &font, double pixels)
{
    if (!std::isfinite(pixels) || pixels <= 0)
        return;
    // The upper limit keeps the conversion to int in range.
    if (pixels == std::floor(pixels) && pixels < 1e6) {
        font.setPixelSize(int(pixels));
        return;
    }
    // QFont takes whole pixels only; a fractional size goes in points at the screen's resolution.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch is assumed. At that resolution 17.5 pixels become 17.5 *
    // 72 / 96 = 13.125 points.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(pixels * 72.0 / (dpi > 0 ? dpi : 96.0));
}

} // namespace

double DKTypography::size(Role role, bool childDensity)
{
    const RoleMeasures m = measures(role);
    return childDensity ? m.child : m.standard;
}

double DKTypography::lineHeight(Role role)
{
    return measures(role).lineHeight;
}

double DKTypography::tracking(Role role)
{
    return measures(role).tracking;
}

DKTextStyle DKTypography::textStyle(Role role)
{
    return measures(role).textStyle;
}

DKTextTone::Tone DKTypography::defaultTone(Role role)
{
    return measures(role).defaultTone;
}

// Picks the face before any override or bold-text setting applies. The numeric flag matters only
// for Hero and Display, which change from the content faces to the UI faces; Section, Title and
// BodyStrong ignore both flags.
DKTypography::Face DKTypography::face(Role role, bool strong, bool numeric)
{
    switch (role) {
    case Hero:
    case Display:
        if (numeric)
            return strong ? UiSemiBold : UiRegular;
        return strong ? ContentRegular : ContentLight;
    case Section:
    case Title:
    case BodyStrong:
        return TextMedium;
    case Lead:
    case Body:
        return strong ? TextMedium : TextLight;
    case Small:
    case Micro:
    case SmallText:
        return strong ? UiSemiBold : UiRegular;
    case SmallLabel:
        return UiSemiBold;
    }
    return TextLight;
}

// One step heavier within the same group of faces, or nothing at the top of the group. resolve()
// relies on the empty result to know when a bold must be synthesised or set as a weight.
std::optional<DKTypography::Face> DKTypography::bolder(Face face)
{
    switch (face) {
    case ContentLight: return ContentRegular;
    case TextLight: return TextRegular;
    case TextRegular: return TextMedium;
    case TextMedium: return TextSemiBold;
    case UiRegular: return UiMedium;
    case UiMedium: return UiSemiBold;
    case ContentRegular:
    case TextSemiBold:
    case UiSemiBold:
        return std::nullopt;
    }
    return std::nullopt;
}

QString DKTypography::postScriptName(Face face)
{
    switch (face) {
    case ContentLight: return QStringLiteral("Colaborate-Light");
    case ContentRegular: return QStringLiteral("Colaborate-Regular");
    case TextLight: return QStringLiteral("CalSansUI-TextLight");
    case TextRegular: return QStringLiteral("CalSansUI-TextRegular");
    case TextMedium: return QStringLiteral("CalSansUI-TextMedium");
    case TextSemiBold: return QStringLiteral("CalSansUI-TextSemiBold");
    case UiRegular: return QStringLiteral("CalSansUI-UIRegular");
    case UiMedium: return QStringLiteral("CalSansUI-UIMedium");
    case UiSemiBold: return QStringLiteral("CalSansUI-UISemiBold");
    }
    return {};
}

// The weight that stands for a face when another family replaces it, or when the system font has
// to.
QFont::Weight DKTypography::weight(Face face)
{
    switch (face) {
    case ContentLight:
    case TextLight:
        return QFont::Light;
    case ContentRegular:
    case TextRegular:
    case UiRegular:
        return QFont::Normal;
    case TextMedium:
    case UiMedium:
        return QFont::Medium;
    case TextSemiBold:
    case UiSemiBold:
        return QFont::DemiBold;
    }
    return QFont::Normal;
}

// Decides in a fixed order: an override for the exact face, then one for its group, then the kit's
// own face. Only a group override sets the weight, because it has to imitate several faces with
// one family.
DKTypography::Resolution DKTypography::resolve(const FamilyOverrides &families, bool legibilityBold, bool strong,
                                               bool numeric, Role role)
{
    const Face f = face(role, strong, numeric);

    // Overrides of a single face replace it as given, bold or not.
    const std::optional<QString> *single = nullptr;
    // Compared with the face before bold text is applied. A strong Body is already TextMedium, so
    // the textLight override does not reach it and the text override is tried below.
    if (f == TextLight && families.textLight)
        single = &families.textLight;
    else if (f == UiRegular && families.uiRegular)
        single = &families.uiRegular;
    else if (f == UiMedium && families.uiMedium)
        single = &families.uiMedium;
    // No weight is given here, so the bold-text setting can only show as a synthesised bold.
    if (single)
        return {**single, legibilityBold, std::nullopt};

    std::optional<QString> override;
    switch (f) {
    case ContentLight:
    case ContentRegular:
        override = families.content;
        break;
    case TextLight:
    case TextRegular:
    case TextMedium:
    case TextSemiBold:
        override = families.text;
        break;
    case UiRegular:
    case UiMedium:
    case UiSemiBold:
        override = families.ui;
        break;
    }

    // Needed by both paths below: as a weight for an override, as a face name without one.
    const std::optional<Face> heavier = bolder(f);
    if (override) {
        // The family is asked for the weight of the face it replaces. With bold text, TextLight
        // asks for the Normal weight of TextRegular, while TextSemiBold has no heavier face and
        // asks for Bold.
        QFont::Weight w = weight(f);
        if (legibilityBold)
            w = heavier ? weight(*heavier) : QFont::Bold;
        return {*override, false, w};
    }
    if (!legibilityBold)
        return {postScriptName(f), false, std::nullopt};
    if (heavier)
        return {postScriptName(*heavier), false, std::nullopt};
    // The group has no heavier face left, so the same face is emboldened artificially.
    return {postScriptName(f), true, std::nullopt};
}

const DesignTokens::ColorToken *DKTypography::textColor(Role role, bool strong, std::optional<DKTextTone::Tone> tone)
{
    // An explicit tone wins even when it is Custom; the nullptr then means the caller's own colour
    // and does not fall back to the role's tone.
    if (tone)
        return DKTextTone::token(*tone);
    if (strong || role == SmallLabel)
        return &Palette::textPrimary;
    return DKTextTone::token(defaultTone(role));
}

// Tries the name as a PostScript name, then as a family, then gives up on it for the system font.
// applyWeight matters only in the first case; the other two use the weight regardless.
QFont DKTypography::font(const QString &name, double pixelSize, QFont::Weight weight, bool applyWeight, bool syntheticBold)
{
    QFont result;
    if (const std::optional<FontFace> face = fontResolves(name) ? faceWithPostScriptName(name) : std::nullopt) {
        result = QFont(face->family);
        if (applyWeight)
            result.setWeight(weight); // the family member of that weight
        else
            result.setStyleName(face->styleName); // exactly the named face
    } else if (hasFontFamily(name)) {
        // A family name ("Nunito") is no PostScript name, yet it names fonts the user has.
        result = QFont(name);
        result.setWeight(weight);
    } else {
        result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        result.setWeight(weight);
    }
    // A style name takes precedence over the weight in Qt's font matching, so it is cleared first;
    // otherwise the named face would be matched again and the bold lost.
    if (syntheticBold) {
        result.setStyleName(QString());
        result.setWeight(QFont::Bold);
    }
    // Comes last because each branch above assigns a new QFont, which would discard a size set
    // earlier.
    setPixelSize(result, pixelSize);
    return result;
}

namespace {

// Styles already made, by everything they depend on: most texts of a window share a few roles.
struct StyleKey
{
    DKTypography::Role role;
    bool strong;
    bool numeric;
    bool boldText;
    bool childDensity;
    double typeScale;
    DKTypography::FamilyOverrides families;
    // Part of the key because fractional sizes are converted to points with it; moving to a screen
    // of another resolution must not reuse the old font.
    double dpi;
    friend bool operator==(const StyleKey &, const StyleKey &) = default;
};

// Adding 1 to a present family's hash helps keep it apart from an absent one. A collision costs
// only time, since the key's equality compares the fields themselves.
size_t qHash(const StyleKey &key, size_t seed = 0)
{
    const auto family = [](const std::optional<QString> &f) { return f ? qHash(*f) + 1 : 0; };
    return qHashMulti(seed, int(key.role), key.strong, key.numeric, key.boldText, key.childDensity, key.typeScale,
                      family(key.families.content), family(key.families.uiRegular), family(key.families.uiMedium),
                      family(key.families.textLight), family(key.families.text), family(key.families.ui), key.dpi);
}

// Guards both the cache and the generation below, which must change together.
QMutex styleCacheMutex;
QHash<StyleKey, DKTypography::Styled> styleCache;
quint64 styleCacheGeneration = 0;

double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

// Returns the cached style for the key or makes one. The lock is not held while making it, so two
// threads may build the same style at once; they insert under an equal key, and the later one
// replaces the earlier.
DKTypography::Styled DKTypography::style(Role role, bool strong, bool numeric, const Environment &environment)
{
    const StyleKey key{role, strong, numeric, environment.boldText, environment.childDensity,
                       environment.typeScale, environment.families, screenDpi()};
    // Read before the style is made, so the check at the end can tell whether the fonts changed
    // meanwhile.
    const quint64 generation = fontGeneration();
    {
        QMutexLocker lock(&styleCacheMutex);
        // A new generation means names may resolve differently, so no older style can be kept.
        if (styleCacheGeneration != generation) {
            styleCache.clear();
            styleCacheGeneration = generation;
        }
        if (const auto found = styleCache.constFind(key); found != styleCache.cend())
            return *found;
    }
    const Styled styled = makeStyle(role, strong, numeric, environment);
    QMutexLocker lock(&styleCacheMutex);
    // Type scales are few in practice; a flood of them only costs the cache its contents.
    if (styleCache.size() >= 512)
        styleCache.clear();
    // A style made for another generation than the cache now holds is returned but not stored;
    // storing it would leave an outdated font behind for later calls.
    if (styleCacheGeneration == generation)
        styleCache.insert(key, styled);
    return styled;
}

DKTypography::Styled DKTypography::makeStyle(Role role, bool strong, bool numeric, const Environment &environment)
{
    const Resolution resolution = resolve(environment.families, environment.boldText, strong, numeric, role);
    Styled styled;
    styled.name = resolution.postScriptName;
    styled.resolves = fontResolves(resolution.postScriptName);
    styled.size = size(role, environment.childDensity) * finiteScale(environment.typeScale);
    // Without an override the weight comes from the plain face. It takes effect only if the name
    // does not resolve, since a resolved face is chosen by its style name.
    const QFont::Weight w = resolution.weight.value_or(weight(face(role, strong, numeric)));
    styled.font = font(resolution.postScriptName, styled.size, w, resolution.weight.has_value() || !styled.resolves,
                       resolution.syntheticBold);
    styled.font.setLetterSpacing(QFont::AbsoluteSpacing, tracking(role));
    styled.lineHeight = styled.size * lineHeight(role);
    // Cap height and ascent of the font actually drawn (the system font when the name resolves
    // to nothing).
    const QFontMetricsF metrics(styled.font);
    styled.capHeight = metrics.capHeight();
    // Centring the capitals puts the baseline at half the sum of line height and cap height. With
    // a line of 24, capitals of 12 and an ascent of 15 the baseline belongs at 18, so the glyphs
    // move down by 3.
    styled.offset = (styled.lineHeight + styled.capHeight) / 2 - metrics.ascent();
    return styled;
}

// Takes the face straight from the role, without overrides, bold text or child density. Tracking
// is added after the size and is not scaled.
QFont DKTypography::textFont(Role role, bool strong, bool numeric, double scale, double systemTextScale)
{
    const Face f = face(role, strong, numeric);
    const QString name = postScriptName(f);
    QFont result;
    if (fontResolves(name))
        result = font(name, size(role, false) * finiteScale(scale) * finiteScale(systemTextScale), weight(f), false, false);
    else
        // The system font of the text style: the scale is not applied.
        result = font(QString(), size(role, false) * finiteScale(systemTextScale), weight(f), true, false);
    result.setLetterSpacing(QFont::AbsoluteSpacing, tracking(role));
    return result;
}

// Overrides and bold text apply as in style(), but the role's size, density, type scale and
// tracking do not. A name that does not resolve gets the size as given, without the system scale.
QFont DKTypography::fontAt(Role role, double pointSize, bool fixed, const Environment &environment, double systemTextScale)
{
    const Resolution resolution = resolve(environment.families, environment.boldText, false, false, role);
    const double pixels = fixed ? pointSize : pointSize * finiteScale(systemTextScale);
    const QFont::Weight w = resolution.weight.value_or(weight(face(role, false, false)));
    const bool resolves = fontResolves(resolution.postScriptName);
    return font(resolution.postScriptName, resolves ? pixels : pointSize, w,
                resolution.weight.has_value() || !resolves, resolution.syntheticBold);
}

// Only ever lowers a scale: one below the ceiling passes unchanged, and one that is not finite
// counts as 1 before the comparison.
double DKTypography::ceilingScale(double systemTextScale, DKDynamicTypeSize ceiling)
{
    // Body sizes of the steps, relative to the default step (large, 17 points).
    static constexpr double body[] = {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53};
    // The table is indexed by the enumeration's value, so its order and length must match
    // DKDynamicTypeSize. XXXLarge is index 6, giving 23 / 17, about 1.35; a system scale of 1.5 is
    // cut to that.
    const double limit = body[int(ceiling)] / 17.0;
    return std::min(finiteScale(systemTextScale), limit);
}

} // namespace DesignKit
