#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace Morvane {

// Where the session token lives. Every call is awaited, never a blocking wait: a keyring that
// asks the user to unlock it must not freeze the window. No implementation keeps a copy.
class TokenStore
{
public:
    virtual ~TokenStore() = default;

    // The stored token, or nothing. Never fails.
    virtual QCoro::Task<std::optional<QString>> token() const = 0;
    // Replaces the stored token. Throws APIError (transport) when it cannot be stored.
    virtual QCoro::Task<> save(QString token) = 0;
    // Removes the token. Never fails, also when there is none.
    virtual QCoro::Task<> remove() = 0;
};

} // namespace Morvane
