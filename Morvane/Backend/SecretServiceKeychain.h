#pragma once

#include "Morvane/Backend/KeychainTokenStore.h"

#include <QString>

#include <memory>

namespace Morvane {

// The keychain seam over the Secret Service: libsecret's asynchronous calls only, so the calling
// thread's event loop turns while the service answers (or waits for the user to unlock the
// keyring). One item of our own schema with the attributes "service" and "account" = "token".
// A look-up never asks to unlock a locked item unless `allowUnlock` came just before it: it
// answers "locked" at once. A failed call's status is the GLib error code (never zero), a locked
// keyring's `lockedStatus`; its message goes to the log.
class SecretServiceKeychain final : public KeychainBackend
{
public:
    // The bundle identifier followed by ".session".
    static QString defaultService();

    explicit SecretServiceKeychain(QString service = defaultService());

    QCoro::Task<KeychainLookup> entries() const override;
    QCoro::Task<qint32> add(QByteArray data) override;
    QCoro::Task<qint32> remove() override;
    void allowUnlock() override { *m_unlockAllowed = true; }

private:
    QByteArray m_service;
    std::shared_ptr<bool> m_unlockAllowed = std::make_shared<bool>(false);
};

} // namespace Morvane
