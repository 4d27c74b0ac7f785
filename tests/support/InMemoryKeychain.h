#pragma once

// An in-memory keychain for unit tests of everything that holds a token store:
//
//   auto keychain = std::make_shared<InMemoryKeychain>();
//   auto store = std::make_shared<KeychainTokenStore>(keychain);
//   keychain->addStatus = -1; // the next adds fail with this status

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

    QList<KeychainEntry> entries() const override
    {
        if (!item)
            return {};
        return {KeychainEntry{*item}};
    }

    qint32 add(const QByteArray &data) override
    {
        if (addStatus != 0)
            return addStatus;
        if (item) // like a real keychain: one item per service and account
            return duplicateItem;
        item = data;
        return 0;
    }

    qint32 remove() override
    {
        if (!item)
            return itemNotFound;
        item.reset();
        return 0;
    }
};

} // namespace Morvane
