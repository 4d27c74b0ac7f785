#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <QCoro/QCoroTask>

#include <optional>

// Where the player pictures (photos, blobs) come from: the authenticated image cache. Views get
// it passed down; without one they show no picture. A picture that changed on the server under
// the same path is announced with `pictureForgotten`, so views showing it ask again.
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

Q_SIGNALS:
    // The picture at `path` is stale; the next `image` of it brings the new one.
    void pictureForgotten(const QString &path);
};
