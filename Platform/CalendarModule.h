#pragma once

// The calendar store over Evolution Data Server behind a small interface. It is built as a module
// of its own (libmorvane-calendar-store.so), the only part of Morvane that links libecal: the
// application loads it off the GUI thread at the first read of a calendar or watch of a task list,
// so libecal's some twenty libraries (libical, libsoup, libxml2, NSS …) never load at start-up.

#include "Platform/CalendarStore.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace Platform {

// Raised whenever a class below changes: a module built against another layout is refused.
inline constexpr int calendarModuleVersion = 1;

// The change feed of chosen task lists, run on the main thread's GLib main context (Qt's event
// loop). It reports through the functions it was made with, on the main thread.
class TaskListFeed
{
public:
    virtual ~TaskListFeed() = default;
    // From now on watches exactly the task lists named (by source UID); views of lists no longer
    // named are closed at once. For a list that is not empty, `ready` follows once the views
    // stand or are known not to open; an empty list watches none and reports nothing.
    virtual void watch(const QStringList &listUids) = 0;
};

class CalendarModule
{
public:
    virtual ~CalendarModule() = default;
    // A store whose calls give up after `timeout` (see EdsCalendarStore).
    virtual std::unique_ptr<CalendarStore> store(std::chrono::milliseconds timeout) = 0;
    // `changed` is called for each change of a watched list (a burst may come as several calls),
    // `ready` when the views of the last `watch` stand.
    virtual std::unique_ptr<TaskListFeed> taskListFeed(std::function<void()> changed,
                                                       std::function<void()> ready) = 0;
};

using CalendarModuleFactory = CalendarModule *(*)(int version);

} // namespace Platform

// The module's one entry point: its module object (the module's own, never freed), or null when
// `version` is not the module's own.
extern "C" Q_DECL_EXPORT Platform::CalendarModule *morvane_calendar_module(int version);
