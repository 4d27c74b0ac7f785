/*
 * Publishes announcements through one shared object and makes sure visible Quick windows have a
 * live region to carry them. An announcement first finds or builds the regions, then updates the
 * text state, then emits the signals. Regions are tracked by weak pointers, since their windows
 * may destroy them at any time.
 */
#include "DesignKit/Foundation/Announcer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

// The info threshold keeps the debug line with the announced text out of the log unless logging
// rules enable it.
Q_LOGGING_CATEGORY(lcAnnouncer, "designkit.announcer", QtInfoMsg)

namespace DesignKit {

DKAnnouncer *DKAnnouncer::instance()
{
    static QPointer<DKAnnouncer> shared;
    // The flag outlives the object: once the application has deleted the announcer, callers get
    // nullptr and no second one is created during shutdown.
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
    // Without C++ ownership a QML engine could delete the singleton that the rest of the process
    // still uses.
    if (shared)
        QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
    return shared;
}

namespace {

// The engine that built the window or its content.
QQmlEngine *engineOf(QQuickWindow *window)
{
    // qmlEngine() knows only objects created by QML, so a view made in C++ is asked directly, and
    // a plain window is judged by its top-level content items.
    if (auto *view = qobject_cast<QQuickView *>(window))
        return view->engine();
    if (QQmlEngine *engine = qmlEngine(window))
        return engine;
    const QList<QQuickItem *> children = window->contentItem()->childItems();
    for (QQuickItem *child : children) {
        if (QQmlEngine *engine = qmlEngine(child))
            return engine;
    }
    return nullptr;
}

} // namespace

void DKAnnouncer::adoptRegion(QQuickItem *region)
{
    if (region && !m_regions.contains(region))
        m_regions.append(region);
}

QQuickItem *DKAnnouncer::regionOf(QQuickWindow *window)
{
    // Destroyed regions have become null and must go before the loop dereferences the entries.
    m_regions.removeAll(nullptr);
    for (const QPointer<QQuickItem> &region : std::as_const(m_regions)) {
        if (region->window() == window)
            return region;
    }
    QQmlEngine *engine = engineOf(window);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/DesignKit/DKAnnouncerRegion.qml")));
    auto *region = qobject_cast<QQuickItem *>(component.create());
    if (!region) {
        qCWarning(lcAnnouncer) << "no live region:" << component.errorString();
        return nullptr;
    }
    // The QObject parent ties the region's lifetime to the window's content; the item parent puts
    // it into the scene, which also makes region->window() match on the next lookup.
    region->setParent(window->contentItem());
    region->setParentItem(window->contentItem());
    adoptRegion(region);
    return region;
}

void DKAnnouncer::announce(const QString &text, Priority priority)
{
    if (text.isEmpty())
        return;
    qCDebug(lcAnnouncer) << "announce" << priority << text;
    // Every shown window has its region before the text changes, so each reports the change.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
                regionOf(quick);
        }
    }
    // The same text again is still an announcement: the region's name must change, once (a cleared
    // name in between reaches assistive technology as two changes to the same name).
    m_repeatMark = m_last == text && !m_repeatMark;
    // Stored only after the comparison above. The same text three times in a row gives the marks
    // false, true, false, so regionText differs each time; another text clears the mark.
    m_last = text;
    m_lastPriority = priority;
    // Emitted once text, priority and mark are all set, because the three properties share this
    // signal.
    Q_EMIT lastAnnouncementChanged();
    Q_EMIT announced(text, priority);
}

} // namespace DesignKit
