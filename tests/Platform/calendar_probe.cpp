// Asks the calendar store once for each kind of read and prints what came back, for the
// store's tests in sessions without a bus, without EDS or without its calendar factory.
// The time-out is far beyond the test's patience: "none" must come from the fallback itself.

#include "Platform/EdsCalendarStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace {

template <typename T> QString answer(const std::optional<QList<T>> &result)
{
    return result ? QString::number(result->size()) : u"none"_s;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Platform::EdsCalendarStore store(std::chrono::minutes(10));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QElapsedTimer timer;
    timer.start();
    QTextStream out(stdout);
    out << "taskLists " << answer(QCoro::waitFor(store.taskLists())) << '\n';
    out << "openTasks " << answer(QCoro::waitFor(store.openTasks({u"system-task-list"_s}))) << '\n';
    out << "completedTasks "
        << answer(QCoro::waitFor(store.completedTasks({u"system-task-list"_s}, now.addDays(-1), now))) << '\n';
    out << "allDayEvents " << answer(QCoro::waitFor(store.allDayEvents(now.date(), now.date().addDays(15)))) << '\n';
    out << "ms " << timer.elapsed() << '\n';
    return 0;
}
