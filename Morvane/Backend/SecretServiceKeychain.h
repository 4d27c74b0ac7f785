#pragma once

#include "Morvane/Backend/KeychainTokenStore.h"

#include <QString>

namespace Morvane {

// The keychain seam over the Secret Service: libsecret's asynchronous calls, so the calling
// thread's event loop turns while the service answers (or waits for the user to unlock the
// keyring). Their answers come through GLib's default main context, which Qt's event loop runs on
// the main thread. One item of our own schema with the attributes "service" and "account" =
// "token". A failed call's status is the GLib error code (never zero); its message goes to the log.
class SecretServiceKeychain final : public KeychainBackend
{
public:
    // The bundle identifier followed by ".session".
    static QString defaultService();

    explicit SecretServiceKeychain(QString service = defaultService());

    QCoro::Task<QList<KeychainEntry>> entries() const override;
    QCoro::Task<qint32> add(QByteArray data) override;
    QCoro::Task<qint32> remove() override;

private:
    QByteArray m_service;
};

} // namespace Morvane
