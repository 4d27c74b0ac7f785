/*
 * Loads a picture from a resource or local file and paints its alpha shape in one colour. Setting
 * the source loads it at once into either an SVG renderer or a raster image, and the size, loaded
 * and drawing code ask whichever is present. Painting renders a fresh image at device resolution,
 * recolours it there, and then draws it onto the item, so the recolouring cannot touch what is
 * already on the item's painter.
 */
#include "DesignKit/Foundation/TemplateImage.h"

#include <QImageReader>
#include <QQuickWindow>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace DesignKit {

namespace {

// A local path for the URLs we read; empty for anything else (no network from a view).
QString localPath(const QUrl &url)
{
    // Qt opens resources by a colon path: qrc:/a/b.svg becomes :/a/b.svg.
    if (url.scheme() == QLatin1String("qrc"))
        return u':' + url.path();
    if (url.isLocalFile())
        return url.toLocalFile();
    return {};
}

} // namespace

DKTemplateImage::DKTemplateImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Defined here because the header only forward-declares QSvgRenderer, and the unique_ptr needs the
// full type to delete it.
DKTemplateImage::~DKTemplateImage() = default;

void DKTemplateImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Must come before the signal, which also announces naturalSize and loaded.
    load();
    Q_EMIT sourceChanged();
    update();
}

void DKTemplateImage::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

QSizeF DKTemplateImage::naturalSize() const
{
    if (m_svg)
        return m_svg->viewBoxF().size();
    return m_raster.size();
}

bool DKTemplateImage::isLoaded() const
{
    return m_svg || !m_raster.isNull();
}

void DKTemplateImage::load()
{
    // Both are dropped first, so a failed load leaves nothing of the previous picture.
    m_svg.reset();
    m_raster = QImage();
    const QString path = localPath(m_source);
    if (path.isEmpty())
        return;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        // An empty view box has no aspect ratio to fit.
        if (svg->isValid() && !svg->viewBoxF().isEmpty())
            m_svg = std::move(svg);
        return;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    m_raster = reader.read();
}

QRectF DKTemplateImage::fitted(const QSizeF &natural, const QRectF &bounds)
{
    if (natural.isEmpty() || bounds.isEmpty())
        return {};
    // The smaller ratio lets both sides fit: 200 × 100 in 50 × 50 scales by 0.25 to 50 × 25,
    // placed 12.5 from the top.
    const double scale = std::min(bounds.width() / natural.width(), bounds.height() / natural.height());
    if (!std::isfinite(scale) || scale <= 0)
        return {};
    const QSizeF size = natural * scale;
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QImage DKTemplateImage::render(const QSize &size) const
{
    if (!isLoaded() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF target = fitted(naturalSize(), QRectF(QPointF(0, 0), QSizeF(size)));
    if (target.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_svg)
        m_svg->render(&painter, target);
    else
        painter.drawImage(target, m_raster);
    // Keep the shape, take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // With SourceIn the fill is multiplied by the alpha already there, so transparent pixels stay
    // transparent.
    painter.fillRect(image.rect(), m_color);
    return image;
}

void DKTemplateImage::paint(QPainter *painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so a fractional edge is not cut: 16.5 at ratio 1.5 is 24.75, hence 25 pixels.
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    QImage image = render(pixels);
    if (image.isNull())
        return;
    // Makes the image measure in item units again when drawn.
    image.setDevicePixelRatio(ratio);
    painter->drawImage(QPointF(0, 0), image);
}

} // namespace DesignKit
