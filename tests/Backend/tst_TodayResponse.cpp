/*
 * Checks how a day reply in JSON becomes a TodayResponse and how that record is compared and
 * written back. The replies start from two fixtures, today.json with the optional parts filled in
 * and today-minimal.json with the required keys alone. Most table rows take today.json, change or
 * remove one value by its path and state the outcome: a decoded record, or a failure with its path
 * and message. expectedDay() repeats today.json by hand, so the fixture and that function have to
 * be changed together. No state is shared between tests, as the fixture is asked for anew for each
 * row.
 */
#include "Morvane/Backend/TodayResponse.h"

#include "RecordTest.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

// The instant is in UTC whatever the zone of the machine, so expected values do not shift between
// test runs. Milliseconds default to 0, and serverNow is the one value in expectedDay() that sets
// them.
QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

QByteArray base() { return TestSupport::fixture(u"today.json"_s); }

// std::nullopt takes the key out altogether, whereas with() and QJsonValue::Null leaves the key in
// place holding null. The decoder tells the two apart for required keys, so the rows need both.
QByteArray without(const QString &path) { return TestSupport::mutated(base(), path, std::nullopt); }
// Paths join keys with dots and give list places in brackets, counted from 0:
// "state.plan.items[1].title" is the title of the second item. A key that today.json lacks is
// added, which the rows for unknown keys rely on.
QByteArray with(const QString &path, const QJsonValue &value) { return TestSupport::mutated(base(), path, value); }

