/*
 * Spoils replies and event streams at random, to show how a client copes with a broken server. One
 * throw of the dice picks a kind of mischief, and further throws set its details. The result only
 * describes what to send: status, bytes, pauses or a break are left for the caller to carry out.
 * For wrong types the JSON is parsed, altered value by value and written out again.
 */
#include "Hostility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>

using namespace Qt::StringLiterals;

namespace FakeBackendTool {

namespace {

// Statuses a broken server or proxy sends; 401 is left out on purpose (see the header).
constexpr std::array kStatuses{400, 403, 404, 405, 409, 410, 418, 422, 429, 500, 502, 503, 504};

// Gives a value of a different JSON type, one of two sorts at even odds. A string becomes 0,
// 1e300, 2e300 or an array holding it; the number 5 becomes "5x" or a bool. Null ends in the
// default branch and becomes an empty object.
QJsonValue otherType(const QJsonValue &value, std::mt19937 &random)
{
    const int pick = std::uniform_int_distribution<int>(0, 5)(random);
    switch (value.type()) {
    case QJsonValue::String:
        return pick < 3 ? QJsonValue(pick * 1e300) : QJsonValue(QJsonArray{value});
    case QJsonValue::Double:
        return pick < 3 ? QJsonValue(QString::number(value.toDouble()) + u"x"_s) : QJsonValue(pick % 2 == 0);
    case QJsonValue::Bool:
        return pick < 3 ? QJsonValue(QJsonValue::Null) : QJsonValue(u"true"_s);
    case QJsonValue::Array:
        return pick < 3 ? QJsonValue(QJsonObject{{u"0"_s, value}}) : QJsonValue(u""_s);
    case QJsonValue::Object:
        return pick < 3 ? QJsonValue(QJsonArray{value}) : QJsonValue(-1);
    default:
        return QJsonValue(QJsonObject{});
    }
}

QJsonValue mutate(const QJsonValue &value, std::mt19937 &random, int depth)
{
    std::uniform_int_distribution<int> percent(0, 99);
    // The root is exempt, so an object stays an object at the top. Below it, 12 in 100 values are
    // swapped whole and not descended into.
    if (depth > 0 && percent(random) < 12)
        return otherType(value, random);
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // The keys are copied first because the loop removes and replaces entries of the object.
        const QStringList keys = object.keys();
        for (const QString &key : keys) {
            if (percent(random) < 6)
                object.remove(key);
            else
                object.insert(key, mutate(object.value(key), random, depth + 1));
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array.replace(i, mutate(array.at(i), random, depth + 1));
        return array;
    }
    return value;
}

} // namespace

QByteArray Hostility::wrongTypes(const QByteArray &json, std::mt19937 &random)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // What does not parse, an empty body included, goes back unchanged.
    if (error.error != QJsonParseError::NoError)
        return json;
    const QJsonValue root = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonValue spoiled = mutate(root, random, 0);
    if (spoiled.isObject())
        return QJsonDocument(spoiled.toObject()).toJson(QJsonDocument::Compact);
    if (spoiled.isArray())
        return QJsonDocument(spoiled.toArray()).toJson(QJsonDocument::Compact);
    // A document's root must be an object or an array, so a bare value is wrapped.
    return QJsonDocument(QJsonArray{spoiled}).toJson(QJsonDocument::Compact);
}

