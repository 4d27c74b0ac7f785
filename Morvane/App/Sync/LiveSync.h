#pragma once

#include "Morvane/App/Sync/RefreshStep.h"
#include "Platform/Clock.h"
#include "Platform/Waits.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Morvane {

class APIClient;
class LiveWake;

// Follows the backend's event stream ("/api/v1/events") for the life of the process: an event
// "day" brings the status item and the day up to date, so a partner's change shows at once.
// A connection that cannot be made or breaks is retried after a wait that depends on what went
// wrong; streams that end soon after they opened wait twice as long each time, up to the cap.
// Every sign-in or sign-out the client announces ends the connection (it carries the old
// token) and starts the next at once, with the attempts counted afresh. Main thread only.
class LiveSync : public QObject
{
    Q_OBJECT

public:
    // The stream's lines, taken apart and read one at a time.
    class LineReader
    {
    public:
        // A line that grows past this without a line end makes the stream unusable.
        static constexpr qsizetype maxLineLength = 1 << 20;

        void append(QByteArrayView bytes);
        // The next whole line without its line end; "\n", "\r\n" and "\r" all end a line.
        std::optional<QByteArray> nextLine();
        // At the end of the stream: the last line when it had no line end.
        std::optional<QByteArray> rest();
        // True when the line still open (after nextLine gave nothing) is too long.
        bool overflowed() const;

        // Handles one line; true when it calls for a refresh (a data line of the event "day").
        bool handle(QByteArrayView line);
        const std::optional<QByteArray> &eventName() const { return m_event; }

    private:
        QByteArray m_buffer;
        qsizetype m_read = 0;        // where the open line begins
        bool m_skipNewline = false;  // a "\r" ended the last line; a "\n" right after it belongs to it
        std::optional<QByteArray> m_event;
    };

    // How one connection ended.
    enum class Outcome {
        signedOut, // no token for the request
        refused,   // status 401 (the stream never signs out)
        notFound,  // status 404
        failed,    // any other failure before the stream was read
        ended,     // a connected stream reached its end
        broke,     // reading a connected stream failed
    };

    // Uniform over 0 to 1, both ends possible.
    using RandomUnit = std::function<double()>;

    static constexpr std::chrono::milliseconds signedOutWait = std::chrono::seconds(30);
    static constexpr std::chrono::milliseconds notFoundWait = std::chrono::seconds(600);
    static constexpr std::chrono::milliseconds reconnectWait = std::chrono::seconds(1);
    // A stream that lived at least this long ended normally; a shorter one is a quick end,
    // and quick ends in a row double the wait up to `quickEndCap`.
    static constexpr std::chrono::milliseconds longLivedStream = std::chrono::seconds(30);
    static constexpr std::chrono::milliseconds quickEndCap = std::chrono::seconds(30);

    // The wait before the next attempt, before jitter, after `outcome` with the attempt count
    // as it was: failures walk 1, 2, 5, 15, 30 s.
    static std::chrono::milliseconds baseWait(Outcome outcome, int attempts);
    static int attemptsAfter(Outcome outcome, int attempts);
    // The wait before jitter after the `quickEnds`-th quick end in a row (1 for the first):
    // 1, 2, 4, 8, 16, 30, 30 … s.
    static std::chrono::milliseconds quickEndWait(int quickEnds);
    // `base` times a factor from 0.8 (unit 0) to 1.2 (unit 1).
    static std::chrono::milliseconds jittered(std::chrono::milliseconds base, double unit);
    static double systemRandomUnit();

    // `client` and `network` must outlive the loop.
    LiveSync(APIClient *client, QNetworkAccessManager *network, QObject *parent = nullptr);
    ~LiveSync() override;

    void setWaits(Platform::WaitSource *waits) { m_waits = waits; }
    // The clock that says how long a stream lived. `clock` must outlive the loop.
    void setClock(const Platform::Clock *clock) { m_clock = clock; }
    void setRandomUnit(RandomUnit unit) { m_random = std::move(unit); }

    // The loop. After the first connection, every new one first runs both steps, to make up
    // for events missed meanwhile; so does every "day" event. `refreshStatusItem` may be
    // empty or do nothing once its owner is gone. A step or a connection that throws is logged
    // ("live step failed: …") and the loop goes on. Returns only after stop(); a second call
    // while one runs returns at once.
    QCoro::Task<> run(RefreshStep refreshStatusItem, RefreshStep refreshDay);
    // Ends the loop: as soon as the event loop turns during a wait or a read, after the step
    // during a refresh.
    void stop();
    bool isRunning() const { return m_running; }

private:
    struct Steps
    {
        RefreshStep statusItem;
        RefreshStep day;
    };
    QCoro::Task<std::optional<Outcome>> connectOnce(Steps steps, bool refreshOnConnect);
    QCoro::Task<std::optional<Outcome>> read(QPointer<QNetworkReply> reply, LiveWake *wake, Steps steps);
    // False when stopped during the wait (or the object is gone).
    QCoro::Task<bool> pause(std::chrono::milliseconds wait);
    static QCoro::Task<> refresh(Steps steps);
    // A sign-in or sign-out: the connection ends, a wait is cut short.
    void restart();

    QPointer<APIClient> m_client;
    QPointer<QNetworkAccessManager> m_network;
    Platform::WaitSource *m_waits = &Platform::WaitSource::system();
    RandomUnit m_random = &LiveSync::systemRandomUnit;
    const Platform::Clock *m_clock = &Platform::Clock::system();
    bool m_running = false;
    bool m_stopped = false;
    quint64 m_signIns = 0; // sign-in changes seen so far
    QPointer<QNetworkReply> m_reply; // the connection, while one is made or read
    std::optional<std::chrono::milliseconds> m_connectedAt; // when the last stream opened
    LiveWake *m_wake = nullptr; // what the loop is suspended on, while it is (resumed queued)
};

} // namespace Morvane
