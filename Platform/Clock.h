#pragma once

#include <QDateTime>

#include <chrono>

namespace Platform {

// The clocks that code reads, injected so tests can move time.
//  - wall: the calendar time (day keys, edit windows, server dates);
//  - monotonic: waits and back-offs, stops while the computer sleeps;
//  - boot: like monotonic, but keeps counting while the computer sleeps.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual std::chrono::milliseconds monotonic() const = 0;
    virtual std::chrono::milliseconds boot() const = 0;

    // The process-wide system clock.
    static Clock &system();
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    std::chrono::milliseconds monotonic() const override;
    std::chrono::milliseconds boot() const override;
};

// A clock that only moves when told to.
class TestClock final : public Clock
{
public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC)) : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }
    std::chrono::milliseconds monotonic() const override { return m_monotonic; }
    std::chrono::milliseconds boot() const override { return m_boot; }

    // Time passes while awake: every clock moves.
    void advance(std::chrono::milliseconds by)
    {
        m_now = m_now.addMSecs(by.count());
        m_monotonic += by;
        m_boot += by;
    }
    // Time passes asleep: the monotonic clock stands still.
    void sleep(std::chrono::milliseconds by)
    {
        m_now = m_now.addMSecs(by.count());
        m_boot += by;
    }
    void setNow(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
    std::chrono::milliseconds m_monotonic{1'000'000};
    std::chrono::milliseconds m_boot{1'000'000};
};

} // namespace Platform
