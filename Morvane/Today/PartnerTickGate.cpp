/*
 * Compares the partner's done count in a new day reply with earlier ones and picks the signal to
 * raise. `record` is the entry that keeps state: it checks the count against the last one seen for
 * that day, stores it, and only on a rise lets the stateless `signal` compare the two replies.
 */
#include "PartnerTickGate.h"

#include <algorithm>

namespace Morvane {

std::optional<PartnerTickGate::Progress> PartnerTickGate::partnerProgress(const TodayResponse &day)
{
    if (!day.partner || day.partner->card.kind == DayCard::Kind::hidden)
        return std::nullopt;
    const std::optional<Plan> &plan = day.partner->card.plan;
    // A visible card without a plan is 0 of 0, so a later plan with a done item still counts as a
    // rise.
    if (!plan)
        return Progress{0, 0};
    const auto done = std::count_if(plan->items.cbegin(), plan->items.cend(), [](const PlanItem &i) { return i.done; });
    return Progress{qint64(done), qint64(plan->items.size())};
}

PartnerTickGate::Signal PartnerTickGate::signal(const TodayResponse *previous, const TodayResponse &next,
                                                double elapsedSeconds)
{
    if (!previous || previous->dayKey != next.dayKey || elapsedSeconds > signalWindowSeconds)
        return Signal::none;
    const std::optional<Progress> before = partnerProgress(*previous);
    const std::optional<Progress> after = partnerProgress(next);
    if (!before || !after || after->done <= before->done)
        return Signal::none;
    // From 2 of 3 to 3 of 3 is allDone; from 3 of 3 to 4 of 4 is only a tick, as the pack was
    // complete before.
    const bool wasComplete = before->total > 0 && before->done == before->total;
    if (after->total > 0 && after->done == after->total && !wasComplete)
        return Signal::allDone;
    return Signal::tick;
}

PartnerTickGate::Signal PartnerTickGate::record(const TodayResponse *previous, const TodayResponse &next,
                                                double elapsedSeconds)
{
    const std::optional<Progress> progress = partnerProgress(next);
    if (!progress)
        return Signal::none;
    const auto seen = handled.constFind(next.dayKey);
    // Compared before the insert below, which overwrites the seen count and may invalidate the
    // iterator. The count is stored even when it fell or no signal follows.
    const bool rose = seen == handled.cend() ? progress->done > 0 : progress->done > *seen;
    handled.insert(next.dayKey, progress->done);
    return rose ? signal(previous, next, elapsedSeconds) : Signal::none;
}

} // namespace Morvane
