#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

// The colours of one player: the fill (buttons, avatars, accents) and the ink drawn on it.
struct MVPlayerPalette
{
    Q_GADGET
    QML_VALUE_TYPE(mvPlayerPalette)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor onFill MEMBER onFill)

public:
    QColor fill;
    QColor onFill;

    bool operator==(const MVPlayerPalette &) const = default;
};
