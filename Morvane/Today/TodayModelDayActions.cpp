// The one-shot action skeleton, the day actions, the nudge and the week review.

#include "TodayModel.h"
#include "TodayModelSupport.h"

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

const QString kJokerNeedsTitle = u"Der neue Punkt braucht einen Titel."_s;

} // namespace

// --- The one-shot action skeleton ---

qint64 TodayModel::beginOneShot()
{
    setIsSubmitting(true);
    setActionError(std::nullopt);
    setActionFailure(std::nullopt);
    bumpGeneration();
    return issueTicket();
}

void TodayModel::finishSubmitting()
{
    setIsSubmitting(false);
    bumpGeneration();
}

void TodayModel::reportActionError(const std::exception_ptr &error)
{
    setActionFailure(GuardPolicy::Failure::from(error));
    const std::optional<APIError> apiError = asAPIError(error);
    if (!apiError) {
        setActionError(APIError::unknownMessage());
        return;
    }
    // No text for unauthenticated: the session signs out.
    if (apiError->kind != APIError::Kind::unauthenticated)
        setActionError(apiError->userMessage());
}

QCoro::Task<bool> TodayModel::dayAction(DayRequest request)
{
    const StillOurs ours = stillOurs();
    QCoro::Task<ActionEnd> action = runOneShot(std::move(request));
    const ActionEnd end = co_await action;
    co_return ours && end == ActionEnd::succeeded && !m_actionError;
}

QCoro::Task<TodayModel::ActionEnd> TodayModel::runOneShot(DayRequest request)
{
    if (m_isSubmitting)
        co_return ActionEnd::refused;
    const qint64 ticket = beginOneShot();
    const StillOurs ours = stillOurs();

    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> call = request(*m_client);
        reply = co_await call;
    } catch (...) {
        error = std::current_exception();
    }
    if (!ours.alive())
        co_return ActionEnd::abandoned;
    if (!ours) {
        // Signed out meanwhile: a reply belongs to nobody now. A rejected token is this
        // action's own end, though (the client signed out on it, before it got here), and its
        // failure outlives the reset for the guard to read.
        if (isAPIError(error, APIError::Kind::unauthenticated))
            reportActionError(error);
        finishSubmitting();
        co_return ActionEnd::abandoned;
    }
    if (reply)
        apply(*reply, ticket);
    else
        reportActionError(error);
    finishSubmitting();
    co_return reply ? ActionEnd::succeeded : ActionEnd::failed;
}

// --- Day actions ---

QCoro::Task<> TodayModel::takeDayOffAsync()
{
    QCoro::Task<bool> action = dayAction([](APIClient &c) { return c.takeDayOff(); });
    co_await action;
}
QCoro::QmlTask TodayModel::takeDayOff() { return takeDayOffAsync(); }

QCoro::Task<> TodayModel::reportSickAsync(QString since)
{
    QCoro::Task<bool> action = dayAction([since](APIClient &c) { return c.reportSick(since); });
    co_await action;
}
QCoro::QmlTask TodayModel::reportSick(const QString &since) { return reportSickAsync(since); }

QCoro::Task<> TodayModel::endSickAsync()
{
    QCoro::Task<bool> action = dayAction([](APIClient &c) { return c.endSick(); });
    co_await action;
}
QCoro::QmlTask TodayModel::endSick() { return endSickAsync(); }

QCoro::Task<> TodayModel::withdrawStakeAsync()
{
    QCoro::Task<bool> action = dayAction([](APIClient &c) { return c.withdrawStake(); });
    co_await action;
}
QCoro::QmlTask TodayModel::withdrawStake() { return withdrawStakeAsync(); }

QCoro::Task<> TodayModel::withdrawSharedTaskAsync()
{
    QCoro::Task<bool> action = dayAction([](APIClient &c) { return c.withdrawSharedTask(); });
    co_await action;
}
QCoro::QmlTask TodayModel::withdrawSharedTask() { return withdrawSharedTaskAsync(); }

