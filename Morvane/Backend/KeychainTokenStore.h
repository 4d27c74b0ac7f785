#pragma once

#include "Morvane/Backend/TokenStore.h"

#include <QByteArray>
#include <QList>

#include <QCoroTask>

#include <memory>

namespace Morvane {

// One stored secret as read back.
struct KeychainEntry
{
    QByteArray data;

    bool operator==(const KeychainEntry &) const = default;
};

// The keychain calls the token store needs, for the one session item, each awaited. Statuses
// are 32-bit signed numbers, zero for success.
class KeychainBackend
{
public:
    virtual ~KeychainBackend() = default;

    // The item's secret (at most one entry); empty when there is none or the keychain fails.
    virtual QCoro::Task<QList<KeychainEntry>> entries() const = 0;
    virtual QCoro::Task<qint32> add(QByteArray data) = 0;
    virtual QCoro::Task<qint32> remove() = 0;
};

// The session token in the keychain. A cheap value; every call asks the keychain again.
class KeychainTokenStore final : public TokenStore
{
public:
    explicit KeychainTokenStore(std::shared_ptr<KeychainBackend> backend);

    QCoro::Task<std::optional<QString>> token() const override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> remove() override;

    const std::shared_ptr<KeychainBackend> &backend() const { return m_backend; }

private:
    std::shared_ptr<KeychainBackend> m_backend;
};

} // namespace Morvane
