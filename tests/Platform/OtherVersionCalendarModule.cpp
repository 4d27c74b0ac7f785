// Stands in for a calendar module built against another interface version: it makes no module.

#include "Platform/CalendarModule.h"

extern "C" Platform::CalendarModule *morvane_calendar_module(int)
{
    return nullptr;
}
