/*
 * Declares the settings that QML objects inherit down the tree, the value types they carry and the
 * attached type that exposes them. Each DKEnvironment property pairs with one key: its getter
 * reads through the key, its setter writes at the attached object, and its reset removes that
 * local value. The accessors keep no copy of a value, so what they return depends on the object's
 * current place in the tree. Change signals come from environmentValueChanged and not from the
 * setters, so inherited changes and local ones reach bindings by the same route.
 */
#pragma once

#include "DesignKit/Foundation/Appearance.h"
#include "DesignKit/Foundation/Environment.h"
#include "DesignKit/Foundation/ShellPalette.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// Normal sizes, or larger type and touch targets. QML: DKDensity.Standard, DKDensity.Child,
// DKDensity.minimumTapTarget(density).
class DKDensity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Standard is 0 and is also the default of dkDensityKey.
    enum Value { Standard, Child };
    Q_ENUM(Value)

    using QObject::QObject;

    // Points.
    Q_INVOKABLE static double minimumTapTarget(DesignKit::DKDensity::Value density)
    {
        // Child gives 64 and anything else gives 44, so a further density would get the standard
        // size until it is handled here.
        return density == Child ? 64 : 44;
    }
};

// Font-family overrides of the kit's faces; an absent field keeps the kit's own face.
class DKFontFamilies
{
    // Supplies the staticMetaObject that DKFontFamiliesStatics::create uses to find and write
    // fields by name.
    Q_GADGET
    QML_VALUE_TYPE(dkFontFamilies)
    // undefined when absent, else the string.
    Q_PROPERTY(QVariant content READ contentValue WRITE setContentValue)
    Q_PROPERTY(QVariant uiRegular READ uiRegularValue WRITE setUiRegularValue)
    Q_PROPERTY(QVariant uiMedium READ uiMediumValue WRITE setUiMediumValue)
    Q_PROPERTY(QVariant textLight READ textLightValue WRITE setTextLightValue)
    Q_PROPERTY(QVariant text READ textValue WRITE setTextValue)
    Q_PROPERTY(QVariant ui READ uiValue WRITE setUiValue)

public:
    using Field = std::optional<QString>;

    // Leaves all six fields absent, which is the default value of dkFontFamiliesKey.
    DKFontFamilies() = default;
    // The six parameters share one type, so swapped arguments still compile; keep to the order
    // content, uiRegular, uiMedium, textLight, text, ui.
    DKFontFamilies(Field content, Field uiRegular, Field uiMedium, Field textLight, Field text, Field ui)
        : content(std::move(content))
        , uiRegular(std::move(uiRegular))
        , uiMedium(std::move(uiMedium))
        , textLight(std::move(textLight))
        , text(std::move(text))
        , ui(std::move(ui))
    {
    }

    // Compares the six optionals, so an absent field differs from one that holds a string, even an
    // empty one. Qt's meta-type system also picks this operator up, which lets two QVariants
    // holding families be compared by value.
    bool operator==(const DKFontFamilies &) const = default;

    // C++ code may assign these fields directly; the QVariant accessors below serve the
    // meta-object properties and add the type check.
    Field content;
    Field uiRegular;
    Field uiMedium;
    Field textLight;
    Field text;
    Field ui;

    QVariant contentValue() const { return toValue(content); }
    // The name passed along is used only in the warning text. A value of the wrong type clears an
    // override that was there before instead of keeping it.
    void setContentValue(const QVariant &v) { content = fromValue(v, "content"); }
    QVariant uiRegularValue() const { return toValue(uiRegular); }
    void setUiRegularValue(const QVariant &v) { uiRegular = fromValue(v, "uiRegular"); }
    QVariant uiMediumValue() const { return toValue(uiMedium); }
    void setUiMediumValue(const QVariant &v) { uiMedium = fromValue(v, "uiMedium"); }
    QVariant textLightValue() const { return toValue(textLight); }
    void setTextLightValue(const QVariant &v) { textLight = fromValue(v, "textLight"); }
    QVariant textValue() const { return toValue(text); }
    void setTextValue(const QVariant &v) { text = fromValue(v, "text"); }
    QVariant uiValue() const { return toValue(ui); }
    void setUiValue(const QVariant &v) { ui = fromValue(v, "ui"); }

