/*
 * Picks a local picture among dropped locations, reads it under a size limit and refuses pictures
 * of the wrong kind. `pickDropped` goes by names alone and opens nothing; `read` judges the opened
 * file; `readPicture` then looks at the bytes, because a drawing can carry a photo's name.
 * Outcomes travel as `Problem`, which `message` turns into the user's text.
 */
#include "ProofFiles.h"

#include "ImageReading.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Morvane::ProofFiles {
namespace {

// Matches the extension only, so the file need not exist and the name in a remote URL can be
// tested too.
bool namesPicture(const QString &fileName)
{
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isValid() && type.name().startsWith(u"image/"_s);
}

// The list repeats the MIME types of `rasterTable` in ImageReading.cpp. A format added only there
// would still be refused here when dropped.
bool namesRasterPicture(const QString &fileName)
{
    static const QMimeDatabase mimes;
    static const QStringList raster{u"image/jpeg"_s, u"image/png"_s, u"image/webp"_s,
                                    u"image/gif"_s, u"image/bmp"_s, u"image/tiff"_s};
    const QMimeType type = mimes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isValid() && raster.contains(type.name());
}

} // namespace

Pick pickDropped(const QList<QUrl> &urls)
{
    bool remotePicture = false;
    bool otherPicture = false;
    for (const QUrl &url : urls) {
        if (!url.isValid())
            continue;
        if (!url.isLocalFile()) {
            remotePicture = remotePicture || namesPicture(url.fileName());
            continue;
        }
        const QString name = QFileInfo(url.toLocalFile()).fileName();
        if (namesRasterPicture(name))
            return {url.toLocalFile(), Problem::none};
        // The flags matter only when no location fits. A remote PNG with a local SVG gives
        // `notRaster`, because the local picture outranks the remote one; add a local JPEG
        // anywhere in the list and that is picked.
        otherPicture = otherPicture || namesPicture(name);
    }
    if (otherPicture)
        return {std::nullopt, Problem::notRaster};
    return {std::nullopt, remotePicture ? Problem::notLocal : Problem::notPicture};
}

Read read(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a pipe never waits for a writer; checked on the open file,
    // so nothing can be swapped in between the check and the read.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {{}, Problem::unreadable};
    struct stat info{};
    // The branches record their outcome here instead of returning, so that the one `::close` at
    // the end is reached; an early return would leak the descriptor.
    Read result;
    if (::fstat(fd, &info) != 0) {
        result.problem = Problem::unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result.problem = Problem::notPicture;
    } else if (info.st_size > limit) {
        result.problem = Problem::tooLarge;
    } else {
        // The size may change while it is read: read to the limit and one byte more.
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qint64 total = 0;
        while (true) {
            // An unchanged file leaves the spare byte free and ends with a read of 0. If 1000
            // bytes grew meanwhile, the full buffer of 1001 is enlarged to 6098, capped at `limit`
            // + 1. Growing first also keeps the request above zero bytes, whose result of 0 would
            // pass for the end of the file.
            if (total == bytes.size()) {
                if (total > limit)
                    break;
                bytes.resize(qsizetype(std::min<qint64>(limit + 1, total * 2 + 4096)));
            }
            const ssize_t got = ::read(fd, bytes.data() + total, size_t(bytes.size() - total));
            if (got < 0) {
                // A signal interrupted the read before any byte arrived; `total` is unchanged, so
                // the same read is repeated.
                if (errno == EINTR)
                    continue;
                result.problem = Problem::unreadable;
                break;
            }
            if (got == 0)
                break;
            total += got;
        }
        if (result.problem == Problem::none) {
            if (total > limit) {
                result.problem = Problem::tooLarge;
            } else {
                // Cuts off the uninitialized rest of the buffer, which is longer still when the
                // file shrank.
                bytes.truncate(qsizetype(total));
                result.bytes = std::move(bytes);
            }
        }
    }
    ::close(fd);
    return result;
}

Read readPicture(const QString &path, qint64 limit)
{
    Read result = read(path, limit);
    if (result.problem == Problem::none && checkPicture(result.bytes) != Problem::none)
        return {{}, Problem::notRaster};
    return result;
}

Problem checkPicture(const QByteArray &bytes)
{
    return pictureKind(bytes) == PictureKind::other ? Problem::notRaster : Problem::none;
}

QString chooserFilter()
{
    return u"Bilder ("_s + readableRasterPatterns().join(u' ') + u')';
}

QString message(Problem problem)
{
    switch (problem) {
    case Problem::none:
        return {};
    case Problem::notLocal:
        return u"Nur Bilder von diesem Computer lassen sich als Nachweis ablegen."_s;
    case Problem::notPicture:
        return u"Nur Bilddateien lassen sich als Nachweis ablegen."_s;
    case Problem::tooLarge:
        return u"Die Datei ist zu groß für einen Nachweis."_s;
    case Problem::unreadable:
        return u"Die Datei ließ sich nicht lesen."_s;
    case Problem::notRaster:
        return u"Nur Fotos als JPEG, PNG, WebP, GIF, BMP oder TIFF lassen sich als Nachweis ablegen."_s;
    }
    return {};
}

} // namespace Morvane::ProofFiles
