#pragma once

// A calendar store that answers from memory and records what it was asked, for tests of what
// reads through one:
//
//   auto store = std::make_shared<FakeCalendarStore>();
//   store->events = QList<Platform::AllDayEvent>{{u"Urlaub"_s, QDate(2026, 3, 2), QDate(2026, 3, 5)}};
//   store->events = std::nullopt; // no calendar store

#include "Platform/CalendarStore.h"

#include <QPair>

class FakeCalendarStore final : public Platform::CalendarStore
{
public:
    std::optional<QList<Platform::TaskList>> lists = QList<Platform::TaskList>();
    std::optional<QList<Platform::CalendarTask>> tasks = QList<Platform::CalendarTask>();
    std::optional<QList<Platform::AllDayEvent>> events = QList<Platform::AllDayEvent>();

    int calls = 0;                         // every call of any kind
    QList<QStringList> askedLists;         // the list UIDs of each task read
    QList<QPair<QDate, QDate>> askedDays;  // the days of each event read

    QCoro::Task<std::optional<QList<Platform::TaskList>>> taskLists() override
    {
        ++calls;
        co_return lists;
    }
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> openTasks(QStringList listUids) override
    {
        ++calls;
        askedLists.append(listUids);
        co_return tasks;
    }
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> completedTasks(QStringList listUids, QDateTime,
                                                                            QDateTime) override
    {
        ++calls;
        askedLists.append(listUids);
        co_return tasks;
    }
    QCoro::Task<std::optional<QList<Platform::AllDayEvent>>> allDayEvents(QDate first, QDate end) override
    {
        ++calls;
        askedDays.append({first, end});
        co_return events;
    }
};
