/*
 * Checks how a button's state is turned into its look, on plain values and without a window. A
 * test builds a DKButtonStyle::State with state(), sets further fields where it needs them, passes
 * it to resolve() and compares the DKButtonLook that comes back: colour names, opacity, scale,
 * structure and minimum size. Most cases are table rows; others compare two looks with each other,
 * or press timings with the curves of the motion library. Colours are compared by name, so a
 * changed colour value does not show here.
 */
#include "DesignKit/Controls/ButtonStyles.h"
#include "DesignKit/Foundation/Motion.h"

#include <QTest>

using namespace DesignKit;
using namespace Qt::StringLiterals;

// Lets a table column hold the kind itself, so rows need no cast and a failed comparison is not
// about a bare number.
Q_DECLARE_METATYPE(DesignKit::DKButtonStyle::Kind)

class TestButtonStyles : public QObject
{
    Q_OBJECT

    static DKButtonStyle::State state(DKButtonStyle::Kind kind, bool enabled, bool pointerOver,
                                      bool increasedContrast = false)
    {
        // Fields not set here, such as pressed, focused or iconOnly, keep the defaults of State;
        // tests that need them set them on the result.
        DKButtonStyle::State s;
        s.kind = kind;
        s.enabled = enabled;
        s.pointerOver = pointerOver;
        s.increasedContrast = increasedContrast;
        return s;
    }

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<DKButtonStyle::Kind>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pointerOver");
        QTest::addColumn<bool>("increasedContrast");
        // The colour columns hold names. "clear" is a name like any other, while the link rows
        // have an empty QString() for fill and border; the comparison tells the two apart, so they
        // can't be swapped.
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("border");
        QTest::addColumn<qreal>("opacity");

        using K = DKButtonStyle;
        QTest::addRow("primary at rest") << K::Primary << true << false << false << u"buttonPrimaryFill"_s
                                         << u"buttonPrimaryLabel"_s << u"clear"_s << 1.0;
        // Hover changes the fill alone: label, border and opacity are those of the row before.
        QTest::addRow("primary hovered") << K::Primary << true << true << false << u"buttonPrimaryFillHover"_s
                                         << u"buttonPrimaryLabel"_s << u"clear"_s << 1.0;
        QTest::addRow("secondary hovered") << K::Secondary << true << true << false << u"buttonSecondaryFillHover"_s
                                           << u"textPrimary"_s << u"borderDefault"_s << 1.0;
        QTest::addRow("signal at rest") << K::Signal << true << false << false << u"accent"_s << u"accentInk"_s
                                        << u"clear"_s << 1.0;
        QTest::addRow("signal hovered") << K::Signal << true << true << false << u"buttonSignalFillHover"_s
                                        << u"accentInk"_s << u"clear"_s << 1.0;
        QTest::addRow("ghost has no fill at rest") << K::Ghost << true << false << false << u"clear"_s
                                                   << u"textSecondary"_s << u"clear"_s << 1.0;
        // Ghost differs from the other kinds here in that hover changes the label as well, from
        // textSecondary to textPrimary.
        QTest::addRow("ghost hovered brightens its label")
            << K::Ghost << true << true << false << u"buttonGhostFillHover"_s << u"textPrimary"_s << u"clear"_s
            << 1.0;
        QTest::addRow("destructive hovered") << K::Destructive << true << true << false
                                             << u"buttonDestructiveFillHover"_s << u"buttonPrimaryLabel"_s
                                             << u"clear"_s << 1.0;
        QTest::addRow("destructive quiet at rest") << K::DestructiveQuiet << true << false << false
                                                   << u"semanticDangerTint"_s << u"semanticDangerText"_s
                                                   << u"clear"_s << 1.0;
        QTest::addRow("destructive quiet hovered") << K::DestructiveQuiet << true << true << false
                                                   << u"buttonDestructiveQuietFillHover"_s
                                                   << u"semanticDangerText"_s << u"clear"_s << 1.0;
        // Tested with the pointer over it: a link has no fill that could show the hover, and its
        // label is the same as in the disabled row further down.
        QTest::addRow("link draws no fill or border") << K::Link << true << true << false << QString()
                                                      << u"textPrimary"_s << QString() << 1.0;

