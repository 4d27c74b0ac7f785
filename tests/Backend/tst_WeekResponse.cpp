/*
 * Takes one JSON fixture of a week, decodes it into WeekResponse and compares the whole result,
 * then decodes copies in which a single path has been changed or removed. The changed copies come
 * from two small helpers, so a row differs from the known-good document in one place only. The
 * table rows say either that decoding succeeds or at which path and with which text it fails, and
 * one shared checker judges both kinds. A last table reads the four German result words into their
 * enum values.
 */
#include "Morvane/Backend/WeekResponse.h"

#include "RecordTest.h"
#include "TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

// Both helpers below start again from this document, so changes never pile up from one row to the
// next.
QByteArray base() { return TestSupport::fixture(u"week.json"_s); }
// Passing nullopt takes the key out altogether. That is a different case from with(path,
// QJsonValue::Null), which keeps the key and gives it a null value.
QByteArray without(const QString &path) { return TestSupport::mutated(base(), path, std::nullopt); }
QByteArray with(const QString &path, const QJsonValue &value) { return TestSupport::mutated(base(), path, value); }

} // namespace

class TestWeekResponse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryField()
    {
        // Designated initialisers must follow the order in which the members are declared, so
        // reordering the structs' members stops this from compiling. Members not named here keep
        // their defaults.
        const WeekResponse expected{
            .overview = {
                .partnerName = u"Jonas"_s,
                .week = {12, 14},
                .month = {58, 61},
                .streak = {5, 3},
                .record = WeekRecord{6, 4, 1},
                .history = {
                    {.own = 12, .partner = 14, .weekKey = u"2025-03-03"_s, .result = WeekRow::Result::running, .unscoredDays = 1},
                    {.own = 31, .partner = 27, .weekKey = u"2025-02-24"_s, .result = WeekRow::Result::win},
                    {.own = 22, .partner = 29, .weekKey = u"2025-02-17"_s, .result = WeekRow::Result::loss, .scored = true},
                    {.own = 0, .partner = 0, .weekKey = u"2025-02-10"_s, .result = WeekRow::Result::draw, .unscoredDays = 5,
                     .scored = false},
                },
                .unscoredDays = QStringList{u"2025-03-04"_s},
            },
            .duel = {
                .me = {.name = u"Lena"_s, .slot = PlayerSlot::a, .photo = u"/api/v1/users/7/photo"_s,
                       .blob = u"/api/v1/users/7/blob"_s, .today = 4, .week = 12, .skips = 0},
                .partner = DuelSide{.name = u"Jonas"_s, .slot = PlayerSlot::b, .photo = u"/api/v1/users/8/photo"_s,
                                    .today = 6, .week = 14, .skips = 1},
                .dayOff = false,
                .unscored = UnscoredDays{{u"2025-03-04"_s}, true, false, true},
            },
        };
        QCOMPARE(Json::decode<WeekResponse>(base()), expected);
    }

    void decodeTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failurePath");
        QTest::addColumn<QString>("message");

        const auto fails = [](const char *name, const QByteArray &json, const QString &path, const QString &message) {
            QTest::addRow("%s", name) << json << path << message;
        };
        const auto decodes = [](const char *name, const QByteArray &json) {
            QTest::addRow("%s", name) << json << QString() << QString();
        };
        // A missing key is reported at its own path, not at that of the object which lacks it:
        // removing draws gives overview.record.draws.
        const QString missing = u"No value for required key"_s;
        const QString result = u"overview.history[0].result"_s;

        // The results are German words compared byte for byte.
        fails("running with a capital", with(result, u"Läuft"_s), result, u"\"Läuft\""_s);
        fails("running spelt with ae", with(result, u"laeuft"_s), result, u"\"laeuft\""_s);
        // Only the end of the word is expected here, which keeps the combining mark out of the
        // expected text.
        fails("running with a combining diaeresis", with(result, u"la\u0308uft"_s), result, u"uft\""_s);
        fails("case name in place of the word", with(result, u"running"_s), result, u"\"running\""_s);
        fails("number for a result", with(result, 1), result, u"Expected a string"_s);

        decodes("empty history", with(u"overview.history"_s, QJsonArray()));
        // The record may be null as a whole, but once it is present its fields are required, as
        // the row without draws shows.
        decodes("record null", with(u"overview.record"_s, QJsonValue::Null));
        decodes("partner name missing", without(u"overview.partnerName"_s));
        decodes("duel without partner", without(u"duel.partner"_s));
        decodes("extra key in a history row", with(u"overview.history[2].note"_s, u"knapp"_s));
        fails("history missing", without(u"overview.history"_s), u"overview.history"_s, missing);
        fails("month missing", without(u"overview.month"_s), u"overview.month"_s, missing);
        fails("record without draws", without(u"overview.record.draws"_s), u"overview.record.draws"_s, missing);
        fails("row without week key", without(u"overview.history[3].weekKey"_s), u"overview.history[3].weekKey"_s, missing);
        // Values are not converted between JSON types: the text "1" is no integer, and further
        // down the number 0 is no Boolean.
        fails("text for unscored days", with(u"overview.history[0].unscoredDays"_s, u"1"_s),
              u"overview.history[0].unscoredDays"_s, u"Expected an integer"_s);
        fails("number for scored", with(u"overview.history[3].scored"_s, 0), u"overview.history[3].scored"_s, u"Expected a Boolean"_s);
        fails("duel missing", without(u"duel"_s), u"duel"_s, missing);
        fails("overview missing", without(u"overview"_s), u"overview"_s, missing);
        fails("unknown duel slot", with(u"duel.me.slot"_s, u"B"_s), u"duel.me.slot"_s, u"\"B\""_s);
    }

    void decodeTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);
        RecordTest::checkDecoding<WeekResponse>(json, failurePath, message);
    }

    void readsEveryResult_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<WeekRow::Result>("result");
        QTest::addRow("Sieg") << u"Sieg"_s << WeekRow::Result::win;
        QTest::addRow("Niederlage") << u"Niederlage"_s << WeekRow::Result::loss;
        QTest::addRow("Unentschieden") << u"Unentschieden"_s << WeekRow::Result::draw;
        QTest::addRow("läuft") << u"läuft"_s << WeekRow::Result::running;
    }

    void readsEveryResult()
    {
        QFETCH(QString, text);
        QFETCH(WeekRow::Result, result);
        // Guards the spelling of the literal itself. With a precomposed ä the word has 5 UTF-16
        // units and 6 UTF-8 bytes; written as a plus a combining mark it would have 7 bytes. The
        // other three words are ASCII, so their bytes and units agree.
        QCOMPARE(text.toUtf8().size(), text == u"läuft" ? 6 : text.size());
        // The fixture has a win in this row, so the three other words can only give their value
        // through the replaced text.
        const auto week = Json::decode<WeekResponse>(with(u"overview.history[1].result"_s, text));
        QCOMPARE(week.overview.history[1].result, result);
    }
};

QTEST_GUILESS_MAIN(TestWeekResponse)
#include "tst_WeekResponse.moc"
