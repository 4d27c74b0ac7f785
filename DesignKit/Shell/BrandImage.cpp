/*
 * Draws one picture stretched over a Quick item. Setting the source decodes the image at once and
 * keeps it in m_image; the application icon is instead fetched on each paint. Painting and the
 * emptiness test both branch on m_source, not on m_image, so a source that fails to load draws
 * nothing and does not fall back to the icon.
 */
#include "DesignKit/Shell/BrandImage.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QQmlFile>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcShell)

namespace DesignKit {

namespace {

// A logo is a small picture; a larger file is not one.
constexpr int kMaximumSide = 1024;

} // namespace

DKBrandImage::DKBrandImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DKBrandImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    m_image = QImage();
    if (!source.isEmpty()) {
        QImageReader reader(QQmlFile::urlToLocalFileOrQrc(source));
        const QSize size = reader.size();
        // A large picture is reduced while it is read: 4096 by 1024 becomes 1024 by 256. A format
        // that cannot tell its size beforehand is read unscaled.
        if (size.isValid() && (size.width() > kMaximumSide || size.height() > kMaximumSide))
            reader.setScaledSize(size.scaled(kMaximumSide, kMaximumSide, Qt::KeepAspectRatio));
        if (!reader.read(&m_image))
            qCWarning(lcShell) << "brand logo" << source << "does not load:" << reader.errorString();
    }
    Q_EMIT sourceChanged();
    update();
}

void DKBrandImage::setCornerRadius(qreal radius)
{
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    Q_EMIT cornerRadiusChanged();
    update();
}

bool DKBrandImage::isEmpty() const
{
    return m_source.isEmpty() ? QGuiApplication::windowIcon().isNull() : m_image.isNull();
}

void DKBrandImage::paint(QPainter *painter)
{
    const QRectF target(QPointF(0, 0), size());
    QImage picture = m_image;
    if (m_source.isEmpty()) {
        // An item 24 units wide at ratio 2 asks for a 48 pixel icon; outside a window the ratio is
        // 1.
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
        picture = QGuiApplication::windowIcon().pixmap((size() * ratio).toSize()).toImage();
    }
    if (picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, m_cornerRadius, m_cornerRadius);
        painter->setClipPath(clip);
    }
    painter->drawImage(target, picture);
}

} // namespace DesignKit
