#pragma once

// The overlay watchdog. While the overlay covers every screen, a hung main thread would lock the
// user out of the desktop. A thread of its own pings the main thread every second; when the main
// thread has not answered for 10 seconds, it logs a fault, reports "guard_watchdog" to the
// backend, waits at most 3 seconds for that report and ends the process with _exit(1). The crash
// marker left behind keeps the guard off for the rest of the day.
//
// The overlay controller creates and starts one per showing and stops it when the overlay is
// down:
//
//   m_watchdog = std::make_unique<OverlayWatchdog>(
//       OverlayWatchdog::Mode::endsProcess(OverlayWatchdog::Report::withoutToken(*session->client())));
//   m_watchdog->start(); // before anything that could hang
//   m_watchdog->setReportToken(co_await store->token());
//   ...
//   m_watchdog.reset(); // stops it
//
// The report needs nothing of the main thread, which is the one that is stuck: it goes out on a
// thread of its own with its own event loop and network manager, from copies of the base URL,
// the token and the build number taken at creation.

#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Morvane {

class APIClient;

class OverlayWatchdog
{
public:
    // What the report needs of the backend client, copied while the main thread can reach it.
    // Holds the session token: never log it.
    struct Report
    {
        QUrl baseURL;
        std::optional<QString> token; // none (signed out): no report goes out
        QString buildNumber;

        // Reads the token from the client's store (awaited on the main thread).
        static QCoro::Task<Report> of(const APIClient &client);
        // The client's base URL and build number; the token comes later (setReportToken).
        static Report withoutToken(const APIClient &client);
    };

    // What a trip does beyond logging; fixed at creation.
    struct Mode
    {
        enum class Kind {
            endsProcess, // report, then end the process
            logsOnly,    // log, and trip again after the next answer and a new silence
        };

        Kind kind = Kind::logsOnly;
        std::optional<Report> report; // endsProcess only

        static Mode endsProcess(Report report) { return {Kind::endsProcess, std::move(report)}; }
        static Mode logsOnly() { return {Kind::logsOnly, std::nullopt}; }
    };

    // The real values by default; tests shorten them.
    struct Timing
    {
        std::chrono::milliseconds interval = std::chrono::seconds(1);       // between pings
        std::chrono::milliseconds threshold = std::chrono::seconds(10);     // silence that is a hang
        std::chrono::milliseconds reportWait = std::chrono::seconds(3);     // longest wait for the report
        std::chrono::milliseconds reportTimeout = std::chrono::seconds(2);  // the report's request time-out
    };

    // Ends the process with the status, at once and without clean-up (the marker file stays).
    // Unit tests give one that returns; the watchdog then ends its loop.
    using Exit = std::function<void(int status)>;
    static void endProcess(int status);

    // The name of the watchdog thread. Linux keeps the last 15 bytes of it as the thread's name.
    static QString threadName();

    // The real timing, ending the process for real.
    explicit OverlayWatchdog(Mode mode);
    OverlayWatchdog(Mode mode, Timing timing, Exit exit = endProcess);
    // Stops the watchdog; its thread ends on its own within one interval.
    ~OverlayWatchdog();
    OverlayWatchdog(const OverlayWatchdog &) = delete;
    OverlayWatchdog &operator=(const OverlayWatchdog &) = delete;

    // Once, right after creation, on the main thread; a watchdog is never restarted. Pings go to
    // the thread of the application object, which must exist.
    void start();
    // The loop ends at its next check; nothing waits for it.
    void stop();
    // The token for the report, read after the start (the keyring answers when it answers): a
    // report of `endsProcess` without a token of its own sends this one. Any thread.
    void setReportToken(std::optional<QString> token);

    const Mode &mode() const;

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the thread, which keeps it alive to its end
};

} // namespace Morvane
