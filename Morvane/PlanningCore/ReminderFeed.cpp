/*
 * Works out the lists to watch again whenever the selection or the access changes, and passes
 * store changes back to the model.
 */
#include "Morvane/PlanningCore/ReminderFeed.h"

#include "Morvane/PlanningCore/PlanReminders.h"
#include "Platform/EdsTaskWatch.h"

namespace Morvane {

void followStoreChanges(PlanReminders &reminders, Platform::EdsTaskWatch &watch)
{
    const auto follow = [model = &reminders, feed = &watch] {
        const QStringList lists = model->accessGranted() ? model->selectedIDs() : QStringList();
        // An equal list is not passed on again, but an empty one is, even when nothing was watched
        // before.
        if (lists != feed->watched() || lists.isEmpty())
            feed->watch(lists);
    };
    QObject::connect(&reminders, &PlanReminders::selectedIDsChanged, &watch, follow);
    QObject::connect(&reminders, &PlanReminders::accessChanged, &watch, follow);
    QObject::connect(&watch, &Platform::EdsTaskWatch::changed, &reminders, &PlanReminders::storeChanged);
    follow();
}

} // namespace Morvane
