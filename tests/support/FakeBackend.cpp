/*
 * Runs a scripted HTTP server on a free loopback port, inside the test's own process. Requests
 * arrive on httplib's threads, where State::handle logs them and answers from a registered route,
 * an event stream or a 404. The test's thread changes routes, pushes stream lines and reads the
 * log through FakeBackend, so both sides meet in State under one mutex. The condition variable
 * wakes delayed replies and idle streams when lines arrive or the server shuts down.
 */
#include "FakeBackend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <thread>

namespace {

// One open connection, shared by State::streams and the two callbacks httplib holds for it. It has
// no lock of its own: both fields are guarded by State::mutex.
struct Stream
{
    std::deque<QByteArray> queue;
    bool closed = false;
};

} // namespace

// The mutex guards what is declared below it. Server, thread and port are set up by the
// constructor before the test can use them.
struct FakeBackend::State
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::map<std::pair<QByteArray, QString>, Handler> routes;
    QList<Request> log;

    QString streamPath;
    std::deque<QByteArray> pending; // pushed while no stream was open
    std::list<std::shared_ptr<Stream>> streams;
    // Only ever goes up, so a reconnect shows here even after the earlier stream has left the
    // list.
    int streamConnections = 0;

    void handle(const httplib::Request &req, httplib::Response &res);
    void startStream(httplib::Response &res);
};

// Tells a missing header from one sent with an empty value; header() returns an empty array for
// both.
bool FakeBackend::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// With duplicate names, the first match in the list wins.
QByteArray FakeBackend::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void FakeBackend::State::handle(const httplib::Request &req, httplib::Response &res)
{
    Request request;
    request.method = QByteArray::fromStdString(req.method);
    // Routes match the path as it came on the wire, still percent-encoded, so that an escaped
    // "/" stays inside its segment.
    const auto q = req.target.find('?');
    // A target of "/a%2Fb?x=1" gives the path "/a%2Fb" and the query "x=1". Without a "?", q is
    // npos and substr takes the whole target.
    request.path = QString::fromStdString(req.target.substr(0, q));
    if (q != std::string::npos)
        request.query = QString::fromStdString(req.target.substr(q + 1));
    for (const auto &[key, value] : req.headers) {
        // httplib adds these itself; they did not come from the client.
        if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT")
            continue;
        request.headers.append({QByteArray::fromStdString(key), QByteArray::fromStdString(value)});
    }
    request.body = QByteArray::fromStdString(req.body);

    Handler handler;
    bool isStream = false;
    {
        // The handler is copied out and called after the lock is released, so it may itself call
        // push() or requests() without deadlock. As logging comes first, it finds its own request
        // in the log. A route also wins over the stream path.
        std::lock_guard lock(mutex);
        log.append(request);
        const auto it = routes.find({request.method, request.path});
        if (it != routes.end())
            handler = it->second;
        else
            isStream = request.method == "GET" && request.path == streamPath && !streamPath.isEmpty();
    }

    if (isStream) {
        startStream(res);
        return;
    }

    Reply reply = handler ? handler(request)
                          : FakeBackend::error(404, QStringLiteral("not_found"), QStringLiteral("Unbekannter Pfad."));
    if (reply.delay.count() > 0) {
        std::unique_lock lock(mutex);
        // Only stopping ends the delay early; a push() also notifies, but the predicate sends the
        // wait back to sleep.
        changed.wait_for(lock, reply.delay, [this] { return stopping; });
    }
    res.status = reply.status;
    for (const auto &[key, value] : reply.headers)
        res.set_header(key.toStdString(), value.toStdString());
    res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
}

void FakeBackend::State::startStream(httplib::Response &res)
{
    auto stream = std::make_shared<Stream>();
    {
        std::lock_guard lock(mutex);
        // The first stream to open takes all the waiting lines. Doing this and joining the list
        // under one lock means no push() can fall between the two and lose its line.
        stream->queue.swap(pending);
        streams.push_back(stream);
        ++streamConnections;
    }
    res.status = 200;
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream",
        [this, stream](size_t, httplib::DataSink &sink) {
            std::unique_lock lock(mutex);
            // The time limit makes an idle stream return to httplib about every 100 ms with
            // nothing written, instead of blocking here until the next line.
            changed.wait_for(lock, std::chrono::milliseconds(100),
                             [&] { return stopping || stream->closed || !stream->queue.empty(); });
            while (!stream->queue.empty()) {
                const QByteArray line = stream->queue.front() + '\n';
                stream->queue.pop_front();
                // Writing can block on a slow client, so the lock is dropped meanwhile. The line
                // was copied and popped before that, because push() may change the queue during
                // the write.
                lock.unlock();
                if (!sink.write(line.constData(), size_t(line.size())))
                    return false;
                lock.lock();
            }
            // Checked after the queue is drained, so lines pushed before closeStreams() still go
            // out ahead of the end.
            if (stopping || stream->closed) {
                lock.unlock();
                sink.done();
            }
            return true;
        },
        [this, stream](bool) {
            std::lock_guard lock(mutex);
            streams.remove(stream);
        });
}

