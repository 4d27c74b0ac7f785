// Views read the records through their properties: every key of a reply must be readable under
// its own name with its value, an absent optional must read as null.

#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TembroSettings.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekResponse.h"

#include "Platform/Iso8601.h"
#include "TestSupport.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

// Walks the reply's JSON and reads the same path through the record's properties.
void compareTree(const QJsonValue &json, const QJSValue &js, const QString &path)
{
    // Holds the label for the failure messages, for example "day.openStakes[1].expiresOn". It is a
    // named variable because constData() points into it.
    const QByteArray where = path.toUtf8();
    // The JSON side decides what is checked. A property that the record has beyond the reply goes
    // unnoticed, while a key without a property reads as undefined and fails the type check of its
    // case.
    switch (json.type()) {
    case QJsonValue::Object: {
        QVERIFY2(js.isObject(), where.constData());
        const QJsonObject object = json.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            compareTree(it.value(), js.property(it.key()), path + u'.' + it.key());
            // A failing check returns only from the innermost call, so every level has to ask
            // whether the test has failed, or the walk would go on and report further mismatches.
            if (QTest::currentTestFailed())
                return;
        }
        return;
    }
    case QJsonValue::Array: {
        const QJsonArray array = json.toArray();
        QVERIFY2(js.isArray(), where.constData());
        // The lengths are compared first, so an element missing from either side is reported here
        // rather than as an odd value further on.
        QCOMPARE(js.property(u"length"_s).toInt(), array.size());
        for (int i = 0; i < array.size(); ++i) {
            compareTree(array.at(i), js.property(quint32(i)), u"%1[%2]"_s.arg(path).arg(i));
            if (QTest::currentTestFailed())
                return;
        }
        return;
    }
    case QJsonValue::String:
        // A JSON string may have become a date, an enumeration or plain text in the record, and
        // the type of the property tells which.
        if (js.isDate()) {
            const auto instant = Platform::parseIso8601(json.toString());
            QVERIFY2(instant, where.constData());
            // Compares parsed instants, not text, so the way the time is written in the reply does
            // not matter.
            QCOMPARE(js.toDateTime(), *instant);
        } else if (js.isNumber()) {
            // Only shows that the value is a whole number. Which enumeration value belongs to
            // which text is left to the expressions in reads_data.
            QVERIFY2(js.toNumber() == js.toInt(), where.constData()); // an enumeration's value
        } else {
            QVERIFY2(js.isString(), where.constData());
            QCOMPARE(js.toString(), json.toString());
        }
        return;
    case QJsonValue::Bool:
        QVERIFY2(js.isBool(), where.constData());
        QCOMPARE(js.toBool(), json.toBool());
        return;
    case QJsonValue::Double:
        QVERIFY2(js.isNumber(), where.constData());
        QCOMPARE(js.toNumber(), json.toDouble());
        return;
    // An explicit null in the reply must read as null. Undefined would mean that the property does
    // not exist.
    case QJsonValue::Null:
        QVERIFY2(js.isNull(), where.constData());
        return;
    case QJsonValue::Undefined:
        break;
    }
    // Only Undefined gets here, since the other cases return.
    QFAIL(where.constData());
}

// Decodes the bytes into a record and hands it to the engine inside a QVariant, so scripts see its
// declared properties much as a view would.
template <typename T> QJSValue script(QJSEngine &engine, const QByteArray &json)
{
    return engine.toScriptValue(QVariant::fromValue(Json::decode<T>(json)));
}

} // namespace

// The records are decoded once into globals of one engine, which the tests then only read.
// everyKeyReadable compares complete replies key by key, and reads checks single values whose
// meaning the general walk cannot judge.
class TestRecordProperties : public QObject
{
    Q_OBJECT

    QJSEngine m_engine;

private Q_SLOTS:
    // Runs once, before the data functions and tests. The global names set here are the ones used
    // in the name column and inside the expressions, so renaming one means changing it there too.
    void initTestCase()
    {
        const auto fixture = [](const char *name) { return TestSupport::fixture(QString::fromLatin1(name)); };
        QJSValue global = m_engine.globalObject();
        global.setProperty(u"day"_s, script<TodayResponse>(m_engine, fixture("today.json")));
        global.setProperty(u"bare"_s, script<TodayResponse>(m_engine, fixture("today-minimal.json")));
        global.setProperty(u"week"_s, script<WeekResponse>(m_engine, fixture("week.json")));
        global.setProperty(u"settings"_s, script<SettingsResponse>(m_engine, fixture("settings.json")));
        global.setProperty(u"tembro"_s, script<TembroSettings>(m_engine, fixture("tembro.json")));
        global.setProperty(u"blob"_s, script<BlobStatus>(m_engine, fixture("blob-status.json")));
    }

