/*
 * Checks the integer arithmetic behind a stepper control and the model that drives it, with no
 * window or QML. The functions of DKStepperMath and DKStepperModel::fromNumber() are fed from
 * tables: a slot ending in _data fills the rows, and the slot of the same name runs once per row.
 * The last two slots drive a DKStepperModel through its setters, increment() and decrement(), then
 * read back the value, its text and whether a further step is possible. Each slot builds what it
 * needs, so no state passes between them.
 */
#include "DesignKit/Controls/Stepper.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {
constexpr qint64 Min = std::numeric_limits<qint64>::min();
constexpr qint64 Max = std::numeric_limits<qint64>::max();
} // namespace

class TestStepper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arithmetic_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("upper");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("minus");
        QTest::addColumn<qint64>("plus");

        // Values follow the order of the columns: 5 in 0...10 with step 3 gives 5 - 3 = 2 and 5 +
        // 3 = 8. The streamed types must match the columns exactly, hence the qint64 around the
        // literals.
        QTest::addRow("inside") << qint64(5) << qint64(0) << qint64(10) << qint64(3) << qint64(2) << qint64(8);
        QTest::addRow("clamped at both ends") << qint64(9) << qint64(0) << qint64(10) << qint64(3) << qint64(6)
                                              << qint64(10);
        QTest::addRow("step zero is one") << qint64(5) << qint64(0) << qint64(10) << qint64(0) << qint64(4)
                                          << qint64(6);
        QTest::addRow("negative step is one") << qint64(5) << qint64(0) << qint64(10) << qint64(-7) << qint64(4)
                                              << qint64(6);
        // Each direction knows only the bound it moves towards. From 20, minus gives 17, still
        // above the range, while plus is pulled back to the upper bound 10.
        QTest::addRow("above the range") << qint64(20) << qint64(0) << qint64(10) << qint64(3) << qint64(17)
                                         << qint64(10);
        QTest::addRow("below the range") << qint64(-20) << qint64(0) << qint64(10) << qint64(3) << qint64(0)
                                         << qint64(-17);
        // At the 64-bit limits the sums saturate instead of wrapping.
        QTest::addRow("plus near the maximum") << Max - 1 << Min << Max << qint64(5) << Max - 6 << Max;
        QTest::addRow("minus near the minimum") << Min + 1 << Min << Max << qint64(5) << Min << Min + 6;
        // -Max is Min + 1, so 0 - Max still fits and must come out exact, not saturated to Min. In
        // the next two rows Max - Max is 0 and Min + Max is -1.
        QTest::addRow("huge step from the middle") << qint64(0) << Min << Max << Max << -Max << Max;
        QTest::addRow("huge step from the top") << Max << Min << Max << Max << qint64(0) << Max;
        QTest::addRow("huge step from the bottom") << Min << Min << Max << Max << Min << qint64(-1);
    }

    void arithmetic()
    {
        QFETCH(qint64, value);
        QFETCH(qint64, lower);
        QFETCH(qint64, upper);
        QFETCH(qint64, step);
        // QTEST compares with the named column of the current row, so the string must match one in
        // arithmetic_data().
        QTEST(DKStepperMath::decremented(value, lower, step), "minus");
        QTEST(DKStepperMath::incremented(value, upper, step), "plus");
    }

    void accessibilityIncrement_data()
    {
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("upper");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("increment");
        // The rows agree with a twentieth of the range, rounded down, but no less than the step:
        // 100 / 20 = 5, while 10 / 20 falls below the step 2 and 19 / 20 below the step 1.
        QTest::addRow("0...100 step 1") << qint64(0) << qint64(100) << qint64(1) << qint64(5);
        QTest::addRow("0...10 step 2") << qint64(0) << qint64(10) << qint64(2) << qint64(2);
        QTest::addRow("0...19 step 1") << qint64(0) << qint64(19) << qint64(1) << qint64(1);
        QTest::addRow("one value") << qint64(7) << qint64(7) << qint64(1) << qint64(1);
        // Max - Min is 2^64 - 1, which overflows a qint64, so a plain signed difference would fail
        // here. A twentieth of it is 922337203685477580.75, rounded down.
        QTest::addRow("the whole 64-bit range") << Min << Max << qint64(1) << qint64(922337203685477580);
        QTest::addRow("all but one value") << Min << Max - 1 << qint64(1) << qint64(922337203685477580);
        QTest::addRow("upper half") << qint64(0) << Max << qint64(1) << qint64(461168601842738790);
    }

    void accessibilityIncrement()
    {
        QFETCH(qint64, lower);
        QFETCH(qint64, upper);
        QFETCH(qint64, step);
        QTEST(DKStepperMath::accessibilityIncrement(lower, upper, step), "increment");
    }

    void scriptNumbers_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<qint64>("value");
        QTest::addRow("whole") << 42.0 << qint64(42);
        QTest::addRow("half rounds away from zero") << 2.5 << qint64(3);
        QTest::addRow("negative half") << -2.5 << qint64(-3);
        QTest::addRow("not a number") << std::nan("") << qint64(0);
        // Max, 2^63 - 1, has no exact double; the nearest is 2^63, one too large for a qint64. C++
        // leaves such a cast undefined, so saturation cannot be left to the cast.
        QTest::addRow("2^63 saturates") << 9223372036854775808.0 << Max;
        QTest::addRow("huge") << 1e300 << Max;
        QTest::addRow("hugely negative") << -1e300 << Min;
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << Max;
        QTest::addRow("-2^63 is exact") << -9223372036854775808.0 << Min;
    }

    void scriptNumbers()
    {
        QFETCH(double, number);
        QTEST(DKStepperModel::fromNumber(number), "value");
    }

    void clicksWalkToTheBoundsAndStop()
    {
        DKStepperModel stepper;
        stepper.setLowerBound(0);
        stepper.setUpperBound(10);
        stepper.setStep(3);
        stepper.setValue(9);
        // Created after the setters, so that only the clicks below are counted.
        QSignalSpy modified(&stepper, &DKStepperModel::valueModified);

        stepper.increment();
        QCOMPARE(stepper.value(), qint64(10));
        QVERIFY(!stepper.canIncrement());
        stepper.increment();
        QCOMPARE(stepper.value(), qint64(10));

        QList<qint64> seen;
        while (stepper.canDecrement()) {
            stepper.decrement();
            seen.append(stepper.value());
        }
        QCOMPARE(seen, (QList<qint64>{7, 4, 1, 0}));
        // One signal for 9 to 10 and four for 7, 4, 1 and 0. The second increment() changed
        // nothing and sent none.
        QCOMPARE(modified.count(), 5);
        QCOMPARE(stepper.valueText(), u"0"_s);
    }

    void outsideValuesAndOddRanges()
    {
        DKStepperModel stepper;
        stepper.setLowerBound(0);
        stepper.setUpperBound(10);
        stepper.setStep(3);
        // setValue() does not clamp: 20 is kept with an upper bound of 10, and only the way down
        // is open.
        stepper.setValue(20);
        QVERIFY(!stepper.canIncrement());
        QVERIFY(stepper.canDecrement());
        stepper.decrement();
        QCOMPARE(stepper.value(), qint64(17)); // may stay above the range

        stepper.setValue(-5);
        QVERIFY(!stepper.canDecrement());
        stepper.increment();
        // -5 + 3 = -2: a step towards the range need not reach it.
        QCOMPARE(stepper.value(), qint64(-2));

        // An upper bound below the lower one is taken as the lower bound alone.
        stepper.setUpperBound(-100);
        QCOMPARE(stepper.upperBound(), qint64(0));
        stepper.setValue(0);
        QVERIFY(!stepper.canIncrement() && !stepper.canDecrement());

        // Min has no positive counterpart in qint64, so text made by negating the value and adding
        // a sign would fail here.
        stepper.setValue(Min);
        QCOMPARE(stepper.valueText(), u"-9223372036854775808"_s);
    }
};

QTEST_GUILESS_MAIN(TestStepper)
#include "tst_Stepper.moc"
