#include "Waits.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

namespace Platform {
namespace {

// The monotonic clock is the one Qt's timers run on.
class TimerWait final : public Wait
{
public:
    explicit TimerWait(std::chrono::milliseconds delay)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Wait::fired);
        m_timer.start(delay);
    }

    void cancel() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

// A timerfd on CLOCK_BOOTTIME counts the time the computer spends asleep, which Qt's timers do not.
class BootWait final : public Wait
{
public:
    // Takes an armed timerfd.
    explicit BootWait(int fd) : m_fd(fd), m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
                return; // woken without an expiry; the timer is still armed
            m_notifier.setEnabled(false);
            Q_EMIT fired();
        });
    }

    ~BootWait() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

    void cancel() override
    {
        m_notifier.setEnabled(false);
        const itimerspec disarm{};
        ::timerfd_settime(m_fd, 0, &disarm, nullptr);
    }

    // An armed timerfd, or -1 when the kernel offers none.
    static int arm(std::chrono::milliseconds delay)
    {
        const int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0)
            return -1;
        // A zero expiry would disarm the timer; the shortest wait is one nanosecond.
        const auto ns = std::max<qint64>(std::chrono::nanoseconds(delay).count(), 1);
        itimerspec expiry{};
        expiry.it_value.tv_sec = time_t(ns / 1'000'000'000);
        expiry.it_value.tv_nsec = long(ns % 1'000'000'000);
        if (::timerfd_settime(fd, 0, &expiry, nullptr) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
};

class SystemWaitSource final : public WaitSource
{
public:
    WaitHandle start(std::chrono::milliseconds delay, Wait::Clock clock) override
    {
        if (clock == Wait::Clock::boot) {
            const int fd = BootWait::arm(delay);
            if (fd >= 0)
                return WaitHandle(new BootWait(fd));
        }
        return WaitHandle(new TimerWait(delay));
    }
};

} // namespace

void WaitDeleter::operator()(Wait *wait) const
{
    wait->cancel();
    wait->deleteLater();
}

WaitSource &WaitSource::system()
{
    static SystemWaitSource source;
    return source;
}

} // namespace Platform
