#pragma once

// The loading mark's rules: its progress ring, the spoken percentage and its timeline.

#include "DesignKit/Controls/Metrics.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

class DKLoadingMarkStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int graceMs READ graceMs CONSTANT)
    Q_PROPERTY(qreal ringPadding READ ringPadding CONSTANT)
    Q_PROPERTY(qreal spacing READ spacing CONSTANT)

public:
    using QObject::QObject;

    // The drawn fraction of the arc: 0...1; a fraction that is not finite draws as 0.
    static double arcFraction(double progress);
    // The spoken whole percentage: 0 for 0 or less (and for what is not finite), else the
    // progress capped at 1, times 100, rounded half away from zero.
    static qint64 percent(double progress);
    // "" without progress, else "<n> %".
    static QString accessibilityValue(std::optional<double> progress);
    // Arc changes: the standard curve over 0.2 s; they jump under reduce motion.
    static DKCurveTiming arcAnimation(bool reduceMotion);
    // The fade in after the grace period: the enter curve over 0.2 s (also under reduce motion).
    static DKCurveTiming showAnimation() { return DKCurveTiming::enter(0.2); }
    // One way of the breathing pulse: the standard curve over 1.2 s, repeated with auto-reverse.
    static DKCurveTiming breathingAnimation() { return DKCurveTiming::standard(1.2); }
    static qreal markScale(bool breathing, bool reduceMotion) { return breathing && !reduceMotion ? 1.04 : 1; }
    static qreal markOpacity(bool breathing) { return breathing ? 1 : 0.85; }
    static qreal stackScale(bool shown, bool reduceMotion) { return shown || reduceMotion ? 1 : 0.96; }

    Q_INVOKABLE double arc(double progress) const { return arcFraction(progress); }
    // `hasProgress` false: indeterminate.
    Q_INVOKABLE QString spokenValue(bool hasProgress, double progress) const
    {
        return accessibilityValue(hasProgress ? std::optional<double>(progress) : std::nullopt);
    }
    Q_INVOKABLE DesignKit::DKCurveTiming arcMotion(bool reduceMotion) const { return arcAnimation(reduceMotion); }
    Q_INVOKABLE DesignKit::DKCurveTiming showMotion() const { return showAnimation(); }
    Q_INVOKABLE DesignKit::DKCurveTiming breathingMotion() const { return breathingAnimation(); }
    Q_INVOKABLE qreal markScaleFor(bool breathing, bool reduceMotion) const { return markScale(breathing, reduceMotion); }
    Q_INVOKABLE qreal markOpacityFor(bool breathing) const { return markOpacity(breathing); }
    Q_INVOKABLE qreal stackScaleFor(bool shown, bool reduceMotion) const { return stackScale(shown, reduceMotion); }

    int graceMs() const { return 400; }
    qreal ringPadding() const { return 16; }
    qreal spacing() const { return 12; }
};

} // namespace DesignKit
