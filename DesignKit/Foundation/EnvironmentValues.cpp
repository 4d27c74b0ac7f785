/*
 * Defines the environment keys for the kit's own values and the desktop settings, plus the checks
 * and the change dispatch behind their QML types. A key accessor builds its key on the first call
 * and returns the same object afterwards, so getters, setters and the dispatch agree on one id.
 * Desktop keys ask DKAppearance for their default and forward its change signals to
 * Environment::defaultChanged. A change comes back through environmentValueChanged, which maps the
 * key's id to a property signal. Font overrides enter through fromValue, which drops a bad value,
 * or through create, which refuses the whole object.
 */
#include "DesignKit/Foundation/EnvironmentValues.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaProperty>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcEnvironment)

namespace DesignKit {

namespace {

// The desktop keys default to the appearance service's values and follow its changes.
template<typename T>
std::function<T()> fromAppearance(T (DKAppearance::*getter)() const, T fallback)
{
    // The getter runs each time the default is requested, so the key holds no stale copy of the
    // setting. The fallback answers while there is no appearance instance.
    return [getter, fallback] {
        DKAppearance *appearance = DKAppearance::instance();
        return appearance ? (appearance->*getter)() : fallback;
    };
}

bool follow(const EnvironmentKeyBase &key, void (DKAppearance::*changed)())
{
    // The lambda keeps a reference to the key, so the key must outlive the connection; the callers
    // pass function-local statics. With the appearance object as context, the connection ends when
    // that object is destroyed.
    if (DKAppearance *appearance = DKAppearance::instance())
        QObject::connect(appearance, changed, appearance, [&key] { Environment::defaultChanged(key); });
    // The result carries no information; it exists so that a static initializer can run this
    // function exactly once per key.
    return true;
}

bool finiteFactor(double v, const char *what)
{
    // Rejects NaN and both infinities only. Zero and negative factors pass, so code that
    // multiplies by a scale must cope with them.
    if (std::isfinite(v))
        return true;
    qCWarning(lcEnvironment) << what << "must be a finite number; ignored";
    return false;
}

} // namespace

DKFontFamilies::Field DKFontFamilies::fromValue(const QVariant &value, const char *field)
{
    // Undefined and null from QML end here, so assigning either one clears the field without a
    // warning.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // The type must be exactly QString. A number such as 12 is not converted to "12"; it is logged
    // and the field becomes absent.
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString();
    qCWarning(lcEnvironment) << "font family" << field << "must be a string, not" << value << "; left absent";
    return std::nullopt;
}

DKFontFamilies DKFontFamiliesStatics::create(const QVariantMap &fields) const
{
    DKFontFamilies families;
    // Field names are looked up as the gadget's Q_PROPERTY names, so a property added to
    // DKFontFamilies is accepted here with no further change.
    const QMetaObject &mo = DKFontFamilies::staticMetaObject;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const int index = mo.indexOfProperty(it.key().toUtf8().constData());
        const QVariant &v = it.value();
        // Same acceptance rule as fromValue, tested first so that a bad value raises a script
        // error instead of a logged warning.
        const bool usable = !v.isValid() || v.isNull() || v.metaType() == QMetaType::fromType<QString>();
        if (index < 0 || !usable) {
            // An object without a QML engine, such as one made directly in C++, has nowhere to
            // throw; its caller just gets the empty result.
            if (QJSEngine *engine = qjsEngine(this)) {
                engine->throwError(QJSValue::TypeError,
                                   index < 0 ? QStringLiteral("DKFontFamilies has no field \"%1\"").arg(it.key())
                                             : QStringLiteral("font family \"%1\" must be a string").arg(it.key()));
            }
            // Drops fields already written. With {content: "Nunito", size: 3}, content is stored
            // first, then size has no property and the result has no overrides at all.
            return {};
        }
        mo.property(index).writeOnGadget(&families, v);
    }
    return families;
}

const EnvironmentKey<DKDensity::Value> &dkDensityKey()
{
    static const EnvironmentKey<DKDensity::Value> key("dkDensity", DKDensity::Standard);
    return key;
}

const EnvironmentKey<double> &dkTypeScaleKey()
{
    static const EnvironmentKey<double> key("dkTypeScale", 1.0);
    return key;
}

const EnvironmentKey<DKFontFamilies> &dkFontFamiliesKey()
{
    static const EnvironmentKey<DKFontFamilies> key("dkFontFamilies", DKFontFamilies());
    return key;
}

