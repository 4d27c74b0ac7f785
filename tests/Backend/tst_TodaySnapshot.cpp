// The day reply handling and "today.json": what is written, when it is not, and its modes.

#include "ClientHarness.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>


#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace Morvane;

using namespace Qt::StringLiterals;
using Method = APIClient::Method;

namespace {

// A day record of this test's own: the mechanism does not care which record it decodes.
struct Day
{
    QString dayKey;
    QDateTime serverNow;

    static Day decode(const Platform::Json::Value &v)
    {
        return {v.get<QString>(u"dayKey"), APIClient::decodeServerDate(v.member(u"serverNow"))};
    }
    bool operator==(const Day &) const = default;
};

const QString kToday = u"/api/v1/today"_s;
const APIClient::Request kGetToday{.method = Method::GET, .path = kToday};

// Raw bytes a re-encoding would not keep: spacing, key order, members the record does not know.
const QByteArray kMonday = "{ \"serverNow\" : \"2026-03-02T06:00:00.125Z\",\n  \"dayKey\":\"2026-03-02\", "
                           "\"unknown\": {\"x\": [1, 2.50, \"\\u00fc\"]} }\n";
const QByteArray kTuesday = R"({"dayKey":"2026-03-03","serverNow":"2026-03-03T06:00:00Z"})";

mode_t modeOf(const QString &path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

FakeBackend::Reply delayed(QByteArray body, int ms)
{
    auto reply = FakeBackend::json(200, std::move(body));
    reply.delay = std::chrono::milliseconds(ms);
    return reply;
}

// Which threads made a file reach the disk: this binary's own fsync and fdatasync stand in for
// the C library's (QSaveFile's commit calls them), count, and pass the call on.
std::thread::id g_mainThread;
std::atomic<int> g_syncsOnMain = 0;
std::atomic<int> g_syncsElsewhere = 0;

void countSync() { (std::this_thread::get_id() == g_mainThread ? g_syncsOnMain : g_syncsElsewhere)++; }

} // namespace

extern "C" int fsync(int fd)
{
    countSync();
    return int(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    countSync();
    return int(syscall(SYS_fdatasync, fd));
}

class TestTodaySnapshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_mainThread = std::this_thread::get_id(); }

    // The fsync of every day reply would hold up the window: it happens on a worker.
    void dayFileReachesTheDiskOffTheMainThread()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", kToday, FakeBackend::json(200, kTuesday));
        const int onMain = g_syncsOnMain;
        const int elsewhere = g_syncsElsewhere;

        QVERIFY(finish(h.client.sendDay<Day>(kGetToday)).ok());

