#pragma once

// The single-message toast: one plain message, its countdown and its announcement.

#include "DesignKit/Controls/Announcing.h"
#include "DesignKit/Controls/DeadlineTimer.h"
#include "DesignKit/Controls/Metrics.h"
#include "DesignKit/Controls/Toast.h"
#include "DesignKit/Controls/Tone.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {
class Clock;
}

namespace DesignKit {

// One plain message at the bottom centre, cleared after `duration` seconds. Setting the same text
// again does not restart the time; a different text restarts it and is announced. An empty
// message counts as none.
class DKSingleToastModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(DesignKit::DKTone::Tone tone READ tone WRITE setTone NOTIFY toneChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(DesignKit::DKCurveTiming animation READ animation NOTIFY messageChanged)

public:
    explicit DKSingleToastModel(QObject *parent = nullptr);
    ~DKSingleToastModel() override;

    void setTiming(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> timer);
    void setAnnouncer(DKAnnouncing *announcer) { m_announcer = announcer; }

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    DKTone::Tone tone() const { return m_tone; }
    void setTone(DKTone::Tone tone);
    double duration() const { return m_duration; }
    void setDuration(double duration);
    // Showing animates with the enter curve over 0.2 s, clearing with the exit curve over 0.15 s.
    DKCurveTiming animation() const;
    void checkDeadline();

Q_SIGNALS:
    void messageChanged();
    void toneChanged();
    void durationChanged();

private:
    QString m_message;
    DKTone::Tone m_tone = DKTone::Neutral;
    double m_duration = DKToastItem::defaultDuration;
    std::optional<std::chrono::milliseconds> m_deadline;
    Platform::Clock *m_clock;
    std::unique_ptr<DKDeadlineTimer> m_timer;
    DKAnnouncing *m_announcer = nullptr;
};

} // namespace DesignKit
