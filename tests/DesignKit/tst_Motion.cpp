/*
 * Checks motion from the numbers up: springs and timing curves as plain functions of time, then
 * keyframe tracks built from them, then the QML types that play them. The early tests call the
 * functions at chosen times and need no clock. The QML tests load a small scene, change a property
 * to start a run, and wait for the real animation clock to finish it. Frame times vary there, so
 * those tests check resting values exactly but values on the way only within wide bounds. Reduce
 * motion is set on each scene's own root, which keeps the tests apart.
 */
#include "DesignKit/Foundation/EnvironmentValues.h"
#include "DesignKit/Foundation/KeyframeAnimator.h"
#include "DesignKit/Foundation/Motion.h"

#include "KitQml.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The QML module's plugin is linked statically; without this import the linker may leave it out
// and the scenes below would not find their types. The macro must stand outside any namespace.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// Stands for unusable input. It differs even from itself, so results are checked with isfinite or
// against a replacement value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Largest value of a move from 0 to 1, sampled every millisecond until it settles.
double peak(const Spring &spring)
{
    // Starts at 0, the place the move begins, so a spring that only creeps upwards reports its
    // last sample, just short of 1.
    double highest = 0;
    for (double t = 0; t <= spring.settlingDuration(); t += 0.001)
        highest = std::max(highest, spring.progress(t));
    return highest;
}

Keyframe linear(double target, double duration)
{
    return {Keyframe::Kind::linear, target, duration};
}
Keyframe cubic(double target, double duration)
{
    return {Keyframe::Kind::cubic, target, duration};
}
// The two durations are separate: duration is the keyframe's span in the track, springDuration
// sets how quick the spring itself is. A span may end before such a spring would have settled by
// itself.
Keyframe spring(double target, double duration, double springDuration, double bounce)
{
    return {Keyframe::Kind::spring, target, duration, Spring::withDuration(springDuration, bounce)};
}

// The item card's jump (three tracks of 0.56 s) and the trio's dance.
KeyframeTrack lift()
{
    // The last step stays at 0 for the remaining 0.12 s, so that this track lasts 0.56 s, as long
    // as squashX.
    return KeyframeTrack(0, {spring(-18, 0.18, 0.5, 0), spring(0, 0.26, 0.5, 0.3), linear(0, 0.56 - 0.18 - 0.26)});
}
KeyframeTrack squashX()
{
    // Rests at 1, not 0, since 1 means unscaled. The spans add up: 0.08 + 0.2 + 0.08 + 0.2 = 0.56.
    return KeyframeTrack(1, {linear(0.96, 0.08), linear(1, 0.2), linear(1.03, 0.08), spring(1, 0.2, 0.5, 0)});
}
KeyframeTrack tilt()
{
    QList<Keyframe> keyframes;
    for (double target : {-6, 6, -6, 6, -6, 6})
        keyframes.append(cubic(target, 0.2));
    // The final return is a shorter step, which makes the track 6 × 0.2 + 0.1 = 1.3 s long.
    keyframes.append(cubic(0, 0.1));
    return KeyframeTrack(0, keyframes);
}
KeyframeTrack hop()
{
    QList<Keyframe> keyframes;
    // Three hops up and down at 0.2 s a step, 1.2 s in total; negative values point up in Qt
    // Quick's coordinates.
    for (double target : {-14, 0, -14, 0, -14, 0})
        keyframes.append(spring(target, 0.2, 0.5, 0));
    return KeyframeTrack(0, keyframes);
}

} // namespace

Q_DECLARE_METATYPE(DesignKit::Spring)
Q_DECLARE_METATYPE(DesignKit::KeyframeTrack)

class TestMotion : public QObject
{
    Q_OBJECT

    // Every value a track takes while its animator runs once, on the real animation clock.
    static QList<double> valuesOfOneRun(QObject *animator, DKKeyframeTrack *track)
    {
        // Call this right after starting the run, before events are processed: a run that has
        // already finished would leave the wait to time out. A timeout only warns and returns what
        // was collected, so it is the caller's checks that have to fail.
        QList<double> seen;
        auto connection = connect(track, &DKKeyframeTrack::valueChanged, track, [&] { seen.append(track->value()); });
        QSignalSpy finished(animator, SIGNAL(finished()));
        if (!finished.wait())
            qWarning() << "the run did not finish";
        // The lambda writes into the local list, so it must not outlive this call; a later run of
        // the same track would write to a list that is gone.
        disconnect(connection);
        return seen;
    }

private Q_SLOTS:
    // The appearance object is shared by the whole process, so overrides are dropped once before
    // anything reads from it.
    void initTestCase() { DKAppearance::instance()->clearOverrides(); }

