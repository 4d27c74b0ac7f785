#include "ScreenshotPortal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QUrl>

#include <QCoroDBusPendingCall>
#include <QCoroSignal>

#include <memory>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcScreenshot, "app.morvane.proofs.screenshot")

namespace Morvane {
namespace {

constexpr auto kRequestInterface = "org.freedesktop.portal.Request";

} // namespace

QString ScreenshotPortal::requestPath(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName;
    if (sender.startsWith(u':'))
        sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
}

QCoro::Task<std::optional<QString>> ScreenshotPortal::take(QDBusConnection bus, QString parentWindow)
{
    if (!bus.isConnected())
        co_return std::nullopt;
    const QString token = u"morvane"_s + QString::number(QRandomGenerator::global()->generate64(), 16);
    QString request = requestPath(bus.baseService(), token);

    // Owned here; the connections end with it.
    auto waiter = std::make_unique<PortalResponse>();
    QDBusServiceWatcher watcher(QString::fromLatin1(service), bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, waiter.get(), &PortalResponse::onVanished);
    const auto subscribe = [&](const QString &requestObject) {
        return bus.connect(QString::fromLatin1(service), requestObject, QString::fromLatin1(kRequestInterface),
                           u"Response"_s, waiter.get(), SLOT(onResponse(uint, QVariantMap)));
    };
    if (!subscribe(request)) {
        qCWarning(lcScreenshot) << "Could not follow the screenshot request";
        co_return std::nullopt;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       u"org.freedesktop.portal.Screenshot"_s, u"Screenshot"_s);
    call << parentWindow << QVariantMap{{u"handle_token"_s, token}, {u"interactive"_s, true}};
    // Interactive: the user takes as long as they like; the portal answers the call at once.
    const QDBusPendingCall pending = bus.asyncCall(call, 30'000);
    QDBusPendingReply<QDBusObjectPath> reply = co_await pending;
    if (reply.isError()) {
        qCInfo(lcScreenshot).noquote() << "No screenshot portal:" << reply.error().name();
        co_return std::nullopt;
    }
    if (const QString given = reply.value().path(); given != request) {
        // An older portal names its own request object: follow that one instead.
        bus.disconnect(QString::fromLatin1(service), request, QString::fromLatin1(kRequestInterface), u"Response"_s,
                       waiter.get(), SLOT(onResponse(uint, QVariantMap)));
        request = given;
        subscribe(request);
    }
    if (!waiter->hasAnswer) {
        auto answered = qCoro(waiter.get(), &PortalResponse::answered);
        co_await answered;
    }
    bus.disconnect(QString::fromLatin1(service), request, QString::fromLatin1(kRequestInterface), u"Response"_s,
                   waiter.get(), SLOT(onResponse(uint, QVariantMap)));
    if (waiter->response != 0) // 1: cancelled, 2: failed or gone
        co_return std::nullopt;
    const QUrl uri(waiter->results.value(u"uri"_s).toString());
    if (!uri.isLocalFile()) {
        qCWarning(lcScreenshot) << "The screenshot portal gave no local file";
        co_return std::nullopt;
    }
    co_return uri.toLocalFile();
}

} // namespace Morvane
