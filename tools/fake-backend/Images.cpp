/*
 * Draws each picture with QPainter into an in-memory QImage and returns it as encoded file bytes.
 * The drawing is fixed apart from the colour or variant passed in, so the same arguments give the
 * same picture. The painters leave the PNG background transparent, while the JPEG scene covers its
 * whole canvas.
 */
#include "Images.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace FakeBackendTool::Images {
namespace {

// Writes the image file into `bytes` through a QBuffer. A quality of -1 leaves the choice to Qt's
// default for the format.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

QByteArray photoPng(QColor colour)
{
    QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the canvas is cleared before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(60, 50), 120);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, 160, 160));
    // A simple head and shoulders.
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QRectF(55, 30, 50, 50));
    // The shoulders reach down to y = 175 on a 160 pixel canvas, so the lower edge cuts them off.
    p.drawEllipse(QRectF(30, 95, 100, 80));
    p.end();
    return encoded(image, "PNG");
}

QByteArray blobPng(QColor colour, int variant)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath blob;
    // Widens or narrows the outline in five steps: variant 7 gives 7 % 5 = 2 and a wobble of 20.
    const double wobble = 12 + 4 * (variant % 5);
    blob.moveTo(128, 20);
    blob.cubicTo(210 + wobble, 20, 236, 110, 220, 170);
    blob.cubicTo(200, 240, 60, 250 - wobble, 36, 180);
    blob.cubicTo(10, 100, 50 - wobble, 20, 128, 20);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawPath(blob);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(90, 100, 26, 32));
    p.drawEllipse(QRectF(142, 100, 26, 32));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(98, 110, 12, 16));
    p.drawEllipse(QRectF(150, 110, 12, 16));
    p.end();
    return encoded(image, "PNG");
}

QByteArray proofJpeg(int variant)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 480);
    // The modulo keeps the hue within the 0 to 359 that fromHsv takes: variant 4 gives 360, which
    // wraps to 0.
    sky.setColorAt(0, QColor::fromHsv((200 + 40 * variant) % 360, 90, 240));
    sky.setColorAt(1, QColor::fromHsv((200 + 40 * variant) % 360, 40, 255));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 90));
    p.drawEllipse(QRectF(460, 60, 110, 110));
    p.setBrush(QColor::fromHsv((100 + 30 * variant) % 360, 140, 170));
    p.drawRect(QRectF(0, 340, 640, 140));
    // A tick mark: the thing is done.
    QPen tick(QColor(40, 160, 90), 26, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(tick);
    p.drawPolyline(QPolygonF({QPointF(200, 250), QPointF(280, 330), QPointF(440, 170)}));
    p.end();
    return encoded(image, "JPEG", 80);
}

// Compares the first three bytes only; the rest of the picture is not decoded.
bool looksLikeJpeg(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }

} // namespace FakeBackendTool::Images
