#include "GuardWatchdog.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

Q_LOGGING_CATEGORY(lcGuardWatchdog, "guard-watchdog")

using Millis = std::chrono::milliseconds;

// Seconds awake: time asleep never counts as a hang.
Millis uptime() { return Platform::Clock::system().monotonic(); }

void nameThisThread()
{
    const QByteArray name = OverlayWatchdog::threadName().toUtf8();
    pthread_setname_np(pthread_self(), name.right(15).constData());
}

// Posts the client event "guard_watchdog" with the headers of an authenticated client request,
// on the calling thread with an event loop and a network manager of its own; returns once the
// request has ended, which its time-out bounds. Without a token nothing is sent, as the client
// would send nothing.
void sendReport(const OverlayWatchdog::Report &report, Millis timeout)
{
    if (!report.token)
        return;
    QNetworkRequest request;
    try {
        request = APIClient::prepare(APIClient::requestURL(report.baseURL, u"/api/v1/client-event"_s), timeout);
    } catch (const APIError &) {
        return;
    }
    APIClient::fillHeaders(request, report.token, report.buildNumber);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    const QByteArray body = QJsonDocument(ClientEventBody{wireText(ClientEventKind::guardWatchdog)}.encode())
                                .toJson(QJsonDocument::Compact);

    QNetworkAccessManager network;
    QEventLoop loop;
    const std::unique_ptr<QNetworkReply> reply(network.post(request, body));
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
}

} // namespace

struct OverlayWatchdog::State
{
    State(Mode mode, Timing timing, Exit exit)
        : mode(std::move(mode))
        , timing(timing)
        , exit(std::move(exit))
    {
    }

    const Mode mode;
    const Timing timing;
    const Exit exit;

    // Guards the three fields below; never held across the wait, a log line, a post or the report.
    std::mutex lock;
    std::condition_variable wake; // stop cuts the wait between two pings short
    Millis lastAnswer = uptime(); // when the main thread last answered a ping
    bool running = false;         // the loop goes on while set
    bool tripped = false;         // a trip happened and no answer came since
    std::optional<QString> lateToken; // the report's token, handed in after the start

    // On the main thread.
    void answer()
    {
        std::lock_guard guard(lock);
        lastAnswer = uptime();
        tripped = false;
    }

    void loop(const std::shared_ptr<State> &self);
    void trip(Millis silence);
};

void OverlayWatchdog::State::loop(const std::shared_ptr<State> &self)
{
    nameThisThread();
    for (;;) {
        {
            std::lock_guard guard(lock);
            if (!running)
                return;
        }
        // Pings posted while the main thread is stuck queue up; each clears the trip once it runs.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [self] { self->answer(); }, Qt::QueuedConnection);
        {
            std::unique_lock guard(lock);
            wake.wait_for(guard, timing.interval, [this] { return !running; });
        }
        Millis last{};
        bool alreadyTripped = false;
        {
            std::lock_guard guard(lock);
            last = lastAnswer;
            alreadyTripped = tripped;
        }
        const Millis now = uptime();
        bool stillRunning = false;
        {
            std::lock_guard guard(lock);
            stillRunning = running;
        }
        if (stillRunning && !alreadyTripped && now - last >= timing.threshold)
            trip(now - last);
    }
}

void OverlayWatchdog::State::trip(Millis silence)
{
    {
        std::lock_guard guard(lock);
        tripped = true;
    }
    qCCritical(lcGuardWatchdog, "Main thread did not answer for %lld s while the guard was up",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(silence).count()));
    if (mode.kind == Mode::Kind::logsOnly)
        return;

    // The report runs on a thread of its own; the process ends when it is done, or when the
    // wait runs out, whichever comes first.
    const auto deadline = std::chrono::steady_clock::now() + timing.reportWait;
    auto reported = std::make_shared<std::binary_semaphore>(0);
    Report report = mode.report.value_or(Report());
    if (!report.token) {
        std::lock_guard guard(lock);
        report.token = lateToken;
    }
    try {
        std::thread([report = std::move(report), timeout = timing.reportTimeout, reported] {
            sendReport(report, timeout);
            reported->release();
        }).detach();
        reported->try_acquire_until(deadline);
    } catch (const std::system_error &) {
        // No thread for the report: end without it.
    }
    exit(1);

    // Only an exit given by a test returns: this watchdog has done its work.
    std::lock_guard guard(lock);
    running = false;
}

QCoro::Task<OverlayWatchdog::Report> OverlayWatchdog::Report::of(const APIClient &client)
{
    Report report{client.baseURL(), std::nullopt, client.buildNumber()};
    const std::shared_ptr<TokenStore> store = client.tokenStore();
    report.token = co_await store->token();
    co_return report;
}

OverlayWatchdog::Report OverlayWatchdog::Report::withoutToken(const APIClient &client)
{
    return Report{client.baseURL(), std::nullopt, client.buildNumber()};
}

void OverlayWatchdog::setReportToken(std::optional<QString> token)
{
    std::lock_guard guard(m_state->lock);
    m_state->lateToken = std::move(token);
}

void OverlayWatchdog::endProcess(int status) { ::_exit(status); }

QString OverlayWatchdog::threadName() { return QStringLiteral(MORVANE_BUNDLE_ID ".guard-watchdog"); }

OverlayWatchdog::OverlayWatchdog(Mode mode) : OverlayWatchdog(std::move(mode), Timing()) {}

OverlayWatchdog::OverlayWatchdog(Mode mode, Timing timing, Exit exit)
    : m_state(std::make_shared<State>(std::move(mode), timing, std::move(exit)))
{
}

OverlayWatchdog::~OverlayWatchdog() { stop(); }

void OverlayWatchdog::start()
{
    {
        std::lock_guard guard(m_state->lock);
        m_state->running = true;
        m_state->lastAnswer = uptime();
        m_state->tripped = false;
    }
    std::thread([state = m_state] { state->loop(state); }).detach();
}

void OverlayWatchdog::stop()
{
    {
        std::lock_guard guard(m_state->lock);
        m_state->running = false;
    }
    m_state->wake.notify_all();
}

const OverlayWatchdog::Mode &OverlayWatchdog::mode() const { return m_state->mode; }

} // namespace Morvane
