#pragma once

// The physical response of the kit's controls: the press scale and sensory feedback, plus the
// small record that tells a view which curve and duration an animated change takes.

#include "DesignKit/Foundation/MotionCurve.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// One animated change: a timing curve and a duration. `seconds` 0 means the change is immediate.
class DKCurveTiming
{
    Q_GADGET
    QML_VALUE_TYPE(dkCurveTiming)
    Q_PROPERTY(int curve READ curveValue CONSTANT)
    Q_PROPERTY(double seconds MEMBER seconds CONSTANT)
    Q_PROPERTY(int duration READ durationMs CONSTANT)
    Q_PROPERTY(bool animated READ animated CONSTANT)
    Q_PROPERTY(QVariantList bezier READ bezierList CONSTANT)
    // The same change as a curve of the motion library, for DKMotionAnimation.
    Q_PROPERTY(DesignKit::DKMotionCurve motionCurve READ motionCurve CONSTANT)

public:
    enum class Curve { Standard, Enter, Exit };

    Curve curve = Curve::Standard;
    double seconds = 0;

    static DKCurveTiming none() { return {}; }
    static DKCurveTiming standard(double s) { return {Curve::Standard, s}; }
    static DKCurveTiming enter(double s) { return {Curve::Enter, s}; }
    static DKCurveTiming exit(double s) { return {Curve::Exit, s}; }

    int curveValue() const { return int(curve); }
    int durationMs() const { return int(seconds * 1000 + 0.5); }
    bool animated() const { return seconds > 0; }
    // Control points in the form of a Qt Quick Bezier spline: x1, y1, x2, y2, 1, 1.
    QList<qreal> bezier() const;
    QVariantList bezierList() const;
    // None when the change is immediate.
    DKMotionCurve motionCurve() const;

    bool operator==(const DKCurveTiming &) const = default;
};

// The press style: a pressed, enabled control shrinks to 0.97 unless reduce motion is on.
class DKPressStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static qreal pressScale(bool pressed, bool enabled, bool reduceMotion);
    // The scale change: the enter curve over 0.15 s; not animated under reduce motion.
    static DKCurveTiming pressAnimation(bool reduceMotion);

    Q_INVOKABLE qreal scale(bool pressed, bool enabled, bool reduceMotion) const
    {
        return pressScale(pressed, enabled, reduceMotion);
    }
    Q_INVOKABLE DesignKit::DKCurveTiming animation(bool reduceMotion) const { return pressAnimation(reduceMotion); }
    // Hover and colour fades: the enter curve over 0.15 s, also under reduce motion.
    Q_INVOKABLE DesignKit::DKCurveTiming fade() const { return DKCurveTiming::enter(0.15); }
};

// Plays `feedback` each time `trigger` changes to a different value while `enabled` (the kit's
// haptics setting) is on. The value the trigger has when the element is created plays nothing,
// and changes missed while disabled are not replayed.
class DKFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(DesignKit::DKFeedback::Kind feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(QVariant trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)

public:
    // The kinds of sensory feedback the kit plays.
    enum Kind { Selection, LightImpact, Success };
    Q_ENUM(Kind)

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    Kind feedback() const { return m_feedback; }
    void setFeedback(Kind feedback);
    QVariant trigger() const { return m_trigger; }
    void setTrigger(const QVariant &trigger);

Q_SIGNALS:
    void enabledChanged();
    void feedbackChanged();
    void triggerChanged();

private:
    bool m_enabled = false;
    bool m_hasTrigger = false;
    Kind m_feedback = Selection;
    QVariant m_trigger;
};

// Where sensory feedback goes. Desktops have no haptic engine, so playing does nothing beyond
// announcing it with `played`, which tests observe.
class DKFeedbackSink : public QObject
{
    Q_OBJECT

public:
    static DKFeedbackSink &shared();
    void play(DKFeedback::Kind kind) { Q_EMIT played(kind); }

Q_SIGNALS:
    void played(DesignKit::DKFeedback::Kind kind);

private:
    using QObject::QObject;
};

} // namespace DesignKit
