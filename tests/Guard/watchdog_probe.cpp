// Helper of Guard.WatchdogProcess: starts the overlay watchdog the way the overlay controller
// does, from a signed-in backend client, keeps its main thread answering for a while, then
// blocks it for good and leaves the end of the process to the watchdog.
//   watchdog_probe <base URL> <token> <answering ms> [<interval> <threshold> <report wait> <report timeout>]
// Times in milliseconds; without the last four the watchdog's own timing holds. Prints
// "blocking" on stdout when the main thread stops answering.

#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace Morvane;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 8)
        return 2;
    const auto ms = [&](int i) { return std::chrono::milliseconds(args.at(i).toLongLong()); };

    QNetworkAccessManager network;
    auto store = std::make_shared<KeychainTokenStore>(std::make_shared<InMemoryKeychain>());
    QCoro::waitFor(store->save(args.at(2)));
    const APIClient client(QUrl(args.at(1)), &network, store, std::nullopt);

    const auto mode = OverlayWatchdog::Mode::endsProcess(QCoro::waitFor(OverlayWatchdog::Report::of(client)));
    auto watchdog = args.size() == 8
                        ? std::make_unique<OverlayWatchdog>(mode, OverlayWatchdog::Timing{ms(4), ms(5), ms(6), ms(7)})
                        : std::make_unique<OverlayWatchdog>(mode);
    watchdog->start();

    QTimer::singleShot(ms(3), [] {
        std::fputs("blocking\n", stdout);
        std::fflush(stdout);
        for (;;)
            pause();
    });
    app.exec();
    return 3; // the watchdog did not end the process
}