    // Each row must name the same fixture that initTestCase decoded into that global, or the walk
    // would compare two different replies.
    void everyKeyReadable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fixture");
        QTest::addRow("day") << u"day"_s << u"today.json"_s;
        QTest::addRow("bare day") << u"bare"_s << u"today-minimal.json"_s;
        QTest::addRow("week") << u"week"_s << u"week.json"_s;
        QTest::addRow("settings") << u"settings"_s << u"settings.json"_s;
        QTest::addRow("tembro") << u"tembro"_s << u"tembro.json"_s;
        QTest::addRow("avatar job") << u"blob"_s << u"blob-status.json"_s;
    }

    void everyKeyReadable()
    {
        QFETCH(QString, name);
        QFETCH(QString, fixture);
        // The fixture is parsed again without going through the record, which gives an independent
        // view of what the reply contains.
        const QJsonObject json = QJsonDocument::fromJson(TestSupport::fixture(fixture)).object();
        compareTree(json, m_engine.globalObject().property(name), name);
    }

    void reads_data()
    {
        QTest::addColumn<QString>("expression");
        // The expression doubles as the row name, so a failing row shows directly what was
        // expected.
        const auto row = [](const QString &expression) { QTest::addRow("%s", qPrintable(expression)) << expression; };

        // Strict equality matters: undefined === null is false, so a misspelled or missing
        // property fails instead of passing as absent.
        row(u"bare.priorityPoints === null"_s);
        row(u"bare.partner === null"_s);
        row(u"bare.state.plan === null"_s);
        row(u"bare.tembroSuggestions === null"_s);
        row(u"bare.serverNow === null"_s);
        row(u"bare.duel.partner === null"_s);
        // A list differs from an optional: with nothing in it, it reads as an array of length 0,
        // not as null.
        row(u"bare.suggestions.length === 0"_s);
        row(u"day.partner.card.plan.items[2].joker === null"_s);
        row(u"day.openStakes[1].expiresOn === null"_s);
        row(u"week.overview.history[1].scored === null"_s);
        // Months count from zero in Date.UTC, so 2 is March and the instant is 2025-03-04
        // 07:15:00.250 UTC. The 250 shows that milliseconds survive.
        row(u"day.serverNow.getTime() === Date.UTC(2025, 2, 4, 7, 15, 0, 250)"_s);
        // The number is taken from the C++ enumeration when the row is built, so reordering the
        // enumeration does not break the expression.
        row(u"day.state.kind === %1"_s.arg(int(DayCard::Kind::editable)));
        row(u"day.partner.card.kind === %1"_s.arg(int(DayCard::Kind::closed)));
        row(u"day.partner.slot === %1"_s.arg(int(PlayerSlot::b)));
        row(u"day.stage.kind === %1"_s.arg(int(Stage::Kind::buddies)));
        row(u"day.review.result.outcome === %1"_s.arg(int(WeekReviewResult::Outcome::me)));
        row(u"day.weekSetup.shared.kind === %1"_s.arg(int(WeekQuestion::Kind::answer)));
        row(u"week.overview.history[0].result === %1"_s.arg(int(WeekRow::Result::running)));
        row(u"blob.status === %1"_s.arg(int(BlobStatus::Kind::ready)));
        row(u"day.openStakes[0].expiryWeekday === 'Sonntag'"_s);
        row(u"day.weekSetup.isEmpty === false"_s);
    }

    void reads()
    {
        QFETCH(QString, expression);
        const QJSValue result = m_engine.evaluate(expression);
        // An error object counts as true when converted to a boolean, so without this check an
        // expression that throws would pass.
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QVERIFY2(result.toBool(), qPrintable(result.toString()));
    }
};

QTEST_GUILESS_MAIN(TestRecordProperties)
#include "tst_RecordProperties.moc"
