/*
 * Checks the pure style functions behind the controls without opening a window: plain values go
 * in, and colour token names, sizes, opacities and spoken texts come out. The table-driven tests
 * come in pairs, where the slot ending in _data fills the rows and the slot of the same name runs
 * once for each row. Inside such a run QFETCH reads the inputs and QTEST compares a result with
 * the expected column it names, so column names must match in both slots. No state passes from one
 * test to the next, so they can run singly and in any order.
 */
#include "DesignKit/Controls/ControlStyles.h"
#include "DesignKit/Controls/LoadingMark.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

class TestControlStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchLook()
    {
        // Both arguments change together between the two looks: this one is on and enabled, the
        // later one off and disabled. A knobX of 20 fits a 16-wide knob, since 20 + 16 + 4 = 40.
        const DKSwitchLook on = DKControlStyles::switchLook(true, true);
        QCOMPARE(on.track, u"buttonPrimaryFill"_s);
        QCOMPARE(on.knob, u"buttonPrimaryLabel"_s);
        QCOMPARE(on.knobX, 20.0); // 4 in from the trailing end of the 40-wide track
        const DKSwitchLook off = DKControlStyles::switchLook(false, false);
        QCOMPARE(off.track, u"surfaceInset"_s);
        QCOMPARE(off.knob, u"textSecondary"_s);
        QCOMPARE(off.knobX, 4.0);
        QCOMPARE(off.opacity, 0.4);
        QCOMPARE(off.border, u"borderDefault"_s);
    }

    void checkboxBorder_data()
    {
        QTest::addColumn<bool>("isOn");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("fill");
        QTest::addRow("off at rest") << false << false << true << u"borderControl"_s << u"surfaceElevated"_s;
        QTest::addRow("off hovered") << false << true << true << u"textTertiary"_s << u"surfaceElevated"_s;
        // Disabling outranks hovering: the border stays the resting one although the pointer is
        // over the box.
        QTest::addRow("off hovered, disabled") << false << true << false << u"borderControl"_s
                                               << u"surfaceElevated"_s;
        // Once the box is on, hovering no longer matters: border and fill share one colour with or
        // without the pointer.
        QTest::addRow("on hovered changes nothing") << true << true << true << u"buttonPrimaryFill"_s
                                                    << u"buttonPrimaryFill"_s;
        QTest::addRow("on at rest") << true << false << true << u"buttonPrimaryFill"_s << u"buttonPrimaryFill"_s;
    }

    void checkboxBorder()
    {
        QFETCH(bool, isOn);
        QFETCH(bool, hovered);
        QFETCH(bool, enabled);
        const DKCheckboxLook look = DKControlStyles::checkboxLook(isOn, hovered, enabled);
        QTEST(look.border, "border");
        QTEST(look.fill, "fill");
        // An unchecked box names no colour for its mark at all, so the expected token is an empty
        // string.
        QCOMPARE(look.check, isOn ? u"buttonPrimaryLabel"_s : QString());
        QCOMPARE(look.opacity, enabled ? 1.0 : 0.4);
    }

    void checkboxRowHeight()
    {
        // The height is the line height of the label, 13 * 1.45 = 18.85, but not below 18: at a
        // scale of 0.5 the same label would come to 9.425 and gets 18 instead.
        QCOMPARE(DKControlStyles::checkboxRowHeight(1, 13), 13 * 1.45);
        QCOMPARE(DKControlStyles::checkboxRowHeight(0.5, 13), 18.0);
        QCOMPARE(DKControlStyles::checkboxRowHeight(1, 18), 18 * 1.45);
    }

    void progress_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("bar");
        QTest::addColumn<QString>("spoken");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addRow("half") << 0.5 << 0.5 << u"50 %"_s;
        // The bar is limited to 0..1 because it can't be drawn beyond its track, while the spoken
        // text keeps the real number.
        QTest::addRow("over full: full bar, spoken unclamped") << 1.3 << 1.0 << u"130 %"_s;
        QTest::addRow("a sliver is spoken as 0") << 0.004 << 0.004 << u"0 %"_s;
        // 0.005 is 0.5 percent and becomes 1, while 0.004 is 0.4 percent and becomes 0.
        QTest::addRow("half a percent rounds away from zero") << 0.005 << 0.005 << u"1 %"_s;
        QTest::addRow("below empty") << -0.2 << 0.0 << u"-20 %"_s;
        // Values that aren't finite count as zero for both results, so even plus infinity gives an
        // empty bar and not a full one.
        QTest::addRow("not a number") << std::nan("") << 0.0 << u"0 %"_s;
        QTest::addRow("infinite") << inf << 0.0 << u"0 %"_s;
        QTest::addRow("minus infinite") << -inf << 0.0 << u"0 %"_s;
        // The percentage is spoken as a 64-bit integer. 1e300 lies far outside that range, so the
        // result stops at the largest value instead of overflowing.
        QTest::addRow("huge saturates") << 1e300 << 1.0 << u"9223372036854775807 %"_s;
        QTest::addRow("hugely negative saturates") << -1e300 << 0.0 << u"-9223372036854775808 %"_s;
    }

    void progress()
    {
        QFETCH(double, fraction);
        // The same fraction goes through both functions, which keeps the drawn and the spoken
        // value checked side by side.
        QTEST(DKControlStyles::barFraction(fraction), "bar");
        QTEST(DKControlStyles::progressAccessibilityValue(fraction), "spoken");
    }

    void loadingMark_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("arc");
        QTest::addColumn<QString>("spoken");
        // Here the spoken value is limited as well, unlike the one of the progress bar: -0.2 is
        // spoken as 0 % and 1.3 as 100 %.
        QTest::addRow("below zero") << -0.2 << 0.0 << u"0 %"_s;
        QTest::addRow("zero") << 0.0 << 0.0 << u"0 %"_s;
        QTest::addRow("sliver") << 0.004 << 0.004 << u"0 %"_s;
        QTest::addRow("half") << 0.5 << 0.5 << u"50 %"_s;
        QTest::addRow("over full") << 1.3 << 1.0 << u"100 %"_s;
        QTest::addRow("far over full") << 1.7 << 1.0 << u"100 %"_s;
        // 0.425 gives 42.5 percent, which rounds up to 43; the arc keeps the exact fraction.
        QTest::addRow("half rounds up") << 0.425 << 0.425 << u"43 %"_s;
        QTest::addRow("not a number") << std::nan("") << 0.0 << u"0 %"_s;
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << 0.0 << u"0 %"_s;
    }

    void loadingMark()
    {
        QFETCH(double, progress);
        QTEST(DKLoadingMarkStyle::arcFraction(progress), "arc");
        QTEST(DKLoadingMarkStyle::accessibilityValue(progress), "spoken");
    }

    // No progress is different from a progress of zero: nullopt gives an empty text, while 0.0
    // gives "0 %".
    void indeterminateLoadingMarkHasNoValue() { QCOMPARE(DKLoadingMarkStyle::accessibilityValue(std::nullopt), QString()); }

    void loadingMarkMotion()
    {
        QCOMPARE(DKLoadingMarkStyle::markScale(true, false), 1.04);
        // With the second argument true the mark doesn't grow, so the scale stays at 1.0 instead
        // of 1.04. The stack below follows the same rule.
        QCOMPARE(DKLoadingMarkStyle::markScale(true, true), 1.0);
        QCOMPARE(DKLoadingMarkStyle::markOpacity(false), 0.85);
        QCOMPARE(DKLoadingMarkStyle::stackScale(false, false), 0.96);
        QCOMPARE(DKLoadingMarkStyle::stackScale(false, true), 1.0);
        QVERIFY(!DKLoadingMarkStyle::arcAnimation(true).animated());
        QCOMPARE(DKLoadingMarkStyle::breathingAnimation(), DKCurveTiming::standard(1.2));
    }

    void fieldLook_data()
    {
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<qreal>("minimumHeight"); // below 0: none
        QTest::addColumn<qreal>("tapTarget");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("verticalPadding");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QString>("ring");
        QTest::addRow("plain") << false << false << -1.0 << 44.0 << 44.0 << 8.0 << 0.0 << u"borderControlRest"_s
                               << u"textAccentDisplay"_s;
        // The height is the larger of minimum and tap target: 20 against 44 gives 44, and 120
        // against 44 in the tall row gives 120.
        QTest::addRow("small minimum keeps the tap target") << false << false << 20.0 << 44.0 << 44.0 << 8.0 << 0.0
                                                            << u"borderControlRest"_s << u"textAccentDisplay"_s;
        QTest::addRow("child density") << false << false << 20.0 << 64.0 << 64.0 << 8.0 << 0.0
                                       << u"borderControlRest"_s << u"textAccentDisplay"_s;
        // The radius and vertical padding of 10 go with multiline, not with the height;
        // single-line fields have 8 and 0.
        QTest::addRow("tall minimum") << false << true << 120.0 << 44.0 << 120.0 << 10.0 << 10.0
                                      << u"borderControlRest"_s << u"textAccentDisplay"_s;
        // An invalid field changes border and ring together, so focusing it doesn't hide the error
        // colour.
        QTest::addRow("invalid") << true << false << -1.0 << 44.0 << 44.0 << 8.0 << 0.0 << u"semanticDangerText"_s
                                 << u"semanticDangerText"_s;
    }

    void fieldLook()
    {
        QFETCH(bool, invalid);
        QFETCH(bool, multiline);
        QFETCH(qreal, minimumHeight);
        QFETCH(qreal, tapTarget);
        const DKFieldLook look = DKControlStyles().field(invalid, multiline, minimumHeight, true, tapTarget);
        QTEST(look.minimumHeight, "height");
        QTEST(look.cornerRadius, "radius");
        QTEST(look.verticalPadding, "verticalPadding");
        QTEST(look.border, "border");
        QTEST(look.ring, "ring");
        QCOMPARE(look.horizontalPadding, 12.0);
        QCOMPARE(look.fill, u"surfaceField"_s);
        // The same field once more with the fourth argument false: it must be dimmed whatever the
        // row's other inputs are.
        QCOMPARE(DKControlStyles().field(invalid, multiline, minimumHeight, false, tapTarget).opacity, 0.4);
    }
};

QTEST_GUILESS_MAIN(TestControlStyles)
#include "tst_ControlStyles.moc"
