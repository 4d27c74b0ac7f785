#include "EdsTaskListFeed.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QPointer>

// GLib headers only in .cpp files: Qt's `signals` keyword breaks them (our targets build with
// QT_NO_KEYWORDS).
#include <libecal/libecal.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

Q_LOGGING_CATEGORY(lcTaskWatch, "calendar")

constexpr const char *kSourcesService = "org.gnome.evolution.dataserver.Sources5";
constexpr const char *kCalendarService = "org.gnome.evolution.dataserver.Calendar8";

QString messageOf(GError *error) { return error ? QString::fromUtf8(error->message) : u"unknown error"_s; }

struct Round;

// One client view per list, opened asynchronously on the main thread's GLib main context (Qt's
// event loop), so the window never waits for the store. Only the change is reported, never what
// changed; the tasks already there when a view starts are no change. A list that cannot be
// opened (no store, no such list) is skipped and logged. A QObject for the pending D-Bus calls it
// parents: they end with it.
class LibecalTaskListFeed final : public QObject, public TaskListFeed
{
public:
    LibecalTaskListFeed(std::function<void()> changed, std::function<void()> ready)
        : m_changed(std::move(changed))
        , m_ready(std::move(ready))
    {
    }
    ~LibecalTaskListFeed() override;

    void watch(const QStringList &listUids) override;

    std::function<void()> m_changed;
    std::function<void()> m_ready;

private:
    std::shared_ptr<Round> m_round;
};

// One `watch`: its cancellable and what it has opened. Every asynchronous step holds it weakly
// (a heap weak_ptr as user data), so a round replaced meanwhile is left alone and its late
// results are only released.
struct Round
{
    QPointer<LibecalTaskListFeed> owner;
    QStringList uids;
    GCancellable *cancellable = g_cancellable_new();
    ESourceRegistry *registry = nullptr;
    std::vector<ECalClient *> clients;
    std::vector<ECalClientView *> views;
    int pending = 0;

    ~Round()
    {
        g_cancellable_cancel(cancellable);
        for (ECalClientView *view : views) {
            g_signal_handlers_disconnect_by_data(view, this);
            e_cal_client_view_stop(view, nullptr);
            g_object_unref(view);
        }
        for (ECalClient *client : clients)
            g_object_unref(client);
        if (registry)
            g_object_unref(registry);
        g_object_unref(cancellable);
    }

    using Weak = std::weak_ptr<Round>;

    // One step fewer outstanding; the last one announces that the watch stands.
    void stepDone()
    {
        if (--pending == 0 && owner)
            owner->m_ready();
    }

