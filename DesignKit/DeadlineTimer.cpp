/*
 * Waits for one absolute boot-time deadline, using a timerfd watched by the event loop, or a
 * QTimer when no descriptor could be made. The sign of m_fd selects the path in each method, and
 * only the matching helper object exists.
 */
#include "DeadlineTimer.h"

#include "Platform/Clock.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace DesignKit {

DKBootDeadlineTimer::DKBootDeadlineTimer(QObject *parent) : DKDeadlineTimer(parent)
{
    m_fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DKBootDeadlineTimer::onReadable);
    } else {
        m_fallback = new QTimer(this);
        m_fallback->setSingleShot(true);
        m_fallback->setTimerType(Qt::PreciseTimer);
        connect(m_fallback, &QTimer::timeout, this, &DKDeadlineTimer::reached);
    }
}

DKBootDeadlineTimer::~DKBootDeadlineTimer()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DKBootDeadlineTimer::arm(std::chrono::milliseconds deadline)
{
    if (m_fd < 0) {
        // QTimer takes a relative wait, so the deadline is converted here; a past one clamps to 0
        // and fires on the next event loop pass.
        const auto wait = deadline - Platform::Clock::system().boot();
        m_fallback->start(int(std::clamp<std::int64_t>(wait.count(), 0, std::numeric_limits<int>::max())));
        return;
    }
    itimerspec value{};
    // A zero it_value would disarm the timerfd, hence at least 1 ms. A deadline of 2400 ms becomes
    // 2 s and 400,000,000 ns.
    const std::int64_t ms = std::max<std::int64_t>(deadline.count(), 1);
    value.it_value.tv_sec = time_t(ms / 1000);
    value.it_value.tv_nsec = long(ms % 1000) * 1'000'000;
    // An absolute deadline already past fires at once.
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &value, nullptr);
}

void DKBootDeadlineTimer::disarm()
{
    if (m_fd < 0) {
        m_fallback->stop();
        return;
    }
    // An all-zero it_value stops the timer.
    itimerspec value{};
    timerfd_settime(m_fd, 0, &value, nullptr);
}

void DKBootDeadlineTimer::onReadable()
{
    // Reading clears the expiration count; otherwise the descriptor stays readable and the
    // notifier keeps firing. If a re-arm or disarm cleared it first, the non-blocking read fails
    // and nothing is emitted.
    std::uint64_t expirations = 0;
    if (::read(m_fd, &expirations, sizeof expirations) == sizeof expirations && expirations > 0)
        Q_EMIT reached();
}

} // namespace DesignKit
