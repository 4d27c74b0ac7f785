#pragma once

#include "DesignKit/Foundation/Appearance.h"

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// A colour that may differ by appearance: light and dark variants and, optionally, high-contrast light and
// dark variants. A fixed colour has the same light and dark variant. It is resolved where it is drawn.
class DKDynamicColor
{
    Q_GADGET
    QML_VALUE_TYPE(dkDynamicColor)
    Q_PROPERTY(QColor light MEMBER light)
    Q_PROPERTY(QColor dark MEMBER dark)
    Q_PROPERTY(QColor highContrastLight MEMBER highContrastLight)
    Q_PROPERTY(QColor highContrastDark MEMBER highContrastDark)

public:
    DKDynamicColor() = default;
    // A fixed colour.
    DKDynamicColor(const QColor &fixed) // NOLINT(google-explicit-constructor): a colour is a fixed dynamic colour
        : light(fixed)
        , dark(fixed)
    {
    }
    DKDynamicColor(const QColor &light, const QColor &dark, const QColor &highContrastLight = {},
                   const QColor &highContrastDark = {})
        : light(light)
        , dark(dark)
        , highContrastLight(highContrastLight)
        , highContrastDark(highContrastDark)
    {
    }

    // High contrast picks its own variant where the colour has one, else the normal variant.
    Q_INVOKABLE QColor resolve(DesignKit::DKAppearance::ColorScheme scheme, bool highContrast) const;

    bool operator==(const DKDynamicColor &) const = default;

    QColor light;
    QColor dark;
    QColor highContrastLight; // invalid: none
    QColor highContrastDark;  // invalid: none
};

// The twelve colours of the window shell, passed down the view tree so an application can dress the shell in
// its own colours while the rest of the kit keeps the token colours.
class DKShellPalette
{
    Q_GADGET
    QML_VALUE_TYPE(dkShellPalette)
    Q_PROPERTY(DesignKit::DKDynamicColor surfaceMuted MEMBER surfaceMuted)
    Q_PROPERTY(DesignKit::DKDynamicColor surfaceElevated MEMBER surfaceElevated)
    Q_PROPERTY(DesignKit::DKDynamicColor surfaceInset MEMBER surfaceInset)
    Q_PROPERTY(DesignKit::DKDynamicColor surfaceField MEMBER surfaceField)
    Q_PROPERTY(DesignKit::DKDynamicColor borderDefault MEMBER borderDefault)
    Q_PROPERTY(DesignKit::DKDynamicColor borderControl MEMBER borderControl)
    Q_PROPERTY(DesignKit::DKDynamicColor borderControlRest MEMBER borderControlRest)
    Q_PROPERTY(DesignKit::DKDynamicColor buttonGhostFillHoverOnMuted MEMBER buttonGhostFillHoverOnMuted)
    Q_PROPERTY(DesignKit::DKDynamicColor textPrimary MEMBER textPrimary)
    Q_PROPERTY(DesignKit::DKDynamicColor textSecondary MEMBER textSecondary)
    Q_PROPERTY(DesignKit::DKDynamicColor textMuted MEMBER textMuted)
    Q_PROPERTY(DesignKit::DKDynamicColor textAccentDisplay MEMBER textAccentDisplay)

public:
    DKShellPalette() = default;
    DKShellPalette(DKDynamicColor surfaceMuted, DKDynamicColor surfaceElevated, DKDynamicColor surfaceInset,
                   DKDynamicColor surfaceField, DKDynamicColor borderDefault, DKDynamicColor borderControl,
                   DKDynamicColor borderControlRest, DKDynamicColor buttonGhostFillHoverOnMuted,
                   DKDynamicColor textPrimary, DKDynamicColor textSecondary, DKDynamicColor textMuted,
                   DKDynamicColor textAccentDisplay);

    // Every field the token colour of the same name; built once.
    static const DKShellPalette &standard();

    // The field names in the palette's order.
    static const QList<QByteArray> &fieldNames();

    bool operator==(const DKShellPalette &) const = default;

    DKDynamicColor surfaceMuted;
    DKDynamicColor surfaceElevated;
    DKDynamicColor surfaceInset;
    DKDynamicColor surfaceField;
    DKDynamicColor borderDefault;
    DKDynamicColor borderControl;
    DKDynamicColor borderControlRest;
    DKDynamicColor buttonGhostFillHoverOnMuted;
    DKDynamicColor textPrimary;
    DKDynamicColor textSecondary;
    DKDynamicColor textMuted;
    DKDynamicColor textAccentDisplay;
};

// QML: DKShellPalette.standard, DKShellPalette.create({surfaceMuted: …, … all twelve}),
// DKShellPalette.dynamicColor(light, dark[, highContrastLight, highContrastDark]).
class DKShellPaletteStatics : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DKShellPalette)
    QML_SINGLETON
    Q_PROPERTY(DesignKit::DKShellPalette standard READ standard CONSTANT)

public:
    using QObject::QObject;

    DKShellPalette standard() const { return DKShellPalette::standard(); }
    // Every field must be given, as a colour or a dynamic colour.
    Q_INVOKABLE DesignKit::DKShellPalette create(const QVariantMap &fields) const;
    Q_INVOKABLE DesignKit::DKDynamicColor dynamicColor(const QVariant &light, const QVariant &dark,
                                                       const QVariant &highContrastLight = {},
                                                       const QVariant &highContrastDark = {}) const;
};

} // namespace DesignKit
