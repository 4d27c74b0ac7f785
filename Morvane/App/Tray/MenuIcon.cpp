/*
 * Turns a day's progress into the texts and the picture of the status item. The icon is read from
 * a file and reduced to a black mask, or drawn as a checklist when that fails; the mask is then
 * coloured and joined with the title into one image. No function keeps state between calls. Both
 * sources of a mask give the same square size, so tinting and composing need not know which one
 * was used.
 */
#include "MenuIcon.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Morvane::MenuIcon {

StatusTitle statusTitle(const std::optional<DaySnapshot> &snapshot, QStringView todayKey)
{
    StatusTitle out{.title = {}, .openPosition = std::nullopt, .accessibilityLabel = u"Morvane"_s};
    // A summary of another day, a day in state "frei" or "none" and an empty list keep the bare
    // name without a title. The empty list must leave here: it has no open item and would
    // otherwise get the check mark below.
    if (!snapshot || snapshot->dayKey != todayKey || snapshot->state == u"frei" || snapshot->state == u"none"
        || snapshot->items.isEmpty())
        return out;
    const QString done = QString::number(snapshot->doneCount());
    const QString total = QString::number(snapshot->items.size());
    out.accessibilityLabel = u"Morvane, "_s + done + u" von "_s + total + u" erledigt"_s;
    if (const auto open = snapshot->firstOpenItem()) {
        out.title = done + u'/' + total;
        out.openPosition = snapshot->position(open->id);
    } else {
        out.title = QString(QChar(0x2713));
    }
    return out;
}

// Any position besides 1 and 2 falls to the third tint, so 3 and 7 look alike.
Tint tintFor(qint64 openPosition)
{
    if (openPosition == 1)
        return Tint::buddy1;
    if (openPosition == 2)
        return Tint::buddy2;
    return Tint::buddy3;
}

QString resourcePath() { return u":/Morvane/MenuIcon.png"_s; }

std::optional<QImage> mask(const QImage &picture)
{
    if (picture.isNull())
        return std::nullopt;
    // Premultiplied bytes fade with the alpha: a transparent pixel counts as dark below, whatever
    // its colour was. A picture that is not square is stretched to fit.
    QImage drawn(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, pixelSize, pixelSize), picture);
    }
    QImage out(pixelSize, pixelSize, QImage::Format_ARGB32);
    constexpr double half = pixelSize / 2.0;
    // 0.94 × 18 gives 16.92 pixels. Distances run from pixel centres, so in row 18 the pixel at x
    // = 0 lies 17.51 away and is cut, while x = 1 at 16.51 stays.
    constexpr double radius = 0.94 * half;
    for (int y = 0; y < pixelSize; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < pixelSize; ++x) {
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half);
            // Luma of the premultiplied bytes, as drawn.
            const double luma = (0.299 * qRed(in[x]) + 0.587 * qGreen(in[x]) + 0.114 * qBlue(in[x])) / 255.0;
            // Each pixel is fully on or off. White at half alpha has a luma near 0.5 and stays; at
            // a quarter it has 0.25 and goes.
            line[x] = qRgba(0, 0, 0, luma >= 0.3 && d <= radius ? 255 : 0);
        }
    }
    return out;
}

std::optional<QImage> templateImage(const QString &path)
{
    if (!QFile::exists(path))
        return std::nullopt;
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    return mask(picture);
}

QImage fallbackSymbol()
{
    QImage out(pixelSize, pixelSize, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    for (int row = 0; row < 3; ++row) {
        // The rows lie at 8, 18 and 28, which leaves room for the 3 pixel pen inside the 36 pixel
        // square.
        const double y = 8.0 + row * 10.0;
        QPainterPath check;
        check.moveTo(4, y);
        check.lineTo(7, y + 3);
        check.lineTo(12, y - 3);
        painter.drawPath(check);
        painter.drawLine(QPointF(17, y), QPointF(32, y));
    }
    return out;
}

QImage tinted(const QImage &image, const QColor &colour)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceAtop keeps the alpha already there, so filling the whole rectangle colours only what
    // the icon covers.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(out.rect(), colour);
    painter.end();
    out.setText(u"Description"_s, image.text(u"Description"_s));
    return out;
}

QImage compose(const QImage &icon, bool iconIsTemplate, const QString &title, const QColor &templateColour,
               const QColor &textColour)
{
    constexpr qreal ratio = 2.0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(int(12 * ratio)); // 12 points
    font.setWeight(QFont::Medium);
    const QString text = title.isEmpty() ? QString() : u' ' + title;
    const QFontMetricsF metrics(font);
    // Rounded up so that the last glyph is not cut. An empty title adds no width and leaves a 36 ×
    // 36 picture.
    const int textWidth = text.isEmpty() ? 0 : int(std::ceil(metrics.horizontalAdvance(text)));

    QImage out(pixelSize + textWidth, pixelSize, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(QRect(0, 0, pixelSize, pixelSize), iconIsTemplate ? tinted(icon, templateColour) : icon);
        if (!text.isEmpty()) {
            painter.setFont(font);
            painter.setPen(textColour);
            painter.drawText(QRectF(pixelSize, 0, textWidth, pixelSize), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
    // Set after painting: with a ratio of 2 already in place the painter would scale its
    // coordinates, and the rectangles above are in pixels.
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace Morvane::MenuIcon
