// morvane-fake-backend: a small stateful backend on 127.0.0.1 for running Morvane locally and
// for end-to-end tests. One pair of partners lives in memory until the process ends; the
// second partner (Ben) acts on his own through the day.
//
//   morvane-fake-backend [--guard] [--no-pack] [--now ISO] [--password TEXT] [--test-control]
//                        [--hostile SEED] PORT
//
//   PORT            0 picks a free port; the line "listening on …" names it
//   --guard         the guard is active (also at the weekend) until a pack, skip, day off or sickness
//   --no-pack       today starts without a pack
//   --now ISO       the clock starts at this instant (e.g. 2026-03-02T07:00:00Z) and runs on
//   --password TEXT both partners' password (default: the MORVANE_FAKE_PASSWORD environment
//                   variable, else "morvane")
//   --test-control  for tests: POST /test/clock ({"now": ISO} or {"advanceSeconds": n}) moves
//                   the clock, POST /test/partner/step plays the partner's next step; the
//                   partner then acts only on such a request, not over time; POST /test/hostile
//                   ({"on": true|false}) turns the hostile answers on and off and tells how many
//                   answers were spoilt so far ({"on": …, "spoilt": n}); GET /test/today/0
//                   (or /1, the partner) reads that player's stored day
//   --hostile SEED  answers go wrong on purpose (random statuses, cut, oversized, wrong types,
//                   dripped, dropped; the event stream floods, stalls, breaks): see Hostility.h
//
// Every change, the partner's included, and the turn of the day at 04:00 Berlin time reach the
// streams of /api/v1/events as an event "day" whose data names it: {"change": …, "dayKey": …}.

#include "Calendar.h"
#include "Hostility.h"
#include "Pair.h"

#include "Platform/Json.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Small replies go out at once rather than waiting for the peer's delayed acknowledgement.
#define CPPHTTPLIB_TCP_NODELAY true
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;
using namespace FakeBackendTool;

namespace {

struct Stream
{
    int player = 0;
    std::deque<std::string> queue;
};

// The backend's clock: the system clock moved by an offset that tests may set.
class Clock
{
public:
    explicit Clock(const std::optional<QDateTime> &start)
    {
        if (start)
            set(*start);
    }
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addMSecs(m_offset.load()); }
    void set(const QDateTime &instant) { m_offset = QDateTime::currentDateTimeUtc().msecsTo(instant); }
    void advance(qint64 seconds) { m_offset += seconds * 1000; }

private:
    std::atomic<qint64> m_offset{0};
};

struct Settings
{
    int port = -1;
    Options options;
    std::optional<QDateTime> start;
    bool testControl = false;
    std::optional<quint32> hostileSeed;
    QString password = qEnvironmentVariable("MORVANE_FAKE_PASSWORD", u"morvane"_s);
};

class Backend
{
public:
    explicit Backend(const Settings &settings)
        : m_testControl(settings.testControl),
          m_hostility(settings.hostileSeed ? std::optional<Hostility>(Hostility(*settings.hostileSeed)) : std::nullopt),
          m_hostile(settings.hostileSeed.has_value()),
          m_clock(settings.start),
          m_pair(Account{u"anna"_s, settings.password, u"Anna"_s}, Account{u"ben"_s, settings.password, u"Ben"_s},
                 [this] { return m_clock.now(); }, settings.options)
    {
        const auto dispatch = [this](const httplib::Request &req, httplib::Response &res) { handle(req, res); };
        m_server.Get(".*", dispatch);
        m_server.Post(".*", dispatch);
        m_server.Put(".*", dispatch);
        m_server.Delete(".*", dispatch);
        // Every open event stream holds a worker.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(32); };
        m_server.set_payload_max_length(8 * 1024 * 1024);
    }

    Clock &clock() { return m_clock; }

    int bind(int port)
    {
        if (port == 0)
            return m_server.bind_to_any_port("127.0.0.1");
        return m_server.bind_to_port("127.0.0.1", port) ? port : -1;
    }

