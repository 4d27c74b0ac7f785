#pragma once

// A soft round glow: a radial gradient from `color` at the centre to transparent at the edge,
// painted once into a small texture and scaled to the item's size, so the item can move and
// grow for the whole life of a window without being painted again.

#include <QColor>
#include <QQuickPaintedItem>

namespace Morvane {

class GlowTexture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    // The side of the texture in pixels; the gradient has no detail that needs more.
    static constexpr int textureSide = 256;

    explicit GlowTexture(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color = Qt::white;
};

} // namespace Morvane
