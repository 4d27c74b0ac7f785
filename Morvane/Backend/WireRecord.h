#pragma once

// Shared pieces of the backend's wire records: enumerations that travel as their raw texts, and
// the values views read (an absent optional reads as null, a list of records as a variant list).

#include "Platform/Json.h"

#include <QList>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace Morvane::WireRecord {

template <typename E> using RawValues = std::span<const std::pair<QStringView, E>>;

// An enumeration of the wire: `rawValues(E)` (found next to E) gives its table of texts.
template <typename E>
concept WireEnum = std::is_enum_v<E> && requires(E e) {
    { rawValues(e) } -> std::convertible_to<RawValues<E>>;
};

template <typename T> QVariant toVariant(const T &value) { return QVariant::fromValue(value); }

template <typename T> QVariantList toVariantList(const QList<T> &list)
{
    QVariantList out;
    out.reserve(list.size());
    for (const auto &element : list)
        out.append(QVariant::fromValue(element));
    return out;
}

template <typename T> QVariant toVariant(const QList<T> &list) { return toVariantList(list); }

template <typename T> QVariant toVariant(const std::optional<T> &value)
{
    return value ? toVariant(*value) : QVariant::fromValue(nullptr);
}

} // namespace Morvane::WireRecord

namespace Platform::Json {

template <Morvane::WireRecord::WireEnum E> struct Decoder<E>
{
    static E decode(const Value &v) { return v.enumeration<E>(rawValues(E{})); }
};

template <Morvane::WireRecord::WireEnum E> struct Encoder<E>
{
    static QJsonValue encode(E v) { return rawValue(v, rawValues(E{})); }
};

} // namespace Platform::Json
