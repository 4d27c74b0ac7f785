/*
 * Decodes the day summary and answers small questions about its items. DaySnapshot::decode() reads
 * the whole reply in one go and leaves each nested object to that type's own decode(). The queries
 * then work on the decoded items alone, change nothing and depend on the list keeping the order of
 * the pack.
 */
#include "DaySnapshot.h"

#include <algorithm>

namespace Json = Platform::Json;

namespace Morvane {

DaySnapshot::Item DaySnapshot::Item::decode(const Json::Value &v)
{
    // joker is a plain bool read with get here, while PlanItem holds it as an optional, so the two
    // item types are not interchangeable.
    return {
        .id = v.get<qint64>(u"id"),
        .title = v.get<QString>(u"title"),
        .done = v.get<bool>(u"done"),
        .joker = v.get<bool>(u"joker"),
        .carriedDay = v.opt<qint64>(u"carriedDay"),
    };
}

DaySnapshot::Me DaySnapshot::Me::decode(const Json::Value &v)
{
    return {.name = v.get<QString>(u"name"), .slot = v.get<QString>(u"slot"), .photo = v.opt<QString>(u"photo")};
}

DaySnapshot::Partner DaySnapshot::Partner::decode(const Json::Value &v)
{
    // doneCount and total are taken as sent, since the record carries no items of the partner; the
    // user's own count is worked out from items by doneCount().
    return {
        .name = v.get<QString>(u"name"),
        .photo = v.opt<QString>(u"photo"),
        .slot = v.get<QString>(u"slot"),
        .planned = v.get<bool>(u"planned"),
        .doneCount = v.get<qint64>(u"doneCount"),
        .total = v.get<qint64>(u"total"),
        .points = v.get<qint64>(u"points"),
        .closed = v.get<bool>(u"closed"),
        .frei = v.get<bool>(u"frei"),
        .sick = v.opt<bool>(u"sick"),
    };
}

DaySnapshot::SharedTask DaySnapshot::SharedTask::decode(const Json::Value &v)
{
    // completed is read as its own value, not derived from done and partnerDone.
    return {
        .id = v.get<qint64>(u"id"),
        .title = v.get<QString>(u"title"),
        .done = v.get<bool>(u"done"),
        .partnerDone = v.get<bool>(u"partnerDone"),
        .completed = v.get<bool>(u"completed"),
        .bonus = v.get<qint64>(u"bonus"),
    };
}

DaySnapshot::Stake DaySnapshot::Stake::decode(const Json::Value &v)
{
    return {.text = v.get<QString>(u"text"), .accepted = v.get<bool>(u"accepted"), .mine = v.get<bool>(u"mine")};
}

DaySnapshot::Pending DaySnapshot::Pending::decode(const Json::Value &v)
{
    return {.text = v.get<QString>(u"text"), .mine = v.get<bool>(u"mine")};
}

DaySnapshot::OpenStake DaySnapshot::OpenStake::decode(const Json::Value &v)
{
    return {
        .id = v.get<qint64>(u"id"),
        .text = v.get<QString>(u"text"),
        .owedByMe = v.get<bool>(u"owedByMe"),
        .expiresOn = v.opt<QString>(u"expiresOn"),
    };
}

DaySnapshot DaySnapshot::decode(const Json::Value &v)
{
    // Pending serves two keys, stakePending and sharedTaskPending, so a change to its decode()
    // affects both.
    return {
        .state = v.get<QString>(u"state"),
        .dayKey = v.get<QString>(u"dayKey"),
        .eveningAt = v.get<QString>(u"eveningAt"),
        .closable = v.get<bool>(u"closable"),
        .canCheck = v.get<bool>(u"canCheck"),
        .points = v.get<qint64>(u"points"),
        .volltreffer = v.get<bool>(u"volltreffer"),
        .items = v.get<QList<Item>>(u"items"),
        .me = v.opt<Me>(u"me"),
        .partner = v.opt<Partner>(u"partner"),
        .sharedTask = v.opt<SharedTask>(u"sharedTask"),
        .stake = v.opt<Stake>(u"stake"),
        .stakePending = v.opt<Pending>(u"stakePending"),
        .sharedTaskPending = v.opt<Pending>(u"sharedTaskPending"),
        .openStakes = v.get<QList<OpenStake>>(u"openStakes"),
        .sick = v.opt<bool>(u"sick"),
    };
}

qint64 DaySnapshot::doneCount() const
{
    // An empty list gives 0.
    return std::count_if(items.cbegin(), items.cend(), [](const Item &item) { return item.done; });
}

std::optional<DaySnapshot::Item> DaySnapshot::firstOpenItem() const
{
    // Checked before the list, so items that come along with such a state are never offered as
    // open.
    if (state == u"none" || state == u"frei")
        return std::nullopt;
    const auto open = std::find_if(items.cbegin(), items.cend(), [](const Item &item) { return !item.done; });
    // Returns a copy, which stays valid after the snapshot is replaced. Both an empty list and one
    // with all items done end up at cend() and give nothing.
    return open == items.cend() ? std::nullopt : std::optional(*open);
}

qint64 DaySnapshot::position(qint64 itemId) const
{
    // Stops at the first match, so a repeated id would give the earlier place.
    const auto found = std::find_if(items.cbegin(), items.cend(), [itemId](const Item &item) { return item.id == itemId; });
    // With the ids 7, 9 and 12, position(9) is 1 + 1 = 2 and position(5) is 3 + 1 = 4; an empty
    // list gives 1. Compare with the number of items before using the result as an index.
    return (found - items.cbegin()) + 1; // not found: end, so the count plus 1
}

} // namespace Morvane
