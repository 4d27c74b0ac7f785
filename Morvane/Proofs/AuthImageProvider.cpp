#include "AuthImageProvider.h"

#include "Morvane/ProofsCore/AuthImageLoader.h"

#include <QCoreApplication>
#include <QRecursiveMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQuickTextureFactory>

#include <memory>

using namespace Qt::StringLiterals;

namespace Morvane {
namespace {

// What the main thread and the reader thread share of one request.
struct Handover
{
    QRecursiveMutex lock; // recursive: a direct slot of `finished` may delete the response
    QImage image;
    bool done = false;
    class Response *response = nullptr; // cleared when the response goes
};

class Response : public QQuickImageResponse
{
public:
    explicit Response(std::shared_ptr<Handover> handover)
        : m_handover(std::move(handover))
    {
        m_handover->response = this;
    }
    ~Response() override
    {
        const QMutexLocker locker(&m_handover->lock);
        m_handover->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        const QMutexLocker locker(&m_handover->lock);
        return m_handover->image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_handover->image);
    }
    QString errorString() const override
    {
        const QMutexLocker locker(&m_handover->lock);
        return m_handover->done && m_handover->image.isNull() ? u"No picture for this path"_s : QString();
    }

private:
    std::shared_ptr<Handover> m_handover;
};

// Stores the answer and tells the reader, whose connection to `finished` is queued onto its
// own thread; a response that already went is left alone.
void deliver(const std::shared_ptr<Handover> &handover, QImage image)
{
    const QMutexLocker locker(&handover->lock);
    handover->image = std::move(image);
    handover->done = true;
    if (handover->response)
        Q_EMIT handover->response->finished();
}

QCoro::Task<> answer(QPointer<AuthImageLoader> loader, QString path, QSize requestedSize,
                     std::shared_ptr<Handover> handover)
{
    QImage image;
    if (loader && !path.isEmpty()) {
        QCoro::Task<QImage> loading = loader->image(path);
        image = co_await loading;
    }
    deliver(handover, AuthImageProvider::scaledDown(image, requestedSize));
}

} // namespace

QImage AuthImageProvider::scaledDown(const QImage &image, const QSize &requestedSize)
{
    if (image.isNull() || requestedSize.width() <= 0 || requestedSize.height() <= 0)
        return image;
    const QSize target = image.size().scaled(requestedSize, Qt::KeepAspectRatioByExpanding);
    if (target.width() >= image.width() || target.height() >= image.height())
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

AuthImageProvider::AuthImageProvider(AuthImageLoader *loader)
    : m_loader(loader)
    , m_mainContext(loader ? static_cast<QObject *>(loader) : QCoreApplication::instance())
{
}

void AuthImageProvider::install(QQmlEngine *engine, AuthImageLoader *loader)
{
    engine->addImageProvider(QString::fromLatin1(providerId), new AuthImageProvider(loader));
}

QUrl AuthImageProvider::source(const QString &path)
{
    return QUrl(u"image://"_s + QLatin1String(providerId) + u'/'
                + QString::fromLatin1(QUrl::toPercentEncoding(path)));
}

QString AuthImageProvider::pathOf(const QString &id)
{
    return QUrl::fromPercentEncoding(id.toUtf8());
}

QQuickImageResponse *AuthImageProvider::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    auto handover = std::make_shared<Handover>();
    auto *response = new Response(handover);
    const QString path = pathOf(id);
    // The cache belongs to the main thread: the request starts there. A cancelled response
    // still gets its answer (QML needs `finished` to clean up); it is simply not shown.
    const bool queued = QMetaObject::invokeMethod(
        m_mainContext,
        [loader = m_loader, path, requestedSize, handover] { answer(loader, path, requestedSize, handover); },
        Qt::QueuedConnection);
    if (!queued)
        deliver(handover, QImage());
    return response;
}

} // namespace Morvane
