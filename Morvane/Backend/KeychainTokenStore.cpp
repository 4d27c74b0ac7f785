#include "KeychainTokenStore.h"

#include "Morvane/Backend/APIError.h"

#include <QPromise>
#include <QStringDecoder>

#include <QCoroFuture>

namespace Morvane {

namespace {

// Marks a write as done, also when it throws.
struct WriteDone
{
    std::shared_ptr<QPromise<void>> promise;

    explicit WriteDone(std::shared_ptr<QPromise<void>> p) : promise(std::move(p)) {}
    WriteDone(WriteDone &&) = default;
    WriteDone(const WriteDone &) = delete;
    WriteDone &operator=(const WriteDone &) = delete;
    ~WriteDone()
    {
        if (promise)
            promise->finish();
    }
};

// Waits for the writes called before this one, then takes its place in the line.
QCoro::Task<WriteDone> takeTurn(QFuture<void> &last)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> before = last;
    last = promise->future();
    if (before.isValid() && !before.isFinished())
        co_await before;
    co_return WriteDone{std::move(promise)};
}

} // namespace

KeychainTokenStore::KeychainTokenStore(std::shared_ptr<KeychainBackend> backend)
    : m_backend(std::move(backend))
    , m_writes(std::make_shared<Writes>())
{
}

// Each call holds its own references: the store may go while the keychain answers.

QCoro::Task<TokenRead> KeychainTokenStore::read() const
{
    const std::shared_ptr<Writes> writes = m_writes;
    // A sign-out is through for everyone at once; the keyring catches up behind.
    if (writes->removals > 0)
        co_return TokenRead::none();
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    const KeychainLookup lookup = co_await backend->entries();
    if (writes->removals > 0)
        co_return TokenRead::none();
    if (lookup.failure)
        co_return TokenRead::unavailable(*lookup.failure);
    if (lookup.entries.isEmpty())
        co_return TokenRead::none();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(lookup.entries.first().data);
    // Bytes that are not UTF-8 are no token; the item stays until the next save replaces it.
    if (utf8.hasError())
        co_return TokenRead::none();
    co_return TokenRead::of(std::move(text));
}

QCoro::Task<> KeychainTokenStore::save(QString token)
{
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    const std::shared_ptr<Writes> writes = m_writes;
    const WriteDone turn = co_await takeTurn(writes->last);
    // One replacing add: there is never a moment without a token.
    const qint32 status = co_await backend->add(token.toUtf8());
    if (status != 0) {
        const QString description = QStringLiteral("Keychain status %1").arg(status);
        throw APIError::keyring(KeyringFailure{status == KeychainBackend::lockedStatus ? KeyringFailure::Reason::locked
                                                                                       : KeyringFailure::Reason::failed,
                                               description});
    }
}

QCoro::Task<> KeychainTokenStore::remove()
{
    const std::shared_ptr<KeychainBackend> backend = m_backend;
    const std::shared_ptr<Writes> writes = m_writes;
    ++writes->removals;
    {
        const WriteDone turn = co_await takeTurn(writes->last);
        co_await backend->remove();
    }
    --writes->removals;
}

void KeychainTokenStore::allowUnlock() { m_backend->allowUnlock(); }

} // namespace Morvane
