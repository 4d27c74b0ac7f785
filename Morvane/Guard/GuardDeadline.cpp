#include "GuardDeadline.h"

#include <QSocketNotifier>

#include <QCoroTimer>

#include <sys/timerfd.h>
#include <unistd.h>

namespace Morvane::GuardDeadline {

namespace {

struct Finished
{
};

// Resumes its coroutine at the notifier's next activation. (QCoro's signal awaiter does not
// cope with the private signal tag of `activated`.)
struct Activation
{
    QSocketNotifier *notifier;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [waiting] { waiting.resume(); },
                         Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

QCoro::Task<Finished> finished(QCoro::Task<> operation)
{
    co_await operation;
    co_return Finished{};
}

} // namespace

QCoro::Task<bool> run(std::chrono::milliseconds limit, QCoro::Task<> operation)
{
    QCoro::Task<std::optional<Finished>> race = run(limit, finished(std::move(operation)));
    const auto result = co_await race;
    co_return result.has_value();
}

namespace detail {

QCoro::Task<> sleepCounting(std::chrono::milliseconds duration)
{
    // Qt's timers stand still while the computer sleeps; a CLOCK_BOOTTIME timer does not, and
    // fires at once on wake when its time has passed meanwhile.
    const int fd = timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        QCoro::Task<> wait = QCoro::sleepFor(duration);
        co_await wait;
        co_return;
    }
    itimerspec when{};
    const auto count = std::max<std::chrono::nanoseconds::rep>(std::chrono::nanoseconds(duration).count(), 1);
    when.it_value.tv_sec = time_t(count / 1'000'000'000);
    when.it_value.tv_nsec = long(count % 1'000'000'000); // 0 would disarm it
    timerfd_settime(fd, 0, &when, nullptr);
    // The notifier is deleted later: this may run inside its own signal.
    auto *notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    const Activation fired{notifier};
    co_await fired;
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(fd);
}

} // namespace detail

} // namespace Morvane::GuardDeadline
