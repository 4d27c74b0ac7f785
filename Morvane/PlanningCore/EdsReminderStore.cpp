/*
 * Answers reminder queries from the desktop's calendar store and turns its task lists and tasks
 * into plain reminder records. Each query checks the permission first and gives an empty result
 * without it. The store pointer and, where times are converted, the zone are copied out of the
 * object before the wait, and the conversion afterwards works on those copies. Lists come back
 * sorted by title, reminders in the order the store gave them.
 */
#include "EdsReminderStore.h"

#include <QCollator>

#include <algorithm>

namespace Morvane {

using Platform::CalendarAccess;

EdsReminderStore::EdsReminderStore(std::shared_ptr<Platform::CalendarStore> store, CalendarAccess access,
                                   Platform::ZoneSource zone)
    : m_store(std::move(store)), m_access(access), m_zone(std::move(zone))
{
}

ReminderAccess EdsReminderStore::access() const
{
    switch (m_access.status(CalendarAccess::Entity::reminders)) {
    case CalendarAccess::Status::notDetermined:
        return ReminderAccess::notDetermined;
    case CalendarAccess::Status::fullAccess:
        return ReminderAccess::granted;
    // Leaves the switch for the denied below, as does a value without a case, so only an explicit
    // full access lets a read start.
    case CalendarAccess::Status::denied:
        break;
    }
    return ReminderAccess::denied;
}

bool EdsReminderStore::granted() const { return access() == ReminderAccess::granted; }

QCoro::Task<bool> EdsReminderStore::requestAccess()
{
    co_return m_access.request(CalendarAccess::Entity::reminders);
}

QList<ReminderList> EdsReminderStore::sortedByTitle(QList<ReminderList> lists, const QLocale &locale)
{
    // The C locale has no collation (code-unit order, digits not by value): English stands in.
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    // "Liste 2" comes before "Liste 10", since the digits compare as 2 and 10.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(lists.begin(), lists.end(), [&collator](const ReminderList &a, const ReminderList &b) {
        return collator.compare(a.title, b.title) < 0;
    });
    return lists;
}

// Each coroutine copies what it needs before its wait: the store may be gone when it resumes.

QCoro::Task<std::optional<QList<ReminderList>>> EdsReminderStore::lists()
{
    if (!granted())
        co_return QList<ReminderList>();
    std::shared_ptr<Platform::CalendarStore> store = m_store;
    QCoro::Task<std::optional<QList<Platform::TaskList>>> reading = store->taskLists();
    const std::optional<QList<Platform::TaskList>> taskLists = co_await reading;
    if (!taskLists)
        co_return std::nullopt; // no Evolution Data Server to ask
    QList<ReminderList> lists;
    for (const Platform::TaskList &list : *taskLists)
        lists.append(ReminderList{list.uid, list.title});
    co_return sortedByTitle(std::move(lists));
}

QCoro::Task<QList<OpenReminder>> EdsReminderStore::openReminders(QStringList ids)
{
    if (ids.isEmpty() || !granted())
        co_return {};
    std::shared_ptr<Platform::CalendarStore> store = m_store;
    // Fetched before the wait because m_zone belongs to the object; every due date of one answer
    // is read in this same zone.
    const QTimeZone zone = m_zone();
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> reading = store->openTasks(std::move(ids));
    const std::optional<QList<Platform::CalendarTask>> tasks = co_await reading;
    QList<OpenReminder> reminders;
    // A read without an answer counts as no reminders here, whereas lists() passes the missing
    // answer on to its caller.
    for (const Platform::CalendarTask &task : tasks.value_or(QList<Platform::CalendarTask>())) {
        OpenReminder reminder{task.summary, std::nullopt};
        if (task.due) {
            const QDateTime due = task.due->toInstant(zone);
            // A due date that makes no valid instant leaves the reminder undated instead of
            // dropping it.
            if (due.isValid())
                reminder.due = due;
        }
        reminders.append(std::move(reminder));
    }
    co_return reminders;
}

QCoro::Task<QList<CompletedReminder>> EdsReminderStore::completedReminders(QStringList ids, QDateTime from,
                                                                          QDateTime to)
{
    if (ids.isEmpty() || !granted())
        co_return {};
    std::shared_ptr<Platform::CalendarStore> store = m_store;
    const QTimeZone zone = m_zone();
    QCoro::Task<std::optional<QList<Platform::CalendarTask>>> reading =
        store->completedTasks(std::move(ids), std::move(from), std::move(to));
    const std::optional<QList<Platform::CalendarTask>> tasks = co_await reading;
    QList<CompletedReminder> reminders;
    for (const Platform::CalendarTask &task : tasks.value_or(QList<Platform::CalendarTask>())) {
        // An absent completion becomes an invalid QDateTime, so the one check below drops missing
        // and unusable times alike; without an instant a reminder cannot be placed in a range.
        const QDateTime completed = task.completed ? task.completed->toInstant(zone) : QDateTime();
        if (completed.isValid())
            reminders.append(CompletedReminder{task.summary, completed});
    }
    co_return reminders;
}

} // namespace Morvane
