#pragma once

#include "Morvane/Backend/KeychainTokenStore.h"

#include <QString>

namespace Morvane {

// The keychain seam over the Secret Service (libsecret, synchronous calls, callable from any
// thread). One item of our own schema with the attributes "service" and "account" = "token".
// A failed call's status is the GLib error code (never zero); its message goes to the log.
class SecretServiceKeychain final : public KeychainBackend
{
public:
    // The bundle identifier followed by ".session".
    static QString defaultService();

    explicit SecretServiceKeychain(QString service = defaultService());

    QList<KeychainEntry> entries() const override;
    qint32 add(const QByteArray &data) override;
    qint32 remove() override;

private:
    QByteArray m_service;
};

} // namespace Morvane