    // An absent field becomes an invalid QVariant, which QML sees as undefined. Passing the result
    // to fromValue gives back the same field, so copying a property from one value to another
    // keeps absence intact.
    static QVariant toValue(const Field &field) { return field ? QVariant(*field) : QVariant(); }
    // A string is present; undefined and null are absent; anything else is refused (absent).
    static Field fromValue(const QVariant &value, const char *field);
};

// QML: DKFontFamilies.create({content: "Nunito", text: "Nunito", ui: "Nunito"}); fields left out are absent.
class DKFontFamiliesStatics : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DKFontFamilies)
    QML_SINGLETON

public:
    using QObject::QObject;
    // Stricter than assigning the properties one by one: an unknown name or a value that is not a
    // string throws a TypeError in the calling script.
    Q_INVOKABLE DesignKit::DKFontFamilies create(const QVariantMap &fields) const;
};

// ---- Keys --------------------------------------------------------------------------------------------
// The kit's own values.
const EnvironmentKey<DKDensity::Value> &dkDensityKey();
// A multiplier with default 1.0: a size of 15 stays 15, and becomes 18 under a scale of 1.2.
const EnvironmentKey<double> &dkTypeScaleKey();
const EnvironmentKey<DKFontFamilies> &dkFontFamiliesKey();
// Off unless a setter at or above the object turns it on.
const EnvironmentKey<bool> &dkHapticsKey();
const EnvironmentKey<DKShellPalette> &dkShellPaletteKey();
// The desktop's settings (DKAppearance) as the default, overridable for a subtree.
const EnvironmentKey<DKAppearance::ColorScheme> &colorSchemeKey();
// Without an appearance service the fallbacks are a light color scheme, a text scale of 1.0 and
// false for the boolean settings.
const EnvironmentKey<bool> &highContrastKey();
const EnvironmentKey<bool> &reduceMotionKey();
const EnvironmentKey<double> &textScaleKey();
const EnvironmentKey<bool> &boldTextKey();
const EnvironmentKey<bool> &reduceTransparencyKey();

// The kit's environment values as attached properties. Reading gives the nearest setter's value at or
// above the object; writing sets it for the object and everything below; `undefined` resets it.
//
//   Item {
//       DKEnvironment.density: DKDensity.Child
//       DKEnvironment.shellPalette: Brand.shellPalette
//       Text { font.pixelSize: 15 * DKEnvironment.typeScale }
//   }
//   Popup { DKEnvironment.haptics: true }   // values for a popup are set on the popup itself
class DKEnvironment : public EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKEnvironment is an attached type")
    QML_ATTACHED(DesignKit::DKEnvironment)
    Q_PROPERTY(DesignKit::DKDensity::Value density READ density WRITE setDensity RESET resetDensity NOTIFY
                   densityChanged)
    Q_PROPERTY(double typeScale READ typeScale WRITE setTypeScale RESET resetTypeScale NOTIFY typeScaleChanged)
    Q_PROPERTY(DesignKit::DKFontFamilies fontFamilies READ fontFamilies WRITE setFontFamilies RESET
                   resetFontFamilies NOTIFY fontFamiliesChanged)
    Q_PROPERTY(bool haptics READ haptics WRITE setHaptics RESET resetHaptics NOTIFY hapticsChanged)
    Q_PROPERTY(DesignKit::DKShellPalette shellPalette READ shellPalette WRITE setShellPalette RESET
                   resetShellPalette NOTIFY shellPaletteChanged)
    Q_PROPERTY(DesignKit::DKAppearance::ColorScheme colorScheme READ colorScheme WRITE setColorScheme RESET
                   resetColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool highContrast READ highContrast WRITE setHighContrast RESET resetHighContrast NOTIFY
                   highContrastChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY
                   reduceMotionChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale RESET resetTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool boldText READ boldText WRITE setBoldText RESET resetBoldText NOTIFY boldTextChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency RESET
                   resetReduceTransparency NOTIFY reduceTransparencyChanged)

