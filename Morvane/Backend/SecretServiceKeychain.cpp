/*
 * Keeps one secret in the Secret Service and answers the keychain calls with it. Each step starts
 * an asynchronous libsecret function through Platform::gasync, awaits the result and hands it to
 * the matching finish function, whose owned pointers go into a unique_ptr. entries() goes from the
 * service to the item's path and on to the secret, while add() and remove() use the simpler
 * password calls. They all describe the item with the same schema and attributes, which is how a
 * look-up finds what add() stored.
 */
#include "SecretServiceKeychain.h"

#include "Morvane/Backend/BackendLog.h"
#include "Platform/GAsync.h"

#define SECRET_API_SUBJECT_TO_CHANGE // the look-up by object paths, to see a locked item without unlocking it
#include <libsecret/secret.h>

#include <memory>
#include <utility>

namespace Morvane {

namespace {

const SecretSchema *schema()
{
    // Static, since asynchronous calls receive the pointer and may still use it after the caller
    // has moved on. With SECRET_SCHEMA_NONE the schema name takes part in matching too, and the
    // nullptr row ends the attribute list.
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

struct ObjectUnref
{
    void operator()(gpointer o) const { g_object_unref(o); }
};
using ServicePtr = std::unique_ptr<SecretService, ObjectUnref>;

struct TableUnref
{
    void operator()(GHashTable *t) const { g_hash_table_unref(t); }
};
using TablePtr = std::unique_ptr<GHashTable, TableUnref>;

// Frees the strings as well as the array. The element type is gchar *, so get() gives the gchar **
// that libsecret works with.
struct StrvFree
{
    void operator()(gchar **v) const { g_strfreev(v); }
};
using StrvPtr = std::unique_ptr<gchar *, StrvFree>;

bool isLocked(const GError *error)
{
    // GLib error codes are unique only within their domain, so the code means nothing until the
    // domain matches.
    return error && error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED;
}

// The status of a failed call, logged with the library's message (which never holds the secret).
qint32 failure(const char *what, const GError *error)
{
    qCWarning(lcBackend, "Secret Service %s failed: %s", what, error ? error->message : "unknown error");
    if (isLocked(error))
        return KeychainBackend::lockedStatus;
    // Must not be 0, which add() and remove() return for success. G_IO_ERROR_FAILED, for one, has
    // code 0 and comes out as -1, as does a failure without an error object.
    return error && error->code != 0 ? qint32(error->code) : -1;
}

KeychainLookup unavailable(const char *what, const GError *error)
{
    // Called for its log line only; a look-up reports a reason instead of the status.
    failure(what, error);
    const auto reason = isLocked(error) ? KeyringFailure::Reason::locked : KeyringFailure::Reason::failed;
    return {{}, KeyringFailure{reason, QString::fromUtf8(error ? error->message : "unknown error")}};
}

KeychainLookup lockedItem()
{
    qCInfo(lcBackend, "The session token is in a locked keyring");
    return {{}, KeyringFailure{KeyringFailure::Reason::locked, QStringLiteral("The item is locked")}};
}

// A null array and one that holds just its terminator both count as no match.
bool hasPath(gchar *const *paths) { return paths && paths[0]; }

} // namespace

QString SecretServiceKeychain::defaultService() { return QStringLiteral(MORVANE_BUNDLE_ID ".session"); }

SecretServiceKeychain::SecretServiceKeychain(QString service) : m_service(service.toUtf8()) {}

// The look-up in steps, each awaited: the service, the item's path (locked or not), an unlock
// when one was allowed, then the secret. Everything a step needs is held by this frame.
QCoro::Task<KeychainLookup> SecretServiceKeychain::entries() const
{
    // Copied before the first await, so that the later steps read no member and do not depend on
    // this object still being there.
    const QByteArray serviceName = m_service;
    // The permit is for the read that comes next, whatever it finds: a later one (a timer's) asks nobody.
    const bool mayUnlock = std::exchange(*m_unlockAllowed, false);
    GError *raw = nullptr;

    const Platform::GAsyncResultPtr connected = co_await Platform::gasync(
        [](GAsyncReadyCallback done, gpointer data) { secret_service_get(SECRET_SERVICE_NONE, nullptr, done, data); });
    ServicePtr service(secret_service_get_finish(connected.get(), &raw));
    // GLib wants the error pointer null on entry. Moving the error out gives it an owner and
    // clears raw for the next finish call; the later resets do the same.
    ErrorPtr error(std::exchange(raw, nullptr));
    if (!service)
        co_return unavailable("connection", error.get());

    const TablePtr attributes(
        secret_attributes_build(schema(), "service", serviceName.constData(), "account", kAccount, nullptr));
    const Platform::GAsyncResultPtr searched = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer data) {
        secret_service_search_for_dbus_paths(service.get(), schema(), attributes.get(), nullptr, done, data);
    });
    gchar **unlockedRaw = nullptr;
    gchar **lockedRaw = nullptr;
    const gboolean found =
        secret_service_search_for_dbus_paths_finish(service.get(), searched.get(), &unlockedRaw, &lockedRaw, &raw);
    // Both arrays get their owner before the result is checked, so the early returns free them
    // too.
    const StrvPtr unlocked(unlockedRaw);
    StrvPtr locked(lockedRaw);
    error.reset(std::exchange(raw, nullptr));
    if (!found || error)
        co_return unavailable("search", error.get());

