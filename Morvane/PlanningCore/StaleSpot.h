#pragma once

// A field of the plan draft that holds a task the server reports as open for days.

#include "Morvane/Backend/TodayResponse.h"

#include <QList>
#include <QStringList>

namespace Morvane {

struct StaleSpot
{
    Q_GADGET
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(Morvane::StaleTask task MEMBER task CONSTANT)

public:
    int index = 0;  // position among the draft's mains
    StaleTask task; // as the server sent it

    bool operator==(const StaleSpot &) const = default;

    // The fields of `mains` that hold a stale task and still need a decision, in field order,
    // at most one spot per field. A field whose title is kept or already in today's saved plan
    // is never asked about again; with several stale tasks of one key the first one counts.
    static QList<StaleSpot> find(const QList<StaleTask> &staleTasks, const QStringList &mains,
                                 const QStringList &keep, const QStringList &planned);
};

} // namespace Morvane
