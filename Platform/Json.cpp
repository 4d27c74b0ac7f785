/*
 * Implements the non-template half of the JSON layer: parsing, exact type checks and error paths.
 * A Value pairs a JSON value with its coding path; member and toArray extend that path as they
 * descend, so fail can report where decoding stopped. The conversions check the type first and
 * throw instead of falling back to Qt's default values.
 */
#include "Json.h"

#include "Iso8601.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace Platform::Json {

QString DecodingError::description() const
{
    return path.isEmpty() ? QStringLiteral("%1 (at top level)").arg(message)
                          : QStringLiteral("%1 (at %2)").arg(message, path);
}

Value Value::parse(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        throw DecodingError{QString(), QStringLiteral("The data is not valid JSON: %1 at offset %2")
                                           .arg(error.errorString())
                                           .arg(error.offset)};
    // The root gets an empty path, which description reports as top level.
    return Value(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), QString());
}

void Value::fail(const QString &message) const { throw DecodingError{m_path, message}; }

static const char *typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a Boolean";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    case QJsonValue::Undefined: break;
    }
    return "no value";
}

void Value::requireType(QJsonValue::Type type, const char *name) const
{
    if (m_value.type() != type)
        fail(QStringLiteral("Expected %1 but found %2")
                 .arg(QLatin1StringView(name), QLatin1StringView(typeName(m_value.type()))));
}

// Fails on the member, not on this object, so the error's path ends in the missing key. It returns
// its argument by reference, so the result must not outlive the member passed in.
const Value &Value::required(const Value &member) const
{
    if (member.m_value.isUndefined())
        member.fail(QStringLiteral("No value for required key"));
    if (member.m_value.isNull())
        member.fail(QStringLiteral("Required value is null"));
    return member;
}

QString Value::toString() const
{
    requireType(QJsonValue::String, "a string");
    return m_value.toString();
}

bool Value::toBool() const
{
    requireType(QJsonValue::Bool, "a Boolean");
    return m_value.toBool();
}

qint64 Value::toInteger() const
{
    requireType(QJsonValue::Double, "an integer");
    // Qt keeps whole numbers that fit in 64 bits exactly; anything else has no exact integer.
    constexpr qint64 a = std::numeric_limits<qint64>::min();
    constexpr qint64 b = std::numeric_limits<qint64>::max();
    // toInteger returns its default when the number is not exact, so two different defaults tell
    // failure from a real value. 1.5 returns a, then b, and fails; a genuine minimum returns a
    // both times and passes; 42 needs no second call.
    const qint64 first = m_value.toInteger(a);
    if (first == a && m_value.toInteger(b) == b)
        fail(QStringLiteral("Number %1 is not an exact 64-bit integer").arg(m_value.toDouble()));
    return first;
}

int Value::toInt() const
{
    const qint64 v = toInteger();
    // 3000000000 passes toInteger but is refused here rather than wrapped by the cast.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(QStringLiteral("Number %1 does not fit in Int").arg(v));
    return static_cast<int>(v);
}

double Value::toDouble() const
{
    requireType(QJsonValue::Double, "a number");
    return m_value.toDouble();
}

QDateTime Value::toDate() const
{
    const QString text = toString();
    const auto date = parseIso8601(text);
    // fail throws, so the dereference below is reached only with a parsed date.
    if (!date)
        fail(QStringLiteral("Not an ISO 8601 date: ") + text);
    return *date;
}

QList<Value> Value::toArray() const
{
    requireType(QJsonValue::Array, "an array");
    const QJsonArray array = m_value.toArray();
    QList<Value> out;
    out.reserve(array.size());
    // Element 2 of "plan.items" gets the path "plan.items[2]".
    for (qsizetype i = 0; i < array.size(); ++i)
        out.append(Value(array.at(i), QStringLiteral("%1[%2]").arg(m_path).arg(i)));
    return out;
}

Value Value::member(QStringView key) const
{
    requireType(QJsonValue::Object, "an object");
    // The root has no path, so its members start without a dot: "state", then "state.plan".
    const QString path = m_path.isEmpty() ? key.toString() : m_path + u'.' + key.toString();
    // A missing key gives an undefined value and no error here; get refuses it later, while opt
    // turns it into nullopt.
    return Value(m_value.toObject().value(key), path);
}

// Written as text in the form toDate reads back.
QJsonValue Encoder<QDateTime>::encode(const QDateTime &v) { return formatIso8601(v); }

} // namespace Platform::Json
