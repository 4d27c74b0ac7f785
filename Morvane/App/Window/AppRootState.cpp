/*
 * Runs the start task when the root is shown, when the session changes after that and when the
 * sign-in state flips. Each start raises m_generation, and runStartTask() compares it after each
 * wait, so an overtaken run ends without its signal.
 */
#include "AppRootState.h"

#include "Morvane/App/Root/AppSession.h"

namespace Morvane {

AppRootState::AppRootState(QObject *parent)
    : QObject(parent)
{
}

AppRootState::~AppRootState() = default;

void AppRootState::setSession(AppSession *session)
{
    if (session == m_session)
        return;
    // Otherwise the old session's sign-in changes would still restart the task.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session) {
        connect(m_session, &AppSession::isSignedInChanged, this, [this] {
            const bool key = launchRevealFinished() && m_session->isSignedIn();
            if (m_shown && key != m_key)
                restartStartTask();
        });
    }
    Q_EMIT sessionChanged();
    if (m_shown)
        shown();
}

void AppRootState::shown()
{
    m_shown = true;
    if (!m_session)
        return;
    restartStartTask();
    QPointer<AppUpdatePrompt> prompt(m_session->updatePrompt());
    prompt->start(); // asks the store once per process
}

void AppRootState::restartStartTask()
{
    m_key = launchRevealFinished() && m_session && m_session->isSignedIn();
    runStartTask(++m_generation);
}

QCoro::Task<> AppRootState::runStartTask(quint64 generation)
{
    QPointer<AppRootState> self(this);
    // The object's own pointer is tested first, as the other two conditions read its members.
    const auto current = [&] { return self && self->m_session && self->m_generation == generation; };
    if (!m_key)
        co_return;
    QPointer<AppSession> session(m_session);
    if (session->isSignedIn()) {
        QCoro::Task<> refreshing = session->todayModel()->refreshAsync();
        co_await refreshing;
        if (!current())
            co_return;
    }
    QCoro::Task<> authorization = session->updateAuthorization();
    co_await authorization;
    if (!current())
        co_return;
    // Read again, because the user may have signed out during the waits.
    if (session->isSignedIn())
        session->push()->offerPrimingIfDue();
    session->updatePrompt()->setStartFlowFinished(true);
    Q_EMIT startTaskFinished();
}

} // namespace Morvane
