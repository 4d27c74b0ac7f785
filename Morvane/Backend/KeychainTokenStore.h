#pragma once

#include "Morvane/Backend/TokenStore.h"

#include <QByteArray>
#include <QFuture>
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

// What a look-up found: the item's secret (at most one entry), or why the keychain could not say.
struct KeychainLookup
{
    QList<KeychainEntry> entries;
    std::optional<KeyringFailure> failure; // set: `entries` is empty

    bool operator==(const KeychainLookup &) const = default;
};

// The keychain calls the token store needs, for the one session item, each awaited. Statuses
// are 32-bit signed numbers, zero for success.
class KeychainBackend
{
public:
    // The status of a write the locked keyring turned down.
    static constexpr qint32 lockedStatus = -25308;

    virtual ~KeychainBackend() = default;

    virtual QCoro::Task<KeychainLookup> entries() const = 0;
    // Stores the item, replacing one that is there, in one step.
    virtual QCoro::Task<qint32> add(QByteArray data) = 0;
    virtual QCoro::Task<qint32> remove() = 0;
    // The next look-up may ask the user to unlock a locked item (once).
    virtual void allowUnlock() {}
};

// The session token in the keychain. A cheap value; every read asks the keychain again. Writes
// (save, remove) run one after the other in the order they were called, so a sign-out's delete
// still under way can never take a newer sign-in's token with it.
class KeychainTokenStore final : public TokenStore
{
public:
    explicit KeychainTokenStore(std::shared_ptr<KeychainBackend> backend);

    QCoro::Task<TokenRead> read() const override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> remove() override;
    void allowUnlock() override;

    const std::shared_ptr<KeychainBackend> &backend() const { return m_backend; }

private:
    // The writes in order, and how many removals are not yet through.
    struct Writes
    {
        QFuture<void> last;
        int removals = 0;
    };

    std::shared_ptr<KeychainBackend> m_backend;
    std::shared_ptr<Writes> m_writes;
};

} // namespace Morvane
