// The item list model keeps its rows by item id: a new day updates, moves, inserts and removes
// rows without recreating the ones that stay.

#include "Morvane/TodayScreen/PlanItemListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using Row = PlanItemListModel::Row;

namespace {

// A default title comes from the id, so two calls with the same id give equal rows and "same day"
// can expect no change. Slot stays 0 and the kicker stays empty.
Row row(qint64 id, bool done = false, const QString &title = {})
{
    PlanItem item;
    item.id = id;
    item.title = title.isEmpty() ? u"Punkt %1"_s.arg(id) : title;
    item.done = done;
    return Row{item, 0, std::nullopt};
}

// Reads the ids back through data() and ItemIDRole, in row order, so the check sees what a view
// would see and not the model's inner storage.
QList<qint64> ids(const PlanItemListModel &model)
{
    QList<qint64> out;
    for (int i = 0; i < model.rowCount(); ++i)
        out.append(model.data(model.index(i), PlanItemListModel::ItemIDRole).toLongLong());
    return out;
}

} // namespace

class TestItemList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The counts describe the step from `before` to `after`; filling the model with `before` is
    // not part of them.
    void changes_data()
    {
        QTest::addColumn<QList<Row>>("before");
        QTest::addColumn<QList<Row>>("after");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("changed");

        const QList<Row> pack{row(1), row(2), row(3)};
        QTest::addRow("same day") << pack << pack << 0 << 0 << 0 << 0;
        QTest::addRow("a tick") << pack << QList<Row>{row(1), row(2, true), row(3)} << 0 << 0 << 0 << 1;
        QTest::addRow("a new item") << pack << QList<Row>{row(1), row(4), row(2), row(3)} << 1 << 0 << 0 << 0;
        QTest::addRow("an item gone") << pack << QList<Row>{row(1), row(3)} << 0 << 1 << 0 << 0;
        // One move is enough: taking 3 to the front turns 1, 2, 3 into 3, 1, 2. Reporting 1 and 2
        // as moved as well would fail the case.
        QTest::addRow("reordered") << pack << QList<Row>{row(3), row(1), row(2)} << 0 << 0 << 1 << 0;
        // Another id in the same place is another row: 2 is removed and 9 inserted, with no
        // dataChanged in between.
        QTest::addRow("a joker swap") << pack << QList<Row>{row(1), row(9, false, u"Neu"_s), row(3)} << 1 << 1 << 0 << 0;
        // Moving a row does not replace reporting its new content: id 2 goes to the front with one
        // move and gets one dataChanged for the title.
        QTest::addRow("renamed and moved") << pack << QList<Row>{row(2, false, u"Anders"_s), row(1), row(3)} << 0 << 0 << 1 << 1;
        QTest::addRow("emptied") << pack << QList<Row>{} << 0 << 3 << 0 << 0;
        // The second row with id 1 is dropped whole. Its done flag must not reach the first row
        // either, hence 0 changes.
        QTest::addRow("repeated id keeps the first") << QList<Row>{} << QList<Row>{row(1), row(1, true)} << 1 << 0 << 0 << 0;
    }

    void changes()
    {
        QFETCH(QList<Row>, before);
        QFETCH(QList<Row>, after);
        QFETCH(int, inserted);
        QFETCH(int, removed);
        QFETCH(int, moved);
        QFETCH(int, changed);

        PlanItemListModel model;
        // Attached before the first setRows so that the initial fill is checked for consistency
        // too. The QtTest mode turns a broken model contract into a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRows(before);

        // Every row that stays keeps its index object: its delegate lives on.
        QList<QPersistentModelIndex> kept;
        for (int i = 0; i < model.rowCount(); ++i)
            kept.append(QPersistentModelIndex(model.index(i)));

        // Created after the first setRows, otherwise the rows of `before` would count as
        // insertions.
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setRows(after);

        // Insertions, moves and changes are compared as signal counts, which works because no case
        // expects more than one of each.
        QCOMPARE(inserts.count(), inserted);
        // Rows removed, not signals: neighbours may go in one run.
        int removedRows = 0;
        // rowsRemoved carries parent, first and last, with last inclusive: a run from 0 to 2 gives
        // 2 - 0 + 1 = 3 rows.
        for (const QList<QVariant> &args : std::as_const(removes))
            removedRows += args.at(2).toInt() - args.at(1).toInt() + 1;
        QCOMPARE(removedRows, removed);
        QCOMPARE(moves.count(), moved);
        QCOMPARE(changes.count(), changed);
        // A reset would make a view rebuild its delegates even if the final rows were right.
        QCOMPARE(resets.count(), 0);

        // Mirrors the rule for repeated ids: the first one sets the position and later ones are
        // skipped, so 1, 1 becomes 1.
        QList<qint64> wanted;
        for (const Row &r : after) {
            if (!wanted.contains(r.item.id))
                wanted.append(r.item.id);
        }
        QCOMPARE(ids(model), wanted);
        for (const QPersistentModelIndex &index : std::as_const(kept)) {
            // The index of a removed row turns invalid, which is expected; the row counts above
            // already cover it.
            if (!index.isValid())
                continue;
            // The id is read through the kept index, so a wrongly moved index shows up as a title
            // that belongs to another id.
            const qint64 id = model.data(index, PlanItemListModel::ItemIDRole).toLongLong();
            const auto r = std::find_if(after.cbegin(), after.cend(), [id](const Row &x) { return x.item.id == id; });
            QVERIFY(r != after.cend());
            QCOMPARE(model.data(index, PlanItemListModel::TitleRole).toString(), r->item.title);
        }
    }

    void roles()
    {
        PlanItemListModel model;
        Row r = row(7, true, u"<b>Laufen</b>"_s);
        r.slot = 2;
        r.kicker = u"Joker"_s;
        r.item.joker = true;
        // Zero days is a value, not an absence: it must read "Seit 0 Tagen", while the second row,
        // without a carried day, reads null.
        r.item.carriedDay = 0;
        r.item.proofNote = u"5 km"_s;
        // This row is open and still has a note, so the null note below comes from the done flag
        // and not from missing data.
        Row open = row(8);
        open.item.proofNote = u"nicht zu sehen"_s;
        model.setRows({r, open});

        const QModelIndex first = model.index(0);
        QCOMPARE(model.data(first, PlanItemListModel::TitleRole).toString(), u"<b>Laufen</b>"_s);
        QCOMPARE(model.data(first, PlanItemListModel::SlotRole).toInt(), 2);
        QCOMPARE(model.data(first, PlanItemListModel::KickerRole).toString(), u"Joker"_s);
        QCOMPARE(model.data(first, PlanItemListModel::JokerRole).toBool(), true);
        QCOMPARE(model.data(first, PlanItemListModel::CarriedTextRole).toString(), u"Seit 0 Tagen"_s);
        QCOMPARE(model.data(first, PlanItemListModel::NoteRole).toString(), u"5 km"_s);
        // An open item shows no note, and absent values read as null.
        const QModelIndex second = model.index(1);
        QVERIFY(model.data(second, PlanItemListModel::NoteRole).isNull());
        QVERIFY(model.data(second, PlanItemListModel::KickerRole).isNull());
        QVERIFY(model.data(second, PlanItemListModel::CarriedTextRole).isNull());
    }
};

QTEST_GUILESS_MAIN(TestItemList)
#include "tst_ItemList.moc"
