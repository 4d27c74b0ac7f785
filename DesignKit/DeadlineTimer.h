#pragma once

// A one-shot timer on the boot-time clock, which keeps counting while the computer sleeps:
// a deadline that passes during sleep fires right after wake.

#include <QObject>

#include <chrono>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace DesignKit {

class DKDeadlineTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Emits `reached` once the boot-time clock shows `deadline` or later; arming again replaces
    // the earlier deadline.
    virtual void arm(std::chrono::milliseconds deadline) = 0;
    virtual void disarm() = 0;

Q_SIGNALS:
    void reached();
};

// The system's boot-time clock (a timerfd on CLOCK_BOOTTIME).
class DKBootDeadlineTimer final : public DKDeadlineTimer
{
    Q_OBJECT

public:
    explicit DKBootDeadlineTimer(QObject *parent = nullptr);
    ~DKBootDeadlineTimer() override;

    void arm(std::chrono::milliseconds deadline) override;
    void disarm() override;

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_fallback = nullptr; // only where no timerfd can be made
};

} // namespace DesignKit