Mischief Hostility::spoil(const Reply &reply)
{
    // Starts as a faithful copy, so each branch changes only what it spoils. The bounds below are
    // cumulative: 30 to 44 gives a status, 45 to 57 a cut, 58 to 62 an oversize body, 63 to 77
    // wrong types, 78 to 89 a drip, and the rest a drop.
    Mischief m;
    m.status = reply.status;
    m.body = reply.body;
    m.contentType = reply.contentType;
    const int dice = roll(100);
    if (dice < 30)
        return m; // an honest answer now and then keeps the client's state moving
    if (dice < 45) {
        m.kind = Mischief::Kind::Status;
        // Drawn apart from the body below, so the 502 page can come with a 404.
        m.status = kStatuses[size_t(roll(int(kStatuses.size())))];
        // Error bodies of every shape: the backend's own, a proxy's HTML, nothing.
        switch (roll(3)) {
        case 0:
            m.body = R"({"error":"broken","message":"Der Server ist gerade kaputt."})";
            break;
        case 1:
            m.body = "<html><body><h1>502 Bad Gateway</h1></body></html>";
            m.contentType = "text/html";
            break;
        default:
            m.body.clear();
        }
        return m;
    }
    if (dice < 58) {
        m.kind = Mischief::Kind::Truncate;
        // Keeps at least one byte back: of 10 bytes, 0 to 9 remain. An empty body is handled apart
        // because there is nothing to choose from.
        m.body = reply.body.left(reply.body.isEmpty() ? 0 : roll(int(reply.body.size())));
        return m;
    }
    if (dice < 63) {
        m.kind = Mischief::Kind::Oversize;
        // Valid JSON that never ends in time: an array of more zeros than the client takes.
        static const QByteArray huge = [] {
            QByteArray bytes(clientReplyLimit + 513, '0'); // odd: "[0,0,…,0]"
            bytes[0] = '[';
            // Commas go on the even places and zeros stay on the odd ones: length 7 gives
            // "[0,0,0]". An even length would put a comma right before the bracket and break the
            // JSON, so clientReplyLimit has to be even.
            for (qsizetype i = 2; i < bytes.size() - 1; i += 2)
                bytes[i] = ',';
            bytes[bytes.size() - 1] = ']';
            return bytes;
        }();
        // Built once and shared by later replies, since QByteArray copies only on writing.
        m.body = huge;
        return m;
    }
    if (dice < 78) {
        m.kind = Mischief::Kind::WrongTypes;
        m.body = wrongTypes(reply.body, m_random);
        // One time in four the altered JSON is thrown away for a bare string; of the remaining
        // cases, one in eight gets the broken encoding.
        if (roll(4) == 0) {
            m.body = "\"a string\"";
        } else if (roll(8) == 0) {
            m.body = QByteArray("{\"ok\":\"\xff\xfe\x80\"}"); // invalid UTF-8 inside a string
        }
        return m;
    }
    if (dice < 90) {
        m.kind = Mischief::Kind::Drip;
        // The body stays whole and is only slow: pieces of 1 to 16 bytes with pauses of 50 to 299
        // ms.
        m.dripPieceBytes = 1 + roll(16);
        m.dripPauseMs = 50 + roll(250);
        return m;
    }
    m.kind = Mischief::Kind::Drop;
    return m;
}

int Hostility::streamTurnMs() { return 200 + roll(2800); }

StreamMischief Hostility::spoilStream(const std::string &dayKey)
{
    StreamMischief m;
    const int dice = roll(100);
    if (dice < 40)
        return m;
    if (dice < 55) {
        m.kind = StreamMischief::Kind::Flood;
        const int count = 50 + roll(950);
        // The empty line ends an event, so the chunk holds 50 to 999 complete, well-formed events;
        // only their number is the trouble.
        const std::string event = "event: day\ndata: {\"dayKey\":\"" + dayKey + "\",\"change\":\"flood\"}\n\n";
        for (int i = 0; i < count; ++i)
            m.chunk += event;
        return m;
    }
    if (dice < 67) {
        m.kind = StreamMischief::Kind::Stall;
        m.stallMs = 2000 + roll(20000);
        return m;
    }
    if (dice < 77) {
        m.kind = StreamMischief::Kind::Break;
        return m;
    }
    if (dice < 92) {
        m.kind = StreamMischief::Kind::Garbage;
        // Each entry breaks something different, from the JSON and its types to the encoding, the
        // fields and the line ends. The last is well formed throughout but names a day that does
        // not exist.
        static constexpr std::array kGarbage{
            "event: day\ndata: {not json\n\n",
            "event: day\ndata: {\"dayKey\":17,\"change\":[]}\n\n",
            "event: \xff\xfe\ndata: \x80\x81\n\n",
            "data without a colon\n\n",
            "event: day\n\n",
            "retry: -5\nid: \x01x\n\n",
            "event: nudge\ndata: {\"from\":null}\n\n",
            "\r\n\r\n\r\r\n",
            "event: day\ndata: {\"dayKey\":\"2026-02-30\",\"change\":\"new_day\"}\n\n",
        };
        m.chunk = kGarbage[size_t(roll(int(kGarbage.size())))];
        return m;
    }
    m.kind = StreamMischief::Kind::LongLine;
    // Half as long again as the client's line limit. The line does end, so a client that waits for
    // the break has to hold all of it.
    m.chunk = "data: " + std::string(size_t(clientLineLimit + clientLineLimit / 2), 'x') + "\n\n";
    return m;
}

} // namespace FakeBackendTool