    bool listen()
    {
        std::thread script;
        if (!m_testControl) {
            // The partner lives his day: every step whose time has come is played.
            script = std::thread([this] {
                std::unique_lock lock(m_mutex);
                QString day = m_pair.todayKey();
                do {
                    // At 04:00 a new day begins: both streams hear of it.
                    if (day != m_pair.todayKey()) {
                        day = m_pair.todayKey();
                        m_pair.clockMoved();
                        Reply turned;
                        turned.changedFor = {0, 1};
                        turned.change = u"new_day"_s;
                        announce(turned);
                    }
                    for (const Reply &reply : m_pair.playDuePartnerSteps())
                        announce(reply);
                    m_changed.notify_all();
                } while (!m_stopped.wait_for(lock, std::chrono::seconds(2), [this] { return m_stopping; }));
            });
        }
        const bool ok = m_server.listen_after_bind();
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stopped.notify_all();
        if (script.joinable())
            script.join();
        return ok;
    }

private:
    void handle(const httplib::Request &req, httplib::Response &res)
    {
        Request request;
        request.method = QByteArray::fromStdString(req.method);
        request.path = QString::fromStdString(req.path);
        request.authorization = QByteArray::fromStdString(req.get_header_value("Authorization"));
        request.body = QByteArray::fromStdString(req.body);
        request.contentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));

        if (request.method == "GET" && request.path == u"/api/v1/events") {
            std::optional<int> player;
            bool refused = false;
            {
                std::lock_guard lock(m_mutex);
                player = m_pair.playerFor(request.authorization);
                refused = m_hostility && m_hostile && m_hostility->refuseStream();
            }
            if (refused) {
                ++m_spoilt;
                std::printf("GET /api/v1/events -> 503, spoilt\n");
                std::fflush(stdout);
                res.status = 503;
                return;
            }
            if (player) {
                openStream(*player, res);
                return;
            }
        }

        Reply reply;
        Mischief mischief;
        {
            std::lock_guard lock(m_mutex);
            const bool forTests = m_testControl && request.path.startsWith(u"/test/");
            reply = forTests ? control(request) : m_pair.handle(request);
            announce(reply);
            if (!forTests && m_hostility && m_hostile)
                mischief = m_hostility->spoil(reply);
            if (mischief.kind != Mischief::Kind::None)
                ++m_spoilt;
        }
        m_changed.notify_all();
        if (mischief.kind != Mischief::Kind::None) {
            std::printf("%s %s -> %d, spoilt (%d)\n", req.method.c_str(), req.path.c_str(), mischief.status,
                        int(mischief.kind));
            std::fflush(stdout);
            spoil(mischief, res);
            return;
        }
        std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), reply.status);
        std::fflush(stdout);
        res.status = reply.status;
        if (!reply.body.isEmpty())
            res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }

    // Sends a hostile answer.
    static void spoil(const Mischief &mischief, httplib::Response &res)
    {
        res.status = mischief.status;
        const auto body = std::make_shared<std::string>(mischief.body.toStdString());
        const std::string type = mischief.contentType.toStdString();
        switch (mischief.kind) {
        case Mischief::Kind::Drip: {
            const int piece = mischief.dripPieceBytes;
            const int pause = mischief.dripPauseMs;
            const auto started = std::chrono::steady_clock::now();
            res.set_content_provider(body->size(), type.c_str(),
                                     [body, piece, pause, started](size_t offset, size_t, httplib::DataSink &sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                         // A worker is not held for ever: after a while the drip breaks off.
                                         if (std::chrono::steady_clock::now() - started > std::chrono::seconds(8))
                                             return false;
                                         const size_t n = std::min(size_t(piece), body->size() - offset);
                                         return sink.write(body->data() + offset, n);
                                     });
            return;
        }
        case Mischief::Kind::Drop:
            // The length promised, half of it sent, then the connection is gone.
            res.set_content_provider(body->size() + 16, type.c_str(), [body](size_t offset, size_t, httplib::DataSink &sink) {
                if (offset == 0 && !body->empty())
                    sink.write(body->data(), body->size() / 2);
                return false;
            });
            return;
        default:
            if (!body->empty())
                res.set_content(*body, type);
        }
    }

    // The test-only control path. Under m_mutex.
    Reply control(const Request &request)
    {
        const auto answer = [](int status, const QJsonObject &body) {
            Reply reply;
            reply.status = status;
            reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
            return reply;
        };
        if (request.method == "POST" && request.path == u"/test/clock") {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const QString before = m_pair.todayKey();
            if (body.contains(u"now"_s)) {
                const QDateTime now = QDateTime::fromString(body.value(u"now"_s).toString(), Qt::ISODateWithMs);
                if (!now.isValid())
                    return answer(400, {{u"error"_s, u"bad_request"_s}, {u"message"_s, u"Kein Zeitpunkt."_s}});
                m_clock.set(now);
            } else {
                m_clock.advance(body.value(u"advanceSeconds"_s).toInteger());
            }
            m_pair.clockMoved();
            Reply reply = answer(200, {{u"now"_s, m_clock.now().toString(Qt::ISODate)}, {u"dayKey"_s, m_pair.todayKey()}});
            if (before != m_pair.todayKey()) {
                reply.changedFor = {0, 1};
                reply.change = u"new_day"_s;
            }
            return reply;
        }
        if (request.method == "POST" && request.path == u"/test/hostile") {
            if (!m_hostility)
                return answer(409, {{u"error"_s, u"not_hostile"_s}, {u"message"_s, u"Ohne --hostile gestartet."_s}});
            m_hostile = QJsonDocument::fromJson(request.body).object().value(u"on"_s).toBool();
            return answer(200, {{u"on"_s, m_hostile.load()}, {u"spoilt"_s, m_spoilt.load()}});
        }
        if (request.method == "POST" && request.path == u"/test/partner/step") {
            if (auto reply = m_pair.playNextPartnerStep())
                return *reply;
            return answer(409, {{u"error"_s, u"script_done"_s}, {u"message"_s, u"Der Tag des Partners ist durchgespielt."_s}});
        }
        if (request.method == "GET" && (request.path == u"/test/today/0" || request.path == u"/test/today/1"))
            return answer(200, m_pair.storedToday(request.path.endsWith(u'1') ? 1 : 0));
        return answer(404, {{u"error"_s, u"not_found"_s}, {u"message"_s, u"Unbekannter Pfad."_s}});
    }

    // Under m_mutex.
    void announce(const Reply &reply)
    {
        if (reply.changedFor.isEmpty())
            return;
        const QJsonObject data{{u"dayKey"_s, m_pair.todayKey()}, {u"change"_s, reply.change}};
        const std::string event =
            "event: day\ndata: " + QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString() + "\n\n";
        for (const auto &stream : m_streams) {
            if (reply.changedFor.contains(stream->player))
                stream->queue.push_back(event);
        }
    }

    void openStream(int player, httplib::Response &res)
    {
        auto stream = std::make_shared<Stream>();
        stream->player = player;
        {
            std::lock_guard lock(m_mutex);
            m_streams.push_back(stream);
        }
        std::printf("GET /api/v1/events -> stream of player %d\n", player);
        std::fflush(stdout);
        res.status = 200;
        res.set_header("Cache-Control", "no-cache");
        res.set_chunked_content_provider(
            "text/event-stream",
            [this, stream](size_t, httplib::DataSink &sink) {
                std::unique_lock lock(m_mutex);
                if (m_hostility && m_hostile) {
                    const auto turn = std::chrono::milliseconds(m_hostility->streamTurnMs());
                    m_changed.wait_for(lock, turn, [&] { return !stream->queue.empty(); });
                    const StreamMischief mischief = m_hostility->spoilStream(m_pair.todayKey().toStdString());
                    lock.unlock();
                    switch (mischief.kind) {
                    case StreamMischief::Kind::Break:
                        return false;
                    case StreamMischief::Kind::Stall:
                        std::this_thread::sleep_for(std::chrono::milliseconds(mischief.stallMs));
                        break;
                    case StreamMischief::Kind::None:
                        break;
                    default:
                        if (!sink.write(mischief.chunk.data(), mischief.chunk.size()))
                            return false;
                    }
                    lock.lock();
                }
                // A comment line now and then keeps the client's transfer time-out from firing.
                else if (!m_changed.wait_for(lock, std::chrono::seconds(15), [&] { return !stream->queue.empty(); }))
                    stream->queue.push_back(": ping\n\n");
                while (!stream->queue.empty()) {
                    const std::string chunk = stream->queue.front();
                    stream->queue.pop_front();
                    lock.unlock();
                    if (!sink.write(chunk.data(), chunk.size()))
                        return false;
                    lock.lock();
                }
                return true;
            },
            [this, stream](bool) {
                std::lock_guard lock(m_mutex);
                m_streams.remove(stream);
            });
    }

    bool m_testControl = false;
    std::optional<Hostility> m_hostility; // under m_mutex
    std::atomic<bool> m_hostile{false};
    std::atomic<qint64> m_spoilt{0};
    Clock m_clock;
    httplib::Server m_server;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    Pair m_pair;
    std::list<std::shared_ptr<Stream>> m_streams;
};

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [--guard] [--no-pack] [--now ISO] [--password TEXT] [--test-control] [--hostile SEED] PORT   (0 picks a free port)\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--guard") {
            settings.options.guard = true;
            settings.options.packToday = false;
        } else if (arg == "--no-pack") {
            settings.options.packToday = false;
        } else if (arg == "--test-control") {
            settings.testControl = true;
        } else if (arg == "--hostile" && i + 1 < argc) {
            bool ok = false;
            settings.hostileSeed = QByteArray(argv[++i]).toUInt(&ok);
            if (!ok)
                return usage(argv[0]);
        } else if (arg == "--password" && i + 1 < argc) {
            settings.password = QString::fromUtf8(argv[++i]);
            if (settings.password.isEmpty())
                return usage(argv[0]);
        } else if (arg == "--now" && i + 1 < argc) {
            settings.start = QDateTime::fromString(QString::fromUtf8(argv[++i]), Qt::ISODateWithMs);
            if (!settings.start->isValid()) {
                std::fprintf(stderr, "morvane-fake-backend: not an ISO 8601 instant: %s\n", argv[i]);
                return 2;
            }
        } else if (settings.port < 0 && !arg.startsWith('-')) {
            bool ok = false;
            settings.port = arg.toInt(&ok);
            if (!ok || settings.port < 0 || settings.port > 65535) {
                std::fprintf(stderr, "morvane-fake-backend: not a port: %s\n", argv[i]);
                return 2;
            }
        } else {
            return usage(argv[0]);
        }
    }
    if (settings.port < 0)
        return usage(argv[0]);

    Backend backend(settings);
    const int bound = backend.bind(settings.port);
    if (bound <= 0) {
        std::fprintf(stderr, "morvane-fake-backend: cannot listen on 127.0.0.1:%d\n", settings.port);
        return 1;
    }
    std::printf("morvane-fake-backend: listening on http://127.0.0.1:%d\n", bound);
    // The demo password is named; one that was given is not repeated into the log.
    if (settings.password == u"morvane"_s)
        std::printf("morvane-fake-backend: sign in as \"anna\" or \"ben\", password \"morvane\"; Ben acts through his day\n");
    else
        std::printf("morvane-fake-backend: sign in as \"anna\" or \"ben\" with the password given; Ben acts through his day\n");
    std::fflush(stdout);
    return backend.listen() ? 0 : 1;
}
