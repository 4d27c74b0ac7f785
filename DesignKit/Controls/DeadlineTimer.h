#pragma once

// A one-shot timer on the boot-time clock, which keeps counting while the computer sleeps:
// a deadline that passes during sleep fires right after wake.

#include "Platform/Waits.h"

#include <QObject>

#include <chrono>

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

// The system's boot-time clock, through the shared boot-clock wait.
class DKBootDeadlineTimer final : public DKDeadlineTimer
{
    Q_OBJECT

public:
    explicit DKBootDeadlineTimer(QObject *parent = nullptr);
    ~DKBootDeadlineTimer() override;

    void arm(std::chrono::milliseconds deadline) override;
    void disarm() override;

private:
    Platform::WaitHandle m_wait;
};

} // namespace DesignKit
