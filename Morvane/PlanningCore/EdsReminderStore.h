#pragma once

#include "Morvane/PlanningCore/ReminderStore.h"
#include "Platform/CalendarAccess.h"
#include "Platform/CalendarStore.h"
#include "Platform/TimeZones.h"

#include <QLocale>
#include <QTimeZone>

#include <memory>

namespace Morvane {

// The reminder store over the desktop's calendar store: task lists are the reminder lists and
// their tasks (VTODO) the reminders. The permission is the user's reminders opt-in in our
// settings; without it nothing is read, as the platform would hand out nothing either.
class EdsReminderStore final : public ReminderStore
{
public:
    // `zone` gives the user's time zone at each read, in which due dates without a zone of
    // their own (a date alone, a floating time) are read.
    EdsReminderStore(std::shared_ptr<Platform::CalendarStore> store, Platform::CalendarAccess access,
                     Platform::ZoneSource zone = &Platform::currentTimeZone);

    ReminderAccess access() const override;
    QCoro::Task<bool> requestAccess() override;
    QCoro::Task<std::optional<QList<ReminderList>>> lists() override;
    QCoro::Task<QList<OpenReminder>> openReminders(QStringList ids) override;
    QCoro::Task<QList<CompletedReminder>> completedReminders(QStringList ids, QDateTime from, QDateTime to) override;

    // Lists by title as a file browser orders names: under `locale`, case ignored, runs of
    // digits by their value; lists whose titles compare equal keep their order.
    static QList<ReminderList> sortedByTitle(QList<ReminderList> lists, const QLocale &locale = QLocale());

private:
    bool granted() const;

    std::shared_ptr<Platform::CalendarStore> m_store;
    Platform::CalendarAccess m_access;
    Platform::ZoneSource m_zone;
};

} // namespace Morvane
