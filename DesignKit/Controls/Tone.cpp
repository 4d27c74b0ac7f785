/*
 * Maps a tone to its colour, tint, symbol and icon through separate switches, so a new tone needs
 * a case in each of them. The two name functions build on the token functions and pass on the
 * address of the palette's own token object, which is why those return references and not copies.
 */
#include "DesignKit/Controls/Tone.h"

#include "DesignKit/Foundation/TokenColors.h"

using namespace Qt::StringLiterals;

namespace DesignKit {

namespace Palette = DesignTokens::Palette;

const DesignTokens::ColorToken &DKTone::colorToken(Tone tone)
{
    switch (tone) {
    case Neutral: return Palette::textSecondary;
    case Info: return Palette::semanticInfoText;
    case Warning: return Palette::semanticWarningText;
    case Available: return Palette::semanticAvailableText;
    case Danger: return Palette::semanticDangerText;
    }
    // Reached only by a value outside the enum, such as a cast integer; it is then treated as
    // Neutral. The same holds after the other switches.
    return Palette::textSecondary;
}

const DesignTokens::ColorToken &DKTone::tintToken(Tone tone)
{
    switch (tone) {
    case Neutral: return Palette::surfaceMuted;
    case Info: return Palette::semanticInfoTint;
    case Warning: return Palette::semanticWarningTint;
    case Available: return Palette::semanticAvailableTint;
    case Danger: return Palette::semanticDangerTint;
    }
    return Palette::surfaceMuted;
}

QString DKTone::colorTokenName(Tone tone)
{
    return DKPalette::name(&colorToken(tone));
}

QString DKTone::tintTokenName(Tone tone)
{
    return DKPalette::name(&tintToken(tone));
}

// Symbol and kit icon are chosen separately and need not match in shape: Danger is an octagon with
// an exclamation mark here, but CircleXmark in kitIcon.
QString DKTone::symbolName(Tone tone)
{
    switch (tone) {
    case Neutral: return u"circle.dashed"_s;
    case Info: return u"info.circle.fill"_s;
    case Warning: return u"exclamationmark.triangle.fill"_s;
    case Available: return u"checkmark.circle.fill"_s;
    case Danger: return u"exclamationmark.octagon.fill"_s;
    }
    return u"circle.dashed"_s;
}

DKKitIcon::Icon DKTone::kitIcon(Tone tone)
{
    switch (tone) {
    case Neutral: return DKKitIcon::CircleDashed;
    case Info: return DKKitIcon::CircleInfo;
    case Warning: return DKKitIcon::TriangleWarning;
    case Available: return DKKitIcon::CircleCheck;
    case Danger: return DKKitIcon::CircleXmark;
    }
    return DKKitIcon::CircleDashed;
}

} // namespace DesignKit
