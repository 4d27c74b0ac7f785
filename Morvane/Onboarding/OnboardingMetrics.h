#pragma once

// What every view of the onboarding window sizes itself from: the content size and its scale
// factor, the band, gap and page heights per step, and the shake of a failed sign-in.

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class OnboardingMetrics
{
    Q_GADGET
    QML_VALUE_TYPE(onboardingMetrics)
    Q_PROPERTY(double width READ width CONSTANT)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double scale READ scale CONSTANT)

public:
    OnboardingMetrics() = default;
    explicit OnboardingMetrics(QSizeF size) : size(size) {}
    bool operator==(const OnboardingMetrics &) const = default;

    double width() const { return size.width(); }
    double height() const { return size.height(); }
    // The height over 900, kept within 0.85 and 1.4.
    double scale() const { return scaleFor(size.height()); }
    static double scaleFor(double height);

    // The size views see outside the onboarding window.
    QSizeF size{1440, 900};
};

// The layout rules of the onboarding window, for QML: `OnboardingRules.gap(h)`.
class OnboardingRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static Morvane::OnboardingMetrics metrics(double width, double height)
    {
        return OnboardingMetrics(QSizeF(width, height));
    }
    // Between the mascot band and the page: 16 below a height of 700, else 5 % of it, at least 32.
    Q_INVOKABLE static double gap(double height);
    // The least height of the page area: the step's fraction of the content height.
    Q_INVOKABLE static double pageHeight(int step, double height);
    // The mascots' size for a step.
    Q_INVOKABLE static double blobSize(int step, double height);
    // The horizontal shake offset at `value` of the shake counter.
    Q_INVOKABLE static double shakeOffset(double value);
    // The heading's font size: 7.5 % of the width, at most 80 scaled.
    Q_INVOKABLE static double headingSize(double width, double height);
    // The heading's words: split at spaces, empty pieces dropped.
    Q_INVOKABLE static QStringList headingWords(const QString &text);
};

} // namespace Morvane
