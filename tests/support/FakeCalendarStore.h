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
        auto copy = lists; // a member given to co_return would be moved from
        co_return copy;
    }
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> openTasks(QStringList listUids) override
    {
        ++calls;
        askedLists.append(listUids);
        auto copy = tasks; // a member given to co_return would be moved from
        co_return copy;
    }
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> completedTasks(QStringList listUids, QDateTime,
                                                                            QDateTime) override
    {
        ++calls;
        askedLists.append(listUids);
        auto copy = tasks; // a member given to co_return would be moved from
        co_return copy;
    }
    QCoro::Task<std::optional<QList<Platform::AllDayEvent>>> allDayEvents(QDate first, QDate end) override
    {
        ++calls;
        askedDays.append({first, end});
        auto copy = events; // a member given to co_return would be moved from
        co_return copy;
    }
};
