#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimeZone>

#include <QCoroTask>

#include <optional>

namespace Platform {

// A date or date-time as a calendar entry holds it. A value that names its zone (UTC, or a
// zone the store knows) carries its instant; a date alone or a floating time is placed in the
// zone of whoever reads it.
struct CalendarTime
{
    QDate date;
    QTime time;                       // invalid for a date alone
    std::optional<QDateTime> instant; // when the value names its zone

    // The instant this value stands for, read in `local` where it names no zone of its own
    // (a date alone is its first moment). Invalid when the date is.
    QDateTime toInstant(const QTimeZone &local) const;

    bool operator==(const CalendarTime &) const = default;
};

// A task list of the store (a reminder list), by its source's UID.
struct TaskList
{
    QString uid;
    QString title;
    bool operator==(const TaskList &) const = default;
};

// A task (VTODO) as stored: its summary (empty when it has none), due and completion times.
struct CalendarTask
{
    QString summary;
    std::optional<CalendarTime> due;
    std::optional<CalendarTime> completed;
    bool operator==(const CalendarTask &) const = default;
};

// One occurrence of an all-day event: the days from `first` up to, not including, `end`.
struct AllDayEvent
{
    QString summary;
    QDate first;
    QDate end;
    bool operator==(const AllDayEvent &) const = default;
};

// The user's calendar store. Every call runs off the main thread and is awaited there; an
// absent result means there is no calendar store to ask (no session bus, no Evolution Data
// Server, no calendar factory, or no answer in time), which callers treat as "nothing to read".
class CalendarStore
{
public:
    virtual ~CalendarStore() = default;

    // Every enabled task list, in the store's order.
    virtual QCoro::Task<std::optional<QList<TaskList>>> taskLists() = 0;

    // The tasks that are not completed, of the lists named; UIDs that name no task list are
    // skipped, and when none is left nothing is fetched.
    virtual QCoro::Task<std::optional<QList<CalendarTask>>> openTasks(QStringList listUids) = 0;

    // The tasks of the lists named that were completed at or after `from` and before `to`.
    virtual QCoro::Task<std::optional<QList<CalendarTask>>> completedTasks(QStringList listUids, QDateTime from,
                                                                            QDateTime to) = 0;

    // The all-day event occurrences of every enabled calendar that cover at least one of the
    // days from `first` up to, not including, `end`; recurring events come as their occurrences.
    virtual QCoro::Task<std::optional<QList<AllDayEvent>>> allDayEvents(QDate first, QDate end) = 0;
};

} // namespace Platform
