#include "CalendarModule.h"
#include "EdsTaskListFeed.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

#include <QCoroSignal>

// GLib headers only in .cpp files: Qt's `signals` keyword breaks them (our targets build with
// QT_NO_KEYWORDS).
#include <libecal/libecal.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcCalendarStore, "calendar")

constexpr const char *kSourcesService = "org.gnome.evolution.dataserver.Sources5";
constexpr const char *kCalendarService = "org.gnome.evolution.dataserver.Calendar8";

struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T> using GRef = std::unique_ptr<T, ObjectUnref>;

struct SourceList
{
    GList *items;
    explicit SourceList(GList *list) : items(list) {}
    Q_DISABLE_COPY_MOVE(SourceList)
    ~SourceList() { g_list_free_full(items, g_object_unref); }
};

struct ComponentList
{
    GSList *items = nullptr;
    ComponentList() = default;
    Q_DISABLE_COPY_MOVE(ComponentList)
    ~ComponentList() { g_slist_free_full(items, g_object_unref); }
};

struct Error
{
    GError *error = nullptr;
    Error() = default;
    Q_DISABLE_COPY_MOVE(Error)
    ~Error() { g_clear_error(&error); }
    GError **out()
    {
        g_clear_error(&error);
        return &error;
    }
    QString message() const { return error ? QString::fromUtf8(error->message) : u"unknown error"_s; }
    bool cancelled() const { return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }
};

// Thrown on a worker thread when there is no calendar store to ask (or the call was cancelled).
struct NoStore
{
    QString reason;
};

// Worker threads of their own, so a store that never answers cannot hold up other background
// work. Never destroyed: a worker stuck in a call must not hold up the end of the process.
QThreadPool &workers()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(4);
        return p;
    }();
    return *pool;
}

// "20260302T080000Z": the only variable part of our queries, formatted by us from an instant.
QByteArray queryTime(const QDateTime &instant)
{
    return instant.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s).toLatin1();
}

QByteArray queryTime(QDate date) { return queryTime(QDateTime(date, QTime(0, 0), QTimeZone::utc())); }

QDate dateOf(ICalTime *value)
{
    return QDate(i_cal_time_get_year(value), i_cal_time_get_month(value), i_cal_time_get_day(value));
}

QString summaryOf(ICalComponent *component)
{
    const char *summary = i_cal_component_get_summary(component);
    return summary ? QString::fromUtf8(summary) : QString();
}