// Text that does not parse gives an empty object here, not an error, because
// QJsonDocument::fromJson then returns a null document.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// today.json written out as a record, field by field.
TodayResponse expectedDay()
{
    // The two duel sides are named here because .duel near the end of the record uses both. Only
    // Lena has a blob; leaving it out for Jonas checks that an absent key stays absent next to a
    // side that has it.
    const DuelSide lenaSide{.name = u"Lena"_s, .slot = PlayerSlot::a, .photo = u"/api/v1/users/7/photo"_s,
                            .blob = u"/api/v1/users/7/blob"_s, .today = 4, .week = 12, .skips = 0};
    const DuelSide jonasSide{.name = u"Jonas"_s, .slot = PlayerSlot::b, .photo = u"/api/v1/users/8/photo"_s,
                             .today = 6, .week = 14, .skips = 1};
    // Designated initializers must follow the order in which the members are declared, so a member
    // that moves in a record has to move here too. Members not named keep their defaults, which is
    // how absent optionals are expressed, such as the missing proof of item 101. Instants are
    // given in UTC: the partner's 06:40 stands in the fixture as 07:40 with +0100.
    return {
        .dayKey = u"2025-03-04"_s,
        .weekend = false,
        .volltrefferPoints = 5,
        .priorityPoints = 2,
        .me = {.id = 7, .name = u"Lena"_s, .slot = PlayerSlot::a, .photo = u"/api/v1/users/7/photo"_s,
               .blob = u"/api/v1/users/7/blob"_s},
        .state = {
            .kind = DayCard::Kind::editable,
            .plan = Plan{
                .dayKey = u"2025-03-04"_s,
                .frei = false,
                .submittedAt = utc(2025, 3, 4, 7, 2, 11),
                .items = {
                    {.id = 101, .title = u"Steuererklärung abschicken"_s, .done = false, .proofRequested = true, .carriedDay = 2},
                    {.id = 102, .title = u"30 Minuten laufen"_s, .done = true, .proof = u"/api/v1/items/102/proof"_s,
                     .proofNote = u"Am Kanal entlang, 5 km"_s},
                    {.id = 103, .title = u"Oma anrufen"_s, .done = false, .joker = false},
                },
            },
            .editUntil = u"09:00"_s,
            .editUntilAt = utc(2025, 3, 4, 8, 0, 0),
        },
        .editUntil = u"09:00"_s,
        .suggestions = {u"Fahrrad flicken"_s, u"Keller aufräumen"_s},
        .tembroSuggestions = QStringList{u"Angebot für Kress & Söhne schreiben"_s},
        .stuckHint = StuckHint{u"Hängt etwas fest?"_s, u"Nimm dir den kleinsten ersten Schritt vor."_s},
        .firstSteps = QList<FirstStep>{{u"Steuererklärung abschicken"_s, u"Belege in einen Umschlag legen"_s}},
        .staleTasks = QList<StaleTask>{{u"Steuererklärung abschicken"_s, 3}},
        .jokerAvailable = true,
        .review = WeekReview{
            .weekKey = u"2025-02-24"_s,
            .wandered = {{u"Keller aufräumen"_s, 4, false}, {u"Reifen wechseln"_s, 2, true}},
            .bestDay = WeekReview::BestDay{u"Donnerstag"_s, 9},
            .points = {31, 27},
            .partnerName = u"Jonas"_s,
            .result = WeekReview::Result{.outcome = WeekReview::Result::Outcome::me, .decided = true, .own = 31,
                                         .partner = 27, .scored = true},
            .stake = WeekReview::OwedStake{u"Frühstück ans Bett"_s, false},
            .stakeCancelled = false,
        },
        .sharedTask = SharedTask{.id = 12, .title = u"Balkon bepflanzen"_s, .createdBy = u"Jonas"_s, .me = false,
                                 .partner = true, .partnerName = u"Jonas"_s, .completed = false, .bonus = 3},
        .sharedTaskPending = PendingProposal{u"Zusammen neu kochen"_s, false},
        .stake = Stake{.id = 44, .text = u"Kinoabend zahlen"_s, .mine = true, .accepted = true, .partnerName = u"Jonas"_s},
        .stakePending = PendingProposal{u"Eine Woche abwaschen"_s, true},
        .weekSetup = WeekSetup{
            .stake = WeekQuestion{.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s},
            .shared = WeekQuestion{WeekQuestion::Kind::answer, u"Zusammen neu kochen"_s, u"Jonas"_s},
            .wish = WeekQuestion{.kind = WeekQuestion::Kind::propose, .partnerName = u"Jonas"_s},
        },
        .openStakes = QList<OpenStake>{
            {31, u"2025-02-17"_s, u"duel"_s, u"Massage, 20 Minuten"_s, true, u"Jonas"_s, u"2025-03-09"_s},
            {35, u"2025-02-24"_s, u"duel"_s, u"Frühstück ans Bett"_s, false, u"Jonas"_s, std::nullopt},
        },
        .partner = TodayPartner{
            .name = u"Jonas"_s,
            .slot = PlayerSlot::b,
            .photo = u"/api/v1/users/8/photo"_s,
            .card = {
                .kind = DayCard::Kind::closed,
                .plan = Plan{
                    .dayKey = u"2025-03-04"_s,
                    .frei = false,
                    .submittedAt = utc(2025, 3, 4, 6, 40, 0), // written with +0100
                    .items = {{.id = 201, .title = u"Bewerbung fertig schreiben"_s, .done = true},
                              {.id = 202, .title = u"Zahnarzt anrufen"_s, .done = true},
                              {.id = 203, .title = u"Wäsche waschen"_s, .done = false}},
                },
                .closed = ClosedDay{6, false},
                .sick = SickMark{u"2025-03-04"_s},
            },
        },
        .duel = {.me = lenaSide, .partner = jonasSide, .dayOff = false,
                 .unscored = UnscoredDays{{u"2025-03-04"_s}, true, false, true}},
        .stage = {Stage::Kind::buddies, {{true}, {false}}},
        .streak = Score{5, 3},
        .eveningAt = u"20:30"_s,
        .serverNow = utc(2025, 3, 4, 7, 15, 0, 250),
        .catchUp = CatchUp{
            .dayKey = u"2025-03-03"_s,
            .deadline = utc(2025, 3, 4, 10, 0, 0),
            .items = {{.id = 91, .title = u"Rechnung bezahlen"_s, .done = true, .unticked = false, .doneSource = u"reminders"_s},
                      {.id = 92, .title = u"Keller aufräumen"_s, .done = false, .unticked = true, .carriedDay = 4}},
        },
        .sickOptions = QStringList{u"2025-03-04"_s, u"2025-03-03"_s},
    };
}

} // namespace

