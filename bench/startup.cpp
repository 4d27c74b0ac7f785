// Morvane's cost on a desktop, side by side with the floor of its own toolkit (bench/floor.cpp),
// on one Xvfb display in one run: the time from exec to the first painted frame of the sign-in
// window on a first start (a fresh home: no shader caches yet, for the floor as well) and of a
// signed-in main window (against the local backend, its partner idle; its home is kept over the
// rounds, so Mesa's and Qt's shader caches are as warm as the floor's in the user's home), resident
// memory after 10 s, CPU use and the frames drawn over the 30 s after that in front (the mascots
// breathe) and then over 30 s behind another window, the guard overlay's first frame on every
// screen (bench_guard_overlay) and a tick's way to the screen (bench_tick). Several rounds;
// medians; one table.
//
//   bench_startup [ROUNDS]      (run by bench/run, which builds in release mode first)

#include "Bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace EndToEnd;
using namespace Bench;

namespace {

// Resident memory in MiB.
double residentMiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(u"^VmRSS:\\s+(\\d+) kB"_s, QRegularExpression::MultilineOption);
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toDouble() / 1024.0;
}

// CPU time by the part a thread plays: llvmpipe's rasterizer threads ("llvmpipe-N"), Qt Quick's
// render thread (which also runs llvmpipe's vertex and set-up work and the swap's copy to X), the
// GUI thread (animations, timers, bindings) and the rest. A figure in seconds, or in percent.
struct ThreadCpu
{
    double rasterizer = 0;
    double render = 0;
    double gui = 0;
    double other = 0;
};

// The CPU time `pid`'s threads have used so far, in seconds (threads that ended are not counted).
ThreadCpu threadCpuSeconds(qint64 pid)
{
    ThreadCpu cpu;
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + u"/stat"_s));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // it ended meanwhile
        const QByteArray line = stat.readAll();
        // The thread's name is in parentheses and may hold spaces.
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QByteArray name = line.mid(open + 1, close - open - 1);
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        const double seconds = (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
        if (name.startsWith("llvmpipe-"))
            cpu.rasterizer += seconds;
        else if (name == "QSGRenderThread")
            cpu.render += seconds;
        else if (tid.toLongLong() == pid)
            cpu.gui += seconds;
        else
            cpu.other += seconds;
    }
    return cpu;
}

struct Figures
{
    double firstFrameMs = -1;
    double windowOpenMs = -1; // exec to the line that the main window opens (Morvane only)
    double memoryMiB = -1;
    double idlePercent = -1;
    ThreadCpu idleThreads; // idlePercent by thread, in percent
    double idleFramesPerSecond = -1;
    double idleFrameMs = -1; // the render thread's time for one of those frames
    double backgroundPercent = -1; // idle while another window has the focus
};

// CPU use of `pid` over 30 s, in percent of one core; by thread in `threads` when given.
double idlePercent(qint64 pid, ThreadCpu *threads = nullptr)
{
    const double before = cpuSeconds(pid);
    const ThreadCpu threadsBefore = threadCpuSeconds(pid);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 30000)
        QTest::qWait(200);
    const double after = cpuSeconds(pid);
    const ThreadCpu threadsAfter = threadCpuSeconds(pid);
    const double seconds = double(idle.elapsed()) / 1000.0;
    if (threads) {
        threads->rasterizer = 100.0 * (threadsAfter.rasterizer - threadsBefore.rasterizer) / seconds;
        threads->render = 100.0 * (threadsAfter.render - threadsBefore.render) / seconds;
        threads->gui = 100.0 * (threadsAfter.gui - threadsBefore.gui) / seconds;
        threads->other = 100.0 * (threadsAfter.other - threadsBefore.other) / seconds;
    }
    return before >= 0 && after >= 0 ? 100.0 * (after - before) / seconds : -1;
}

// The monotonic milliseconds of the first line in `output` (of a child started `withFrameLog`)
// that holds `text`; -1 when there is none.
double stampOf(const QByteArray &output, const QString &text)
{
    const QRegularExpression line(u"^\\s*(\\d+\\.\\d+) [^\\n]*"_s + QRegularExpression::escape(text),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(output));
    return match.hasMatch() ? match.captured(1).toDouble() * 1000.0 : -1;
}