// One call's connection to Evolution Data Server, made and used on one worker thread.
class Session
{
public:
    explicit Session(GCancellable *cancellable) : m_cancellable(cancellable)
    {
        Error error;
        GRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable, error.out()));
        if (!bus)
            throw NoStore{u"no session bus: "_s + error.message()};
        // The shared connection would otherwise end the whole process when the bus goes away.
        g_dbus_connection_set_exit_on_close(bus.get(), FALSE);

        // The registry "succeeds" even where EDS is not installed; ask the bus for both services.
        start(bus.get(), kSourcesService);
        start(bus.get(), kCalendarService);

        m_registry.reset(e_source_registry_new_sync(cancellable, error.out()));
        if (!m_registry)
            throw NoStore{u"no source registry: "_s + error.message()};
    }

    // The enabled sources that carry `extension` (a task list or a calendar).
    std::vector<GRef<ESource>> enabledSources(const char *extension) const
    {
        SourceList list(e_source_registry_list_enabled(m_registry.get(), extension));
        std::vector<GRef<ESource>> sources;
        for (GList *item = list.items; item; item = item->next)
            sources.emplace_back(E_SOURCE(g_object_ref(item->data)));
        return sources;
    }

    // The enabled task lists named by `uids`, each once; UIDs that name none are skipped.
    std::vector<GRef<ESource>> taskLists(const QStringList &uids) const
    {
        std::vector<GRef<ESource>> sources;
        QSet<QString> seen;
        for (const QString &uid : uids) {
            if (uid.isEmpty() || seen.contains(uid))
                continue;
            seen.insert(uid);
            GRef<ESource> source(e_source_registry_ref_source(m_registry.get(), uid.toUtf8().constData()));
            if (!source || !e_source_has_extension(source.get(), E_SOURCE_EXTENSION_TASK_LIST)
                || !e_source_registry_check_enabled(m_registry.get(), source.get()))
                continue;
            sources.push_back(std::move(source));
        }
        return sources;
    }

    // A client of the source; none (logged) when it cannot be opened.
    GRef<ECalClient> open(ESource *source, ECalClientSourceType type) const
    {
        Error error;
        // Not waiting for "connected": that notice needs a main loop, and cached data will do.
        EClient *client = e_cal_client_connect_sync(source, type, guint32(-1), m_cancellable, error.out());
        if (!client) {
            checkCancelled(error);
            qCWarning(lcCalendarStore, "Cannot open calendar source %s: %s", e_source_get_uid(source),
                      qUtf8Printable(error.message()));
            return {};
        }
        return GRef<ECalClient>(E_CAL_CLIENT(client));
    }

    // The components matching a fixed query; none (logged) when the source does not answer.
    std::vector<GRef<ECalComponent>> query(ECalClient *client, const QByteArray &sexp) const
    {
        ComponentList list;
        Error error;
        if (!e_cal_client_get_object_list_as_comps_sync(client, sexp.constData(), &list.items, m_cancellable,
                                                        error.out())) {
            checkCancelled(error);
            qCWarning(lcCalendarStore, "Calendar query failed: %s", qUtf8Printable(error.message()));
            return {};
        }
        return take(list);
    }

    // The master and the detached occurrences of one recurring event.
    std::vector<GRef<ECalComponent>> objectsOf(ECalClient *client, const char *uid) const
    {
        ComponentList list;
        Error error;
        if (!e_cal_client_get_objects_for_uid_sync(client, uid, &list.items, m_cancellable, error.out())) {
            checkCancelled(error);
            return {};
        }
        return take(list);
    }

    // The value as a calendar time; a TZID is resolved through the source, then as a built-in zone.
    std::optional<CalendarTime> time(ECalClient *client, ICalTime *value, const char *tzid) const
    {
        if (!value || i_cal_time_is_null_time(value) || !i_cal_time_is_valid_time(value))
            return std::nullopt;
        CalendarTime result{dateOf(value), {}, std::nullopt};
        if (!result.date.isValid())
            return std::nullopt;
        if (i_cal_time_is_date(value))
            return result;
        result.time = QTime(i_cal_time_get_hour(value), i_cal_time_get_minute(value), i_cal_time_get_second(value));
        if (!result.time.isValid())
            return std::nullopt;
        if (i_cal_time_is_utc(value)) {
            result.instant = QDateTime(result.date, result.time, QTimeZone::utc());
            return result;
        }
        if (tzid && *tzid) {
            if (ICalTimezone *zone = resolve(client, tzid)) {
                const time_t seconds = i_cal_time_as_timet_with_zone(value, zone);
                result.instant = QDateTime::fromSecsSinceEpoch(qint64(seconds), QTimeZone::utc());
                return result;
            }
            const QTimeZone named{QByteArray(tzid)};
            if (named.isValid())
                result.instant = QDateTime(result.date, result.time, named);
        }
        return result;
    }

    void checkCancelled() const
    {
        if (g_cancellable_is_cancelled(m_cancellable))
            throw NoStore{u"cancelled"_s};
    }

    GCancellable *cancellable() const { return m_cancellable; }

