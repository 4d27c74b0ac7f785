#include "KeychainTokenStore.h"

#include "Morvane/Backend/APIError.h"

#include <QStringDecoder>

namespace Morvane {

KeychainTokenStore::KeychainTokenStore(std::shared_ptr<KeychainBackend> backend) : m_backend(std::move(backend)) {}

// Each call holds its own reference to the backend: the store may go while the keychain answers.

QCoro::Task<std::optional<QString>> KeychainTokenStore::token() const
{
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    const QList<KeychainEntry> entries = co_await backend->entries();
    if (entries.isEmpty())
        co_return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(entries.first().data);
    // Bytes that are not UTF-8 are no token; the item stays until the next save replaces it.
    if (utf8.hasError())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<> KeychainTokenStore::save(QString token)
{
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    co_await backend->remove();
    const qint32 status = co_await backend->add(token.toUtf8());
    if (status != 0)
        throw APIError::transport(QStringLiteral("Keychain status %1").arg(status));
}

QCoro::Task<> KeychainTokenStore::remove()
{
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    co_await backend->remove();
}

} // namespace Morvane
