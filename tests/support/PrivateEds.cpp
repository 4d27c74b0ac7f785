/*
 * Creates and fills calendars and task lists through Evolution Data Server's own client library,
 * so that code under test reads them from a real service. One source registry, opened by the
 * constructor, serves the whole object; the calls that write or clear components look a source up
 * in it by UID and open a fresh client for the duration of the call. A UID returned by one of the
 * create calls is therefore the handle for everything that follows. The library calls are
 * synchronous, and a failing one ends the process with qFatal, so callers get no error to check.
 */
#include "PrivateEds.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <libecal/libecal.h>

namespace {

// Takes over `error`, which may be null. The text is copied into `message` first because clearing
// the error frees it.
[[noreturn]] void fail(const char *what, GError *error)
{
    const QByteArray message = QByteArray(what) + ": " + (error ? error->message : "unknown error");
    g_clear_error(&error);
    qFatal("PrivateEds: %s", message.constData());
}

} // namespace

struct PrivateEds::State
{
    ESourceRegistry *registry = nullptr;

    ~State()
    {
        if (registry)
            g_object_unref(registry);
    }

    // The caller owns the returned client and must unref it. The source's extension decides the
    // type: one made by createTaskList opens for tasks, any other for events.
    ECalClient *open(const QString &uid)
    {
        ESource *source = e_source_registry_ref_source(registry, uid.toUtf8().constData());
        if (!source)
            qFatal("PrivateEds: no source %s", qPrintable(uid));
        const ECalClientSourceType type = e_source_has_extension(source, E_SOURCE_EXTENSION_TASK_LIST)
                                              ? E_CAL_CLIENT_SOURCE_TYPE_TASKS
                                              : E_CAL_CLIENT_SOURCE_TYPE_EVENTS;
        GError *error = nullptr;
        // A wait of -1 means not waiting for the backend to report itself connected.
        EClient *client = e_cal_client_connect_sync(source, type, guint32(-1), nullptr, &error);
        g_object_unref(source);
        if (!client)
            fail("connect", error);
        return E_CAL_CLIENT(client);
    }

    QString create(const QString &title, bool enabled, const char *extension)
    {
        GError *error = nullptr;
        ESource *source = e_source_new(nullptr, nullptr, &error);
        if (!source)
            fail("new source", error);
        e_source_set_display_name(source, title.toUtf8().constData());
        e_source_set_parent(source, "local-stub");
        e_source_set_enabled(source, enabled);
        // Getting the extension also creates it on the new source, which is what `open` later
        // tests for.
        e_source_backend_set_backend_name(E_SOURCE_BACKEND(e_source_get_extension(source, extension)), "local");
        // A one-node list on the stack is enough, as the call only reads it, so there is nothing
        // to free.
        GList sources{source, nullptr, nullptr};
        if (!e_source_registry_create_sources_sync(registry, &sources, nullptr, &error))
            fail("create source", error);
        const QString uid = QString::fromUtf8(e_source_get_uid(source));
        g_object_unref(source);
        return uid;
    }
};

bool PrivateEds::inside() { return qgetenv("MORVANE_PRIVATE_EDS") == "1"; }

PrivateEds::PrivateEds() : d(std::make_unique<State>())
{
    // Checked before the registry is opened, because otherwise the lists would be created in
    // whatever data service the current session bus offers.
    if (!inside())
        qFatal("PrivateEds: run through tests/support/with-private-eds");
    GError *error = nullptr;
    d->registry = e_source_registry_new_sync(nullptr, &error);
    if (!d->registry)
        fail("registry", error);
}

PrivateEds::~PrivateEds() = default;

QString PrivateEds::createTaskList(const QString &title, bool enabled)
{
    return d->create(title, enabled, E_SOURCE_EXTENSION_TASK_LIST);
}

QString PrivateEds::createCalendar(const QString &title, bool enabled)
{
    return d->create(title, enabled, E_SOURCE_EXTENSION_CALENDAR);
}

