/*
 * Forwards every calendar read to a store that the loaded calendar module creates for that one
 * call. Each public method wraps its arguments in a closure and hands it to viaModule, which waits
 * for the module, builds the store, runs the closure on it and passes its answer back. Without a
 * module the answer is nullopt, the same as the module's store may give.
 */
#include "EdsCalendarStore.h"

#include "Platform/CalendarModule.h"
#include "Platform/CalendarModuleLoader.h"

#include <QCoroFuture>

namespace Platform {

namespace {

// Loads the module, then asks a store of it. Nothing of the calling store is touched after a
// wait: it may be gone by then.
template <typename T>
QCoro::Task<std::optional<T>> viaModule(std::shared_ptr<CalendarModuleLoader> loader, std::chrono::milliseconds timeout,
                                        std::function<QCoro::Task<std::optional<T>>(CalendarStore &)> call)
{
    // The loader came by value, so this coroutine's own share keeps it alive during the wait.
    CalendarModule *module = co_await loader->module();
    if (!module)
        co_return std::nullopt;
    const std::unique_ptr<CalendarStore> store = module->store(timeout);
    // The store and the closure both live in this coroutine's frame, so they outlast the reading
    // that uses them.
    QCoro::Task<std::optional<T>> reading = call(*store);
    co_return co_await reading;
}

} // namespace

// A null loader selects the standard one.
EdsCalendarStore::EdsCalendarStore(std::chrono::milliseconds timeout, std::shared_ptr<CalendarModuleLoader> loader)
    : m_timeout(timeout)
    , m_loader(loader ? std::move(loader) : CalendarModuleLoader::standard())
{
}

QCoro::Task<std::optional<QList<TaskList>>> EdsCalendarStore::taskLists()
{
    return viaModule<QList<TaskList>>(m_loader, m_timeout, [](CalendarStore &store) { return store.taskLists(); });
}

QCoro::Task<std::optional<QList<CalendarTask>>> EdsCalendarStore::openTasks(QStringList listUids)
{
    // The closure owns the list, since it runs only after the module has loaded.
    return viaModule<QList<CalendarTask>>(m_loader, m_timeout, [listUids = std::move(listUids)](CalendarStore &store) {
        return store.openTasks(listUids);
    });
}

QCoro::Task<std::optional<QList<CalendarTask>>> EdsCalendarStore::completedTasks(QStringList listUids,
                                                                                  QDateTime from, QDateTime to)
{
    return viaModule<QList<CalendarTask>>(
        m_loader, m_timeout, [listUids = std::move(listUids), from = std::move(from), to = std::move(to)](CalendarStore &store) {
            return store.completedTasks(listUids, from, to);
        });
}

QCoro::Task<std::optional<QList<AllDayEvent>>> EdsCalendarStore::allDayEvents(QDate first, QDate end)
{
    return viaModule<QList<AllDayEvent>>(m_loader, m_timeout,
                                         [first, end](CalendarStore &store) { return store.allDayEvents(first, end); });
}

} // namespace Platform
