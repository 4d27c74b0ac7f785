/*
 * Drives the update checker against a local fake store and compares both the release it returns
 * and the exact lines it logs. A harness owns the backend, the network manager and the checker,
 * and passes callbacks that record what the checker asks and logs. A test sets the canned answer
 * first, then runs the check coroutine to its end on the event loop, then looks at the result, the
 * log and the requests received. The URL builder and the system log function are tested directly,
 * without a backend.
 */
#include "StoreReply.h"

#include "AppUpdate/AppUpdateChecker.h"
#include "FakeBackend.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using AppUpdate::AppUpdateChecker;
using AppUpdate::LogLevel;
using AppUpdate::StoreRelease;

namespace {

struct LogLine
{
    LogLevel level;
    QString subsystem;
    QString message;
    // Memberwise equality lets a test compare whole lists, so a missing, additional or reordered
    // log line fails as surely as a wrong text.
    bool operator==(const LogLine &) const = default;
};

// The same text as the bundleId in StoreReply::result(), and the log subsystem expected whenever a
// check is given this identifier.
const QString bundleID = u"app.morvane.Morvane"_s;

// Runs a coroutine to its end on this thread's event loop.
template <typename T> T awaited(QCoro::Task<T> task)
{
    // Empty until the coroutine has ended, so it serves both as the value and as the signal to
    // stop waiting.
    std::optional<T> result;
    // Parameters, not captures: the lambda object is gone once the coroutine first waits.
    const auto run = [](QCoro::Task<T> awaitedTask, std::optional<T> *out) -> QCoro::Task<> {
        *out = co_await awaitedTask;
    };
    // The returned task can be dropped because a QCoro task starts at once and its frame lives on
    // until it finishes. The pointer to the local result stays valid, since this function does not
    // return before the value is set.
    run(std::move(task), &result);
    // The limit lies above the checker's default time-out of 10 s, so a check that ends by its own
    // time-out still ends in here. qFatal aborts, which is why the dereference below needs no
    // further test.
    if (!FakeBackend::waitFor([&] { return result.has_value(); }, 15s))
        qFatal("the check did not end");
    return *result;
}

// Holds everything one check needs. The callbacks capture this, so a harness has to stay where it
// was built and outlive any checker made from its options.
class Harness
{
public:
    // options() is a member function called during initialisation. It may read the backend only
    // because the checker is the last member to be built.
    explicit Harness(std::chrono::milliseconds timeout = AppUpdateChecker::defaultTimeout)
        : checker(&network, options(timeout))
    {
    }

    // Public so that a test can change single options and build a second checker that still
    // records into this harness.
    AppUpdateChecker::Options options(std::chrono::milliseconds timeout)
    {
        AppUpdateChecker::Options o;
        o.lookupOrigin = backend.baseUrl();
        // Reads the flag when asked, not when built, so a test may change it after construction.
        // The recorded identifiers show whether, how often and for which application the question
        // was put.
        o.isProduction = [this](const QString &id) {
            productionAsked.append(id);
            return production;
        };
        o.osVersion = [this] { return osVersion; };
        o.log = [this](LogLevel level, const QString &subsystem, const QString &message) {
            lines.append({level, subsystem, message});
        };
        o.timeout = timeout;
        return o;
    }

    // The defaults describe an installed 1.4, which the default store result of 1.5 beats. A
    // std::nullopt means a missing input, while an empty string is a value of its own.
    std::optional<StoreRelease> check(std::optional<QString> id = bundleID, std::optional<QString> version = u"1.4"_s)
    {
        return awaited(checker.check(std::move(id), std::move(version)));
    }

    void answer(FakeBackend::Reply reply) { backend.on("GET", u"/lookup"_s, std::move(reply)); }
    int lookups() const { return backend.count("GET", u"/lookup"_s); }

