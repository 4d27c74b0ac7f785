#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

namespace Platform {

// Tells when the tasks of chosen task lists change in Evolution Data Server: one client view per
// list, opened asynchronously on the main thread's GLib main context (Qt's event loop), so the
// window never waits for the store. Only the change is reported, never what changed; the tasks
// already there when a view starts are no change. A list that cannot be opened (no store, no
// such list) is skipped and logged; without a calendar store nothing is ever reported.
class EdsTaskWatch final : public QObject
{
    Q_OBJECT

public:
    explicit EdsTaskWatch(QObject *parent = nullptr);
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
    struct Round;
    static void noteChange(void *view, void *objects, void *round);

    QStringList m_uids;
    QTimer *m_burst;
    std::shared_ptr<Round> m_round;
};

} // namespace Platform
