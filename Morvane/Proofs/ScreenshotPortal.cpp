/*
 * Asks the desktop portal for a screenshot and turns its reply into a local path. `take` sorts the
 * outcome in steps: portal not reached, an answer other than success, a result that is no local
 * file, and only then the path.
 */
#include "ScreenshotPortal.h"

#include "Platform/DesktopPortal.h"

#include <QLoggingCategory>
#include <QUrl>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcScreenshot, "app.morvane.proofs.screenshot")

namespace Morvane {

QString ScreenshotPortal::requestPath(const QString &uniqueName, const QString &token)
{
    return Platform::DesktopPortal::requestPath(uniqueName, token);
}

QCoro::Task<std::optional<QString>> ScreenshotPortal::take(QDBusConnection bus, QString parentWindow)
{
    // Interactive: the user takes as long as they like.
    QCoro::Task<Platform::DesktopPortal::Reply> asking = Platform::DesktopPortal::request(
        std::move(bus), u"org.freedesktop.portal.Screenshot"_s, u"Screenshot"_s, {parentWindow},
        {{u"interactive"_s, true}});
    const Platform::DesktopPortal::Reply reply = co_await asking;
    if (!reply.reached) {
        qCInfo(lcScreenshot).noquote() << "No screenshot portal:" << reply.error;
        co_return std::nullopt;
    }
    if (reply.response != Platform::DesktopPortal::success) // cancelled, failed or gone
        co_return std::nullopt;
    // A reply without "uri" gives an empty URL, which is no local file either, so it ends in the
    // warning below and not in an empty path.
    const QUrl uri(reply.results.value(u"uri"_s).toString());
    if (!uri.isLocalFile()) {
        qCWarning(lcScreenshot) << "The screenshot portal gave no local file";
        co_return std::nullopt;
    }
    co_return uri.toLocalFile();
}

} // namespace Morvane
