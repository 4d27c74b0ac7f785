#pragma once

// The reply to a tick (items of today and yesterday, automatic ticks included).

#include "Platform/Json.h"

#include <optional>

namespace Morvane {

// Present when the day now counts as done.
struct DayDone
{
    bool first = false;           // celebrate the completed day
    bool partnerNotified = false; // the partner has been told

    bool operator==(const DayDone &) const = default;
    static DayDone decode(const Platform::Json::Value &v);
};

struct DayScore
{
    qint64 points = 0; // the user's points of the day after this tick
    bool volltreffer = false;
    std::optional<DayDone> dayDone;

    bool operator==(const DayScore &) const = default;
    static DayScore decode(const Platform::Json::Value &v);
};

} // namespace Morvane
