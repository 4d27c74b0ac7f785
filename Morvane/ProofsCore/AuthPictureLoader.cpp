/*
 * Fetches pictures through `AuthImageLoader` and turns a null image, an exception, a missing
 * loader or a cache cleared meanwhile into the same answer: none.
 */
#include "AuthPictureLoader.h"

#include "AuthImageLoader.h"

namespace Morvane {

AuthPictureLoader::AuthPictureLoader(AuthImageLoader *images, QObject *parent)
    : PictureLoader(parent)
    , m_images(images)
{
    if (images)
        connect(images, &AuthImageLoader::forgotten, this, &PictureLoader::pictureForgotten);
}

QCoro::Task<std::optional<QImage>> AuthPictureLoader::image(QString path)
{
    QPointer<AuthImageLoader> images(m_images);
    if (!images || path.isEmpty())
        co_return std::nullopt;
    // Compared again after the wait: if it was 3 and one `clear` ran meanwhile, it is 4 and the
    // picture is dropped.
    const qint64 generation = images->generation();
    QImage picture;
    try {
        QCoro::Task<QImage> loading = images->image(std::move(path));
        picture = co_await loading;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!images || images->generation() != generation || picture.isNull())
        co_return std::nullopt;
    co_return picture;
}

} // namespace Morvane
