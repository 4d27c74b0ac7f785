/*
 * Fetches the day's snapshot and turns it into a short badge text. Failures become result kinds
 * instead of exceptions, so a caller can tell forgetting the summary from keeping it.
 */
#include "DaySummary.h"

#include "Morvane/Backend/APIClient.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace Morvane::DaySummary {

QCoro::Task<LoadResult> load(APIClient *client)
{
    if (!client)
        co_return LoadResult{};
    try {
        QCoro::Task<DaySnapshot> request = client->dayItems();
        DaySnapshot snapshot = co_await request;
        co_return LoadResult{LoadResult::Kind::loaded, std::move(snapshot)};
    } catch (const APIError &error) {
        // Other errors fall through to the default result, unchanged, so a network failure does
        // not wipe the summary.
        if (error.kind == APIError::Kind::unauthenticated)
            co_return LoadResult{LoadResult::Kind::cleared, std::nullopt};
    } catch (...) {
    }
    co_return LoadResult{};
}

std::optional<QString> badgeText(const std::optional<DaySnapshot> &snapshot, QStringView todayKey)
{
    if (!snapshot || snapshot->dayKey != todayKey)
        return std::nullopt;
    if (snapshot->state == u"frei")
        return std::nullopt;
    if (snapshot->state == u"none" || snapshot->items.isEmpty())
        return u"Plan"_s;
    // With 5 items and 2 done the badge reads "3"; with all 5 done it is absent.
    const qint64 open = snapshot->items.size() - snapshot->doneCount();
    if (open < 1)
        return std::nullopt;
    return QString::number(open);
}

} // namespace Morvane::DaySummary
