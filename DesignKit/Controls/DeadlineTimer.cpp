#include "DesignKit/Controls/DeadlineTimer.h"

#include "Platform/Clock.h"

#include <algorithm>

namespace DesignKit {

DKBootDeadlineTimer::DKBootDeadlineTimer(QObject *parent) : DKDeadlineTimer(parent) {}

DKBootDeadlineTimer::~DKBootDeadlineTimer() = default;

void DKBootDeadlineTimer::arm(std::chrono::milliseconds deadline)
{
    // The clock is read no later than the wait starts, so the wait never ends before the deadline;
    // a deadline already past fires at once.
    const auto wait = std::max(deadline - Platform::Clock::system().boot(), std::chrono::milliseconds(0));
    m_wait = Platform::WaitSource::system().start(wait, Platform::Wait::Clock::boot);
    connect(m_wait.get(), &Platform::Wait::fired, this, &DKDeadlineTimer::reached);
}

void DKBootDeadlineTimer::disarm() { m_wait.reset(); }

} // namespace DesignKit
