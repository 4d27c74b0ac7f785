#pragma once

#include <QMetaType>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// Why the keyring gave no answer about the token.
struct KeyringFailure
{
    enum class Reason {
        locked, // locked, and no unlock was asked for (or the user turned it down)
        failed, // the Secret Service refused, is missing or did not answer in time
    };

    Reason reason = Reason::failed;
    QString detail; // the library's message, for the log (never the secret)

    bool operator==(const KeyringFailure &) const = default;
};

// A read of the token store: the token, none, or the keyring could not say.
struct TokenRead
{
    std::optional<QString> token;
    std::optional<KeyringFailure> failure; // set: the keyring is unavailable, `token` is empty

    static TokenRead of(QString token) { return {std::move(token), std::nullopt}; }
    static TokenRead none() { return {}; }
    static TokenRead unavailable(KeyringFailure failure) { return {std::nullopt, std::move(failure)}; }

    bool isUnavailable() const { return failure.has_value(); }

    bool operator==(const TokenRead &) const = default;
};

// Where the session token lives. Every call is awaited, never a blocking wait: a keyring that
// asks the user to unlock it must not freeze the window. No implementation keeps a copy.
class TokenStore
{
public:
    virtual ~TokenStore() = default;

    // The three-way answer. Never throws. A locked keyring answers unavailable at once, without
    // asking the user, unless an unlock was allowed (`allowUnlock`).
    virtual QCoro::Task<TokenRead> read() const = 0;
    // Replaces the stored token in one step. Throws APIError (keyring) when it cannot be stored.
    virtual QCoro::Task<> save(QString token) = 0;
    // Removes the token. Never fails, also when there is none. Reads answer none from the call on.
    virtual QCoro::Task<> remove() = 0;
    // The next read may ask the user to unlock a locked keyring, once: for a user's action,
    // never for a timer.
    virtual void allowUnlock() {}

    // The token, or nothing when there is none or the keyring is unavailable.
    QCoro::Task<std::optional<QString>> token() const
    {
        const TokenRead answer = co_await read();
        co_return answer.token;
    }
};

} // namespace Morvane

Q_DECLARE_METATYPE(Morvane::TokenRead)