        // Disabled: three kinds switch colours at full opacity, the others dim and keep theirs.
        QTest::addRow("disabled primary") << K::Primary << false << true << false << u"surfaceInset"_s
                                          << u"textTertiary"_s << u"clear"_s << 1.0;
        QTest::addRow("disabled signal") << K::Signal << false << false << false << u"surfaceInset"_s
                                         << u"textTertiary"_s << u"clear"_s << 1.0;
        // The pointer is over the button, yet the fill is surfaceInset and not the hover fill:
        // being disabled is decided before hover.
        QTest::addRow("disabled destructive") << K::Destructive << false << true << false << u"surfaceInset"_s
                                              << u"textTertiary"_s << u"clear"_s << 1.0;
        // A dimmed kind keeps its resting colours, here with the border, and shows the disabled
        // state by an opacity of 0.4 alone.
        QTest::addRow("disabled secondary keeps border, ignores hover")
            << K::Secondary << false << true << false << u"buttonSecondaryFill"_s << u"textPrimary"_s
            << u"borderDefault"_s << 0.4;
        QTest::addRow("disabled ghost") << K::Ghost << false << true << false << u"clear"_s << u"textSecondary"_s
                                        << u"clear"_s << 0.4;
        QTest::addRow("disabled destructive quiet") << K::DestructiveQuiet << false << false << false
                                                    << u"semanticDangerTint"_s << u"semanticDangerText"_s
                                                    << u"clear"_s << 0.4;
        QTest::addRow("disabled link") << K::Link << false << false << false << QString() << u"textPrimary"_s
                                       << QString() << 0.4;

