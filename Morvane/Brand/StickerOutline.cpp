/*
 * Makes a sticker-like rim by stamping white copies of the image around the target and the image
 * on top; the copies reach `width` beyond the target.
 */
#include "Morvane/Brand/StickerOutline.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace Brand {

QImage whiteSilhouette(const QImage &image)
{
    QImage white = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&white);
    // SourceIn scales the white by the alpha already there: a half-transparent pixel becomes
    // half-transparent white.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(white.rect(), Qt::white);
    return white;
}

void drawStickerOutline(QPainter &painter, const QImage &image, const QRectF &target, qreal width)
{
    if (image.isNull())
        return;
    const QImage white = whiteSilhouette(image);
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4;
        painter.drawImage(target.translated(width * std::cos(angle), width * std::sin(angle)), white);
    }
    painter.drawImage(target, image);
}

} // namespace Brand
