// A tick's way to the screen: from a Space on the focused first item card of the signed-in main
// window to the first frame that shows it ticked, against a Space on a focused check box of the
// floor (bench_floor checkbox), on the same display (DISPLAY) with the same accessibility bridge.
// Frames are read from the render thread's own log, stamped with the monotonic clock. The tick
// starts the card's jump, drawn at the display rate; the mascots' breath steps come at least a
// timer step apart: the first frame after the key that begins such a run is the tick's.
//
//   bench_tick [ROUNDS]      (run by bench_startup, which starts a display for it)

#include "Bench.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace EndToEnd;
using namespace Bench;

namespace {

// Frames closer than this belong to one animation; a breath step is never this close to the next.
constexpr double kAnimationGapMs = 45;

// Presses Space and waits for the frame that shows it: the first frame after the key or, when
// `animated`, the first that begins a run of frames. Milliseconds, or -1.
double spaceToFrame(Child &app, const QProcessEnvironment &env, bool animated)
{
    const double pressed = monotonicMs();
    if (!xdotool(env, {u"key"_s, u"space"_s}))
        return -1;
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < 5000) {
        QTest::qWait(100);
        const QList<Frame> after = framesBetween(app.output(), pressed, monotonicMs());
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (!animated)
                return after.at(i).at - pressed;
            if (i + 1 < after.size() && after.at(i + 1).at - after.at(i).at < kAnimationGapMs)
                return after.at(i).at - pressed;
        }
    }
    return -1;
}

// Every other press ticks (the ones between un-tick): the medians of the ticks.
double medianTick(Child &app, const QProcessEnvironment &env, int rounds, bool animated)
{
    QList<double> ticks;
    for (int round = 0; round < rounds; ++round) {
        const double tick = spaceToFrame(app, env, animated);
        if (tick >= 0)
            ticks.append(tick);
        QTest::qWait(1500); // the jump, the score and the pose change settle
        spaceToFrame(app, env, false); // un-tick
        QTest::qWait(1500);
    }
    if (ticks.size() < rounds)
        std::fprintf(stderr, "%s: %lld of %d ticks seen\n", qPrintable(app.name()), qlonglong(ticks.size()), rounds);
    return median(ticks);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        std::fprintf(stderr, "bench_tick needs DISPLAY\n");
        return 1;
    }

    // Anna's pack for today stands.
    Child backend(u"backend"_s);
    const std::optional<QString> baseUrl = startBackend(backend);
    if (!baseUrl) {
        std::fprintf(stderr, "no backend\n");
        return 1;
    }
    PrivateDesktop desktop;
    if (!desktop.start(display, *baseUrl)) {
        std::fprintf(stderr, "no private desktop\n");
        return 1;
    }
    const auto env = accessibleEnvironment(desktop.environment());
    if (!env) {
        std::fprintf(stderr, "no accessibility bus\n");
        return 1;
    }

    double morvane = -1;
    {
        Child main(u"morvane"_s);
        main.start(sibling("../Morvane/morvane"), {}, withFrameLog(*env));
        if (!Bench::signIn(main, *env, u"anna"_s, kPassword)
            || !tabTo(*env, QRegularExpression(u"^check box\\t[^\\t]*\\tunchecked$"_s))) {
            std::fprintf(stderr, "morvane: no item card to tick\n");
            return 1;
        }
        QTest::qWait(2000);
        morvane = medianTick(main, *env, rounds, true);
    }
    double floor = -1;
    {
        Child checkBox(u"floor (check box)"_s);
        checkBox.start(sibling("bench_floor"), {u"checkbox"_s}, withFrameLog(*env));
        if (!checkBox.waitFor(QRegularExpression(u"The floor's first frame"_s), 60s)) {
            std::fprintf(stderr, "floor: no first frame\n");
            return 1;
        }
        const QString window = windowNamed(*env, u"^Floor$"_s);
        if (window.isEmpty() || !xdotool(*env, {u"windowfocus"_s, u"--sync"_s, window}))
            return 1;
        QTest::qWait(2000);
        floor = medianTick(checkBox, *env, rounds, false);
    }
    std::printf("tick, Space to the first frame showing it: %.1f ms\n", morvane);
    std::printf("check box of the floor, Space to its first frame: %.1f ms\n", floor);
    return morvane > 0 && floor > 0 ? 0 : 1;
}
