#pragma once

#include "DesignKit/Foundation/Keyframes.h"
#include "DesignKit/Foundation/MotionCurve.h"

#include <QObject>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

class KeyframeClock;

// A keyframe of a DKKeyframeTrack: a target `value` reached after `duration` seconds.
class DKKeyframe : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY changed)

public:
    double value() const { return m_keyframe.target; }
    void setValue(double value);
    double duration() const { return m_keyframe.duration; }
    void setDuration(double duration);
    const Keyframe &keyframe() const { return m_keyframe; }

Q_SIGNALS:
    void changed();

protected:
    DKKeyframe(Keyframe::Kind kind, QObject *parent);
    Keyframe m_keyframe;
};

class DKLinearKeyframe : public DesignKit::DKKeyframe
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DKLinearKeyframe(QObject *parent = nullptr)
        : DKKeyframe(Keyframe::Kind::linear, parent)
    {
    }
};

// Velocities are per second; leave them undefined to take them from the neighbouring keyframes.
class DKCubicKeyframe : public DesignKit::DKKeyframe
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant startVelocity READ startVelocity WRITE setStartVelocity NOTIFY changed)
    Q_PROPERTY(QVariant endVelocity READ endVelocity WRITE setEndVelocity NOTIFY changed)

public:
    explicit DKCubicKeyframe(QObject *parent = nullptr)
        : DKKeyframe(Keyframe::Kind::cubic, parent)
    {
    }
    QVariant startVelocity() const;
    void setStartVelocity(const QVariant &velocity);
    QVariant endVelocity() const;
    void setEndVelocity(const QVariant &velocity);
};

// `spring` is a spring curve (DKMotion.springWithDuration(0.5, 0), DKMotion.spring(0.3, 0.7)); by default
// duration 0.5 and bounce 0.
class DKSpringKeyframe : public DesignKit::DKKeyframe
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DesignKit::DKMotionCurve spring READ spring WRITE setSpring NOTIFY changed)
    Q_PROPERTY(QVariant startVelocity READ startVelocity WRITE setStartVelocity NOTIFY changed)

public:
    explicit DKSpringKeyframe(QObject *parent = nullptr);
    DKMotionCurve spring() const { return m_spring; }
    void setSpring(const DKMotionCurve &spring);
    QVariant startVelocity() const;
    void setStartVelocity(const QVariant &velocity);

private:
    DKMotionCurve m_spring;
};

// One animated number: `value` starts at `initialValue` and follows the keyframes while the animator runs.
class DKKeyframeTrack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    Q_PROPERTY(QQmlListProperty<DesignKit::DKKeyframe> keyframes READ keyframes)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_CLASSINFO("DefaultProperty", "keyframes")

public:
    explicit DKKeyframeTrack(QObject *parent = nullptr);

    double initialValue() const { return m_initialValue; }
    void setInitialValue(double value);
    QQmlListProperty<DKKeyframe> keyframes();
    double value() const { return m_value; }
    double duration() const { return track().duration(); }

    const KeyframeTrack &track() const;
    // Shows the track `seconds` into a run.
    void show(double seconds);

Q_SIGNALS:
    void initialValueChanged();
    void valueChanged();
    void durationChanged();

private:
    void setValue(double value);
    void invalidate();

    double m_initialValue = 0;
    double m_value = 0;
    bool m_hasRun = false;
    QList<DKKeyframe *> m_keyframes;
    mutable std::optional<KeyframeTrack> m_track;
};

// Runs its tracks side by side from their initial values, on the display's animation clock. A run starts
// with start() or whenever `trigger` changes (not when it is first set); a new run starts over. After a run
// every track rests at its last target. Under reduce motion (the environment's value at the animator) no
// run starts and the tracks stay where they are, unless `playsUnderReduceMotion` is set.
//
//   DKKeyframeAnimator {
//       trigger: root.jumps
//       DKKeyframeTrack {
//           id: lift
//           DKSpringKeyframe { value: -18; duration: 0.18 }
//           DKSpringKeyframe { value: 0; duration: 0.26; spring: DKMotion.springWithDuration(0.5, 0.3) }
//           DKLinearKeyframe { value: 0; duration: 0.12 }
//       }
//   }
//   transform: Translate { y: lift.value }
class DKKeyframeAnimator : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQmlListProperty<DesignKit::DKKeyframeTrack> tracks READ tracks)
    Q_PROPERTY(QVariant trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool playsUnderReduceMotion READ playsUnderReduceMotion WRITE setPlaysUnderReduceMotion NOTIFY
                   playsUnderReduceMotionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_CLASSINFO("DefaultProperty", "tracks")

public:
    explicit DKKeyframeAnimator(QObject *parent = nullptr);
    ~DKKeyframeAnimator() override;

    QQmlListProperty<DKKeyframeTrack> tracks();
    QVariant trigger() const { return m_trigger; }
    void setTrigger(const QVariant &trigger);
    bool running() const { return m_running; }
    bool playsUnderReduceMotion() const { return m_playsUnderReduceMotion; }
    void setPlaysUnderReduceMotion(bool plays);
    double duration() const;

    Q_INVOKABLE void start();

    void classBegin() override { }
    void componentComplete() override { m_complete = true; }

Q_SIGNALS:
    void triggerChanged();
    void runningChanged();
    void playsUnderReduceMotionChanged();
    void durationChanged();
    void finished();

private:
    friend class KeyframeClock;
    void show(double seconds);
    void finish();
    void setRunning(bool running);

    QList<DKKeyframeTrack *> m_tracks;
    QVariant m_trigger;
    bool m_complete = false;
    bool m_running = false;
    bool m_playsUnderReduceMotion = false;
    KeyframeClock *m_clock = nullptr;
};

} // namespace DesignKit
