/*
 * Turns a portal call and its later signal into one awaited result. request() picks a random
 * token, works out the object path that belongs to it, subscribes there, makes the call and then
 * waits on a PortalResponse, which either the Response signal or the loss of the service fills in.
 * Failures before the portal accepts the call return early, with reached still false and an error
 * text.
 */
#include "DesktopPortal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QRandomGenerator>

#include <QCoroDBusPendingCall>
#include <QCoroSignal>

#include <memory>

using namespace Qt::StringLiterals;

namespace Platform {
namespace {

constexpr auto kRequestInterface = "org.freedesktop.portal.Request";

} // namespace

QString DesktopPortal::requestPath(const QString &uniqueName, const QString &token)
{
    // A sender of ":1.42" and a token of "morvane5f" end the path in "1_42/morvane5f".
    QString sender = uniqueName;
    if (sender.startsWith(u':'))
        sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
}

QCoro::Task<DesktopPortal::Reply> DesktopPortal::request(QDBusConnection bus, QString interface, QString method,
                                                        QVariantList arguments, QVariantMap options,
                                                        std::chrono::milliseconds callTimeout)
{
    Reply reply;
    if (!bus.isConnected()) {
        reply.error = u"no session bus"_s;
        co_return reply;
    }
    const QString token = u"morvane"_s + QString::number(QRandomGenerator::global()->generate64(), 16);
    QString request = requestPath(bus.baseService(), token);
    const QString portal = QString::fromLatin1(service);
    const QString requestInterface = QString::fromLatin1(kRequestInterface);

    // Owned here; the connections end with it.
    auto waiter = std::make_unique<PortalResponse>();
    // The wait for the answer has no time limit, so without this watcher a portal that quits in
    // the middle of a request would leave it hanging.
    QDBusServiceWatcher watcher(portal, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, waiter.get(), &PortalResponse::onVanished);
    const auto subscribe = [&](const QString &requestObject) {
        return bus.connect(portal, requestObject, requestInterface, u"Response"_s, waiter.get(),
                           SLOT(onResponse(uint, QVariantMap)));
    };
    const auto unsubscribe = [&](const QString &requestObject) {
        bus.disconnect(portal, requestObject, requestInterface, u"Response"_s, waiter.get(),
                       SLOT(onResponse(uint, QVariantMap)));
    };
    if (!subscribe(request)) {
        reply.error = u"the request could not be followed"_s;
        co_return reply;
    }

    // The options map goes last in the argument list, and the token replaces any "handle_token"
    // the caller put in.
    options.insert(u"handle_token"_s, token);
    arguments.append(options);
    QDBusMessage call = QDBusMessage::createMethodCall(portal, QString::fromLatin1(path), interface, method);
    call.setArguments(arguments);
    const QDBusPendingCall pending = bus.asyncCall(call, int(callTimeout.count()));
    QDBusPendingReply<QDBusObjectPath> handle = co_await pending;
    if (handle.isError()) {
        unsubscribe(request);
        reply.error = handle.error().name();
        co_return reply;
    }
    reply.reached = true;
    if (const QString given = handle.value().path(); given != request) {
        // An older portal names its own request object: follow that one instead.
        unsubscribe(request);
        request = given;
        subscribe(request);
    }
    // The answer can arrive while the call's own reply is awaited. The signal has then already
    // fired, and waiting for another would never finish.
    if (!waiter->hasAnswer) {
        auto answered = qCoro(waiter.get(), &PortalResponse::answered);
        co_await answered;
    }
    unsubscribe(request);
    // After the portal has vanished these are the ended code and an empty map, with reached still
    // true.
    reply.response = waiter->response;
    reply.results = waiter->results;
    co_return reply;
}

} // namespace Platform
