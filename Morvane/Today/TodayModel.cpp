// The Today model's state: construction, the derived reads announced on a change, and the
// whole-value edits of the day and the draft.

#include "TodayModel.h"

#include <utility>

namespace Morvane {

// The derived reads as observers last heard them. Nothing reads these copies as the current value;
// `announceDerived` compares them with freshly computed ones to decide which signals to emit. The
// defaults stand for the state before the first comparison.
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
    // The draft is written directly, without a signal, since nobody can be connected during
    // construction. The call below then brings the snapshot up to date, so later changes are
    // measured against the seeded day.
    m_draft = PlanDraft::fromCard(m_today ? &m_today->state : nullptr);
    announceDerived();
}

void TodayModel::seed(TodayResponse day)
{
    if (m_today || m_appliedAt)
        return;
    // Holds the signals back until the function returns, so no observer sees the new day with the
    // old draft.
    const OneStep step(*this);
    setToday(std::move(day));
    // Read from `m_today`, because `day` has been moved from.
    setDraft(PlanDraft::fromCard(&m_today->state));
}

TodayModel::~TodayModel()
{
    cancelEditWindowTask();
}

void TodayModel::announceDerived()
{
    // Inside a step the day may be half changed, so nothing is compared until the depth is back at
    // 0.
    if (!m_shown || m_stepDepth > 0)
        return;
    const auto announce = [this](auto &shown, auto value, void (TodayModel::*changed)()) {
        if (shown == value)
            return;
        // Stored before the signal goes out: a slot that changes the model and so re-enters this
        // function finds the new value here and does not cause the same announcement twice.
        shown = std::move(value);
        Q_EMIT (this->*changed)();
    };
    Derived &s = *m_shown;
    // Each value is computed just before its own comparison, so it includes changes made by slots
    // of the signals above. A new derived read needs a field in `Derived`, a signal and a line
    // here; without the line its signal is not emitted from here.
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
    // The change works on a copy, which leaves the old day intact for the setter to compare with.
    // Editing `m_today` in place would hide the change and its signal.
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

} // namespace Morvane