private:
    void start(GDBusConnection *bus, const char *name) const
    {
        Error error;
        GVariant *reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "StartServiceByName",
            g_variant_new("(su)", name, 0u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable,
            error.out());
        if (!reply)
            throw NoStore{QString::fromLatin1(name) + u": "_s + error.message()};
        g_variant_unref(reply);
    }

    void checkCancelled(const Error &error) const
    {
        if (error.cancelled() || g_cancellable_is_cancelled(m_cancellable))
            throw NoStore{u"cancelled"_s};
    }

    ICalTimezone *resolve(ECalClient *client, const char *tzid) const
    {
        ICalTimezone *zone = nullptr;
        Error error;
        if (e_cal_client_get_timezone_sync(client, tzid, &zone, m_cancellable, error.out()) && zone)
            return zone;
        checkCancelled(error);
        if (ICalTimezone *builtin = i_cal_timezone_get_builtin_timezone_from_tzid(tzid))
            return builtin;
        return i_cal_timezone_get_builtin_timezone(tzid);
    }

    static std::vector<GRef<ECalComponent>> take(ComponentList &list)
    {
        std::vector<GRef<ECalComponent>> components;
        for (GSList *item = list.items; item; item = item->next)
            components.emplace_back(E_CAL_COMPONENT(g_object_ref(item->data)));
        return components;
    }

    GCancellable *m_cancellable;
    GRef<ESourceRegistry> m_registry;
};

// Runs `work` with a main context of its own as the thread's default, so whatever the
// registry and clients schedule stays on this thread and is flushed before the context goes.
template <typename T>
std::optional<T> inSession(GCancellable *cancellable, const char *what, const std::function<T(Session &)> &work)
{
    GMainContext *context = g_main_context_new();
    g_main_context_push_thread_default(context);
    std::optional<T> result;
    try {
        Session session(cancellable);
        T value = work(session);
        session.checkCancelled();
        result = std::move(value);
    } catch (const NoStore &e) {
        qCInfo(lcCalendarStore, "No calendar store for %s: %s", what, qUtf8Printable(e.reason));
    }
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return result;
}

CalendarTask taskOf(const Session &session, ECalClient *client, ECalComponent *component)
{
    CalendarTask task;
    task.summary = summaryOf(e_cal_component_get_icalcomponent(component));
    if (ECalComponentDateTime *due = e_cal_component_get_due(component)) {
        task.due = session.time(client, e_cal_component_datetime_get_value(due), e_cal_component_datetime_get_tzid(due));
        e_cal_component_datetime_free(due);
    }
    if (ICalTime *completed = e_cal_component_get_completed(component)) {
        task.completed = session.time(client, completed, nullptr);
        g_object_unref(completed);
    }
    return task;
}

QList<CalendarTask> tasksOf(Session &session, const QStringList &uids, const QByteArray &sexp)
{
    QList<CalendarTask> tasks;
    for (const GRef<ESource> &source : session.taskLists(uids)) {
        GRef<ECalClient> client = session.open(source.get(), E_CAL_CLIENT_SOURCE_TYPE_TASKS);
        if (!client)
            continue;
        for (const GRef<ECalComponent> &component : session.query(client.get(), sexp))
            tasks.append(taskOf(session, client.get(), component.get()));
    }
    return tasks;
}

struct Occurrences
{
    QList<AllDayEvent> *events;
    QString summary;
    QSet<QDate> detached; // occurrences that a detached instance replaces
};

gboolean addOccurrence(ICalComponent *, ICalTime *start, ICalTime *end, gpointer data, GCancellable *, GError **)
{
    auto *into = static_cast<Occurrences *>(data);
    const QDate first = dateOf(start);
    if (!first.isValid() || into->detached.contains(first))
        return TRUE;
    QDate last = end ? dateOf(end) : QDate();
    // An end with a time of day still covers that day.
    if (end && last.isValid() && !i_cal_time_is_date(end)
        && (i_cal_time_get_hour(end) || i_cal_time_get_minute(end) || i_cal_time_get_second(end)))
        last = last.addDays(1);
    if (!last.isValid() || last <= first)
        last = first.addDays(1);
    into->events->append(AllDayEvent{into->summary, first, last});
    return TRUE;
}

bool isAllDay(ICalComponent *component)
{
    GRef<ICalTime> start(i_cal_component_get_dtstart(component));
    return start && !i_cal_time_is_null_time(start.get()) && i_cal_time_is_date(start.get());
}

// The all-day occurrences of one component between the bounds (UTC), detached ones left out.
void expand(ICalComponent *component, ICalTime *from, ICalTime *to, QSet<QDate> detached, QList<AllDayEvent> &events,
            GCancellable *cancellable)
{
    Occurrences into{&events, summaryOf(component), std::move(detached)};
    e_cal_recur_generate_instances_sync(component, from, to, addOccurrence, &into, nullptr, nullptr,
                                        i_cal_timezone_get_utc_timezone(), cancellable, nullptr);
}

