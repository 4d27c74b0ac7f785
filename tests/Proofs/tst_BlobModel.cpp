/*
 * Drives BlobModel through upload, status polling, resuming and removal against the fake backend,
 * with the model's waits replaced by ones that end on the next event-loop turn. A test usually
 * builds a Fixture, registers replies, runs one coroutine to its end, then compares request
 * counts, recorded waits, the error text and how often the change callback ran. The waits also
 * serve as a timeline: a hook on the n-th start lets a test sign out or delete the model at an
 * exact point of the poll. Replies and hooks must be in place before the action starts.
 */
#include "Morvane/ProofsCore/BlobModel.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/Clock.h"
#include "TestImages.h"
#include "tests/Backend/ClientHarness.h"

#include <QBuffer>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Waits that end on the next turn of the event loop, or never when held; each start is recorded.
class QuickWait final : public Platform::Wait
{
public:
    // With hold set no timer is created, so fired() is never emitted and whoever awaits this wait
    // stays suspended. The timer has this object as its context, so destroying the wait also drops
    // the pending shot.
    explicit QuickWait(bool hold)
    {
        if (!hold)
            QTimer::singleShot(0, this, [this] {
                // cancel() only sets a flag and leaves the zero timer queued, so the flag has to
                // be looked at when the timer runs.
                if (!m_cancelled)
                    Q_EMIT fired();
            });
    }
    void cancel() override { m_cancelled = true; }

private:
    bool m_cancelled = false;
};

// Stands in for the real wait source: it records what was asked for and ignores the length, so
// sixty waits of 3 s pass in moments.
class QuickWaits final : public Platform::WaitSource
{
public:
    Platform::WaitHandle start(std::chrono::milliseconds delay, Platform::Wait::Clock clock) override
    {
        // Recorded before the hook runs, so onStart receives a count that includes this wait: the
        // first start reports 1, not 0.
        delays.append(delay);
        clocks.append(clock);
        // The hook runs inside the caller's own start() call, before the wait exists. Whatever it
        // does, even deleting the model, has happened by the time the caller gets its handle.
        if (onStart)
            onStart(delays.size());
        return Platform::WaitHandle(new QuickWait(hold));
    }

    // Read at each start, so a change affects later waits only; those already handed out keep
    // their behaviour.
    bool hold = false;
    std::function<void(qsizetype started)> onStart;
    QList<std::chrono::milliseconds> delays;
    QList<Platform::Wait::Clock> clocks;
};

const QString kGenerate = u"/api/v1/blob/generate"_s;
const QString kStatus = u"/api/v1/blob/status"_s;
const QString kBlob = u"/api/v1/blob"_s;

FakeBackend::Reply status(const char *kind)
{
    // The kind is pasted in unescaped, so it must be plain text without quotes: "ready" gives
    // {"status":"ready"}.
    return FakeBackend::json(200, QByteArrayLiteral("{\"status\":\"") + kind + QByteArrayLiteral("\"}"));
}

// Answers the status requests in turn from `replies`; the last one repeats.
void serveStatuses(FakeBackend &backend, QList<FakeBackend::Reply> replies)
{
    // Held by shared pointer so that copies of the handler advance one counter instead of each
    // starting again at 0. The atomic step gives each request its own index even if handlers
    // overlap.
    auto next = std::make_shared<std::atomic<int>>(0);
    backend.on("GET", kStatus, [replies, next](const FakeBackend::Request &) {
        const int i = next->fetch_add(1);
        // With three replies, requests 0, 1 and 2 get their own and request 3 gets min(3, 2) = 2,
        // the last again. The list needs at least one entry, since an empty one would ask for
        // index -1.
        return replies.at(std::min<qsizetype>(i, replies.size() - 1));
    });
}

// The text as a table column holds it; invalid when there is none.
QVariant shown(const BlobModel &model)
{
    // No text becomes an invalid QVariant, which equals the default-constructed QVariant in the
    // data rows. An empty but present text would be a valid variant and compare as different.
    return model.errorMessage() ? QVariant(*model.errorMessage()) : QVariant();
}

// Larger than the upload's expected size and not a JPEG, so both the scaling and the re-encoding
// show in the body that arrives.
QByteArray selfie() { return TestImages::encoded(TestImages::halves(1600, 1200), "png"); }

