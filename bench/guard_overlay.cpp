// How long the overlay takes from the guard check's `open` to the first painted frame on every
// screen, against a minimal full-screen Qt Quick window per screen on the same display, in one
// run. Run it on the display to measure (Xvfb, a desktop, or the offscreen platform with a
// screen layout):
//
//   DISPLAY=:1 build/bench/bench_guard_overlay [rounds]
//
// Prints the median of each and their ratio, the share of the overlay's figure spent in `show`
// on the GUI thread, and the first open of the process apart (the engine and the QML types are
// made then); compare ratios, not absolute figures across runs.

#include "Morvane/Guard/OverlayController.h"
#include "Morvane/Guard/OverlayWindow.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Morvane;

namespace {

// Spins the event loop until every window has swapped a frame; the milliseconds since `clock`.
double untilPainted(const QList<QQuickWindow *> &windows, const QElapsedTimer &clock)
{
    int pending = int(windows.size());
    double last = 0;
    QList<QMetaObject::Connection> connections;
    for (QQuickWindow *window : windows) {
        auto painted = std::make_shared<bool>(false);
        connections.append(QObject::connect(window, &QQuickWindow::frameSwapped, window, [&, painted] {
            if (*painted)
                return;
            *painted = true;
            --pending;
            last = double(clock.nsecsElapsed()) / 1e6;
        }));
    }
    QElapsedTimer patience;
    patience.start();
    while (pending > 0 && patience.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (const auto &c : connections)
        QObject::disconnect(c);
    return pending == 0 ? last : -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double baselineRound()
{
    QElapsedTimer clock;
    clock.start();
    QList<QQuickWindow *> windows;
    for (QScreen *screen : QGuiApplication::screens()) {
        auto *window = new QQuickWindow;
        // The overlay window's flags: unmanaged on X11 as well.
        Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
        if (OverlayWindow::isX11())
            flags |= Qt::X11BypassWindowManagerHint;
        window->setFlags(flags);
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->setColor(QColor(0xfff6ec));
        auto *item = new QQuickItem(window->contentItem());
        item->setSize(screen->geometry().size());
        window->show();
        windows.append(window);
    }
    const double ms = untilPainted(windows, clock);
    qDeleteAll(windows);
    return ms;
}

struct OverlayFigures
{
    double firstFrameMs = -1;
    double showMs = -1; // of which in `show`, before the event loop runs
};

OverlayFigures overlayRound(OverlayController &controller)
{
    GuardStatus status;
    status.dayKey = QStringLiteral("2026-01-05");
    status.weekday = true;
    status.guardActive = true;
    QElapsedTimer clock;
    clock.start();
    OverlayFigures figures;
    if (!controller.show(status))
        return figures;
    figures.showMs = double(clock.nsecsElapsed()) / 1e6;
    figures.firstFrameMs = untilPainted(controller.windows(), clock);
    controller.close();
    QElapsedTimer settle;
    settle.start();
    while (!controller.windows().isEmpty() && settle.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir markers;
    PresentationFlags flags;
    OverlayController::Parts parts;
    parts.marker = GuardMarker{markers.path()};
    parts.presentation = &flags;
    parts.makeWatchdog = [] { return std::make_unique<OverlayWatchdog>(OverlayWatchdog::Mode::logsOnly()); };
    OverlayController controller(std::move(parts));

    QList<double> overlay;
    QList<double> inShow;
    QList<double> baseline;
    for (int i = 0; i < rounds; ++i) {
        baseline.append(baselineRound());
        const OverlayFigures figures = overlayRound(controller);
        overlay.append(figures.firstFrameMs);
        inShow.append(figures.showMs);
    }
    const double o = median(overlay);
    const double b = median(baseline);
    std::printf("screens: %lld, rounds: %d\n", qlonglong(QGuiApplication::screens().size()), rounds);
    std::printf("overlay, open to first frame on every screen: %.1f ms (median)\n", o);
    std::printf("minimal full-screen window per screen:        %.1f ms (median)\n", b);
    std::printf("ratio: %.2f\n", b > 0 ? o / b : 0.0);
    std::printf("overlay, of that in show on the GUI thread:   %.1f ms (median)\n", median(inShow));
    std::printf("first open in the process: overlay %.1f ms (%.1f ms in show), minimal window %.1f ms\n",
                overlay.constFirst(), inShow.constFirst(), baseline.constFirst());
    return o < 0 || b < 0 ? 1 : 0;
}
