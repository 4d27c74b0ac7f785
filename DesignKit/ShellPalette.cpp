/*
 * Holds the shell's colours and lets QML build its own palettes and dynamic colours. A dynamic
 * colour carries light, dark and two high-contrast variants, and resolve() picks one for the
 * current appearance. The standard palette is built once from the token values. Palettes from QML
 * are checked against the field names in the meta-object, then filled through the same
 * meta-object; bad input raises a TypeError in the calling script.
 */
#include "DesignKit/ShellPalette.h"

#include <QJSEngine>
#include <QMetaProperty>

namespace DesignKit {

namespace {

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// ---- Token colours of the shell palette (sRGB: light, dark, high-contrast light, high-contrast dark) ------
// Kept here until the token module's palette is available to the kit; the values are those tokens'.
DKDynamicColor token(std::initializer_list<QColor> variants)
{
    // Needs at least a light and a dark colour, as the first two are read unchecked. Missing
    // high-contrast variants become invalid colours, which resolve() takes as "use the normal
    // one".
    const auto *v = variants.begin();
    return DKDynamicColor(v[0], v[1], variants.size() > 2 ? v[2] : QColor(), variants.size() > 3 ? v[3] : QColor());
}

DKShellPalette tokenPalette()
{
    // The arguments are matched by position and share one type, so two swapped entries would still
    // compile. Keep the order of the constructor's parameters.
    return DKShellPalette(
        /* surfaceMuted */ token({rgba(0.957, 0.953, 0.949, 1), rgba(0.027, 0.027, 0.027, 1)}),
        /* surfaceElevated */ token({rgba(1, 1, 1, 1), rgba(0.078, 0.078, 0.078, 1)}),
        /* surfaceInset */ token({rgba(0.906, 0.898, 0.894, 1), rgba(0.055, 0.055, 0.055, 1)}),
        /* surfaceField */ token({rgba(1, 1, 1, 1), rgba(0.055, 0.055, 0.055, 1)}),
        /* borderDefault */
        token({rgba(0, 0, 0, 0.1), rgba(1, 1, 1, 0.1), rgba(0, 0, 0, 0.55), rgba(1, 1, 1, 0.55)}),
        /* borderControl */
        token({rgba(0.522, 0.498, 0.478, 1), rgba(0.384, 0.384, 0.384, 1), rgba(0.373, 0.353, 0.333, 1),
               rgba(0.604, 0.604, 0.604, 1)}),
        /* borderControlRest */
        token({rgba(0, 0, 0, 0.14), rgba(1, 1, 1, 0.14), rgba(0.373, 0.353, 0.333, 1), rgba(0.604, 0.604, 0.604, 1)}),
        /* buttonGhostFillHoverOnMuted */ token({rgba(0.906, 0.898, 0.894, 1), rgba(0.078, 0.078, 0.078, 1)}),
        /* textPrimary */ token({rgba(0.11, 0.098, 0.09, 1), rgba(0.929, 0.929, 0.929, 1)}),
        /* textSecondary */
        token({rgba(0.267, 0.251, 0.235, 1), rgba(0.761, 0.761, 0.761, 1), rgba(0.18, 0.165, 0.153, 1),
               rgba(0.894, 0.894, 0.894, 1)}),
        /* textMuted */
        token({rgba(0.549, 0.522, 0.502, 1), rgba(0.494, 0.494, 0.494, 1), rgba(0.29, 0.271, 0.255, 1),
               rgba(0.749, 0.749, 0.749, 1)}),
        /* textAccentDisplay */ token({rgba(0.11, 0.098, 0.09, 1), rgba(1, 0.42, 0.208, 1)}));
}
// ---- end of token colours --------------------------------------------------------------------------

std::optional<QColor> colorFrom(const QVariant &v)
{
    // Accepts a colour value or a string that Qt can parse, such as "#ff0000" or "red". Other
    // types, numbers included, and unreadable strings give nothing.
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    if (v.metaType() == QMetaType::fromType<QString>()) {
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
    // Throwing only marks the exception in the engine; the C++ code runs on, so callers must still
    // return a value. An object with no QML engine has nowhere to throw, and the message is
    // dropped.
    if (QJSEngine *engine = qjsEngine(context))
        engine->throwError(QJSValue::TypeError, message);
}

} // namespace

QColor DKDynamicColor::resolve(DKAppearance::ColorScheme scheme, bool highContrast) const
{
    // A colour without a dark variant counts as light even in the dark scheme, for high contrast
    // too. For the token borderDefault, dark with high contrast gives white at 0.55 opacity;
    // textPrimary has no high-contrast variants, so the same request gives its normal dark 0.929
    // grey.
    const bool isDark = scheme == DKAppearance::Dark && dark.isValid();
    if (highContrast) {
        const QColor &hc = isDark ? highContrastDark : highContrastLight;
        if (hc.isValid())
            return hc;
    }
    return isDark ? dark : light;
}

// Parameters and members share their names: in each initialiser the outer name is the member and
// the inner one the parameter.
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
    static const DKShellPalette palette = tokenPalette();
    return palette;
}

const QList<QByteArray> &DKShellPalette::fieldNames()
{
    // Read from the gadget's own properties, in the order they are declared. A field that is not
    // declared as a property is therefore refused by create() and cannot be set from QML.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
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
    // Unknown names are looked for first, so a misspelt key is reported as itself and not as the
    // missing field it was meant to be.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (!DKShellPalette::fieldNames().contains(it.key().toUtf8())) {
            throwTypeError(this, QStringLiteral("DKShellPalette has no field \"%1\"").arg(it.key()));
            return DKShellPalette::standard();
        }
    }
    const QMetaObject &mo = DKShellPalette::staticMetaObject;
    // Every field must be given: one that is absent yields an invalid variant, no colour and so an
    // error. No default is mixed in, and a half-filled palette is never returned, as the standard
    // one takes its place.
    for (const QByteArray &name : DKShellPalette::fieldNames()) {
        const auto colour = dynamicColorFrom(fields.value(QString::fromUtf8(name)));
        if (!colour) {
            throwTypeError(this, QStringLiteral("DKShellPalette needs a colour for \"%1\"").arg(QString::fromUtf8(name)));
            return DKShellPalette::standard();
        }
        mo.property(mo.indexOfProperty(name)).writeOnGadget(&palette, QVariant::fromValue(*colour));
    }
    return palette;
}

DKDynamicColor DKShellPaletteStatics::dynamicColor(const QVariant &light, const QVariant &dark,
                                                   const QVariant &highContrastLight,
                                                   const QVariant &highContrastDark) const
{
    const auto l = colorFrom(light);
    const auto d = colorFrom(dark);
    if (!l || !d) {
        throwTypeError(this, QStringLiteral("a dynamic colour needs a light and a dark colour"));
        return {};
    }
    // Undefined and null both mean "not given" and leave the variant invalid, so resolve() falls
    // back to the normal colour. Any other value that is not a colour raises an error.
    auto optional = [this](const QVariant &v, const char *which) -> QColor {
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
