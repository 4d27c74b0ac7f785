/*
 * Checks the fake HTTP backend through real network requests, with a fresh backend in each test
 * and one shared access manager. Replies arrive through the event loop, so a test sends first and
 * then waits for the finished signal or polls a condition. The tests cover routing with the
 * request log, a delayed answer cut off by the client, and an event stream from queued push to
 * orderly end.
 */
#include "FakeBackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

class TestFakeBackend : public QObject
{
    Q_OBJECT
private:
    QNetworkAccessManager nam;

    // The caller owns the reply. The probe header is there to be found again in the request log.
    QNetworkReply *get(FakeBackend &backend, const QString &path)
    {
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + path));
        request.setRawHeader("X-Probe", "1");
        return nam.get(request);
    }

private Q_SLOTS:
    void cannedDynamicAndUnknownRoutes()
    {
        FakeBackend backend;
        backend.on("GET", QStringLiteral("/a"), FakeBackend::json(201, "{\"ok\":true}"));
        // Echoes body and query: body- posted to /b?x=1 comes back as body-x=1, so both reach the
        // handler and the query does not disturb route matching.
        backend.on("POST", QStringLiteral("/b"), [](const FakeBackend::Request &r) {
            return FakeBackend::json(200, r.body + r.query.toUtf8());
        });

        std::unique_ptr<QNetworkReply> a(get(backend, QStringLiteral("/a")));
        QVERIFY(QSignalSpy(a.get(), &QNetworkReply::finished).wait());
        QCOMPARE(a->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(a->readAll(), QByteArray("{\"ok\":true}"));

        QNetworkRequest post(QUrl(backend.baseUrl().toString() + QStringLiteral("/b?x=1")));
        post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        std::unique_ptr<QNetworkReply> b(nam.post(post, QByteArray("body-")));
        QVERIFY(QSignalSpy(b.get(), &QNetworkReply::finished).wait());
        QCOMPARE(b->readAll(), QByteArray("body-x=1"));

        std::unique_ptr<QNetworkReply> c(get(backend, QStringLiteral("/nothing")));
        QVERIFY(QSignalSpy(c.get(), &QNetworkReply::finished).wait());
        QCOMPARE(c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

        const auto log = backend.requests();
        QCOMPARE(log.size(), 3);
        // Sent as X-Probe but looked up in lower case.
        QCOMPARE(log[0].header("x-probe"), QByteArray("1"));
        QCOMPARE(log[1].method, QByteArray("POST"));
        QCOMPARE(log[1].body, QByteArray("body-"));
        QCOMPARE(backend.count("GET", QStringLiteral("/a")), 1);
    }

    void delayedReplyCanTimeOut()
    {
        FakeBackend backend;
        auto slow = FakeBackend::json(200, "{}");
        slow.delay = std::chrono::seconds(10);
        backend.on("GET", QStringLiteral("/slow"), slow);
        QNetworkRequest request(QUrl(backend.baseUrl().toString() + QStringLiteral("/slow")));
        // 200 ms is far below both the 10 s delay and the 5 s default of QSignalSpy::wait, so the
        // client's timeout ends the request first.
        request.setTransferTimeout(200);
        std::unique_ptr<QNetworkReply> reply(nam.get(request));
        QVERIFY(QSignalSpy(reply.get(), &QNetworkReply::finished).wait());
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    } // the destructor ends the delay at once

    void eventStreamPushesAndCloses()
    {
        FakeBackend backend;
        backend.serveEventStream(QStringLiteral("/events"));
        backend.push("event: day"); // waits for the first connection

        std::unique_ptr<QNetworkReply> reply(get(backend, QStringLiteral("/events")));
        QByteArray received;
        // The stream may arrive in pieces, so they are gathered and the conditions search the
        // whole text.
        connect(reply.get(), &QIODevice::readyRead, this, [&] { received += reply->readAll(); });
        QVERIFY(FakeBackend::waitFor([&] { return received.contains("event: day\n"); }));
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/event-stream"));
        QCOMPARE(backend.openStreams(), 1);

        backend.push("data: {}");
        QVERIFY(FakeBackend::waitFor([&] { return received.contains("data: {}\n"); }));

        // Made before the streams close, so the signal cannot be missed.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        backend.closeStreams();
        QVERIFY(finished.wait());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        // Polled, as the backend may notice the end later than the client. The connection count
        // below is a running total and stays at 1.
        QVERIFY(FakeBackend::waitFor([&] { return backend.openStreams() == 0; }));
        QCOMPARE(backend.streamConnections(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_FakeBackend.moc"
