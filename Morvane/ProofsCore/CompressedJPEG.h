#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace Morvane {

// Turns a photo into an upright JPEG for upload: decodes a picture of `rasterFormats` (the first
// picture only; a drawing such as SVG is no photo), scales it down so that its longer side is at most `pixelBound` (never up), and encodes
// it at each of `qualities` (0 to 1) in turn until the result is strictly smaller than
// `byteLimit`. No metadata of the source is carried over. Nothing when the bytes do not decode
// or no quality gives a small enough result. Pure: inputs by value, safe on a worker thread.
std::optional<QByteArray> compressedJPEG(QByteArray imageData, QList<double> qualities, qint64 byteLimit,
                                         double pixelBound);

// What the two uploads of photos ask for.
struct JPEGTarget
{
    double pixelBound;
    QList<double> qualities;
    qint64 byteLimit;
};

// The avatar selfie.
inline const JPEGTarget selfieJPEG{1024, {0.85, 0.7, 0.5}, 1'000'000};
// A proof photo of an item.
inline const JPEGTarget proofPhotoJPEG{2000, {0.8, 0.5}, 900'000};

inline std::optional<QByteArray> compressedJPEG(QByteArray imageData, const JPEGTarget &target)
{
    return compressedJPEG(std::move(imageData), target.qualities, target.byteLimit, target.pixelBound);
}

} // namespace Morvane
