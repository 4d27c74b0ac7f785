#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QSvgRenderer;

namespace DesignKit {

// An image drawn as a template: only its shape counts (its alpha), filled with `color`. It keeps its
// aspect ratio, fits inside the item and is centred. Reads SVG and raster images from the resources
// ("qrc:") or local files; any other URL draws nothing.
//
//   DKTemplateImage { source: DKKitIcon.url(DKKitIcon.Check); color: "red"; width: 16; height: 16 }
class DKTemplateImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The image's own size (its SVG view box), empty when nothing loaded.
    Q_PROPERTY(QSizeF naturalSize READ naturalSize NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY sourceChanged)

public:
    explicit DKTemplateImage(QQuickItem *parent = nullptr);
    ~DKTemplateImage() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSizeF naturalSize() const;
    bool isLoaded() const;

    // The image fitted into `bounds` with its aspect ratio kept, centred.
    static QRectF fitted(const QSizeF &natural, const QRectF &bounds);
    // The picture at `size` device pixels, shape filled with `color`; null when nothing loaded.
    QImage render(const QSize &size) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    void load();

    QUrl m_source;
    QColor m_color = Qt::black;
    std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_raster;
};

} // namespace DesignKit
