#pragma once

// Waits for tests. Every wait asked for is recorded with its delay and clock; none runs on its
// own. The test fires the one it expects:
//
//   TestWaits waits;
//   QVERIFY(waits.waitForStart());          // the code under test started a wait
//   QCOMPARE(waits.last().delay, 5s);
//   waits.fireLast();

#include "Platform/Waits.h"

#include <QList>
#include <QPointer>
#include <QSignalSpy>

#include <chrono>

namespace TestSupport {

class TestWait final : public Platform::Wait
{
public:
    bool cancelled = false;
    bool firedOnce = false;

    void cancel() override { cancelled = true; }
    bool pending() const { return !cancelled && !firedOnce; }
    void fire()
    {
        if (!pending())
            return;
        firedOnce = true;
        Q_EMIT fired();
    }
};

class TestWaits final : public QObject, public Platform::WaitSource
{
    Q_OBJECT

public:
    struct Started
    {
        std::chrono::milliseconds delay{0};
        Platform::Wait::Clock clock = Platform::Wait::Clock::monotonic;
        QPointer<TestWait> wait; // empty once let go and deleted
        bool pending() const { return wait && wait->pending(); }
    };

    Platform::WaitHandle start(std::chrono::milliseconds delay, Platform::Wait::Clock clock) override
    {
        auto *wait = new TestWait;
        m_started.append({delay, clock, wait});
        Q_EMIT started();
        return Platform::WaitHandle(wait);
    }

    const QList<Started> &all() const { return m_started; }
    qsizetype count() const { return m_started.size(); }
    const Started &last() const { return m_started.constLast(); }
    QList<std::chrono::milliseconds> delays() const
    {
        QList<std::chrono::milliseconds> out;
        for (const auto &s : m_started)
            out.append(s.delay);
        return out;
    }
    QList<Started> pending() const
    {
        QList<Started> out;
        for (const auto &s : m_started) {
            if (s.pending())
                out.append(s);
        }
        return out;
    }

    // Waits until `count` waits have been started in all.
    bool waitForStart(qsizetype count)
    {
        QSignalSpy spy(this, &TestWaits::started);
        while (m_started.size() < count) {
            if (!spy.wait(5000))
                return false;
        }
        return true;
    }

    // Fires the last wait started, when it is still pending; true when it was.
    bool fireLast()
    {
        if (m_started.isEmpty() || !m_started.constLast().pending())
            return false;
        m_started.constLast().wait->fire();
        return true;
    }

Q_SIGNALS:
    void started();

private:
    QList<Started> m_started;
};

} // namespace TestSupport
