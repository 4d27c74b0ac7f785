/*
 * Tests an image loader that looks in memory, then on disk, then asks the network, and remembers
 * failures for ten minutes. A fake server supplies the fetch function, records each request and
 * can hold replies open, so a test decides what happens while a fetch is under way. A test clock
 * moves the age of failures without waiting. Most checks combine the picture's size, the files in
 * the cache folder and the list of requests, which together show where a picture came from. Tests
 * with a held request follow one order: start the load, wait for the request, interfere, release,
 * then await the result.
 */
#include "Morvane/ProofsCore/AuthImageLoader.h"

#include "TestImages.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using Morvane::AuthImageLoader;
using namespace std::chrono_literals;

namespace {

const QString kAvatar = QStringLiteral("/api/v1/avatar/12");
const QString kProof = QStringLiteral("/api/v1/proofs/7");

} // namespace

// Stands in for the client's image GET: serves the pictures it holds, fails for any other path,
// counts every request and, while holding, keeps each request open until released.
class FakeServer : public QObject
{
    Q_OBJECT
public:
    QHash<QString, QByteArray> pictures;
    QStringList requests;
    // Looked at when a request arrives; switching it off does not free requests already held, only
    // release() does.
    bool holding = false;

    // The returned function keeps a bare pointer to this server, so the server has to outlive the
    // loader and any fetch still open.
    AuthImageLoader::Fetch fetcher()
    {
        return [this](QString path) { return fetch(std::move(path)); };
    }
    // Wakes the fetches waiting at this moment. One that starts later while holding is on waits
    // for the next release.
    void release() { Q_EMIT released(); }

    // Waits until `count` requests have arrived in all.
    bool waitForRequests(qsizetype count)
    {
        // The spy exists before the count is read, and requests already recorded count as well:
        // the number is the total since the server was made. A wait that times out gives false.
        QSignalSpy spy(this, &FakeServer::requested);
        while (requests.size() < count) {
            if (!spy.wait())
                return false;
        }
        return true;
    }

Q_SIGNALS:
    void requested();
    void released();

private:
    // The path is taken by value because the coroutine may be suspended long after the caller's
    // string is gone.
    QCoro::Task<QByteArray> fetch(QString path)
    {
        // Recorded before the hold, so a request counts from its start and not from its reply.
        requests.append(path);
        Q_EMIT requested();
        if (holding)
            co_await qCoro(this, &FakeServer::released);
        // Looked up after the hold, so the reply is what the server has at the time of release.
        const auto found = pictures.constFind(path);
        // The exception is kept in the task and thrown again at whoever awaits it, so the loader
        // sees a failed fetch.
        if (found == pictures.cend())
            throw std::runtime_error("404");
        co_return *found;
    }
};

