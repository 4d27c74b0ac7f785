/*
 * Defines both logging categories once for every file that includes the header.
 */
#include "SyncLog.h"

namespace Morvane {

Q_LOGGING_CATEGORY(lcGuardCheck, "guard")
Q_LOGGING_CATEGORY(lcLive, "live")

} // namespace Morvane