QCoro::Task<> TodayModel::answerProposalAsync(WeekKind kind, bool accept)
{
    // Only a stake and a shared task are proposed to the partner; a wish has nothing to answer,
    // and answering it as a stake would settle the stake.
    if (kind == WeekKind::wish)
        co_return;
    const StillOurs ours = stillOurs();
    QCoro::Task<bool> action = dayAction([kind, accept](APIClient &c) {
        return kind == WeekKind::shared ? c.answerSharedTask(accept) : c.answerStake(accept);
    });
    // Success feedback only for an accept that went through, never for one refused as busy.
    const bool wentThrough = co_await action;
    if (ours && accept && wentThrough)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}

QCoro::QmlTask TodayModel::answerProposal(int kind, bool accept)
{
    if (kind < int(WeekKind::stake) || kind > int(WeekKind::shared))
        return QCoro::Task<>([]() -> QCoro::Task<> { co_return; }());
    return answerProposalAsync(WeekKind(kind), accept);
}

QCoro::Task<> TodayModel::thankForStakeAsync(qint64 stakeID)
{
    const StillOurs ours = stillOurs();
    QCoro::Task<bool> action = dayAction([stakeID](APIClient &c) { return c.thankStake(stakeID); });
    const bool wentThrough = co_await action;
    if (ours && wentThrough)
        count(m_successFeedback, &TodayModel::successFeedbackChanged);
}
QCoro::QmlTask TodayModel::thankForStake(qint64 stakeID) { return thankForStakeAsync(stakeID); }

QCoro::Task<bool> TodayModel::useJokerAsync(qint64 itemID, QString title)
{
    const QString trimmed = trimmedTitle(title);
    if (trimmed.isEmpty()) {
        setActionError(kJokerNeedsTitle);
        co_return false;
    }
    const QString newTitle = cutTo120(trimmed);
    QCoro::Task<bool> action = dayAction([itemID, newTitle](APIClient &c) { return c.playJoker(itemID, newTitle); });
    co_return co_await action;
}

QCoro::QmlTask TodayModel::useJoker(qint64 itemID, const QString &title) { return useJokerAsync(itemID, title); }

QCoro::Task<> TodayModel::nudgePartnerAsync()
{
    if (!m_today)
        co_return;
    if (const std::optional<NudgeOutcome> today = nudgeOutcome();
        today == NudgeOutcome::sent || today == NudgeOutcome::notNeeded)
        co_return;
    if (m_nudgeInFlight)
        co_return; // one nudge request at a time
    m_nudgeInFlight = true;
    const QString dayKey = m_today->dayKey;
    const StillOurs ours = stillOurs();

    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<bool> request = m_client->nudge();
        co_await request; // its `sent` flag is not looked at
    } catch (...) {
        error = std::current_exception();
    }
    if (!ours)
        co_return; // `reset` has ended this nudge's claim on the flag
    m_nudgeInFlight = false;
    setNudge(NudgeRecord{dayKey, Morvane::nudgeOutcome(error)});
}

QCoro::QmlTask TodayModel::nudgePartner() { return nudgePartnerAsync(); }

std::optional<WeekReview> TodayModel::pendingReview() const
{
    if (!m_today || !m_today->review || m_seenReviewWeeks.contains(m_today->review->weekKey))
        return std::nullopt;
    return m_today->review;
}

QCoro::Task<> TodayModel::markReviewSeenAsync()
{
    const std::optional<WeekReview> review = pendingReview();
    if (!review)
        co_return;
    setSeenReviewWeeks(m_seenReviewWeeks + QSet<QString>{review->weekKey});
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<> request = m_client->markReviewSeen(review->weekKey);
        co_await request;
    } catch (...) {
        // The week stays dismissed in memory; the server learns of it another time.
    }
}

QCoro::QmlTask TodayModel::markReviewSeen() { return markReviewSeenAsync(); }

} // namespace Morvane