    // ---- springs --------------------------------------------------------------------------------------

    void springOvershoot_data()
    {
        QTest::addColumn<Spring>("spring");
        QTest::addColumn<double>("lowestPeak");
        QTest::addColumn<double>("highestPeak");
        // A spring without overshoot has its peak at the last sample, which lies within the
        // settling tolerance below 1; hence a lower bound of 0.998 and an upper one of 1.
        QTest::addRow("bounce 0 never overshoots") << Spring::withDuration(0.5, 0) << 0.998 << 1.0;
        // The overshoot of a damped spring is exp(-πζ / √(1 - ζ²)). Bounce 0.3 means ζ = 0.7 and
        // gives about 0.046, so a peak near 1.046; ζ = 0.5 in the last row gives about 0.163, so
        // 1.163. The bounds leave room around these.
        QTest::addRow("bounce 0.3 overshoots slightly") << Spring::withDuration(0.5, 0.3) << 1.02 << 1.08;
        QTest::addRow("negative bounce creeps in") << Spring::withDuration(0.5, -0.5) << 0.998 << 1.0;
        QTest::addRow("damping fraction 1") << Spring::withResponse(0.35, 1) << 0.998 << 1.0;
        QTest::addRow("damping fraction 0.5") << Spring::withResponse(0.5, 0.5) << 1.12 << 1.2;
    }
    void springOvershoot()
    {
        QFETCH(Spring, spring);
        QFETCH(double, lowestPeak);
        QFETCH(double, highestPeak);
        const double highest = peak(spring);
        // The tiny allowance is for rounding alone; a real overshoot of a spring that should have
        // none still fails.
        QVERIFY2(highest >= lowestPeak && highest <= highestPeak + 1e-12, qPrintable(QString::number(highest, 'g', 12)));
        const double settled = spring.progress(spring.settlingDuration());
        QVERIFY2(std::abs(1 - settled) <= Spring::kSettleTolerance * (1 + 1e-9), qPrintable(QString::number(settled, 'g', 12)));
    }

    void bounceIsADampingFraction()
    {
        // For a bounce from 0 up the damping fraction is 1 - bounce, so 0.3 gives 0.7. Negative
        // bounces follow another rule: -0.5 gives 2.0, as 1 / (1 - 0.5) does, where 1 - bounce
        // would be 1.5.
        QCOMPARE(Spring::withDuration(0.5, 0.3), Spring::withResponse(0.5, 0.7));
        QCOMPARE(Spring::withDuration(0.5, 0), Spring::withResponse(0.5, 1));
        QCOMPARE(Spring::withDuration(0.4, -0.5).dampingFraction(), 2.0);
    }

    // Released at (offset, velocity) and looked at later, or looked at halfway and released again from
    // there: the same place and speed. This holds only when position and velocity are both right.
    void springMotionComposes_data()
    {
        QTest::addColumn<Spring>("spring");
        // One row for each form the spring's equation of motion takes: damping below 1 oscillates,
        // exactly 1 is the limit case, above 1 creeps. Each has its own solution and so its own
        // chance of a wrong velocity.
        QTest::addRow("underdamped") << Spring::withResponse(0.4, 0.3);
        QTest::addRow("critical") << Spring::withResponse(0.4, 1);
        QTest::addRow("overdamped") << Spring::withResponse(0.4, 1.8);
    }
    void springMotionComposes()
    {
        QFETCH(Spring, spring);
        for (double split : {0.01, 0.05, 0.13, 0.3}) {
            // The whole way takes twice the split in one call; the other path takes the split
            // twice and hands offset and velocity over in between.
            const Spring::State whole = spring.evolve(-18, 40, split * 2);
            const Spring::State half = spring.evolve(-18, 40, split);
            const Spring::State again = spring.evolve(half.offset, half.velocity, split);
            QVERIFY(std::abs(whole.offset - again.offset) < 1e-9);
            QVERIFY(std::abs(whole.velocity - again.velocity) < 1e-7);
        }
    }

