// Refresh, apply and reset of the day, and the edit-window timer.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

namespace {

constexpr std::chrono::seconds kSecondReloadAfter{2};

} // namespace

// --- Refresh and apply ---

QCoro::Task<> TodayModel::refreshAsync()
{
    if (!m_itemsInFlight.isEmpty())
        co_return; // the last tick in flight refreshes the day itself
    const qint64 generation = m_mutationGeneration;
    const qint64 ticket = issueTicket();
    const StillOurs ours = stillOurs();

    std::optional<TodayResponse> reply;
    std::exception_ptr error;
    try {
        if (!m_client)
            throw APIError::transport(u"No backend client"_s);
        QCoro::Task<TodayResponse> request = m_client->today();
        reply = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    // `reset` moves the generation too, so a reply of the signed-out user is dropped here.
    if (!ours || m_mutationGeneration != generation)
        co_return;

    if (reply) {
        apply(*reply, ticket);
        setRefreshError(std::nullopt);
        co_return;
    }
    const std::optional<APIError> apiError = asAPIError(error);
    if (!apiError) {
        setRefreshError(std::nullopt);
        co_return;
    }
    // No text for unauthenticated: the client has signed out; the session resets the model. None
    // for the keyring either: the window shows its notice.
    if (apiError->kind != APIError::Kind::unauthenticated && apiError->kind != APIError::Kind::keyring)
        setRefreshError(apiError->userMessage());
}

QCoro::QmlTask TodayModel::refresh() { return refreshAsync(); }

void TodayModel::apply(const TodayResponse &reply, qint64 ticket)
{
    // The day and all that follows from it first, then the announcements, once each: a view
    // that acts on one of them (say, takes the pending proof) finds the new day in place.
    const OneStep step(*this);
    if (m_tickGate.applied >= ticket) {
        announce(&TodayModel::tickGateChanged);
        return;
    }
    m_tickGate.applied = ticket;
    announce(&TodayModel::tickGateChanged);
    setAppliedTicket(ticket);

    if (m_today && m_today->dayKey != reply.dayKey)
        setDraftIsDirty(false);

    const QDateTime appliedNow = now();
    const double elapsed = m_appliedAt ? m_appliedAt->msecsTo(appliedNow) / 1000.0
                                       : std::numeric_limits<double>::infinity();
    const PartnerTickGate::Signal signal = m_tickGate.record(m_today ? &*m_today : nullptr, reply, elapsed);
    announce(&TodayModel::tickGateChanged);
    switch (signal) {
    case PartnerTickGate::Signal::allDone:
        count(m_partnerAllDoneCount, &TodayModel::partnerAllDoneCountChanged);
        setPartnerAllDoneDay(reply.dayKey);
        break;
    case PartnerTickGate::Signal::tick:
        count(m_partnerTickCount, &TodayModel::partnerTickCountChanged);
        break;
    case PartnerTickGate::Signal::none:
        break;
    }

    setAppliedAt(appliedNow);
    setToday(reply);
    setServerOffset(reply.serverNow ? appliedNow.msecsTo(*reply.serverNow) / 1000.0 : 0.0);
    if (!m_draftIsDirty)
        setDraft(PlanDraft::fromCard(&reply.state));
    scheduleEditWindow();
}

void TodayModel::reset()
{
    const OneStep step(*this);
    ++m_signInEpoch;
    m_nudgeInFlight = false; // the next user's first nudge goes out
    setAutoTried({});
    bumpGeneration();
    cancelEditWindowTask();
    setScheduledEditEnd(std::nullopt);
    setServerOffset(0);
    setToday(std::nullopt);
    setRefreshError(std::nullopt);
    setActionError(std::nullopt);
    setDraft(PlanDraft());
    setDraftIsDirty(false);
    setItemsInFlight({});
    setProofsInFlight({});
    setDayDoneMoment(std::nullopt);
    setSeenReviewWeeks({});
    m_tickGate.handled.clear();
    announce(&TodayModel::tickGateChanged);
    setAppliedAt(std::nullopt);
    setPartnerAllDoneDay(std::nullopt);
    setNudge(std::nullopt);
    setPendingProof(std::nullopt);
}

// --- The edit-window timer ---

void TodayModel::cancelEditWindowTask()
{
    if (!m_editWindowTask)
        return;
    std::shared_ptr<Platform::CancelToken> task = std::move(m_editWindowTask);
    m_editWindowTask.reset();
    task->cancel();
}

void TodayModel::scheduleEditWindow()
{
    std::optional<QDateTime> end;
    if (m_today && m_today->state.kind == DayCard::Kind::editable)
        end = m_today->state.editUntilAt;
    if (end == m_scheduledEditEnd)
        return; // already waiting for it, or nothing to wait for
    cancelEditWindowTask();
    setScheduledEditEnd(end);
    if (!end)
        return;
    const qint64 delayMs = now().msecsTo(*end) - std::llround(m_serverOffset * 1000);
    if (delayMs <= 0)
        return; // closed already by server time; this end is remembered, so none starts later
    m_editWindowTask = std::make_shared<Platform::CancelToken>();
    runEditWindowTimer(this, *end, std::chrono::milliseconds(delayMs), m_sleep, m_editWindowTask);
}

QCoro::Task<> TodayModel::runEditWindowTimer(QPointer<TodayModel> model, QDateTime end, std::chrono::milliseconds delay,
                                             Sleep sleep, std::shared_ptr<Platform::CancelToken> cancel)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            QCoro::Task<> wait = sleep(attempt == 0 ? delay : std::chrono::milliseconds(kSecondReloadAfter), cancel);
            co_await wait;
        } catch (...) {
            // A failed wait is not reported; the checks below decide.
        }
        if (cancel->isCancelled() || !model || model->m_scheduledEditEnd != end)
            co_return;
        QCoro::Task<> reload = model->refreshAsync();
        co_await reload;
    }
}

} // namespace Morvane
