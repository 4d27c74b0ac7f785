#pragma once

// The checks a proof picture passes before it is read: dropped locations must be local files
// whose names say raster picture, the file read must be a regular file under a size limit, and
// its bytes a picture of `rasterFormats` (ImageReading.h) whatever its name says.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Morvane::ProofFiles {

// Larger files are no photo we would send (the upload itself is under 1 MB after compression).
inline constexpr qint64 sizeLimit = qint64(50) * 1024 * 1024;

enum class Problem {
    none,
    notLocal,   // a remote location
    notPicture, // no picture by its name, or no regular file (a folder, device or pipe)
    tooLarge,
    unreadable,
    notRaster,  // a picture, but none of `rasterFormats` (a drawing such as SVG)
};

struct Pick
{
    std::optional<QString> path; // the local file to read
    Problem problem = Problem::none; // why none was picked
    bool operator==(const Pick &) const = default;
};

// The first of the dropped locations that is a local file with a raster picture's name; the
// others are ignored. Without one: `notRaster` when a local picture of another kind was among
// them, else `notLocal` when a remote picture was, else `notPicture`.
Pick pickDropped(const QList<QUrl> &urls);

struct Read
{
    QByteArray bytes;
    Problem problem = Problem::none;
};

// The whole file, when it is a regular file of at most `limit` bytes. Never blocks on a pipe
// or device (those are refused). Blocking file work: call it off the GUI thread.
Read read(const QString &path, qint64 limit = sizeLimit);
// `read`, and then `notRaster` (no bytes) when the bytes are a picture of another kind than
// `rasterFormats`. Bytes that are no picture at all go on as they are (the upload says so).
Read readPicture(const QString &path, qint64 limit = sizeLimit);
// `notRaster` for pasted bytes that are a picture of another kind, else `none`.
Problem checkPicture(const QByteArray &bytes);

// The file chooser's filter: the raster formats this computer reads.
QString chooserFilter();

// The user's text for a problem; empty for `none`.
QString message(Problem problem);

} // namespace Morvane::ProofFiles
