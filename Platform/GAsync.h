#pragma once

// Awaits one asynchronous GLib call, for code over GLib libraries (libsecret):
//
//   Platform::GAsyncResultPtr done = co_await Platform::gasync([&](GAsyncReadyCallback cb, gpointer data) {
//       secret_service_get(SECRET_SERVICE_NONE, nullptr, cb, data);
//   });
//   SecretService *service = secret_service_get_finish(done.get(), &error);
//
// The answer comes through GLib's default main context, which Qt's event loop runs on the main
// thread; the caller's event loop keeps turning meanwhile. The callback owns what it touches, so
// an awaiting side that is gone by then leaves nothing dangling.

#include <gio/gio.h>

#include <QFuture>
#include <QPromise>

#include <QCoroFuture>
#include <QCoroTask>

#include <memory>

namespace Platform {

using GAsyncResultPtr = std::shared_ptr<GAsyncResult>;

template <typename Start> QCoro::Task<GAsyncResultPtr> gasync(Start start)
{
    auto promise = std::make_unique<QPromise<GAsyncResultPtr>>();
    QFuture<GAsyncResultPtr> answer = promise->future();
    promise->start();
    start(
        [](GObject *, GAsyncResult *result, gpointer data) {
            std::unique_ptr<QPromise<GAsyncResultPtr>> done(static_cast<QPromise<GAsyncResultPtr> *>(data));
            g_object_ref(result);
            done->addResult(GAsyncResultPtr(result, [](GAsyncResult *r) { g_object_unref(r); }));
            done->finish();
        },
        static_cast<gpointer>(promise.release()));
    co_return co_await answer;
}

} // namespace Platform
