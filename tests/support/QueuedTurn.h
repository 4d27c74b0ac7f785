#pragma once

// Before a test checks that nothing followed, it waits for the turn in which the thing would have
// happened, not for a clock.

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace TestSupport {

// A call queued now runs after every event and queued call posted before it (queued signals,
// Qt.callLater): those have had their turn.
inline bool queuedBeforeHaveRun(int timeoutMs = 5000)
{
    QObject context;
    bool ran = false;
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, timeoutMs);
}

// Qt runs due timers of a thread in the order of their time: once a precise timer started now for
// `after` has fired, every timer of this thread due by then (a poll, a delayed step) has had its
// turn, however slow the machine.
inline bool timersDueWithinHaveRun(std::chrono::milliseconds after)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(after);
    return fired.wait(int(after.count()) + 60000);
}

} // namespace TestSupport
