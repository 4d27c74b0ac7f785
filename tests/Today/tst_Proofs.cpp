// The proof actions: each guards its item, shows the proof texts on failure and fetches the day
// after a success. The photo is made a JPEG off the main thread before anything is sent.

#include "TodayHarness.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

using Action = std::function<QCoro::Task<>(TodayModel &)>;

namespace {

// Item 102's photo lives behind this one path for both PUT (upload) and DELETE (removal), so a
// test that counts requests here has to filter by method as well. The note's path below works the
// same way.
const QString kProof = u"/api/v1/items/102/proof"_s;
const QString kNote = u"/api/v1/items/102/proof-note"_s;
// The general proof text. It is expected both when the bytes cannot be read as a picture, before
// any request, and when the server answers 500, so the two cases look alike to the user.
const QString kNotThrough = u"Der Nachweis ging nicht durch. Versuch es gleich noch einmal."_s;

// Writes the image into memory with the Qt image writer that the format name selects. The buffer
// fills bytes without owning them, so bytes is declared first and outlives it.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A small one-colour picture that is readable and far below the size limit. Being a PNG, it lets
// the upload test tell a real conversion to JPEG from bytes that were merely passed on.
QByteArray photo()
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return encoded(image, "png");
}

// Noise does not compress: no JPEG of it stays below the limit.
QByteArray noise()
{
    QImage image(2000, 2000, QImage::Format_RGB32);
    // The fixed seed gives the same 4,000,000 pixels on each run, so the outcome of the size test
    // cannot vary.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        // A row of Format_RGB32 is an array of 32-bit values 0xffRRGGBB, which is why it can be
        // filled as quint32. The OR below keeps the random colour bits and sets the top byte to
        // ff, as the format demands.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    // BMP keeps the pixels without loss, so the noise reaches the model's own compression
    // unchanged.
    return encoded(image, "bmp");
}

} // namespace

