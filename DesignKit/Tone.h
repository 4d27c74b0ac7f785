#pragma once

// The kit's semantic tone shared by banners and toasts: which colour tokens and which kit icon
// each tone draws with. Colours are token names of the palette; views resolve them.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKTone : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone { Neutral, Info, Warning, Available, Danger };
    Q_ENUM(Tone)

    using QObject::QObject;

    // Text and icon colour, fill tint and kit icon name of a tone.
    static QString colorToken(Tone tone);
    static QString tintToken(Tone tone);
    static QString iconName(Tone tone);

    Q_INVOKABLE QString color(DesignKit::DKTone::Tone tone) const { return colorToken(tone); }
    Q_INVOKABLE QString tint(DesignKit::DKTone::Tone tone) const { return tintToken(tone); }
    Q_INVOKABLE QString icon(DesignKit::DKTone::Tone tone) const { return iconName(tone); }
};

} // namespace DesignKit
