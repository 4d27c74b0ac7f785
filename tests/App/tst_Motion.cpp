/*
 * Checks window fades in two layers: the pure functions that turn seconds into milliseconds and
 * give the curve, then fades run on real QQuickWindows. A fade is observed from outside, through
 * the QPropertyAnimation parented to the window's content item and through that item's opacity.
 * The tests share m_reduceMotion, which the source installed in initTestCase() reads when asked,
 * so a test can change the setting while a fade waits for its delay.
 */
#include "Morvane/App/Window/Motion.h"

#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
namespace Motion = Morvane::Motion;

// Window fades: the timing rules, and real windows' content fading offscreen.
class TestMotion : public QObject
{
    Q_OBJECT

    bool m_reduceMotion = false;

    std::unique_ptr<QQuickWindow> window(double opacity)
    {
        auto w = std::make_unique<QQuickWindow>();
        w->resize(200, 100);
        w->contentItem()->setOpacity(opacity);
        w->show();
        return w;
    }

    // Null means no animation exists yet, which is how the tests tell a fade that waits for its
    // delay from one that has started.
    static QPropertyAnimation *running(QQuickWindow *w)
    {
        return w->contentItem()->findChild<QPropertyAnimation *>(QString(), Qt::FindDirectChildrenOnly);
    }

private Q_SLOTS:
    // Installed once for all tests. The lambda reads the member at call time, so init() can reset
    // the setting without installing a new source.
    void initTestCase() { Motion::setReduceMotionSource([this] { return m_reduceMotion; }); }
    void init() { m_reduceMotion = false; }

    void timing_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("startsAfter");
        QTest::addColumn<int>("lasts");

        QTest::addRow("delayed") << 0.4 << 0.3 << false << 300 << 400;
        QTest::addRow("delayed under reduce motion: at once, short") << 0.4 << 0.3 << true << 0 << 150;
        QTest::addRow("negative delay is no delay") << 0.4 << -1.0 << false << 0 << 400;
        QTest::addRow("no delay") << 0.25 << 0.0 << false << 0 << 250;
        // Reduce motion sets a fixed length, not an upper limit: the 100 ms asked for here become
        // 150, just as 400 ms do in the row above.
        QTest::addRow("reduce motion shortens a quick fade too") << 0.1 << 0.0 << true << 0 << 150;
    }

    void timing()
    {
        QFETCH(double, duration);
        QFETCH(double, delay);
        QFETCH(bool, reduceMotion);
        QFETCH(int, startsAfter);
        QFETCH(int, lasts);
        QCOMPARE(Motion::fadeInDelay(delay, reduceMotion).count(), startsAfter);
        QCOMPARE(Motion::fadeDuration(duration, reduceMotion).count(), lasts);
    }

    void easeOutIsCoreAnimationsCurve()
    {
        const QEasingCurve curve = Motion::easeOut();
        QCOMPARE(curve.valueForProgress(0), 0.0);
        QCOMPARE(curve.valueForProgress(1), 1.0);
        // cubic-bezier(0, 0, 0.58, 1): at half the time, 0.6846 of the way (solved numerically).
        QVERIFY2(qAbs(curve.valueForProgress(0.5) - 0.6846) < 0.005, qPrintable(QString::number(curve.valueForProgress(0.5))));
    }

    void fadeInStartsAtOnceWithoutDelay()
    {
        auto w = window(0.0);
        Motion::fadeInWindow(w.get(), 0.2, 0);
        QPropertyAnimation *animation = running(w.get());
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 200);
        QCOMPARE(animation->endValue().toDouble(), 1.0);
        QTRY_COMPARE(w->contentItem()->opacity(), 1.0);
    }

    void delayedFadeInReadsReduceMotionWhenItRuns()
    {
        auto w = window(0.0);
        Motion::fadeInWindow(w.get(), 0.4, 0.05);
        QVERIFY(!running(w.get())); // nothing yet: it waits for the delay
        m_reduceMotion = true;      // … and the setting changes meanwhile
        QTRY_VERIFY(running(w.get()));
        QCOMPARE(running(w.get())->duration(), 150);
        QTRY_COMPARE(w->contentItem()->opacity(), 1.0);
    }

    void reduceMotionDropsTheDelay()
    {
        m_reduceMotion = true;
        auto w = window(0.2);
        // If the 5 s delay were kept, running() would still be null on the next line, which checks
        // without waiting.
        Motion::fadeInWindow(w.get(), 0.4, 5.0);
        QVERIFY(running(w.get()));
        QCOMPARE(running(w.get())->duration(), 150);
        // An unset start value makes QPropertyAnimation begin at the current opacity, here 0.2, so
        // a half-visible window does not jump.
        QCOMPARE(running(w.get())->startValue(), QVariant()); // from where it stands
        QTRY_COMPARE(w->contentItem()->opacity(), 1.0);
    }

    void fadeOutTogetherThenCompleteOnce()
    {
        m_reduceMotion = true;
        auto a = window(1.0);
        auto b = window(1.0);
        int completions = 0;
        // -1 is no possible opacity, so the zeros checked below must have been written by the
        // callback.
        double seenA = -1, seenB = -1;
        Motion::fadeOutWindows({a.get(), b.get()}, 0.4, [&] {
            ++completions;
            seenA = a->contentItem()->opacity();
            seenB = b->contentItem()->opacity();
        });
        // The callback must not run inside fadeOutWindows(), even with the shortest fade.
        QCOMPARE(completions, 0);
        QTRY_COMPARE(completions, 1);
        QCOMPARE(seenA, 0.0);
        QCOMPARE(seenB, 0.0);
        QVERIFY(a->isVisible()); // not closed here
        // One more round of events gives a second completion, such as one per window, the chance
        // to show up.
        QCoreApplication::processEvents();
        QCOMPARE(completions, 1);
    }

    void fadeOutOfNothingStillCompletes()
    {
        int completions = 0;
        Motion::fadeOutWindows({}, 0.4, [&] { ++completions; });
        QCOMPARE(completions, 0); // later, not inside the call
        QTRY_COMPARE(completions, 1);
    }
};

QTEST_MAIN(TestMotion)
#include "tst_Motion.moc"
