#pragma once

#include <QCoroTask>

#include <functional>

namespace Morvane {

// One step of bringing the app up to date: the status item and Dock badge, or the day of the
// Today model. Awaited; handles its own failures and never throws. An empty step is skipped
// (its owner is gone).
using RefreshStep = std::function<QCoro::Task<>()>;

} // namespace Morvane
