// morvane-fake-backend: a small stateful backend on 127.0.0.1 for running Morvane locally and
// for end-to-end tests. One pair of partners lives in memory until the process ends.
//
//   morvane-fake-backend [--guard] PORT   (0 picks a free port; the line "listening on …" names it)
//   --guard: the guard is active every day, the weekend too, until a pack, skip or day off

#include "Pair.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <httplib.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace FakeBackendTool;

namespace {

struct Stream
{
    int player = 0;
    std::deque<std::string> queue;
};

class Backend
{
public:
    explicit Backend(bool guardEveryDay)
        : m_pair(Account{u"anna"_s, u"morvane"_s, u"Anna"_s}, Account{u"ben"_s, u"morvane"_s, u"Ben"_s},
                 [] { return QDateTime::currentDateTimeUtc(); })
    {
        m_pair.setGuardEveryDay(guardEveryDay);
        const auto dispatch = [this](const httplib::Request &req, httplib::Response &res) { handle(req, res); };
        m_server.Get(".*", dispatch);
        m_server.Post(".*", dispatch);
        m_server.Put(".*", dispatch);
        m_server.Delete(".*", dispatch);
        // Every open event stream holds a worker.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    }

    int bind(int port)
    {
        if (port == 0)
            return m_server.bind_to_any_port("127.0.0.1");
        return m_server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    bool listen() { return m_server.listen_after_bind(); }

private:
    void handle(const httplib::Request &req, httplib::Response &res)
    {
        Request request;
        request.method = QByteArray::fromStdString(req.method);
        request.path = QString::fromStdString(req.path);
        request.authorization = QByteArray::fromStdString(req.get_header_value("Authorization"));
        request.body = QByteArray::fromStdString(req.body);

        if (request.method == "GET" && request.path == u"/api/v1/events") {
            std::optional<int> player;
            {
                std::lock_guard lock(m_mutex);
                player = m_pair.playerFor(request.authorization);
            }
            if (player) {
                openStream(*player, res);
                return;
            }
        }

        Reply reply;
        {
            std::lock_guard lock(m_mutex);
            reply = m_pair.handle(request);
            for (const int player : reply.changedFor)
                announce(player, "event: day\ndata: {\"dayKey\":\"" + m_pair.todayKey().toStdString() + "\"}\n\n");
        }
        m_changed.notify_all();
        std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), reply.status);
        std::fflush(stdout);
        res.status = reply.status;
        if (!reply.body.isEmpty())
            res.set_content(reply.body.toStdString(), "application/json");
    }

    // Under m_mutex.
    void announce(int player, const std::string &event)
    {
        for (const auto &stream : m_streams) {
            if (stream->player == player)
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
                // A comment line now and then keeps the client's transfer time-out from firing.
                if (!m_changed.wait_for(lock, std::chrono::seconds(15), [&] { return !stream->queue.empty(); }))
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

    httplib::Server m_server;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Pair m_pair;
    std::list<std::shared_ptr<Stream>> m_streams;
};

} // namespace

int main(int argc, char **argv)
{
    const bool guard = argc == 3 && QByteArray(argv[1]) == "--guard";
    if (argc != 2 && !guard) {
        std::fprintf(stderr, "usage: %s [--guard] PORT   (0 picks a free port)\n", argv[0]);
        return 2;
    }
    const char *portText = argv[argc - 1];
    bool ok = false;
    const int port = QByteArray(portText).toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "morvane-fake-backend: not a port: %s\n", portText);
        return 2;
    }

    Backend backend(guard);
    const int bound = backend.bind(port);
    if (bound <= 0) {
        std::fprintf(stderr, "morvane-fake-backend: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("morvane-fake-backend: listening on http://127.0.0.1:%d\n", bound);
    std::printf("morvane-fake-backend: sign in as \"anna\" or \"ben\", password \"morvane\"\n");
    std::fflush(stdout);
    return backend.listen() ? 0 : 1;
}