const EnvironmentKey<bool> &dkHapticsKey()
{
    static const EnvironmentKey<bool> key("dkHaptics", false);
    return key;
}

const EnvironmentKey<DKShellPalette> &dkShellPaletteKey()
{
    // The standard palette is computed once, on first use, and stored in the key as a fixed
    // default.
    static const EnvironmentKey<DKShellPalette> key("dkShellPalette", DKShellPalette::standard());
    return key;
}

const EnvironmentKey<DKAppearance::ColorScheme> &colorSchemeKey()
{
    static const EnvironmentKey<DKAppearance::ColorScheme> key("colorScheme", fromAppearance(&DKAppearance::colorScheme, DKAppearance::Light));
    // Must come after the key, because follow captures a reference to it. The connection is
    // attempted only on the first call, so the appearance service has to exist by then for its
    // changes to be followed.
    static const bool followed = follow(key, &DKAppearance::colorSchemeChanged);
    Q_UNUSED(followed)
    return key;
}

const EnvironmentKey<bool> &highContrastKey()
{
    // A std::function converts to bool only explicitly, so this picks the provider constructor and
    // not the one taking a fixed bool.
    static const EnvironmentKey<bool> key("highContrast", fromAppearance(&DKAppearance::highContrast, false));
    static const bool followed = follow(key, &DKAppearance::highContrastChanged);
    Q_UNUSED(followed)
    return key;
}

const EnvironmentKey<bool> &reduceMotionKey()
{
    static const EnvironmentKey<bool> key("reduceMotion", fromAppearance(&DKAppearance::reduceMotion, false));
    static const bool followed = follow(key, &DKAppearance::reduceMotionChanged);
    Q_UNUSED(followed)
    return key;
}

const EnvironmentKey<double> &textScaleKey()
{
    static const EnvironmentKey<double> key("textScale", fromAppearance(&DKAppearance::textScale, 1.0));
    static const bool followed = follow(key, &DKAppearance::textScaleChanged);
    Q_UNUSED(followed)
    return key;
}

const EnvironmentKey<bool> &boldTextKey()
{
    static const EnvironmentKey<bool> key("boldText", fromAppearance(&DKAppearance::boldText, false));
    static const bool followed = follow(key, &DKAppearance::boldTextChanged);
    Q_UNUSED(followed)
    return key;
}

const EnvironmentKey<bool> &reduceTransparencyKey()
{
    static const EnvironmentKey<bool> key("reduceTransparency", fromAppearance(&DKAppearance::reduceTransparency, false));
    static const bool followed = follow(key, &DKAppearance::reduceTransparencyChanged);
    Q_UNUSED(followed)
    return key;
}

void DKEnvironment::setTypeScale(double v)
{
    // A refused value leaves whatever was set or inherited before untouched, and no write takes
    // place.
    if (finiteFactor(v, "DKEnvironment.typeScale"))
        write(dkTypeScaleKey(), v);
}

void DKEnvironment::setTextScale(double v)
{
    if (finiteFactor(v, "DKEnvironment.textScale"))
        write(textScaleKey(), v);
}

void DKEnvironment::environmentValueChanged(int key)
{
    // A new property needs a branch here, or its bindings will not update. An id that matches no
    // branch emits nothing.
    if (key == dkDensityKey().id())
        Q_EMIT densityChanged();
    else if (key == dkTypeScaleKey().id())
        Q_EMIT typeScaleChanged();
    else if (key == dkFontFamiliesKey().id())
        Q_EMIT fontFamiliesChanged();
    else if (key == dkHapticsKey().id())
        Q_EMIT hapticsChanged();
    else if (key == dkShellPaletteKey().id())
        Q_EMIT shellPaletteChanged();
    else if (key == colorSchemeKey().id())
        Q_EMIT colorSchemeChanged();
    else if (key == highContrastKey().id())
        Q_EMIT highContrastChanged();
    else if (key == reduceMotionKey().id())
        Q_EMIT reduceMotionChanged();
    else if (key == textScaleKey().id())
        Q_EMIT textScaleChanged();
    else if (key == boldTextKey().id())
        Q_EMIT boldTextChanged();
    else if (key == reduceTransparencyKey().id())
        Q_EMIT reduceTransparencyChanged();
}

} // namespace DesignKit
