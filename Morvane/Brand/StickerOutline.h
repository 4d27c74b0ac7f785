#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace Brand {

// Draws `image` into `target` with a white rim of about `width` around its opaque shape: eight
// white copies shifted by `width` at every 45° (0° to the right, 90° down), then the image.
void drawStickerOutline(QPainter &painter, const QImage &image, const QRectF &target, qreal width);

// The image with every visible pixel white, keeping its transparency.
QImage whiteSilhouette(const QImage &image);

} // namespace Brand