// The model is declared last because it is given pointers to the client and the waits, and its
// callback writes to the counters: it is built after them and destroyed before them. The callback
// captures this, so a fixture must stay where it was built.
struct Fixture
{
    Fixture(std::optional<QUrl> baseURL = std::nullopt)
        : h(baseURL)
        , model(&h.client, [this]() -> QCoro::Task<> {
            ++changes;
            // Takes the text as it stands when the callback runs, which lets a test tell clearing
            // before the callback from clearing after it.
            messageAtChange = model.errorMessage();
            co_return;
        })
    {
        // The token is stored before a test can send anything; the requests then carry "Bearer
        // tok-1".
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        model.setWaits(&waits);
    }

    void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
    // A text left by an earlier action: a selfie that is no picture.
    void leaveText()
    {
        // These bytes fail to decode, so the text is set without a request and the backend's
        // counts stay at zero for the test that follows.
        run(model.generate(QByteArrayLiteral("no picture")));
        QCOMPARE(model.errorMessage(), std::optional(BlobModel::unreadablePhotoMessage()));
    }

    ClientHarness h;
    QuickWaits waits;
    int changes = 0;
    std::optional<QString> messageAtChange;
    BlobModel model;
};

} // namespace

Q_DECLARE_METATYPE(QList<FakeBackend::Reply>)

class BlobModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new blob may come under the old path: the image cache forgets it before the day is
    // refreshed, so the new picture is fetched, not the old one served.
    void readyBlobIsForgottenByTheImageCache()
    {
        Fixture f;
        const QString path = u"/api/v1/avatar/blob-anna.png"_s;
        QStringList fetched;
        Platform::TestClock clock;
        QTemporaryDir folder;
        AuthImageLoader images(
            [&fetched](QString asked) -> QCoro::Task<QByteArray> {
                fetched << asked;
                co_return TestImages::encoded(TestImages::halves(40, 30), "png");
            },
            clock, folder.path());
        // Fills the cache first. Without this the later ask would be the first fetch anyway and
        // would prove nothing about forgetting.
        QVERIFY(!QCoro::waitFor(images.image(path)).isNull());
        f.model.setImages(&images);
        QSignalSpy forgotten(&images, &AuthImageLoader::forgotten);
        f.h.backend.on("POST", kGenerate, status("pending"));
        // The ready answer names the path that is already cached; this is the path the model has
        // to make the cache forget.
        serveStatuses(f.h.backend,
                      {FakeBackend::json(200, QByteArrayLiteral("{\"status\":\"ready\",\"blob\":\"") + path.toUtf8()
                                                  + QByteArrayLiteral("\"}"))});
        f.run(f.model.generate(selfie()));
        QCOMPARE(f.changes, 1);
        QCOMPARE(forgotten.count(), 1);
        QVERIFY(!QCoro::waitFor(images.image(path)).isNull());
        // Two entries mean the second ask went back to the fetcher. Had the path stayed cached,
        // the list would hold it once.
        QCOMPARE(fetched, (QStringList{path, path}));
    }

    void generateUploadsTheSelfieAndPollsUntilReady()
    {
        Fixture f;
        f.h.backend.on("POST", kGenerate, status("pending"));
        serveStatuses(f.h.backend, {status("pending"), status("pending"), status("ready")});
        QSignalSpy working(&f.model, &BlobModel::isWorkingChanged);

        f.run(f.model.generate(selfie()));

        const auto uploads = f.h.backend.requests("POST", kGenerate);
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().header("Content-Type"), QByteArray("image/jpeg"));
        QCOMPARE(uploads.first().header("Authorization"), QByteArray("Bearer tok-1"));
        // A copy that can be changed, because QBuffer takes a pointer to a non-const byte array;
        // it must outlive the buffer and the reader.
        QByteArray body = uploads.first().body;
        QBuffer buffer(&body);
        QImageReader reader(&buffer);
        // The reader detects the format from the bytes, so this checks the actual content apart
        // from the Content-Type header above.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        // The 1600 x 1200 selfie is scaled by 1024 / 1600 = 0.64, and 1200 * 0.64 = 768 keeps its
        // proportions.
        QCOMPARE(reader.read().size(), QSize(1024, 768));

        QCOMPARE(f.h.backend.count("GET", kStatus), 3);
        // One wait comes before each status request, the first included: three answers, three
        // waits.
        QCOMPARE(f.waits.delays, QList<std::chrono::milliseconds>(3, 3s));
        QCOMPARE(f.waits.clocks, QList<Platform::Wait::Clock>(3, Platform::Wait::Clock::monotonic));
        QCOMPARE(f.changes, 1);
        QVERIFY(!f.model.isWorking());
        QVERIFY(f.model.errorMessageValue().isNull());
        QVERIFY(working.size() >= 2); // on and off at the least
        // The flag flips with each change, so an even number of signals means it ended where it
        // began, switched off.
        QVERIFY(working.size() % 2 == 0);
    }

    void pollEnds_data()
    {
        QTest::addColumn<QList<FakeBackend::Reply>>("replies");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QVariant>("message");

        const QVariant none;
        const QVariant built = BlobModel::buildFailedMessage();
        const QVariant slow = BlobModel::tooSlowMessage();
        // 59 pending answers and then ready puts the success on the very last request the poll
        // makes; one more pending would end in the too-slow text.
        QList<FakeBackend::Reply> readyLast(59, status("pending"));
        readyLast.append(status("ready"));

        QTest::addRow("ready at once") << QList{status("ready")} << 1 << 1 << none;
        QTest::addRow("failed") << QList{status("pending"), status("failed")} << 2 << 0 << built;
        // After an upload, "none" ends the poll at once with the same text as a failed job.
        QTest::addRow("none") << QList{status("none")} << 1 << 0 << built;
        // The single reply repeats until the poll gives up after 60 requests, which at 3 s each is
        // three minutes of real waiting.
        QTest::addRow("pending for 60 answers") << QList{status("pending")} << 60 << 0 << slow;
        QTest::addRow("ready at the 60th answer") << readyLast << 60 << 1 << none;
        // A failing status request neither ends the poll nor shows the server's "Kaputt."; it uses
        // up one of the 60 tries like a pending answer.
        QTest::addRow("server errors stay silent")
            << QList{FakeBackend::error(500, u"boom"_s, u"Kaputt."_s)} << 60 << 0 << slow;
        QTest::addRow("undecodable reply counts as pending")
            << QList{FakeBackend::json(200, "{\"status\":\"weird\"}"), status("ready")} << 2 << 1 << none;
    }

    void pollEnds()
    {
        QFETCH(QList<FakeBackend::Reply>, replies);
        QFETCH(int, requests);
        QFETCH(int, changes);
        QFETCH(QVariant, message);

        Fixture f;
        f.h.backend.on("POST", kGenerate, status("pending"));
        serveStatuses(f.h.backend, replies);

        f.run(f.model.generate(selfie()));

        QCOMPARE(f.h.backend.count("GET", kStatus), requests);
        QCOMPARE(f.changes, changes);
        QCOMPARE(shown(f.model), message);
        QVERIFY(!f.model.isWorking());
    }

    void readyClearsAnOldTextBeforeTheCallback()
    {
        Fixture f;
        f.leaveText();
        // An upload clears the text itself; a resumed poll does not, so the ready job must.
        serveStatuses(f.h.backend, {status("ready")});
        // This call makes one status request and stops, leaving the callback unrun and the old
        // text in place.
        f.run(f.model.resumeIfPending()); // ready at once: nothing to resume
        QCOMPARE(f.changes, 0);
        QCOMPARE(f.model.errorMessage(), std::optional(BlobModel::unreadablePhotoMessage()));

        // Registering again starts a fresh counter. The pending answer goes to the resume's own
        // check and the ready one to the poll it starts.
        serveStatuses(f.h.backend, {status("pending"), status("ready")});
        f.run(f.model.resumeIfPending());
        QCOMPARE(f.changes, 1);
        // Only telling together with the count above: the recorded text is also empty before the
        // callback has ever run.
        QCOMPARE(f.messageAtChange, std::nullopt);
        QCOMPARE(f.model.errorMessage(), std::nullopt);
        // One request from the first resume and two from the second.
        QCOMPARE(f.h.backend.count("GET", kStatus), 3);
    }

    void uploadFailures_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("polls");
        QTest::addColumn<QVariant>("message");

        // A 409 means a job is already running, so the model polls for that one instead of showing
        // the server's message.
        QTest::addRow("409 polls like a success")
            << FakeBackend::error(409, u"pending"_s, u"Läuft schon."_s) << true << QVariant();
        QTest::addRow("server message shown")
            << FakeBackend::error(500, u"boom"_s, u"Der Server ist müde."_s) << false
            << QVariant(u"Der Server ist müde."_s);
        // The upload clears the text before it is sent and a 401 writes none, so nothing remains.
        // A removal differs: there a 401 leaves the old text.
        QTest::addRow("401 leaves the cleared text")
            << FakeBackend::error(401, u"unauthorized"_s, u"Bitte melde dich an."_s) << false << QVariant();
        QTest::addRow("undecodable reply")
            << FakeBackend::json(200, "not json") << false
            << QVariant(u"Das lag nicht an dir. Versuch es gleich noch einmal."_s);
    }

    void uploadFailures()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, polls);
        QFETCH(QVariant, message);

        Fixture f;
        // Starts from an old text, so that the rows expecting none show it was cleared and did not
        // merely stay unset.
        f.leaveText();
        f.h.backend.on("POST", kGenerate, reply);
        serveStatuses(f.h.backend, {status("ready")});

        f.run(f.model.generate(selfie()));

        QCOMPARE(f.h.backend.count("POST", kGenerate), 1);
        // The only served status is ready, so a poll that starts ends after exactly one request.
        QCOMPARE(f.h.backend.count("GET", kStatus), polls ? 1 : 0);
        QCOMPARE(f.changes, polls ? 1 : 0);
        QCOMPARE(shown(f.model), message);
        QVERIFY(!f.model.isWorking());
    }

    void noConnection()
    {
        // A port nobody listens on.
        Fixture dead(QUrl(u"http://127.0.0.1:1"_s));
        dead.run(dead.model.generate(selfie()));
        QCOMPARE(dead.model.errorMessage(), std::optional(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));
        QVERIFY(!dead.model.isWorking());

        // The failed upload has to release the working state first, or this removal would return
        // without trying.
        dead.run(dead.model.remove());
        QCOMPARE(dead.model.errorMessage(), std::optional(u"Keine Verbindung. Bitte versuche es gleich noch einmal."_s));

        // With no network a resumed poll finds nothing and stays silent.
        dead.leaveText();
        dead.run(dead.model.resumeIfPending());
        QCOMPARE(dead.model.errorMessage(), std::optional(BlobModel::unreadablePhotoMessage()));
        QVERIFY(dead.waits.delays.isEmpty());
    }

    void notAPicture()
    {
        Fixture f;
        QSignalSpy working(&f.model, &BlobModel::isWorkingChanged);
        QSignalSpy message(&f.model, &BlobModel::errorMessageChanged);

        // Begins with a GIF signature, so a look at the first bytes alone would accept it; only
        // decoding shows it is no picture. The empty array below must end in the same text.
        f.run(f.model.generate(QByteArrayLiteral("GIF89a but not really")));
        f.run(f.model.generate(QByteArray()));

        QCOMPARE(f.model.errorMessage(), std::optional(BlobModel::unreadablePhotoMessage()));
        QCOMPARE(message.size(), 1); // the same text again is no change
        QCOMPARE(working.size(), 0);
        QVERIFY(f.h.backend.requests().isEmpty());
    }

    // A drawing may carry other files of this computer: it is refused before anything is sent.
    void aDrawingIsRefused()
    {
        Fixture f;
        f.run(f.model.generate(QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                                 "<image href=\"Pictures/x.png\" width=\"64\" height=\"64\"/></svg>")));
        // A drawing gets its own text, which names the accepted formats, rather than the one for
        // unreadable data.
        QCOMPARE(f.model.errorMessage(), std::optional(BlobModel::notRasterPhotoMessage()));
        QVERIFY(f.h.backend.requests().isEmpty());
        QCOMPARE(BlobModel::notRasterPhotoMessage(), u"Nimm ein Foto als JPEG, PNG, WebP, GIF, BMP oder TIFF."_s);
    }

    void remove_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QVariant>("message");

        QTest::addRow("success clears the text") << FakeBackend::json(200, "") << 1 << QVariant();
        QTest::addRow("server message") << FakeBackend::error(500, u"boom"_s, u"Geht gerade nicht."_s) << 0
                                        << QVariant(u"Geht gerade nicht."_s);
        // Only a successful removal clears the text, so after a 401 the one left beforehand is
        // still there.
        QTest::addRow("401 keeps the old text") << FakeBackend::error(401, u"unauthorized"_s, u"Anmelden."_s) << 0
                                                << QVariant(BlobModel::unreadablePhotoMessage());
    }

    void remove()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(int, changes);
        QFETCH(QVariant, message);

        Fixture f;
        f.leaveText();
        f.h.backend.on("DELETE", kBlob, reply);

        f.run(f.model.remove());

        const auto deletes = f.h.backend.requests("DELETE", kBlob);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().header("Authorization"), QByteArray("Bearer tok-1"));
        QVERIFY(deletes.first().body.isEmpty());
        QCOMPARE(f.changes, changes);
        QCOMPARE(shown(f.model), message);
        QVERIFY(!f.model.isWorking());
    }

    void resumeIfPendingLeavesFinishedJobs_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addRow("none") << status("none");
        QTest::addRow("ready") << status("ready");
        // A failed job found while resuming stays silent, whereas the same answer during a poll
        // after an upload sets the build-failed text.
        QTest::addRow("failed") << status("failed");
        QTest::addRow("request fails") << FakeBackend::error(500, u"boom"_s, u"Kaputt."_s);
    }

    void resumeIfPendingLeavesFinishedJobs()
    {
        QFETCH(FakeBackend::Reply, reply);
        Fixture f;
        f.leaveText();
        serveStatuses(f.h.backend, {reply});
        QSignalSpy working(&f.model, &BlobModel::isWorkingChanged);
        QSignalSpy message(&f.model, &BlobModel::errorMessageChanged);

        f.run(f.model.resumeIfPending());

        QCOMPARE(f.h.backend.count("GET", kStatus), 1);
        // The resume's first check is sent without a wait; waits begin only once the answer was
        // pending.
        QVERIFY(f.waits.delays.isEmpty());
        QCOMPARE(working.size(), 0);
        QCOMPARE(message.size(), 0);
        QCOMPARE(f.changes, 0);
    }

    void actionsWaitForTheRunningOne()
    {
        Fixture f;
        f.waits.hold = true; // the poll never gets past its first wait
        serveStatuses(f.h.backend, {status("pending")});
        f.h.backend.on("DELETE", kBlob, FakeBackend::json(200, ""));
        f.h.backend.on("POST", kGenerate, status("pending"));

        // Kept in a variable and not awaited: with the waits held, waiting for this task would
        // never return.
        QCoro::Task<> polling = f.model.resumeIfPending();
        QTRY_VERIFY(f.model.isWorking());
        QCOMPARE(f.waits.delays.size(), 1);

        // These three calls must return at once instead of queueing behind the poll, since a
        // queued one would block here for good.
        f.run(f.model.generate(selfie()));
        f.run(f.model.remove());
        f.run(f.model.resumeIfPending());

        QCOMPARE(f.h.backend.count("POST", kGenerate), 0);
        QCOMPARE(f.h.backend.count("DELETE", kBlob), 0);
        // The one request is the check made by the first resume; the second resume added none.
        QCOMPARE(f.h.backend.count("GET", kStatus), 1);
        QCOMPARE(f.model.errorMessage(), std::nullopt);
        QVERIFY(f.model.isWorking());
    }

    void removalStartedWhileTheSelfieIsCompressed()
    {
        // The photo is compressed off the main thread, so a removal can begin in between; the
        // upload then stays away rather than run beside it.
        Fixture f;
        f.h.backend.on("POST", kGenerate, status("pending"));
        FakeBackend::Reply slow = FakeBackend::json(200, "");
        // Long enough for the removal to be still running when the compressed photo is ready,
        // which is the moment the upload has to notice it.
        slow.delay = 1s;
        f.h.backend.on("DELETE", kBlob, slow);

        // Runs until the compression suspends it and then returns here, so the removal on the next
        // line finds the model free and takes the working state.
        QCoro::Task<> generating = f.model.generate(selfie());
        QCoro::Task<> removing = f.model.remove();
        QVERIFY(f.model.isWorking());
        QCoro::waitFor(generating);
        QCoro::waitFor(removing);

        QCOMPARE(f.h.backend.count("POST", kGenerate), 0);
        QCOMPARE(f.h.backend.count("DELETE", kBlob), 1);
        // The single change comes from the removal; the abandoned upload reports none.
        QCOMPARE(f.changes, 1);
        QVERIFY(!f.model.isWorking());
    }

    void aSignOutEndsThePoll()
    {
        Fixture f;
        f.h.backend.on("POST", kGenerate, status("pending"));
        serveStatuses(f.h.backend, {status("pending")});
        // Signed out while the second wait runs: no request follows, and no text.
        f.waits.onStart = [&f](qsizetype started) {
            // Wait 1 leads to the first pending answer, so signing out at start 2 falls between
            // that answer and the next request, and the count stays at one.
            if (started == 2)
                f.h.client.signOutLocally();
        };
        f.run(f.model.generate(selfie()));

        QCOMPARE(f.h.backend.count("GET", kStatus), 1);
        QCOMPARE(f.waits.delays.size(), 2);
        QCOMPARE(f.model.errorMessage(), std::nullopt);
        QVERIFY(!f.model.isWorking());
        QCOMPARE(f.changes, 0);
    }

    void withoutAClientNothingIsAsked()
    {
        QuickWaits waits;
        // Both the client and the callback are empty; each action has to end before it uses
        // either.
        BlobModel model(nullptr, {});
        model.setWaits(&waits);
        QCoro::waitFor(model.generate(selfie()));
        QCoro::waitFor(model.resumeIfPending());
        QCoro::waitFor(model.remove());
        QVERIFY(!model.isWorking());
        QVERIFY(waits.delays.isEmpty());
    }

    void modelDeletedDuringAPoll()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        h.backend.on("POST", kGenerate, status("pending"));
        serveStatuses(h.backend, {status("pending"), status("ready")});
        QuickWaits waits;
        int changes = 0;
        // The QPointer turns null when the model is deleted, so the checks below can ask whether
        // it is gone without touching freed memory.
        QPointer<BlobModel> model = new BlobModel(&h.client, [&changes]() -> QCoro::Task<> {
            ++changes;
            co_return;
        });
        model->setWaits(&waits);
        // Gone while the second wait runs, before the ready answer is asked for.
        waits.onStart = [&model](qsizetype started) {
            // This deletes the model from inside its own call to start(). The suspended poll must
            // therefore check that the model still exists before it uses a member again.
            if (started == 2)
                delete model.data();
        };

        // The task must still finish after its model is gone; otherwise this wait would hang.
        QCoro::waitFor(model->generate(selfie()));

        QVERIFY(model.isNull());
        QCOMPARE(h.backend.count("GET", kStatus), 1);
        QCOMPARE(waits.delays.size(), 2);
        QCOMPARE(changes, 0);
    }

    void modelDeletedDuringTheUpload()
    {
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        FakeBackend::Reply slow = status("pending");
        // The delay leaves a gap between the request's arrival and its reply, and the deletion is
        // placed in it.
        slow.delay = 200ms;
        h.backend.on("POST", kGenerate, slow);
        serveStatuses(h.backend, {status("ready")});
        QuickWaits waits;
        QPointer<BlobModel> model = new BlobModel(&h.client, {});
        model->setWaits(&waits);

        QCoro::Task<> generating = model->generate(selfie());
        // Waits until the backend has counted the upload, so the model is deleted with the request
        // on its way and not before it was sent.
        QVERIFY(FakeBackend::waitFor([&] { return h.backend.count("POST", kGenerate) == 1; }));
        delete model.data();
        QCoro::waitFor(generating);

        // The reply is a normal pending one that would start a poll, so the absence of waits shows
        // that the coroutine stopped once the model was gone.
        QVERIFY(waits.delays.isEmpty());
        QCOMPARE(h.backend.count("GET", kStatus), 0);
    }
};

QTEST_MAIN(BlobModelTest)
#include "tst_BlobModel.moc"
