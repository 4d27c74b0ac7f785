/*
 * Paints a radial gradient into an image of fixed size, and asks for a new painting only when the
 * colour really changes.
 */
#include "GlowTexture.h"

#include <QPainter>
#include <QRadialGradient>

namespace Morvane {

GlowTexture::GlowTexture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setTextureSize(QSize(textureSide, textureSide));
    setRenderTarget(QQuickPaintedItem::Image);
}

void GlowTexture::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void GlowTexture::paint(QPainter *painter)
{
    // Item coordinates: the item maps them onto its texture.
    const QSizeF side = size();
    const QPointF centre(side.width() / 2, side.height() / 2);
    // The radius follows the width alone, so the fade ends exactly at the ellipse's edge all round
    // only in a square item.
    QRadialGradient gradient(centre, side.width() / 2);
    // The same colour at alpha 0, so only the opacity changes along the radius.
    QColor clear = m_color;
    clear.setAlphaF(0);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, clear);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(QRectF(QPointF(0, 0), side));
}

} // namespace Morvane
