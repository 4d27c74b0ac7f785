// The flow layout's rows: where each box lands and the size the whole needs.

#include "Morvane/Duel/FlowLayout.h"

#include <QTest>

using namespace Morvane;

using Boxes = QList<QSizeF>;
using Points = QList<QPointF>;

// Each row of arrange_data() is one call in arrange(). Positions and overall size are compared
// separately, so a box in the right place with a wrong total still fails.
class TestFlowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrange_data()
    {
        QTest::addColumn<Boxes>("boxes");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<Points>("positions");
        QTest::addColumn<QSizeF>("size");

        QTest::newRow("nothing") << Boxes{} << qreal(100) << Points{} << QSizeF(0, 0);
        QTest::newRow("one row") << Boxes{{30, 10}, {40, 10}} << qreal(100)
                                 << Points{{0, 0}, {38, 0}} << QSizeF(78, 10);
        // 30 + 8 + 62 = 100: the second box reaches the edge exactly and stays.
        QTest::newRow("exactly reaching the width")
            << Boxes{{30, 10}, {62, 10}} << qreal(100) << Points{{0, 0}, {38, 0}} << QSizeF(100, 10);
        // 30 + 8 + 63 = 101 exceeds 100, so the second box drops to y = 10 + 8 = 18. The size
        // takes the widest row, 63, and ends at 18 + 10 = 28.
        QTest::newRow("one point too wide wraps")
            << Boxes{{30, 10}, {63, 10}} << qreal(100) << Points{{0, 0}, {0, 18}} << QSizeF(63, 28);
        // The next row starts under the tallest box of the row above; boxes align at their tops.
        QTest::newRow("rows below the tallest")
            << Boxes{{30, 10}, {30, 24}, {50, 12}} << qreal(80)
            << Points{{0, 0}, {38, 0}, {0, 32}} << QSizeF(68, 44);
        // A box wider than the width keeps its own size and opens no empty row above itself. The
        // total then reports 150, more than the 100 on offer.
        QTest::newRow("wider than the width, first in its row")
            << Boxes{{150, 10}, {20, 10}} << qreal(100) << Points{{0, 0}, {0, 18}} << QSizeF(150, 28);
        QTest::newRow("wider than the width, after another")
            << Boxes{{20, 10}, {150, 10}, {20, 10}} << qreal(100)
            << Points{{0, 0}, {0, 18}, {0, 36}} << QSizeF(150, 46);
        // 300 + 8 + 400 = 708, and the height is that of the taller box.
        QTest::newRow("no width on offer: one row")
            << Boxes{{300, 10}, {400, 20}} << FlowLayout::unlimited << Points{{0, 0}, {308, 0}} << QSizeF(708, 20);
    }

    void arrange()
    {
        QFETCH(Boxes, boxes);
        QFETCH(qreal, width);
        QFETCH(Points, positions);
        QFETCH(QSizeF, size);

        // The 8 is the gap between neighbours and between rows alike; the expected numbers above
        // depend on it.
        const FlowLayout flow = FlowLayout::arrange(boxes, width, 8);
        QCOMPARE(flow.positions, positions);
        QCOMPARE(flow.size, size);
    }
};

QTEST_GUILESS_MAIN(TestFlowLayout)
#include "tst_FlowLayout.moc"
