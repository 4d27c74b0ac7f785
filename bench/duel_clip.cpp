// The duel clip's render: how many times faster than real time the 9-second clip is written,
// the process's peak memory, and the longest the GUI thread went without running its event loop
// while the clip was built (painting happens there, encoding on the renderer's worker). The
// baseline is painting the same frames alone, on the GUI thread, in the same run:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_duel_clip [rounds]
//
// Prints the median of each; the render should be at least 5 times faster than real time.

#include "Morvane/Duel/DuelClipRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

using namespace Morvane;

namespace {

constexpr double clipSeconds = 9;

DuelClipPlayer player(const char *name, PlayerSlot slot, int points, int ticks)
{
    DuelClipPlayer p;
    p.name = QString::fromUtf8(name);
    p.slot = slot;
    p.points = points;
    p.ticks = ticks;
    p.items = 3;
    return p;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024; // KiB on Linux
}

struct Round
{
    double seconds = 0;
    double longestStallMs = 0;
    bool ok = false;
};

// One render, with a 1 ms timer noting the widest gap between two of its turns (a zero-interval
// timer would keep a core busy that the encoder could use).
Round render(const DuelClipPlayer &left, const DuelClipPlayer &right, const QString &file)
{
    DuelClipRenderer renderer;
    Round round;
    QElapsedTimer clock;
    QElapsedTimer sinceTurn;
    QTimer turns;
    turns.setInterval(1);
    turns.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        round.longestStallMs = std::max(round.longestStallMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });
    QEventLoop loop;
    QObject::connect(&renderer, &DuelClipRenderer::finished, &loop, [&] { round.ok = true; loop.quit(); });
    QObject::connect(&renderer, &DuelClipRenderer::failed, &loop, [&] { loop.quit(); });
    clock.start();
    sinceTurn.start();
    turns.start();
    if (!renderer.render(left, right, clipSeconds, file))
        return round;
    loop.exec();
    round.seconds = clock.nsecsElapsed() / 1e9;
    return round;
}

// Seconds for all frames, painted as the renderer paints them (one scene, one reused image);
// `longestMs` gets the slowest single frame.
double paintOnly(const DuelClipPlayer &left, const DuelClipPlayer &right, double &longestMs)
{
    QElapsedTimer clock;
    QElapsedTimer frame;
    clock.start();
    DuelClipScene scene(left, right, 0);
    QImage image(DuelClipRenderer::width, DuelClipRenderer::height, QImage::Format_RGB32);
    const int frames = DuelClipRenderer::frameCount(clipSeconds);
    for (int i = 0; i < frames; ++i) {
        frame.start();
        scene.setTime(double(i) / DuelClipRenderer::framesPerSecond);
        (void)scene.paintInto(image);
        longestMs = std::max(longestMs, frame.nsecsElapsed() / 1e6);
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Morvane-Duell.mp4"));
    const DuelClipPlayer left = player("Lena", PlayerSlot::a, 7, 3);
    const DuelClipPlayer right = player("Jonas", PlayerSlot::b, 4, 2);

    const double before = peakMiB();
    std::vector<double> speeds, stalls, paints, slowestFrames;
    for (int i = 0; i < rounds; ++i) {
        const Round round = render(left, right, file);
        if (!round.ok) {
            std::fprintf(stderr, "render %d failed\n", i + 1);
            return 1;
        }
        speeds.push_back(clipSeconds / round.seconds);
        stalls.push_back(round.longestStallMs);
        double slowest = 0;
        paints.push_back(clipSeconds / paintOnly(left, right, slowest));
        slowestFrames.push_back(slowest);
    }
    const double speed = median(speeds);
    const double paint = median(paints);
    std::printf("rounds: %d, clip: %.0f s at %d fps, %dx%d\n", rounds, clipSeconds,
                DuelClipRenderer::framesPerSecond, DuelClipRenderer::width, DuelClipRenderer::height);
    std::printf("render speed:               %.1fx real time (median; target at least 5x)\n", speed);
    std::printf("painting alone (baseline):  %.1fx real time (median)\n", paint);
    std::printf("ratio render / painting:    %.2f\n", paint > 0 ? speed / paint : 0.0);
    std::printf("longest GUI-thread stall:   %.1f ms (median of the rounds' longest)\n", median(stalls));
    std::printf("slowest frame painted alone: %.1f ms (median; a stall far above it is the machine's load)\n",
                median(slowestFrames));
    std::printf("peak memory:                %.1f MiB (%.1f MiB before the first render)\n", peakMiB(), before);
    return speed >= 5 ? 0 : 2;
}
