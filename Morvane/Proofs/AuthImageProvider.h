#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QUrl>

namespace Morvane {

class AuthImageLoader;

// Hands the pictures of the authenticated image cache to QML images: the source
// "image://morvane-images/" followed by the percent-encoded server path. QML asks on its image
// reader thread; the cache is asked on the main thread and its answer handed back under a lock.
// A path the cache cannot give (or no cache at all) ends the image in an error: callers show
// their placeholder. Images are made with `cache: false`, so a picture the cache forgot is
// asked for again.
class AuthImageProvider : public QQuickAsyncImageProvider
{
public:
    // `loader` lives on the main thread; it may be null (then every picture fails).
    explicit AuthImageProvider(AuthImageLoader *loader);

    static constexpr auto providerId = "morvane-images";
    // Puts a provider over `loader` into `engine` (which owns it).
    static void install(class QQmlEngine *engine, AuthImageLoader *loader);
    // The image source of a server path.
    static QUrl source(const QString &path);
    // The server path of an image id (the part of the source after the provider's name).
    static QString pathOf(const QString &id);
    // What an image asked for at `requestedSize` (its sourceSize) gets: the picture scaled down
    // just enough to still cover that box, so a thumbnail cropped to it stays sharp; a picture
    // already small enough, or a request without both sides, gets the picture as it is.
    static QImage scaledDown(const QImage &image, const QSize &requestedSize);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    QPointer<AuthImageLoader> m_loader; // read only on the main thread
    QObject *m_mainContext;             // a main-thread object to queue the requests on
};

} // namespace Morvane