FakeBackend::FakeBackend() : m_state(std::make_shared<State>())
{
    // The callbacks take a plain pointer: a shared_ptr stored in the server, which State owns,
    // would keep State alive forever.
    State *s = m_state.get();
    const auto dispatch = [s](const httplib::Request &req, httplib::Response &res) { s->handle(req, res); };
    s->server.Get(".*", dispatch);
    s->server.Post(".*", dispatch);
    s->server.Put(".*", dispatch);
    s->server.Delete(".*", dispatch);
    s->server.Patch(".*", dispatch);
    // One request per connection: a kept-alive idle connection would hold up stop() for its whole time-out.
    s->server.set_keep_alive_max_count(1);
    s->port = s->server.bind_to_any_port("127.0.0.1");
    if (s->port <= 0)
        qFatal("FakeBackend: cannot bind to 127.0.0.1");
    s->thread = std::thread([s] { s->server.listen_after_bind(); });
    // Returns only once the server is listening, so that stop() in the destructor has a running
    // server to end.
    while (!s->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The flags are set and the waiters woken before stop(), so that delayed replies and streams
// finish promptly. The join must come before State goes, as the thread uses it through a plain
// pointer.
FakeBackend::~FakeBackend()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        for (auto &stream : m_state->streams)
            stream->closed = true;
    }
    m_state->changed.notify_all();
    m_state->server.stop();
    if (m_state->thread.joinable())
        m_state->thread.join();
}

QUrl FakeBackend::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_state->port)); }

int FakeBackend::port() const { return m_state->port; }

FakeBackend::Reply FakeBackend::json(int status, QByteArray body)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

FakeBackend::Reply FakeBackend::error(int status, const QString &code, const QString &message)
{
    const QJsonObject body{{QStringLiteral("error"), code}, {QStringLiteral("message"), message}};
    return json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

void FakeBackend::on(const QByteArray &method, const QString &path, Reply reply)
{
    // The explicit Handler picks the other overload. The reply is held by value and given again
    // for each request.
    on(method, path, Handler([reply](const Request &) { return reply; }));
}

void FakeBackend::on(const QByteArray &method, const QString &path, Handler handler)
{
    std::lock_guard lock(m_state->mutex);
    m_state->routes[{method, path}] = std::move(handler);
}

void FakeBackend::remove(const QByteArray &method, const QString &path)
{
    std::lock_guard lock(m_state->mutex);
    m_state->routes.erase({method, path});
}

QList<FakeBackend::Request> FakeBackend::requests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->log;
}

QList<FakeBackend::Request> FakeBackend::requests(const QByteArray &method, const QString &path) const
{
    QList<Request> out;
    std::lock_guard lock(m_state->mutex);
    for (const auto &r : m_state->log) {
        if (r.method == method && r.path == path)
            out.append(r);
    }
    return out;
}

int FakeBackend::count(const QByteArray &method, const QString &path) const
{
    return int(requests(method, path).size());
}

void FakeBackend::clearLog()
{
    std::lock_guard lock(m_state->mutex);
    m_state->log.clear();
}

// There is one stream path at a time: a later call replaces it, and an empty one turns streaming
// off for new requests.
void FakeBackend::serveEventStream(const QString &path)
{
    std::lock_guard lock(m_state->mutex);
    m_state->streamPath = path;
}

// Takes the line without its line end, which is added on sending; an empty line thus goes out as a
// lone "\n", the end of an event. Each open stream gets its own copy.
void FakeBackend::push(const QByteArray &line)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->streams.empty()) {
            m_state->pending.push_back(line);
        } else {
            for (auto &stream : m_state->streams)
                stream->queue.push_back(line);
        }
    }
    m_state->changed.notify_all();
}

void FakeBackend::closeStreams()
{
    {
        std::lock_guard lock(m_state->mutex);
        for (auto &stream : m_state->streams)
            stream->closed = true;
    }
    m_state->changed.notify_all();
}

// Falls when httplib releases the connection, not at closeStreams(), so wait for it with
// waitFor().
int FakeBackend::openStreams() const
{
    std::lock_guard lock(m_state->mutex);
    return int(m_state->streams.size());
}

int FakeBackend::streamConnections() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->streamConnections;
}

// Runs the calling thread's event loop between checks, so a client living there can progress. The
// condition is tested before the deadline, so one that already holds succeeds even with a zero
// timeout.
bool FakeBackend::waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
