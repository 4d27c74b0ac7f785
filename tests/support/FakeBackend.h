#pragma once

// A real HTTP server on 127.0.0.1 for tests and the local run.
//
//   FakeBackend backend;
//   backend.on("GET", "/api/v1/today", FakeBackend::json(200, fixture("day.json")));
//   backend.on("POST", "/api/v1/items/7/done", [](const FakeBackend::Request &r) { ... });
//   backend.serveEventStream("/api/v1/events");
//   backend.push("event: day");  backend.closeStreams();
//   backend.requests("GET", "/api/v1/today")  // what arrived
//
// Handlers run on the server's own threads; keep them to the request they get.
// Routes not set answer 404 with an error body.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

class FakeBackend
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<std::pair<QByteArray, QByteArray>> headers;
        std::chrono::milliseconds delay{0};
    };

    struct Request
    {
        QByteArray method;
        QString path;  // as sent, still percent-encoded, without the query
        QString query; // raw, without "?"
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        bool hasHeader(const QByteArray &name) const;
        QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    };

    using Handler = std::function<Reply(const Request &)>;

    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend &) = delete;
    FakeBackend &operator=(const FakeBackend &) = delete;

    // "http://127.0.0.1:<port>", no trailing slash.
    QUrl baseUrl() const;
    int port() const;

    static Reply json(int status, QByteArray body);
    static Reply error(int status, const QString &code, const QString &message);

    // A route answers every matching request; a later `on` for the same method and path replaces it.
    void on(const QByteArray &method, const QString &path, Reply reply);
    void on(const QByteArray &method, const QString &path, Handler handler);
    void remove(const QByteArray &method, const QString &path);

    // The log of everything that arrived, in order.
    QList<Request> requests() const;
    QList<Request> requests(const QByteArray &method, const QString &path) const;
    int count(const QByteArray &method, const QString &path) const;
    void clearLog();

    // A GET route that answers "text/event-stream" and stays open. `push` sends one line ("\n" is
    // added) to every open stream; lines pushed while none is open wait for the next connection.
    void serveEventStream(const QString &path);
    void push(const QByteArray &line);
    void closeStreams();
    int openStreams() const;
    int streamConnections() const; // how many connections were ever made

    // Spins the calling thread's event loop until the condition holds or the time runs out.
    static bool waitFor(const std::function<bool()> &condition, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    struct State;
    std::shared_ptr<State> m_state;
};
