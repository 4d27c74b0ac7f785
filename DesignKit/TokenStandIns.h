#pragma once

// Stand-in for the colour tokens, typography sizes and icons that the controls draw with, until the
// token palette (with its dark and high-contrast variants), the typography roles and the kit icons
// are wired in.
// It answers the light variant of each token the controls name; "clear" and unknown names are
// transparent. Every view reaches colours only through this one object, so switching to the real
// palette is one change.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class DKTokenStandIns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Size of the typography role "small" at the standard and the child density.
    Q_PROPERTY(qreal smallFontSize READ smallFontSize CONSTANT)
    Q_PROPERTY(qreal smallFontSizeChild READ smallFontSizeChild CONSTANT)
    Q_PROPERTY(qreal smallLineHeight READ smallLineHeight CONSTANT)

public:
    using QObject::QObject;

    static QColor lightColor(const QString &token);
    Q_INVOKABLE QColor color(const QString &token) const { return lightColor(token); }
    // A text glyph that stands in for a kit icon until the icon images are wired in.
    Q_INVOKABLE QString glyph(const QString &icon) const;

    qreal smallFontSize() const { return 13; }
    qreal smallFontSizeChild() const { return 18; }
    qreal smallLineHeight() const { return 1.45; }
};

} // namespace DesignKit
