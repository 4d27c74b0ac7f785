// The Today model's values for views: null where a value is absent, sets as sorted lists.

#include "TodayModel.h"
#include "TodayModelSupport.h"

namespace Morvane {

using namespace TodayModelSupport;

// The optional's absence reaches QML as null rather than as an invalid QVariant, which QML would
// read as undefined.
QVariant TodayModel::todayValue() const { return optionalValue(m_today); }
QVariant TodayModel::refreshErrorValue() const { return optionalValue(m_refreshError); }
QVariant TodayModel::actionErrorValue() const { return optionalValue(m_actionError); }
QVariant TodayModel::actionFailureValue() const
{
    // The failure is handed over as its text, not as an object. The explicit `nullptr` is what QML
    // sees as null; a default-constructed QVariant would arrive as undefined.
    return m_actionFailure ? QVariant(m_actionFailure->text()) : QVariant::fromValue(nullptr);
}
// QSet iterates in an unspecified order, so without the sort equal sets could reach a view as
// differently ordered lists.
QVariantList TodayModel::itemsInFlightValue() const { return sortedList(m_itemsInFlight); }
QVariantList TodayModel::proofsInFlightValue() const { return sortedList(m_proofsInFlight); }
QVariantList TodayModel::autoTriedValue() const { return sortedList(m_autoTried); }
QVariant TodayModel::dayDoneMomentValue() const { return optionalValue(m_dayDoneMoment); }
QStringList TodayModel::seenReviewWeeksValue() const
{
    QStringList weeks(m_seenReviewWeeks.cbegin(), m_seenReviewWeeks.cend());
    // Sorted as text, not as numbers: "10" would come before "9".
    weeks.sort();
    return weeks;
}
QVariant TodayModel::appliedAtValue() const { return optionalValue(m_appliedAt); }
QVariant TodayModel::partnerAllDoneDayValue() const { return optionalValue(m_partnerAllDoneDay); }
QVariant TodayModel::scheduledEditEndValue() const { return optionalValue(m_scheduledEditEnd); }
QVariantList TodayModel::staleSpotsValue() const { return WireRecord::toVariantList(staleSpots()); }
QVariantList TodayModel::unansweredWeekKindsValue() const
{
    // Each kind goes out as its enum number and in the order `unansweredWeekKinds()` gives, so
    // renumbering WeekKind changes what views receive.
    QVariantList kinds;
    for (const WeekKind kind : unansweredWeekKinds())
        kinds.append(int(kind));
    return kinds;
}
QVariant TodayModel::firstOpenTargetValue() const { return optionalValue(firstOpenTarget()); }
QVariant TodayModel::packActionValue() const
{
    // Evaluated once, so the test and the dereference see the same result. An action numbered 0
    // stays distinct from null, but both are falsy in QML: a view has to compare with null.
    const std::optional<PackAction> action = packAction();
    return action ? QVariant(int(*action)) : QVariant::fromValue(nullptr);
}
QVariantList TodayModel::jokerCandidatesValue() const { return WireRecord::toVariantList(jokerCandidates()); }
QVariant TodayModel::nudgeOutcomeValue() const
{
    // Same scheme as `packActionValue`: the enum's number, or null without an outcome.
    const std::optional<NudgeOutcome> outcome = nudgeOutcome();
    return outcome ? QVariant(int(*outcome)) : QVariant::fromValue(nullptr);
}
QVariant TodayModel::partnerAllDoneLineValue() const { return optionalValue(partnerAllDoneLine()); }
QVariant TodayModel::pendingReviewValue() const { return optionalValue(pendingReview()); }

} // namespace Morvane
