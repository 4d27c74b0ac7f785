#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QStringList>

#include <optional>

namespace Morvane {

// Largest picture we decode, in bytes of 32-bit pixels. Qt's own allocation limit is
// process-wide and may be changed by anyone, so every read checks this one as well.
inline constexpr qint64 imageDecodeLimitBytes = qint64(256) * 1024 * 1024;

// Decodes the first picture in `bytes` (any format Qt reads), turned upright by its orientation
// tag. With `maxSide`, the picture is decoded scaled down (aspect kept, never enlarged) so that
// its longer side is at most that many pixels. A null image when the bytes do not decode, the
// picture is too large, or `maxSide` is below one pixel. Safe on any thread.
QImage readImage(const QByteArray &bytes, std::optional<double> maxSide = std::nullopt);

// The picture formats a photo we upload may come in (proofs, the avatar): plain pixels only. A
// drawing (SVG) may pull other files of this computer into the picture, so none is taken.
const QList<QByteArray> &rasterFormats();
// What `bytes` are by their content (never a name): no picture any image plugin knows, a
// picture in one of `rasterFormats`, or a picture of another kind.
enum class PictureKind { none, raster, other };
PictureKind pictureKind(const QByteArray &bytes);
inline bool isRasterPicture(const QByteArray &bytes) { return pictureKind(bytes) == PictureKind::raster; }
// The raster formats this computer's image plugins read, as the file chooser's name patterns
// ("*.png", "*.jpg" …) and as MIME types.
QStringList readableRasterPatterns();
QStringList readableRasterMimeTypes();

} // namespace Morvane