// Starts `program`, times its first frame, then (when `settle`) measures memory at 10 s and
// CPU over the next 30 s.
Figures measure(const QString &name, const QString &program, const QProcessEnvironment &env, const QString &firstFrame,
                bool settle)
{
    Figures f;
    Child child(name);
    QElapsedTimer clock;
    const double started = monotonicMs();
    clock.start();
    child.start(program, {}, settle ? withFrameLog(env) : env);
    if (!child.waitFor(QRegularExpression(QRegularExpression::escape(firstFrame)), 60s)) {
        std::fprintf(stderr, "%s: no first frame\n%s\n", qPrintable(name), child.output().constData());
        return f;
    }
    f.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
    if (!settle)
        return f;
    // Where the first frame's time goes: making the window, or drawing it.
    if (const double opened = stampOf(child.output(), u"The main window opens"_s); opened >= 0)
        f.windowOpenMs = opened - started;
    while (clock.elapsed() < 10000)
        QTest::qWait(50);
    f.memoryMiB = residentMiB(child.processId());
    const double idleFrom = monotonicMs();
    f.idlePercent = idlePercent(child.processId(), &f.idleThreads);
    const double idleTo = monotonicMs();
    QTest::qWait(300); // the last frames' lines on their way
    const QList<Frame> drawn = framesBetween(child.output(), idleFrom, idleTo);
    f.idleFramesPerSecond = 1000.0 * double(drawn.size()) / (idleTo - idleFrom);
    QList<double> renderMs;
    for (const Frame &frame : drawn)
        renderMs.append(frame.renderMs);
    f.idleFrameMs = drawn.isEmpty() ? 0 : median(renderMs);
    // Another window takes the focus: the application is no longer the active one.
    Child thief(u"focus thief"_s);
    thief.start(sibling("bench_floor"), {u"thief"_s}, env);
    if (thief.waitFor(QRegularExpression(u"The floor's first frame"_s), 60s)) {
        const QString window = windowNamed(env, u"^Focus thief$"_s);
        if (!window.isEmpty())
            xdotool(env, {u"windowfocus"_s, u"--sync"_s, window});
        QTest::qWait(2000);
        f.backgroundPercent = idlePercent(child.processId());
    }
    return f;
}

bool signIn(const PrivateDesktop &desktop)
{
    Child app(u"morvane (signing in)"_s);
    app.start(sibling("../Morvane/morvane"), {}, desktop.environment());
    if (!Bench::signIn(app, desktop.environment(), u"anna"_s, kPassword))
        return false;
    QTest::qWait(2000); // the token reaches the keyring
    return true;
}

// The figure in milliseconds a sub-bench printed after `label`.
double figureIn(const QString &output, const QString &label)
{
    return QRegularExpression(QRegularExpression::escape(label) + u"[^\\d-]*(-?[\\d.]+) ms"_s).match(output).captured(1).toDouble();
}