// Folder, clock and server are made anew before each test and each data row, so no test inherits
// files, failures or requests. Loaders are locals of the tests and are gone before the next init()
// replaces what they use.
class TestAuthImageLoader : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<Platform::TestClock> m_clock;
    std::unique_ptr<FakeServer> m_server;
    // Only a path: init() does not create the folder, and some tests check that the loader has not
    // made it either.
    QString m_folder;
    // The exact bytes the server sends, for a byte by byte comparison with the cache file.
    QByteArray m_avatarBytes;

    std::unique_ptr<AuthImageLoader> makeLoader(FakeServer &server, const QString &folder)
    {
        return std::make_unique<AuthImageLoader>(server.fetcher(), *m_clock, folder);
    }
    std::unique_ptr<AuthImageLoader> makeLoader() { return makeLoader(*m_server, m_folder); }
    // Cache files lie directly in the folder, named by the key alone.
    QString cacheFile(const QString &path) const { return m_folder + u'/' + AuthImageLoader::cacheKey(path); }
    // Runs the event loop until the load is done. With the server holding, a load that needs the
    // network would not finish here, because nobody could call release().
    static QImage load(AuthImageLoader &loader, const QString &path) { return QCoro::waitFor(loader.image(path)); }
    // QVERIFY leaves only this helper when it fails: the test is marked as failed, but the caller
    // carries on.
    static void writeFile(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    static QByteArray readFile(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_folder = m_tmp->filePath(QStringLiteral("cache/Morvane/images"));
        m_clock = std::make_unique<Platform::TestClock>();
        m_server = std::make_unique<FakeServer>();
        m_avatarBytes = TestImages::encoded(TestImages::halves(64, 48));
        m_server->pictures.insert(kAvatar, m_avatarBytes);
        // Another size and another format than the avatar, so one picture cannot be mistaken for
        // the other.
        m_server->pictures.insert(kProof, TestImages::encoded(TestImages::halves(200, 100), "png"));
    }

    void cacheKey_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        // The expected keys are written out because they name files on disk: a changed key would
        // miss everything an earlier run had saved.
        QTest::addRow("ascii") << kAvatar << "9ddd282540b7f7970366f76c2b3941f763ee6d864012853b4180d5ba416238e4";
        QTest::addRow("utf-8") << QStringLiteral("/api/v1/proofs/Jöggen 7")
                               << "83119c9d386ff0d981827bb66df13b1ba97bbbba3de4c1bb5bd31b5edea41b75";
    }

    void cacheKey()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(AuthImageLoader::cacheKey(path), key);
    }

    void defaultDirectoryIsInTheUserCache()
    {
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        // Pointed at the temporary folder, so the expected path is known and the user's own cache
        // plays no part.
        qputenv("XDG_CACHE_HOME", m_tmp->path().toUtf8());
        const QString directory = AuthImageLoader::defaultDirectory();
        qputenv("XDG_CACHE_HOME", before);
        QCOMPARE(directory, m_tmp->path() + QStringLiteral("/Morvane/images"));
    }

    void memoryServesWithoutDiskOrNetwork()
    {
        auto loader = makeLoader();
        QCOMPARE(load(*loader, kAvatar).size(), QSize(64, 48));
        // With the file gone and the request count unchanged below, the second picture can only
        // come from memory.
        QVERIFY(QFile::remove(cacheFile(kAvatar)));

        QCOMPARE(load(*loader, kAvatar).size(), QSize(64, 48));
        QCOMPARE(m_server->requests, QStringList{kAvatar});
    }

    // The server's bytes land on disk as they came, private to the user, and serve the next run.
    void diskServesTheNextRun()
    {
        {
            // This loader ends with the block and takes its memory with it, leaving only the disk
            // to the second one.
            auto first = makeLoader();
            QVERIFY(!QFileInfo::exists(m_folder)); // nothing made before the first load
            QCOMPARE(load(*first, kAvatar).size(), QSize(64, 48));
        }
        QCOMPARE(readFile(cacheFile(kAvatar)), m_avatarBytes);
        // The mask leaves out the bits for the current user, which Qt reports beside those of the
        // owner: 0x6600 for a private file becomes 0x6000. A bit for group or others would remain
        // and fail the comparison.
        QCOMPARE(QFileInfo(cacheFile(kAvatar)).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFileInfo(m_folder).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Hidden files are listed too, so a temporary file left over from writing would show.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{AuthImageLoader::cacheKey(kAvatar)});

        // Holds no pictures, so a request here would fail as well as being recorded.
        FakeServer offline;
        auto second = makeLoader(offline, m_folder);
        QCOMPARE(load(*second, kAvatar).size(), QSize(64, 48));
        QVERIFY(offline.requests.isEmpty());
    }

    void failureIsRememberedTenMinutes_data()
    {
        QTest::addColumn<std::chrono::seconds>("age");
        QTest::addColumn<bool>("serverRecovered");
        QTest::addColumn<bool>("retried");

        // The limit itself is already too old: at 599 s the failure still answers, at exactly 600
        // s the path is asked for again.
        QTest::addRow("599 s: no request") << 599s << true << false;
        QTest::addRow("600 s: fetched again") << 600s << true << true;
        QTest::addRow("600 s, fails again") << 600s << false << true;
    }

    void failureIsRememberedTenMinutes()
    {
        QFETCH(std::chrono::seconds, age);
        QFETCH(bool, serverRecovered);
        QFETCH(bool, retried);

        // Taking the picture out makes the first load fail and keeps the bytes for the recovery.
        const QByteArray bytes = m_server->pictures.take(kProof);
        auto loader = makeLoader();
        QVERIFY(load(*loader, kProof).isNull());
        QCOMPARE(m_server->requests.size(), 1);

        if (serverRecovered)
            m_server->pictures.insert(kProof, bytes);
        m_clock->advance(age);
        const QImage image = load(*loader, kProof);
        QCOMPARE(m_server->requests.size(), retried ? 2 : 1);
        // A picture comes only if the loader asked again and the server had it. In the 599 s row
        // the server has recovered, yet the image stays null.
        QCOMPARE(image.isNull(), !(retried && serverRecovered));

        // Right after: a success is served from memory, a new failure is remembered anew.
        QCOMPARE(load(*loader, kProof).isNull(), image.isNull());
        QCOMPARE(m_server->requests.size(), retried ? 2 : 1);
    }

    void diskWinsOverAYoungFailure()
    {
        const QByteArray bytes = m_server->pictures.take(kProof);
        auto loader = makeLoader();
        QVERIFY(load(*loader, kProof).isNull());
        // Written behind the loader's back. The load below must find it although the failure is
        // still young, so the disk is looked at before the failure memory.
        writeFile(cacheFile(kProof), bytes);

        QCOMPARE(load(*loader, kProof).size(), QSize(200, 100));
        QCOMPARE(m_server->requests.size(), 1);
    }

    void corruptCacheFileIsFetchedAgain()
    {
        writeFile(cacheFile(kAvatar), "not a picture");
        auto loader = makeLoader();
        QCOMPARE(load(*loader, kAvatar).size(), QSize(64, 48));
        QCOMPARE(m_server->requests.size(), 1);
        // The unreadable file has been replaced by the server's bytes.
        QCOMPARE(readFile(cacheFile(kAvatar)), m_avatarBytes);
    }

    // Bytes that are no picture are a failed load: nothing kept, nothing written.
    void undecodableReply_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray jpeg = TestImages::encoded(TestImages::halves(64, 48));
        QTest::addRow("error text") << QByteArray("{\"error\":\"forbidden\"}");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("JPEG header only") << jpeg.left(20);
        // The header claims 60000 by 60000 pixels at 32 bits, about 14.4 GB once decoded, in a
        // reply of 54 bytes.
        QTest::addRow("giant picture claimed") << TestImages::giantBMPHeader();
    }

    void undecodableReply()
    {
        QFETCH(QByteArray, bytes);
        m_server->pictures.insert(kAvatar, bytes);
        auto loader = makeLoader();
        QVERIFY(load(*loader, kAvatar).isNull());
        QVERIFY(!QFileInfo::exists(cacheFile(kAvatar)));
        // Answered from the failure memory: a reply that cannot be decoded counts like a failed
        // request, so the count stays at one.
        QVERIFY(load(*loader, kAvatar).isNull());
        QCOMPARE(m_server->requests.size(), 1);
    }

    // Loads of one path at the same time share one request and its outcome, a failure too.
    void concurrentLoadsOfOnePath_data()
    {
        QTest::addColumn<bool>("served");
        QTest::addRow("a picture") << true;
        QTest::addRow("a failure") << false;
    }

    void concurrentLoadsOfOnePath()
    {
        QFETCH(bool, served);
        if (!served)
            m_server->pictures.remove(kAvatar);
        m_server->holding = true;
        auto loader = makeLoader();
        // A QCoro task starts running when it is called, so all three loads are under way before
        // the first is awaited.
        QCoro::Task<QImage> first = loader->image(kAvatar);
        QCoro::Task<QImage> second = loader->image(kAvatar);
        QCoro::Task<QImage> third = loader->image(kAvatar);
        // Has to come before the release: a release sent while no fetch is waiting is lost, and
        // the fetch would then hang.
        QVERIFY(m_server->waitForRequests(1));
        m_server->release();

        const QSize expected = served ? QSize(64, 48) : QSize(0, 0); // a null image has no size
        QCOMPARE(QCoro::waitFor(first).size(), expected);
        QCOMPARE(QCoro::waitFor(second).size(), expected);
        QCOMPARE(QCoro::waitFor(third).size(), expected);
        QCOMPARE(m_server->requests.size(), 1);
        // After a failure the folder may not even exist; listing it then gives no entries, which
        // also counts as zero.
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), served ? 1 : 0);
        // Settled: the next load is served from memory or the failure memory.
        QCOMPARE(load(*loader, kAvatar).size(), expected);
        // The server is still holding, so a further request would also have left the load above
        // without an end.
        QCOMPARE(m_server->requests.size(), 1);
    }

    // After a clear or a forget, a load does not join the one begun before: it may carry the
    // earlier sign-in's or the old picture.
    void aLoadAfterAClearOrForgetFetchesAnew_data()
    {
        QTest::addColumn<bool>("clearing");
        QTest::addRow("clear") << true;
        QTest::addRow("forget") << false;
    }

    void aLoadAfterAClearOrForgetFetchesAnew()
    {
        QFETCH(bool, clearing);
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> before = loader->image(kAvatar);
        QVERIFY(m_server->waitForRequests(1));
        // Runs to its end while the first fetch is still held, so neither call may wait for open
        // requests.
        QCoro::waitFor(clearing ? loader->clear() : loader->forget(kAvatar));
        QCoro::Task<QImage> after = loader->image(kAvatar);
        // A second request shows that the new load did not join the old one. The single release
        // then ends both.
        QVERIFY(m_server->waitForRequests(2));
        m_server->release();
        QVERIFY(!QCoro::waitFor(before).isNull());
        QVERIFY(!QCoro::waitFor(after).isNull());
        QCOMPARE(m_server->requests.size(), 2);
    }

    // Waiters of a load whose loader went away still get an answer.
    void loaderGoneWhileLoadsWait()
    {
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> first = loader->image(kAvatar);
        QCoro::Task<QImage> second = loader->image(kAvatar);
        QVERIFY(m_server->waitForRequests(1));
        // The fetch lives on in the server, so the release below resumes it without a loader to
        // report to.
        loader.reset();
        m_server->release();
        // The answer is a null image, neither an exception nor an endless wait.
        QVERIFY(QCoro::waitFor(first).isNull());
        QVERIFY(QCoro::waitFor(second).isNull());
    }

    void clearEmptiesMemoryDiskAndFailures()
    {
        const QByteArray proof = m_server->pictures.take(kProof);
        auto loader = makeLoader();
        QVERIFY(!load(*loader, kAvatar).isNull());
        // Leaves a remembered failure beside the cached avatar, so that the clear has both to
        // remove.
        QVERIFY(load(*loader, kProof).isNull());

        QCoro::waitFor(loader->clear());
        QVERIFY(!QFileInfo::exists(m_folder));

        m_server->pictures.insert(kProof, proof);
        QVERIFY(!load(*loader, kAvatar).isNull());
        QVERIFY(!load(*loader, kProof).isNull()); // the young failure went too
        // Each path appears twice: had the clear missed memory, disk or failures, one of the later
        // requests would be absent.
        QCOMPARE(m_server->requests, (QStringList{kAvatar, kProof, kAvatar, kProof}));
    }

    void clearWithoutAFolder()
    {
        auto loader = makeLoader();
        QCoro::waitFor(loader->clear());
        // Clearing what was never made must neither fail nor create the folder.
        QVERIFY(!QFileInfo::exists(m_folder));
        QVERIFY(!load(*loader, kAvatar).isNull());
    }

    // A picture whose fetch began before a clear (a sign-out) goes to its caller only.
    void fetchEndingAfterClear()
    {
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> pending = loader->image(kAvatar);
        QVERIFY(m_server->waitForRequests(1));
        QCoro::waitFor(loader->clear());
        m_server->release();

        QCOMPARE(QCoro::waitFor(pending).size(), QSize(64, 48));
        QVERIFY(!QFileInfo::exists(cacheFile(kAvatar)));
        // Switched off before the next load, which would otherwise wait for a release that no
        // longer comes.
        m_server->holding = false;
        QVERIFY(!load(*loader, kAvatar).isNull());
        // The second request shows that the late picture did not enter memory either.
        QCOMPARE(m_server->requests.size(), 2);
    }

    // A new picture under the same path (a new blob): forgetting the path drops it from memory
    // and disk, announces it, and the next load fetches the new bytes; other paths stay.
    void forgetFetchesThePathAgain()
    {
        auto loader = makeLoader();
        QVERIFY(!load(*loader, kAvatar).isNull());
        QVERIFY(!load(*loader, kProof).isNull());
        QSignalSpy forgotten(loader.get(), &AuthImageLoader::forgotten);
        QCoro::waitFor(loader->forget(kAvatar));
        QCOMPARE(forgotten.count(), 1);
        QCOMPARE(forgotten.first().first().toString(), kAvatar);
        QVERIFY(!QFileInfo::exists(cacheFile(kAvatar)));
        QVERIFY(QFileInfo::exists(cacheFile(kProof)));

        // 80 pixels wide instead of 64, so the size alone tells the new picture from the old one.
        QImage wider(80, 48, QImage::Format_RGB32);
        wider.fill(Qt::green);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        wider.save(&buffer, "PNG");
        m_server->pictures.insert(kAvatar, bytes);
        QCOMPARE(load(*loader, kAvatar).size(), QSize(80, 48));
        // Comes from the cache: the proof appears only once in the list of requests below.
        QVERIFY(!load(*loader, kProof).isNull());
        QCOMPARE(m_server->requests, (QStringList{kAvatar, kProof, kAvatar}));
    }

    // A fetch under way when its path is forgotten may carry the old picture: its caller gets
    // it, the caches do not.
    void fetchEndingAfterForget()
    {
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> pending = loader->image(kAvatar);
        QVERIFY(m_server->waitForRequests(1));
        QCoro::waitFor(loader->forget(kAvatar));
        m_server->release();
        QVERIFY(!QCoro::waitFor(pending).isNull());
        QVERIFY(!QFileInfo::exists(cacheFile(kAvatar)));
        m_server->holding = false;
        QVERIFY(!load(*loader, kAvatar).isNull());
        QCOMPARE(m_server->requests.size(), 2);
    }

    // The disk is read off the main thread; a clear meanwhile leaves nothing of it behind.
    void diskReadDuringClear()
    {
        writeFile(cacheFile(kAvatar), m_avatarBytes);
        auto loader = makeLoader();
        QCoro::Task<QImage> reading = loader->image(kAvatar);
        // Started before the event loop has run again, so the read is still unfinished from the
        // loader's side when the clear begins.
        QCoro::Task<void> clearing = loader->clear();

        QCOMPARE(QCoro::waitFor(reading).size(), QSize(64, 48));
        QCoro::waitFor(clearing);
        QVERIFY(!QFileInfo::exists(m_folder));
        QVERIFY(!load(*loader, kAvatar).isNull());
        // The first load was served by the file and asked for nothing; the one request belongs to
        // the load after the clear.
        QCOMPARE(m_server->requests.size(), 1);
    }

    // Pictures and failures differ here: a picture arriving after a clear is not kept, but a
    // failure arriving after it is.
    void failureEndingAfterClearIsRemembered()
    {
        m_server->pictures.remove(kProof);
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> pending = loader->image(kProof);
        QVERIFY(m_server->waitForRequests(1));
        QCoro::waitFor(loader->clear());
        m_server->release();
        QVERIFY(QCoro::waitFor(pending).isNull());

        m_server->holding = false;
        QVERIFY(load(*loader, kProof).isNull());
        // The failure that ended after the clear answers the second load, so no new request goes
        // out.
        QCOMPARE(m_server->requests.size(), 1);
    }

    // A folder that cannot be made keeps the picture in memory only.
    void unwritableFolderStillServes()
    {
        // A plain file in the place of the parent folder makes creating the folder fail whatever
        // rights the test runs with.
        const QString blocker = m_tmp->filePath(QStringLiteral("blocker"));
        writeFile(blocker, "a file where the folder should be");
        auto loader = makeLoader(*m_server, blocker + QStringLiteral("/images"));

        QCOMPARE(load(*loader, kAvatar).size(), QSize(64, 48));
        QCOMPARE(load(*loader, kAvatar).size(), QSize(64, 48));
        // The second load came from memory, so the failed write did not spoil the load or count as
        // a failure.
        QCOMPARE(m_server->requests.size(), 1);
    }

    void loaderGoneDuringFetch()
    {
        m_server->holding = true;
        auto loader = makeLoader();
        QCoro::Task<QImage> pending = loader->image(kAvatar);
        QVERIFY(m_server->waitForRequests(1));
        loader.reset();
        m_server->release();
        QVERIFY(QCoro::waitFor(pending).isNull());
        // A fetch that ends without its loader must not write to the cache folder.
        QVERIFY(!QFileInfo::exists(cacheFile(kAvatar)));
    }
};

QTEST_MAIN(TestAuthImageLoader)
#include "tst_AuthImageLoader.moc"
