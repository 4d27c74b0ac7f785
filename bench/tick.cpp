// A tick's way to the screen: from a Space on the focused item card of the signed-in main window
// to the first frame that shows it ticked, against a Space on a focused check box of the floor
// (bench_floor checkbox), on the same display (DISPLAY) with the same accessibility bridge.
// Frames are read from the render thread's own log, stamped with the monotonic clock. Each
// application logs a line when the toggled state stands (Morvane's model, the floor's check box):
// the frame that shows it is the first whose sync the GUI thread began after that line. The card
// ticked is one whose tick leaves an item of the pack open, so that every round is a tick and no
// day-done celebration takes the keyboard.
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

// How long a frame waits after the key at most.
constexpr int kPatienceMs = 5000;

// When the frame that shows the state logged after `pressed` (a line matching `applied`) was on the
// screen: after that line, the GUI thread's next sync, the render thread's frame it began, and that
// frame's end. Monotonic ms, or nothing yet. Lines come in the order the application wrote them.
std::optional<double> frameShowing(const QByteArray &output, double pressed, const QRegularExpression &applied)
{
    static const QRegularExpression stamped(u"^\\s*(\\d+\\.\\d+) (.*)$"_s);
    static const QRegularExpression guiSync(u"^qt\\.scenegraph\\.time\\.renderloop: .*\\[gui thread\\] polishAndSync: start"_s);
    static const QRegularExpression renderStart(u"^qt\\.scenegraph\\.time\\.renderloop: .*\\[render thread [^]]*\\] syncAndRender: start"_s);
    static const QRegularExpression rendered(u"^qt\\.scenegraph\\.time\\.renderloop: .*frame rendered in \\d+ms"_s);
    enum { Applied, GuiSync, RenderStart, Rendered } step = Applied;
    for (const QByteArray &raw : output.split('\n')) {
        const QRegularExpressionMatch line = stamped.match(QString::fromUtf8(raw));
        if (!line.hasMatch())
            continue;
        const double at = line.captured(1).toDouble() * 1000.0;
        if (at < pressed)
            continue;
        const QString text = line.captured(2);
        switch (step) {
        case Applied:
            if (applied.match(text).hasMatch())
                step = GuiSync;
            break;
        case GuiSync:
            if (guiSync.match(text).hasMatch())
                step = RenderStart;
            break;
        case RenderStart:
            if (renderStart.match(text).hasMatch())
                step = Rendered;
            break;
        case Rendered:
            if (rendered.match(text).hasMatch())
                return at;
            break;
        }
    }
    return std::nullopt;
}

// Presses Space and waits for the frame that shows the state it toggled. Milliseconds, or -1.
double spaceToFrame(Child &app, const QProcessEnvironment &env, const QRegularExpression &applied)
{
    const double pressed = monotonicMs();
    if (!xdotool(env, {u"key"_s, u"space"_s}))
        return -1;
    QElapsedTimer patience;
    patience.start();
    while (patience.elapsed() < kPatienceMs) {
        QTest::qWait(100);
        if (const std::optional<double> shown = frameShowing(app.output(), pressed, applied))
            return *shown - pressed;
    }
    return -1;
}

// Every other press ticks (the ones between un-tick): the medians of the ticks.
double medianTick(Child &app, const QProcessEnvironment &env, int rounds, const QRegularExpression &applied)
{
    QList<double> ticks;
    for (int round = 0; round < rounds; ++round) {
        const double tick = spaceToFrame(app, env, applied);
        if (tick >= 0)
            ticks.append(tick);
        QTest::qWait(1500); // the jump, the score and the pose change settle
        if (spaceToFrame(app, env, applied) < 0) // un-tick
            std::fprintf(stderr, "%s: un-tick %d not seen\n", qPrintable(app.name()), round + 1);
        QTest::qWait(1500);
    }
    QString each;
    for (double tick : ticks)
        each += QString::asprintf(" %.1f", tick);
    std::fprintf(stderr, "%s: %lld of %d ticks seen, ms:%s\n", qPrintable(app.name()), qlonglong(ticks.size()), rounds,
                 qPrintable(each));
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
        QProcessEnvironment logged = withFrameLog(*env);
        logged.insert(u"QT_LOGGING_RULES"_s, logged.value(u"QT_LOGGING_RULES"_s) + u";app.morvane.today.tick.debug=true"_s);
        main.start(sibling("../Morvane/morvane"), {}, logged);
        // Anna's first item is open, the other two done: the bench un-ticks the first done one, so
        // that its ticks leave the first open.
        const QRegularExpression applied(u"^app\\.morvane\\.today\\.tick: "_s);
        if (!Bench::signIn(main, *env, u"anna"_s, kPassword)
            || !tabTo(*env, QRegularExpression(u"^check box\\t[^\\t]*\\tchecked$"_s))) {
            std::fprintf(stderr, "morvane: no done item card to un-tick\n");
            return 1;
        }
        QTest::qWait(2000);
        if (spaceToFrame(main, *env, applied) < 0) {
            std::fprintf(stderr, "morvane: the first un-tick was not seen\n");
            return 1;
        }
        QTest::qWait(2000);
        morvane = medianTick(main, *env, rounds, applied);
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
        floor = medianTick(checkBox, *env, rounds, QRegularExpression(u"^qml: The floor's check box is toggled"_s));
    }
    std::printf("tick, Space to the first frame showing it: %.1f ms\n", morvane);
    std::printf("check box of the floor, Space to its first frame: %.1f ms\n", floor);
    return morvane > 0 && floor > 0 ? 0 : 1;
}
