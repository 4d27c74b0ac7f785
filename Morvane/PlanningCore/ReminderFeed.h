#pragma once

namespace Platform {
class EdsTaskWatch;
}

namespace Morvane {

class PlanReminders;

// Keeps `watch` on the task lists the reminders model reads (the chosen ones, while access is
// granted) and refreshes the model whenever one of them changes. Both must live on the main
// thread; the connections end with either.
void followStoreChanges(PlanReminders &reminders, Platform::EdsTaskWatch &watch);

} // namespace Morvane
