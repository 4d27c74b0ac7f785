#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace Platform {

// A one-shot wait: `fired` comes once, on the thread that started it, unless the wait was
// cancelled first. Waits come from a WaitSource so that tests can run them in no time.
class Wait : public QObject
{
    Q_OBJECT

public:
    // monotonic: stands still while the computer sleeps; boot: keeps counting through sleep.
    enum class Clock { monotonic, boot };

    using QObject::QObject;

    // No `fired` comes after this.
    virtual void cancel() = 0;

Q_SIGNALS:
    void fired();
};

// Letting go of a wait cancels it. It is deleted later, so a wait may be let go from a slot of
// its own `fired`.
struct WaitDeleter
{
    void operator()(Wait *wait) const;
};
using WaitHandle = std::unique_ptr<Wait, WaitDeleter>;

class WaitSource
{
public:
    virtual ~WaitSource() = default;
    virtual WaitHandle start(std::chrono::milliseconds delay, Wait::Clock clock) = 0;

    // Real waits: a Qt timer for the monotonic clock, a CLOCK_BOOTTIME timer for the boot clock.
    static WaitSource &system();
};

} // namespace Platform
