// The confetti: its particles as generated from the fixed seeds, their closed-form motion, and the
// painted view under the offscreen (software) renderer. MORVANE_TODAYSCREEN_RENDER_DIR=/some/dir
// keeps the frames as PNG.

#include "Morvane/TodayScreen/Confetti.h"
#include "Morvane/TodayScreen/ConfettiView.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Morvane::Confetti;
using Morvane::ConfettiView;

namespace {

// Counts the pixels that are neither fully transparent nor opaque white, so the result means
// something only over a white or clear background. A null image has no rows and gives 0.
int inkedPixels(const QImage &image)
{
    int count = 0;
    // ARGB32 keeps four bytes per pixel and colours not multiplied by alpha, which is what the
    // cast to QRgb and the comparison with white below rely on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            count += qAlpha(line[x]) > 0 && line[x] != qRgba(255, 255, 255, 255) ? 1 : 0;
    }
    return count;
}

// Does nothing unless the environment variable names a folder. The name comes without a suffix,
// since ".png" is added here and also picks the format.
void keep(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("MORVANE_TODAYSCREEN_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + u".png"_s));
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for its namesake. A failed check leaves only the slot it stands in, so each test
// builds its own objects.
class TestConfetti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstParticles_data()
    {
        QTest::addColumn<bool>("shower");
        QTest::addColumn<QList<double>>("expected"); // origin x, y, dx, dy, size, spin, delay
        // The burst's first strip starts at the left edge, 80 % down, and a negative dy sends it
        // upwards. The shower's first starts just above the top edge and has a positive dy.
        QTest::addRow("burst") << false << QList<double>{0, 0.8, 241.477, -328.481, 7.082, 2.180, 0};
        QTest::addRow("shower") << true << QList<double>{0.90076, -0.05, -28.993, 261.610, 8.262, -3.007, 0.56154};
    }
    void firstParticles()
    {
        QFETCH(bool, shower);
        QFETCH(QList<double>, expected);
        const Confetti confetti(shower);
        QCOMPARE(int(confetti.particles().size()), shower ? Confetti::showerCount : Confetti::burstCount);
        const Confetti::Particle &p = confetti.particles().front();
        // The order has to be that of the expected column, because the loop compares by index.
        const QList<double> actual{p.originX, p.originY, p.dx, p.dy, p.size, p.spin, p.delay};
        // The table is rounded, mostly to three decimals, which shifts a value by at most 0.0005,
        // so 1e-3 accepts the rounding but not another random sequence.
        for (int i = 0; i < actual.size(); ++i)
            QVERIFY2(std::abs(actual[i] - expected[i]) < 1e-3, qPrintable(u"field %1: %2"_s.arg(i).arg(actual[i], 0, 'f', 6)));
        QCOMPARE(p.color, 0);
    }

    // Colours repeat every 5 particles and emitters every 3; every burst is the same burst.
    void emitterAndColourCycles()
    {
        const Confetti burst(false);
        // A second, separately built burst: equal values in both show that the seeds do not depend
        // on the instance or on what was generated before.
        const Confetti again(false);
        // Fractions of the view's width and height, in the order the particles take turns.
        // Particle 7, for example, has colour 7 % 5 = 2 and starts from emitter 7 % 3 = 1, at the
        // right edge.
        const QList<QPointF> emitters{{0, 0.8}, {1, 0.8}, {0.5, 0.55}};
        for (std::size_t i = 0; i < burst.particles().size(); ++i) {
            const Confetti::Particle &p = burst.particles()[i];
            QCOMPARE(p.color, int(i % 5));
            QCOMPARE(QPointF(p.originX, p.originY), emitters[int(i % 3)]);
            QCOMPARE(p.delay, 0.0);
            QVERIFY(p.dy < 0); // every strip shoots upwards
            QVERIFY(p.size >= 6 && p.size <= 11);
            const Confetti::Particle &q = again.particles()[i];
            // Tuples are compared with ==, so the two bursts must agree to the last bit, while
            // QCOMPARE on plain doubles would allow a small relative difference.
            QCOMPARE(std::tuple(p.dx, p.dy, p.size, p.spin), std::tuple(q.dx, q.dy, q.size, q.spin));
        }
        const Confetti shower(true);
        for (const Confetti::Particle &p : shower.particles()) {
            // Five percent of the height above the view, so a strip is not seen popping up inside
            // it.
            QCOMPARE(p.originY, -0.05);
            QVERIFY(p.delay >= 0 && p.delay <= 1.2);
        }
    }

    void opacity_data()
    {
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("opacity");
        // The rows fit an opacity of 1 up to p = 0.6 and then (1 - p) / 0.4: at 0.8 that is 0.2 /
        // 0.4 = 0.5. Past 1 it stays at 0 instead of going negative.
        QTest::addRow("start") << 0.0 << 1.0;
        QTest::addRow("just before the fade") << 0.59 << 1.0;
        QTest::addRow("fade begins") << 0.6 << 1.0;
        QTest::addRow("half way through the fade") << 0.8 << 0.5;
        QTest::addRow("end") << 1.0 << 0.0;
        QTest::addRow("past the end") << 1.3 << 0.0;
    }
    void opacity()
    {
        QFETCH(double, p);
        QFETCH(double, opacity);
        QCOMPARE(Confetti::opacity(p), opacity);
        QVERIFY(Confetti::opacity(0.9999) > 0);
    }

    // Alive only strictly between 0 and the lifetime after the particle's delay.
    void lifetimeBounds()
    {
        Confetti burst(false);
        QCOMPARE(burst.frame(0, 800, 600).size(), std::size_t(0));
        // Every burst particle has a delay of 0, so a microsecond is enough for all of them to be
        // alive.
        QCOMPARE(burst.frame(1e-6, 800, 600).size(), std::size_t(Confetti::burstCount));
        QCOMPARE(burst.frame(Confetti::lifetime, 800, 600).size(), std::size_t(0));
        QCOMPARE(burst.frame(Confetti::runningTime, 800, 600).size(), std::size_t(0));

        Confetti shower(true);
        // None has used up its life at 0.5 s, so the delay alone decides which shower particles
        // are counted. The comparison is strict because a particle whose age is exactly 0 is not
        // drawn yet.
        const double t = 0.5;
        std::size_t expected = 0;
        for (const Confetti::Particle &p : shower.particles())
            expected += p.delay < t ? 1 : 0;
        QCOMPARE(shower.frame(t, 800, 600).size(), expected);
        // Delays go up to 1.2 s, so by 3.8 s even the latest strip has had 2.6 s.
        QCOMPARE(shower.frame(3.8, 800, 600).size(), std::size_t(0));
    }

    // The closed form at one moment, and what a flip does to the strip.
    void motion()
    {
        Confetti burst(false);
        // Strips come out in particle order and all of the burst is alive at this time, so the
        // first strip belongs to the first particle.
        const Confetti::Particle p = burst.particles().front();
        const double a = 0.5;
        const Confetti::Strip s = burst.frame(a, 1000, 500).front();
        // Sideways speed decays at 2.2 per second, so the path approaches dx / 2.2. With dx =
        // 241.477 and a = 0.5 that is about 109.8 * 0.667 = 73.2 to the right of the emitter.
        QCOMPARE(s.x, 1000 * p.originX + p.dx / 2.2 * (1 - std::exp(-2.2 * a)));
        // No decay here: 500 * 0.8 - 328.481 * 0.5 + 450 * 0.25 is about 348.3, so the strip is
        // still above its start at 400.
        QCOMPARE(s.y, 500 * p.originY + p.dy * a + 450 * a * a);
        QCOMPARE(s.width, p.size);
        // The flip only squeezes the height, which is half the width when the strip faces the
        // viewer. For size 7.082 and spin 2.180 it is 3.541 * |cos 1.09|, about 1.64.
        QCOMPARE(s.height, p.size / 2 * std::abs(std::cos(p.spin * a)));
        QCOMPARE(s.opacity, 1.0);
    }

    // A size that is not a positive number counts as zero; a time that is not a number draws
    // nothing. Nothing that reaches the painter is ever infinite or not a number.
    void hostileSizesAndTimes_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("draws");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addRow("zero area") << 0.4 << 0.0 << 0.0 << true;
        QTest::addRow("negative size") << 0.4 << -50.0 << -20.0 << true;
        // Infinity has to be replaced before it is multiplied: an emitter at x = 0 would otherwise
        // give 0 * inf, which is not a number.
        QTest::addRow("infinite size") << 0.4 << inf << inf << true;
        QTest::addRow("size not a number") << 0.4 << nan << nan << true;
        QTest::addRow("time not a number") << nan << 800.0 << 600.0 << false;
        QTest::addRow("infinite time") << inf << 800.0 << 600.0 << false;
        QTest::addRow("minus infinite time") << -inf << 800.0 << 600.0 << false;
    }
    void hostileSizesAndTimes()
    {
        QFETCH(double, t);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, draws);
        Confetti burst(false);
        const auto &strips = burst.frame(t, width, height);
        // The three rows with a bad time must give no strips at all, and the loop below then has
        // nothing to check.
        QCOMPARE(!strips.empty(), draws);
        for (std::size_t i = 0; i < strips.size(); ++i) {
            const Confetti::Strip &s = strips[i];
            QVERIFY(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.height) && std::isfinite(s.opacity));
            // At zero size only the velocity and fall terms move a strip.
            const Confetti::Particle &p = burst.particles()[i];
            QCOMPARE(s.x, p.dx / 2.2 * (1 - std::exp(-2.2 * t)));
        }
    }

    void reduceMotionShowsNothing()
    {
        // Declared before the view, so that the view is destroyed first; setParentItem only places
        // it in the scene and passes no ownership.
        QQuickWindow window;
        window.resize(320, 200);
        ConfettiView view;
        // Set before the view enters the window, because the effect starts by itself once it is on
        // screen.
        view.setReduceMotion(true);
        view.setSize(QSizeF(320, 200));
        view.setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!view.running());
        QVERIFY(!view.elapsed());
        QCOMPARE(inkedPixels(window.grabWindow()), 0);
        // A burst would have stepped on the next frame.
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        // An idle scene draws no frames, so one is requested; without it the wait for frameSwapped
        // could time out.
        view.update();
        window.update();
        QVERIFY(swapped.wait());
        QVERIFY(!view.running());
        // An effect that never started does not count as finished either.
        QVERIFY(!view.finished());
    }

    // The burst on screen: strips from the first frame, gone by the end, the view finished after
    // 3.9 s; frames kept at a few moments.
    void burstFrames()
    {
        // The view's clock reads this variable by reference, so it has to outlive the view. It
        // starts at 1 s to show that times are taken relative to the start and not to zero.
        std::chrono::nanoseconds now{1'000'000'000};
        QQuickWindow window;
        window.resize(640, 400);
        window.setColor(Qt::white);
        ConfettiView view;
        // In place before the window is shown, since the start time is taken from it; elapsed() is
        // then exactly 0 because this clock stands still.
        view.setClock([&now] { return now; });
        view.setSize(QSizeF(640, 400));
        view.setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(view.running());
        QCOMPARE(view.elapsed(), std::optional(0.0));

        for (const double t : {0.05, 0.3, 0.8, 1.6, 2.4, 2.7}) {
            // The start value plus t, so t = 0.8 sets the clock to 1.8 s.
            now = std::chrono::nanoseconds{1'000'000'000 + qint64(t * 1e9)};
            view.update();
            const QImage frame = window.grabWindow();
            keep(frame, u"confetti-burst-%1"_s.arg(t, 0, 'f', 2));
            // Ink is required only in the first second and forbidden only from the lifetime on.
            // The moments between are just kept as pictures, since strips may already have left
            // the view.
            if (t < 1) {
                QVERIFY2(inkedPixels(frame) > 0, qPrintable(QString::number(t)));
                QVERIFY(view.paintedStrips() > 0);
            } else if (t >= Confetti::lifetime) {
                QCOMPARE(inkedPixels(frame), 0);
            }
        }
        QSignalSpy finished(&view, &ConfettiView::finishedChanged);
        // The test's clock stays at 2.7 s from here, so the end of the effect is awaited in real
        // time.
        QVERIFY(finished.wait(5000));
        QVERIFY(view.finished());
        QVERIFY(!view.running());
    }

    // Taken off the screen before its time, the effect is over all the same.
    void removedEarlyFinishes()
    {
        QQuickWindow window;
        window.resize(200, 200);
        ConfettiView view;
        view.setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(view.running());
        // Leaving the window has to settle the state within this call: the checks below run
        // without the event loop turning in between.
        view.setParentItem(nullptr);
        QVERIFY(view.finished());
        QVERIFY(!view.running());
    }
};

QTEST_MAIN(TestConfetti)
#include "tst_Confetti.moc"
