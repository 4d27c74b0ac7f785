/*
 * Supplies the window shell's colours and picks the variant to draw for an appearance. The
 * standard palette is read from the design tokens once and then shared, while QML can build its
 * own through DKShellPaletteStatics, whose loosely typed input passes through the colour
 * converters here. Bad input raises a JavaScript TypeError and still returns a value, since the
 * C++ side has to hand something back. The palette's declared properties drive both the check of
 * the given fields and the writing of them.
 */
#include "DesignKit/Foundation/ShellPalette.h"

#include "DesignTokens/Palette.h"

#include <QJSEngine>
#include <QMetaProperty>

namespace DesignKit {

namespace {

// ---- Token colours of the shell palette -------------------------------------------------------------
// A token as a dynamic colour: its light and dark variants, and its high-contrast variants where it has
// its own (else none, so high contrast keeps the normal variant, as the token does).
DKDynamicColor token(const DesignTokens::ColorToken &t)
{
    using DesignTokens::Appearance;
    if (!t.hasHighContrastVariants())
        return DKDynamicColor(t.resolve(Appearance{false, false}), t.resolve(Appearance{true, false}));
    // Appearance takes the dark flag first and high contrast second, so the calls run light, dark,
    // high-contrast light, high-contrast dark, the order the constructor expects.
    return DKDynamicColor(t.resolve(Appearance{false, false}), t.resolve(Appearance{true, false}),
                          t.resolve(Appearance{false, true}), t.resolve(Appearance{true, true}));
}

DKShellPalette tokenPalette()
{
    namespace P = DesignTokens::Palette;
    // All twelve arguments have the same type, so a swapped pair would still compile; keep them in
    // the constructor's order.
    return DKShellPalette(token(P::surfaceMuted), token(P::surfaceElevated), token(P::surfaceInset),
                          token(P::surfaceField), token(P::borderDefault), token(P::borderControl),
                          token(P::borderControlRest), token(P::buttonGhostFillHoverOnMuted), token(P::textPrimary),
                          token(P::textSecondary), token(P::textMuted), token(P::textAccentDisplay));
}
// ---- end of token colours --------------------------------------------------------------------------

std::optional<QColor> colorFrom(const QVariant &v)
{
    // The exact type is compared, so a number or null gives no colour instead of being converted
    // into one.
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    if (v.metaType() == QMetaType::fromType<QString>()) {
        // Accepts what QColor parses, such as "red" or "#ff0000"; other text falls through to
        // nullopt.
        const QColor c = QColor::fromString(v.toString());
        if (c.isValid())
            return c;
    }
    return std::nullopt;
}

std::optional<DKDynamicColor> dynamicColorFrom(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<DKDynamicColor>())
        return v.value<DKDynamicColor>();
    if (auto c = colorFrom(v))
        return DKDynamicColor(*c);
    return std::nullopt;
}

void throwTypeError(const QObject *context, const QString &message)
{
    // throwError only marks the exception as pending and C++ carries on, so callers must still
    // return. An object without a QML engine raises nothing.
    if (QJSEngine *engine = qjsEngine(context))
        engine->throwError(QJSValue::TypeError, message);
}

} // namespace

QColor DKDynamicColor::resolve(DKAppearance::ColorScheme scheme, bool highContrast) const
{
    // Without a valid dark variant the light side is used throughout: in a dark scheme with high
    // contrast, a colour holding only light and highContrastLight resolves to highContrastLight.
    const bool isDark = scheme == DKAppearance::Dark && dark.isValid();
    if (highContrast) {
        const QColor &hc = isDark ? highContrastDark : highContrastLight;
        if (hc.isValid())
            return hc;
    }
    return isDark ? dark : light;
}

