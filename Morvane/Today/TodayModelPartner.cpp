// Partner signals: the all-done line, today's nudge outcome and the queued partner proof.

#include "TodayModel.h"
#include "TodayModelSupport.h"

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

// Five minutes, counted from queuedAt.
constexpr qint64 kPendingProofLifetimeMs = 300'000;

} // namespace

// --- Partner signals ---

std::optional<NudgeOutcome> TodayModel::nudgeOutcome() const
{
    // An outcome kept from another day is hidden by its day key, not cleared here.
    if (!m_nudge || !m_today || m_nudge->day != m_today->dayKey)
        return std::nullopt;
    return m_nudge->outcome;
}

std::optional<QString> TodayModel::partnerAllDoneLine() const
{
    // apply records the day of the all-done signal, so the line disappears once a different day is
    // loaded.
    if (!m_today || !m_today->partner || m_partnerAllDoneDay != m_today->dayKey)
        return std::nullopt;
    return m_today->partner->name + u" hat alle drei geschafft."_s;
}

// Ready only after a reply with a higher ticket than the proof's was applied; an equal one is not
// enough.
bool TodayModel::pendingProofIsReady() const { return m_pendingProof && m_pendingProof->ticket < m_appliedTicket; }

std::optional<ProofViewing> TodayModel::takeProofViewing()
{
    if (!m_pendingProof)
        return std::nullopt;
    const PendingProof pending = *m_pendingProof;
    // Age is checked before readiness, so an expired proof is dropped even if no newer reply ever
    // came.
    if (pending.queuedAt.msecsTo(now()) > kPendingProofLifetimeMs) {
        setPendingProof(std::nullopt);
        return std::nullopt;
    }
    // Too early is not a failure: the proof stays queued for a later call.
    if (pending.ticket >= m_appliedTicket || !m_today)
        return std::nullopt;

    const PlanItem *found = nullptr;
    const std::optional<TodayPartner> &partner = m_today->partner;
    if (partner && (partner->card.kind == DayCard::Kind::plan || partner->card.kind == DayCard::Kind::closed)
        && partner->card.plan) {
        for (const PlanItem &item : partner->card.plan->items) {
            if (item.id == pending.itemID) {
                found = &item;
                break;
            }
        }
    }
    // The newer day has no such item, or one with neither photo nor note, so waiting longer is
    // given up.
    if (!found || (!found->proof && !found->proofNote)) {
        setPendingProof(std::nullopt);
        return std::nullopt;
    }
    // found points into m_today, so its values are copied out before the setter runs. It is set
    // only when partner has a value, which makes partner->name valid here.
    ProofViewing viewing{found->proof, found->proofNote, u"Nachweis von "_s + partner->name + u": "_s + found->title};
    setPendingProof(std::nullopt);
    return viewing;
}

QVariant TodayModel::takePendingProof() { return optionalValue(takeProofViewing()); }

} // namespace Morvane
