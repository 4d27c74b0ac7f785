/*
 * Resolves a colour token to a drawable sRGB QColor and lists the palette by name. Resolving first
 * picks the variant for the appearance, then either uses its components directly or converts them
 * from Display P3. The name table points at the constants declared in the header and holds no
 * colour values itself, so a changed colour needs no edit here, while a new token needs a new row.
 */
#include "DesignTokens/Palette.h"

#include <QColorSpace>
#include <QColorTransform>

#include <algorithm>

namespace DesignTokens {

namespace {

float unit(double value)
{
    return float(std::clamp(value, 0.0, 1.0));
}

} // namespace

QColor ColorToken::resolve(Appearance appearance) const
{
    const Rgba c = components(appearance);
    if (m_space == ColorSpace::SRgb)
        return QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha));

    // Display P3 colours outside the sRGB gamut (the accent) are clipped to it.
    static const QColorTransform toSRgb =
        QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
    // The transform is a function-local static, so it is built once, on the first Display P3 token
    // resolved, and reused for later ones.
    const QColor mapped = toSRgb.map(QColor::fromRgbF(unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)));
    // The accent's red of 0.982 in Display P3 lands above 1 in sRGB and is cut to 1. Alpha is not
    // a colour channel, so it is taken from the token instead of the mapped colour.
    return QColor::fromRgbF(unit(mapped.redF()), unit(mapped.greenF()), unit(mapped.blueF()), unit(c.alpha));
}

namespace Palette {

namespace {

// The third field is empty for a colour of its own and names the target for an alias. Aliases are
// references, so `&accentText` is the address of `textAccentDisplay` and both rows hold the same
// pointer. The target's name is plain text that nothing checks against the reference in the
// header; keep the two in step when an alias is redirected.
constexpr Entry table[] = {
    {"accent", &accent, {}},
    {"accentDeep", &accentDeep, {}},
    {"accentInk", &accentInk, {}},
    {"accentTint", &accentTint, {}},
    {"semanticAvailable", &semanticAvailable, {}},
    {"semanticAvailableText", &semanticAvailableText, {}},
    {"semanticAvailableTint", &semanticAvailableTint, {}},
    {"semanticDanger", &semanticDanger, {}},
    {"semanticDangerText", &semanticDangerText, {}},
    {"semanticDangerTint", &semanticDangerTint, {}},
    {"semanticWarning", &semanticWarning, {}},
    {"semanticWarningText", &semanticWarningText, {}},
    {"semanticWarningTint", &semanticWarningTint, {}},
    {"semanticInfo", &semanticInfo, {}},
    {"semanticInfoText", &semanticInfoText, {}},
    {"semanticInfoTint", &semanticInfoTint, {}},
    {"semanticScrim", &semanticScrim, {}},
    {"surfaceGround", &surfaceGround, {}},
    {"surfaceMuted", &surfaceMuted, {}},
    {"surfaceInset", &surfaceInset, {}},
    {"surfaceElevated", &surfaceElevated, {}},
    {"surfaceField", &surfaceField, {}},
    {"surfaceList", &surfaceList, {}},
    {"surfaceListHover", &surfaceListHover, {}},
    {"surfaceShare", &surfaceShare, {}},
    {"textPrimary", &textPrimary, {}},
    {"textSecondary", &textSecondary, {}},
    {"textTertiary", &textTertiary, {}},
    {"textMuted", &textMuted, {}},
    {"textAccentDisplay", &textAccentDisplay, {}},
    {"borderSubtle", &borderSubtle, {}},
    {"borderDefault", &borderDefault, {}},
    {"borderControl", &borderControl, {}},
    {"borderControlRest", &borderControlRest, {}},
    {"buttonPrimaryFill", &buttonPrimaryFill, {}},
    {"buttonPrimaryFillHover", &buttonPrimaryFillHover, {}},
    {"buttonPrimaryLabel", &buttonPrimaryLabel, {}},
    {"buttonSecondaryFill", &buttonSecondaryFill, {}},
    {"buttonSecondaryFillHover", &buttonSecondaryFillHover, {}},
    {"buttonSecondaryFillOnMuted", &buttonSecondaryFillOnMuted, {}},
    {"buttonSecondaryFillHoverOnMuted", &buttonSecondaryFillHoverOnMuted, {}},
    {"buttonGhostFillHover", &buttonGhostFillHover, {}},
    {"buttonGhostFillHoverOnMuted", &buttonGhostFillHoverOnMuted, {}},
    {"buttonSignalFillHover", &buttonSignalFillHover, {}},
    {"buttonOnSurfaceFillHover", &buttonOnSurfaceFillHover, {}},
    {"buttonDestructiveFillHover", &buttonDestructiveFillHover, {}},
    {"buttonDestructiveQuietFillHover", &buttonDestructiveQuietFillHover, {}},
    {"sheen", &sheen, {}},
    {"chartCategorical1", &chartCategorical1, {}},
    {"chartCategorical2", &chartCategorical2, {}},
    {"chartCategorical3", &chartCategorical3, {}},
    {"chartGrid", &chartGrid, {}},
    {"chartAxis", &chartAxis, {}},
    {"chartLabel", &chartLabel, {}},
    {"accentText", &accentText, "textAccentDisplay"},
    {"accentTextOnDark", &accentTextOnDark, "textAccentDisplay"},
    {"surfaceStone", &surfaceStone, "surfaceMuted"},
    {"surfaceStoneDeep", &surfaceStoneDeep, "surfaceInset"},
    {"buttonSecondaryFillOnStone", &buttonSecondaryFillOnStone, "buttonSecondaryFillOnMuted"},
    {"buttonSecondaryFillHoverOnStone", &buttonSecondaryFillHoverOnStone, "buttonSecondaryFillHoverOnMuted"},
    {"buttonGhostFillHoverOnStone", &buttonGhostFillHoverOnStone, "buttonGhostFillHoverOnMuted"},
};

} // namespace

// The span views a table with static storage, so it stays valid for the whole run and copies
// nothing.
std::span<const Entry> entries()
{
    return table;
}

} // namespace Palette

} // namespace DesignTokens
