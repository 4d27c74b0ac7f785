#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// The picture of the sidebar's brand line: the image at `source` (a local file or a resource) with
// rounded corners, or, without a source, the running application's own icon with square corners. Drawn
// stretched to the item's size with smooth scaling; empty when there is neither.
class DKBrandImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY sourceChanged)

public:
    explicit DKBrandImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    bool isEmpty() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void cornerRadiusChanged();

private:
    QUrl m_source;
    QImage m_image;
    qreal m_cornerRadius = 0;
};

} // namespace DesignKit
