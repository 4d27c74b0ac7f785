#include "SecretServiceKeychain.h"

#include "Morvane/Backend/BackendLog.h"

#include <libsecret/secret.h>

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

QList<KeychainEntry> SecretServiceKeychain::entries() const
{
    GError *raw = nullptr;
    ValuePtr value(secret_password_lookup_binary_sync(schema(), nullptr, &raw, "service", m_service.constData(),
                                                      "account", kAccount, nullptr));
    ErrorPtr error(raw);
    if (error) {
        failure("lookup", error.get());
        return {};
    }
    if (!value)
        return {};
    gsize length = 0;
    const gchar *bytes = secret_value_get(value.get(), &length);
    return {KeychainEntry{QByteArray(bytes, qsizetype(length))}};
}

qint32 SecretServiceKeychain::add(const QByteArray &data)
{
    ValuePtr value(secret_value_new(data.constData(), data.size(), "text/plain"));
    GError *raw = nullptr;
    const gboolean stored = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, m_service.constData(), value.get(), nullptr, &raw, "service",
        m_service.constData(), "account", kAccount, nullptr);
    ErrorPtr error(raw);
    if (!stored || error)
        return failure("store", error.get());
    return 0;
}

qint32 SecretServiceKeychain::remove()
{
    GError *raw = nullptr;
    secret_password_clear_sync(schema(), nullptr, &raw, "service", m_service.constData(), "account", kAccount, nullptr);
    ErrorPtr error(raw);
    if (error)
        return failure("clear", error.get());
    return 0;
}

} // namespace Morvane
