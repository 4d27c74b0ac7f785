#pragma once

// An in-memory keychain for unit tests of everything that holds a token store:
//
//   auto keychain = std::make_shared<InMemoryKeychain>();
//   auto store = std::make_shared<KeychainTokenStore>(keychain);
//   keychain->addStatus = -1;                   // the next adds fail with this status
//   keychain->unavailable = KeyringFailure{...}; // look-ups answer that the keyring cannot say
//   keychain->answers = InMemoryKeychain::Answers::onDemand; // only at answer(i) / answerAll()
//
// By default it answers at once (its tasks never wait). Every call sees the keychain as it is
// when it answers. Main thread only.

#include "Morvane/Backend/KeychainTokenStore.h"

#include <QFuture>
#include <QList>
#include <QPromise>

#include <QCoroFuture>

#include <memory>
#include <optional>

namespace Morvane {

class InMemoryKeychain final : public KeychainBackend
{
public:
    static constexpr qint32 itemNotFound = -25300;

    enum class Answers { atOnce, onDemand };

    std::optional<QByteArray> item;
    qint32 addStatus = 0; // non-zero: add stores nothing and answers this
    std::optional<KeyringFailure> unavailable;
    Answers answers = Answers::atOnce;
    int unlocksAllowed = 0; // how often allowUnlock was called

    // The calls waiting for their answer (onDemand), in the order they were made.
    int pending() const { return int(m_pending.size()); }
    // Lets the call at `index` (0: the oldest waiting) answer now.
    void answer(int index)
    {
        std::shared_ptr<QPromise<void>> go = m_pending.takeAt(index);
        go->finish();
    }
    void answerAll()
    {
        while (!m_pending.isEmpty())
            answer(0);
    }

    QCoro::Task<KeychainLookup> entries() const override
    {
        co_await turn();
        if (unavailable)
            co_return KeychainLookup{{}, unavailable};
        if (!item)
            co_return KeychainLookup{};
        co_return KeychainLookup{{KeychainEntry{*item}}, std::nullopt};
    }

    QCoro::Task<qint32> add(QByteArray data) override
    {
        co_await turn();
        if (addStatus != 0)
            co_return addStatus;
        item = data; // like the Secret Service: one item per service and account, replaced
        co_return 0;
    }

    QCoro::Task<qint32> remove() override
    {
        co_await turn();
        if (!item)
            co_return itemNotFound;
        item.reset();
        co_return 0;
    }

    void allowUnlock() override { ++unlocksAllowed; }

private:
    QFuture<void> turn() const
    {
        auto go = std::make_shared<QPromise<void>>();
        go->start();
        QFuture<void> future = go->future();
        switch (answers) {
        case Answers::atOnce:
            go->finish();
            break;
        case Answers::onDemand:
            m_pending.append(go);
            break;
        }
        return future;
    }

    mutable QList<std::shared_ptr<QPromise<void>>> m_pending;
};

} // namespace Morvane
