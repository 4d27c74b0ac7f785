#pragma once

// The one strict JSON layer under every wire record and stored file.
//
// Decoding rules: a required key must be present and not null; an optional key may be missing
// or null and is then absent; unknown keys are ignored; types are exact (a number is not a
// Boolean, an integer must be a whole number that fits in 64 bits); enumeration texts outside
// their table fail. Any failure throws DecodingError with the coding path, and so fails the
// whole document. Encoding leaves absent optionals out.

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <span>
#include <type_traits>
#include <optional>
#include <utility>

namespace Platform::Json {

// A decoding failure. `path` is the coding path ("state.plan.items[2].title"; empty at the top).
struct DecodingError
{
    QString path;
    QString message;

    // "<message> (at <path>)", or "<message> (at top level)".
    QString description() const;
};

class Value
{
public:
    Value() = default;
    Value(QJsonValue value, QString path) : m_value(std::move(value)), m_path(std::move(path)) {}

    // Parses a whole document. Throws DecodingError when the bytes are no JSON.
    static Value parse(const QByteArray &bytes);

    const QJsonValue &raw() const { return m_value; }
    const QString &path() const { return m_path; }

    // Missing or null.
    bool isAbsent() const { return m_value.isUndefined() || m_value.isNull(); }

    QString toString() const;
    bool toBool() const;
    qint64 toInteger() const;
    int toInt() const; // whole number within int's range
    double toDouble() const;
    QDateTime toDate() const; // strict ISO 8601, see Iso8601.h
    QList<Value> toArray() const;

    // Member of an object (fails when this is not an object); absent when the key is missing.
    Value member(QStringView key) const;

    template <typename T> T as() const;
    template <typename T> T get(QStringView key) const { return required(member(key)).template as<T>(); }
    template <typename T> std::optional<T> opt(QStringView key) const;

    // Maps a text to an enumeration through its table of raw values, e.g.
    //   constexpr std::pair<QStringView, Slot> kSlotNames[] = {{u"a", Slot::a}, {u"b", Slot::b}};
    template <typename E> E enumeration(std::span<const std::pair<QStringView, E>> table) const;

    [[noreturn]] void fail(const QString &message) const;

private:
    const Value &required(const Value &member) const;
    void requireType(QJsonValue::Type type, const char *name) const;

    QJsonValue m_value = QJsonValue(QJsonValue::Undefined);
    QString m_path;
};

// Decoder<T>::decode(const Value&). Records provide `static T decode(const Json::Value &)`.
template <typename T> struct Decoder
{
    static T decode(const Value &v) { return T::decode(v); }
};
template <> struct Decoder<QString> { static QString decode(const Value &v) { return v.toString(); } };
template <> struct Decoder<bool> { static bool decode(const Value &v) { return v.toBool(); } };
template <> struct Decoder<qint64> { static qint64 decode(const Value &v) { return v.toInteger(); } };
template <> struct Decoder<int> { static int decode(const Value &v) { return v.toInt(); } };
template <> struct Decoder<double> { static double decode(const Value &v) { return v.toDouble(); } };
template <> struct Decoder<QDateTime> { static QDateTime decode(const Value &v) { return v.toDate(); } };
template <> struct Decoder<QJsonValue> { static QJsonValue decode(const Value &v) { return v.raw(); } };
template <typename T> struct Decoder<QList<T>>
{
    static QList<T> decode(const Value &v)
    {
        QList<T> out;
        const auto elements = v.toArray();
        out.reserve(elements.size());
        for (const auto &e : elements)
            out.append(Decoder<T>::decode(e));
        return out;
    }
};
template <typename T> struct Decoder<std::optional<T>>
{
    static std::optional<T> decode(const Value &v)
    {
        if (v.isAbsent())
            return std::nullopt;
        return Decoder<T>::decode(v);
    }
};

template <typename T> T Value::as() const { return Decoder<T>::decode(*this); }

template <typename T> std::optional<T> Value::opt(QStringView key) const
{
    return member(key).template as<std::optional<T>>();
}

template <typename E> E Value::enumeration(std::span<const std::pair<QStringView, E>> table) const
{
    const QString text = toString();
    for (const auto &[raw, value] : table) {
        if (raw == text)
            return value;
    }
    fail(QStringLiteral("Cannot initialize from invalid value \"%1\"").arg(text));
}

// Decodes a whole document as T. Throws DecodingError.
template <typename T> T decode(const QByteArray &bytes) { return Value::parse(bytes).as<T>(); }

// Encoder<T>::encode(const T&) -> QJsonValue. Records provide `QJsonObject encode() const`.
template <typename T> struct Encoder
{
    static QJsonValue encode(const T &v) { return v.encode(); }
};
template <> struct Encoder<QString> { static QJsonValue encode(const QString &v) { return v; } };
template <> struct Encoder<bool> { static QJsonValue encode(bool v) { return v; } };
template <> struct Encoder<qint64> { static QJsonValue encode(qint64 v) { return v; } };
template <> struct Encoder<int> { static QJsonValue encode(int v) { return v; } };
template <> struct Encoder<double> { static QJsonValue encode(double v) { return v; } };
template <> struct Encoder<QDateTime> { static QJsonValue encode(const QDateTime &v); };
template <> struct Encoder<QJsonValue> { static QJsonValue encode(const QJsonValue &v) { return v; } };
template <typename T> struct Encoder<QList<T>>
{
    static QJsonValue encode(const QList<T> &list)
    {
        QJsonArray out;
        for (const auto &e : list)
            out.append(Encoder<T>::encode(e));
        return out;
    }
};

// Builds one record's object; absent optionals are left out.
class ObjectWriter
{
public:
    template <typename T> ObjectWriter &set(const QString &key, const T &value)
    {
        m_object.insert(key, Encoder<T>::encode(value));
        return *this;
    }
    template <typename T> ObjectWriter &set(const QString &key, const std::optional<T> &value)
    {
        if (value)
            m_object.insert(key, Encoder<T>::encode(*value));
        return *this;
    }
    ObjectWriter &set(const QString &key, const char16_t *value) { return set(key, QString::fromUtf16(value)); }

    QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
};

// Text of an enumeration value through its table of raw values.
template <typename E> QString rawValue(E value, std::span<const std::pair<QStringView, std::type_identity_t<E>>> table)
{
    for (const auto &[raw, v] : table) {
        if (v == value)
            return raw.toString();
    }
    return {};
}

// Compact JSON bytes of a record.
template <typename T> QByteArray encode(const T &value)
{
    const QJsonValue v = Encoder<T>::encode(value);
    return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                       : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace Platform::Json
