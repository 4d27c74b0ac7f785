#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace DesignKit {

// A double as a 64-bit integer: rounded half away from zero and saturated at the limits; not a
// number gives 0. Casting an out-of-range double to an integer is undefined, so every
// conversion of a script number or a computed percentage goes through here.
inline qint64 saturatingRound(double number)
{
    if (std::isnan(number))
        return 0;
    const double rounded = std::round(number);
    constexpr double limit = 9223372036854775808.0; // 2^63, exactly representable
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace DesignKit