    void settlingDuration()
    {
        const Spring critical = Spring::withResponse(0.35, 1);
        const double t = critical.settlingDuration();
        // The bounds catch a result that is too late, and the check at 95% of the time one that is
        // too early, since the rest must still exceed the tolerance there.
        QVERIFY2(t > 0.45 && t < 0.55, qPrintable(QString::number(t)));
        QVERIFY(1 - critical.progress(t * 0.95) > Spring::kSettleTolerance); // not settled earlier
        // An undamped spring never settles: its animation is cut at the limit.
        QCOMPARE(Spring::withDuration(0.5, 1).settlingDuration(), Spring::kMaxSettlingDuration);
    }

    void unusableSpringNumbersAreMended()
    {
        // A response that is NaN or negative makes the spring instant: it takes no time and has
        // arrived as soon as any time has passed.
        const Spring instant = Spring::withResponse(kNaN, 1);
        QVERIFY(instant.isInstant());
        QCOMPARE(instant.settlingDuration(), 0.0);
        QCOMPARE(instant.progress(0.001), 1.0);
        QCOMPARE(Spring::withResponse(-1, 1).isInstant(), true);
        // A damping that is NaN becomes 1 and a bounce that is NaN becomes 0, which is the same
        // spring without overshoot. Negative damping would make the swing grow, so it is raised to
        // 0.
        QCOMPARE(Spring::withResponse(0.5, kNaN), Spring::withResponse(0.5, 1));
        QCOMPARE(Spring::withDuration(0.5, kNaN), Spring::withDuration(0.5, 0));
        QCOMPARE(Spring::withResponse(0.5, -2).dampingFraction(), 0.0);
        // A bounce far below -1 lies outside the usual range; the duration must stay finite
        // because animations take their length from it.
        QVERIFY(std::isfinite(DKMotion::springWithDuration(0.5, -5).duration()));
    }

    // ---- timing curves and the kit's curves -----------------------------------------------------------

    void timingCurves_data()
    {
        QTest::addColumn<DKMotionCurve>("curve");
        QTest::addColumn<double>("highest");
        QTest::addRow("standard") << DKMotion::standard(0.2) << 1.0;
        QTest::addRow("enter") << DKMotion::enter(0.3) << 1.0;
        QTest::addRow("exit") << DKMotion::exit(0.2) << 1.0;
        QTest::addRow("ease out") << DKMotion::easeOut(0.15) << 1.0;
        QTest::addRow("ease in out") << DKMotion::easeInOut(2.2) << 1.0;
        // The first control point lies at y = 1.56, above the target, which lifts the curve to
        // about 1.098 before it returns to 1. That is within the 0.01 the test allows around 1.09.
        QTest::addRow("overshooting reveal") << DKMotion::timingCurve(0.34, 1.56, 0.64, 1, 0.4) << 1.09;
    }
    void timingCurves()
    {
        QFETCH(DKMotionCurve, curve);
        QFETCH(double, highest);
        const TimingCurve &bezier = curve.timingCurve();
        // Both ends must be exact, or an animation would begin with a jump or stop beside its
        // target.
        QCOMPARE(bezier.value(0), 0.0);
        QCOMPARE(bezier.value(1), 1.0);
        double top = 0;
        for (int i = 0; i <= 1000; ++i) {
            const double p = i / 1000.0;
            top = std::max(top, bezier.value(p));
            // What QML animations use agrees with our own evaluation.
            QVERIFY2(std::abs(curve.easing().valueForProgress(p) - bezier.value(p)) < 2e-3, qPrintable(QString::number(p)));
        }
        QVERIFY(std::abs(top - highest) < 0.01);
    }

    void springEasingFollowsTheSpring_data()
    {
        QTest::addColumn<DKMotionCurve>("curve");
        QTest::addRow("press release") << DKMotion::spring(0.25, 0.7);
        QTest::addRow("bouncy") << DKMotion::spring(0.5, 0.5);
        QTest::addRow("critical") << DKMotion::springWithDuration(0.5, 0);
        QTest::addRow("loose") << DKMotion::spring(0.6, 0.15);
    }
    void springEasingFollowsTheSpring()
    {
        QFETCH(DKMotionCurve, curve);
        // The duration of a spring curve is the time it takes to settle, in seconds; the easing
        // sees that same span as 0 to 1. So fraction p is compared with the spring at p * total.
        const double total = curve.duration();
        QCOMPARE(curve.milliseconds(), int(std::lround(total * 1000)));
        for (int i = 0; i <= 500; ++i) {
            const double p = i / 500.0;
            const double exact = curve.springValue().progress(p * total);
            QVERIFY2(std::abs(curve.easing().valueForProgress(p) - exact) < 2e-3, qPrintable(QString::number(p)));
        }
        // The spring itself is only within its tolerance of 1 at this time. Both the easing and
        // progress must return exactly 1, so that a property comes to rest on its target.
        QCOMPARE(curve.easing().valueForProgress(1), 1.0);
        QCOMPARE(curve.progress(total), 1.0);
    }

