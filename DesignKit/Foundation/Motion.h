#pragma once

#include "DesignKit/Foundation/MotionCurve.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// The three kinds of animated change in the kit. QML: DKTransitionKind.Section, .Detail, .Content.
class DKTransitionKind : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DKTransitionKind is an enumeration")

public:
    enum Value { Section, Detail, Content };
    Q_ENUM(Value)

    static QList<Value> allCases() { return {Section, Detail, Content}; }
};

// The kit's animation curves and the factories of every other curve.
//
//   Behavior on x { DKMotionAnimation { curve: DKMotion.spring(0.35, 1) } }
//   Behavior on opacity { DKMotionAnimation { curve: DKMotion.easeOut(0.15) } }
//   Behavior on width { DKAnimation { kind: DKTransitionKind.Section } }   // DKMotion.animation(kind, reduceMotion)
class DKMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Reduce motion: the standard curve over 0.15 s whatever the kind; else detail enters over 0.3 s and
    // section and content take the standard curve over 0.2 s.
    Q_INVOKABLE static DesignKit::DKMotionCurve animation(DesignKit::DKTransitionKind::Value kind, bool reduceMotion);

    // The token curves (a duration in seconds, used unchanged).
    Q_INVOKABLE static DesignKit::DKMotionCurve standard(double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve enter(double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve exit(double duration);

    Q_INVOKABLE static DesignKit::DKMotionCurve none() { return {}; }
    Q_INVOKABLE static DesignKit::DKMotionCurve timingCurve(double x1, double y1, double x2, double y2,
                                                           double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve linear(double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve easeIn(double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve easeOut(double duration);
    Q_INVOKABLE static DesignKit::DKMotionCurve easeInOut(double duration);
    // A spring by response (seconds) and damping fraction.
    Q_INVOKABLE static DesignKit::DKMotionCurve spring(double response, double dampingFraction);
    // A spring by perceptual duration (seconds) and bounce.
    Q_INVOKABLE static DesignKit::DKMotionCurve springWithDuration(double duration, double bounce);
};

} // namespace DesignKit
