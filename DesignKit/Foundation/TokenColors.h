#pragma once

// The palette's colour tokens by name, resolved for an appearance. The kit's styles name the
// tokens a control draws with; views resolve those names here against the colour scheme and
// high-contrast setting of their environment (see DKTokenColors.qml).

#include "DesignKit/Foundation/Appearance.h"
#include "DesignTokens/Palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The token of that name (aliases included), or nothing.
    static const DesignTokens::ColorToken *token(QStringView name);
    // The name a token is declared under (its own, not an alias); empty for nullptr.
    static QString name(const DesignTokens::ColorToken *token);
    // "clear", the empty name and unknown names are transparent.
    static QColor color(QStringView name, DesignTokens::Appearance appearance);
    static DesignTokens::Appearance appearance(DKAppearance::ColorScheme scheme, bool highContrast)
    {
        return {scheme == DKAppearance::Dark, highContrast};
    }

    Q_INVOKABLE QColor color(const QString &name, DesignKit::DKAppearance::ColorScheme scheme, bool highContrast) const
    {
        return color(name, appearance(scheme, highContrast));
    }
};

} // namespace DesignKit
