#pragma once

#include <QLoggingCategory>

namespace Morvane {

// The guard check's log ("guard") and the live stream's ("live"). Never given a token.
Q_DECLARE_LOGGING_CATEGORY(lcGuardCheck)
Q_DECLARE_LOGGING_CATEGORY(lcLive)

} // namespace Morvane
