/*
 * Turns a request body into checked values. Each Body wraps one JSON object and its path from the
 * root; its constructor refuses unknown keys before any field is read. Required readers fetch
 * through value, test the JSON kind and then the content, while the optional ones ask has first
 * and hand over to their required twin. Reading changes nothing, so the order of calls is free,
 * but the first violation throws and decides the message.
 */
#include "Decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace FakeBackendTool {
namespace {

[[noreturn]] void bad(const QString &message) { throw BadRequest{message}; }

// JSON numbers arrive as doubles, which hold every integer exactly only up to 2^53, the bound used
// here. So 3.0 and 9007199254740991 pass, while 3.5 and 9007199254740992 do not.
bool isWholeNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0;
}

} // namespace

// An array at the root is valid JSON but still refused. The root gets an empty path, so its fields
// are named without a prefix.
Body Body::parse(const QByteArray &bytes, const QStringList &keys)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        bad(u"Die Anfrage ist kein gültiges JSON."_s);
    if (!document.isObject())
        bad(u"Die Anfrage muss ein JSON-Objekt sein."_s);
    return Body(document.object(), QString(), keys);
}

Body::Body(QJsonObject object, QString path, const QStringList &keys) : m_object(std::move(object)), m_path(std::move(path))
{
    // A key outside the list fails even if its value is null. name needs m_path, which is already
    // set here.
    for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
        if (!keys.contains(it.key()))
            bad(u"Das Feld „%1“ gibt es hier nicht."_s.arg(name(it.key())));
    }
}

QString Body::name(const QString &key) const { return m_path.isEmpty() ? key : m_path + u'.' + key; }

// Both texts go in with one arg call, so a "%1" inside the key or the message is not replaced a
// second time.
void Body::fail(const QString &key, const QString &what) const { bad(u"„%1“ %2"_s.arg(name(key), what)); }

// Null counts as absent, so an optional field may be sent as null, and a required one sent as null
// is reported as missing.
bool Body::has(const QString &key) const
{
    const QJsonValue v = m_object.value(key);
    return !v.isUndefined() && !v.isNull();
}

QJsonValue Body::value(const QString &key) const
{
    if (!has(key))
        bad(u"Das Feld „%1“ fehlt."_s.arg(name(key)));
    return m_object.value(key);
}

bool Body::flag(const QString &key) const
{
    const QJsonValue v = value(key);
    if (!v.isBool())
        fail(key, u"muss wahr oder falsch sein."_s);
    return v.toBool();
}

std::optional<bool> Body::optionalFlag(const QString &key) const
{
    return has(key) ? std::optional(flag(key)) : std::nullopt;
}

// The limit counts UTF-16 units, so an emoji may take two. Blankness is judged on a trimmed copy,
// but the text is returned untrimmed; callers trim it themselves.
QString Body::text(const QString &key, int limit, bool allowBlank) const
{
    const QJsonValue v = value(key);
    if (!v.isString())
        fail(key, u"muss ein Text sein."_s);
    const QString text = v.toString();
    if (!allowBlank && text.trimmed().isEmpty())
        fail(key, u"darf nicht leer sein."_s);
    if (text.size() > limit)
        fail(key, u"darf höchstens %1 Zeichen lang sein."_s.arg(limit));
    return text;
}

// Absent is fine, blank is not: a field that is present gets the full check of text, without
// allowBlank.
std::optional<QString> Body::optionalText(const QString &key, int limit) const
{
    return has(key) ? std::optional(text(key, limit)) : std::nullopt;
}

QString Body::choice(const QString &key, const QStringList &allowed) const
{
    const QJsonValue v = value(key);
    if (!v.isString())
        fail(key, u"muss ein Text sein."_s);
    if (!allowed.contains(v.toString()))
        fail(key, u"kennt den Wert „%1“ nicht (erlaubt: %2)."_s.arg(v.toString(), allowed.join(u", "_s)));
    return v.toString();
}

std::optional<QString> Body::optionalChoice(const QString &key, const QStringList &allowed) const
{
    return has(key) ? std::optional(choice(key, allowed)) : std::nullopt;
}

QString Body::time(const QString &key) const
{
    const QJsonValue v = value(key);
    static const QRegularExpression form(u"^\\d{2}:\\d{2}$"_s);
    // The pattern demands two digits on each side, so 7:30 fails; QTime then rejects what fits the
    // pattern but is no time, such as 24:00 or 12:60.
    if (!v.isString() || !form.match(v.toString()).hasMatch() || !QTime::fromString(v.toString(), u"HH:mm").isValid())
        fail(key, u"muss eine Uhrzeit zwischen 00:00 und 23:59 sein."_s);
    return v.toString();
}

std::optional<QString> Body::optionalTime(const QString &key) const
{
    return has(key) ? std::optional(time(key)) : std::nullopt;
}

QDate Body::day(const QString &key) const
{
    const QJsonValue v = value(key);
    static const QRegularExpression form(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    // Parsed before the kind is tested, which is harmless: a value that is no string gives an
    // invalid date and fails below. A day like 2026-02-30 fits the pattern and fails on isValid.
    const QDate day = QDate::fromString(v.toString(), u"yyyy-MM-dd");
    if (!v.isString() || !form.match(v.toString()).hasMatch() || !day.isValid())
        fail(key, u"muss ein Tag der Form JJJJ-MM-TT sein."_s);
    return day;
}

// An empty list passes, so a route that needs an element must check for it.
QStringList Body::texts(const QString &key, int limit) const
{
    const QJsonValue v = value(key);
    if (!v.isArray())
        fail(key, u"muss eine Liste von Texten sein."_s);
    QStringList out;
    for (const QJsonValue &element : v.toArray()) {
        if (!element.isString())
            fail(key, u"muss eine Liste von Texten sein."_s);
        if (element.toString().size() > limit)
            fail(key, u"darf nur Texte mit höchstens %1 Zeichen enthalten."_s.arg(limit));
        out.append(element.toString());
    }
    return out;
}

std::optional<QStringList> Body::optionalTexts(const QString &key, int limit) const
{
    return has(key) ? std::optional(texts(key, limit)) : std::nullopt;
}

QList<qint64> Body::integers(const QString &key) const
{
    const QJsonValue v = value(key);
    if (!v.isArray())
        fail(key, u"muss eine Liste ganzer Zahlen sein."_s);
    QList<qint64> out;
    for (const QJsonValue &element : v.toArray()) {
        if (!isWholeNumber(element))
            fail(key, u"muss eine Liste ganzer Zahlen sein."_s);
        // Exact, because isWholeNumber has ruled out fractions and anything from 2^53 on.
        out.append(qint64(element.toDouble()));
    }
    return out;
}

Body Body::object(const QString &key, const QStringList &keys) const
{
    const QJsonValue v = value(key);
    if (!v.isObject())
        fail(key, u"muss ein Objekt sein."_s);
    // The child carries the full path, so a fault in the stake of week is reported as
    // week.stake.text. Its own keys are checked at once.
    return Body(v.toObject(), name(key), keys);
}

std::optional<Body> Body::optionalObject(const QString &key, const QStringList &keys) const
{
    return has(key) ? std::optional(object(key, keys)) : std::nullopt;
}

} // namespace FakeBackendTool
