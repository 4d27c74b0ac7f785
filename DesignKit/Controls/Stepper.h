#pragma once

// The integer stepper: minus, value, plus, clamped to a closed range. Its additions and
// subtractions saturate, so no value or step near the 64-bit limits overflows.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace DesignKit {

namespace DKStepperMath {
// A step below 1 counts as 1.
qint64 storedStep(qint64 step);
// max(lower, value − step) and min(value + step, upper), saturating.
qint64 decremented(qint64 value, qint64 lower, qint64 step);
qint64 incremented(qint64 value, qint64 upper, qint64 step);
// The adjustment step for assistive technologies: max((upper − lower + 1) / 20, step).
qint64 accessibilityIncrement(qint64 lower, qint64 upper, qint64 step);
} // namespace DKStepperMath

// The state of one stepper: the caller's value, range and step. Buttons call decrement and
// increment; `valueModified` tells the caller of a user's change.
class DKStepperModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Script numbers are doubles: QML reads and writes the 64-bit values through these.
    Q_PROPERTY(double value READ valueNumber WRITE setValueNumber NOTIFY valueChanged)
    Q_PROPERTY(double lowerBound READ lowerNumber WRITE setLowerNumber NOTIFY rangeChanged)
    Q_PROPERTY(double upperBound READ upperNumber WRITE setUpperNumber NOTIFY rangeChanged)
    Q_PROPERTY(double step READ stepNumber WRITE setStepNumber NOTIFY stepChanged)
    Q_PROPERTY(QString valueText READ valueText NOTIFY valueChanged)
    Q_PROPERTY(bool canDecrement READ canDecrement NOTIFY stateChanged)
    Q_PROPERTY(bool canIncrement READ canIncrement NOTIFY stateChanged)
    Q_PROPERTY(double accessibilityStep READ accessibilityStepNumber NOTIFY stateChanged)

public:
    using QObject::QObject;

    qint64 value() const { return m_value; }
    void setValue(qint64 value);
    // A range whose upper bound lies below its lower bound is taken as the lower bound alone.
    qint64 lowerBound() const { return m_lower; }
    void setLowerBound(qint64 lower);
    qint64 upperBound() const { return std::max(m_lower, m_upper); }
    void setUpperBound(qint64 upper);
    qint64 step() const { return m_step; }
    void setStep(qint64 step);

    QString valueText() const { return QString::number(m_value); }
    bool canDecrement() const { return m_value > m_lower; }
    bool canIncrement() const { return m_value < upperBound(); }
    qint64 accessibilityStep() const;

    // A script number as a 64-bit value: rounded, saturated at the limits; not a number gives 0.
    static qint64 fromNumber(double number);
    double valueNumber() const { return double(m_value); }
    void setValueNumber(double value) { setValue(fromNumber(value)); }
    double lowerNumber() const { return double(m_lower); }
    void setLowerNumber(double lower) { setLowerBound(fromNumber(lower)); }
    double upperNumber() const { return double(upperBound()); }
    void setUpperNumber(double upper) { setUpperBound(fromNumber(upper)); }
    double stepNumber() const { return double(m_step); }
    void setStepNumber(double step) { setStep(fromNumber(step)); }
    double accessibilityStepNumber() const { return double(accessibilityStep()); }

    Q_INVOKABLE void decrement();
    Q_INVOKABLE void increment();
    // Adjustments of assistive technologies, by `accessibilityStep`.
    Q_INVOKABLE void accessibilityDecrement();
    Q_INVOKABLE void accessibilityIncrement();

Q_SIGNALS:
    void valueChanged();
    void rangeChanged();
    void stepChanged();
    void stateChanged();
    void valueModified();

private:
    void write(qint64 value);

    qint64 m_value = 0;
    qint64 m_lower = 0;
    qint64 m_upper = 100;
    qint64 m_step = 1;
};

} // namespace DesignKit
