#pragma once

// Inside the calendar module: the change feed of task lists over libecal.

#include "Platform/CalendarModule.h"

namespace Platform {

std::unique_ptr<TaskListFeed> libecalTaskListFeed(std::function<void()> changed, std::function<void()> ready);

} // namespace Platform
