/*
 * Checks the page grid in two stages: first the plain functions that turn a width into a class, a
 * column grid and content widths, then ColumnsLayout, which places child items on that grid. The
 * functions are tested with tables whose numbers follow from gutters, paddings and caps. The
 * layout is tested both by calling its polish step directly on items without a window and in a
 * shown window, where Qt Quick runs that step itself and results arrive later.
 */
#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Brand/ColumnsLayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Brand::Layout::WidthClass;

// Statically linked QML plugins must be named like this to be linked in and registered; without it
// the import of Morvane.Brand in the QML below could not be resolved.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

class TestBrandLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widthClassOfWidth_data();
    void widthClassOfWidth();
    void gridOfEachClass_data();
    void gridOfEachClass();
    void spanWidth_data();
    void spanWidth();
    void mediumColumn_data();
    void mediumColumn();
    void pageContentWidth_data();
    void pageContentWidth();
    void columnsPlacesChildrenOnTheGrid();
    void columnsWithoutAProposedWidthAreTwelveHundredWide();
    void columnsFollowChildHeightAndGrid();
};

void TestBrandLayout::widthClassOfWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<WidthClass>("expected");
    QTest::addRow("0") << 0.0 << WidthClass::Compact;
    QTest::addRow("599.9") << 599.9 << WidthClass::Compact;
    // Lower bounds belong to the wider class: 600 is already Medium and 1100 already Wide.
    QTest::addRow("600") << 600.0 << WidthClass::Medium;
    QTest::addRow("1099.9") << 1099.9 << WidthClass::Medium;
    QTest::addRow("1100") << 1100.0 << WidthClass::Wide;
    // NaN compares false with everything, so the outcome depends on how the conditions are
    // written: a chain of "width < limit" tests would end at Wide.
    QTest::addRow("NaN") << std::numeric_limits<qreal>::quiet_NaN() << WidthClass::Compact;
    QTest::addRow("infinity") << std::numeric_limits<qreal>::infinity() << WidthClass::Wide;
}

void TestBrandLayout::widthClassOfWidth()
{
    QFETCH(qreal, width);
    QFETCH(WidthClass, expected);
    QCOMPARE(Brand::Layout::widthClass(width), expected);
}

void TestBrandLayout::gridOfEachClass_data()
{
    QTest::addColumn<WidthClass>("c");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("gutter");
    QTest::addColumn<qreal>("padding");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addRow("compact") << WidthClass::Compact << 4 << 16.0 << 16.0 << 608.0;
    QTest::addRow("medium") << WidthClass::Medium << 8 << 16.0 << 32.0 << 1200.0;
    QTest::addRow("wide") << WidthClass::Wide << 12 << 24.0 << 48.0 << 1200.0;
}

void TestBrandLayout::gridOfEachClass()
{
    QFETCH(WidthClass, c);
    QFETCH(int, columns);
    QFETCH(qreal, gutter);
    QFETCH(qreal, padding);
    QFETCH(qreal, maxWidth);
    QCOMPARE(Brand::Layout::columns(c), columns);
    QCOMPARE(Brand::Layout::gutter(c), gutter);
    QCOMPARE(Brand::Layout::padding(c), padding);
    // Padding is given for one side; the total counts left and right.
    QCOMPARE(Brand::Layout::totalPadding(c), 2 * padding);
    QCOMPARE(Brand::Layout::maxContentWidth(c), maxWidth);
}

void TestBrandLayout::spanWidth_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<WidthClass>("c");
    QTest::addColumn<qreal>("available");
    QTest::addColumn<qreal>("expected");
    // Twelve columns have 11 gutters between them: (1200 - 11 * 24) / 12 = 78 a column. A span of
    // 8 includes its 7 inner gutters: 8 * 78 + 7 * 24 = 792.
    QTest::addRow("wide 8 of 1200") << 8 << WidthClass::Wide << 1200.0 << 792.0;
    QTest::addRow("wide 4 of 1200") << 4 << WidthClass::Wide << 1200.0 << 384.0;
    QTest::addRow("wide 12 is the whole width") << 12 << WidthClass::Wide << 1200.0 << 1200.0;
    QTest::addRow("medium 6 of 736") << 6 << WidthClass::Medium << 736.0 << 548.0;
    // (375 - 3 * 16) / 4 = 81.75; widths are not rounded to whole pixels.
    QTest::addRow("compact 1 of 375 is fractional") << 1 << WidthClass::Compact << 375.0 << 81.75;
    // The span is not cut to the grid: columns are (400 - 48) / 4 = 88 wide, and 5 * 88 + 4 * 16 =
    // 504.
    QTest::addRow("a span beyond the grid is wider than the width") << 5 << WidthClass::Compact << 400.0 << 504.0;
    // The bare formula would give 0 columns and -1 gutters, that is -24.
    QTest::addRow("span 0 is 0, not minus a gutter") << 0 << WidthClass::Wide << 1200.0 << 0.0;
    QTest::addRow("a negative span is 0") << -2 << WidthClass::Medium << 800.0 << 0.0;
    // The 11 gutters alone take 264 of the 100 available, so the column width would be negative.
    QTest::addRow("a grid narrower than its gutters gives 0") << 1 << WidthClass::Wide << 100.0 << 0.0;
}

