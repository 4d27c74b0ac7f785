#include "ImageReading.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Morvane {
namespace {

bool withinDecodeLimit(QSize size)
{
    return size.width() > 0 && size.height() > 0
        && qint64(size.width()) * size.height() * 4 <= imageDecodeLimitBytes;
}

// The size a picture of `size` is decoded at so that its longer side fits `maxSide`.
QSize boundedSize(QSize size, int maxSide)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxSide)
        return size;
    const double factor = double(maxSide) / longer;
    return QSize(std::clamp(int(std::lround(size.width() * factor)), 1, maxSide),
                 std::clamp(int(std::lround(size.height() * factor)), 1, maxSide));
}

struct RasterFormat
{
    QByteArray format; // as QImageReader names it
    QByteArray mimeType;
    QStringList patterns;
};

const QList<RasterFormat> &rasterTable()
{
    using namespace Qt::StringLiterals;
    static const QList<RasterFormat> table{
        {"jpeg", "image/jpeg", {u"*.jpg"_s, u"*.jpeg"_s}},
        {"png", "image/png", {u"*.png"_s}},
        {"webp", "image/webp", {u"*.webp"_s}},
        {"gif", "image/gif", {u"*.gif"_s}},
        {"bmp", "image/bmp", {u"*.bmp"_s}},
        {"tiff", "image/tiff", {u"*.tif"_s, u"*.tiff"_s}},
    };
    return table;
}

} // namespace

const QList<QByteArray> &rasterFormats()
{
    static const QList<QByteArray> formats = [] {
        QList<QByteArray> out;
        for (const RasterFormat &format : rasterTable())
            out.append(format.format);
        return out;
    }();
    return formats;
}

PictureKind pictureKind(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return PictureKind::none;
    // By content: each plugin looks at the first bytes.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty())
        return PictureKind::none;
    return rasterFormats().contains(format) ? PictureKind::raster : PictureKind::other;
}

QStringList readableRasterPatterns()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const RasterFormat &format : rasterTable()) {
        if (readable.contains(format.format))
            patterns += format.patterns;
    }
    return patterns;
}

QStringList readableRasterMimeTypes()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList types;
    for (const RasterFormat &format : rasterTable()) {
        if (readable.contains(format.format))
            types += QString::fromLatin1(format.mimeType);
    }
    return types;
}

QImage readImage(const QByteArray &bytes, std::optional<double> maxSide)
{
    int bound = INT_MAX;
    if (maxSide) {
        if (!(*maxSide >= 1)) // also refuses NaN
            return {};
        bound = int(std::min(std::floor(*maxSide), double(INT_MAX)));
    }

    QByteArray data = bytes; // QBuffer needs a non-const array; this copy shares the bytes
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);

    const QSize stored = reader.size(); // before the orientation is applied; rotation keeps the longer side
    if (!stored.isValid())
        return {};
    const QSize target = boundedSize(stored, bound);
    // JPEG decodes straight to the smaller size; other handlers build the whole picture first.
    if (!withinDecodeLimit(target) || (reader.format() != "jpeg" && !withinDecodeLimit(stored)))
        return {};
    if (target != stored)
        reader.setScaledSize(target);

    return reader.read();
}

} // namespace Morvane
