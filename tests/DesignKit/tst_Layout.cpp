/*
 * Pins the layout numbers that pages are built from, so that a changed threshold, margin, spacing
 * or radius fails here first. Width lookups and nested radii run as data tables that include the
 * boundaries and unusable input, while fixed values are compared directly. The calls are static
 * and share no state, so the tests can run in any order.
 */
#include "DesignKit/Content/Layout.h"

#include <QTest>

#include <limits>

using namespace DesignKit;

// Page measures: width classes at their thresholds, the class table, spacings and radii.
class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A class begins exactly at its threshold: 599.9 is still Phone, 600 is Tablet. Zero, negative
    // and NaN widths fall back to Phone; NaN needs its own row because every ordered comparison
    // with it is false.
    void widthClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<DKLayout::WidthClass>("expected");
        QTest::addColumn<double>("margin");
        QTest::addRow("just below 600") << 599.9 << DKLayout::Phone << 24.0;
        QTest::addRow("600 belongs to tablet") << 600.0 << DKLayout::Tablet << 32.0;
        QTest::addRow("just below 1024") << 1023.9 << DKLayout::Tablet << 32.0;
        QTest::addRow("1024 belongs to desktop") << 1024.0 << DKLayout::Desktop << 48.0;
        QTest::addRow("just below 1440") << 1439.9 << DKLayout::Desktop << 48.0;
        QTest::addRow("1440 belongs to xl") << 1440.0 << DKLayout::Xl << 48.0;
        QTest::addRow("zero") << 0.0 << DKLayout::Phone << 24.0;
        QTest::addRow("negative") << -320.0 << DKLayout::Phone << 24.0;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << DKLayout::Phone << 24.0;
    }
    void widthClass()
    {
        QFETCH(double, width);
        QFETCH(DKLayout::WidthClass, expected);
        QFETCH(double, margin);
        QCOMPARE(DKLayout::widthClass(width), expected);
        QCOMPARE(DKLayout::marginFor(width), margin);
    }

    void classMeasures()
    {
        using M = DKLayout::Measures;
        // The first number is the width where the class begins and the second its margin, the same
        // one marginFor gives above. The parentheses keep the macro from splitting the braces at
        // their commas.
        QCOMPARE(DKLayout::measures(DKLayout::Phone), (M{0, 24, 12, 32, 4}));
        QCOMPARE(DKLayout::measures(DKLayout::Tablet), (M{600, 32, 16, 32, 8}));
        QCOMPARE(DKLayout::measures(DKLayout::Desktop), (M{1024, 48, 24, 40, 12}));
        QCOMPARE(DKLayout::measures(DKLayout::Xl), (M{1440, 48, 24, 40, 12}));
        QCOMPARE(DKLayout::allClasses(),
                 (QList<DKLayout::WidthClass>{DKLayout::Phone, DKLayout::Tablet, DKLayout::Desktop, DKLayout::Xl}));
        // Desktop and xl differ only in where they begin.
        M desktop = DKLayout::measures(DKLayout::Desktop);
        // Evens out the one field that may differ, so the comparison covers the remaining ones.
        desktop.minWidth = DKLayout::measures(DKLayout::Xl).minWidth;
        QCOMPARE(desktop, DKLayout::measures(DKLayout::Xl));
    }

    void constants()
    {
        QCOMPARE(DKLayout::contentMax(), 1200.0);
        QCOMPARE(DKLayout::textMax(), 680.0);
        QCOMPARE(DKLayout::sidebar(), 280.0);
        // Compared by position, so both lists must keep the same order.
        const QList<double> spacing{DKSpacing::item(),  DKSpacing::screenPadding(), DKSpacing::section(),
                                    DKSpacing::block(), DKSpacing::dense(),         DKSpacing::headingLead(),
                                    DKSpacing::text(),  DKSpacing::cardPadding()};
        QCOMPARE(spacing, (QList<double>{8, 24, 32, 16, 12, 12, 6, 16}));
        QCOMPARE((QList<double>{DKRadius::small(), DKRadius::control(), DKRadius::large()}),
                 (QList<double>{6, 8, 10}));
    }

    // The inner radius is outer minus inset and never below 0: 10 - 4 = 6, while 8 - 12 gives 0.
    // An infinite outer radius would stay infinite after subtraction, yet 0 is expected.
    void nestedRadius_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("outer");
        QTest::addColumn<double>("inset");
        QTest::addColumn<double>("expected");
        QTest::addRow("inset inside the radius") << 10.0 << 4.0 << 6.0;
        QTest::addRow("inset beyond the radius is 0") << 8.0 << 12.0 << 0.0;
        QTest::addRow("no inset") << 10.0 << 0.0 << 10.0;
        QTest::addRow("outer not a number") << std::numeric_limits<double>::quiet_NaN() << 4.0 << 0.0;
        QTest::addRow("outer infinite") << inf << 4.0 << 0.0;
        QTest::addRow("infinite inset") << 10.0 << inf << 0.0;
    }
    void nestedRadius()
    {
        QFETCH(double, outer);
        QFETCH(double, inset);
        QFETCH(double, expected);
        QCOMPARE(DKRadius::nestedRadius(outer, inset), expected);
    }
};

// Nothing here draws, so no GUI application is made.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_Layout.moc"
