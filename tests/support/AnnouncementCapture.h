#pragma once

// What assistive technology is told by the live regions: every change of the accessible name of
// the alert-role region in each shown window, in order. It listens where Qt's AT-SPI bridge gets
// the news, the region's accessibility attachment, because QAccessible's update handler only runs
// while a screen reader has switched accessibility on, which no test platform can do through
// public API. Make it after the windows are shown and before the announcement.

#include "DesignKit/Foundation/Announcer.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>
#include <vector>

class AnnouncementCapture
{
public:
    AnnouncementCapture()
    {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
                watch(DesignKit::DKAnnouncer::instance()->regionOf(quick));
        }
    }
    AnnouncementCapture(const AnnouncementCapture &) = delete;
    AnnouncementCapture &operator=(const AnnouncementCapture &) = delete;

    // The names the alerts took, as they are spoken (without the zero-width space that marks a
    // repeat), and the regions that took them.
    QStringList heard;
    QList<QQuickItem *> regions;
    int watched() const { return int(m_watchers.size()); }

private:
    // A receiver without moc: its one slot is the first method after QObject's own.
    class Watcher : public QObject
    {
    public:
        Watcher(AnnouncementCapture *capture, QQuickItem *region)
            : m_capture(capture)
            , m_region(region)
        {
        }
        int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
        {
            id = QObject::qt_metacall(call, id, arguments);
            if (id < 0 || call != QMetaObject::InvokeMetaMethod)
                return id;
            if (id == 0)
                m_capture->record(m_region);
            return id - 1;
        }

    private:
        AnnouncementCapture *m_capture;
        QQuickItem *m_region;
    };

    void watch(QQuickItem *region)
    {
        QAccessibleInterface *accessible = region ? QAccessible::queryAccessibleInterface(region) : nullptr;
        if (!accessible || accessible->role() != QAccessible::AlertMessage)
            return;
        const QObjectList children = region->children();
        for (QObject *child : children) {
            if (!child->inherits("QQuickAccessibleAttached"))
                continue;
            auto watcher = std::make_unique<Watcher>(this, region);
            QMetaObject::connect(child, child->metaObject()->indexOfSignal("nameChanged()"), watcher.get(),
                                 QObject::staticMetaObject.methodCount(), Qt::DirectConnection);
            m_watchers.push_back(std::move(watcher));
        }
    }

    void record(QQuickItem *region)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(region);
        if (!accessible || accessible->role() != QAccessible::AlertMessage)
            return;
        const QString name = accessible->text(QAccessible::Name).remove(QChar(0x200B));
        if (name.isEmpty())
            return;
        heard.append(name);
        regions.append(region);
    }

    std::vector<std::unique_ptr<Watcher>> m_watchers;
};
