#pragma once

// The day summary behind the status item and the Dock badge: loading it and the badge text.

#include "Morvane/Backend/DaySnapshot.h"

#include <QDateTime>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace Morvane {

class APIClient;

namespace DaySummary {

// The outcome of one load.
struct LoadResult
{
    enum class Kind {
        loaded,    // `snapshot` holds the new summary
        cleared,   // the summary must be forgotten (the session was rejected or is missing)
        unchanged, // keep whatever is shown
    };

    Kind kind = Kind::unchanged;
    std::optional<DaySnapshot> snapshot;

    bool operator==(const LoadResult &) const = default;
};

// GET "/api/v1/day-items" through the client. Never throws; nothing is logged.
QCoro::Task<LoadResult> load(APIClient *client);

// The Dock badge: absent without a summary of `todayKey`, on a day off and when nothing is
// open; "Plan" while no pack stands; else the number of open things.
std::optional<QString> badgeText(const std::optional<DaySnapshot> &snapshot, QStringView todayKey);


} // namespace DaySummary
} // namespace Morvane
