// The player pictures as the views get them: the real image cache over the fake backend, through
// the shared picture adapter, into the brand's avatar and blob views under the offscreen platform.

#include "Morvane/ProofsCore/AuthPictureLoader.h"

#include "Morvane/Brand/PictureView.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/Clock.h"
#include "TestImages.h"
#include "tests/Backend/ClientHarness.h"
#include "tests/Brand/ViewTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

Q_DECLARE_METATYPE(FakeBackend::Reply)

namespace {

const QString kBlob = u"/api/v1/avatar/blob-anna.png"_s;
const QString kPhoto = u"/api/v1/avatar/photo-anna.jpg"_s;

QImage solid(QColor colour, QSize size = QSize(60, 60))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

FakeBackend::Reply picture(QColor colour, const char *format = "png", std::chrono::milliseconds delay = 0ms)
{
    FakeBackend::Reply reply;
    reply.body = TestImages::encoded(solid(colour), format);
    reply.contentType = format == QByteArrayLiteral("png") ? "image/png" : "image/jpeg";
    reply.delay = delay;
    return reply;
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12
           && std::abs(a.blue() - b.blue()) < 12;
}

// A signed-in client, the cache in a temporary folder, and the adapter the views are handed.
struct Fixture
{
    Fixture()
    {
        QCoro::waitFor(h.store->save(u"tok-1"_s));
        images = std::make_unique<AuthImageLoader>(
            [client = &h.client](QString path) -> QCoro::Task<QByteArray> {
                QCoro::Task<QByteArray> loading = client->imageData(std::move(path));
                co_return co_await loading;
            },
            clock, folder.path());
        pictures = std::make_unique<AuthPictureLoader>(images.get());
    }

    std::optional<QImage> ask(const QString &path) { return QCoro::waitFor(pictures->image(path)); }

    ClientHarness h;
    Platform::TestClock clock;
    QTemporaryDir folder;
    std::unique_ptr<AuthImageLoader> images;
    std::unique_ptr<AuthPictureLoader> pictures;
};

// Where to keep a frame for a look; nothing when the folder is not asked for.
void keep(const QImage &frame, const QString &name)
{
    if (const QByteArray dir = qgetenv("MORVANE_VIEW_FRAMES"); !dir.isEmpty())
        frame.save(QString::fromLocal8Bit(dir) + u'/' + name + u".png"_s);
}

} // namespace

class TestAuthPictureLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<bool>("shown");
        QTest::addRow("a picture") << picture(Qt::red) << true;
        QTest::addRow("a server error") << FakeBackend::error(500, u"boom"_s, u"Kaputt."_s) << false;
        QTest::addRow("not a picture") << FakeBackend::json(200, "{\"blob\":1}") << false;
        QTest::addRow("empty") << FakeBackend::json(200, "") << false;
    }

    void answers()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, shown);
        Fixture f;
        f.h.backend.on("GET", kBlob, reply);
        const std::optional<QImage> answer = f.ask(kBlob);
        QCOMPARE(answer.has_value(), shown);
        if (answer)
            QVERIFY(near(answer->pixelColor(5, 5), Qt::red));
        QCOMPARE(f.ask(QString()), std::nullopt); // no path: nothing asked
        QCOMPARE(f.h.backend.count("GET", kBlob), 1);
    }

    void simultaneousAsksShareOneRequest_data() { answers_data(); }
    // Views asking for one picture at once share one request, and a failure reaches them all.
    void simultaneousAsksShareOneRequest()
    {
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(bool, shown);
        Fixture f;
        reply.delay = 200ms;
        f.h.backend.on("GET", kBlob, reply);
        std::vector<QCoro::Task<std::optional<QImage>>> asking;
        for (int i = 0; i < 4; ++i)
            asking.push_back(f.pictures->image(kBlob));
        for (auto &task : asking) {
            const std::optional<QImage> answer = QCoro::waitFor(task);
            QCOMPARE(answer.has_value(), shown);
            if (answer)
                QVERIFY(near(answer->pixelColor(5, 5), Qt::red));
        }
        QCOMPARE(f.h.backend.count("GET", kBlob), 1);
    }

    // A sign-out empties the cache while a picture is on its way: the earlier sign-in's picture
    // never reaches a view.
    void anAnswerFromBeforeAClearIsDropped()
    {
        Fixture f;
        f.h.backend.on("GET", kBlob, picture(Qt::red, "png", 300ms));
        QCoro::Task<std::optional<QImage>> asking = f.pictures->image(kBlob);
        QVERIFY(FakeBackend::waitFor([&] { return f.h.backend.count("GET", kBlob) == 1; }));
        QCoro::waitFor(f.images->clear());
        QCOMPARE(QCoro::waitFor(asking), std::nullopt);
        // After it the next sign-in's asks are answered as usual.
        f.h.backend.on("GET", kBlob, picture(Qt::blue));
        QVERIFY(f.ask(kBlob).has_value());
    }

    void aGoneCacheAnswersNothing()
    {
        Fixture f;
        f.h.backend.on("GET", kBlob, picture(Qt::red));
        f.images.reset();
        QCOMPARE(f.ask(kBlob), std::nullopt);
        QCOMPARE(f.h.backend.count("GET", kBlob), 0);
    }

    // A new blob under the same path: the cache forgets the path, the adapter passes it on, and
    // the views showing that path ask again and show the new picture; others ask nothing.
    void aForgottenPathIsAskedAgainByItsViews()
    {
        Fixture f;
        f.h.backend.on("GET", kBlob, picture(Qt::red));
        f.h.backend.on("GET", kPhoto, picture(QColor(20, 180, 40), "jpeg"));
        ViewHarness v(QSize(320, 200));
        QQuickItem *row = v.load("import QtQuick\nimport Morvane.Brand\n"
                                 "Row { x: 20; y: 20; spacing: 40\n"
                                 "  property alias blobLoader: blob.loader\n"
                                 "  property alias avatarLoader: avatar.loader\n"
                                 "  BlobImage { id: blob; size: 100; path: \"" + kBlob.toUtf8() + "\"; reduceMotion: true }\n"
                                 "  AvatarView { id: avatar; size: 100; name: \"Anna\"; photo: \"" + kPhoto.toUtf8() + "\" }\n"
                                 "}");
        QVERIFY(row);
        row->setProperty("blobLoader", QVariant::fromValue<PictureLoader *>(f.pictures.get()));
        row->setProperty("avatarLoader", QVariant::fromValue<PictureLoader *>(f.pictures.get()));
        auto *blob = row->findChild<PictureView *>(u"blob"_s);
        auto *photo = row->findChild<PictureView *>(u"photo"_s);
        QTRY_VERIFY(blob->loaded() && photo->loaded());
        // The blob's square is 20..120, the avatar's 160..260; their middles.
        const QPoint blobMiddle(70, 70);
        const QPoint avatarMiddle(210, 70);
        QTRY_VERIFY(near(v.grab().pixelColor(blobMiddle), Qt::red));
        QImage frame = v.grab();
        keep(frame, u"pictures-before"_s);
        QVERIFY2(near(frame.pixelColor(avatarMiddle), QColor(20, 180, 40)),
                 qPrintable(frame.pixelColor(avatarMiddle).name()));
        QCOMPARE(row->findChild<QQuickItem *>(u"initial"_s)->isVisible(), false);

        f.h.backend.on("GET", kBlob, picture(Qt::blue));
        QSignalSpy forgotten(f.pictures.get(), &PictureLoader::pictureForgotten);
        QCoro::waitFor(f.images->forget(kBlob));
        QCOMPARE(forgotten.count(), 1);
        QCOMPARE(forgotten.at(0).at(0).toString(), kBlob);
        QTRY_VERIFY(near(v.grab().pixelColor(blobMiddle), Qt::blue));
        frame = v.grab();
        keep(frame, u"pictures-after"_s);
        QVERIFY(near(frame.pixelColor(avatarMiddle), QColor(20, 180, 40)));
        QCOMPARE(f.h.backend.count("GET", kBlob), 2);
        QCOMPARE(f.h.backend.count("GET", kPhoto), 1); // the other path was not asked again

        // A view handed another loader no longer follows the old one's forgets.
        row->setProperty("blobLoader", QVariant::fromValue<PictureLoader *>(nullptr));
        QVERIFY(!blob->loaded());
        QCoro::waitFor(f.images->forget(kBlob));
        QTest::qWait(100);
        QCOMPARE(f.h.backend.count("GET", kBlob), 2);
    }
};

QTEST_MAIN(TestAuthPictureLoader)
#include "tst_AuthPictureLoader.moc"