public:
    using EnvironmentAttached::EnvironmentAttached;
    // The QML engine calls this when an object first uses DKEnvironment and keeps the instance for
    // later uses on that object.
    static DKEnvironment *qmlAttachedProperties(QObject *object) { return new DKEnvironment(object); }

    // The value type is deduced from the key, so the property, the accessors and the key must
    // agree on it.
    DKDensity::Value density() const { return read(dkDensityKey()); }
    void setDensity(DKDensity::Value v) { write(dkDensityKey(), v); }
    void resetDensity() { reset(dkDensityKey()); }

    double typeScale() const { return read(dkTypeScaleKey()); }
    // Defined out of line because it ignores NaN and infinity before writing; setTextScale does
    // the same.
    void setTypeScale(double v);
    void resetTypeScale() { reset(dkTypeScaleKey()); }

    DKFontFamilies fontFamilies() const { return read(dkFontFamiliesKey()); }
    // Replaces the inherited value as a whole and merges nothing. If a window sets text and an
    // item below it sets only content, that item and its subtree see text as absent.
    void setFontFamilies(const DKFontFamilies &v) { write(dkFontFamiliesKey(), v); }
    void resetFontFamilies() { reset(dkFontFamiliesKey()); }

    bool haptics() const { return read(dkHapticsKey()); }
    void setHaptics(bool v) { write(dkHapticsKey(), v); }
    void resetHaptics() { reset(dkHapticsKey()); }

    DKShellPalette shellPalette() const { return read(dkShellPaletteKey()); }
    void setShellPalette(const DKShellPalette &v) { write(dkShellPaletteKey(), v); }
    void resetShellPalette() { reset(dkShellPaletteKey()); }

    DKAppearance::ColorScheme colorScheme() const { return read(colorSchemeKey()); }
    void setColorScheme(DKAppearance::ColorScheme v) { write(colorSchemeKey(), v); }
    // Drops only this object's override. The value then comes from the nearest setter above, or
    // from the desktop setting if there is none.
    void resetColorScheme() { reset(colorSchemeKey()); }

    bool highContrast() const { return read(highContrastKey()); }
    void setHighContrast(bool v) { write(highContrastKey(), v); }
    void resetHighContrast() { reset(highContrastKey()); }

    bool reduceMotion() const { return read(reduceMotionKey()); }
    void setReduceMotion(bool v) { write(reduceMotionKey(), v); }
    void resetReduceMotion() { reset(reduceMotionKey()); }

    double textScale() const { return read(textScaleKey()); }
    // Independent of typeScale: the two have separate keys, and neither getter multiplies one by
    // the other.
    void setTextScale(double v);
    void resetTextScale() { reset(textScaleKey()); }

    bool boldText() const { return read(boldTextKey()); }
    void setBoldText(bool v) { write(boldTextKey(), v); }
    void resetBoldText() { reset(boldTextKey()); }

    bool reduceTransparency() const { return read(reduceTransparencyKey()); }
    void setReduceTransparency(bool v) { write(reduceTransparencyKey(), v); }
    void resetReduceTransparency() { reset(reduceTransparencyKey()); }

Q_SIGNALS:
    // Also emitted when a setter further up or a default changes, so a handler must not assume
    // that this object was written to.
    void densityChanged();
    void typeScaleChanged();
    void fontFamiliesChanged();
    void hapticsChanged();
    void shellPaletteChanged();
    void colorSchemeChanged();
    void highContrastChanged();
    void reduceMotionChanged();
    void textScaleChanged();
    void boldTextChanged();
    void reduceTransparencyChanged();

protected:
    // Receives the id of the key whose value changed for this object and emits at most one signal
    // per call.
    void environmentValueChanged(int key) override;
};

} // namespace DesignKit
