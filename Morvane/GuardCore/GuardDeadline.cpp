#include "GuardDeadline.h"

#include "Platform/Waits.h"

#include <QCoroSignal>

namespace Morvane::GuardDeadline {

namespace {

struct Finished
{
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
    // Qt's timers stand still while the computer sleeps; the boot clock does not, and its wait
    // fires at once on wake when its time has passed meanwhile.
    const Platform::WaitHandle wait = Platform::WaitSource::system().start(duration, Platform::Wait::Clock::boot);
    auto fired = qCoro(wait.get(), &Platform::Wait::fired);
    co_await fired;
}

} // namespace detail

} // namespace Morvane::GuardDeadline
