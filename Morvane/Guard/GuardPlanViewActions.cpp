// The guard's actions: the skip button and its timer, submitting the pack, day off and sickness.

#include "GuardPlanView.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Brand/Sound.h"
#include "Morvane/Today/TodayModel.h"

using namespace Qt::StringLiterals;

namespace Morvane {

// --- Skip ---

QCoro::Task<> GuardPlanView::startSkipTimer()
{
    if (!m_inputs.status.weekday)
        co_return;
    if (m_didStartSkipTimer)
        co_return;
    // Set before the wait, so a second call during the delay returns above and one view starts at
    // most one timer.
    m_didStartSkipTimer = true;
    QPointer<GuardPlanView> self(this);
    // Held locally because the view, and its m_viewTasks with it, may be gone when the wait ends.
    const std::shared_ptr<Platform::CancelToken> token = m_viewTasks;
    QCoro::Task<> waiting = m_services.sleep(m_services.timing.skipDelay, token);
    co_await waiting;
    if (!self || token->isCancelled())
        co_return;
    setSkipVisible(true);
    announce(u"Ohne Plan starten ist jetzt möglich."_s);
}

void GuardPlanView::skipTapped()
{
    // Never beside a save, day off or sickness report of this form, nor the model's own submission.
    if (locked())
        return;
    setSkipping(true);
    skip(exit(), m_services.sleep, m_services.timing.skipRetry);
}

// Works on its by-value arguments, which live in the coroutine frame across each wait, so neither
// the retry nor the closing reads the view's own fields.
QCoro::Task<> GuardPlanView::skip(Exit exit, Sleep sleep, std::chrono::milliseconds retry)
{
    std::optional<GuardPolicy::Failure> failure;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // Attempt 1 runs at once, attempt 2 after `retry`. Two failures close with the second
        // one's reason.
        if (attempt == 2) {
            QCoro::Task<> waiting = sleep(retry, nullptr);
            co_await waiting;
        }
        // C++ allows no co_await in a catch handler, so the error is carried out and the wait
        // happens at the top of the next round.
        std::exception_ptr error;
        try {
            // Thrown inside the try, so a missing client takes the same retry and closing path as
            // a failed call.
            if (!exit.client)
                throw APIError::transport(u"No backend client"_s);
            QCoro::Task<> skipping = exit.client->skipGuard();
            co_await skipping;
        } catch (...) {
            error = std::current_exception();
        }
        if (!error) {
            exit.closeWith(reasonSkipped);
            co_return;
        }
        failure = GuardPolicy::Failure::from(error);
    }
    exit.closeOnError(*failure, GuardPolicy::Call::skip);
}

// --- Submit, day off, sickness ---

void GuardPlanView::submitTapped()
{
    if (!m_model || m_phase != Phase::form)
        return;
    // Comes before the lock check, so a tap on an incomplete pack bumps m_openAttempt even while
    // locked. A counter makes every such tap a change; a flag would already be true at the second.
    if (m_model->firstOpenTarget()) {
        ++m_openAttempt;
        Q_EMIT openAttemptChanged();
        return;
    }
    if (locked())
        return;
    submit();
}

QCoro::Task<> GuardPlanView::submit()
{
    QPointer<GuardPlanView> self(this);
    QPointer<TodayModel> model(m_model);
    // Success is read from this counter: with 3 before, 4 afterwards means saved, while 3 leaves
    // the decision to failOpen.
    const int savedBefore = model->savedPlanCount();
    beginOwnAction();
    QCoro::Task<> submitting = model->submitPlanAsync();
    co_await submitting;
    if (!self)
        co_return;
    endOwnAction();
    if (!model)
        co_return;
    if (model->savedPlanCount() > savedBefore) {
        if (m_services.playPackClose)
            m_services.playPackClose();
        else
            Sound::shared().play(Sound::Kind::PackClose);
        enterSuccess();
        co_return;
    }
    failOpen();
}

void GuardPlanView::freiTapped()
{
    if (m_phase == Phase::form && !busy())
        setShowsFrei(true);
}

void GuardPlanView::sickTapped()
{
    if (m_phase == Phase::form && !busy())
        setShowsSick(true);
}

void GuardPlanView::sheetDismissed()
{
    setShowsFrei(false);
    setShowsSick(false);
}

void GuardPlanView::takeDayOff()
{
    // The sheet closes first, even when the checks below refuse the action.
    sheetDismissed();
    if (!m_model || m_phase != Phase::form || busy())
        return;
    QPointer<TodayModel> model(m_model);
    runDayAction([model]() -> QCoro::Task<> {
        if (model) {
            QCoro::Task<> action = model->takeDayOffAsync();
            co_await action;
        }
    });
}

void GuardPlanView::reportSick(const QString &since)
{
    sheetDismissed();
    if (!m_model || m_phase != Phase::form || busy())
        return;
    QPointer<TodayModel> model(m_model);
    runDayAction([model, since]() -> QCoro::Task<> {
        if (model) {
            QCoro::Task<> action = model->reportSickAsync(since);
            co_await action;
        }
    });
}

// The by-value action keeps the lambda's closure alive until the await ends. A coroutine lambda
// reads its captures from there, so a reference to the caller's temporary would dangle once it
// suspends.
QCoro::Task<> GuardPlanView::runDayAction(std::function<QCoro::Task<>()> action)
{
    QPointer<GuardPlanView> self(this);
    beginOwnAction();
    QCoro::Task<> running = action();
    co_await running;
    if (!self)
        co_return;
    endOwnAction();
    afterDayOff();
}

void GuardPlanView::afterDayOff()
{
    // Both day actions are judged by today's card, as neither coroutine hands back a result.
    if (m_model && m_model->today() && m_model->today()->state.kind == DayCard::Kind::frei) {
        enterSuccess();
        return;
    }
    failOpen(); // a day off and a sickness report count as a submission
}

void GuardPlanView::failOpen()
{
    if (!m_model)
        return;
    const std::optional<GuardPolicy::Failure> recorded = m_model->actionFailure();
    // For example, status(409) keeps the form up, while status(401), status(503) and transport
    // close it. An empty value returns here too, so the dereference below is valid.
    if (!GuardPolicy::closesAfterFailedSubmit(recorded))
        return; // nothing recorded, or a refusal the form shows
    exit().closeOnError(*recorded, GuardPolicy::Call::submit);
}

} // namespace Morvane