// Qt Test runs a slot whose name ends in _data once to fill the table, then the slot of the same
// name once for each row. The two names must therefore be changed together, or the test runs
// without its rows.
class TestTodayResponse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryField()
    {
        const auto day = Json::decode<TodayResponse>(base());
        const auto expected = expectedDay();
        // The JSON comparison shows where they differ; the record comparison is the check.
        QCOMPARE(QJsonDocument(day.encode()).toJson(), QJsonDocument(expected.encode()).toJson());
        // A failed QCOMPARE leaves the function, so this line is reached only when both encodings
        // agree. It is still needed: a field that encode() left out would be missing on both sides
        // above and go unnoticed.
        QCOMPARE(day, expected);
    }

    // The counterpart to the full day: what is not named in the expected record, such as partner,
    // catchUp or review, has to come out at its default.
    void decodesRequiredKeysAlone()
    {
        const auto day = Json::decode<TodayResponse>(TestSupport::fixture(u"today-minimal.json"_s));
        // An empty suggestions list is written out because its key is required, so the list may be
        // empty but not absent. The duel has a side for the user and none for a partner.
        const TodayResponse expected{
            .dayKey = u"2025-03-08"_s,
            .weekend = true,
            .volltrefferPoints = 5,
            .me = {.id = 7, .name = u"Lena"_s, .slot = PlayerSlot::a},
            .state = {.kind = DayCard::Kind::none},
            .suggestions = {},
            .duel = {.me = {.name = u"Lena"_s, .slot = PlayerSlot::a, .today = 0, .week = 12, .skips = 0}, .dayOff = false},
            .stage = {Stage::Kind::sleep, {}},
        };
        QCOMPARE(day, expected);
    }

    // Each row changes one value of today.json (or removes it); an empty failure path means the
    // reply must still decode.
    void decodeTable_data()
    {
        // Rows stream their values in the order of these columns and with exactly these types; Qt
        // Test stops on a mismatch. That is why the lambdas below take QByteArray and QString, not
        // string literals.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failurePath");
        QTest::addColumn<QString>("message");

        // addRow reads its first argument as a printf format, so the name goes in through "%s" and
        // a percent sign in it would stay plain text.
        const auto fails = [](const char *name, const QByteArray &json, const QString &path, const QString &message) {
            QTest::addRow("%s", name) << json << path << message;
        };
        const auto decodes = [](const char *name, const QByteArray &json) {
            QTest::addRow("%s", name) << json << QString() << QString();
        };
        // A required key has two ways to fail, and each has its own message: taken out it is
        // missing, set to null it is null. The suggestions rows below show both for the same key.
        const QString missing = u"No value for required key"_s;
        const QString null = u"Required value is null"_s;
        const QString notDate = u"Not an ISO 8601 date: "_s;

        // Presence.
        decodes("partner missing", without(u"partner"_s));
        decodes("partner null", with(u"partner"_s, QJsonValue::Null));
        decodes("optional record null", with(u"catchUp"_s, QJsonValue::Null));
        decodes("optional list null", with(u"openStakes"_s, QJsonValue::Null));
        decodes("suggestions empty", with(u"suggestions"_s, QJsonArray()));
        decodes("duel partner missing", without(u"duel.partner"_s));
        fails("duel missing", without(u"duel"_s), u"duel"_s, missing);
        fails("stage missing", without(u"stage"_s), u"stage"_s, missing);
        fails("suggestions missing", without(u"suggestions"_s), u"suggestions"_s, missing);
        fails("suggestions null", with(u"suggestions"_s, QJsonValue::Null), u"suggestions"_s, null);
        fails("own card missing", without(u"state"_s), u"state"_s, missing);
        // catchUp itself may be absent or null, as a row above shows, but once it is there its own
        // required keys count. A broken optional record fails the whole reply and is not dropped
        // quietly, and the failure path leads to the inner key.
        fails("catch-up without deadline", without(u"catchUp.deadline"_s), u"catchUp.deadline"_s, missing);
        fails("catch-up item without unticked", without(u"catchUp.items[1].unticked"_s), u"catchUp.items[1].unticked"_s, missing);
        fails("plan item title null", with(u"state.plan.items[1].title"_s, QJsonValue::Null), u"state.plan.items[1].title"_s, null);
        fails("partner card missing", without(u"partner.card"_s), u"partner.card"_s, missing);
        fails("streak half", without(u"streak.partner"_s), u"streak.partner"_s, missing);
        fails("unscored days missing", without(u"duel.unscored.days"_s), u"duel.unscored.days"_s, missing);
        fails("duel side skips missing", without(u"duel.partner.skips"_s), u"duel.partner.skips"_s, missing);
        // A null element is reported as the wrong kind, not as a null value: the list has the
        // element, and it is not an object.
        fails("list element null", with(u"firstSteps[0]"_s, QJsonValue::Null), u"firstSteps[0]"_s, u"Expected an object"_s);

        // Kinds.
        fails("number for weekend", with(u"weekend"_s, 1), u"weekend"_s, u"Expected a Boolean"_s);
        fails("digits as text for points", with(u"volltrefferPoints"_s, u"5"_s), u"volltrefferPoints"_s, u"Expected an integer"_s);
        // A number with a fraction is refused, not rounded, so 5.5 never turns into 5 or 6 points.
        fails("fraction for points", with(u"volltrefferPoints"_s, 5.5), u"volltrefferPoints"_s, u"exact"_s);
        // 1e19 is a whole number but lies above 9223372036854775807, the largest signed 64-bit
        // value, so it fails like a fraction and does not wrap around.
        fails("id beyond 64 bits", with(u"me.id"_s, 1e19), u"me.id"_s, u"exact"_s);
        fails("text for done", with(u"state.plan.items[0].done"_s, u"true"_s), u"state.plan.items[0].done"_s, u"Expected a Boolean"_s);
        // Optional covers absence and null only. A value of the wrong kind is an error here too,
        // where treating it as absent would hide a broken reply.
        fails("wrong kind in optional", with(u"jokerAvailable"_s, u"yes"_s), u"jokerAvailable"_s, u"Expected a Boolean"_s);
        fails("text for optional integer", with(u"priorityPoints"_s, u"2"_s), u"priorityPoints"_s, u"Expected an integer"_s);
        fails("number in a text list", with(u"tembroSuggestions[0]"_s, 3), u"tembroSuggestions[0]"_s, u"Expected a string"_s);
        fails("text for a list", with(u"sickOptions"_s, u"2025-03-04"_s), u"sickOptions"_s, u"Expected an array"_s);
        fails("object for a list", with(u"firstSteps"_s, QJsonObject()), u"firstSteps"_s, u"Expected an array"_s);
        fails("array for a record", with(u"stuckHint"_s, QJsonArray()), u"stuckHint"_s, u"Expected an object"_s);
        fails("text for an open stake id", with(u"openStakes[1].id"_s, u"35"_s), u"openStakes[1].id"_s, u"Expected an integer"_s);

        // Enumerations.
        fails("unknown own card kind", with(u"state.kind"_s, u"Editable"_s), u"state.kind"_s, u"\"Editable\""_s);
        fails("unknown partner card kind", with(u"partner.card.kind"_s, u"paused"_s), u"partner.card.kind"_s, u"\"paused\""_s);
        fails("slot in upper case", with(u"me.slot"_s, u"A"_s), u"me.slot"_s, u"\"A\""_s);
        fails("unknown duel slot", with(u"duel.partner.slot"_s, u"c"_s), u"duel.partner.slot"_s, u"\"c\""_s);
        fails("unknown stage kind", with(u"stage.kind"_s, u"dance"_s), u"stage.kind"_s, u"\"dance\""_s);
        fails("number for an enumeration", with(u"stage.kind"_s, 2), u"stage.kind"_s, u"Expected a string"_s);
        // doneSource is kept as text and is no enumeration, so a source other than "reminders"
        // must not make the day undecodable.
        decodes("catch-up done source of another kind", with(u"catchUp.items[0].doneSource"_s, u"calendar"_s));

        // Instants.
        decodes("instant without fraction", with(u"serverNow"_s, u"2025-03-04T07:15:00Z"_s));
        // 08:15:00.250 at +0100 is 07:15:00.250 in UTC, the instant today.json already holds. The
        // offset is accepted without a colon.
        decodes("instant with offset", with(u"serverNow"_s, u"2025-03-04T08:15:00.250+0100"_s));
        fails("blank in place of T", with(u"serverNow"_s, u"2025-03-04 07:15:00Z"_s), u"serverNow"_s,
              notDate + u"2025-03-04 07:15:00Z"_s);
        fails("date without time", with(u"serverNow"_s, u"2025-03-04"_s), u"serverNow"_s, notDate + u"2025-03-04"_s);
        fails("bad deadline", with(u"catchUp.deadline"_s, u"morgen"_s), u"catchUp.deadline"_s, notDate + u"morgen"_s);
        // The value has neither seconds nor an offset, so it names no definite instant. This row
        // gives only the start of the message, while the date rows above add the rejected text.
        fails("bad edit limit of the partner", with(u"partner.card.plan.submittedAt"_s, u"2025-03-04T07:40"_s),
              u"partner.card.plan.submittedAt"_s, notDate);
        // Read as Unix seconds this is 08:00 UTC on 4 March 2025, the very instant expectedDay()
        // has for editUntilAt. It fails all the same, since instants are accepted as text only.
        fails("number for an instant", with(u"state.editUntilAt"_s, 1741075200), u"state.editUntilAt"_s, u"Expected a string"_s);

        // Week agreements inside the day.
        decodes("week setup without keys", with(u"weekSetup"_s, QJsonObject()));
        decodes("week question without text", without(u"weekSetup.shared.text"_s));
        decodes("review with empty wandered", with(u"review.wandered"_s, QJsonArray()));
        decodes("review result scored null", with(u"review.result.scored"_s, QJsonValue::Null));
        fails("week question without partner name", without(u"weekSetup.wish.partnerName"_s), u"weekSetup.wish.partnerName"_s, missing);
        fails("unknown week question kind", with(u"weekSetup.stake.kind"_s, u"ask"_s), u"weekSetup.stake.kind"_s, u"\"ask\""_s);
        fails("review without wandered", without(u"review.wandered"_s), u"review.wandered"_s, missing);
        fails("review without points", without(u"review.points"_s), u"review.points"_s, missing);
        fails("unknown review outcome", with(u"review.result.outcome"_s, u"win"_s), u"review.result.outcome"_s, u"\"win\""_s);
        fails("wandered item without days", without(u"review.wandered[1].days"_s), u"review.wandered[1].days"_s, missing);
        fails("shared task without bonus", without(u"sharedTask.bonus"_s), u"sharedTask.bonus"_s, missing);
        fails("pending proposal without mine", without(u"stakePending.mine"_s), u"stakePending.mine"_s, missing);

        // Unknown keys, at any depth.
        decodes("unknown key at the top", with(u"theme"_s, u"winter"_s));
        decodes("unknown key in a list element", with(u"state.plan.items[0].colour"_s, u"red"_s));
        decodes("unknown key deep down", with(u"review.result.margin"_s, QJsonObject{{u"x"_s, 1}}));
    }

    // The column names are looked up at run time, so a renamed column shows up only when the test
    // runs, not when it is built.
    void decodeTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);
        RecordTest::checkDecoding<TodayResponse>(json, failurePath, message);
    }

    void equality_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("equal");

        // QJsonDocument writes keys sorted, so this is the same reply in another key order.
        const QByteArray reordered = QJsonDocument::fromJson(base()).toJson(QJsonDocument::Compact);
        QTest::addRow("key order") << base() << reordered << true;
        // Both forms decode to an optional without a value, so after decoding nothing tells them
        // apart.
        QTest::addRow("partner missing vs null") << without(u"partner"_s) << with(u"partner"_s, QJsonValue::Null) << true;
        // QDateTime compares instants and not their written form, so 08:15 at +0100 equals 07:15
        // UTC.
        QTest::addRow("same instant, other zone") << base() << with(u"serverNow"_s, u"2025-03-04T08:15:00.250+0100"_s) << true;
        // The fixture has .250 and this has .251: milliseconds must survive decoding, or the two
        // days would count as equal.
        QTest::addRow("server clock one millisecond later") << base() << with(u"serverNow"_s, u"2025-03-04T07:15:00.251Z"_s) << false;
        QTest::addRow("one item carried a day longer") << base() << with(u"state.plan.items[0].carriedDay"_s, 3) << false;
        // An optional list that is absent differs from one that is present and empty. Code that
        // flattens both to an empty list would break this row.
        QTest::addRow("tembro suggestions absent vs empty") << without(u"tembroSuggestions"_s)
                                                            << with(u"tembroSuggestions"_s, QJsonArray()) << false;
        // today.json holds stakeCancelled as false. Taking the key out gives no value at all,
        // which is not the same as false.
        QTest::addRow("optional flag absent vs false") << without(u"review.stakeCancelled"_s) << base() << false;
        QTest::addRow("partner's item ticked") << base() << with(u"partner.card.plan.items[2].done"_s, true) << false;
        // The first two items are swapped and the third stays, so both replies hold the same items
        // and only the order makes them differ.
        QTest::addRow("items in another order")
            << base()
            << with(u"state.plan.items"_s, QJsonArray{object(base())[u"state"_s][u"plan"_s][u"items"_s][1],
                                                      object(base())[u"state"_s][u"plan"_s][u"items"_s][0],
                                                      object(base())[u"state"_s][u"plan"_s][u"items"_s][2]})
            << false;
    }

    void equality()
    {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, equal);
        // Guards the table itself: if a changed path had no effect, both sides would be the same
        // bytes and a row expecting equality would prove nothing.
        QVERIFY(left != right);
        // The result of == is compared with the flag, because QCOMPARE on the two records could
        // only confirm the rows that expect equality.
        QCOMPARE(Json::decode<TodayResponse>(left) == Json::decode<TodayResponse>(right), equal);
    }

    // Writing a day back gives the same keys; absent optionals stay out rather than becoming null.
    void encodesTheSameKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        // Instants are written in UTC, so the partner's submission time changes its form.
        const QByteArray inUtc = with(u"partner.card.plan.submittedAt"_s, u"2025-03-04T06:40:00Z"_s);
        QTest::addRow("full day") << base() << inUtc;
        const QByteArray minimal = TestSupport::fixture(u"today-minimal.json"_s);
        QTest::addRow("required keys alone") << minimal << minimal;
        // Goes in with stuckHint as null and must come out without the key. Both sides start from
        // inUtc, so the hint is the only difference between them.
        QTest::addRow("nulls left out") << TestSupport::mutated(inUtc, u"stuckHint"_s, QJsonValue::Null)
                                        << TestSupport::mutated(inUtc, u"stuckHint"_s, std::nullopt);
    }

    void encodesTheSameKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const auto day = Json::decode<TodayResponse>(json);
        // Both sides pass through QJsonDocument, which brings key order and spacing into one form,
        // so only keys and values can make this fail.
        QCOMPARE(QJsonDocument(day.encode()).toJson(), QJsonDocument(object(expected)).toJson());
        // Closes the circle: the written bytes must decode to an equal record, which also catches
        // a value that is written in a form the decoder refuses.
        QCOMPARE(Json::decode<TodayResponse>(Json::encode(day)), day);
    }
};

QTEST_GUILESS_MAIN(TestTodayResponse)
#include "tst_TodayResponse.moc"
