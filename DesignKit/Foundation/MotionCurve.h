#pragma once

#include "DesignKit/Foundation/Spring.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

// An animation curve: none (the change is not animated), a cubic Bézier timing curve over a duration, or a
// spring (whose duration is its settling time). QML animations take its `milliseconds` and `easing`; see
// DKMotionAnimation.
class DKMotionCurve
{
    Q_GADGET
    QML_VALUE_TYPE(dkMotionCurve)
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(double duration READ duration CONSTANT)
    Q_PROPERTY(int milliseconds READ milliseconds CONSTANT)
    Q_PROPERTY(QEasingCurve easing READ easing CONSTANT)
    Q_PROPERTY(QPointF controlPoint1 READ controlPoint1 CONSTANT)
    Q_PROPERTY(QPointF controlPoint2 READ controlPoint2 CONSTANT)
    Q_PROPERTY(double response READ response CONSTANT)
    Q_PROPERTY(double dampingFraction READ dampingFraction CONSTANT)

public:
    enum Kind { None, Timing, Spring };
    Q_ENUM(Kind)

    DKMotionCurve() = default; // none
    static DKMotionCurve timing(const TimingCurve &curve, double duration);
    static DKMotionCurve spring(const DesignKit::Spring &spring);

    Kind kind() const { return m_kind; }
    double duration() const { return m_duration; }
    int milliseconds() const;
    QEasingCurve easing() const { return m_easing; }
    QPointF controlPoint1() const;
    QPointF controlPoint2() const;
    double response() const;
    double dampingFraction() const;
    const TimingCurve &timingCurve() const { return m_timing; }
    const DesignKit::Spring &springValue() const { return m_spring; }

    // How far the animated change is `seconds` after it began (0 ... 1; a spring may pass 1).
    Q_INVOKABLE double progress(double seconds) const;

    bool operator==(const DKMotionCurve &other) const;

private:
    Kind m_kind = None;
    double m_duration = 0;
    TimingCurve m_timing;
    DesignKit::Spring m_spring;
    QEasingCurve m_easing;
};

} // namespace DesignKit
