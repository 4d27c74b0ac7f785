#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace DesignKit {

// Spoken announcements for assistive technologies. Qt has no announcement event here, so an announcement is
// published as `lastAnnouncement` and spoken by one live region in every shown window (DKAnnouncerRegion:
// an invisible item with the alert role whose accessible name changes, which AT-SPI reports), and logged
// at debug level; tests record `announced`. A window gets its region the first time something is
// announced while it is shown, unless one was placed in it by hand.
//
//   DKAnnouncer.announce("Gespeichert", DKAnnouncer.High)
class DKAnnouncer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastAnnouncement READ lastAnnouncement NOTIFY lastAnnouncementChanged)
    Q_PROPERTY(Priority lastPriority READ lastPriority NOTIFY lastAnnouncementChanged)
    // The last announcement as the live regions carry it: a repeat of the same text ends in a zero-width
    // space every other time, so the region's name changes once, to a new value, and is spoken again.
    Q_PROPERTY(QString regionText READ regionText NOTIFY lastAnnouncementChanged)

public:
    enum Priority { Low, Default, High };
    Q_ENUM(Priority)

    // The process-wide announcer (owned by the application object).
    static DKAnnouncer *instance();
    static DKAnnouncer *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void announce(const QString &text, DesignKit::DKAnnouncer::Priority priority = Default);
    // A region placed in a window by hand: that window gets no other.
    Q_INVOKABLE void adoptRegion(QQuickItem *region);

    // The live region of `window`, made when it has none yet (nullptr for a window without a QML engine).
    QQuickItem *regionOf(QQuickWindow *window);

    QString lastAnnouncement() const { return m_last; }
    Priority lastPriority() const { return m_lastPriority; }
    QString regionText() const { return m_repeatMark ? m_last + QChar(0x200B) : m_last; }

Q_SIGNALS:
    void announced(const QString &text, DesignKit::DKAnnouncer::Priority priority);
    void lastAnnouncementChanged();

private:
    // Not default-constructible, so QML takes the one instance from create().
    explicit DKAnnouncer(QObject *parent)
        : QObject(parent)
    {
    }

    QString m_last;
    Priority m_lastPriority = Default;
    bool m_repeatMark = false;
    QList<QPointer<QQuickItem>> m_regions;
};

} // namespace DesignKit
