#pragma once

// The kit's semantic tone, shared by chips, metric notes, banners and toasts: the colour of its
// text and icon, its fill tint, its system symbol name and its kit icon.

#include "DesignKit/Foundation/Icons.h"
#include "DesignTokens/Palette.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// QML: DKTone.Info; DKTone.color(tone) and DKTone.tint(tone) give token names (resolve them with
// DKTokenColors), DKTone.icon(tone) a DKKitIcon, DKTone.symbol(tone) the symbol name.
class DKTone : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone { Neutral, Info, Warning, Available, Danger };
    Q_ENUM(Tone)

    using QObject::QObject;

    static QList<Tone> allCases() { return {Neutral, Info, Warning, Available, Danger}; }

    static const DesignTokens::ColorToken &colorToken(Tone tone);
    static const DesignTokens::ColorToken &tintToken(Tone tone);
    static QString colorTokenName(Tone tone);
    static QString tintTokenName(Tone tone);
    static QString symbolName(Tone tone);
    static DKKitIcon::Icon kitIcon(Tone tone);

    Q_INVOKABLE QString color(DesignKit::DKTone::Tone tone) const { return colorTokenName(tone); }
    Q_INVOKABLE QString tint(DesignKit::DKTone::Tone tone) const { return tintTokenName(tone); }
    Q_INVOKABLE QString symbol(DesignKit::DKTone::Tone tone) const { return symbolName(tone); }
    Q_INVOKABLE DesignKit::DKKitIcon::Icon icon(DesignKit::DKTone::Tone tone) const { return kitIcon(tone); }
};

} // namespace DesignKit