    FakeBackend backend;
    QNetworkAccessManager network;
    bool production = true;
    QString osVersion = u"6.1.0"_s;
    QStringList productionAsked;
    QList<LogLine> lines;
    // Has to stay the last member: its options read the backend's address and its callbacks use
    // the members above, which are therefore built before it and destroyed after it.
    AppUpdateChecker checker;
};

LogLine info(const QString &message) { return {LogLevel::Info, bundleID, message}; }
LogLine error(const QString &message) { return {LogLevel::Error, bundleID, message}; }

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Tests that need a backend build their own harness, so
// no answers or log lines carry over.
class TestAppUpdateChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both inputs are missing here, yet no error is logged: the preview flag is handled before the
    // inputs are examined.
    void previewComesBackAtOnceWithoutLogOrRequest()
    {
        Harness h;
        const auto release = awaited(h.checker.check(std::nullopt, std::nullopt, true));
        QCOMPARE(release, StoreRelease::preview());
        QVERIFY(h.lines.isEmpty());
        QVERIFY(h.productionAsked.isEmpty());
        QCOMPARE(h.backend.requests().size(), 0);
    }

    // Without an identifier the log line falls back to the subsystem AppUpdate. With one, the
    // identifier itself is the subsystem, even if the version is missing.
    void missingInputsEndBeforeAnyRequest_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("subsystem");
        QTest::addRow("no bundle identifier") << std::optional<QString>() << std::optional<QString>(u"1.4"_s) << u"AppUpdate"_s;
        QTest::addRow("no version") << std::optional<QString>(bundleID) << std::optional<QString>() << bundleID;
        QTest::addRow("neither") << std::optional<QString>() << std::optional<QString>() << u"AppUpdate"_s;
    }

    void missingInputsEndBeforeAnyRequest()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, subsystem);
        Harness h;
        // A valid newer release is waiting, so an empty result can only come from the check
        // stopping early.
        h.answer(FakeBackend::json(200, StoreReply::reply(StoreReply::result())));
        QVERIFY(!h.check(id, version));
        // The list stands in parentheses because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        QCOMPARE(h.lines, (QList<LogLine>{{LogLevel::Error, subsystem, u"Update check failed: missing bundle identifier or version"_s}}));
        // The inputs are examined before the production question is put.
        QVERIFY(h.productionAsked.isEmpty());
        QCOMPARE(h.lookups(), 0);
    }

    // An empty identifier and version still count as given. The request goes out with an empty
    // bundleId, the subsystem is empty rather than AppUpdate, and the message ends after the
    // space.
    void emptyTextsAreNotMissing()
    {
        Harness h;
        h.answer(FakeBackend::json(200, R"({"results":[]})"_ba));
        QVERIFY(!h.check(QString(), QString()));
        QCOMPARE(h.lookups(), 1);
        QCOMPARE(h.backend.requests().first().query, u"bundleId=&country=de"_s);
        QCOMPARE(h.lines, (QList<LogLine>{{LogLevel::Info, QString(), u"No update, installed "_s}}));
    }

    // The question is put exactly once, with the identifier of the check, and a negative answer
    // ends it with an Info line rather than an error.
    void anInstallThatIsNotProductionAsksNothing()
    {
        Harness h;
        h.production = false;
        h.answer(FakeBackend::json(200, StoreReply::reply(StoreReply::result())));
        QVERIFY(!h.check());
        QCOMPARE(h.productionAsked, QStringList{bundleID});
        QCOMPARE(h.lines, QList<LogLine>{info(u"Update check skipped: not production"_s)});
        QCOMPARE(h.backend.requests().size(), 0);
    }

    void theLookupRequest()
    {
        Harness h;
        h.answer(FakeBackend::json(200, StoreReply::reply(StoreReply::result())));
        QVERIFY(h.check());
        const auto requests = h.backend.requests();
        QCOMPARE(requests.size(), 1);
        // Refers into the local list above, which therefore has to be kept in a variable and not
        // used as a temporary.
        const FakeBackend::Request &r = requests.first();
        QCOMPARE(r.method, "GET"_ba);
        QCOMPARE(r.path, u"/lookup"_s);
        QCOMPARE(r.query, u"bundleId=app.morvane.Morvane&country=de"_s);
        QVERIFY(r.body.isEmpty());
        QVERIFY(!r.hasHeader("Authorization"));
        QVERIFY(!r.hasHeader("Cookie"));
        QVERIFY(!r.hasHeader("X-App-Build"));
    }

    // Reserved characters are percent-encoded: & becomes %26, = becomes %3D, + becomes %2B, and ä
    // becomes its two UTF-8 bytes %C3%A4. A bare & would end the bundleId item and add a second
    // country.
    void theIdentifierStaysInsideItsQueryItem()
    {
        Harness h;
        h.answer(FakeBackend::json(200, R"({"results":[]})"_ba));
        QVERIFY(!h.check(u"a&country=us+b=c d/ä"_s));
        QCOMPARE(h.backend.requests().first().query, u"bundleId=a%26country%3Dus%2Bb%3Dc%20d%2F%C3%A4&country=de"_s);
    }

    void everyCheckAsksTheStoreAgain()
    {
        Harness h;
        FakeBackend::Reply reply = FakeBackend::json(200, StoreReply::reply(StoreReply::result()));
        // The reply allows an hour of caching, so the second check would not reach the backend if
        // a cached answer were accepted.
        reply.headers = {{"Cache-Control", "max-age=3600"}};
        h.answer(reply);
        QVERIFY(h.check());
        QVERIFY(h.check());
        QCOMPARE(h.lookups(), 2);
    }

    // Rows assume the harness defaults, an installed 1.4 on system 6.1.0. An empty offered column
    // means that no release comes back.
    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<LogLine>("line");
        const QByteArray newer = StoreReply::reply(StoreReply::result(u"1.5"_s));
        QTest::addRow("a newer release") << 200 << newer << u"1.5"_s << info(u"Update available: 1.5, installed 1.4"_s);
        // A missing component counts as zero: 1.4.0 equals 1.4 and is no update.
        QTest::addRow("the installed release")
            << 200 << StoreReply::reply(StoreReply::result(u"1.4.0"_s)) << QString() << info(u"No update, installed 1.4"_s);
        QTest::addRow("an older release")
            << 200 << StoreReply::reply(StoreReply::result(u"1.3"_s)) << QString() << info(u"No update, installed 1.4"_s);
        QTest::addRow("a version that does not compare")
            << 200 << StoreReply::reply(StoreReply::result(u"2.0 beta"_s)) << QString() << info(u"No update, installed 1.4"_s);
        QTest::addRow("no results") << 200 << R"({"resultCount":0,"results":[]})"_ba << QString()
                                    << info(u"No update, installed 1.4"_s);
        // A result that is well formed but not acceptable is logged as no update, not as a
        // failure.
        QTest::addRow("a release on another host")
            << 200 << StoreReply::reply([] {
                   QJsonObject r = StoreReply::result(u"1.5"_s);
                   // insert() replaces the value under an existing key, so the result differs from
                   // an acceptable one in this field alone.
                   r.insert(u"trackViewUrl"_s, u"https://example.org/app"_s);
                   return r;
               }())
            << QString() << info(u"No update, installed 1.4"_s);
        QTest::addRow("a release for a newer system")
            << 200 << StoreReply::reply([] {
                   QJsonObject r = StoreReply::result(u"1.5"_s);
                   // The running system is 6.1.0, which is below 6.2. The unchanged result asks
                   // for 5.10, which 6.1.0 meets because 6 is greater than 5.
                   r.insert(u"minimumOsVersion"_s, u"6.2"_s);
                   return r;
               }())
            << QString() << info(u"No update, installed 1.4"_s);
        QTest::addRow("an empty body") << 200 << QByteArray() << QString() << error(u"Update check failed: unreadable response"_s);
        QTest::addRow("a web page") << 200 << "<html><body>Wartung</body></html>"_ba << QString()
                                    << error(u"Update check failed: unreadable response"_s);
        // Half of a valid reply starts as proper JSON but is never closed.
        QTest::addRow("JSON cut off") << 200 << newer.first(newer.size() / 2) << QString()
                                      << error(u"Update check failed: unreadable response"_s);
        QTest::addRow("a version of the wrong type") << 200 << R"({"results":[{"version":1.5}]})"_ba << QString()
                                                     << error(u"Update check failed: unreadable response"_s);
        // The body is the same newer release that the first row offers, so the status alone causes
        // the failure. The rows for 203 and 204 show that other success codes are refused as well.
        QTest::addRow("not found") << 404 << newer << QString() << error(u"Update check failed: unexpected HTTP status"_s);
        QTest::addRow("server error") << 500 << newer << QString() << error(u"Update check failed: unexpected HTTP status"_s);
        QTest::addRow("no content") << 204 << QByteArray() << QString() << error(u"Update check failed: unexpected HTTP status"_s);
        QTest::addRow("another success") << 203 << newer << QString() << error(u"Update check failed: unexpected HTTP status"_s);
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        QFETCH(LogLine, line);
        Harness h;
        h.answer(FakeBackend::json(status, body));
        const auto release = h.check();
        // Maps no release to an empty string, so that both outcomes fit the one column.
        QCOMPARE(release ? release->version : QString(), offered);
        QCOMPARE(h.lines, QList<LogLine>{line});
    }

    // The target is on the same backend and would offer a newer release, so following the redirect
    // would show both in the result and in the request count.
    void aRedirectIsNotFollowed()
    {
        Harness h;
        FakeBackend::Reply moved = FakeBackend::json(302, {});
        QUrl target = h.backend.baseUrl();
        target.setPath(u"/elsewhere"_s);
        moved.headers.append({"Location", target.toEncoded()});
        h.answer(moved);
        h.backend.on("GET", u"/elsewhere"_s, FakeBackend::json(200, StoreReply::reply(StoreReply::result(u"1.5"_s))));
        QVERIFY(!h.check());
        QCOMPARE(h.lines, QList<LogLine>{error(u"Update check failed: unexpected HTTP status"_s)});
        QCOMPARE(h.backend.count("GET", u"/elsewhere"_s), 0);
    }

    void theReleaseOfferedIsTheStores()
    {
        Harness h;
        h.answer(FakeBackend::json(200, StoreReply::reply(StoreReply::result(u"1.5"_s))));
        const auto release = h.check();
        QVERIFY(release);
        // Compares with a direct parse of the same bytes: the checker hands on the parsed release
        // unchanged.
        QCOMPARE(*release, *StoreRelease::parse(StoreReply::reply(StoreReply::result(u"1.5"_s))));
    }

    void aReplyLargerThanALookupReplyIsUnreadable()
    {
        Harness h;
        QJsonObject result = StoreReply::result(u"1.5"_s);
        // The notes alone fill the permitted size, so the JSON around them pushes the reply over
        // it. Apart from its length the reply is a valid newer release.
        result.insert(u"releaseNotes"_s, QString(int(AppUpdateChecker::maximumReplySize), u'x'));
        h.answer(FakeBackend::json(200, StoreReply::reply(result)));
        QVERIFY(!h.check());
        QCOMPARE(h.lines, QList<LogLine>{error(u"Update check failed: unreadable response"_s)});
    }

    void aSilentStoreTimesOut()
    {
        // The three times have to keep their order: the time-out of 300 ms, the bound of 4000 ms
        // checked below, and the reply after 5 s.
        Harness h(300ms);
        FakeBackend::Reply slow = FakeBackend::json(200, StoreReply::reply(StoreReply::result()));
        slow.delay = 5s;
        h.answer(slow);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!h.check());
        QCOMPARE(h.lines, QList<LogLine>{error(u"Update check failed: network error"_s)});
        QVERIFY2(clock.elapsed() < 4000, "the check waited for the reply rather than its time-out");
    }

    void theTimeOutIsTenSeconds() { QCOMPARE(AppUpdateChecker::defaultTimeout, 10s); }

    void aRefusedConnectionIsANetworkError()
    {
        // A port that was just free: nothing listens there.
        QTcpServer probe;
        // With no port given, the system picks a free one. It has to be read before close(), after
        // which serverPort() returns 0.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();

        Harness h;
        AppUpdateChecker::Options o = h.options(AppUpdateChecker::defaultTimeout);
        o.lookupOrigin = QUrl(u"http://127.0.0.1:"_s + QString::number(port));
        // Declared after the harness and so destroyed before it, as its callbacks write into the
        // harness.
        const AppUpdateChecker checker(&h.network, o);
        QVERIFY(!awaited(checker.check(bundleID, u"1.4"_s)));
        QCOMPARE(h.lines, QList<LogLine>{error(u"Update check failed: network error"_s)});
    }

    void anOriginItMayNotAskSendsNothing()
    {
        Harness h;
        AppUpdateChecker::Options o = h.options(AppUpdateChecker::defaultTimeout);
        // The fake backend, but not under a loopback name: plain http elsewhere is refused.
        o.lookupOrigin = QUrl(u"http://127.0.0.2:"_s + QString::number(h.backend.port()));
        const AppUpdateChecker checker(&h.network, o);
        QVERIFY(!awaited(checker.check(bundleID, u"1.4"_s)));
        // Unlike the other failures, a refused origin leaves no log line; the empty result is the
        // only sign.
        QVERIFY(h.lines.isEmpty());
        QCOMPARE(h.backend.requests().size(), 0);
    }

    // An empty url column means that no URL is built. Plain http passes only for the three
    // loopback hosts listed, compared as whole names, so localhost.example is refused. A lone
    // trailing slash is accepted, but a real path, a query or credentials are not.
    void lookupURL_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("url");
        QTest::addRow("https") << u"https://store.example"_s << u"https://store.example/lookup?bundleId=x&country=de"_s;
        QTest::addRow("https with a port") << u"https://store.example:8443"_s
                                           << u"https://store.example:8443/lookup?bundleId=x&country=de"_s;
        QTest::addRow("https with a slash") << u"https://store.example/"_s
                                            << u"https://store.example/lookup?bundleId=x&country=de"_s;
        QTest::addRow("http on 127.0.0.1") << u"http://127.0.0.1:9000"_s << u"http://127.0.0.1:9000/lookup?bundleId=x&country=de"_s;
        QTest::addRow("http on localhost") << u"http://localhost:9000"_s << u"http://localhost:9000/lookup?bundleId=x&country=de"_s;
        QTest::addRow("http on ::1") << u"http://[::1]:9000"_s << u"http://[::1]:9000/lookup?bundleId=x&country=de"_s;
        QTest::addRow("http elsewhere") << u"http://store.example"_s << QString();
        QTest::addRow("http on a name that begins with localhost") << u"http://localhost.example"_s << QString();
        QTest::addRow("another scheme") << u"ftp://store.example"_s << QString();
        QTest::addRow("a path") << u"https://store.example/api"_s << QString();
        QTest::addRow("a query") << u"https://store.example?x=1"_s << QString();
        QTest::addRow("credentials") << u"https://user:pw@store.example"_s << QString();
        QTest::addRow("no host") << u"https://"_s << QString();
        QTest::addRow("nothing") << QString() << QString();
    }

    void lookupURL()
    {
        QFETCH(QString, origin);
        QFETCH(QString, url);
        const auto built = AppUpdateChecker::lookupURL(QUrl(origin), u"x"_s);
        QCOMPARE(built ? built->toString() : QString(), url);
    }

    void theSystemLogWritesUnderTheCategoryAppUpdate()
    {
        // A message handler is a plain function pointer, so the lambda cannot capture and has to
        // write to static storage. Clearing it keeps a repeated run from seeing old entries.
        static QList<std::tuple<QtMsgType, QString, QString>> written;
        written.clear();
        const auto previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            written.append({type, QString::fromLatin1(context.category), text});
        });
        AppUpdate::systemLog(LogLevel::Error, bundleID, u"Update check failed: network error"_s);
        AppUpdate::systemLog(LogLevel::Info, bundleID, u"No update, installed 1.4"_s);
        // Restored before the comparisons, because a failing QCOMPARE returns from the function
        // and would leave this handler installed for the tests that follow.
        qInstallMessageHandler(previous);
        QCOMPARE(written.size(), 2);
        // Error maps to a critical message and Info to an info message. The bundle identifier
        // passed as subsystem appears in neither the category nor the text.
        QCOMPARE(written[0], std::make_tuple(QtCriticalMsg, u"AppUpdate"_s, u"Update check failed: network error"_s));
        QCOMPARE(written[1], std::make_tuple(QtInfoMsg, u"AppUpdate"_s, u"No update, installed 1.4"_s));
    }

    // A refused origin ends a check without a log line, so a built-in one that lookupURL() rejects
    // would otherwise go unnoticed.
    void theBuiltInOriginIsHttps()
    {
        const QUrl origin = AppUpdateChecker::builtInLookupOrigin();
        QCOMPARE(origin.scheme(), u"https"_s);
        QVERIFY(AppUpdateChecker::lookupURL(origin, bundleID));
    }
};

// Creates a QCoreApplication, which supplies the event loop for the network and the coroutines
// without needing a display.
QTEST_GUILESS_MAIN(TestAppUpdateChecker)
#include "tst_AppUpdateChecker.moc"