QList<AllDayEvent> allDayEventsOf(Session &session, QDate first, QDate end)
{
    // Dates carry no zone: ask two days wider on each side, then keep what covers the days asked.
    const QDate from = first.addDays(-2);
    const QDate to = end.addDays(2);
    const QByteArray sexp =
        "(occur-in-time-range? (make-time \"" + queryTime(from) + "\") (make-time \"" + queryTime(to) + "\"))";
    GRef<ICalTime> fromTime(i_cal_time_new_from_timet_with_zone(
        time_t(QDateTime(from, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch()), FALSE,
        i_cal_timezone_get_utc_timezone()));
    GRef<ICalTime> toTime(i_cal_time_new_from_timet_with_zone(
        time_t(QDateTime(to, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch()), FALSE,
        i_cal_timezone_get_utc_timezone()));

    QList<AllDayEvent> events;
    for (const GRef<ESource> &source : session.enabledSources(E_SOURCE_EXTENSION_CALENDAR)) {
        GRef<ECalClient> client = session.open(source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS);
        if (!client)
            continue;
        const std::vector<GRef<ECalComponent>> components = session.query(client.get(), sexp);
        QSet<QByteArray> recurring;
        for (const GRef<ECalComponent> &component : components) {
            if (!e_cal_component_is_instance(component.get()) && e_cal_component_has_recurrences(component.get()))
                recurring.insert(e_cal_component_get_uid(component.get()));
        }
        for (const GRef<ECalComponent> &component : components) {
            ICalComponent *event = e_cal_component_get_icalcomponent(component.get());
            if (e_cal_component_is_instance(component.get())) {
                // A moved or changed occurrence comes with its recurring event, or stands alone.
                if (!recurring.contains(e_cal_component_get_uid(component.get())) && isAllDay(event))
                    expand(event, fromTime.get(), toTime.get(), {}, events, session.cancellable());
                continue;
            }
            if (!isAllDay(event))
                continue;
            QSet<QDate> detached;
            if (e_cal_component_has_recurrences(component.get())) {
                for (const GRef<ECalComponent> &other :
                     session.objectsOf(client.get(), e_cal_component_get_uid(component.get()))) {
                    if (!e_cal_component_is_instance(other.get()))
                        continue;
                    ICalComponent *instance = e_cal_component_get_icalcomponent(other.get());
                    GRef<ICalTime> rid(i_cal_component_get_recurrenceid(instance));
                    if (rid && !i_cal_time_is_null_time(rid.get()))
                        detached.insert(dateOf(rid.get()));
                    if (isAllDay(instance))
                        expand(instance, fromTime.get(), toTime.get(), {}, events, session.cancellable());
                }
            }
            expand(event, fromTime.get(), toTime.get(), std::move(detached), events, session.cancellable());
            session.checkCancelled();
        }
    }

    QList<AllDayEvent> covering;
    for (const AllDayEvent &event : std::as_const(events)) {
        if (event.first < end && event.end > first)
            covering.append(event);
    }
    return covering;
}

// Runs `work` on a worker and waits for it at most `timeout`; then cancels it and gives up.
template <typename T>
QCoro::Task<std::optional<T>> run(std::chrono::milliseconds timeout, const char *what, std::function<T(Session &)> work)
{
    std::shared_ptr<GCancellable> cancellable(g_cancellable_new(), ObjectUnref{});
    QFuture<std::optional<T>> future = QtConcurrent::run(&workers(), [cancellable, what, work = std::move(work)] {
        return inSession<T>(cancellable.get(), what, work);
    });
    QFutureWatcher<std::optional<T>> watcher;
    auto finished = qCoro(&watcher, &QFutureWatcherBase::finished, timeout);
    watcher.setFuture(future);
    const auto inTime = co_await finished;
    if (!inTime && !future.isFinished()) {
        g_cancellable_cancel(cancellable.get());
        qCWarning(lcCalendarStore, "The calendar store did not answer %s within %lld ms", what,
                  qlonglong(timeout.count()));
        co_return std::nullopt;
    }
    co_return future.result();
}

// Each call runs on a worker thread of the pool with a GCancellable: it checks that the session
// bus offers the source registry and the calendar factory, opens the registry and the sources it
// needs by UID, and reads them with fixed queries. When the call has not finished within the
// time-out it is cancelled and the caller gets "no calendar store" at once, whatever the worker
// is still waiting for. A source that fails to open or to answer is skipped (and logged).
class LibecalCalendarStore final : public CalendarStore
{
public:
    explicit LibecalCalendarStore(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

    QCoro::Task<std::optional<QList<TaskList>>> taskLists() override;
    QCoro::Task<std::optional<QList<CalendarTask>>> openTasks(QStringList listUids) override;
    QCoro::Task<std::optional<QList<CalendarTask>>> completedTasks(QStringList listUids, QDateTime from,
                                                                    QDateTime to) override;
    QCoro::Task<std::optional<QList<AllDayEvent>>> allDayEvents(QDate first, QDate end) override;

private:
    std::chrono::milliseconds m_timeout;
};

QCoro::Task<std::optional<QList<TaskList>>> LibecalCalendarStore::taskLists()
{
    return run<QList<TaskList>>(m_timeout, "the task lists", [](Session &session) {
        QList<TaskList> lists;
        for (const GRef<ESource> &source : session.enabledSources(E_SOURCE_EXTENSION_TASK_LIST))
            lists.append(TaskList{QString::fromUtf8(e_source_get_uid(source.get())),
                                  QString::fromUtf8(e_source_get_display_name(source.get()))});
        return lists;
    });
}

QCoro::Task<std::optional<QList<CalendarTask>>> LibecalCalendarStore::openTasks(QStringList listUids)
{
    return run<QList<CalendarTask>>(m_timeout, "the open tasks", [listUids](Session &session) {
        return tasksOf(session, listUids, "(not (is-completed?))");
    });
}

QCoro::Task<std::optional<QList<CalendarTask>>> LibecalCalendarStore::completedTasks(QStringList listUids,
                                                                                  QDateTime from, QDateTime to)
{
    return run<QList<CalendarTask>>(m_timeout, "the completed tasks", [listUids, from, to](Session &session) {
        // Whole seconds around the span; the exact bounds are applied below.
        const QDateTime queryFrom = from.addMSecs(-from.time().msec());
        const QDateTime queryTo = to.time().msec() ? to.addMSecs(1000 - to.time().msec()) : to;
        const QByteArray sexp = "(and (is-completed?) (not (completed-before? (make-time \"" + queryTime(queryFrom)
                                + "\"))) (completed-before? (make-time \"" + queryTime(queryTo) + "\")))";
        QList<CalendarTask> tasks;
        for (CalendarTask &task : tasksOf(session, listUids, sexp)) {
            if (task.completed && task.completed->instant
                && (*task.completed->instant < from || *task.completed->instant >= to))
                continue;
            tasks.append(std::move(task));
        }
        return tasks;
    });
}

QCoro::Task<std::optional<QList<AllDayEvent>>> LibecalCalendarStore::allDayEvents(QDate first, QDate end)
{
    return run<QList<AllDayEvent>>(m_timeout, "the all-day events", [first, end](Session &session) {
        return allDayEventsOf(session, first, end);
    });
}

class LibecalModule final : public CalendarModule
{
public:
    std::unique_ptr<CalendarStore> store(std::chrono::milliseconds timeout) override
    {
        return std::make_unique<LibecalCalendarStore>(timeout);
    }
    std::unique_ptr<TaskListFeed> taskListFeed(std::function<void()> changed, std::function<void()> ready) override
    {
        return libecalTaskListFeed(std::move(changed), std::move(ready));
    }
};

} // namespace

} // namespace Platform

extern "C" Platform::CalendarModule *morvane_calendar_module(int version)
{
    if (version != Platform::calendarModuleVersion)
        return nullptr;
    static Platform::LibecalModule module;
    return &module;
}
