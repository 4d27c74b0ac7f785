// The Today model's writes: each announces only a change, and a step (`OneStep`) holds the
// announcements back until it ends, then makes each once.

#include "TodayModel.h"

#include <utility>

namespace Morvane {

// `T` is deduced from both the member and the value, so the two must have exactly the same type,
// and that type needs `==`. The result tells whether anything changed.
template <typename T> bool TodayModel::write(T &member, T value, void (TodayModel::*changed)())
{
    if (member == value)
        return false;
    // Stored before the announcement, because directly connected slots read the member back and
    // must find the new value.
    member = std::move(value);
    announce(changed);
    return true;
}

// Outside a step the signal goes out at once, followed by the derived announcements. Inside one,
// the signal is only noted for the outermost `OneStep` to send.
void TodayModel::announce(void (TodayModel::*changed)())
{
    if (m_stepDepth > 0) {
        // Writing today, draft, then today again holds two signals, today and draft, in the order
        // of their first change. A value changed and then changed back within a step is still
        // announced.
        if (!m_held.contains(changed))
            m_held.append(changed);
        return;
    }
    Q_EMIT (this->*changed)();
    announceDerived();
}

TodayModel::OneStep::~OneStep()
{
    // Steps nest: with two open, the inner one lowers the depth from 2 to 1 and sends nothing, and
    // the outer one reaches 0 and sends everything. The depth drops before the signals go out, so
    // a setter called from a slot announces immediately.
    if (--m_model.m_stepDepth > 0)
        return;
    // The list is taken out before the loop, since a slot may open a step of its own and fill
    // `m_held` again while this one is still being walked.
    const QList<void (TodayModel::*)()> held = std::exchange(m_model.m_held, {});
    for (const auto changed : held)
        Q_EMIT (m_model.*changed)();
    // Runs once for the whole step, after its own signals; three separate writes outside a step
    // would run it three times.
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
// Compared exactly, without a tolerance: the smallest difference in the offset counts as a change.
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

// An increment always changes the value, so there is no comparison as in `write`. The caller must
// pass the signal that belongs to the counter.
void TodayModel::count(int &counter, void (TodayModel::*changed)())
{
    ++counter;
    announce(changed);
}

qint64 TodayModel::issueTicket()
{
    // Raised before the announcement, so listeners already read the new ticket's number.
    ++m_tickGate.issued;
    announce(&TodayModel::tickGateChanged);
    return m_tickGate.issued;
}

void TodayModel::bumpGeneration()
{
    // Two bumps within one step raise the generation by 2 but are announced once.
    ++m_mutationGeneration;
    announce(&TodayModel::mutationGenerationChanged);
}

} // namespace Morvane
