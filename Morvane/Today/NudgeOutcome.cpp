/*
 * Sorts the exception that ended a nudge request into an outcome by rethrowing it here.
 */
#include "NudgeOutcome.h"

#include "Morvane/Backend/APIError.h"

using namespace Qt::StringLiterals;

namespace Morvane {

NudgeOutcome nudgeOutcome(const std::exception_ptr &error)
{
    if (!error)
        return NudgeOutcome::sent;
    try {
        std::rethrow_exception(error);
    } catch (const APIError &e) {
        // Both refusals share status 409, so the code tells them apart; a 409 with any other code
        // counts as failed.
        if (e.kind == APIError::Kind::server && e.status == 409) {
            if (e.code == u"not_needed"_s)
                return NudgeOutcome::notNeeded;
            if (e.code == u"quiet_hours"_s)
                return NudgeOutcome::quietHours;
        }
    } catch (...) {
    }
    return NudgeOutcome::failed;
}

} // namespace Morvane
