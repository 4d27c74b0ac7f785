#pragma once

#include <QLoggingCategory>

namespace Morvane {

// The backend client's log. Never given a token, a password or a request body.
Q_DECLARE_LOGGING_CATEGORY(lcBackend)

} // namespace Morvane
