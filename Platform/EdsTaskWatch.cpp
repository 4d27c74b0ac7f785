#include "EdsTaskWatch.h"

#include "Platform/CalendarModule.h"
#include "Platform/CalendarModuleLoader.h"

#include <QFutureWatcher>
#include <QTimer>

namespace Platform {

EdsTaskWatch::EdsTaskWatch(QObject *parent, std::shared_ptr<CalendarModuleLoader> loader)
    : QObject(parent)
    , m_burst(new QTimer(this))
    , m_loader(loader ? std::move(loader) : CalendarModuleLoader::standard())
{
    // The signals of one change arrive together; they are announced once.
    m_burst->setSingleShot(true);
    m_burst->setInterval(0);
    connect(m_burst, &QTimer::timeout, this, &EdsTaskWatch::changed);
}

// The feed goes first: nothing it reports reaches a half-destroyed watch.
EdsTaskWatch::~EdsTaskWatch() { m_feed.reset(); }

void EdsTaskWatch::watch(const QStringList &listUids)
{
    m_uids = listUids;
    if (m_feed)
        m_feed->watch(listUids);
    if (listUids.isEmpty()) {
        QMetaObject::invokeMethod(this, &EdsTaskWatch::ready, Qt::QueuedConnection);
        return;
    }
    if (m_feed || m_loading)
        return; // a loading module watches the lists named last
    m_loading = true;
    auto *loading = new QFutureWatcher<CalendarModule *>(this);
    connect(loading, &QFutureWatcherBase::finished, this, [this, loading] {
        loading->deleteLater();
        moduleLoaded(loading->result());
    });
    loading->setFuture(m_loader->module());
}

void EdsTaskWatch::moduleLoaded(CalendarModule *module)
{
    m_loading = false;
    if (module && !m_feed)
        m_feed = module->taskListFeed([this] { m_burst->start(); }, [this] { Q_EMIT ready(); });
    if (m_uids.isEmpty())
        return; // told at its watch
    if (m_feed)
        m_feed->watch(m_uids);
    else
        Q_EMIT ready(); // no module, no list opens
}

} // namespace Platform
