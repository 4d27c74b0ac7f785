#include "SecretServiceKeychain.h"

#include "Morvane/Backend/BackendLog.h"

#include <libsecret/secret.h>

#include <QFuture>
#include <QPromise>

#include <QCoroFuture>

#include <memory>

namespace Morvane {

namespace {

const SecretSchema *schema()
{
    static const SecretSchema s = {
        MORVANE_BUNDLE_ID,
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &s;
}

constexpr const char *kAccount = "token";

struct ErrorFree
{
    void operator()(GError *e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct ValueUnref
{
    void operator()(SecretValue *v) const { secret_value_unref(v); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

// The status of a failed call, logged with the library's message (which never holds the secret).
qint32 failure(const char *what, const GError *error)
{
    qCWarning(lcBackend, "Secret Service %s failed: %s", what, error ? error->message : "unknown error");
    return error && error->code != 0 ? qint32(error->code) : -1;
}

} // namespace

QString SecretServiceKeychain::defaultService() { return QStringLiteral(MORVANE_BUNDLE_ID ".session"); }

SecretServiceKeychain::SecretServiceKeychain(QString service) : m_service(service.toUtf8()) {}

// Each call hands libsecret a promise that its callback keeps, fulfils and deletes; the caller
// awaits the promise's future. The callback owns everything it touches, so an awaiting side that
// is gone by then leaves nothing dangling.

QCoro::Task<QList<KeychainEntry>> SecretServiceKeychain::entries() const
{
    auto promise = std::make_unique<QPromise<QList<KeychainEntry>>>();
    QFuture<QList<KeychainEntry>> answer = promise->future();
    promise->start();
    secret_password_lookup(
        schema(), nullptr,
        [](GObject *, GAsyncResult *result, gpointer data) {
            std::unique_ptr<QPromise<QList<KeychainEntry>>> promise(static_cast<QPromise<QList<KeychainEntry>> *>(data));
            GError *raw = nullptr;
            ValuePtr value(secret_password_lookup_binary_finish(result, &raw));
            ErrorPtr error(raw);
            QList<KeychainEntry> entries;
            if (error) {
                failure("lookup", error.get());
            } else if (value) {
                gsize length = 0;
                const gchar *bytes = secret_value_get(value.get(), &length);
                entries.append(KeychainEntry{QByteArray(bytes, qsizetype(length))});
            }
            promise->addResult(entries);
            promise->finish();
        },
        promise.release(), "service", m_service.constData(), "account", kAccount, nullptr);
    co_return co_await answer;
}

QCoro::Task<qint32> SecretServiceKeychain::add(QByteArray data)
{
    ValuePtr value(secret_value_new(data.constData(), data.size(), "text/plain"));
    auto promise = std::make_unique<QPromise<qint32>>();
    QFuture<qint32> answer = promise->future();
    promise->start();
    secret_password_store_binary(
        schema(), SECRET_COLLECTION_DEFAULT, m_service.constData(), value.get(), nullptr,
        [](GObject *, GAsyncResult *result, gpointer data) {
            std::unique_ptr<QPromise<qint32>> promise(static_cast<QPromise<qint32> *>(data));
            GError *raw = nullptr;
            const gboolean stored = secret_password_store_finish(result, &raw);
            ErrorPtr error(raw);
            promise->addResult(!stored || error ? failure("store", error.get()) : 0);
            promise->finish();
        },
        promise.release(), "service", m_service.constData(), "account", kAccount, nullptr);
    value.reset(); // libsecret holds its own reference while it stores
    co_return co_await answer;
}

QCoro::Task<qint32> SecretServiceKeychain::remove()
{
    auto promise = std::make_unique<QPromise<qint32>>();
    QFuture<qint32> answer = promise->future();
    promise->start();
    secret_password_clear(
        schema(), nullptr,
        [](GObject *, GAsyncResult *result, gpointer data) {
            std::unique_ptr<QPromise<qint32>> promise(static_cast<QPromise<qint32> *>(data));
            GError *raw = nullptr;
            secret_password_clear_finish(result, &raw);
            ErrorPtr error(raw);
            promise->addResult(error ? failure("clear", error.get()) : 0);
            promise->finish();
        },
        promise.release(), "service", m_service.constData(), "account", kAccount, nullptr);
    co_return co_await answer;
}

} // namespace Morvane
