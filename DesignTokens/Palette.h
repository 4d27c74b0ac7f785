/*
 * Defines the colour tokens as compile-time constants, together with the type that turns one into
 * a QColor for a given appearance. A token stores four variants, and the factories fill the ones a
 * token lacks from those it has, so choosing a variant is a plain lookup. C++ code reads the
 * constants in the Palette namespace or walks entries(); QML reads the same constants through the
 * PaletteTokens singleton and passes the appearance to resolve(). There is no mutable state: a
 * change of appearance means resolving again, not updating a token.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <span>
#include <string_view>

namespace DesignTokens {

// Says how a token's components are to be read. The same numbers mean different colours in the two
// spaces, so components must not be copied between tokens without their space.
enum class ColorSpace : quint8 { SRgb, DisplayP3 };

// Components red, green, blue, alpha in 0...1, in the token's colour space.
struct Rgba
{
    // With the zero defaults an Rgba that is not filled in is fully transparent black, so a list
    // that leaves out alpha makes an invisible colour.
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    friend constexpr bool operator==(const Rgba &, const Rgba &) = default;
};

// What a dynamic colour is resolved against. A scheme that is neither known to be dark nor light
// counts as light, so the default is the light appearance without high contrast.
struct Appearance
{
    // The two flags are independent, which gives the four combinations that ColorToken stores a
    // variant for.
    bool dark = false;
    bool highContrast = false;
};

// One colour token: fixed (the same in every appearance) or dynamic (light and dark variants, and
// for some tokens high-contrast light and dark ones). Resolving picks the variant; Display P3
// components are converted to sRGB because Qt Quick draws in sRGB.
class ColorToken
{
    // Being a gadget, a token is passed by value and QML can read its properties without a QObject
    // behind it.
    Q_GADGET
    QML_VALUE_TYPE(colorToken)
    Q_PROPERTY(QColor light READ lightColor CONSTANT)
    Q_PROPERTY(QColor dark READ darkColor CONSTANT)
    Q_PROPERTY(QColor highContrastLight READ highContrastLightColor CONSTANT)
    Q_PROPERTY(QColor highContrastDark READ highContrastDarkColor CONSTANT)
    Q_PROPERTY(bool fixed READ isFixed CONSTANT)
    Q_PROPERTY(bool displayP3 READ isDisplayP3 CONSTANT)

public:
    // A default token is a fixed sRGB colour with zero components, so it resolves to transparent.
    constexpr ColorToken() = default;

    // The one value goes into all four slots, so components() needs no special case for fixed
    // tokens.
    static constexpr ColorToken fixed(ColorSpace space, Rgba value)
    {
        return ColorToken(space, Kind::Fixed, value, value, value, value);
    }
    // The high-contrast slots repeat light and dark, so that turning on high contrast leaves such
    // a token unchanged.
    static constexpr ColorToken dynamic(ColorSpace space, Rgba light, Rgba dark)
    {
        return ColorToken(space, Kind::Dynamic, light, dark, light, dark);
    }
    // For tokens with four variants of their own. The order is light, dark, high-contrast light,
    // high-contrast dark; swapped arguments still compile, as they share one type.
    static constexpr ColorToken dynamic(ColorSpace space, Rgba light, Rgba dark, Rgba highContrastLight,
                                        Rgba highContrastDark)
    {
        return ColorToken(space, Kind::DynamicHighContrast, light, dark, highContrastLight, highContrastDark);
    }

    constexpr ColorSpace space() const { return m_space; }
    // Goes by how the token was made, not by its values: a dynamic token with equal light and dark
    // colours still answers false.
    constexpr bool isFixed() const { return m_kind == Kind::Fixed; }
    // Tells about the stored components only; the QColor from resolve() is in sRGB either way.
    constexpr bool isDisplayP3() const { return m_space == ColorSpace::DisplayP3; }
    // True for `borderSubtle`, false for `chartGrid`, although their normal light and dark colours
    // are the same.
    constexpr bool hasHighContrastVariants() const { return m_kind == Kind::DynamicHighContrast; }

    // The chosen variant's components. Tokens without high-contrast variants keep their normal
    // light or dark variant under high contrast.
    constexpr Rgba components(Appearance appearance) const
    {
        // No look at the kind is needed, because the factories have filled all four slots. Dark
        // with high contrast gives `textSecondary` its 0.894 grey, while `textPrimary` stays at
        // the 0.929 of its normal dark variant.
        if (appearance.highContrast)
            return appearance.dark ? m_highContrastDark : m_highContrastLight;
        return appearance.dark ? m_dark : m_light;
    }

    QColor resolve(Appearance appearance) const;
    // Takes plain flags because Appearance is not a type that QML knows. For `textPrimary`,
    // resolve(true, false) gives the 0.929 grey and resolve(false, false) the dark ink.
    Q_INVOKABLE QColor resolve(bool dark, bool highContrast) const { return resolve(Appearance{dark, highContrast}); }

    // These four back the QML properties. They resolve afresh on each read, which for a Display P3
    // token includes the colour conversion, so keep the result where it is needed often.
    QColor lightColor() const { return resolve(Appearance{false, false}); }
    QColor darkColor() const { return resolve(Appearance{true, false}); }
    // For a token without high-contrast variants this equals lightColor(), and the next one equals
    // darkColor().
    QColor highContrastLightColor() const { return resolve(Appearance{false, true}); }
    QColor highContrastDarkColor() const { return resolve(Appearance{true, true}); }

    // Compares space and kind as well as the variants, so a fixed token differs from a dynamic one
    // with the same colours. Equality does not identify a token: `surfaceListHover` and
    // `buttonSecondaryFill` hold the same values and compare equal. Compare addresses to tell them
    // apart.
    friend constexpr bool operator==(const ColorToken &, const ColorToken &) = default;

private:
    // Records which factory made the token. It serves the two queries above and equality; the
    // choice of a variant does not depend on it.
    enum class Kind : quint8 { Fixed, Dynamic, DynamicHighContrast };
    // Private so that tokens come from the factories, which keep the kind and the four slots
    // consistent. A mismatch would make isFixed() or hasHighContrastVariants() contradict what
    // components() returns.
    constexpr ColorToken(ColorSpace space, Kind kind, Rgba light, Rgba dark, Rgba highContrastLight,
                         Rgba highContrastDark)
        : m_space(space), m_kind(kind), m_light(light), m_dark(dark), m_highContrastLight(highContrastLight),
          m_highContrastDark(highContrastDark)
    {
    }

    // Applies to all four variants; a token cannot mix colour spaces.
    ColorSpace m_space = ColorSpace::SRgb;
    Kind m_kind = Kind::Fixed;
    Rgba m_light;
    Rgba m_dark;
    // Holds a copy of the light variant, or of the fixed value, when the token has no
    // high-contrast colours; the dark slot below works likewise.
    Rgba m_highContrastLight;
    Rgba m_highContrastDark;
};

// The kit's colour tokens, in declaration order, then the aliases. Built at compile time, so a
// read needs neither initialisation nor a lock.
namespace Palette {

// Fixed, so it looks the same in light and dark. Its components lie outside the sRGB gamut, so the
// resolved colour is the clipped one.
inline constexpr ColorToken accent = ColorToken::fixed(ColorSpace::DisplayP3, {0.982, 0.402, 0.159, 1.0});
inline constexpr ColorToken accentDeep = ColorToken::fixed(ColorSpace::SRgb, {0.835, 0.29, 0.102, 1.0});
inline constexpr ColorToken accentInk = ColorToken::fixed(ColorSpace::SRgb, {0.11, 0.098, 0.09, 1.0});
// An orange at 8 % alpha: what shows depends on the surface beneath it.
inline constexpr ColorToken accentTint = ColorToken::fixed(ColorSpace::SRgb, {1.0, 0.42, 0.208, 0.08});
inline constexpr ColorToken semanticAvailable = ColorToken::dynamic(ColorSpace::DisplayP3, {0.276, 0.676, 0.384, 1.0}, {0.342, 0.867, 0.515, 1.0});
// High contrast moves the text away from the background in both directions: the light variant gets
// darker (green 0.388 to 0.282) and the dark one lighter (0.851 to 0.941). The other semantic text
// tokens follow the same pattern.
inline constexpr ColorToken semanticAvailableText =
    ColorToken::dynamic(ColorSpace::SRgb, {0.133, 0.388, 0.239, 1.0}, {0.298, 0.851, 0.541, 1.0}, {0.09, 0.282, 0.169, 1.0}, {0.549, 0.941, 0.714, 1.0});
// The dark tint is the dark text colour at alpha 0.1, against 0.16 for the light tint. The danger
// and warning tints are built the same way, so a changed dark text colour needs its tint changed
// too.
inline constexpr ColorToken semanticAvailableTint = ColorToken::dynamic(ColorSpace::SRgb, {0.247, 0.663, 0.408, 0.16}, {0.298, 0.851, 0.541, 0.1});
inline constexpr ColorToken semanticDanger = ColorToken::dynamic(ColorSpace::DisplayP3, {0.817, 0.175, 0.115, 1.0}, {0.962, 0.419, 0.371, 1.0});
inline constexpr ColorToken semanticDangerText =
    ColorToken::dynamic(ColorSpace::SRgb, {0.553, 0.114, 0.082, 1.0}, {0.976, 0.439, 0.4, 1.0}, {0.431, 0.082, 0.059, 1.0}, {1.0, 0.659, 0.627, 1.0});
inline constexpr ColorToken semanticDangerTint = ColorToken::dynamic(ColorSpace::SRgb, {0.851, 0.176, 0.125, 0.16}, {0.976, 0.439, 0.4, 0.1});
inline constexpr ColorToken semanticWarning = ColorToken::dynamic(ColorSpace::DisplayP3, {0.801, 0.461, 0.001, 1.0}, {1.0, 0.706, 0.062, 1.0});
inline constexpr ColorToken semanticWarningText =
    ColorToken::dynamic(ColorSpace::SRgb, {0.478, 0.263, 0.0, 1.0}, {0.98, 0.722, 0.302, 1.0}, {0.361, 0.196, 0.0, 1.0}, {1.0, 0.824, 0.541, 1.0});
inline constexpr ColorToken semanticWarningTint = ColorToken::dynamic(ColorSpace::SRgb, {0.82, 0.463, 0.031, 0.16}, {0.98, 0.722, 0.302, 0.1});
// Given in sRGB, unlike the available, danger and warning base colours, which are in Display P3.
inline constexpr ColorToken semanticInfo = ColorToken::dynamic(ColorSpace::SRgb, {0.392, 0.455, 0.545, 1.0}, {0.58, 0.639, 0.722, 1.0});
inline constexpr ColorToken semanticInfoText =
    ColorToken::dynamic(ColorSpace::SRgb, {0.231, 0.275, 0.345, 1.0}, {0.663, 0.714, 0.784, 1.0}, {0.169, 0.208, 0.267, 1.0}, {0.796, 0.835, 0.89, 1.0});
// Uses the components of `semanticInfo`, not of `semanticInfoText`, at alpha 0.16 and 0.1.
inline constexpr ColorToken semanticInfoTint = ColorToken::dynamic(ColorSpace::SRgb, {0.392, 0.455, 0.545, 0.16}, {0.58, 0.639, 0.722, 0.1});
// Black in both appearances; only the alpha rises, from 0.4 to 0.7 in dark.
inline constexpr ColorToken semanticScrim = ColorToken::dynamic(ColorSpace::SRgb, {0.0, 0.0, 0.0, 0.4}, {0.0, 0.0, 0.0, 0.7});
// In dark the surfaces step up from this pure black: 0.027 muted, 0.055 inset, 0.078 elevated,
// 0.11 share. The light values do not follow that order, since elevated is white and inset is
// darker than muted, so do not derive one set from the other.
inline constexpr ColorToken surfaceGround = ColorToken::dynamic(ColorSpace::SRgb, {0.98, 0.98, 0.976, 1.0}, {0.0, 0.0, 0.0, 1.0});
inline constexpr ColorToken surfaceMuted = ColorToken::dynamic(ColorSpace::SRgb, {0.957, 0.953, 0.949, 1.0}, {0.027, 0.027, 0.027, 1.0});
inline constexpr ColorToken surfaceInset = ColorToken::dynamic(ColorSpace::SRgb, {0.906, 0.898, 0.894, 1.0}, {0.055, 0.055, 0.055, 1.0});
inline constexpr ColorToken surfaceElevated = ColorToken::dynamic(ColorSpace::SRgb, {1.0, 1.0, 1.0, 1.0}, {0.078, 0.078, 0.078, 1.0});
// White in light like `surfaceElevated` and `surfaceList`, but the three part in dark (0.055,
// 0.078 and 0.027), so they are not interchangeable.
inline constexpr ColorToken surfaceField = ColorToken::dynamic(ColorSpace::SRgb, {1.0, 1.0, 1.0, 1.0}, {0.055, 0.055, 0.055, 1.0});
inline constexpr ColorToken surfaceList = ColorToken::dynamic(ColorSpace::SRgb, {1.0, 1.0, 1.0, 1.0}, {0.027, 0.027, 0.027, 1.0});
inline constexpr ColorToken surfaceListHover = ColorToken::dynamic(ColorSpace::SRgb, {0.957, 0.953, 0.949, 1.0}, {0.078, 0.078, 0.078, 1.0});
inline constexpr ColorToken surfaceShare = ColorToken::dynamic(ColorSpace::SRgb, {0.933, 0.925, 0.922, 1.0}, {0.11, 0.11, 0.11, 1.0});
// Has no high-contrast variants, unlike the three weaker text colours below, which move closer to
// it under high contrast.
inline constexpr ColorToken textPrimary = ColorToken::dynamic(ColorSpace::SRgb, {0.11, 0.098, 0.09, 1.0}, {0.929, 0.929, 0.929, 1.0});
// Secondary, tertiary and muted text keep their ranking in each appearance. The red components run
// 0.267, 0.42, 0.549 in light and 0.18, 0.251, 0.29 in high-contrast light; in dark they fall
// instead, 0.761, 0.561, 0.494.
inline constexpr ColorToken textSecondary =
    ColorToken::dynamic(ColorSpace::SRgb, {0.267, 0.251, 0.235, 1.0}, {0.761, 0.761, 0.761, 1.0}, {0.18, 0.165, 0.153, 1.0}, {0.894, 0.894, 0.894, 1.0});
inline constexpr ColorToken textTertiary =
    ColorToken::dynamic(ColorSpace::SRgb, {0.42, 0.396, 0.376, 1.0}, {0.561, 0.561, 0.561, 1.0}, {0.251, 0.231, 0.216, 1.0}, {0.824, 0.824, 0.824, 1.0});
inline constexpr ColorToken textMuted =
    ColorToken::dynamic(ColorSpace::SRgb, {0.549, 0.522, 0.502, 1.0}, {0.494, 0.494, 0.494, 1.0}, {0.29, 0.271, 0.255, 1.0}, {0.749, 0.749, 0.749, 1.0});
// The same ink as `textPrimary` in light and an orange in dark, so the accent shows only in the
// dark appearance.
inline constexpr ColorToken textAccentDisplay = ColorToken::dynamic(ColorSpace::SRgb, {0.11, 0.098, 0.09, 1.0}, {1.0, 0.42, 0.208, 1.0});
// Translucent black on light and white on dark, so the line adapts to the surface under it. High
// contrast keeps the hue and raises the alpha, here from 0.08 to 0.45.
inline constexpr ColorToken borderSubtle =
    ColorToken::dynamic(ColorSpace::SRgb, {0.0, 0.0, 0.0, 0.08}, {1.0, 1.0, 1.0, 0.07}, {0.0, 0.0, 0.0, 0.45}, {1.0, 1.0, 1.0, 0.45});
inline constexpr ColorToken borderDefault =
    ColorToken::dynamic(ColorSpace::SRgb, {0.0, 0.0, 0.0, 0.1}, {1.0, 1.0, 1.0, 0.1}, {0.0, 0.0, 0.0, 0.55}, {1.0, 1.0, 1.0, 0.55});
// Opaque in all four variants, so unlike the two borders above it looks the same on different
// surfaces.
inline constexpr ColorToken borderControl =
    ColorToken::dynamic(ColorSpace::SRgb, {0.522, 0.498, 0.478, 1.0}, {0.384, 0.384, 0.384, 1.0}, {0.373, 0.353, 0.333, 1.0}, {0.604, 0.604, 0.604, 1.0});
// Normally a faint translucent line. Under high contrast it takes the exact opaque values of
// `borderControl`, so the two become the same; change those variants together.
inline constexpr ColorToken borderControlRest =
    ColorToken::dynamic(ColorSpace::SRgb, {0.0, 0.0, 0.0, 0.14}, {1.0, 1.0, 1.0, 0.14}, {0.373, 0.353, 0.333, 1.0}, {0.604, 0.604, 0.604, 1.0});
// Fill and label swap between appearances: dark ink under a white label in light, near-white under
// an ink label in dark. A new fill has to be checked against `buttonPrimaryLabel` in both.
inline constexpr ColorToken buttonPrimaryFill = ColorToken::dynamic(ColorSpace::SRgb, {0.11, 0.098, 0.09, 1.0}, {0.91, 0.91, 0.902, 1.0});
inline constexpr ColorToken buttonPrimaryFillHover = ColorToken::dynamic(ColorSpace::SRgb, {0.18, 0.165, 0.153, 1.0}, {0.961, 0.961, 0.953, 1.0});
inline constexpr ColorToken buttonPrimaryLabel = ColorToken::dynamic(ColorSpace::SRgb, {1.0, 1.0, 1.0, 1.0}, {0.11, 0.098, 0.09, 1.0});
// In light this equals `surfaceMuted`, so the fill would vanish on that surface;
// `buttonSecondaryFillOnMuted` is the variant to use there.
inline constexpr ColorToken buttonSecondaryFill = ColorToken::dynamic(ColorSpace::SRgb, {0.957, 0.953, 0.949, 1.0}, {0.078, 0.078, 0.078, 1.0});
inline constexpr ColorToken buttonSecondaryFillHover = ColorToken::dynamic(ColorSpace::SRgb, {0.906, 0.898, 0.894, 1.0}, {0.11, 0.11, 0.11, 1.0});
// One step darker in light than the plain fill, at the value of `buttonSecondaryFillHover`. The
// hover on muted therefore needs a further step, 0.839 in red.
inline constexpr ColorToken buttonSecondaryFillOnMuted = ColorToken::dynamic(ColorSpace::SRgb, {0.906, 0.898, 0.894, 1.0}, {0.102, 0.102, 0.102, 1.0});
inline constexpr ColorToken buttonSecondaryFillHoverOnMuted = ColorToken::dynamic(ColorSpace::SRgb, {0.839, 0.827, 0.82, 1.0}, {0.133, 0.133, 0.133, 1.0});
// Its light value is also that of `surfaceMuted`, which is why a hover for muted surfaces follows.
inline constexpr ColorToken buttonGhostFillHover = ColorToken::dynamic(ColorSpace::SRgb, {0.957, 0.953, 0.949, 1.0}, {0.055, 0.055, 0.055, 1.0});
inline constexpr ColorToken buttonGhostFillHoverOnMuted = ColorToken::dynamic(ColorSpace::SRgb, {0.906, 0.898, 0.894, 1.0}, {0.078, 0.078, 0.078, 1.0});
inline constexpr ColorToken buttonSignalFillHover = ColorToken::fixed(ColorSpace::DisplayP3, {0.993, 0.468, 0.246, 1.0});
// Has the light value of `buttonPrimaryFillHover` but is fixed, so it stays dark in the dark
// appearance, where the primary hover turns near-white.
inline constexpr ColorToken buttonOnSurfaceFillHover = ColorToken::fixed(ColorSpace::SRgb, {0.18, 0.165, 0.153, 1.0});
// Hover is a deep red in light and a pale one in dark.
inline constexpr ColorToken buttonDestructiveFillHover = ColorToken::dynamic(ColorSpace::SRgb, {0.765, 0.122, 0.078, 1.0}, {1.0, 0.518, 0.475, 1.0});
inline constexpr ColorToken buttonDestructiveQuietFillHover = ColorToken::dynamic(ColorSpace::SRgb, {0.851, 0.176, 0.125, 0.26}, {0.976, 0.439, 0.4, 0.2});
// Nearly invisible by design of its alpha: 3.5 % ink in light and 3 % white in dark.
inline constexpr ColorToken sheen = ColorToken::dynamic(ColorSpace::SRgb, {0.11, 0.098, 0.09, 0.035}, {1.0, 1.0, 1.0, 0.03});
// The dark variant has the accent's components, while light uses a slightly deeper orange. The
// other two chart series are in sRGB.
inline constexpr ColorToken chartCategorical1 = ColorToken::dynamic(ColorSpace::DisplayP3, {0.929, 0.361, 0.143, 1.0}, {0.982, 0.402, 0.159, 1.0});
inline constexpr ColorToken chartCategorical2 = ColorToken::dynamic(ColorSpace::SRgb, {0.396, 0.518, 0.776, 1.0}, {0.62, 0.722, 0.992, 1.0});
inline constexpr ColorToken chartCategorical3 = ColorToken::dynamic(ColorSpace::SRgb, {0.173, 0.604, 0.565, 1.0}, {0.647, 0.863, 0.847, 1.0});
// Grid, axis and label repeat the normal light and dark colours of `borderSubtle`, `borderControl`
// and `textTertiary` in turn, but without their high-contrast variants. Charts therefore look the
// same when high contrast is on, and a change to those tokens does not carry over.
inline constexpr ColorToken chartGrid = ColorToken::dynamic(ColorSpace::SRgb, {0.0, 0.0, 0.0, 0.08}, {1.0, 1.0, 1.0, 0.07});
inline constexpr ColorToken chartAxis = ColorToken::dynamic(ColorSpace::SRgb, {0.522, 0.498, 0.478, 1.0}, {0.384, 0.384, 0.384, 1.0});
inline constexpr ColorToken chartLabel = ColorToken::dynamic(ColorSpace::SRgb, {0.42, 0.396, 0.376, 1.0}, {0.561, 0.561, 0.561, 1.0});

// Aliases have no value of their own: each is its target.
inline constexpr const ColorToken &accentText = textAccentDisplay;
// Despite the name it still follows the appearance: resolved for light it gives the ink, and only
// for dark the orange.
inline constexpr const ColorToken &accentTextOnDark = textAccentDisplay;
// As references, aliases share the address of their target as well as its value, so redirecting or
// recolouring the target changes both at once.
inline constexpr const ColorToken &surfaceStone = surfaceMuted;
inline constexpr const ColorToken &surfaceStoneDeep = surfaceInset;
// The stone surface is the muted one, so the button colours for stone are those for muted. Point
// `surfaceStone` elsewhere and these three need new targets too.
inline constexpr const ColorToken &buttonSecondaryFillOnStone = buttonSecondaryFillOnMuted;
inline constexpr const ColorToken &buttonSecondaryFillHoverOnStone = buttonSecondaryFillHoverOnMuted;
inline constexpr const ColorToken &buttonGhostFillHoverOnStone = buttonGhostFillHoverOnMuted;

// One row of the name table, for code that walks the palette or looks a token up by name.
struct Entry
{
    // A view of a string literal in the table, so it needs no owner.
    std::string_view name;
    // Points at the constant itself and is not owned. For an alias it is the target's address, so
    // only `aliasOf` tells the two rows apart.
    const ColorToken *token;
    std::string_view aliasOf; // empty for a colour of its own
};

// All 61 tokens (54 colours, then the 7 aliases), in declaration order.
std::span<const Entry> entries();

} // namespace Palette

// QML face of the palette: `DesignTokens.Palette.textPrimary.resolve(dark, highContrast)`.
class PaletteTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Palette)
    QML_SINGLETON
    Q_PROPERTY(DesignTokens::ColorToken accent READ accent CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken accentDeep READ accentDeep CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken accentInk READ accentInk CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken accentTint READ accentTint CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticAvailable READ semanticAvailable CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticAvailableText READ semanticAvailableText CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticAvailableTint READ semanticAvailableTint CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticDanger READ semanticDanger CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticDangerText READ semanticDangerText CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticDangerTint READ semanticDangerTint CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticWarning READ semanticWarning CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticWarningText READ semanticWarningText CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticWarningTint READ semanticWarningTint CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticInfo READ semanticInfo CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticInfoText READ semanticInfoText CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticInfoTint READ semanticInfoTint CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken semanticScrim READ semanticScrim CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceGround READ surfaceGround CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceMuted READ surfaceMuted CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceInset READ surfaceInset CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceElevated READ surfaceElevated CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceField READ surfaceField CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceList READ surfaceList CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceListHover READ surfaceListHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceShare READ surfaceShare CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken textTertiary READ textTertiary CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken textMuted READ textMuted CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken textAccentDisplay READ textAccentDisplay CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken borderSubtle READ borderSubtle CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken borderDefault READ borderDefault CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken borderControl READ borderControl CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken borderControlRest READ borderControlRest CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonPrimaryFill READ buttonPrimaryFill CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonPrimaryFillHover READ buttonPrimaryFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonPrimaryLabel READ buttonPrimaryLabel CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFill READ buttonSecondaryFill CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFillHover READ buttonSecondaryFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFillOnMuted READ buttonSecondaryFillOnMuted CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFillHoverOnMuted READ buttonSecondaryFillHoverOnMuted CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonGhostFillHover READ buttonGhostFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonGhostFillHoverOnMuted READ buttonGhostFillHoverOnMuted CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSignalFillHover READ buttonSignalFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonOnSurfaceFillHover READ buttonOnSurfaceFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonDestructiveFillHover READ buttonDestructiveFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonDestructiveQuietFillHover READ buttonDestructiveQuietFillHover CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken sheen READ sheen CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartCategorical1 READ chartCategorical1 CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartCategorical2 READ chartCategorical2 CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartCategorical3 READ chartCategorical3 CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartGrid READ chartGrid CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartAxis READ chartAxis CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken chartLabel READ chartLabel CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken accentText READ accentText CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken accentTextOnDark READ accentTextOnDark CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceStone READ surfaceStone CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken surfaceStoneDeep READ surfaceStoneDeep CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFillOnStone READ buttonSecondaryFillOnStone CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonSecondaryFillHoverOnStone READ buttonSecondaryFillHoverOnStone CONSTANT)
    Q_PROPERTY(DesignTokens::ColorToken buttonGhostFillHoverOnStone READ buttonGhostFillHoverOnStone CONSTANT)

public:
    using QObject::QObject;

    // Getters return copies, and the `Palette::` prefix is required because the method hides the
    // constant of the same name. The properties can be CONSTANT since the appearance is no part of
    // them: a QML binding updates because the flags it passes to resolve() change. A new token
    // needs its constant, a table row, a property and a getter.
    ColorToken accent() const { return Palette::accent; }
    ColorToken accentDeep() const { return Palette::accentDeep; }
    ColorToken accentInk() const { return Palette::accentInk; }
    ColorToken accentTint() const { return Palette::accentTint; }
    ColorToken semanticAvailable() const { return Palette::semanticAvailable; }
    ColorToken semanticAvailableText() const { return Palette::semanticAvailableText; }
    ColorToken semanticAvailableTint() const { return Palette::semanticAvailableTint; }
    ColorToken semanticDanger() const { return Palette::semanticDanger; }
    ColorToken semanticDangerText() const { return Palette::semanticDangerText; }
    ColorToken semanticDangerTint() const { return Palette::semanticDangerTint; }
    ColorToken semanticWarning() const { return Palette::semanticWarning; }
    ColorToken semanticWarningText() const { return Palette::semanticWarningText; }
    ColorToken semanticWarningTint() const { return Palette::semanticWarningTint; }
    ColorToken semanticInfo() const { return Palette::semanticInfo; }
    ColorToken semanticInfoText() const { return Palette::semanticInfoText; }
    ColorToken semanticInfoTint() const { return Palette::semanticInfoTint; }
    ColorToken semanticScrim() const { return Palette::semanticScrim; }
    ColorToken surfaceGround() const { return Palette::surfaceGround; }
    ColorToken surfaceMuted() const { return Palette::surfaceMuted; }
    ColorToken surfaceInset() const { return Palette::surfaceInset; }
    ColorToken surfaceElevated() const { return Palette::surfaceElevated; }
    ColorToken surfaceField() const { return Palette::surfaceField; }
    ColorToken surfaceList() const { return Palette::surfaceList; }
    ColorToken surfaceListHover() const { return Palette::surfaceListHover; }
    ColorToken surfaceShare() const { return Palette::surfaceShare; }
    ColorToken textPrimary() const { return Palette::textPrimary; }
    ColorToken textSecondary() const { return Palette::textSecondary; }
    ColorToken textTertiary() const { return Palette::textTertiary; }
    ColorToken textMuted() const { return Palette::textMuted; }
    ColorToken textAccentDisplay() const { return Palette::textAccentDisplay; }
    ColorToken borderSubtle() const { return Palette::borderSubtle; }
    ColorToken borderDefault() const { return Palette::borderDefault; }
    ColorToken borderControl() const { return Palette::borderControl; }
    ColorToken borderControlRest() const { return Palette::borderControlRest; }
    ColorToken buttonPrimaryFill() const { return Palette::buttonPrimaryFill; }
    ColorToken buttonPrimaryFillHover() const { return Palette::buttonPrimaryFillHover; }
    ColorToken buttonPrimaryLabel() const { return Palette::buttonPrimaryLabel; }
    ColorToken buttonSecondaryFill() const { return Palette::buttonSecondaryFill; }
    ColorToken buttonSecondaryFillHover() const { return Palette::buttonSecondaryFillHover; }
    ColorToken buttonSecondaryFillOnMuted() const { return Palette::buttonSecondaryFillOnMuted; }
    ColorToken buttonSecondaryFillHoverOnMuted() const { return Palette::buttonSecondaryFillHoverOnMuted; }
    ColorToken buttonGhostFillHover() const { return Palette::buttonGhostFillHover; }
    ColorToken buttonGhostFillHoverOnMuted() const { return Palette::buttonGhostFillHoverOnMuted; }
    ColorToken buttonSignalFillHover() const { return Palette::buttonSignalFillHover; }
    ColorToken buttonOnSurfaceFillHover() const { return Palette::buttonOnSurfaceFillHover; }
    ColorToken buttonDestructiveFillHover() const { return Palette::buttonDestructiveFillHover; }
    ColorToken buttonDestructiveQuietFillHover() const { return Palette::buttonDestructiveQuietFillHover; }
    ColorToken sheen() const { return Palette::sheen; }
    ColorToken chartCategorical1() const { return Palette::chartCategorical1; }
    ColorToken chartCategorical2() const { return Palette::chartCategorical2; }
    ColorToken chartCategorical3() const { return Palette::chartCategorical3; }
    ColorToken chartGrid() const { return Palette::chartGrid; }
    ColorToken chartAxis() const { return Palette::chartAxis; }
    ColorToken chartLabel() const { return Palette::chartLabel; }
    // The alias getters copy the target's value, so in QML an alias compares equal to its target
    // and nothing marks it as one; entries() keeps that information.
    ColorToken accentText() const { return Palette::accentText; }
    ColorToken accentTextOnDark() const { return Palette::accentTextOnDark; }
    ColorToken surfaceStone() const { return Palette::surfaceStone; }
    ColorToken surfaceStoneDeep() const { return Palette::surfaceStoneDeep; }
    ColorToken buttonSecondaryFillOnStone() const { return Palette::buttonSecondaryFillOnStone; }
    ColorToken buttonSecondaryFillHoverOnStone() const { return Palette::buttonSecondaryFillHoverOnStone; }
    ColorToken buttonGhostFillHoverOnStone() const { return Palette::buttonGhostFillHoverOnStone; }
};

} // namespace DesignTokens