void TestBrandLayout::spanWidth()
{
    QFETCH(int, span);
    QFETCH(WidthClass, c);
    QFETCH(qreal, available);
    QFETCH(qreal, expected);
    QCOMPARE(Brand::Layout::spanWidth(span, c, available), expected);
}

void TestBrandLayout::mediumColumn_data()
{
    QTest::addColumn<WidthClass>("c");
    QTest::addColumn<qreal>("pageWidth");
    QTest::addColumn<qreal>("expected");
    // Six of the eight columns inside the padding: 800 - 64 = 736, a column is (736 - 112) / 8 =
    // 78, and 6 * 78 + 5 * 16 = 548.
    QTest::addRow("medium 800 is 548") << WidthClass::Medium << 800.0 << 548.0;
    QTest::addRow("medium 1000 is 0.75 w - 52") << WidthClass::Medium << 1000.0 << 698.0;
    // A result of -1 means that no narrowing applies. It is not a width, so callers must test for
    // it before using the value.
    QTest::addRow("no page width measured") << WidthClass::Medium << 0.0 << -1.0;
    QTest::addRow("compact is not narrowed") << WidthClass::Compact << 500.0 << -1.0;
    QTest::addRow("wide is not narrowed") << WidthClass::Wide << 1400.0 << -1.0;
}

void TestBrandLayout::mediumColumn()
{
    QFETCH(WidthClass, c);
    QFETCH(qreal, pageWidth);
    QFETCH(qreal, expected);
    QCOMPARE(Brand::Layout::mediumColumnWidth(c, pageWidth), expected);
}

void TestBrandLayout::pageContentWidth_data()
{
    QTest::addColumn<WidthClass>("c");
    QTest::addColumn<qreal>("pageWidth");
    QTest::addColumn<qreal>("available");
    QTest::addColumn<qreal>("expected");
    QTest::addRow("compact 375") << WidthClass::Compact << 375.0 << 375.0 << 343.0;
    // 599 - 32 = 567: the padding decides here, as the cap of 608 is not reached.
    QTest::addRow("compact 599 stops at 567") << WidthClass::Compact << 599.0 << 599.0 << 567.0;
    QTest::addRow("medium 800 is the medium column") << WidthClass::Medium << 800.0 << 800.0 << 548.0;
    // With no page width there is no medium column, so only the padding comes off: 800 - 64 = 736.
    QTest::addRow("medium without page width uses the padding only") << WidthClass::Medium << 0.0 << 800.0 << 736.0;
    // 1400 - 96 = 1304, which the cap cuts to 1200.
    QTest::addRow("wide 1400 stops at 1200") << WidthClass::Wide << 1400.0 << 1400.0 << 1200.0;
    QTest::addRow("wide 1200 less padding") << WidthClass::Wide << 1200.0 << 1200.0 << 1104.0;
    QTest::addRow("narrower than the padding is 0") << WidthClass::Compact << 20.0 << 20.0 << 0.0;
}

void TestBrandLayout::pageContentWidth()
{
    QFETCH(WidthClass, c);
    QFETCH(qreal, pageWidth);
    QFETCH(qreal, available);
    QFETCH(qreal, expected);
    QCOMPARE(Brand::Layout::pageContentWidth(c, pageWidth, available), expected);
}

namespace {

// Returns null and logs the QML errors if the snippet does not give an item, so callers must check
// the result. The caller owns the item.
std::unique_ptr<QQuickItem> makeItem(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(u"qrc:/test.qml"_s));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
    if (!item)
        qWarning().noquote() << component.errorString();
    return item;
}

} // namespace

// ColumnsLayout is used from QML; a window-less item tree exercises its sizing and placement.
class PolishingColumns : public ColumnsLayout
{
public:
    using ColumnsLayout::updatePolish;
};

