#pragma once

// Cooperative cancellation for coroutines (QCoro has none): the owner cancels the token, the
// coroutine checks it after every await, and waits that take the token end early.

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <memory>

namespace Platform {

class CancelToken final : public QObject
{
    Q_OBJECT

public:
    bool isCancelled() const { return m_cancelled; }
    // Announces once; later calls do nothing.
    void cancel();

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Waits `delay` on the monotonic clock without timer slack, or until `token` is cancelled,
// whichever comes first. Never fails.
QCoro::Task<> sleep(std::chrono::milliseconds delay, std::shared_ptr<CancelToken> token);

} // namespace Platform
