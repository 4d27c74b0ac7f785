#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace DesignTokens {

// An animation curve: a cubic Bézier timing curve from (0, 0) to (1, 1) with two control points,
// run over a duration in seconds.
class TimingCurve
{
    Q_GADGET
    QML_VALUE_TYPE(timingCurve)
    Q_PROPERTY(double x1 MEMBER x1 CONSTANT)
    Q_PROPERTY(double y1 MEMBER y1 CONSTANT)
    Q_PROPERTY(double x2 MEMBER x2 CONSTANT)
    Q_PROPERTY(double y2 MEMBER y2 CONSTANT)
    Q_PROPERTY(double duration MEMBER duration CONSTANT)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
    Q_PROPERTY(QVariantList bezierCurve READ bezierCurve CONSTANT)
    Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)

public:
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;
    double duration = 0; // seconds, as given

    // For Qt Quick animations. A duration that is not a finite, non-negative number gives 0 ms:
    // Qt reads -1 as "run forever".
    int durationMs() const;
    // The control points in the form of `easing.bezierCurve`.
    QVariantList bezierCurve() const;
    QEasingCurve easing() const;

    friend constexpr bool operator==(const TimingCurve &, const TimingCurve &) = default;
};

namespace Motion {

// Durations are used unchanged: no clamping, no minimum.
constexpr TimingCurve standard(double duration) { return {0.44, 0, 0.56, 1, duration}; }
constexpr TimingCurve enter(double duration) { return {0.23, 1, 0.32, 1, duration}; }
constexpr TimingCurve exit(double duration) { return {0.32, 0.72, 0, 1, duration}; }

} // namespace Motion

class MotionTokens : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE DesignTokens::TimingCurve standard(double duration) const { return Motion::standard(duration); }
    Q_INVOKABLE DesignTokens::TimingCurve enter(double duration) const { return Motion::enter(duration); }
    Q_INVOKABLE DesignTokens::TimingCurve exit(double duration) const { return Motion::exit(duration); }
};

} // namespace DesignTokens
