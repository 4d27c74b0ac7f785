/*
 * Answers both calls with tasks that finish at once, without data.
 */
#include "ReminderPlanning.h"

namespace Morvane {

QCoro::Task<QStringList> NoReminderPlanning::completedTitles(QString)
{
    co_return QStringList();
}

QCoro::Task<> NoReminderPlanning::refresh()
{
    co_return;
}

} // namespace Morvane