    QByteArray path;
    // An unlocked match wins: with one unlocked and one locked item, the unlocked one is read and
    // nobody is asked. Only the first path of a list is used.
    if (hasPath(unlocked.get())) {
        path = unlocked.get()[0];
    } else if (hasPath(locked.get())) {
        // Ask the user only when allowed.
        if (!mayUnlock)
            co_return lockedItem();
        const Platform::GAsyncResultPtr unlocking = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer data) {
            secret_service_unlock_dbus_paths(service.get(), const_cast<const gchar **>(locked.get()), nullptr, done, data);
        });
        gchar **nowRaw = nullptr;
        const gint count = secret_service_unlock_dbus_paths_finish(service.get(), unlocking.get(), &nowRaw, &raw);
        const StrvPtr now(nowRaw);
        error.reset(std::exchange(raw, nullptr));
        if (error)
            co_return unavailable("unlock", error.get());
        // A refusal arrives without an error, so the count and the returned paths have to tell it
        // apart from success.
        if (count <= 0 || !hasPath(now.get()))
            co_return lockedItem(); // the user turned the unlock down
        path = now.get()[0];
    } else {
        // No item at all is an answer, not a failure: the token store reads it as no token rather
        // than as an unavailable keyring.
        co_return KeychainLookup{};
    }

    const Platform::GAsyncResultPtr read = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer data) {
        secret_service_get_secret_for_dbus_path(service.get(), path.constData(), nullptr, done, data);
    });
    const ValuePtr value(secret_service_get_secret_for_dbus_path_finish(service.get(), read.get(), &raw));
    error.reset(std::exchange(raw, nullptr));
    if (error)
        co_return unavailable("lookup", error.get());
    if (!value)
        co_return lockedItem(); // locked again meanwhile
    gsize length = 0;
    // The bytes belong to value and go with it, so the QByteArray below copies them, by length
    // rather than up to a zero byte.
    const gchar *bytes = secret_value_get(value.get(), &length);
    co_return KeychainLookup{{KeychainEntry{QByteArray(bytes, qsizetype(length))}}, std::nullopt};
}

// libsecret stores with "replace": the new secret takes the old item's place in one step.
QCoro::Task<qint32> SecretServiceKeychain::add(QByteArray data)
{
    const QByteArray serviceName = m_service;
    ValuePtr value(secret_value_new(data.constData(), data.size(), "text/plain"));
    const Platform::GAsyncResultPtr stored = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer user) {
        // serviceName is passed twice, as the item's visible label and as the attribute it is
        // found by. The last nullptr ends the variadic attribute list.
        secret_password_store_binary(schema(), SECRET_COLLECTION_DEFAULT, serviceName.constData(), value.get(),
                                     nullptr, done, user, "service", serviceName.constData(), "account", kAccount,
                                     nullptr);
    });
    GError *raw = nullptr;
    const gboolean ok = secret_password_store_finish(stored.get(), &raw);
    const ErrorPtr error(raw);
    co_return !ok || error ? failure("store", error.get()) : 0;
}

QCoro::Task<qint32> SecretServiceKeychain::remove()
{
    const QByteArray serviceName = m_service;
    const Platform::GAsyncResultPtr cleared = co_await Platform::gasync([&](GAsyncReadyCallback done, gpointer user) {
        secret_password_clear(schema(), nullptr, done, user, "service", serviceName.constData(), "account", kAccount,
                              nullptr);
    });
    GError *raw = nullptr;
    // The returned boolean only says whether something was removed. It is ignored, so clearing
    // when no item exists counts as success and gives 0.
    secret_password_clear_finish(cleared.get(), &raw);
    const ErrorPtr error(raw);
    co_return error ? failure("clear", error.get()) : 0;
}

} // namespace Morvane
