#include "KeychainTokenStore.h"

#include "Morvane/Backend/APIError.h"

#include <QStringDecoder>

namespace Morvane {

KeychainTokenStore::KeychainTokenStore(std::shared_ptr<KeychainBackend> backend) : m_backend(std::move(backend)) {}

std::optional<QString> KeychainTokenStore::token() const
{
    const auto entries = m_backend->entries();
    if (entries.isEmpty())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(entries.first().data);
    // Bytes that are not UTF-8 are no token; the item stays until the next save replaces it.
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

void KeychainTokenStore::save(const QString &token)
{
    m_backend->remove();
    const qint32 status = m_backend->add(token.toUtf8());
    if (status != 0)
        throw APIError::transport(QStringLiteral("Keychain status %1").arg(status));
}

void KeychainTokenStore::remove() { m_backend->remove(); }

} // namespace Morvane
