#pragma once

#include <QString>

#include <optional>

namespace Morvane {

// Where the session token lives. Every call is synchronous; no implementation keeps a copy.
class TokenStore
{
public:
    virtual ~TokenStore() = default;

    // The stored token, or nothing. Never fails.
    virtual std::optional<QString> token() const = 0;
    // Replaces the stored token. Throws APIError (transport) when it cannot be stored.
    virtual void save(const QString &token) = 0;
    // Removes the token. Never fails, also when there is none.
    virtual void remove() = 0;
};

} // namespace Morvane
