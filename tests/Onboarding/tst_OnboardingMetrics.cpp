/*
 * Checks the sizing rules and the wrap layout as plain arithmetic, with given numbers in and exact
 * numbers out. The layout tests follow one set of sizes through three steps: rows() splits it,
 * sizeThatFits() measures the rows and positions() places the children. All three have to agree on
 * where a row breaks, so one data row holds the expected result of each.
 */
#include "Morvane/Onboarding/OnboardingMetrics.h"
#include "Morvane/Onboarding/WrapLayout.h"

#include <QTest>

#include <limits>

using namespace Morvane;
using Sizes = QList<QSizeF>;

// The sizes of the onboarding window and the wrap layout of its headings.
class TestOnboardingMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scale_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("scale");
        // The scale is height / 900 between two limits: 1200 gives 4/3, while 500 stops at 0.85
        // instead of 0.56 and 1400 at 1.4 instead of 1.56.
        QTest::addRow("500") << 500.0 << 0.85;
        QTest::addRow("900") << 900.0 << 1.0;
        QTest::addRow("1200") << 1200.0 << 4.0 / 3.0;
        QTest::addRow("1400") << 1400.0 << 1.4;
        // A negative height makes the test use default-constructed metrics.
        QTest::addRow("outside the window") << -1.0 << 1.0;
    }

    void scale()
    {
        QFETCH(double, height);
        QFETCH(double, scale);
        const OnboardingMetrics metrics = height < 0 ? OnboardingMetrics() : OnboardingMetrics(QSizeF(1440, height));
        QCOMPARE(metrics.scale(), scale);
    }

    void bandGapAndPage()
    {
        QCOMPARE(OnboardingRules::gap(900), 45.0);
        // The gap is 5 percent of the height at 700 and 900, but 16 here, where 5 percent would be
        // 32.5.
        QCOMPARE(OnboardingRules::gap(650), 16.0);
        QCOMPARE(OnboardingRules::gap(700), 35.0);
        const QList<double> pages{288, 504, 414, 450, 306};
        for (int step = 0; step < 5; ++step)
            QCOMPARE(OnboardingRules::pageHeight(step, 900), pages.at(step));
        QCOMPARE(OnboardingRules::blobSize(0, 900), 270.0);
        QCOMPARE(OnboardingRules::blobSize(4, 900), 180.0);
        QCOMPARE(OnboardingRules::blobSize(2, 900), 99.0);
        QCOMPARE(OnboardingRules::blobSize(0, 600), 108.0);
        QCOMPARE(OnboardingRules::blobSize(3, 699), 0.0);
        QCOMPARE(OnboardingRules::blobSize(4, 699), 0.0);
    }

    void shake_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("offset");
        QTest::addRow("2.0") << 2.0 << 0.0;
        QTest::addRow("3.0") << 3.0 << 0.0;
        QTest::addRow("2.25") << 2.25 << -10.5;
    }

    void shake()
    {
        QFETCH(double, value);
        QFETCH(double, offset);
        // Compared with an absolute tolerance, because QCOMPARE's relative one does not forgive a
        // rounding error next to zero.
        QVERIFY(qAbs(OnboardingRules::shakeOffset(value) - offset) < 1e-9);
    }

    void heading()
    {
        QCOMPARE(OnboardingRules::headingSize(4000, 900), 80.0);
        QCOMPARE(OnboardingRules::headingSize(800, 900), 60.0);
        QCOMPARE(OnboardingRules::headingWords(u"   "_qs), QStringList());
        QCOMPARE(OnboardingRules::headingWords(u"Alles  bereit. "_qs), (QStringList{u"Alles"_qs, u"bereit."_qs}));
    }

    // Rows break only before a child that would not fit with the gap before it.
    void wrap_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<int>>("rowLengths");
        QTest::addColumn<QSizeF>("fits");
        QTest::addColumn<QList<QPointF>>("positions");

        const Sizes two{{100, 20}, {100, 30}};
        // No children still make one row, an empty one, hence the length 0 and not an empty list.
        QTest::addRow("nothing") << Sizes{} << 300.0 << QList<int>{0} << QSizeF(0, 0) << QList<QPointF>{};
        QTest::addRow("210 holds both") << two << 210.0 << QList<int>{2} << QSizeF(210, 30)
                                        << QList<QPointF>{{0, 0}, {110, 0}};
        // 100 + 10 + 100 needs 210, so 209 breaks. Each row is centred at (209 - 100) / 2 = 54.5,
        // the second starts at 20 + 5 = 25, and the height is 20 + 5 + 30 = 55.
        QTest::addRow("209 breaks") << two << 209.0 << QList<int>{1, 1} << QSizeF(100, 55)
                                    << QList<QPointF>{{54.5, 0}, {54.5, 25}};
        // Centring gives (200 - 300) / 2 = -50 for the wide child and (200 - 50) / 2 = 75 for the
        // next.
        QTest::addRow("too wide stays first and sticks out")
            << Sizes{{300, 10}, {50, 10}} << 200.0 << QList<int>{1, 1} << QSizeF(300, 25)
            << QList<QPointF>{{-50, 0}, {75, 15}};
        QTest::addRow("no width: one row") << two << std::numeric_limits<double>::infinity() << QList<int>{2}
                                           << QSizeF(210, 30) << QList<QPointF>{};
    }

    void wrap()
    {
        QFETCH(Sizes, sizes);
        QFETCH(double, width);
        QFETCH(QList<int>, rowLengths);
        QFETCH(QSizeF, fits);
        QFETCH(QList<QPointF>, positions);
        constexpr double spacing = 10;
        constexpr double lineSpacing = 5;
        QList<int> lengths;
        for (const auto &row : WrapLayout::rows(sizes, width, spacing))
            lengths.append(int(row.size()));
        QCOMPARE(lengths, rowLengths);
        QCOMPARE(WrapLayout::sizeThatFits(sizes, width, spacing, lineSpacing), fits);
        // Empty positions for a non-empty list mean that the row does not check them: nothing can
        // be centred in an infinite width.
        if (!positions.isEmpty() || sizes.isEmpty())
            QCOMPARE(WrapLayout::positions(sizes, width, spacing, lineSpacing), positions);
    }
};

QTEST_GUILESS_MAIN(TestOnboardingMetrics)
#include "tst_OnboardingMetrics.moc"
