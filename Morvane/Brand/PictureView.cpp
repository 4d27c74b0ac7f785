/*
 * Fetches a picture asynchronously and paints the last one received. A new path or loader,
 * completion of the item and a forgotten path all end in reload, which numbers each run and starts
 * fetch; setImage takes the answer only if that number is still current. The setters for the look
 * repaint without fetching.
 */
#include "Morvane/Brand/PictureView.h"

#include "Morvane/Brand/StickerOutline.h"

#include <QPainter>
#include <QPainterPath>

PictureView::PictureView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PictureView::setLoader(PictureLoader *loader)
{
    if (m_loader == loader)
        return;
    // The previous loader must no longer trigger reloads here.
    disconnect(m_forgetting);
    m_loader = loader;
    if (loader)
        m_forgetting = connect(loader, &PictureLoader::pictureForgotten, this, &PictureView::forgotten);
    Q_EMIT loaderChanged();
    reload();
}

void PictureView::setPath(const QString &path)
{
    if (m_path == path)
        return;
    m_path = path;
    Q_EMIT pathChanged();
    reload();
}

void PictureView::setFills(bool fills)
{
    if (m_fills == fills)
        return;
    m_fills = fills;
    Q_EMIT fillsChanged();
    update();
}

void PictureView::setCircular(bool circular)
{
    if (m_circular == circular)
        return;
    m_circular = circular;
    Q_EMIT circularChanged();
    update();
}

void PictureView::setOutlineWidth(qreal width)
{
    if (m_outlineWidth == width)
        return;
    m_outlineWidth = width;
    Q_EMIT outlineWidthChanged();
    update();
}

void PictureView::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void PictureView::reload()
{
    // While QML creates the item, path and loader arrive one after the other. Waiting for
    // componentComplete makes one request out of them.
    if (!isComponentComplete())
        return;
    // Counted up before the empty check, so clearing the path also invalidates a fetch under way,
    // which could otherwise bring the old picture back.
    const quint64 ticket = ++m_ticket; // an answer for an earlier run is dropped
    if (m_path.isEmpty() || !m_loader) {
        setImage({});
        return;
    }
    fetch(m_loader, m_path, ticket);
}

void PictureView::forgotten(const QString &path)
{
    if (path == m_path)
        reload();
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle once it suspends.
QCoro::Task<> PictureView::fetch(QPointer<PictureLoader> loader, QString path, quint64 ticket)
{
    QPointer<PictureView> self(this);
    std::optional<QImage> answer = co_await loader->image(path);
    // The item may be destroyed during the wait. `self` has to be tested first, since m_ticket is
    // a member of that item.
    if (!self || ticket != m_ticket)
        co_return;
    // No answer becomes a null image, which removes the picture shown so far.
    setImage(answer.value_or(QImage()));
}

void PictureView::setImage(const QImage &image)
{
    const bool wasLoaded = loaded();
    m_image = image;
    update();
    // Replacing one picture by another repaints but leaves `loaded` unchanged, so no signal is
    // sent.
    if (wasLoaded != loaded())
        Q_EMIT loadedChanged();
}

void PictureView::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // The sticker rim lies outside the picture's square; the item leaves room for it around.
    const QRectF bounds = QRectF(0, 0, width(), height()).adjusted(m_outlineWidth, m_outlineWidth, -m_outlineWidth,
                                                                    -m_outlineWidth);
    // For bounds of 100 by 100, a 200 by 100 picture is fitted to 100 by 50, or stays 200 by 100
    // when filling. Centred, the latter overhangs by 50 on each side, which the clip below cuts
    // off.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(bounds.size(), m_fills ? Qt::KeepAspectRatioByExpanding
                                                                               : Qt::KeepAspectRatio);
    QRectF target(QPointF(), scaled);
    target.moveCenter(bounds.center());

    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_circular) {
        QPainterPath circle;
        circle.addEllipse(bounds);
        painter->setClipPath(circle);
    } else if (m_fills) {
        painter->setClipRect(bounds);
    }
    if (m_outlineWidth > 0)
        Brand::drawStickerOutline(*painter, m_image, target, m_outlineWidth);
    else
        painter->drawImage(target, m_image);
}
