// Confetti benchmark, run by hand: frames per second and CPU time of the burst at 1280×800 under
// the software renderer, against a baseline of the same window moving one rectangle, and the cost
// of one frame() call for all particles against a plain pass over them.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_confetti      (or under Xvfb for OpenGL)

#include "Morvane/TodayScreen/Confetti.h"
#include "Morvane/TodayScreen/ConfettiView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

struct Run
{
    double fps = 0;
    double cpu = 0; // CPU seconds per wall second
};

// Renders the window for `seconds` and counts its frames.
Run measure(QQuickWindow &window, double seconds)
{
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::afterRendering, &window, [&frames] { ++frames; }, Qt::DirectConnection);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("the window was never exposed: its frames cannot be counted");
    frames = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    // A real event loop, so idle time costs no CPU.
    QEventLoop loop;
    QTimer::singleShot(qint64(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    return {frames / elapsed, (cpuSeconds() - cpuStart) / elapsed};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariable("QT_QPA_PLATFORM") == u"offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const QSize size(1280, 800);
    const double span = 2.5; // inside the strips' lifetime

    // frame(): every particle, many times, at moments spread over the lifetime.
    Morvane::Confetti burst(false);
    constexpr int calls = 200000;
    double sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        const auto &strips = burst.frame(0.01 + 2.5 * (i % 1000) / 1000.0, size.width(), size.height());
        sink += strips.empty() ? 0 : strips.front().x;
    }
    const double frameNs = double(timer.nsecsElapsed()) / calls;
    timer.restart();
    for (int i = 0; i < calls; ++i) {
        for (const auto &p : burst.particles())
            sink += p.dx * (i % 7);
    }
    const double passNs = double(timer.nsecsElapsed()) / calls;

    // The baseline: one rectangle moving across the same window.
    Run baseline;
    {
        QQuickWindow window;
        window.resize(size);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nRectangle { width: 40; height: 40; color: \"red\"\n"
                          "NumberAnimation on x { from: 0; to: 1240; duration: 1000; loops: Animation.Infinite } }",
                          QUrl());
        std::unique_ptr<QQuickItem> mover(qobject_cast<QQuickItem *>(component.create()));
        mover->setParentItem(window.contentItem());
        baseline = measure(window, span);
    }

    Run confetti;
    {
        QQuickWindow window;
        window.resize(size);
        Morvane::ConfettiView view;
        view.setSize(QSizeF(size));
        view.setParentItem(window.contentItem()); // on screen: the burst starts
        confetti = measure(window, span);
    }

    std::printf("confetti at %dx%d, renderer %s\n", size.width(), size.height(),
                qPrintable(QQuickWindow::sceneGraphBackend().isEmpty() ? QStringLiteral("default")
                                                                       : QQuickWindow::sceneGraphBackend()));
    std::printf("  frame() for %d particles: %.0f ns a call (plain pass over them: %.0f ns, ratio %.1f)\n",
                Morvane::Confetti::burstCount, frameNs, passNs, frameNs / passNs);
    std::printf("  burst: %.1f frames/s, %.0f %% of a core (baseline %.1f frames/s, %.0f %%; ratio %.2f fps, %.2f CPU)\n",
                confetti.fps, confetti.cpu * 100, baseline.fps, baseline.cpu * 100, confetti.fps / baseline.fps,
                confetti.cpu / baseline.cpu);
    return sink == 42 ? 1 : 0;
}