        QCOMPARE(h.snapshotBytes(), kTuesday);
        QVERIFY(g_syncsElsewhere > elsewhere); // it did reach the disk
        QCOMPARE(g_syncsOnMain.load(), onMain);
    }

    void dayReplyIsWrittenByteForByte()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", kToday, FakeBackend::json(200, kMonday));

        const auto result = finish(h.client.sendDay<Day>(kGetToday));

        QCOMPARE(result.value,
                 (Day{u"2026-03-02"_s, QDateTime(QDate(2026, 3, 2), QTime(6, 0, 0, 125), Qt::UTC)}));
        QCOMPARE(h.snapshotBytes(), kMonday);
    }

    void folderAndFileAreTheUsersAlone_data()
    {
        QTest::addColumn<bool>("existing"); // folder and file there before, readable by others
        QTest::addRow("new") << false;
        QTest::addRow("existing, too open") << true;
    }

    void folderAndFileAreTheUsersAlone()
    {
        QFETCH(bool, existing);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        const QString folder = QFileInfo(h.snapshotPath()).absolutePath();
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            QFile old(h.snapshotPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("{}");
            old.close();
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
            QVERIFY(::chmod(QFile::encodeName(h.snapshotPath()).constData(), 0644) == 0);
        }
        h.backend.on("GET", kToday, FakeBackend::json(200, kTuesday));

        QVERIFY(finish(h.client.sendDay<Day>(kGetToday)).ok());

        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(h.snapshotPath()), mode_t(0600));
        QCOMPARE(h.snapshotBytes(), kTuesday);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"today.json"_s}); // nothing left aside
    }

    void replyThatDoesNotDecodeKeepsThePreviousDay_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("not JSON") << QByteArray("<html>");
        QTest::addRow("missing key") << QByteArray(R"({"serverNow":"2026-03-03T06:00:00Z"})");
        QTest::addRow("blank for T") << QByteArray(R"({"dayKey":"2026-03-03","serverNow":"2026-03-03 06:00:00Z"})");
        QTest::addRow("empty") << QByteArray();
    }

    void replyThatDoesNotDecodeKeepsThePreviousDay()
    {
        QFETCH(QByteArray, body);
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot(kMonday);
        h.backend.on("GET", kToday, FakeBackend::json(200, body));

        const auto result = finish(h.client.sendDay<Day>(kGetToday));

        QCOMPARE(result.error->kind, APIError::Kind::decoding);
        QCOMPARE(h.snapshotBytes(), kMonday);
    }

    void failedRequestKeepsThePreviousDay()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot(kMonday);
        h.backend.on("GET", kToday, FakeBackend::error(500, u"boom"_s, u"Kaputt."_s));

        QCOMPARE(finish(h.client.sendDay<Day>(kGetToday)).error, APIError::server(500, u"boom"_s, u"Kaputt."_s));
        QCOMPARE(h.snapshotBytes(), kMonday);
    }

    void signOutRemovesTheFile()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot(kMonday);

        QCoro::waitFor(h.client.signOutLocally());

        QVERIFY(!h.snapshotExists());
        QCOMPARE(h.storedToken(), std::nullopt);
        QCOMPARE(h.announced(), QList<AuthState>{AuthState::signedOut});
    }

    void replyArrivingAfterSignOutIsNotWritten()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.putSnapshot(kMonday);
        h.backend.on("GET", kToday, delayed(kTuesday, 150));

        auto call = capture(h.client.sendDay<Day>(kGetToday));
        QCoro::waitFor(h.client.signOutLocally());
        const auto result = finish(call);

        QCOMPARE(result.value->dayKey, u"2026-03-03"_s); // still returned to its caller
        QVERIFY(!h.snapshotExists());
    }

    void replyArrivingAfterAnotherSignInIsNotWritten()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"first"_s));
        h.putSnapshot(kMonday);
        h.backend.on("GET", kToday, delayed(kTuesday, 150));

        auto call = capture(h.client.sendDay<Day>(kGetToday));
        QCoro::waitFor(h.store->save(u"second"_s));
        const auto result = finish(call);

        QVERIFY(result.ok());
        QCOMPARE(h.snapshotBytes(), kMonday);
    }

    void lastReplyToArriveIsKept()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        h.backend.on("GET", u"/api/v1/first"_s, FakeBackend::json(200, kTuesday));
        h.backend.on("GET", u"/api/v1/second"_s, FakeBackend::json(200, kMonday));
        // The keyring answers only when told: each reply's check of the token waits for it.
        h.keychain->answers = InMemoryKeychain::Answers::onDemand;

        auto first = capture(h.client.sendDay<Day>({.method = Method::GET, .path = u"/api/v1/first"_s}));
        QCOMPARE(h.keychain->pending(), 1);
        h.keychain->answer(0); // the token for the first request
        QTRY_COMPARE(h.keychain->pending(), 1); // its reply has arrived and checks the token
        auto second = capture(h.client.sendDay<Day>({.method = Method::GET, .path = u"/api/v1/second"_s}));
        QCOMPARE(h.keychain->pending(), 2);
        h.keychain->answer(1); // the token for the second request
        QTRY_COMPARE(h.keychain->pending(), 2); // the second reply arrived after the first

        // The keyring answers the later reply's check first: it is kept, and the earlier reply
        // that is checked after it must not replace it.
        h.keychain->answer(1);
        QVERIFY(finish(second).ok());
        QCOMPARE(h.snapshotBytes(), kMonday);
        h.keychain->answer(0);
        QVERIFY(finish(first).ok());
        QCOMPARE(h.snapshotBytes(), kMonday);
    }

    void failedWriteIsIgnored()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok"_s));
        QVERIFY(QDir().mkpath(h.snapshotPath())); // a folder where the file should be
        h.backend.on("GET", kToday, FakeBackend::json(200, kTuesday));

        const auto result = finish(h.client.sendDay<Day>(kGetToday));

        QCOMPARE(result.value->dayKey, u"2026-03-03"_s);
    }

    void withoutSnapshotNothingIsWritten()
    {
        FakeBackend backend;
        QNetworkAccessManager session;
        auto keychain = std::make_shared<InMemoryKeychain>();
        auto store = std::make_shared<KeychainTokenStore>(keychain);
        QCoro::waitFor(store->save(u"tok"_s));
        APIClient client(backend.baseUrl(), &session, store, std::nullopt);
        QSignalSpy states(&client, &APIClient::authStates);
        backend.on("GET", kToday, FakeBackend::json(200, kTuesday));

        QCOMPARE(finish(client.sendDay<Day>(kGetToday)).value->dayKey, u"2026-03-03"_s);
        QCoro::waitFor(client.signOutLocally());
        QCOMPARE(states.size(), 1);
    }

    void defaultLocation()
    {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QCOMPARE(TodaySnapshot::defaultLocation().fileURL, QUrl::fromLocalFile(data + u"/Morvane/today.json"_s));
    }
};

QTEST_GUILESS_MAIN(TestTodaySnapshot)
#include "tst_TodaySnapshot.moc"
