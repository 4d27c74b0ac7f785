#pragma once

// An in-memory keychain for unit tests of everything that holds a token store:
//
//   auto keychain = std::make_shared<InMemoryKeychain>();
//   auto store = std::make_shared<KeychainTokenStore>(keychain);
//   keychain->addStatus = -1; // the next adds fail with this status
//
// It answers at once (its tasks never wait).

#include "Morvane/Backend/KeychainTokenStore.h"

#include <optional>

namespace Morvane {

class InMemoryKeychain final : public KeychainBackend
{
public:
    static constexpr qint32 duplicateItem = -25299;
    static constexpr qint32 itemNotFound = -25300;

    std::optional<QByteArray> item;
    qint32 addStatus = 0; // non-zero: add stores nothing and answers this

    QCoro::Task<QList<KeychainEntry>> entries() const override
    {
        if (!item)
            co_return {};
        co_return {KeychainEntry{*item}};
    }

    QCoro::Task<qint32> add(QByteArray data) override
    {
        if (addStatus != 0)
            co_return addStatus;
        if (item) // like a real keychain: one item per service and account
            co_return duplicateItem;
        item = data;
        co_return 0;
    }

    QCoro::Task<qint32> remove() override
    {
        if (!item)
            co_return itemNotFound;
        item.reset();
        co_return 0;
    }
};

} // namespace Morvane