        // Increased contrast draws signal exactly as primary.
        QTest::addRow("signal, high contrast") << K::Signal << true << false << true << u"buttonPrimaryFill"_s
                                               << u"buttonPrimaryLabel"_s << u"clear"_s << 1.0;
        QTest::addRow("signal, high contrast, hovered") << K::Signal << true << true << true
                                                        << u"buttonPrimaryFillHover"_s << u"buttonPrimaryLabel"_s
                                                        << u"clear"_s << 1.0;
        // Signal and primary share their disabled colours, so this row equals "disabled signal"
        // without the contrast.
        QTest::addRow("signal, high contrast, disabled") << K::Signal << false << false << true << u"surfaceInset"_s
                                                         << u"textTertiary"_s << u"clear"_s << 1.0;
        // The same values as "ghost has no fill at rest": the contrast flag must not leak into
        // other kinds.
        QTest::addRow("ghost, high contrast, unchanged") << K::Ghost << true << false << true << u"clear"_s
                                                         << u"textSecondary"_s << u"clear"_s << 1.0;
    }

    void colours()
    {
        QFETCH(DKButtonStyle::Kind, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, pointerOver);
        QFETCH(bool, increasedContrast);
        const DKButtonLook look = DKButtonStyle::resolve(state(kind, enabled, pointerOver, increasedContrast));
        // QTEST reads the named column as the exact type of its first argument, so the type of a
        // column and that of the look's field have to agree.
        QTEST(look.fill, "fill");
        QTEST(look.label, "label");
        QTEST(look.border, "border");
        QTEST(look.opacity, "opacity");
        // Worked out instead of read from the table: in "disabled primary" the pointer is over the
        // button, and hovered must still be false.
        QCOMPARE(look.hovered, enabled && pointerOver);
    }

    void signalUnderContrastIsPrimaryInEveryState()
    {
        // Runs through all 2 x 2 x 2 = 8 combinations, pressed included, which the colour table
        // leaves out.
        for (bool enabled : {true, false}) {
            for (bool over : {true, false}) {
                for (bool pressed : {true, false}) {
                    DKButtonStyle::State signal = state(DKButtonStyle::Signal, enabled, over, true);
                    signal.pressed = pressed;
                    // A copy in which just the kind is changed, so any difference between the two
                    // looks comes from the kind.
                    DKButtonStyle::State primary = signal;
                    primary.kind = DKButtonStyle::Primary;
                    // Compares whole looks, so fields without a column in the table, such as the
                    // scale, are covered too.
                    QCOMPARE(DKButtonStyle::resolve(signal), DKButtonStyle::resolve(primary));
                }
            }
        }
    }

    void structureAndHitArea_data()
    {
        QTest::addColumn<DKButtonStyle::Kind>("kind");
        QTest::addColumn<bool>("iconOnly");
        QTest::addColumn<qreal>("tapTarget");
        // An int column to match the look's field, so the rows cast the enum value.
        QTest::addColumn<int>("structure");
        QTest::addColumn<qreal>("minimumWidth");

        QTest::addRow("text") << DKButtonStyle::Primary << false << 44.0 << int(DKButtonStyle::TextLabel) << 0.0;
        // An icon has no text to give it width, so the tap target sets the minimum width too and
        // the area is at least 44 by 44. Buttons with text get 0, meaning no minimum.
        QTest::addRow("icon only") << DKButtonStyle::Ghost << true << 44.0 << int(DKButtonStyle::IconOnlyLabel)
                                   << 44.0;
        // The width follows the state's tap target and is no fixed 44.
        QTest::addRow("icon only, child density") << DKButtonStyle::Ghost << true << 64.0
                                                  << int(DKButtonStyle::IconOnlyLabel) << 64.0;
        // The kind goes before iconOnly: even with an icon alone a link keeps its own structure
        // and gets no minimum width.
        QTest::addRow("icon-only link is laid out as a link")
            << DKButtonStyle::Link << true << 44.0 << int(DKButtonStyle::LinkLabel) << 0.0;
        QTest::addRow("text link") << DKButtonStyle::Link << false << 64.0 << int(DKButtonStyle::LinkLabel) << 0.0;
    }

    void structureAndHitArea()
    {
        QFETCH(DKButtonStyle::Kind, kind);
        QFETCH(bool, iconOnly);
        QFETCH(qreal, tapTarget);
        DKButtonStyle::State s = state(kind, true, false);
        s.iconOnly = iconOnly;
        s.minimumTapTarget = tapTarget;
        const DKButtonLook look = DKButtonStyle::resolve(s);
        QTEST(look.structure, "structure");
        QTEST(look.minimumWidth, "minimumWidth");
        // Every structure keeps the tap target's minimum height.
        QCOMPARE(look.minimumHeight, tapTarget);
        // Only the link kind names an underline colour; for the other kinds the field must be
        // empty.
        QCOMPARE(look.underline, kind == DKButtonStyle::Link ? u"accent"_s : QString());
    }

    void pressScale_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<qreal>("scale");
        // The button shrinks to 0.97 only if it is pressed, enabled and free to move. The three
        // rows below each take away one of these conditions and expect 1.0.
        QTest::addRow("pressed") << true << true << false << 0.97;
        QTest::addRow("released") << false << true << false << 1.0;
        QTest::addRow("pressed while disabled") << true << false << false << 1.0;
        QTest::addRow("pressed under reduce motion") << true << true << true << 1.0;
    }

    void pressScale()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, enabled);
        QFETCH(bool, reduceMotion);
        DKButtonStyle::State s = state(DKButtonStyle::Secondary, enabled, false);
        s.pressed = pressed;
        s.reduceMotion = reduceMotion;
        // The same row checks the look and the helper of DKPressStyle, so the two can't drift
        // apart.
        QTEST(DKButtonStyle::resolve(s).scale, "scale");
        QTEST(DKPressStyle::pressScale(pressed, enabled, reduceMotion), "scale");
    }

    void pressAnimatesOnlyWithoutReduceMotion()
    {
        // The argument is reduceMotion: false gives an enter curve of 0.15 seconds, true one that
        // does not animate.
        QCOMPARE(DKPressStyle::pressAnimation(false), DKCurveTiming::enter(0.15));
        QVERIFY(!DKPressStyle::pressAnimation(true).animated());
        // Two control points, (0.23, 1) and (0.32, 1), and then the end point (1, 1): six numbers
        // for one segment, the form QML takes for a bezier easing curve.
        QCOMPARE(DKCurveTiming::enter(0.15).bezier(), (QList<qreal>{0.23, 1, 0.32, 1, 1, 1}));
        QCOMPARE(DKCurveTiming::enter(0.15).durationMs(), 150);
        // Views animate it with the motion library's curve of the same shape and length.
        QVERIFY(DKCurveTiming::enter(0.15).motionCurve() == DKMotion::enter(0.15));
        QCOMPARE(DKCurveTiming::enter(0.15).motionCurve().milliseconds(), 150);
        // The two other curve shapes are checked against their namesakes in the motion library, so
        // the timings written in both places must be changed together.
        QVERIFY(DKCurveTiming::standard(0.2).motionCurve() == DKMotion::standard(0.2));
        QVERIFY(DKCurveTiming::exit(0.15).motionCurve() == DKMotion::exit(0.15));
        // Under reduced motion the curve is None with 0 milliseconds, so the change of scale takes
        // no time at all.
        QCOMPARE(DKPressStyle::pressAnimation(true).motionCurve().kind(), DKMotionCurve::None);
        QCOMPARE(DKPressStyle::pressAnimation(true).motionCurve().milliseconds(), 0);
    }

    void focusRingNeedsTheFocusEffect()
    {
        DKButtonStyle::State s = state(DKButtonStyle::Primary, true, false);
        s.focused = true;
        // focusEffectEnabled is not touched before this check, so it also shows that the effect is
        // on by default.
        QVERIFY(DKButtonStyle::resolve(s).ringFocused);
        s.focusEffectEnabled = false;
        // The button is still focused; switching the effect off is enough to remove the ring.
        QVERIFY(!DKButtonStyle::resolve(s).ringFocused);
    }
};

// Names and numbers need no fonts or windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestButtonStyles)
#include "tst_ButtonStyles.moc"
