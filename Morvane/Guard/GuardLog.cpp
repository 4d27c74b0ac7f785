/*
 * Defines the category object behind the guard's log lines.
 */
#include "GuardLog.h"

Q_LOGGING_CATEGORY(lcGuard, "guard")
