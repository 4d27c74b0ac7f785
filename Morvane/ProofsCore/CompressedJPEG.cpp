/*
 * Decodes and scales a photo once, reduces it to bare sRGB pixels, then encodes that same picture
 * at one quality after another. Bytes that are no raster picture are refused before `readImage` is
 * called.
 */
#include "CompressedJPEG.h"

#include "ImageReading.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace Morvane {
namespace {

// Plain sRGB pixels without the source's texts or colour profile, which the JPEG writer would
// otherwise copy into the file.
QImage bareSRGB(QImage image)
{
    // Convert while the profile is still attached: the copy below drops it, and wide-gamut values
    // read as sRGB would show the wrong colours.
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    image.convertTo(QImage::Format_RGB888);
    QImage bare(image.width(), image.height(), QImage::Format_RGB888);
    if (bare.isNull())
        return {};
    // Scan lines are padded to four bytes, so only the pixels are copied: a width of 5 has 15
    // pixel bytes in a 16-byte line.
    const qsizetype rowBytes = qsizetype(image.width()) * 3;
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), rowBytes, bare.scanLine(y));
    return bare;
}

std::optional<QByteArray> encodedJPEG(const QImage &image, double quality)
{
    // `std::clamp` lets NaN through, and rounding it to an integer has no defined result.
    if (!std::isfinite(quality))
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> compressedJPEG(QByteArray imageData, QList<double> qualities, qint64 byteLimit,
                                         double pixelBound)
{
    if (qualities.isEmpty() || !isRasterPicture(imageData))
        return std::nullopt;
    const QImage picture = bareSRGB(readImage(imageData, pixelBound));
    if (picture.isNull())
        return std::nullopt;
    for (double quality : qualities) {
        std::optional<QByteArray> bytes = encodedJPEG(picture, quality);
        // The first fit wins, so `qualities` must run from best to worst. A failed encoding just
        // moves on to the next.
        if (bytes && bytes->size() < byteLimit)
            return bytes;
    }
    return std::nullopt;
}

} // namespace Morvane
