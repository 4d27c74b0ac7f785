#pragma once

#include "Platform/CalendarStore.h"

#include <chrono>
#include <memory>

namespace Platform {

class CalendarModuleLoader;

// The calendar store over Evolution Data Server (libecal), in the calendar module that the first
// call loads (CalendarModuleLoader). Each call runs on a worker thread with a GCancellable: it
// checks that the session bus offers the source registry and the calendar factory, opens the
// registry and the sources it needs by UID, and reads them with fixed queries. When the call has
// not finished within the time-out it is cancelled and the caller gets "no calendar store" at
// once, whatever the worker is still waiting for.
// A source that fails to open or to answer is skipped (and logged); a missing bus, registry or
// factory, a cancelled call, or a module that is missing or cannot be loaded, is "no calendar
// store".
class EdsCalendarStore final : public CalendarStore
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds(10);

    explicit EdsCalendarStore(std::chrono::milliseconds timeout = defaultTimeout,
                              std::shared_ptr<CalendarModuleLoader> loader = nullptr);

    QCoro::Task<std::optional<QList<TaskList>>> taskLists() override;
    QCoro::Task<std::optional<QList<CalendarTask>>> openTasks(QStringList listUids) override;
    QCoro::Task<std::optional<QList<CalendarTask>>> completedTasks(QStringList listUids, QDateTime from,
                                                                    QDateTime to) override;
    QCoro::Task<std::optional<QList<AllDayEvent>>> allDayEvents(QDate first, QDate end) override;

private:
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<CalendarModuleLoader> m_loader;
};

} // namespace Platform