void PrivateEds::add(const QString &sourceUid, const QByteArray &component)
{
    ICalComponent *parsed = i_cal_component_new_from_string(component.constData());
    if (!parsed)
        qFatal("PrivateEds: not a component: %s", component.constData());
    ECalClient *client = d->open(sourceUid);
    GError *error = nullptr;
    bool done;
    // A component with a RECURRENCE-ID changes one occurrence of a series, so its series must have
    // been added before it. For example, a weekly event goes in through create, then a moved
    // occurrence with the same UID goes through modify and leaves the other weeks alone.
    ICalProperty *recurrence = i_cal_component_get_first_property(parsed, I_CAL_RECURRENCEID_PROPERTY);
    if (recurrence) {
        g_object_unref(recurrence);
        done = e_cal_client_modify_object_sync(client, parsed, E_CAL_OBJ_MOD_THIS, E_CAL_OPERATION_FLAG_NONE,
                                               nullptr, &error);
    } else {
        gchar *uid = nullptr;
        done = e_cal_client_create_object_sync(client, parsed, E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
        g_free(uid);
    }
    g_object_unref(parsed);
    g_object_unref(client);
    if (!done)
        fail("add", error);
}

void PrivateEds::addTimezone(const QString &sourceUid, const QByteArray &vtimezone)
{
    ICalComponent *parsed = i_cal_component_new_from_string(vtimezone.constData());
    ICalTimezone *zone = i_cal_timezone_new();
    if (!parsed || !i_cal_timezone_set_component(zone, parsed))
        qFatal("PrivateEds: not a time zone: %s", vtimezone.constData());
    ECalClient *client = d->open(sourceUid);
    GError *error = nullptr;
    const bool done = e_cal_client_add_timezone_sync(client, zone, nullptr, &error);
    g_object_unref(zone);
    g_object_unref(parsed);
    g_object_unref(client);
    if (!done)
        fail("add time zone", error);
}

void PrivateEds::clear(const QString &sourceUid)
{
    ECalClient *client = d->open(sourceUid);
    GError *error = nullptr;
    GSList *components = nullptr;
    // The query "#t" matches every component.
    if (!e_cal_client_get_object_list_sync(client, "#t", &components, nullptr, &error))
        fail("list", error);
    // A series and its changed occurrences are listed separately under one UID. A series with two
    // changed occurrences gives three entries but one removal, which takes them all; a second
    // removal would find nothing and be fatal. The set holds copies, so the list can be freed
    // before the loop.
    QSet<QByteArray> uids;
    for (GSList *item = components; item; item = item->next)
        uids.insert(i_cal_component_get_uid(static_cast<ICalComponent *>(item->data)));
    g_slist_free_full(components, g_object_unref);
    for (const QByteArray &uid : std::as_const(uids)) {
        if (!e_cal_client_remove_object_sync(client, uid.constData(), nullptr, E_CAL_OBJ_MOD_ALL,
                                             E_CAL_OPERATION_FLAG_NONE, nullptr, &error))
            fail("remove", error);
    }
    g_object_unref(client);
}

QList<qint64> PrivateEds::calendarProcesses()
{
    // Matches processes started with the same data directory as this one, which tells this
    // environment's calendar factory from another session's.
    const QByteArray marker = "XDG_DATA_HOME=" + qgetenv("XDG_DATA_HOME");
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        // Processes that have ended since the listing, or belong to another user, can't be read
        // and are skipped.
        if (!cmdline.open(QIODevice::ReadOnly) || !environ.open(QIODevice::ReadOnly))
            continue;
        if (!cmdline.readAll().contains("evolution-calendar-factory"))
            continue;
        // Entries are NUL-separated and compared whole, so a directory /tmp/a doesn't match
        // /tmp/ab.
        if (environ.readAll().split('\0').contains(marker))
            pids.append(pid);
    }
    return pids;
}