DKShellPalette::DKShellPalette(DKDynamicColor surfaceMuted, DKDynamicColor surfaceElevated,
                               DKDynamicColor surfaceInset, DKDynamicColor surfaceField,
                               DKDynamicColor borderDefault, DKDynamicColor borderControl,
                               DKDynamicColor borderControlRest, DKDynamicColor buttonGhostFillHoverOnMuted,
                               DKDynamicColor textPrimary, DKDynamicColor textSecondary, DKDynamicColor textMuted,
                               DKDynamicColor textAccentDisplay)
    : surfaceMuted(std::move(surfaceMuted))
    , surfaceElevated(std::move(surfaceElevated))
    , surfaceInset(std::move(surfaceInset))
    , surfaceField(std::move(surfaceField))
    , borderDefault(std::move(borderDefault))
    , borderControl(std::move(borderControl))
    , borderControlRest(std::move(borderControlRest))
    , buttonGhostFillHoverOnMuted(std::move(buttonGhostFillHoverOnMuted))
    , textPrimary(std::move(textPrimary))
    , textSecondary(std::move(textSecondary))
    , textMuted(std::move(textMuted))
    , textAccentDisplay(std::move(textAccentDisplay))
{
}

const DKShellPalette &DKShellPalette::standard()
{
    // Built on the first call, not at program start, and the same object is returned from then on.
    static const DKShellPalette palette = tokenPalette();
    return palette;
}

const QList<QByteArray> &DKShellPalette::fieldNames()
{
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
        // The names come from the Q_PROPERTY declarations, so a new property becomes a required
        // field of create() by itself, while the constructor and tokenPalette() have to be
        // extended by hand.
        const QMetaObject &mo = staticMetaObject;
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            list.append(mo.property(i).name());
        return list;
    }();
    return names;
}

DKShellPalette DKShellPaletteStatics::create(const QVariantMap &fields) const
{
    DKShellPalette palette;
    // Unknown keys are looked for first, so a misspelt "surfaceMutted" is reported under that
    // spelling and not as a missing surfaceMuted.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!DKShellPalette::fieldNames().contains(it.key().toUtf8())) {
            throwTypeError(this, QStringLiteral("DKShellPalette has no field \"%1\"").arg(it.key()));
            return DKShellPalette::standard();
        }
    }
    const QMetaObject &mo = DKShellPalette::staticMetaObject;
    for (const QByteArray &name : DKShellPalette::fieldNames()) {
        // A missing key yields an invalid QVariant, which dynamicColorFrom turns down, so absent
        // and unusable fields end in the same error.
        const auto colour = dynamicColorFrom(fields.value(QString::fromUtf8(name)));
        if (!colour) {
            throwTypeError(this, QStringLiteral("DKShellPalette needs a colour for \"%1\"").arg(QString::fromUtf8(name)));
            return DKShellPalette::standard();
        }
        // The variant has to hold a DKDynamicColor, the property's own type, which is why plain
        // colours were wrapped beforehand.
        mo.property(mo.indexOfProperty(name)).writeOnGadget(&palette, QVariant::fromValue(*colour));
    }
    return palette;
}

DKDynamicColor DKShellPaletteStatics::dynamicColor(const QVariant &light, const QVariant &dark,
                                                   const QVariant &highContrastLight,
                                                   const QVariant &highContrastDark) const
{
    // Only single colours or colour strings pass here; a DKDynamicColor is refused as a variant of
    // another.
    const auto l = colorFrom(light);
    const auto d = colorFrom(dark);
    if (!l || !d) {
        throwTypeError(this, QStringLiteral("a dynamic colour needs a light and a dark colour"));
        return {};
    }
    auto optional = [this](const QVariant &v, const char *which) -> QColor {
        // An omitted, undefined or null variant means none and stays an invalid QColor, which
        // resolve() skips; any other value that is not a colour raises the error below.
        if (!v.isValid() || v.isNull())
            return {};
        if (auto c = colorFrom(v))
            return *c;
        throwTypeError(this, QStringLiteral("the %1 variant is not a colour").arg(QLatin1String(which)));
        return {};
    };
    return DKDynamicColor(*l, *d, optional(highContrastLight, "high-contrast light"),
                          optional(highContrastDark, "high-contrast dark"));
}

} // namespace DesignKit
