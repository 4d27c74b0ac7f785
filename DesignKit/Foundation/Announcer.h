#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace DesignKit {

// Spoken announcements for assistive technologies. Qt has no announcement event here, so an announcement is
// published as `lastAnnouncement` (drawn by DKAnnouncerRegion, a hidden live region whose accessible name
// changes) and logged at debug level; tests record `announced`.
//
//   DKAnnouncer.announce("Gespeichert", DKAnnouncer.High)
class DKAnnouncer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastAnnouncement READ lastAnnouncement NOTIFY lastAnnouncementChanged)
    Q_PROPERTY(Priority lastPriority READ lastPriority NOTIFY lastAnnouncementChanged)

public:
    enum Priority { Low, Default, High };
    Q_ENUM(Priority)

    // The process-wide announcer (owned by the application object).
    static DKAnnouncer *instance();
    static DKAnnouncer *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void announce(const QString &text, DesignKit::DKAnnouncer::Priority priority = Default);

    QString lastAnnouncement() const { return m_last; }
    Priority lastPriority() const { return m_lastPriority; }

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
};

} // namespace DesignKit
