/*
 * Checks the arithmetic and the choices behind a row of equal-width segments, then a real layout
 * item that has to arrive at matching numbers. The first four tests call static functions with
 * plain values and need no window; the cell width cases come from a data table. The last test puts
 * cells in a shown window and changes properties step by step, so each step starts from the size,
 * mode and direction the earlier ones left.
 */
#include "DesignKit/Controls/Segmented.h"

#include <QQuickWindow>
#include <QTest>

#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;
using Mode = DKEqualWidth::Mode;

// The mode is stored in a test data column, which needs a declared metatype. The macro specialises
// a Qt template, so it stands outside any namespace.
Q_DECLARE_METATYPE(DesignKit::DKEqualWidth::Mode)

class TestSegmented : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellWidth_data()
    {
        QTest::addColumn<QList<qreal>>("ideal");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<std::optional<qreal>>("offer");
        QTest::addColumn<qreal>("cell");
        const QList<qreal> three{40, 90, 70};
        const std::optional<qreal> none;
        QTest::addRow("fit, wide offer: widest natural width") << three << Mode::Fit << std::optional<qreal>(600)
                                                               << 90.0;
        QTest::addRow("fill, wide offer: shares it") << three << Mode::Fill << std::optional<qreal>(600) << 200.0;
        QTest::addRow("fit, no offer") << three << Mode::Fit << none << 90.0;
        QTest::addRow("fill, no offer") << three << Mode::Fill << none << 90.0;
        // The share, 150 / 3 = 50, wins over both the widest cell and the minimum of 64 passed in
        // cellWidth(): staying inside the offer comes first.
        QTest::addRow("fit, narrow offer shares it") << three << Mode::Fit << std::optional<qreal>(150) << 50.0;
        QTest::addRow("narrow titles take the minimum") << QList<qreal>{20, 30} << Mode::Fit << none << 64.0;
        QTest::addRow("minimum with a wide offer") << QList<qreal>{20, 30} << Mode::Fit
                                                   << std::optional<qreal>(400) << 64.0;
        QTest::addRow("infinite offer counts as none") << three << Mode::Fill
                                                       << std::optional<qreal>(std::numeric_limits<qreal>::infinity())
                                                       << 90.0;
        QTest::addRow("not a number counts as none") << three << Mode::Fill
                                                     << std::optional<qreal>(std::numeric_limits<qreal>::quiet_NaN())
                                                     << 90.0;
        // With no cells to share the 300, the minimum comes back instead of a division by zero.
        QTest::addRow("no cells") << QList<qreal>{} << Mode::Fill << std::optional<qreal>(300) << 64.0;
    }

    void cellWidth()
    {
        QFETCH(QList<qreal>, ideal);
        QFETCH(Mode, mode);
        QFETCH(std::optional<qreal>, offer);
        QTEST(DKEqualWidth::cellWidth(ideal, 64, mode, offer), "cell");
    }

    void origins()
    {
        QCOMPARE(DKEqualWidth::cellOrigins(300, 3, false), (QList<qreal>{0, 100, 200}));
        // The list stays in option order when mirrored: entry 0 is still the first option, now at
        // 300 - 100 = 200.
        QCOMPARE(DKEqualWidth::cellOrigins(300, 3, true), (QList<qreal>{200, 100, 0}));
        QVERIFY(DKEqualWidth::cellOrigins(300, 0, false).isEmpty());
    }

    void selection()
    {
        const QVariantList values{u"tag"_s, u"woche"_s, u"monat"_s};
        const QStringList titles{u"Tag"_s, u"Woche"_s, u"Monat"_s};
        QCOMPARE(DKSegmented::selectedIndex(values, u"woche"_s), 1);
        QCOMPARE(DKSegmented::accessibilityValue(titles, values, u"woche"_s), u"Woche"_s);

        // A selection matching no option: the indicator sits on the first slot, nothing is spoken,
        // right selects the second option and left does nothing.
        QCOMPARE(DKSegmented::selectedIndex(values, u"jahr"_s), -1);
        QCOMPARE(DKSegmented::slot(values, u"jahr"_s), 0);
        QCOMPARE(DKSegmented::accessibilityValue(titles, values, u"jahr"_s), QString());
        QCOMPARE(DKSegmented::stepped(values, u"jahr"_s, +1), std::optional<int>(1));
        QCOMPARE(DKSegmented::stepped(values, u"jahr"_s, -1), std::nullopt);

        // No wrap-around at either end.
        QCOMPARE(DKSegmented::stepped(values, u"tag"_s, -1), std::nullopt);
        QCOMPARE(DKSegmented::stepped(values, u"monat"_s, +1), std::nullopt);
        QCOMPARE(DKSegmented::stepped(values, u"woche"_s, -1), std::optional<int>(0));

        // The first of equal values wins.
        QCOMPARE(DKSegmented::selectedIndex(QVariantList{1, 2, 2}, 2), 1);
        // Numbers from script arrive as doubles and still match integers.
        QCOMPARE(DKSegmented::selectedIndex(QVariantList{1, 2, 3}, 3.0), 2);
    }

    void presentationAndLooks()
    {
        QCOMPARE(DKSegmented::presentation(0, false), DKSegmented::Nothing);
        // The count decides before the flag: one option gives Nothing here, while the same flag
        // gives Menu for two.
        QCOMPARE(DKSegmented::presentation(1, true), DKSegmented::Nothing);
        QCOMPARE(DKSegmented::presentation(2, false), DKSegmented::Row);
        QCOMPARE(DKSegmented::presentation(2, true), DKSegmented::Menu);
        QCOMPARE(DKSegmented::indicator(DKSegmented::Neutral, true),
                 (DKIndicatorLook{u"surfaceElevated"_s, u"textPrimary"_s, u"borderDefault"_s}));
        QCOMPARE(DKSegmented::indicator(DKSegmented::Accent, false),
                 (DKIndicatorLook{u"accent"_s, u"accentInk"_s, QString()}));
        QCOMPARE(DKSegmented::indicator(DKSegmented::Accent, true),
                 (DKIndicatorLook{u"buttonPrimaryFill"_s, u"buttonPrimaryLabel"_s, QString()}));
        // The height has a floor: 32 * 1.5 = 48 follows the scale, but 32 * 0.8 = 25.6 is held at
        // 32.
        QCOMPARE(DKSegmented::controlHeight(0.8), 32.0);
        QCOMPARE(DKSegmented::controlHeight(1.5), 48.0);
    }

    void layoutItemPlacesItsChildren()
    {
        QQuickWindow window;
        window.resize(800, 100);
        // Declared after the window so that it is destroyed first; the other way round, the
        // window's content item would delete this stack object as its child.
        DKEqualWidthLayout layout(window.contentItem());
        QList<QQuickItem *> cells;
        for (qreal w : {40.0, 90.0, 70.0}) {
            auto *cell = new QQuickItem(&layout);
            cell->setImplicitWidth(w);
            cell->setImplicitHeight(20);
            cells.append(cell);
        }
        // Taller than the cells' implicit 20, so the later check for 24 shows that they are
        // stretched to the layout.
        layout.setHeight(24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Fit with a wide offer: three cells as wide as the widest.
        layout.setProposedWidth(600);
        QTRY_COMPARE(layout.implicitWidth(), 270.0);
        // The test plays the parent and grants the wanted width, 3 * 90 = 270. The third cell then
        // starts at 2 * 90 = 180.
        layout.setWidth(layout.implicitWidth());
        QTRY_COMPARE(cells[2]->x(), 180.0);
        QCOMPARE(cells[1]->width(), 90.0);
        QCOMPARE(cells[0]->height(), 24.0);

        // Fill wants the whole offer, 3 * 200 = 600. The actual width is not touched and stays
        // 270.
        layout.setMode(DKSegmented::Fill);
        QTRY_COMPARE(layout.implicitWidth(), 600.0);

        // Right to left: the first cell goes to the right end.
        layout.setMode(DKSegmented::Fit);
        // At the width of 270 still in force, the mirrored first cell starts at 270 - 90 = 180.
        layout.setRightToLeft(true);
        QTRY_COMPARE(cells[0]->x(), 180.0);
        QCOMPARE(cells[2]->x(), 0.0);

        // A wider title widens every cell.
        cells[0]->setImplicitWidth(120);
        // 120 is still below the share of 600 / 3 = 200, so Fit grows to 3 * 120 = 360.
        QTRY_COMPARE(layout.implicitWidth(), 360.0);
    }
};

QTEST_MAIN(TestSegmented)
#include "tst_Segmented.moc"
