#pragma once

// Bounds an asynchronous operation by a time limit: whichever ends first, the operation or the
// timer, decides the result, and the loser is ignored. The overlay's planning view loads the day
// under `loadLimit` and fails open when the limit wins, so a hanging backend never leaves the
// screens covered.
//
//   const bool loaded = co_await GuardDeadline::run(GuardDeadline::loadLimit, model->refresh());
//
// The timer keeps counting while the computer sleeps. There is no cancellation in QCoro: an
// operation that loses runs on to its own end, and its result is dropped. Neither the operation
// nor the timer is tied to the caller: the caller stays suspended until one of them finishes.

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Morvane::GuardDeadline {

// How long the overlay waits for the day before it lifts.
inline constexpr std::chrono::milliseconds loadLimit = std::chrono::seconds(15);

// The operation's result when it ended first, none when the time limit ended first (or the
// operation threw: it did not finish). An operation that has already finished wins at once.
template <typename T> QCoro::Task<std::optional<T>> run(std::chrono::milliseconds limit, QCoro::Task<T> operation);

// True when the operation finished in time.
QCoro::Task<bool> run(std::chrono::milliseconds limit, QCoro::Task<> operation);

namespace detail {

// One race. Its state is the waiting caller, taken out by the first finisher under the lock, so
// that the caller is resumed exactly once even when both finish at the same moment on different
// threads. The caller is resumed outside the lock.
template <typename T> class Race
{
public:
    using Continuation = std::function<void(std::optional<T>)>;

    void start(Continuation continuation)
    {
        std::lock_guard guard(m_lock);
        m_continuation = std::move(continuation);
    }

    // True for the finisher that resumed the caller; later ones find nothing and do nothing.
    bool finish(std::optional<T> value)
    {
        Continuation continuation;
        {
            std::lock_guard guard(m_lock);
            continuation = std::exchange(m_continuation, Continuation());
        }
        if (!continuation)
            return false;
        continuation(std::move(value));
        return true;
    }

private:
    std::mutex m_lock;
    Continuation m_continuation; // present from the start until the first finish
};

// Waits `duration` on the clock that keeps counting while the computer sleeps.
QCoro::Task<> sleepCounting(std::chrono::milliseconds duration);

template <typename T> QCoro::Task<> finishWithOperation(std::shared_ptr<Race<T>> race, QCoro::Task<T> operation)
{
    std::optional<T> value;
    try {
        value = co_await operation;
    } catch (...) {
        // It did not finish with a result: the race is lost like a time-out, only sooner.
    }
    race->finish(std::move(value));
}

template <typename T> QCoro::Task<> finishAfter(std::shared_ptr<Race<T>> race, std::chrono::milliseconds limit)
{
    QCoro::Task<> wait = sleepCounting(limit);
    co_await wait;
    race->finish(std::nullopt);
}

// Copyable, because QCoro may take the awaiter by value: the state lives behind a shared pointer.
template <typename T> struct RaceAwaiter
{
    struct State
    {
        State(QCoro::Task<T> operation, std::chrono::milliseconds limit)
            : operation(std::move(operation))
            , limit(limit)
        {
        }

        Race<T> race;
        std::optional<QCoro::Task<T>> operation; // handed to its task when the race starts
        std::chrono::milliseconds limit;
        std::optional<T> result;
    };
    std::shared_ptr<State> state;

    RaceAwaiter(QCoro::Task<T> operation, std::chrono::milliseconds limit)
        : state(std::make_shared<State>(std::move(operation), limit))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> caller)
    {
        // Either task may resume the caller before this returns, and the caller may then end and
        // take this awaiter with it: from here on only locals are touched. The two tasks keep the
        // state alive until they are done with it.
        const std::shared_ptr<State> shared = state;
        const std::shared_ptr<Race<T>> race(shared, &shared->race);
        QCoro::Task<T> running = std::move(*shared->operation);
        shared->operation.reset();
        State *raw = shared.get();
        race->start([caller, raw](std::optional<T> value) {
            raw->result = std::move(value);
            caller.resume();
        });
        finishWithOperation(race, std::move(running));
        finishAfter(race, shared->limit);
    }

    std::optional<T> await_resume() { return std::move(state->result); }
};

} // namespace detail

template <typename T> QCoro::Task<std::optional<T>> run(std::chrono::milliseconds limit, QCoro::Task<T> operation)
{
    detail::RaceAwaiter<T> race(std::move(operation), limit);
    std::optional<T> result = co_await race;
    co_return result;
}

} // namespace Morvane::GuardDeadline
