#pragma once

#include <QByteArray>
#include <QImage>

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

} // namespace Morvane