void TestBrandLayout::columnsPlacesChildrenOnTheGrid()
{
    PolishingColumns columns;
    columns.setWidth(1200);
    columns.setGrid(int(WidthClass::Wide));
    columns.setSpans({8, 4});
    // Declared after `columns` so that they are destroyed before it. The parent also owns them as
    // QObjects and would otherwise try to delete objects that live on the stack.
    QQuickItem first(&columns), second(&columns), third(&columns);
    first.setHeight(40);
    second.setHeight(90);
    third.setHeight(300);
    // An arbitrary position that shows afterwards whether the layout touched this item.
    third.setPosition(QPointF(7, 7));
    // Without a window no polish pass ever comes, so the layout step is called by hand and its
    // results are there at once.
    columns.updatePolish();

    QCOMPARE(first.position(), QPointF(0, 0));
    QCOMPARE(first.width(), 792.0);
    // The first child's 792 plus one gutter of 24.
    QCOMPARE(second.position(), QPointF(816, 0));
    QCOMPARE(second.width(), 384.0);
    // A child beyond the spans is neither measured nor placed.
    QCOMPARE(third.position(), QPointF(7, 7));
    QCOMPARE(third.width(), 0.0);
    // The height of the tallest placed child; the third one's 300 does not count.
    QCOMPARE(columns.implicitHeight(), 90.0);
}

void TestBrandLayout::columnsWithoutAProposedWidthAreTwelveHundredWide()
{
    PolishingColumns columns;
    QCOMPARE(columns.width(), 1200.0);
    columns.setSpans({6, 6});
    columns.setGrid(int(WidthClass::Wide));
    QQuickItem a(&columns), b(&columns);
    columns.updatePolish();
    // 6 * 78 + 5 * 24 = 588, and the second child starts a gutter later at 612.
    QCOMPARE(a.width(), 588.0);
    QCOMPARE(b.x(), 612.0);
    QCOMPARE(columns.implicitHeight(), 0.0);
}

void TestBrandLayout::columnsFollowChildHeightAndGrid()
{
    QQmlEngine engine;
    QQuickWindow window;
    // Three spans meet five children: the Repeater and the hidden item use up no span, so 0, 5 and
    // 3 go to "empty", "text" and "last". Grid 1 is the medium class.
    auto item = makeItem(engine, R"(
        import QtQuick
        import Morvane.Brand
        ColumnsLayout {
            width: 800
            spans: [0, 5, 3]
            grid: 1
            Item { objectName: "empty"; height: 10 }
            Repeater { model: 0 }
            Item { objectName: "hidden"; visible: false; height: 999 }
            Text { objectName: "text"; wrapMode: Text.Wrap; font.pixelSize: 20; text: "Ein Satz, der umbrechen muss, weil die Spalte schmal ist und die Schrift recht groß." }
            Item { objectName: "last"; height: 20 }
        })");
    QVERIFY(item);
    // Sets the visual parent only; the unique_ptr still owns the item and, being declared last,
    // releases it before the window and the engine go.
    item->setParentItem(window.contentItem());
    window.resize(900, 400);
    // From here on the window's own frames run the polish step, so geometry changes some time
    // later and has to be waited for.
    window.show();
    auto *empty = item->findChild<QQuickItem *>(u"empty"_s);
    auto *text = item->findChild<QQuickItem *>(u"text"_s);
    auto *last = item->findChild<QQuickItem *>(u"last"_s);
    // Span 0 gives width 0; the next block still starts one gutter further on.
    QTRY_COMPARE(text->x(), 16.0);
    QCOMPARE(empty->width(), 0.0);
    QCOMPARE(text->x(), 16.0);
    // (800 - 7 * 16) / 8 = 86 a column, so 5 * 86 + 4 * 16 = 494.
    QCOMPARE(text->width(), Brand::Layout::spanWidth(5, WidthClass::Medium, 800));
    QCOMPARE(last->x(), 16.0 + text->width() + 16.0);
    QVERIFY(text->height() > 20); // wrapped onto several lines at the span's width
    // The text gets its height only after its width has made it wrap, which takes a further layout
    // pass. The hidden item's 999 must not count.
    QTRY_COMPARE(item->implicitHeight(), text->height());

    // The grid follows the width class.
    item->setProperty("grid", int(WidthClass::Compact));
    // Four columns of 188 make the span of 5 come to 1004, wider than the layout itself, because
    // spans are not cut to the grid.
    QTRY_COMPARE(text->width(), Brand::Layout::spanWidth(5, WidthClass::Compact, 800));
}

QTEST_MAIN(TestBrandLayout)
#include "tst_BrandLayout.moc"
