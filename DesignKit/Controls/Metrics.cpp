/*
 * Expands a curve and duration into Bezier points or a motion-library curve, and decides when a
 * press scales and when a changed trigger plays feedback through the one shared sink.
 */
#include "DesignKit/Controls/Metrics.h"

#include "DesignKit/Foundation/Motion.h"
#include "DesignTokens/Motion.h"

namespace DesignKit {

QList<qreal> DKCurveTiming::bezier() const
{
    const auto points = [](const DesignTokens::TimingCurve &c) { return QList<qreal>{c.x1, c.y1, c.x2, c.y2, 1, 1}; };
    switch (curve) {
    case Curve::Standard: return points(DesignTokens::Motion::standard(seconds));
    case Curve::Enter: return points(DesignTokens::Motion::enter(seconds));
    case Curve::Exit: return points(DesignTokens::Motion::exit(seconds));
    }
    // Reached only if `curve` holds a value outside the enumerators; it then counts as standard.
    return points(DesignTokens::Motion::standard(seconds));
}

QVariantList DKCurveTiming::bezierList() const
{
    QVariantList out;
    for (qreal value : bezier())
        out.append(value);
    return out;
}

DKMotionCurve DKCurveTiming::motionCurve() const
{
    // Zero or negative seconds end here, whereas bezier() returns points even for an immediate
    // change.
    if (!animated())
        return DKMotion::none();
    switch (curve) {
    case Curve::Standard: return DKMotion::standard(seconds);
    case Curve::Enter: return DKMotion::enter(seconds);
    case Curve::Exit: return DKMotion::exit(seconds);
    }
    return DKMotion::standard(seconds);
}

qreal DKPressStyle::pressScale(bool pressed, bool enabled, bool reduceMotion)
{
    return pressed && enabled && !reduceMotion ? 0.97 : 1.0;
}

DKCurveTiming DKPressStyle::pressAnimation(bool reduceMotion)
{
    return reduceMotion ? DKCurveTiming::none() : DKCurveTiming::enter(0.15);
}

DKFeedbackSink &DKFeedbackSink::shared()
{
    static DKFeedbackSink sink;
    return sink;
}

void DKFeedback::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void DKFeedback::setFeedback(Kind feedback)
{
    if (m_feedback == feedback)
        return;
    m_feedback = feedback;
    Q_EMIT feedbackChanged();
}

void DKFeedback::setTrigger(const QVariant &trigger)
{
    // The flag matters when the first value is an invalid QVariant, equal to the default: it must
    // still count as the first.
    if (m_hasTrigger && m_trigger == trigger)
        return;
    // Read before the flag is set, so setting 1, 1, then 2 plays once, at 2.
    const bool change = m_hasTrigger;
    m_hasTrigger = true;
    m_trigger = trigger;
    Q_EMIT triggerChanged();
    if (change && m_enabled)
        DKFeedbackSink::shared().play(m_feedback);
}

} // namespace DesignKit
