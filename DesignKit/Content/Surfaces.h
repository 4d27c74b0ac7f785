#pragma once

// Rules of the kit's surfaces: cards, settings groups and rows, the row-share bar and the sheen.
// The views are QML (DKSurface.qml, DKCard.qml, DKSettingsRow.qml, …).

#include "DesignKit/Foundation/EnvironmentValues.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

class DKSurfaces : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(double cardPadding READ cardPadding CONSTANT)

public:
    using QObject::QObject;

    // The filled fraction of a row: not a number and anything up to 0 is 0, above 1 is 1.
    static double clampedShare(double share);
    // A settings row is at least as high as the density's tap target.
    static double settingsRowMinimumHeight(DKDensity::Value density);
    // When the control reads the title itself, the text column is silent and the control carries
    // the description as its hint; otherwise the control has no hint.
    static QString controlHint(bool controlReadsTitle, const std::optional<QString> &description);
    // The sheen is drawn only while reduce transparency is off.
    static bool showsSheen(bool reduceTransparency) { return !reduceTransparency; }

    // A rounded rectangle as an SVG path, for shapes drawn with gradients; empty for a size that is
    // not finite and positive. The radius is limited to half the shorter side.
    static QString roundedRectPath(double width, double height, double radius);
    // What assistive technologies read for a row's text column: the title, then the description.
    static QString rowSpokenText(const QString &title, const std::optional<QString> &description);

    double cornerRadius() const;
    double cardPadding() const;

    Q_INVOKABLE double share(double share) const { return clampedShare(share); }
    Q_INVOKABLE bool showsSheenFor(bool reduceTransparency) const { return showsSheen(reduceTransparency); }
    Q_INVOKABLE double rowMinimumHeight(DesignKit::DKDensity::Value density) const
    {
        return settingsRowMinimumHeight(density);
    }
    Q_INVOKABLE QString roundedRect(double width, double height, double radius) const
    {
        return roundedRectPath(width, height, radius);
    }
    Q_INVOKABLE QString spokenText(const QString &title, const QString &description) const
    {
        return rowSpokenText(title, description.isEmpty() ? std::nullopt : std::optional<QString>(description));
    }
    // An empty description is none.
    Q_INVOKABLE QString hint(bool controlReadsTitle, const QString &description) const
    {
        return controlHint(controlReadsTitle,
                           description.isEmpty() ? std::nullopt : std::optional<QString>(description));
    }
};

} // namespace DesignKit
