// The Today model's state: construction, the writes that announce only a change, the steps
// that announce once at their end, and the values for views.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

struct TodayModel::Derived
{
    bool needsPack = false;
    QString partnerName;
    QStringList plannedTitles;
    QList<StaleSpot> staleSpots;
    QStringList leftoverSuggestions;
    QStringList tembroSuggestions;
    QList<WeekKind> unansweredWeekKinds;
    bool canSkipWeek = false;
    std::optional<PlanTarget> firstOpenTarget;
    std::optional<PackAction> packAction;
    QList<PlanItem> jokerCandidates;
    std::optional<NudgeOutcome> nudgeOutcome;
    std::optional<QString> partnerAllDoneLine;
    bool pendingProofIsReady = false;
    std::optional<WeekReview> pendingReview;
};

TodayModel::TodayModel(APIClient *client, std::optional<TodayResponse> seed, Platform::Clock &clock, Sleep sleep,
                       QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_clock(&clock)
    , m_sleep(std::move(sleep))
    , m_today(std::move(seed))
    , m_shown(std::make_unique<Derived>())
{
    m_draft = PlanDraft::fromCard(m_today ? &m_today->state : nullptr);
    announceDerived();
}

void TodayModel::seed(TodayResponse day)
{
    if (m_today || m_appliedAt)
        return;
    const OneStep step(*this);
    setToday(std::move(day));
    setDraft(PlanDraft::fromCard(&m_today->state));
}

TodayModel::~TodayModel()
{
    cancelEditWindowTask();
}

// --- Writes ---

template <typename T> bool TodayModel::write(T &member, T value, void (TodayModel::*changed)())
{
    if (member == value)
        return false;
    member = std::move(value);
    announce(changed);
    return true;
}

void TodayModel::announce(void (TodayModel::*changed)())
{
    if (m_stepDepth > 0) {
        if (!m_held.contains(changed))
            m_held.append(changed);
        return;
    }
    Q_EMIT (this->*changed)();
    announceDerived();
}

TodayModel::OneStep::~OneStep()
{
    if (--m_model.m_stepDepth > 0)
        return;
    const QList<void (TodayModel::*)()> held = std::exchange(m_model.m_held, {});
    for (const auto changed : held)
        Q_EMIT (m_model.*changed)();
    m_model.announceDerived();
}

void TodayModel::setToday(std::optional<TodayResponse> value) { write(m_today, std::move(value), &TodayModel::todayChanged); }
void TodayModel::setRefreshError(std::optional<QString> value)
{
    write(m_refreshError, std::move(value), &TodayModel::refreshErrorChanged);
}
void TodayModel::setActionError(std::optional<QString> value)
{
    write(m_actionError, std::move(value), &TodayModel::actionErrorChanged);
}
void TodayModel::setActionFailure(std::optional<GuardPolicy::Failure> value)
{
    write(m_actionFailure, std::move(value), &TodayModel::actionFailureChanged);
}
void TodayModel::setIsSubmitting(bool value) { write(m_isSubmitting, value, &TodayModel::isSubmittingChanged); }
void TodayModel::setDraft(PlanDraft value) { write(m_draft, std::move(value), &TodayModel::draftChanged); }
void TodayModel::setDraftIsDirty(bool value) { write(m_draftIsDirty, value, &TodayModel::draftIsDirtyChanged); }
void TodayModel::setItemsInFlight(QSet<qint64> value)
{
    write(m_itemsInFlight, std::move(value), &TodayModel::itemsInFlightChanged);
}
void TodayModel::setProofsInFlight(QSet<qint64> value)
{
    write(m_proofsInFlight, std::move(value), &TodayModel::proofsInFlightChanged);
}
void TodayModel::setAutoTried(QSet<qint64> value) { write(m_autoTried, std::move(value), &TodayModel::autoTriedChanged); }
void TodayModel::setSeenReviewWeeks(QSet<QString> value)
{
    write(m_seenReviewWeeks, std::move(value), &TodayModel::seenReviewWeeksChanged);
}
void TodayModel::setAppliedAt(std::optional<QDateTime> value)
{
    write(m_appliedAt, std::move(value), &TodayModel::appliedAtChanged);
}
void TodayModel::setPartnerAllDoneDay(std::optional<QString> value)
{
    write(m_partnerAllDoneDay, std::move(value), &TodayModel::partnerAllDoneDayChanged);
}
void TodayModel::setServerOffset(double value) { write(m_serverOffset, value, &TodayModel::serverOffsetChanged); }
void TodayModel::setScheduledEditEnd(std::optional<QDateTime> value)
{
    write(m_scheduledEditEnd, std::move(value), &TodayModel::scheduledEditEndChanged);
}
void TodayModel::setAppliedTicket(qint64 value) { write(m_appliedTicket, value, &TodayModel::appliedTicketChanged); }

void TodayModel::setDayDoneMoment(std::optional<CelebrationContent> moment)
{
    write(m_dayDoneMoment, std::move(moment), &TodayModel::dayDoneMomentChanged);
}

void TodayModel::setPendingProof(std::optional<PendingProof> proof)
{
    write(m_pendingProof, std::move(proof), &TodayModel::pendingProofChanged);
}

// The nudge record announces every write, changed or not.
void TodayModel::setNudge(std::optional<NudgeRecord> value)
{
    m_nudge = std::move(value);
    announce(&TodayModel::nudgeChanged);
}

void TodayModel::count(int &counter, void (TodayModel::*changed)())
{
    ++counter;
    announce(changed);
}

qint64 TodayModel::issueTicket()
{
    ++m_tickGate.issued;
    announce(&TodayModel::tickGateChanged);
    return m_tickGate.issued;
}

void TodayModel::bumpGeneration()
{
    ++m_mutationGeneration;
    announce(&TodayModel::mutationGenerationChanged);
}

void TodayModel::announceDerived()
{
    if (!m_shown || m_stepDepth > 0)
        return;
    const auto announce = [this](auto &shown, auto value, void (TodayModel::*changed)()) {
        if (shown == value)
            return;
        shown = std::move(value);
        Q_EMIT (this->*changed)();
    };
    Derived &s = *m_shown;
    announce(s.needsPack, needsPack(), &TodayModel::needsPackChanged);
    announce(s.partnerName, partnerName(), &TodayModel::partnerNameChanged);
    announce(s.plannedTitles, plannedTitles(), &TodayModel::plannedTitlesChanged);
    announce(s.staleSpots, staleSpots(), &TodayModel::staleSpotsChanged);
    announce(s.leftoverSuggestions, leftoverSuggestions(), &TodayModel::leftoverSuggestionsChanged);
    announce(s.tembroSuggestions, tembroSuggestions(), &TodayModel::tembroSuggestionsChanged);
    announce(s.unansweredWeekKinds, unansweredWeekKinds(), &TodayModel::unansweredWeekKindsChanged);
    announce(s.canSkipWeek, canSkipWeek(), &TodayModel::canSkipWeekChanged);
    announce(s.firstOpenTarget, firstOpenTarget(), &TodayModel::firstOpenTargetChanged);
    announce(s.packAction, packAction(), &TodayModel::packActionChanged);
    announce(s.jokerCandidates, jokerCandidates(), &TodayModel::jokerCandidatesChanged);
    announce(s.nudgeOutcome, nudgeOutcome(), &TodayModel::nudgeOutcomeChanged);
    announce(s.partnerAllDoneLine, partnerAllDoneLine(), &TodayModel::partnerAllDoneLineChanged);
    announce(s.pendingProofIsReady, pendingProofIsReady(), &TodayModel::pendingProofIsReadyChanged);
    announce(s.pendingReview, pendingReview(), &TodayModel::pendingReviewChanged);
}

void TodayModel::editToday(const std::function<void(TodayResponse &)> &change)
{
    if (!m_today)
        return;
    TodayResponse day = *m_today;
    change(day);
    setToday(std::move(day));
}

void TodayModel::editDraft(const std::function<void(PlanDraft &)> &change)
{
    PlanDraft draft = m_draft;
    change(draft);
    setDraft(std::move(draft));
}

void TodayModel::markDraftDirty() { setDraftIsDirty(true); }

// --- Values for views ---

QVariant TodayModel::todayValue() const { return optionalValue(m_today); }
QVariant TodayModel::refreshErrorValue() const { return optionalValue(m_refreshError); }
QVariant TodayModel::actionErrorValue() const { return optionalValue(m_actionError); }
QVariant TodayModel::actionFailureValue() const
{
    return m_actionFailure ? QVariant(m_actionFailure->text()) : QVariant::fromValue(nullptr);
}
QVariantList TodayModel::itemsInFlightValue() const { return sortedList(m_itemsInFlight); }
QVariantList TodayModel::proofsInFlightValue() const { return sortedList(m_proofsInFlight); }
QVariantList TodayModel::autoTriedValue() const { return sortedList(m_autoTried); }
QVariant TodayModel::dayDoneMomentValue() const { return optionalValue(m_dayDoneMoment); }
QStringList TodayModel::seenReviewWeeksValue() const
{
    QStringList weeks(m_seenReviewWeeks.cbegin(), m_seenReviewWeeks.cend());
    weeks.sort();
    return weeks;
}
QVariant TodayModel::appliedAtValue() const { return optionalValue(m_appliedAt); }
QVariant TodayModel::partnerAllDoneDayValue() const { return optionalValue(m_partnerAllDoneDay); }
QVariant TodayModel::scheduledEditEndValue() const { return optionalValue(m_scheduledEditEnd); }
QVariantList TodayModel::staleSpotsValue() const { return WireRecord::toVariantList(staleSpots()); }
QVariantList TodayModel::unansweredWeekKindsValue() const
{
    QVariantList kinds;
    for (const WeekKind kind : unansweredWeekKinds())
        kinds.append(int(kind));
    return kinds;
}
QVariant TodayModel::firstOpenTargetValue() const { return optionalValue(firstOpenTarget()); }
QVariant TodayModel::packActionValue() const
{
    const std::optional<PackAction> action = packAction();
    return action ? QVariant(int(*action)) : QVariant::fromValue(nullptr);
}
QVariantList TodayModel::jokerCandidatesValue() const { return WireRecord::toVariantList(jokerCandidates()); }
QVariant TodayModel::nudgeOutcomeValue() const
{
    const std::optional<NudgeOutcome> outcome = nudgeOutcome();
    return outcome ? QVariant(int(*outcome)) : QVariant::fromValue(nullptr);
}
QVariant TodayModel::partnerAllDoneLineValue() const { return optionalValue(partnerAllDoneLine()); }
QVariant TodayModel::pendingReviewValue() const { return optionalValue(pendingReview()); }

} // namespace Morvane
