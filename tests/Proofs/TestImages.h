#pragma once

// Pictures made in the tests, as the bytes a file or the server would hold.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

namespace TestImages {

inline QByteArray encoded(const QImage &image, const char *format = "jpeg", int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        qFatal("cannot encode a test picture: %s", qPrintable(writer.errorString()));
    return bytes;
}

// Left half red, right half blue: shows which way a picture was turned.
inline QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// Random pixels (fixed seed): a picture that JPEG cannot shrink much.
inline QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

// A JPEG with an EXIF block holding only the orientation tag (1 upright, 3 turned half,
// 6 to be turned a quarter clockwise, 8 a quarter anticlockwise).
inline QByteArray withOrientation(const QByteArray &jpeg, quint16 orientation)
{
    QByteArray tiff;
    auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { u16(quint16(v & 0xffff)); u16(quint16(v >> 16)); };
    tiff.append("II", 2);
    u16(42);
    u32(8);              // first IFD right after the header
    u16(1);              // one entry
    u16(0x0112);         // Orientation
    u16(3);              // SHORT
    u32(1);
    u16(orientation);
    u16(0);              // value padded to four bytes
    u32(0);              // no next IFD
    QByteArray segment = QByteArray("Exif\0\0", 6) + tiff;
    const quint16 length = quint16(segment.size() + 2);
    QByteArray app1("\xff\xe1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(segment);
    return jpeg.left(2) + app1 + jpeg.mid(2); // right after the start-of-image marker
}

// A BMP header that claims a giant picture and carries no pixels.
inline QByteArray giantBMPHeader(qint32 width = 60000, qint32 height = 60000)
{
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    auto put16 = [&bytes](int at, quint16 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);  // pixel offset
    put32(14, 40);  // BITMAPINFOHEADER
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);   // planes
    put16(28, 32);  // bits per pixel
    return bytes;
}

} // namespace TestImages
