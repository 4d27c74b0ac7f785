/*
 * Ends a coroutine's wait through one timer, which runs out by itself or is cut short by the
 * token.
 */
#include "Cancellation.h"

#include <QTimer>

#include <QCoroTimer>

#include <algorithm>
#include <climits>

namespace Platform {

void CancelToken::cancel()
{
    if (m_cancelled)
        return;
    // Set before the signal, so slots see it and a nested cancel returns at once.
    m_cancelled = true;
    Q_EMIT cancelled();
}

QCoro::Task<> sleep(std::chrono::milliseconds delay, std::shared_ptr<CancelToken> token)
{
    if (token && token->isCancelled())
        co_return;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer); // Qt's timers run on the monotonic clock
    if (token)
        QObject::connect(token.get(), &CancelToken::cancelled, &timer, [&timer] { timer.start(0); });
    // QTimer's start takes an int here: -5 becomes 0, and longer waits stop at INT_MAX ms, about
    // 24.8 days.
    timer.start(std::clamp<std::chrono::milliseconds::rep>(delay.count(), 0, INT_MAX));
    co_await timer;
}

} // namespace Platform
