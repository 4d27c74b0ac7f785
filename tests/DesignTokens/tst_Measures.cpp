/*
 * Checks the measures that are not colours: sizes, numbers, durations, font settings and the
 * motion curves. The first table looks up properties by name on the singleton objects, so a
 * property that is missing or renamed fails at run time. The curve tests compare the control
 * points with what Qt's easing makes of them, and the last table covers the conversion from
 * seconds to milliseconds with its limits.
 */
#include "DesignTokens/Motion.h"
#include "DesignTokens/Tokens.h"

#include <QMetaProperty>
#include <QTest>

#include <limits>

using namespace DesignTokens;

class TestMeasures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qmlSingletonsCarryTheConstants_data()
    {
        QTest::addColumn<QObject *>("tokens");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("expected");

        // Static, because the rows keep only pointers and are used after this function has
        // returned.
        static SizeTokens size;
        static NumberTokens number;
        static DurationTokens duration;
        static TypographyTokens typography;
        // The count is repeated in the rows of the same object and has to change in all of them
        // when a token is added.
        QTest::addRow("no seventeenth step") << static_cast<QObject *>(&size) << 78 << QByteArray("space18") << QVariant(128.0);
        QTest::addRow("small control height equals the control height")
            << static_cast<QObject *>(&size) << 78 << QByteArray("sizeControlHeightSm") << QVariant(32.0);
        QTest::addRow("pill radius") << static_cast<QObject *>(&size) << 78 << QByteArray("radiusPill") << QVariant(999.0);
        QTest::addRow("phone class starts at 0") << static_cast<QObject *>(&size) << 78 << QByteArray("layoutClassPhoneMin") << QVariant(0.0);
        QTest::addRow("hero tracking") << static_cast<QObject *>(&size) << 78 << QByteArray("fontTrackingHero") << QVariant(-1.4);
        QTest::addRow("detail columns") << static_cast<QObject *>(&number) << 19 << QByteArray("layoutDetailDetailColumns") << QVariant(7.0);
        QTest::addRow("disabled opacity") << static_cast<QObject *>(&number) << 19 << QByteArray("opacityDisabled") << QVariant(0.4);
        // Two names for one value; exitDurationsAreShorter() compares the C++ constants of the
        // same pair.
        QTest::addRow("second name of the base duration")
            << static_cast<QObject *>(&duration) << 16 << QByteArray("motionDuration") << QVariant(0.2);
        QTest::addRow("fast exit") << static_cast<QObject *>(&duration) << 16 << QByteArray("motionDurationFastExit") << QVariant(0.11);
        QTest::addRow("ui family is a PostScript name")
            << static_cast<QObject *>(&typography) << 8 << QByteArray("uiFamily") << QVariant(QStringLiteral("CalSansUI-UIRegular"));
        QTest::addRow("content weight") << static_cast<QObject *>(&typography) << 8 << QByteArray("fontWeightContent") << QVariant(300);
    }
    void qmlSingletonsCarryTheConstants()
    {
        QFETCH(QObject *, tokens);
        QFETCH(int, count);
        QFETCH(QByteArray, name);
        QFETCH(QVariant, expected);
        const QMetaObject *meta = tokens->metaObject();
        // Subtracting the offset leaves out properties inherited from QObject, such as objectName,
        // so only the class's own are counted.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), count);
        // An unknown name gives an invalid QVariant, which does not equal the expected value.
        QCOMPARE(tokens->property(name.constData()), expected);
    }

    void exitDurationsAreShorter()
    {
        // Compares each pair and not fixed numbers, so durations can be tuned as long as leaving
        // stays quicker than entering.
        QVERIFY(Duration::motionDurationFastExit < Duration::motionDurationFast);
        QVERIFY(Duration::motionDurationBaseExit < Duration::motionDurationBase);
        QVERIFY(Duration::motionDurationMediumExit < Duration::motionDurationMedium);
        QCOMPARE(Duration::motionDuration, Duration::motionDurationBase);
    }

    void motionCurves_data()
    {
        QTest::addColumn<TimingCurve>("curve");
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<double>("duration");
        // The points are x1, y1, x2, y2. The duration is in seconds and is carried along without
        // affecting the shape.
        QTest::addRow("standard") << Motion::standard(0.2) << QList<double>{0.44, 0, 0.56, 1} << 0.2;
        QTest::addRow("enter") << Motion::enter(0.3) << QList<double>{0.23, 1, 0.32, 1} << 0.3;
        QTest::addRow("exit") << Motion::exit(0.15) << QList<double>{0.32, 0.72, 0, 1} << 0.15;
        QTest::addRow("tiny durations are not raised") << Motion::standard(0.001) << QList<double>{0.44, 0, 0.56, 1} << 0.001;
        QTest::addRow("long durations are not capped") << Motion::enter(90) << QList<double>{0.23, 1, 0.32, 1} << 90.0;
    }
    void motionCurves()
    {
        QFETCH(TimingCurve, curve);
        QFETCH(QList<double>, points);
        QFETCH(double, duration);
        // The outer parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE((QList<double>{curve.x1, curve.y1, curve.x2, curve.y2}), points);
        QCOMPARE(curve.duration, duration);
        // The list for QML adds the end point 1, 1 that Qt's Bézier easing expects after the two
        // control points.
        QCOMPARE(curve.bezierCurve(), (QVariantList{points[0], points[1], points[2], points[3], 1.0, 1.0}));
        // Qt's own evaluator runs the same curve: it starts at 0, ends at 1.
        const QEasingCurve easing = curve.easing();
        QCOMPARE(easing.valueForProgress(0), 0.0);
        QCOMPARE(easing.valueForProgress(1), 1.0);
    }

    void enterCurveRisesFast()
    {
        // The entering curve is steep at the start; the standard one is symmetric about the middle.
        QVERIFY(Motion::enter(1).easing().valueForProgress(0.2) > 0.6);
        // At a fifth of the time the standard curve is still below 0.15, where the entering one
        // has already passed 0.6. Swapped curves would fail here.
        QVERIFY(Motion::standard(1).easing().valueForProgress(0.2) < 0.15);
        // Symmetry puts the middle at one half; the tolerance allows for the numeric solution of
        // the curve.
        QVERIFY(qAbs(Motion::standard(1).easing().valueForProgress(0.5) - 0.5) < 0.01);
    }

    void durationInMilliseconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("ms");
        QTest::addRow("base") << 0.2 << 200;
        // 0.11 has no exact binary form, so the product with 1000 has to be rounded; cutting off
        // could give 109.
        QTest::addRow("fast exit rounds") << 0.11 << 110;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << 0;
        QTest::addRow("negative would mean forever in Qt") << -1.0 << 0;
        // 1e12 seconds are 1e15 milliseconds, far beyond an int, so the result stops at the
        // largest int instead of overflowing.
        QTest::addRow("huge") << 1e12 << std::numeric_limits<int>::max();
    }
    void durationInMilliseconds()
    {
        QFETCH(double, seconds);
        QFETCH(int, ms);
        const TimingCurve curve = Motion::standard(seconds);
        // Only the conversion limits the value: NaN, infinity and negatives give 0 here.
        QCOMPARE(curve.durationMs(), ms);
        if (std::isnan(seconds))
            QVERIFY(std::isnan(curve.duration)); // the given value itself is kept
    }
};

// No application object is created, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestMeasures)
#include "tst_Measures.moc"
