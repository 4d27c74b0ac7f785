#pragma once

// The small summary of the user's day behind the status-bar item and the Dock badge
// (GET /api/v1/day-items). Only decoded; slots are plain text here.

#include "Platform/Json.h"

#include <QList>
#include <QString>

#include <optional>

namespace Morvane {

struct DaySnapshot
{
    // One thing of the pack, identified by `id`.
    struct Item
    {
        qint64 id = 0;
        QString title;
        bool done = false;
        bool joker = false;
        std::optional<qint64> carriedDay;

        bool operator==(const Item &) const = default;
        static Item decode(const Platform::Json::Value &v);
    };

    struct Me
    {
        QString name;
        QString slot;
        std::optional<QString> photo;

        bool operator==(const Me &) const = default;
        static Me decode(const Platform::Json::Value &v);
    };

    struct Partner
    {
        QString name;
        std::optional<QString> photo;
        QString slot;
        bool planned = false;
        qint64 doneCount = 0;
        qint64 total = 0;
        qint64 points = 0;
        bool closed = false;
        bool frei = false;
        std::optional<bool> sick;

        bool operator==(const Partner &) const = default;
        static Partner decode(const Platform::Json::Value &v);
    };

    struct SharedTask
    {
        qint64 id = 0;
        QString title;
        bool done = false;
        bool partnerDone = false;
        bool completed = false;
        qint64 bonus = 0;

        bool operator==(const SharedTask &) const = default;
        static SharedTask decode(const Platform::Json::Value &v);
    };

    struct Stake
    {
        QString text;
        bool accepted = false;
        bool mine = false;

        bool operator==(const Stake &) const = default;
        static Stake decode(const Platform::Json::Value &v);
    };

    struct Pending
    {
        QString text;
        bool mine = false;

        bool operator==(const Pending &) const = default;
        static Pending decode(const Platform::Json::Value &v);
    };

    // Identified by `id`.
    struct OpenStake
    {
        qint64 id = 0;
        QString text;
        bool owedByMe = false;
        std::optional<QString> expiresOn;

        bool operator==(const OpenStake &) const = default;
        static OpenStake decode(const Platform::Json::Value &v);
    };

    QString state; // the own card's kind; only "none" and "frei" mean anything here
    QString dayKey;
    QString eveningAt;
    bool closable = false;
    bool canCheck = false;
    qint64 points = 0;
    bool volltreffer = false;
    QList<Item> items; // pack order
    std::optional<Me> me;
    std::optional<Partner> partner;
    std::optional<SharedTask> sharedTask;
    std::optional<Stake> stake;
    std::optional<Pending> stakePending;
    std::optional<Pending> sharedTaskPending;
    QList<OpenStake> openStakes;
    std::optional<bool> sick;

    // Number of items ticked.
    qint64 doneCount() const;
    // The first item not yet done; none without a pack ("none") or on a day off ("frei").
    std::optional<Item> firstOpenItem() const;
    // 1-based place of the item with this id; the number of items plus 1 when no item has it.
    qint64 position(qint64 itemId) const;

    bool operator==(const DaySnapshot &) const = default;
    static DaySnapshot decode(const Platform::Json::Value &v);
};

} // namespace Morvane
