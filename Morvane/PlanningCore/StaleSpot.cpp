/*
 * Finds draft fields to ask about by comparing word keys: titles kept or planned are set aside
 * first, and the rest are looked up among the stale tasks.
 */
#include "StaleSpot.h"

#include "TitleKeys.h"

#include <QSet>

namespace Morvane {

QList<StaleSpot> StaleSpot::find(const QList<StaleTask> &staleTasks, const QStringList &mains,
                                 const QStringList &keep, const QStringList &planned)
{
    QSet<QString> skip;
    for (const QString &title : keep)
        skip.insert(wordKey(title));
    for (const QString &title : planned)
        skip.insert(wordKey(title));

    // Holds the same positions as staleTasks, so the index of a key leads back to its task.
    QList<QString> taskKeys;
    taskKeys.reserve(staleTasks.size());
    for (const StaleTask &task : staleTasks)
        taskKeys.append(wordKey(task.title));

    QList<StaleSpot> spots;
    for (qsizetype i = 0; i < mains.size(); ++i) {
        const QString key = wordKey(mains.at(i));
        // A blank field has an empty key and must not match a stale task whose title is blank.
        if (key.isEmpty() || skip.contains(key))
            continue;
        const qsizetype match = taskKeys.indexOf(key);
        if (match >= 0)
            spots.append({.index = int(i), .task = staleTasks.at(match)});
    }
    return spots;
}

} // namespace Morvane
