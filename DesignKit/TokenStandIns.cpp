/*
 * Looks up colours and text glyphs by name in two fixed tables, each built on the first call and
 * only read afterwards. Colour names are those returned by DKTone's colorToken() and tintToken(),
 * among others; glyph names include those returned by the iconName() functions of DKTone and
 * DKToastStyle. A name that is missing from a table gives a transparent colour or an empty string
 * rather than an error, so a misspelt token shows up only as something not drawn.
 */
#include "TokenStandIns.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace DesignKit {

QColor DKTokenStandIns::lightColor(const QString &token)
{
    // Light variants (red, green, blue, alpha in 0...1). Display P3 values are taken as sRGB here.
    static const QHash<QString, QColor> table = [] {
        // Alpha defaults to 1, so only translucent tokens such as the tints and `borderSubtle`
        // pass a fourth number.
        const auto c = [](double r, double g, double b, double a = 1) { return QColor::fromRgbF(r, g, b, a); };
        return QHash<QString, QColor>{
            {u"accent"_s, c(0.982, 0.402, 0.159)},
            {u"accentInk"_s, c(0.11, 0.098, 0.09)},
            {u"semanticAvailableText"_s, c(0.133, 0.388, 0.239)},
            {u"semanticAvailableTint"_s, c(0.247, 0.663, 0.408, 0.16)},
            {u"semanticDanger"_s, c(0.817, 0.175, 0.115)},
            {u"semanticDangerText"_s, c(0.553, 0.114, 0.082)},
            {u"semanticDangerTint"_s, c(0.851, 0.176, 0.125, 0.16)},
            {u"semanticWarningText"_s, c(0.478, 0.263, 0)},
            {u"semanticWarningTint"_s, c(0.82, 0.463, 0.031, 0.16)},
            {u"semanticInfoText"_s, c(0.231, 0.275, 0.345)},
            {u"semanticInfoTint"_s, c(0.392, 0.455, 0.545, 0.16)},
            {u"surfaceMuted"_s, c(0.957, 0.953, 0.949)},
            {u"surfaceInset"_s, c(0.906, 0.898, 0.894)},
            {u"surfaceElevated"_s, c(1, 1, 1)},
            {u"surfaceField"_s, c(1, 1, 1)},
            {u"textPrimary"_s, c(0.11, 0.098, 0.09)},
            {u"textSecondary"_s, c(0.267, 0.251, 0.235)},
            {u"textTertiary"_s, c(0.42, 0.396, 0.376)},
            {u"textMuted"_s, c(0.549, 0.522, 0.502)},
            {u"textAccentDisplay"_s, c(0.11, 0.098, 0.09)},
            {u"borderSubtle"_s, c(0, 0, 0, 0.08)},
            {u"borderDefault"_s, c(0, 0, 0, 0.1)},
            {u"borderControl"_s, c(0.522, 0.498, 0.478)},
            {u"borderControlRest"_s, c(0, 0, 0, 0.14)},
            {u"buttonPrimaryFill"_s, c(0.11, 0.098, 0.09)},
            {u"buttonPrimaryFillHover"_s, c(0.18, 0.165, 0.153)},
            {u"buttonPrimaryLabel"_s, c(1, 1, 1)},
            {u"buttonSecondaryFill"_s, c(0.957, 0.953, 0.949)},
            {u"buttonSecondaryFillHover"_s, c(0.906, 0.898, 0.894)},
            {u"buttonGhostFillHover"_s, c(0.957, 0.953, 0.949)},
            {u"buttonSignalFillHover"_s, c(0.993, 0.468, 0.246)},
            {u"buttonDestructiveFillHover"_s, c(0.765, 0.122, 0.078)},
            {u"buttonDestructiveQuietFillHover"_s, c(0.851, 0.176, 0.125, 0.26)},
        };
    }();
    // "clear" has no entry and relies on this fallback. A palette token absent from the table,
    // such as `surfaceGround`, comes out transparent in the same way.
    return table.value(token, QColor(Qt::transparent));
}

QString DKTokenStandIns::glyph(const QString &icon) const
{
    // An icon name newly returned by one of the iconName() functions needs an entry here too, or
    // its glyph is empty.
    static const QHash<QString, QString> glyphs{
        {u"circleDashed"_s, u"\u25CC"_s},    {u"circleInfo"_s, u"\u2139"_s}, {u"triangleWarning"_s, u"\u26A0"_s},
        {u"circleCheck"_s, u"\u2714"_s},     {u"circleXmark"_s, u"\u2716"_s}, {u"check"_s, u"\u2713"_s},
        {u"xmark"_s, u"\u2715"_s},           {u"chevronRight"_s, u"\u203A"_s},
    };
    return glyphs.value(icon);
}

} // namespace DesignKit