    // Under reduce motion the three kinds share the standard curve at 0.15 s. Without it just
    // Detail has a curve of its own; Section and Content both run the standard one at 0.2 s.
    void kitAnimations_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<QList<double>>("expected"); // x1, y1, x2, y2, seconds
        const QList<double> standard{0.44, 0, 0.56, 1, 0.2};
        const QList<double> reduced{0.44, 0, 0.56, 1, 0.15};
        QTest::addRow("section") << int(DKTransitionKind::Section) << false << standard;
        QTest::addRow("detail") << int(DKTransitionKind::Detail) << false << QList<double>{0.23, 1, 0.32, 1, 0.3};
        QTest::addRow("content") << int(DKTransitionKind::Content) << false << standard;
        QTest::addRow("section, reduce motion") << int(DKTransitionKind::Section) << true << reduced;
        QTest::addRow("detail, reduce motion") << int(DKTransitionKind::Detail) << true << reduced;
        QTest::addRow("content, reduce motion") << int(DKTransitionKind::Content) << true << reduced;
    }
    void kitAnimations()
    {
        QFETCH(int, kind);
        QFETCH(bool, reduceMotion);
        QFETCH(QList<double>, expected);
        // The kind travels through the table as an int and is turned back into the enum here.
        const DKMotionCurve c = DKMotion::animation(DKTransitionKind::Value(kind), reduceMotion);
        QCOMPARE(c.kind(), DKMotionCurve::Timing);
        QCOMPARE(c.controlPoint1(), QPointF(expected[0], expected[1]));
        QCOMPARE(c.controlPoint2(), QPointF(expected[2], expected[3]));
        QCOMPARE(c.duration(), expected[4]);
    }

    void tokenCurvesTakeDurationsUnchanged()
    {
        QCOMPARE(DKMotion::standard(0.2), DKMotion::animation(DKTransitionKind::Section, false));
        // A duration of 12.3 ms is kept as given, not rounded to whole milliseconds, and 7 s is
        // not cut to some upper limit.
        QCOMPARE(DKMotion::exit(0.0123).duration(), 0.0123);
        QCOMPARE(DKMotion::enter(7).milliseconds(), 7000);
        QCOMPARE(DKTransitionKind::allCases(),
                 (QList<DKTransitionKind::Value>{DKTransitionKind::Section, DKTransitionKind::Detail,
                                                 DKTransitionKind::Content}));
    }

    // ---- keyframe tracks ------------------------------------------------------------------------------

    void keyframeTracks_data()
    {
        // The expected durations are the sums of the spans, written out by hand so that they check
        // the track's own addition.
        QTest::addColumn<KeyframeTrack>("track");
        QTest::addColumn<double>("duration");
        QTest::addColumn<QList<double>>("targets"); // the value at each keyframe's end
        QTest::addRow("jump lift") << lift() << 0.56 << QList<double>{-18, 0, 0};
        QTest::addRow("jump squash") << squashX() << 0.56 << QList<double>{0.96, 1, 1.03, 1};
        QTest::addRow("dance tilt") << tilt() << 1.3 << QList<double>{-6, 6, -6, 6, -6, 6, 0};
        QTest::addRow("dance hop") << hop() << 1.2 << QList<double>{-14, 0, -14, 0, -14, 0};
    }
    void keyframeTracks()
    {
        QFETCH(KeyframeTrack, track);
        QFETCH(double, duration);
        QFETCH(QList<double>, targets);
        QVERIFY(std::abs(track.duration() - duration) < 1e-12);
        // Outside its span a track holds still: the initial value before the start, the last
        // target after the end, and no velocity there.
        QCOMPARE(track.value(-1), track.initialValue());
        QCOMPARE(track.value(duration + 1), targets.last());
        QCOMPARE(track.velocity(duration + 1), 0.0);

        // Each keyframe reaches its target at the end of its span, and the motion has no jumps.
        double previous = track.initialValue();
        // The duration is a sum of decimal fractions that may come out just under a whole
        // millisecond; rounding keeps the last sample from being lost.
        for (int ms = 1; ms <= int(std::lround(duration * 1000)); ++ms) {
            const double v = track.value(ms / 1000.0);
            QVERIFY2(std::abs(v - previous) < 0.5, qPrintable(QStringLiteral("jump at %1 ms").arg(ms)));
            previous = v;
        }
        // Looks just before the end, because from the end on the track gives its last target
        // anyway. Springs cut off after 0.2 s would still be on their way, so this shows that the
        // keyframe really brings them home, and at rest.
        QVERIFY(std::abs(track.value(duration - 1e-9) - targets.last()) < 1e-6);
        QVERIFY(std::abs(track.velocity(duration - 1e-9)) < 1e-3);
    }

    void keyframesReachTheirTargetsOnTime()
    {
        const KeyframeTrack track = tilt();
        // Odd steps end at -6 and even ones at 6, so the third ends at 0.6 s with -6.
        for (int i = 1; i <= 6; ++i)
            QVERIFY(std::abs(track.value(0.2 * i) - (i % 2 ? -6 : 6)) < 1e-9);
        // Cubic keyframes pass smoothly: at a turning point the tilt stops, it does not reverse abruptly.
        QVERIFY(std::abs(track.velocity(0.4)) < 1e-9);
        // A spring keyframe hands its motion on: the speed just before and just after a boundary agree.
        const KeyframeTrack jump = lift();
        // Samples a hair on each side of the boundary at 0.18 s. The lift is then at its top and
        // turns over from one spring to the next.
        QVERIFY(std::abs(jump.velocity(0.18 - 1e-7) - jump.velocity(0.18 + 1e-7)) < 1e-3);
        QVERIFY(jump.value(0.09) < 0 && jump.value(0.09) > -18);
    }

    void unusableKeyframesStayFinite()
    {
        // Keyframes with a NaN or negative duration take no time, so the spans count as 0.1 + 0 +
        // 0 + 0.1 = 0.2 s.
        const KeyframeTrack track(kNaN, {linear(kNaN, 0.1), spring(5, kNaN, kNaN, kNaN), cubic(2, -1), linear(3, 0.1)});
        QCOMPARE(track.initialValue(), 0.0);
        QCOMPARE(track.duration(), 0.2);
        // Runs from before the start to beyond the end, so that the value and the velocity are
        // also tried at the two steps without time.
        for (double t = -0.05; t < 0.3; t += 0.01)
            QVERIFY(std::isfinite(track.value(t)) && std::isfinite(track.velocity(t)));
        // At 0.15 s the last step is halfway from 2 to 3.
        QCOMPARE(track.value(0.15), 2.5); // the steps without time jumped to 5, then to 2
        // A time that is NaN gives the initial value, and a track without keyframes stays at its
        // initial value of 4.
        QCOMPARE(track.value(kNaN), 0.0);
        QCOMPARE(KeyframeTrack(4, {}).value(1), 4.0);
    }

    // ---- QML ------------------------------------------------------------------------------------------

    void keyframeAnimatorRunsOnTrigger()
    {
        // Declared before root so that the loaded objects are destroyed first; the other QML tests
        // keep this order too.
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    id: root
    property int jumps: 0
    property bool calm: false
    DKEnvironment.reduceMotion: root.calm
    DKKeyframeAnimator {
        objectName: "animator"
        trigger: root.jumps
        DKKeyframeTrack {
            objectName: "lift"
            DKSpringKeyframe { value: -18; duration: 0.18 }
            DKSpringKeyframe { value: 0; duration: 0.26; spring: DKMotion.springWithDuration(0.5, 0.3) }
            DKLinearKeyframe { value: 0; duration: 0.12 }
        }
        DKKeyframeTrack {
            objectName: "progress"
            DKLinearKeyframe { value: 1; duration: 0.6 }
        }
    }
}
)");
        QVERIFY(root);
        QObject *animator = KitQml::find(root.get(), "animator");
        auto *lift = KitQml::find<DKKeyframeTrack>(root.get(), "lift");
        auto *progress = KitQml::find<DKKeyframeTrack>(root.get(), "progress");
        QVERIFY(animator && lift && progress);
        // The animator lasts as long as its longest track: lift takes 0.56 s and progress 0.6 s.
        QCOMPARE(animator->property("duration").toDouble(), 0.6);
        // Setting the trigger the first time plays nothing.
        QCOMPARE(animator->property("running").toBool(), false);
        QCOMPARE(progress->value(), 0.0);

        // The run starts within this call, so running can be checked at once, with no event loop
        // in between.
        root->setProperty("jumps", 1);
        QVERIFY(animator->property("running").toBool());
        const QList<double> seen = valuesOfOneRun(animator, lift);
        // Frames fall where they may, so the exact top of -18 might not be among the values; going
        // below -5 proves that the lift moved.
        QVERIFY(!seen.isEmpty() && *std::min_element(seen.begin(), seen.end()) < -5);
        QCOMPARE(lift->value(), 0.0);
        QCOMPARE(progress->value(), 1.0); // rests at its last target after the run

        // A new trigger plays from the start again.
        root->setProperty("jumps", 2);
        // Progress rested at 1 after the first run, so a value below 0.5 right after the trigger
        // shows that the track went back to its start.
        QVERIFY(progress->value() < 0.5);
        valuesOfOneRun(animator, lift);
        QCOMPARE(progress->value(), 1.0);

        // Under reduce motion nothing plays, unless the animator is meant to.
        root->setProperty("calm", true);
        // The trigger changes but no run begins, and the tracks stay where the last run left them.
        root->setProperty("jumps", 3);
        QCOMPARE(animator->property("running").toBool(), false);
        QCOMPARE(progress->value(), 1.0);
        animator->setProperty("playsUnderReduceMotion", true);
        // The trigger already has its new value and will not fire again, so the run is started by
        // hand.
        QVERIFY(QMetaObject::invokeMethod(animator, "start"));
        QCOMPARE(animator->property("running").toBool(), true);
    }

    // What a behaviour's animation runs with: the spring's settling time and its exact curve.
    void springAnimationsInBehaviours_data()
    {
        // The same curve stands in each row twice, as a QML expression and as a C++ value; both
        // must be changed together.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<DKMotionCurve>("curve");
        QTest::addRow("bounce 0") << "DKMotion.springWithDuration(0.5, 0)" << DKMotion::springWithDuration(0.5, 0);
        QTest::addRow("bounce 0.3") << "DKMotion.springWithDuration(0.5, 0.3)" << DKMotion::springWithDuration(0.5, 0.3);
        QTest::addRow("press release") << "DKMotion.spring(0.25, 0.7)" << DKMotion::spring(0.25, 0.7);
        QTest::addRow("ease out") << "DKMotion.easeOut(0.15)" << DKMotion::easeOut(0.15);
        QTest::addRow("none") << "DKMotion.none()" << DKMotion::none();
    }
    void springAnimationsInBehaviours()
    {
        QFETCH(QString, expression);
        QFETCH(DKMotionCurve, curve);
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load("Item { Behavior on x { DKMotionAnimation { objectName: \"animation\"; curve: "
                                                 + expression.toUtf8() + " } } }");
        QVERIFY(root);
        root->setProperty("x", 100); // through QML, where the behaviour takes it (and builds its animation)
        QObject *animation = KitQml::find(root.get(), "animation");
        QVERIFY(animation);
        // Compares what the animation was set up with and does not wait for it to run. The easings
        // come from equal curves, so they must agree without the tolerance used above.
        QCOMPARE(animation->property("duration").toInt(), curve.milliseconds());
        const auto easing = animation->property("easing").value<QEasingCurve>();
        for (int i = 0; i <= 100; ++i)
            QCOMPARE(easing.valueForProgress(i / 100.0), curve.easing().valueForProgress(i / 100.0));
    }

    void aSpringMovesAPropertyAlongItsCurve_data()
    {
        QTest::addColumn<QString>("curve");
        QTest::addColumn<bool>("overshoots");
        QTest::addRow("bounce 0") << "DKMotion.springWithDuration(0.5, 0)" << false;
        QTest::addRow("bounce 0.3") << "DKMotion.springWithDuration(0.5, 0.3)" << true;
    }
    void aSpringMovesAPropertyAlongItsCurve()
    {
        QFETCH(QString, curve);
        QFETCH(bool, overshoots);
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(
            "Item { Behavior on x { DKMotionAnimation { objectName: \"animation\"; curve: " + curve.toUtf8() + " } } }");
        QVERIFY(root);
        auto *item = qobject_cast<QQuickItem *>(root.get());
        QList<double> seen;
        // Records each change of x made by the running animation, so that the highest point on the
        // way can be read afterwards.
        connect(item, &QQuickItem::xChanged, item, [&] { seen.append(item->x()); });
        item->setProperty("x", 100);
        QObject *animation = KitQml::find(root.get(), "animation");
        QVERIFY(animation->property("running").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!animation->property("running").toBool(), 3000);
        // x began at 0, so once it stands at 100 at least one change was recorded and the list
        // below has an element to take the maximum of.
        QCOMPARE(item->x(), 100.0);
        // Bounce 0.3 overshoots by about 4.6%, so the true peak is near 104.6. A frame may miss
        // it, which is why anything from 100.5 to 106 will do; without bounce the highest value
        // must be the target itself.
        const double highest = *std::max_element(seen.begin(), seen.end());
        if (overshoots)
            QVERIFY2(highest > 100.5 && highest < 106, qPrintable(QString::number(highest)));
        else
            QCOMPARE(highest, 100.0);
    }

    void kitAnimationFollowsReduceMotion()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    id: root
    property bool calm: false
    DKEnvironment.reduceMotion: root.calm
    Behavior on x { DKAnimation { objectName: "animation"; kind: DKTransitionKind.Detail } }
}
)");
        QVERIFY(root);
        root->setProperty("x", 1); // a behaviour builds its animation when first needed
        QObject *animation = KitQml::find(root.get(), "animation");
        QVERIFY(animation);
        // Reads the easing afresh at each call, since reduce motion changes it later. The first
        // point of the spline is the curve's first control point.
        const auto bezier = [&] { return animation->property("easing").value<QEasingCurve>().toCubicSpline(); };
        QCOMPARE(animation->property("duration").toInt(), 300);
        QCOMPARE(bezier().value(0), QPointF(0.23, 1));
        // The animation object already exists at this point, so this checks that it follows the
        // environment rather than reading it once when built.
        root->setProperty("calm", true);
        QCOMPARE(animation->property("duration").toInt(), 150);
        QCOMPARE(bezier().value(0), QPointF(0.44, 0));
    }

    void transitionFades_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("milliseconds");
        QTest::addRow("normal") << false << 200;
        QTest::addRow("reduce motion fades too") << true << 150;
    }
    void transitionFades()
    {
        QFETCH(bool, reduceMotion);
        QFETCH(int, milliseconds);
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    property alias shown: transition.shown
    DKTransition {
        id: transition
        objectName: "transition"
        kind: DKTransitionKind.Section
        Rectangle { width: 20; height: 10 }
    }
}
)");
        QVERIFY(root);
        // Set before the first fade, so that both the hiding and the showing run under it.
        Environment::setValue(root.get(), reduceMotionKey(), reduceMotion);
        auto *transition = KitQml::find<QQuickItem>(root.get(), "transition");
        QQuickItem *content = transition->childItems().value(0);
        QCOMPARE(transition->implicitWidth(), 20.0);
        QList<double> seen;
        connect(content, &QQuickItem::opacityChanged, content, [&] { seen.append(content->opacity()); });

        root->setProperty("shown", false);
        // The item stays visible until its fade has ended. The values strictly between 0 and 1
        // then prove that it faded and did not just vanish.
        QTRY_VERIFY(!transition->isVisible());
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](double o) { return o > 0 && o < 1; }));
        // Finds the fade by its duration alone, among the objects below the content, so neither
        // its type nor its name matters here.
        const auto animations = content->findChildren<QObject *>();
        QVERIFY(std::any_of(animations.begin(), animations.end(),
                            [&](QObject *o) { return o->property("duration").toInt() == milliseconds; }));

        // Showing works the other way round: the item is visible at once and the opacity follows.
        root->setProperty("shown", true);
        QCOMPARE(transition->isVisible(), true);
        QTRY_COMPARE(content->opacity(), 1.0);
    }

    void confirmBounce()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    property alias value: bounce.value
    DKConfirmBounce {
        id: bounce
        objectName: "bounce"
        value: 1
        Rectangle { width: 16; height: 16 }
    }
}
)");
        QVERIFY(root);
        auto *bounce = KitQml::find<QQuickItem>(root.get(), "bounce");
        auto *track = bounce->findChild<DKKeyframeTrack *>();
        auto *animator = bounce->findChild<DKKeyframeAnimator *>();
        QVERIFY(track && animator);
        // The scale is the first entry in the transform list of the bounce's first child item;
        // reordering either one breaks this lookup.
        QQmlListReference transforms(bounce->childItems().value(0), "transform");
        QObject *scale = transforms.at(0);

        root->setProperty("value", 1); // an unchanged value plays nothing
        QVERIFY(!animator->running());
        root->setProperty("value", 2);
        QVERIFY(animator->running());
        const QList<double> seen = valuesOfOneRun(animator, track);
        // The scale must grow beyond 1.1 on the way and be back at exactly 1 after the run.
        QVERIFY(!seen.isEmpty() && *std::max_element(seen.begin(), seen.end()) > 1.1);
        QCOMPARE(scale->property("xScale").toDouble(), 1.0);

        // From here a changed value starts no run, so the scale never leaves 1.
        Environment::setValue(root.get(), reduceMotionKey(), true);
        root->setProperty("value", 3);
        QVERIFY(!animator->running());
        QCOMPARE(scale->property("xScale").toDouble(), 1.0);
    }

    void numericTextDrawsItsText()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Window {
    width: 80; height: 40; color: "white"; visible: true
    DKNumericText { objectName: "number"; text: "42"; font.pixelSize: 24; color: "black" }
}
)");
        QVERIFY(root);
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QObject *number = KitQml::find(root.get(), "number");
        QVERIFY(number->property("implicitWidth").toDouble() > 10);
        // The image is measured in device pixels, so the loops use its own size and not the
        // window's 80 by 40.
        const QImage picture = window->grabWindow();
        int ink = 0;
        // Counts pixels darker than mid grey. The text is black on white, so more than 20 of them
        // means that glyphs were painted, whichever font was used.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += qGray(picture.pixel(x, y)) < 128;
        QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
    }

    void numericTextRolls()
    {
        KitQml qml;
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    property alias value: number.text
    DKNumericText { id: number; objectName: "number"; text: "19" }
}
)");
        QVERIFY(root);
        QObject *number = KitQml::find(root.get(), "number");
        // Reads the list anew each time, because a changed text gives new cells. Each cell is a
        // map that holds its character before and now, and whether it changed.
        auto cells = [&] { return number->property("cells").toList(); };
        QCOMPARE(cells().size(), 2);
        QCOMPARE(cells().at(0).toMap().value(u"changed"_s).toBool(), false);

        root->setProperty("value", u"20"_s);
        // From 19 to 20 both places change: the first held 1 before, the second now shows 0.
        const QVariantList rolled = cells();
        QCOMPARE(rolled.size(), 2);
        QCOMPARE(rolled.at(0).toMap().value(u"before"_s).toString(), u"1"_s);
        QCOMPARE(rolled.at(1).toMap().value(u"now"_s).toString(), u"0"_s);
        QVERIFY(rolled.at(1).toMap().value(u"changed"_s).toBool());

        // Places stay in place: 99 → 100 rolls the last two digits and brings in the leading one.
        root->setProperty("value", u"99"_s);
        // Going to 99 first gives the next step two old digits. Cells are matched from the right:
        // of the three for 100, the first has nothing before it and the last had a 9.
        root->setProperty("value", u"100"_s);
        const QVariantList grown = cells();
        QCOMPARE(grown.at(0).toMap().value(u"before"_s).toString(), QString());
        QCOMPARE(grown.at(2).toMap().value(u"before"_s).toString(), u"9"_s);

        // Under reduce motion the text cross-fades as a whole instead.
        Environment::setValue(root.get(), reduceMotionKey(), true);
        root->setProperty("value", u"101"_s);
        // The old text is kept whole for the fade, and no cell may count as changed, or single
        // digits would roll as well.
        QCOMPARE(number->property("fadingText").toString(), u"100"_s);
        for (const QVariant &cell : cells())
            QVERIFY(!cell.toMap().value(u"changed"_s).toBool());
    }
};

// Items, windows and the animation clock need a GUI application.
QTEST_MAIN(TestMotion)
#include "tst_Motion.moc"
