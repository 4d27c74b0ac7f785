/*
 * Tests the typed JSON layer through two small sample types, a Tree holding a list of Leaf values.
 * Decoding starts at the top value, and each type's decode() pulls its fields and descends into
 * nested ones, so a failure can name the exact path, such as leaves[0].count. Failures arrive as a
 * DecodingError carrying path and message. Encoding goes the other way through Leaf's encode().
 */
#include "Platform/Json.h"

#include <QTest>

namespace Json = Platform::Json;

namespace {

enum class Colour { red, green };
// One table serves both directions: enumeration() looks up the text, rawValue() the enumerator.
constexpr std::pair<QStringView, Colour> kColours[] = {{u"red", Colour::red}, {u"green", Colour::green}};

struct Leaf
{
    QString name;
    std::optional<qint64> count;
    bool operator==(const Leaf &) const = default;

    // get() demands a value and throws on a missing or null one; opt() turns both into nullopt.
    static Leaf decode(const Json::Value &v) { return {v.get<QString>(u"name"), v.opt<qint64>(u"count")}; }
    QJsonObject encode() const { return Json::ObjectWriter().set(QStringLiteral("name"), name).set(QStringLiteral("count"), count).object(); }
};

struct Tree
{
    Colour colour = Colour::red;
    bool flag = false;
    double ratio = 0;
    QList<Leaf> leaves;
    std::optional<QDateTime> at;
    bool operator==(const Tree &) const = default;

    static Tree decode(const Json::Value &v)
    {
        // The order must match the field declarations, since this is aggregate initialisation.
        // Braces evaluate left to right, so with several bad fields the first one here is
        // reported.
        return {v.member(u"colour").enumeration<Colour>(kColours), v.get<bool>(u"flag"), v.get<double>(u"ratio"),
                v.get<QList<Leaf>>(u"leaves"), v.opt<QDateTime>(u"at")};
    }
};

} // namespace

class TestJson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesValidDocument()
    {
        // The unknown key "extra" is ignored. The first count is 2^53 + 1, which a detour through
        // double would round to 9007199254740992.
        const auto tree = Json::decode<Tree>(
            R"({"colour":"green","flag":true,"ratio":1.5,"leaves":[{"name":"a","count":9007199254740993},{"name":"b","count":null}],"extra":{"x":1}})");
        QCOMPARE(tree.colour, Colour::green);
        QCOMPARE(tree.leaves.size(), 2);
        QCOMPARE(tree.leaves[0].count, std::optional<qint64>(9007199254740993LL)); // exact beyond 2^53
        QCOMPARE(tree.leaves[1].count, std::nullopt);
        QCOMPARE(tree.at, std::nullopt);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");

        // addRow() takes a printf-style format, so the name goes in through "%s".
        const auto row = [](const char *name, const char *json, const char *path, const char *message) {
            QTest::addRow("%s", name) << QByteArray(json) << QString::fromLatin1(path) << QString::fromLatin1(message);
        };
        row("not json", "{", "", "not valid JSON");
        row("missing required", R"({"colour":"red","ratio":1,"leaves":[]})", "flag", "No value");
        row("null required", R"({"colour":"red","flag":null,"ratio":1,"leaves":[]})", "flag", "null");
        row("number as boolean", R"({"colour":"red","flag":1,"ratio":1,"leaves":[]})", "flag", "Expected a Boolean");
        row("boolean as number", R"({"colour":"red","flag":true,"ratio":false,"leaves":[]})", "ratio", "Expected a number");
        row("unknown enumeration", R"({"colour":"blue","flag":true,"ratio":1,"leaves":[]})", "colour", "\"blue\"");
        row("fraction as integer", R"({"colour":"red","flag":true,"ratio":1,"leaves":[{"name":"a","count":1.5}]})", "leaves[0].count", "exact");
        // 1e19 is a whole number but exceeds the qint64 maximum of about 9.22e18, so it must be
        // refused, not wrapped or clamped.
        row("integer beyond 64 bits", R"({"colour":"red","flag":true,"ratio":1,"leaves":[{"name":"a","count":1e19}]})", "leaves[0].count", "exact");
        row("object for list", R"({"colour":"red","flag":true,"ratio":1,"leaves":{}})", "leaves", "Expected an array");
        // The first leaf lacks only its optional count and passes; the index in the path shows
        // that decoding failed at the second.
        row("nested missing", R"({"colour":"red","flag":true,"ratio":1,"leaves":[{"name":"a"},{}]})", "leaves[1].name", "No value");
        row("bad date", R"({"colour":"red","flag":true,"ratio":1,"leaves":[],"at":"2026-03-02 07:15:00Z"})", "at", "Not an ISO 8601 date: 2026-03-02 07:15:00Z");
        row("array at top", "[]", "", "Expected an object");
    }

    void refuses()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QFETCH(QString, message);
        try {
            Json::decode<Tree>(json);
            // Reached only when decode() returns normally, which would mean the bad document was
            // accepted.
            QFAIL("decoded");
        } catch (const Json::DecodingError &e) {
            QCOMPARE(e.path, path);
            // The path must match exactly, the message need only contain the fragment, so its
            // wording can change around it.
            QVERIFY2(e.message.contains(message, Qt::CaseInsensitive), qPrintable(e.message));
            QVERIFY(e.description().contains(path.isEmpty() ? QStringLiteral("top level") : path));
        }
    }

    void encodesWithoutAbsentOptionals()
    {
        QCOMPARE(Json::encode(Leaf{QStringLiteral("a"), std::nullopt}), QByteArray(R"({"name":"a"})"));
        // QJsonObject keeps its keys sorted, so count comes before name although name was set
        // first.
        QCOMPARE(Json::encode(Leaf{QStringLiteral("a"), 3}), QByteArray(R"({"count":3,"name":"a"})"));
        const Leaf leaf{QStringLiteral("ü"), -4};
        QCOMPARE(Json::decode<Leaf>(Json::encode(leaf)), leaf);
        QCOMPARE(Json::rawValue(Colour::green, kColours), QStringLiteral("green"));
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_Json.moc"
