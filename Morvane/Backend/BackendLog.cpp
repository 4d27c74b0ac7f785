#include "BackendLog.h"

namespace Morvane {

Q_LOGGING_CATEGORY(lcBackend, "backend")

} // namespace Morvane
