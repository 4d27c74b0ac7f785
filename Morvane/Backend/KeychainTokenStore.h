#pragma once

#include "Morvane/Backend/TokenStore.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Morvane {

// One stored secret as read back.
struct KeychainEntry
{
    QByteArray data;

    bool operator==(const KeychainEntry &) const = default;
};

// The keychain calls the token store needs, for the one session item. Statuses are 32-bit
// signed numbers, zero for success.
class KeychainBackend
{
public:
    virtual ~KeychainBackend() = default;

    // The item's secret (at most one entry); empty when there is none or the keychain fails.
    virtual QList<KeychainEntry> entries() const = 0;
    virtual qint32 add(const QByteArray &data) = 0;
    virtual qint32 remove() = 0;
};

// The session token in the keychain. A cheap value; every call asks the keychain again.
class KeychainTokenStore final : public TokenStore
{
public:
    explicit KeychainTokenStore(std::shared_ptr<KeychainBackend> backend);

    std::optional<QString> token() const override;
    void save(const QString &token) override;
    void remove() override;

    const std::shared_ptr<KeychainBackend> &backend() const { return m_backend; }

private:
    std::shared_ptr<KeychainBackend> m_backend;
};

} // namespace Morvane
