#include "DesignKit/Foundation/Announcer.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAnnouncer, "designkit.announcer", QtInfoMsg)

namespace DesignKit {

DKAnnouncer *DKAnnouncer::instance()
{
    static QPointer<DKAnnouncer> shared;
    static bool created = false;
    if (!created) {
        created = true;
        shared = new DKAnnouncer(QCoreApplication::instance());
    }
    return shared;
}

DKAnnouncer *DKAnnouncer::create(QQmlEngine *, QJSEngine *)
{
    DKAnnouncer *shared = instance();
    if (shared)
        QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
    return shared;
}

void DKAnnouncer::announce(const QString &text, Priority priority)
{
    if (text.isEmpty())
        return;
    qCDebug(lcAnnouncer) << "announce" << priority << text;
    // The same text again is still an announcement: clear first so the region's name changes.
    if (m_last == text) {
        m_last.clear();
        Q_EMIT lastAnnouncementChanged();
    }
    m_last = text;
    m_lastPriority = priority;
    Q_EMIT lastAnnouncementChanged();
    Q_EMIT announced(text, priority);
}

} // namespace DesignKit