QString ratio(double value, double floor)
{
    return value > 0 && floor > 0 ? QString::asprintf("%.2f×", value / floor) : u"–"_s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    Child xvfb(u"Xvfb"_s);
    xvfb.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s},
               QProcessEnvironment::systemEnvironment());
    const auto number = xvfb.waitFor(QRegularExpression(u"^(\\d+)\\s*$"_s, QRegularExpression::MultilineOption));
    if (!number) {
        std::fprintf(stderr, "no Xvfb display\n");
        return 1;
    }
    const QString display = u":"_s + *number;

    Child backend(u"backend"_s);
    const std::optional<QString> backendUrl = startBackend(backend);
    if (!backendUrl) {
        std::fprintf(stderr, "no backend\n");
        return 1;
    }
    const QString baseUrl = *backendUrl;

    QList<double> signInFrame, freshFloorFrame, floorFrame, mainFrame, mainMemory, floorMemory, mainIdle, floorIdle, mainBackground,
        floorBackground, mainIdleFps, floorIdleFps, mainIdleFrameMs, floorIdleFrameMs, mainWindowOpen;
    QList<ThreadCpu> mainIdleThreads, floorIdleThreads;
    PrivateDesktop signedIn;
    if (!signedIn.start(display, baseUrl) || !signIn(signedIn)) {
        std::fprintf(stderr, "could not sign in\n");
        return 1;
    }
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "round %d of %d …\n", round + 1, rounds);
        {
            // A first start finds no shader caches (Mesa's, Qt's): the floor gets a fresh home too.
            PrivateDesktop fresh, freshFloor;
            if (!fresh.start(display, baseUrl) || !freshFloor.start(display, baseUrl))
                return 1;
            signInFrame.append(measure(u"morvane (first start)"_s, sibling("../Morvane/morvane"), fresh.environment(),
                                       u"The main window's first frame"_s, false)
                                   .firstFrameMs);
            freshFloorFrame.append(measure(u"floor (first start)"_s, sibling("bench_floor"), freshFloor.environment(),
                                           u"The floor's first frame"_s, false)
                                       .firstFrameMs);
        }
        const Figures floor =
            measure(u"floor"_s, sibling("bench_floor"), displayEnvironment(display), u"The floor's first frame"_s, true);
        floorFrame.append(floor.firstFrameMs);
        floorMemory.append(floor.memoryMiB);
        floorIdle.append(floor.idlePercent);
        floorIdleFps.append(floor.idleFramesPerSecond);
        floorIdleFrameMs.append(floor.idleFrameMs);
        floorIdleThreads.append(floor.idleThreads);
        floorBackground.append(floor.backgroundPercent);
        const Figures main = measure(u"morvane (signed in)"_s, sibling("../Morvane/morvane"), signedIn.environment(),
                                     u"The main window's first frame"_s, true);
        mainFrame.append(main.firstFrameMs);
        mainMemory.append(main.memoryMiB);
        mainIdle.append(main.idlePercent);
        mainIdleFps.append(main.idleFramesPerSecond);
        mainIdleFrameMs.append(main.idleFrameMs);
        mainIdleThreads.append(main.idleThreads);
        mainWindowOpen.append(main.windowOpenMs);
        mainBackground.append(main.backgroundPercent);
    }

    // The overlay's own bench, on the same display.
    bool ok = false;
    const QString overlayOut = QString::fromUtf8(runToEnd(displayEnvironment(display), sibling("bench_guard_overlay"),
                                                          {QString::number(std::max(rounds, 5))}, &ok));
    const double overlay = figureIn(overlayOut, u"overlay, open to first frame"_s);
    const double overlayFloor = figureIn(overlayOut, u"minimal full-screen window"_s);

    // The tick's bench, on the same display, with a desktop and sign-in of its own.
    Child tickBench(u"bench_tick"_s);
    tickBench.start(sibling("bench_tick"), {QString::number(std::max(rounds, 5))}, displayEnvironment(display));
    const bool tickOk = tickBench.finish(600s) == 0;
    const QString tickOut = QString::fromUtf8(tickBench.output());
    const double tick = figureIn(tickOut, u"tick, Space to the first frame showing it"_s);
    const double tickFloor = figureIn(tickOut, u"check box of the floor, Space to its first frame"_s);

    const double floorFirst = median(floorFrame);
    std::printf("\nMorvane against a minimal Qt Quick application of the same Qt; medians of %d rounds\n\n", rounds);
    std::printf("| measure | Morvane | floor | ratio | target |\n|---|---|---|---|---|\n");
    std::printf("| first frame, sign-in window (first start, fresh home) | %.0f ms | %.0f ms | %s | ≤ 1.15× |\n",
                median(signInFrame), median(freshFloorFrame),
                qPrintable(ratio(median(signInFrame), median(freshFloorFrame))));
    std::printf("| first frame, signed-in main window | %.0f ms | %.0f ms | %s | ≤ 1.5× |\n", median(mainFrame), floorFirst,
                qPrintable(ratio(median(mainFrame), floorFirst)));
    std::printf("| of it, exec until the main window opens (its first frame is drawn after that) | %.0f ms | – | – | – |\n",
                median(mainWindowOpen));
    std::printf("| resident memory after 10 s | %.1f MiB | %.1f MiB | %s | ≤ 1.3× |\n", median(mainMemory),
                median(floorMemory), qPrintable(ratio(median(mainMemory), median(floorMemory))));
    std::printf("| CPU while idle and in front, 30 s | %.3f %% | %.3f %% | – | ≤ 10 %% (llvmpipe) |\n", median(mainIdle),
                median(floorIdle));
    // The medians of each thread's share over the rounds.
    const auto byThread = [](const QList<ThreadCpu> &rounds) {
        QList<double> rasterizer, render, gui, other;
        for (const ThreadCpu &round : rounds) {
            rasterizer.append(round.rasterizer);
            render.append(round.render);
            gui.append(round.gui);
            other.append(round.other);
        }
        return QString::asprintf("%.1f / %.1f / %.1f / %.1f %%", median(rasterizer), median(render), median(gui),
                                 median(other));
    };
    std::printf("| of it, by thread: llvmpipe's rasterizers / render thread / GUI thread / other | %s | %s | – | – |\n",
                qPrintable(byThread(mainIdleThreads)), qPrintable(byThread(floorIdleThreads)));
    std::printf("| frames a second while idle and in front (three mascots breathe) | %.1f | %.1f | – | – |\n",
                median(mainIdleFps), median(floorIdleFps));
    std::printf("| render thread per frame while idle and in front | %.0f ms | %.0f ms | – | – |\n",
                median(mainIdleFrameMs), median(floorIdleFrameMs));
    std::printf("| CPU while idle behind another window, 30 s | %.3f %% | %.3f %% | – | 0 |\n",
                median(mainBackground), median(floorBackground));
    std::printf("| guard overlay, open to first frame on every screen | %.1f ms | %.1f ms | %s | ≤ 1.3× |\n", overlay,
                overlayFloor, qPrintable(ratio(overlay, overlayFloor)));
    std::printf("| tick, Space on a focused item card to the first frame showing it | %.1f ms | %.1f ms | %s | ≤ 1.2× |\n", tick,
                tickFloor, qPrintable(ratio(tick, tickFloor)));
    if (!ok)
        std::fprintf(stderr, "bench_guard_overlay failed:\n%s\n", qPrintable(overlayOut));
    if (!tickOk)
        std::fprintf(stderr, "bench_tick failed:\n%s\n", qPrintable(tickOut));
    return 0;
}
