#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

namespace Platform {

class CalendarModule;
class CalendarModuleLoader;
class TaskListFeed;

// Tells when the tasks of chosen task lists change in Evolution Data Server: one client view per
// list, opened asynchronously on the main thread's GLib main context (Qt's event loop), so the
// window never waits for the store. Only the change is reported, never what changed; the tasks
// already there when a view starts are no change. A list that cannot be opened (no store, no
// such list) is skipped and logged; without a calendar store nothing is ever reported. The views
// live in the calendar module, loaded off the GUI thread at the first watch of a list; a module
// that is missing or cannot be loaded is no calendar store.
class EdsTaskWatch final : public QObject
{
    Q_OBJECT

public:
    explicit EdsTaskWatch(QObject *parent = nullptr, std::shared_ptr<CalendarModuleLoader> loader = nullptr);
    ~EdsTaskWatch() override;

    // From now on watches exactly the task lists named (by source UID); an empty list watches
    // none. Views of lists no longer named are closed at once.
    void watch(const QStringList &listUids);
    const QStringList &watched() const { return m_uids; }

Q_SIGNALS:
    // Tasks of a watched list were added, changed or removed. A burst comes as one signal.
    void changed();
    // The views of the last `watch` are open, or known not to open.
    void ready();

private:
    void moduleLoaded(CalendarModule *module);

    QStringList m_uids;
    QTimer *m_burst;
    std::shared_ptr<CalendarModuleLoader> m_loader;
    std::unique_ptr<TaskListFeed> m_feed;
    bool m_loading = false;
};

} // namespace Platform