    static void start(const std::shared_ptr<Round> &round)
    {
        // The registry "succeeds" even where EDS is not installed: ask the bus for both services
        // first, without waiting for them on this thread.
        round->pending = 1;
        auto services = std::make_shared<int>(2);
        auto ok = std::make_shared<bool>(true);
        for (const char *service : {kSourcesService, kCalendarService}) {
            QDBusMessage ask = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
                                                              u"org.freedesktop.DBus"_s, u"StartServiceByName"_s);
            ask << QString::fromLatin1(service) << uint(0);
            auto *call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), round->owner.data());
            QObject::connect(call, &QDBusPendingCallWatcher::finished, call,
                             [weak = Weak(round), services, ok](QDBusPendingCallWatcher *finished) {
                                 finished->deleteLater();
                                 if (finished->isError()) {
                                     qCInfo(lcTaskWatch, "No calendar store to watch: %s",
                                            qUtf8Printable(finished->error().message()));
                                     *ok = false;
                                 }
                                 if (--*services > 0)
                                     return;
                                 const std::shared_ptr<Round> round = weak.lock();
                                 if (!round)
                                     return;
                                 if (!*ok) {
                                     round->stepDone();
                                     return;
                                 }
                                 e_source_registry_new(round->cancellable, &Round::registryOpened, new Weak(round));
                             });
        }
    }

    static void registryOpened(GObject *, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Weak> weak(static_cast<Weak *>(data));
        GError *error = nullptr;
        ESourceRegistry *registry = e_source_registry_new_finish(result, &error);
        const std::shared_ptr<Round> round = weak->lock();
        if (!round) {
            if (registry)
                g_object_unref(registry);
            g_clear_error(&error);
            return;
        }
        if (!registry) {
            qCWarning(lcTaskWatch, "No source registry to watch: %s", qUtf8Printable(messageOf(error)));
            g_clear_error(&error);
            round->stepDone();
            return;
        }
        round->registry = registry;
        for (const QString &uid : std::as_const(round->uids)) {
            ESource *source = e_source_registry_ref_source(registry, uid.toUtf8().constData());
            if (source && e_source_has_extension(source, E_SOURCE_EXTENSION_TASK_LIST)
                && e_source_registry_check_enabled(registry, source)) {
                ++round->pending;
                e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_TASKS, 10, round->cancellable,
                                     &Round::clientOpened, new Weak(round));
            }
            if (source)
                g_object_unref(source);
        }
        round->stepDone();
    }

    static void clientOpened(GObject *, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Weak> weak(static_cast<Weak *>(data));
        GError *error = nullptr;
        EClient *client = e_cal_client_connect_finish(result, &error);
        const std::shared_ptr<Round> round = weak->lock();
        if (!round) {
            if (client)
                g_object_unref(client);
            g_clear_error(&error);
            return;
        }
        if (!client) {
            qCWarning(lcTaskWatch, "Cannot watch a task list: %s", qUtf8Printable(messageOf(error)));
            g_clear_error(&error);
            round->stepDone();
            return;
        }
        round->clients.push_back(E_CAL_CLIENT(client));
        e_cal_client_get_view(E_CAL_CLIENT(client), "#t", round->cancellable, &Round::viewOpened, new Weak(round));
    }

    static void viewOpened(GObject *client, GAsyncResult *result, gpointer data)
    {
        const std::unique_ptr<Weak> weak(static_cast<Weak *>(data));
        GError *error = nullptr;
        ECalClientView *view = nullptr;
        const bool opened = e_cal_client_get_view_finish(E_CAL_CLIENT(client), result, &view, &error);
        const std::shared_ptr<Round> round = weak->lock();
        if (!round) {
            if (view)
                g_object_unref(view);
            g_clear_error(&error);
            return;
        }
        if (!opened || !view) {
            qCWarning(lcTaskWatch, "Cannot watch a task list: %s", qUtf8Printable(messageOf(error)));
            g_clear_error(&error);
            round->stepDone();
            return;
        }
        round->views.push_back(view);
        // What is there already is no change; only the UID of what changes is asked for.
        e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
        GSList uidField{const_cast<char *>("UID"), nullptr};
        e_cal_client_view_set_fields_of_interest(view, &uidField, nullptr);
        for (const char *signal : {"objects-added", "objects-modified", "objects-removed"})
            g_signal_connect(view, signal, G_CALLBACK(&Round::noteChange), round.get());
        e_cal_client_view_start(view, &error);
        if (error) {
            qCWarning(lcTaskWatch, "Cannot watch a task list: %s", qUtf8Printable(messageOf(error)));
            g_clear_error(&error);
        }
        round->stepDone();
    }

    static void noteChange(void *, void *, void *data)
    {
        if (LibecalTaskListFeed *owner = static_cast<Round *>(data)->owner)
            owner->m_changed();
    }
};

LibecalTaskListFeed::~LibecalTaskListFeed() = default;

void LibecalTaskListFeed::watch(const QStringList &listUids)
{
    m_round.reset();
    if (listUids.isEmpty())
        return;
    m_round = std::make_shared<Round>();
    m_round->owner = this;
    m_round->uids = listUids;
    Round::start(m_round);
}

} // namespace

std::unique_ptr<TaskListFeed> libecalTaskListFeed(std::function<void()> changed, std::function<void()> ready)
{
    return std::make_unique<LibecalTaskListFeed>(std::move(changed), std::move(ready));
}

} // namespace Platform
