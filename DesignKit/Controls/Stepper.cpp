/*
 * Keeps an integer value, its range and its step, and moves the value with saturating arithmetic.
 * User actions check that a move is possible, compute the target in DKStepperMath and pass through
 * write(), which adds valueModified to the signals of setValue(). Values set by the caller take
 * setValue() alone and are not clamped.
 */
#include "DesignKit/Controls/Stepper.h"

#include "DesignKit/Controls/Numbers.h"

#include <algorithm>
#include <limits>

namespace DesignKit {

namespace DKStepperMath {

qint64 storedStep(qint64 step) { return std::max<qint64>(step, 1); }

qint64 decremented(qint64 value, qint64 lower, qint64 step)
{
    qint64 result = 0;
    if (__builtin_sub_overflow(value, storedStep(step), &result))
        result = std::numeric_limits<qint64>::min();
    return std::max(lower, result);
}

qint64 incremented(qint64 value, qint64 upper, qint64 step)
{
    qint64 result = 0;
    if (__builtin_add_overflow(value, storedStep(step), &result))
        result = std::numeric_limits<qint64>::max();
    return std::min(result, upper);
}

qint64 accessibilityIncrement(qint64 lower, qint64 upper, qint64 step)
{
    if (upper < lower)
        return storedStep(step);
    // The range holds d + 1 values, which needs 65 bits at the extremes: (d + 1) / 20 is worked
    // out from d = 20q + r without forming d + 1.
    const quint64 d = quint64(upper) - quint64(lower);
    // Adding 1 to d carries into the quotient only when the remainder is 19. For 0 to 99, d is 99
    // = 20 * 4 + 19, giving 5; for 0 to 100 the remainder is 0 and the result is also 5.
    const quint64 twentieth = d / 20 + (d % 20 == 19 ? 1 : 0);
    return std::max(qint64(twentieth), storedStep(step));
}

} // namespace DKStepperMath

qint64 DKStepperModel::fromNumber(double number) { return saturatingRound(number); }

void DKStepperModel::setValue(qint64 value)
{
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT stateChanged();
}

void DKStepperModel::setLowerBound(qint64 lower)
{
    if (m_lower == lower)
        return;
    m_lower = lower;
    Q_EMIT rangeChanged();
    Q_EMIT stateChanged();
}

void DKStepperModel::setUpperBound(qint64 upper)
{
    if (m_upper == upper)
        return;
    // Stored as given even when below the lower bound, so the two bounds can be set in either
    // order.
    m_upper = upper;
    Q_EMIT rangeChanged();
    Q_EMIT stateChanged();
}

void DKStepperModel::setStep(qint64 step)
{
    step = DKStepperMath::storedStep(step);
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
    Q_EMIT stateChanged();
}

qint64 DKStepperModel::accessibilityStep() const
{
    return DKStepperMath::accessibilityIncrement(m_lower, upperBound(), m_step);
}

void DKStepperModel::decrement()
{
    // Without this test a value already below the range would go up: at -5 with lower bound 0,
    // decremented() returns 0.
    if (canDecrement())
        write(DKStepperMath::decremented(m_value, m_lower, m_step));
}

void DKStepperModel::increment()
{
    if (canIncrement())
        write(DKStepperMath::incremented(m_value, upperBound(), m_step));
}

void DKStepperModel::accessibilityDecrement()
{
    if (canDecrement())
        write(DKStepperMath::decremented(m_value, m_lower, accessibilityStep()));
}

void DKStepperModel::accessibilityIncrement()
{
    if (canIncrement())
        write(DKStepperMath::incremented(m_value, upperBound(), accessibilityStep()));
}

void DKStepperModel::write(qint64 value)
{
    if (value == m_value)
        return;
    setValue(value);
    Q_EMIT valueModified();
}

} // namespace DesignKit
