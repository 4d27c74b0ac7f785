#pragma once

// The image cache as the views see it: pictures from a table, every ask recorded. A path not in
// the table has no picture.

#include "Morvane/Brand/PictureLoader.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>

class TableLoader : public PictureLoader
{
public:
    QHash<QString, QImage> pictures;
    QStringList asked;

    QCoro::Task<std::optional<QImage>> image(QString path) override
    {
        asked.append(path);
        if (pictures.contains(path))
            co_return pictures.value(path);
        co_return std::nullopt;
    }

    // A round blob of one colour on a clear ground.
    static QImage disc(QColor colour)
    {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(4, 4, 72, 72));
        return image;
    }

    static QImage solid(QColor colour)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};
