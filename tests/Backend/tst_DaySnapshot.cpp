#include "Morvane/Backend/DaySnapshot.h"

#include "RecordTest.h"
#include "TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

QByteArray base() { return TestSupport::fixture(u"day-items.json"_s); }
QByteArray without(const QString &path) { return TestSupport::mutated(base(), path, std::nullopt); }
QByteArray with(const QString &path, const QJsonValue &value) { return TestSupport::mutated(base(), path, value); }

using Item = DaySnapshot::Item;

DaySnapshot withItems(const QString &state, const QList<Item> &items)
{
    DaySnapshot snapshot;
    snapshot.state = state;
    snapshot.items = items;
    return snapshot;
}

Item item(qint64 id, bool done) { return {.id = id, .title = u"Ding %1"_s.arg(id), .done = done}; }

} // namespace

class TestDaySnapshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryField()
    {
        const DaySnapshot expected{
            .state = u"editable"_s,
            .dayKey = u"2025-03-04"_s,
            .eveningAt = u"20:30"_s,
            .closable = false,
            .canCheck = true,
            .points = 4,
            .volltreffer = false,
            .items = {
                {.id = 101, .title = u"Steuererklärung abschicken"_s, .done = false, .joker = false, .carriedDay = 2},
                {.id = 102, .title = u"30 Minuten laufen"_s, .done = true, .joker = false},
                {.id = 103, .title = u"Oma anrufen"_s, .done = false, .joker = true},
            },
            .me = DaySnapshot::Me{u"Lena"_s, u"a"_s, u"/api/v1/users/7/photo"_s},
            .partner = DaySnapshot::Partner{.name = u"Jonas"_s, .photo = u"/api/v1/users/8/photo"_s, .slot = u"b"_s,
                                            .planned = true, .doneCount = 2, .total = 3, .points = 6, .closed = true,
                                            .frei = false, .sick = true},
            .sharedTask = DaySnapshot::SharedTask{.id = 12, .title = u"Balkon bepflanzen"_s, .done = false,
                                                  .partnerDone = true, .completed = false, .bonus = 3},
            .stake = DaySnapshot::Stake{u"Kinoabend zahlen"_s, true, true},
            .stakePending = DaySnapshot::Pending{u"Eine Woche abwaschen"_s, true},
            .sharedTaskPending = DaySnapshot::Pending{u"Zusammen neu kochen"_s, false},
            .openStakes = {{31, u"Massage, 20 Minuten"_s, true, u"2025-03-09"_s}, {35, u"Frühstück ans Bett"_s, false, {}}},
            .sick = false,
        };
        QCOMPARE(Json::decode<DaySnapshot>(base()), expected);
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
        const QString missing = u"No value for required key"_s;

        // Fields nothing reads are still part of the contract.
        fails("open stakes missing", without(u"openStakes"_s), u"openStakes"_s, missing);
        fails("closable missing", without(u"closable"_s), u"closable"_s, missing);
        fails("evening time null", with(u"eveningAt"_s, QJsonValue::Null), u"eveningAt"_s, u"null"_s);
        fails("item without joker", without(u"items[2].joker"_s), u"items[2].joker"_s, missing);
        fails("partner without done count", without(u"partner.doneCount"_s), u"partner.doneCount"_s, missing);
        fails("number for can check", with(u"canCheck"_s, 1), u"canCheck"_s, u"Expected a Boolean"_s);
        fails("text for points", with(u"points"_s, u"4"_s), u"points"_s, u"Expected an integer"_s);
        fails("stake without accepted", without(u"stake.accepted"_s), u"stake.accepted"_s, missing);
        fails("number for sick", with(u"sick"_s, 0), u"sick"_s, u"Expected a Boolean"_s);

        decodes("partner null", with(u"partner"_s, QJsonValue::Null));
        QByteArray bare = base();
        for (const auto *key : {u"me", u"partner", u"sharedTask", u"stake", u"stakePending", u"sharedTaskPending", u"sick"})
            bare = TestSupport::mutated(bare, QString::fromUtf16(key), std::nullopt);
        decodes("every optional missing", bare);
        decodes("empty lists", TestSupport::mutated(with(u"items"_s, QJsonArray()), u"openStakes"_s, QJsonArray()));
        decodes("slot is any text", with(u"me.slot"_s, u"C"_s));
        decodes("state is any text", with(u"state"_s, u"paused"_s));
        decodes("extra key in an item", with(u"items[0].proof"_s, u"/x"_s));
    }

    void decodeTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);
        RecordTest::checkDecoding<DaySnapshot>(json, failurePath, message);
    }

    void doneCount()
    {
        QCOMPARE(withItems(u"editable"_s, {}).doneCount(), 0);
        QCOMPARE(withItems(u"editable"_s, {item(1, true), item(2, false), item(3, true)}).doneCount(), 2);
    }

    void firstOpenItem_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<std::optional<Item>>("expected");

        const QList<Item> mixed{item(1, true), item(2, false), item(3, false)};
        QTest::addRow("first open one") << u"editable"_s << mixed << std::optional(item(2, false));
        QTest::addRow("locked day") << u"locked"_s << mixed << std::optional(item(2, false));
        QTest::addRow("any other state counts as a pack") << u"closed"_s << mixed << std::optional(item(2, false));
        QTest::addRow("all done") << u"editable"_s << QList<Item>{item(1, true)} << std::optional<Item>();
        QTest::addRow("no items") << u"editable"_s << QList<Item>{} << std::optional<Item>();
        QTest::addRow("day off with open items") << u"frei"_s << mixed << std::optional<Item>();
        QTest::addRow("no pack yet") << u"none"_s << mixed << std::optional<Item>();
    }

    void firstOpenItem()
    {
        QFETCH(QString, state);
        QFETCH(QList<Item>, items);
        QFETCH(std::optional<Item>, expected);
        QCOMPARE(withItems(state, items).firstOpenItem(), expected);
    }

    void position_data()
    {
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("position");

        const QList<Item> three{item(101, false), item(102, true), item(103, false)};
        QTest::addRow("first item") << three << qint64(101) << qint64(1);
        QTest::addRow("last item") << three << qint64(103) << qint64(3);
        QTest::addRow("unknown id") << three << qint64(999) << qint64(4);
        QTest::addRow("empty list") << QList<Item>{} << qint64(101) << qint64(1);
        QTest::addRow("repeated id counts its first place")
            << QList<Item>{item(5, false), item(7, false), item(7, true)} << qint64(7) << qint64(2);
    }

    void position()
    {
        QFETCH(QList<Item>, items);
        QFETCH(qint64, id);
        QFETCH(qint64, position);
        QCOMPARE(withItems(u"editable"_s, items).position(id), position);
    }
};

QTEST_GUILESS_MAIN(TestDaySnapshot)
#include "tst_DaySnapshot.moc"