// Each test builds its own TodayHarness, so no registered reply and no model state passes from one
// to the next. A slot ending in _data fills the table with which Qt Test runs the slot of the same
// name, once per row.
class TestProofs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPhotoIsSentAsJPEG()
    {
        TodayHarness h(day());
        h.backend().on("PUT", kProof, FakeBackend::json(204, {}));
        h.serveToday(day());
        // A QCoro task starts at once and runs up to its first wait, so 102 is already in flight
        // on the next line although no event loop has turned. The task is kept so that it can be
        // waited for after the second call.
        QCoro::Task<> upload = h.model->uploadProofAsync(photo(), 102);
        QCOMPARE(h.model->proofsInFlight(), QSet<qint64>{102});
        QCoro::waitFor(h.model->uploadProofAsync(photo(), 102)); // the same item again: ignored
        QCoro::waitFor(upload);

        const QList<FakeBackend::Request> sent = h.backend().requests("PUT", kProof);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Content-Type"), QByteArray("image/jpeg"));
        // QBuffer takes a pointer to non-const bytes, hence the cast. The reader opens the buffer
        // for reading, so the recorded body is not changed.
        QBuffer body(const_cast<QByteArray *>(&sent.first().body));
        QImageReader reader(&body);
        // The reader finds the format in the bytes themselves, so this checks the body and not
        // just what the header claims. The size below shows that a picture of 800 by 600 is not
        // scaled down.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(800, 600));
        // One fetch for two calls: the ignored upload must not load the day either.
        QCOMPARE(h.todayRequests(), 1);
        QVERIFY(h.model->proofsInFlight().isEmpty());
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    // Bytes that are no picture are no "too large" picture: the general proof text, nothing sent.
    void bytesThatAreNoPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("text") << QByteArray("kein Bild");
        QTest::addRow("nothing") << QByteArray();
        // Forty bytes hold the PNG signature (8), the whole header chunk (25) and 7 bytes of what
        // follows. The format can be recognised, but there are no pixels to decode.
        QTest::addRow("a broken picture") << photo().left(40);
    }

    void bytesThatAreNoPicture()
    {
        QFETCH(QByteArray, bytes);
        TodayHarness h(day());
        // No reply is registered, because the refusal has to come before any request. The item
        // must leave the in-flight set on this early way out too, or the next attempt for 102
        // would be ignored as a repeat.
        QCoro::waitFor(h.model->uploadProofAsync(bytes, 102));
        QCOMPARE(h.model->actionError(), std::optional(kNotThrough));
        QVERIFY(h.backend().requests().isEmpty());
        QVERIFY(h.model->proofsInFlight().isEmpty());
    }

    void aPictureThatStaysTooLarge()
    {
        TodayHarness h(day());
        // The noise can be decoded, so it gets past the check for a picture and is stopped by the
        // limit after compression. The text is the same one a 413 from the server gives in
        // failureTexts.
        QCoro::waitFor(h.model->uploadProofAsync(noise(), 102));
        QCOMPARE(h.model->actionError(), std::optional(u"Bild zu groß."_s));
        QVERIFY(h.backend().requests().isEmpty());
        QVERIFY(h.model->proofsInFlight().isEmpty());
    }

    // By status only: the server's own message is never shown.
    void failureTexts_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<std::optional<QString>>("text");

        // The server's message is "x" in each of these rows, so a model that passed it on would
        // fail the comparison.
        QTest::addRow("413") << FakeBackend::error(413, u"too_large"_s, u"x"_s) << std::optional(u"Bild zu groß."_s);
        QTest::addRow("409") << FakeBackend::error(409, u"not_done"_s, u"x"_s)
                             << std::optional(u"Nur für erledigte Aufgaben von heute."_s);
        QTest::addRow("429") << FakeBackend::error(429, u"limit"_s, u"x"_s)
                             << std::optional(u"Für heute sind genug Nachweise hochgeladen."_s);
        QTest::addRow("500") << FakeBackend::error(500, u"boom"_s, u"x"_s) << std::optional(kNotThrough);
        // A 401 ends the action without a text: the expected optional is empty, which differs from
        // an empty string.
        QTest::addRow("signed out") << FakeBackend::error(401, u"expired"_s, u"x"_s) << std::optional<QString>();
    }

    // Takes the note action because it needs no picture. The text is the one trace a failed proof
    // may leave.
    void failureTexts()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(std::optional<QString>, text);

        TodayHarness h(day());
        h.backend().on("PUT", kNote, reply);
        // Generation and gate are noted before the call and must be equal after it. A failed proof
        // therefore does not make a running refresh stale, unlike a failed one-shot action, and it
        // leaves no failure record although it sets the error text.
        const qint64 generation = h.model->mutationGeneration();
        const PartnerTickGate gate = h.model->tickGate();
        QCoro::waitFor(h.model->saveProofNoteAsync(102, u"Am Kanal"_s));

        QCOMPARE(h.model->actionError(), text);
        QCOMPARE(h.model->actionFailure(), std::nullopt);
        QCOMPARE(h.model->mutationGeneration(), generation);
        QCOMPARE(h.model->tickGate(), gate);
        QCOMPARE(h.todayRequests(), 0); // no reload after a failure
        QVERIFY(h.model->proofsInFlight().isEmpty());
    }

    void theNoteIsSentAsTyped()
    {
        TodayHarness h(day());
        h.backend().on("PUT", kNote, FakeBackend::json(200, "{}"));
        h.serveToday(day());
        // An empty note is neither refused nor left out: the body must still carry the text
        // member, and the day is fetched as after any other saved note.
        QCoro::waitFor(h.model->saveProofNoteAsync(102, QString()));
        QCOMPARE(bodyOf(h.backend().requests("PUT", kNote).first()), QJsonObject({{u"text"_s, QString()}}));
        QCOMPARE(h.todayRequests(), 1);
    }

    void removal_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("note");
        QTest::addColumn<FakeBackend::Reply>("photoReply");
        QTest::addColumn<FakeBackend::Reply>("noteReply");
        // The paths of the expected DELETE requests, in the order they must arrive.
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<bool>("fails");

        const FakeBackend::Reply ok = FakeBackend::json(204, {});
        const FakeBackend::Reply failed = FakeBackend::error(500, u"boom"_s, u"x"_s);
        QTest::addRow("both") << true << true << ok << ok << QStringList{kProof, kNote} << 1 << false;
        QTest::addRow("the photo fails: the note stays")
            << true << true << failed << ok << QStringList{kProof} << 0 << true;
        // The photo's removal has already changed the day on the server, so one fetch is due even
        // though the note's failure is reported.
        QTest::addRow("the photo gone, the note fails: the day fetched beside the error")
            << true << true << ok << failed << QStringList{kProof, kNote} << 1 << true;
        QTest::addRow("the note only fails") << false << true << ok << failed << QStringList{kNote} << 0 << true;
        QTest::addRow("the note only") << false << true << ok << ok << QStringList{kNote} << 1 << false;
        QTest::addRow("neither: nothing sent, the day fetched")
            << false << false << ok << ok << QStringList() << 1 << false;
    }

    // The rows together fix the rule: the photo goes first, and the note follows only if the
    // photo's removal did not fail. The day is fetched once if something was removed or nothing
    // was asked for, and not at all if the first request sent fails.
    void removal()
    {
        QFETCH(bool, image);
        QFETCH(bool, note);
        QFETCH(FakeBackend::Reply, photoReply);
        QFETCH(FakeBackend::Reply, noteReply);
        QFETCH(QStringList, sent);
        QFETCH(int, reloads);
        QFETCH(bool, fails);

        TodayHarness h(day());
        h.backend().on("DELETE", kProof, photoReply);
        h.backend().on("DELETE", kNote, noteReply);
        h.serveToday(day());
        QCoro::waitFor(h.model->removeProofAsync(102, image, note));

        // The backend lists the day's GET among the requests too, so it is filtered out here.
        // Comparing lists checks the order as well as the number.
        QStringList deleted;
        for (const FakeBackend::Request &r : h.backend().requests()) {
            if (r.method == "DELETE")
                deleted.append(r.path);
        }
        QCOMPARE(deleted, sent);
        QCOMPARE(h.todayRequests(), reloads);
        QCOMPARE(h.model->actionError(), fails ? std::optional(kNotThrough) : std::optional<QString>());
        QVERIFY(h.model->proofsInFlight().isEmpty());
    }

    void aProofRequestForThePartnersItem()
    {
        TodayHarness h(day());
        const QString path = u"/api/v1/items/201/proof-request"_s;
        h.backend().on("POST", path, FakeBackend::json(204, {}));
        h.serveToday(day());
        QCoro::waitFor(h.model->requestProofAsync(201));
        QCOMPARE(h.backend().count("POST", path), 1);
        QCOMPARE(h.todayRequests(), 1);
    }

    // Proof actions do not wait for the busy flag; items are guarded one by one.
    void proofsRunBesideOtherActions()
    {
        TodayHarness h(day());
        // The day off takes 300 ms and the note 100 ms, so both proof actions run while the
        // one-shot action still holds the busy flag.
        h.backend().on("POST", u"/api/v1/frei"_s, dayReply(day(), 300ms));
        h.backend().on("PUT", kNote, delayed(FakeBackend::json(204, {}), 100ms));
        h.backend().on("POST", u"/api/v1/items/201/proof-request"_s, FakeBackend::json(204, {}));
        h.serveToday(day());

        QCoro::Task<> dayOff = h.model->takeDayOffAsync();
        QCoro::Task<> note = h.model->saveProofNoteAsync(102, u"Am Kanal"_s);
        QCoro::Task<> request = h.model->requestProofAsync(201);
        // All three tasks have run up to their first wait. The day off adds no id, and two
        // different items may be in flight at once.
        QCOMPARE(h.model->proofsInFlight(), (QSet<qint64>{102, 201}));
        QCoro::waitFor(note);
        QCoro::waitFor(request);
        // Each task is waited for, so none is still using the model when the harness goes out of
        // scope.
        QCoro::waitFor(dayOff);
        QCOMPARE(h.backend().count("PUT", kNote), 1);
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/201/proof-request"_s), 1);
    }

    // A sign-out while the steps wait (the compression, the photo's removal): the rest is not
    // sent, not even with the next user's token.
    void aSignOutEndsTheSteps_data()
    {
        // A row holds the call and not a running task, because the model it acts on is created in
        // the test itself.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("notSent");

        QTest::addRow("the upload after the compression")
            << Action([](TodayModel &m) { return m.uploadProofAsync(photo(), 102); }) << kProof;
        QTest::addRow("the note's removal after the photo's")
            << Action([](TodayModel &m) { return m.removeProofAsync(102, true, true); }) << kNote;
    }

    void aSignOutEndsTheSteps()
    {
        QFETCH(Action, action);
        QFETCH(QString, notSent);

        TodayHarness h(day());
        // Each step has a reply that would succeed. If one is missing from the requests, it is
        // because the model stopped and not because the backend refused.
        h.backend().on("PUT", kProof, FakeBackend::json(204, {}));
        h.backend().on("DELETE", kProof, delayed(FakeBackend::json(204, {}), 200ms));
        h.backend().on("DELETE", kNote, FakeBackend::json(204, {}));
        h.serveToday(day());

        // The action runs to its first wait, the compression or the photo's delayed DELETE, and
        // reset comes before the event loop can continue it.
        QCoro::Task<> running = action(*h.model);
        h.model->reset();
        // The new token is stored before the old action goes on, so a step that asked only whether
        // someone is signed in would be sent for the wrong user.
        QCoro::waitFor(h.net.store->save(u"token-2"_s)); // the next user signs in
        QCoro::waitFor(running);

        // In the removal row the photo's DELETE may be among the requests, since it can be sent
        // before the sign-out takes hold. Only the step after the wait is forbidden.
        for (const FakeBackend::Request &r : h.backend().requests())
            QVERIFY2(r.path != notSent, qPrintable(r.path));
        QCOMPARE(h.todayRequests(), 0);
        QVERIFY(h.model->proofsInFlight().isEmpty());
        QCOMPARE(h.model->actionError(), std::nullopt);
    }

    void resetDuringAProofAction()
    {
        TodayHarness h(day());
        // The failure arrives 300 ms after the call and so after reset. It must set no text for
        // whoever comes next.
        h.backend().on("PUT", kNote, delayed(FakeBackend::error(500, u"boom"_s, u"x"_s), 300ms));
        QCoro::Task<> note = h.model->saveProofNoteAsync(102, u"Am Kanal"_s);
        h.model->reset();
        QCoro::waitFor(note);
        QCOMPARE(h.model->actionError(), std::nullopt);
        QVERIFY(h.model->proofsInFlight().isEmpty());
        QCOMPARE(h.todayRequests(), 0);
    }
};

// Runs with a QCoreApplication: the tasks need its event loop, and QImage works without a GUI. The
// moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProofs)
#include "tst_Proofs.moc"
