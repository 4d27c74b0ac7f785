#pragma once

#include "Morvane/Brand/PictureLoader.h"

#include <QPointer>

namespace Morvane {

class AuthImageLoader;

// The player pictures of the views, from the session's authenticated image cache. Passes the
// cache's `forgotten` on as `pictureForgotten`. An answer that arrives after the cache was
// cleared (a sign-out meanwhile) is dropped: it belonged to the earlier sign-in.
class AuthPictureLoader final : public PictureLoader
{
    Q_OBJECT

public:
    // `images` may go away first; then every picture is none.
    explicit AuthPictureLoader(AuthImageLoader *images, QObject *parent = nullptr);

    QCoro::Task<std::optional<QImage>> image(QString path) override;

private:
    QPointer<AuthImageLoader> m_images;
};

} // namespace Morvane
