/*
 * Turns caught exceptions into typed API errors, and sets and optionals into values QML can read.
 * The two error predicates both go through asAPIError, so an exception of another type simply
 * fails their test; no state is kept between calls.
 */
#pragma once

// What the Today model's source files share: the failure texts and small conversions. Not for
// use outside the model.

#include "Morvane/Backend/APIError.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <algorithm>
#include <exception>
#include <optional>

namespace Morvane::TodayModelSupport {

inline std::optional<APIError> asAPIError(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        // Rethrowing is the only way to look inside an exception_ptr; the catch-all below keeps
        // foreign exceptions from escaping.
        std::rethrow_exception(error);
    } catch (const APIError &e) {
        return e;
    } catch (...) {
    }
    return std::nullopt;
}

inline bool isAPIError(const std::exception_ptr &error, APIError::Kind kind)
{
    const std::optional<APIError> e = asAPIError(error);
    return e && e->kind == kind;
}

inline bool isServerError(const std::exception_ptr &error, int status)
{
    const std::optional<APIError> e = asAPIError(error);
    return e && e->kind == APIError::Kind::server && e->status == status;
}

template <typename T> QVariantList sortedList(const QSet<T> &set)
{
    // QSet has no stable order, so sorting gives equal sets equal lists.
    QList<T> values(set.cbegin(), set.cend());
    std::sort(values.begin(), values.end());
    QVariantList out;
    out.reserve(values.size());
    for (const T &v : values)
        out.append(QVariant::fromValue(v));
    return out;
}

template <typename T> QVariant optionalValue(const std::optional<T> &value)
{
    // An empty optional becomes a QVariant holding nullptr, which QML sees as null rather than
    // undefined.
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

} // namespace Morvane::TodayModelSupport
