#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <QCoro/QCoroTask>

#include <optional>

// Where the player pictures (photos, blobs) come from: the authenticated image cache. Views get
// it passed down; without one they show no picture.
class PictureLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the application's image cache")

public:
    using QObject::QObject;

    // The decoded picture at a server path, or none when it cannot be had. Never throws; awaited
    // on the main thread.
    virtual QCoro::Task<std::optional<QImage>> image(QString path) = 0;
};
