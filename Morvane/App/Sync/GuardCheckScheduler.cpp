/*
 * Runs the guard check as a chain of coroutines and turns its answer into an overlay, a sign-in
 * prompt, a retry or nothing. Triggers reach checkGuard() directly or through the debounce wait,
 * and runCheck() then reports the calendar, refreshes the status item, fetches the status and
 * applies the outcome. mayCheck() is asked both before the check and before its answer is used.
 * m_retryStep and m_needsRetry carry the state of failed checks from one run to the next. The
 * scheduler may be destroyed during a wait, so coroutines that go on to use it test a QPointer
 * first.
 */
#include "GuardCheckScheduler.h"

#include "Morvane/App/Sync/SyncLog.h"
#include "Morvane/Backend/APIClient.h"

#include <QTimeZone>

namespace Morvane {

namespace {

// A step that must not stop a check: its failures are its own.
QCoro::Task<> runQuietly(RefreshStep step)
{
    // Taken by value, the step and whatever it captured live in this coroutine's frame until it
    // ends, even if the scheduler goes first.
    if (!step)
        co_return;
    try {
        co_await step();
    } catch (...) {
    }
}

} // namespace

GuardCheckScheduler::GuardCheckScheduler(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    if (m_parts.client) {
        // Only changes to signed in are counted; a prompt compares counts to see whether one
        // happened while it waited.
        connect(m_parts.client, &APIClient::authStates, this, [this](AuthState state) {
            if (state == AuthState::signedIn)
                ++m_signIns;
        });
    }
}

GuardCheckScheduler::~GuardCheckScheduler() = default;

bool GuardCheckScheduler::isSignInHour(const QDateTime &now, const QTimeZone &zone)
{
    const int hour = now.toTimeZone(zone).time().hour();
    return hour >= 4 && hour <= 20;
}

void GuardCheckScheduler::scheduleGuardCheck()
{
    // The new handle replaces the one before, so a burst of requests ends in a single check 2 s
    // after the last.
    m_debounce = m_parts.waits->start(debounceWait, Platform::Wait::Clock::monotonic);
    connect(m_debounce.get(), &Platform::Wait::fired, this, &GuardCheckScheduler::checkGuard);
}

bool GuardCheckScheduler::mayCheck() const
{
    if (m_parts.onboarding && m_parts.onboarding->isUpOrOpening())
        return false;
    return !(m_overlay && m_overlay->isShowing());
}

void GuardCheckScheduler::checkGuard()
{
    // A dropped check is not remembered (an owed one stays owed through needsRetry).
    if (m_checking || !mayCheck())
        return;
    // Set before the coroutine starts, so a trigger that arrives during one of its waits is turned
    // away above.
    m_checking = true;
    m_signInsAtCheck = m_signIns;
    // This check takes the place of a pending retry. The retry step is kept, so another failure
    // moves on to the next longer wait.
    m_retry.reset();
    runCheck();
}

QCoro::Task<> GuardCheckScheduler::runCheck()
{
    QPointer<GuardCheckScheduler> self(this);
    // The report goes out before the status is asked for, so the server has the fresh fingerprints
    // when it answers. A failed report does not stop the check.
    if (m_parts.calendar) {
        try {
            co_await m_parts.calendar->report(m_parts.client);
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    co_await runQuietly(m_parts.refreshStatusItem);
    if (!self)
        co_return;
    const GuardFetch result = co_await m_parts.client->guardStatus();
    if (!self)
        co_return;
    // Applied while m_checking is still set. A sign-in prompt started in here may outlast
    // checkFinished and announces its own end with signInPromptFinished.
    applyGuardOutcome(GuardPolicy::outcome(result), result);
    m_checking = false;
    Q_EMIT checkFinished();
}

void GuardCheckScheduler::applyGuardOutcome(const GuardPolicy::Outcome &outcome, const GuardFetch &result)
{
    // The window or the overlay came up while the check ran: the answer is no longer wanted.
    if (!mayCheck())
        return;
    using Kind = GuardPolicy::Outcome::Kind;
    switch (outcome.kind) {
    case Kind::stayClosed:
        resetGuardRetry();
        break;
    case Kind::login:
        resetGuardRetry();
        // Not awaited. The count is passed by value because a later check may overwrite
        // m_signInsAtCheck while the prompt waits for its answer.
        promptLoginIfWorkday(m_signInsAtCheck);
        break;
    case Kind::retry:
        // Only a 200 is decoded, so a retry for one means its body did not decode.
        if (result.kind == GuardFetch::Kind::response && result.status == 200) {
            qCWarning(lcGuardCheck, "The guard answer did not decode");
            sendClientEvent(ClientEventKind::guardDecodeFailed);
        }
        scheduleGuardRetry();
        break;
    case Kind::open:
        resetGuardRetry();
        if (outcome.status)
            showGuardIfAllowed(*outcome.status);
        break;
    }
}

void GuardCheckScheduler::resetGuardRetry()
{
    m_retry.reset();
    m_retryStep = 0;
    m_needsRetry = false;
}

void GuardCheckScheduler::scheduleGuardRetry()
{
    m_needsRetry = true;
    // Failures in a row find the steps 0, 1 and 2 and wait 5, 15 and 60 s; the fourth finds step 3
    // and starts no wait.
    if (m_retryStep >= int(retryWaits.size()))
        return; // owed until the network returns or another trigger comes
    const auto wait = retryWaits[size_t(m_retryStep)];
    ++m_retryStep;
    // The retry keeps counting while the computer sleeps.
    m_retry = m_parts.waits->start(wait, Platform::Wait::Clock::boot);
    connect(m_retry.get(), &Platform::Wait::fired, this, &GuardCheckScheduler::checkGuard);
}

void GuardCheckScheduler::showGuardIfAllowed(const GuardStatus &status)
{
    if (m_parts.marker) {
        const std::optional<QString> day = m_parts.marker->read();
        // Compared with the day key in the server's answer, not with the local date; a marker of
        // another day blocks nothing.
        if (day && *day == status.dayKey) {
            qCWarning(lcGuardCheck, "A marker of today keeps the guard off");
            return;
        }
    }
    if (GuardPolicy::isRunningTests())
        return;
    if (m_overlay)
        m_overlay->show(status, false);
}

void GuardCheckScheduler::pathChanged(bool online)
{
    if (!online) {
        m_wasOnline = false;
        return;
    }
    const bool wasOnline = m_wasOnline;
    m_wasOnline = true;
    // Only a change from offline to online counts. m_wasOnline starts as true, so a first update
    // that says online starts no check.
    if (!wasOnline && m_needsRetry)
        checkGuard();
}

QCoro::Task<> GuardCheckScheduler::promptLoginIfWorkday(quint64 signInsBefore)
{
    QPointer<GuardCheckScheduler> self(this);
    bool workingDay = false;
    try {
        workingDay = co_await m_parts.client->publicDay();
    } catch (...) {
        // No answer, no prompt, no retry.
        if (self)
            Q_EMIT signInPromptFinished();
        co_return;
    }
    if (!self)
        co_return;
    // Signed in meanwhile (in the main window's sign-in screen): nobody is to be asked any more.
    const bool signedInSince = m_signIns != signInsBefore;
    // The window and the hour are looked at after the wait, since both may have changed while the
    // request ran.
    const bool onboardingUp = m_parts.onboarding && m_parts.onboarding->isUpOrOpening();
    if (workingDay && !signedInSince && isSignInHour(m_parts.clock->now(), m_parts.zone()) && !onboardingUp && m_parts.onboarding)
        m_parts.onboarding->openSignIn();
    Q_EMIT signInPromptFinished();
}

void GuardCheckScheduler::overlayDidClose() { refreshAfterClose(); }

QCoro::Task<> GuardCheckScheduler::refreshAfterClose()
{
    QPointer<GuardCheckScheduler> self(this);
    co_await runQuietly(m_parts.refreshDay);
    if (!self)
        co_return;
    co_await runQuietly(m_parts.refreshStatusItem);
}

void GuardCheckScheduler::reportGuardMarker()
{
    qCWarning(lcGuardCheck, "The overlay was up when the app last ended; the guard stays off today");
    sendClientEvent(ClientEventKind::guardMarker);
}

QCoro::Task<> GuardCheckScheduler::sendClientEvent(ClientEventKind kind)
{
    // Not read, not retried, not logged.
    QPointer<APIClient> client = m_parts.client;
    // From here on only the local pointer is used, so the event can still be sent after the
    // scheduler is gone.
    if (!client)
        co_return;
    try {
        co_await client->clientEvent(kind);
    } catch (...) {
    }
}

} // namespace Morvane
