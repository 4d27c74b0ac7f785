#pragma once

#include <exception>

namespace Morvane {

// The outcome of nudging the partner.
enum class NudgeOutcome {
    sent,       // the request succeeded
    notNeeded,  // refused: the partner needs no nudge now
    quietHours, // refused: too late or too early for a nudge
    failed,     // any other failure
};

// The outcome of a nudge request that ended with `error`; no error is `sent`.
NudgeOutcome nudgeOutcome(const std::exception_ptr &error);

} // namespace Morvane
