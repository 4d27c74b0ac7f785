#pragma once

#include "Morvane/Brand/PictureLoader.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

#include <QCoro/QCoroTask>

// A player picture fetched through the picture loader by its server path, drawn into the item's
// square: fitted or cropped to fill, optionally cut to a circle, optionally with the white
// sticker outline (drawn in a margin of the outline's width inside the item). A new path asks the loader again; the picture shown before stays until the
// answer arrives, and an answer for an older path never replaces a newer one. A path the loader
// forgets is asked again (the old picture stays until the new one is there). No path or no
// loader shows nothing.
class PictureView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PictureLoader *loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(bool fills READ fills WRITE setFills NOTIFY fillsChanged)
    Q_PROPERTY(bool circular READ circular WRITE setCircular NOTIFY circularChanged)
    Q_PROPERTY(qreal outlineWidth READ outlineWidth WRITE setOutlineWidth NOTIFY outlineWidthChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit PictureView(QQuickItem *parent = nullptr);

    PictureLoader *loader() const { return m_loader; }
    void setLoader(PictureLoader *loader);
    QString path() const { return m_path; }
    void setPath(const QString &path);
    bool fills() const { return m_fills; }
    void setFills(bool fills);
    bool circular() const { return m_circular; }
    void setCircular(bool circular);
    qreal outlineWidth() const { return m_outlineWidth; }
    void setOutlineWidth(qreal width);
    bool loaded() const { return !m_image.isNull(); }
    QImage image() const { return m_image; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void loaderChanged();
    void pathChanged();
    void fillsChanged();
    void circularChanged();
    void outlineWidthChanged();
    void loadedChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    void forgotten(const QString &path);
    QCoro::Task<> fetch(QPointer<PictureLoader> loader, QString path, quint64 ticket);
    void setImage(const QImage &image);

    QPointer<PictureLoader> m_loader;
    QMetaObject::Connection m_forgetting;
    QString m_path;
    bool m_fills = false;
    bool m_circular = false;
    qreal m_outlineWidth = 0;
    QImage m_image;
    quint64 m_ticket = 0;
};
