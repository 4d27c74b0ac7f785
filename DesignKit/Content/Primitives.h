#pragma once

// Small building blocks of the kit: the kicker (an upper-case overline), the accent icon (a glyph in
// a filled accent circle) and emphasis (bold text with an accent bar under every line).

#include "DesignTokens/Palette.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace DesignKit {

class DKPrimitives : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Points added between a kicker's letters, on top of its role's tracking.
    static constexpr double kickerTracking = 1.04;
    // The kicker's font: the role's font with the extra tracking, drawn in capitals (the text itself
    // keeps its case, so assistive technologies read the words).
    static QFont kickerFont(const QFont &roleFont);

    // Emphasised text is set in bold whatever face the role resolved to.
    static QFont emphasisFont(const QFont &roleFont);

    // The accent icon's circle and glyph square: 32 and 16 points scaled with the text size, without
    // a limit. A scale that is not a finite positive number counts as 1.
    static double accentDiameter(double textScale);
    static double accentGlyphSize(double textScale);
    // On an accent surface the two colours swap.
    static const DesignTokens::ColorToken &accentGlyphColor(bool onAccent);
    static const DesignTokens::ColorToken &accentCircleColor(bool onAccent);

    Q_INVOKABLE QFont kicker(const QFont &roleFont) const { return kickerFont(roleFont); }
    Q_INVOKABLE QFont emphasis(const QFont &roleFont) const { return emphasisFont(roleFont); }
    Q_INVOKABLE double diameter(double textScale) const { return accentDiameter(textScale); }
    Q_INVOKABLE double glyphSize(double textScale) const { return accentGlyphSize(textScale); }
    Q_INVOKABLE QString glyphColor(bool onAccent) const;
    Q_INVOKABLE QString circleColor(bool onAccent) const;
};

// The emphasis renderer: a bar 3 points high along the bottom of every line box (baseline plus
// descent), as wide as the line's own text, drawn under the glyphs.
class DKEmphasisRenderer
{
public:
    static constexpr double barHeight = 3;
    // One bar per laid-out line, in line order.
    static QList<QRectF> bars(const QTextLayout &layout);
};

// Text drawn with the emphasis renderer. QML: DKEmphasisText { text; font; color; barColor };
// DKEmphasis.qml sets the font, colour and bar colour the kit's way. The text wraps at the item's
// width once it has one; its implicit size is the text's on one line.
class DKEmphasisText : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY barColorChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY layoutChanged)
    // The bars as drawn, in item coordinates.
    Q_PROPERTY(QList<QRectF> bars READ bars NOTIFY layoutChanged)

public:
    explicit DKEmphasisText(QQuickItem *parent = nullptr);
    ~DKEmphasisText() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor barColor() const { return m_barColor; }
    void setBarColor(const QColor &color);
    int lineCount() const;
    QList<QRectF> bars() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void barColorChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_barColor = Qt::black;
    std::unique_ptr<QTextLayout> m_layout;
};

} // namespace DesignKit
