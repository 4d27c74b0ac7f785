#include "ViewTestSupport.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/BuddyBreath.h"
#include "Morvane/Brand/PictureLoader.h"
#include "Morvane/Brand/PictureView.h"
#include "Morvane/Brand/StickerOutline.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <optional>

using namespace Qt::StringLiterals;

Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

// The image cache as the pictures see it: answers from a table, optionally held back until
// `release` so a test can change the path while a request is open.
class FakeLoader : public PictureLoader
{
    Q_OBJECT

public:
    QCoro::Task<std::optional<QImage>> image(QString path) override
    {
        requests << path;
        if (holding)
            co_await qCoro(this, &FakeLoader::released);
        if (pictures.contains(path))
            co_return pictures.value(path);
        co_return std::nullopt;
    }
    void release() { Q_EMIT released(); }
    bool waiting() const { return isSignalConnected(QMetaMethod::fromSignal(&FakeLoader::released)); }

    QHash<QString, QImage> pictures;
    QStringList requests;
    bool holding = false;

Q_SIGNALS:
    void released();
};

QImage solid(QColor colour, QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Two breathing figures of `qml`, named `firstName` and `secondName`, on the test's own clock,
// with a spy on each one's steps.
struct TwoFigures
{
    TwoFigures(const char *qml, const QString &firstName, const QString &secondName)
    {
        BuddyBreath::setClock([this] { return clock; });
        view = h.load(qml);
        if (!view)
            return;
        first = h.find(view, firstName);
        second = h.find(view, secondName);
        firstSteps.emplace(first, SIGNAL(breathChanged()));
        secondSteps.emplace(second, SIGNAL(breathChanged()));
    }
    ~TwoFigures() { BuddyBreath::setClock({}); }

    qint64 clock = 0;
    ViewHarness h{QSize(300, 300)};
    QQuickItem *view = nullptr;
    QQuickItem *first = nullptr;
    QQuickItem *second = nullptr;
    std::optional<QSignalSpy> firstSteps;
    std::optional<QSignalSpy> secondSteps;
};

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s)); }
    void trioPicturesAreBundled_data();
    void trioPicturesAreBundled();
    void everyBuddyPoseIsBundled();
    void buddyStartsBreathingAfterItsOwnDelay();
    void buddyBreathesOnlyWhenAllowed_data();
    void buddyBreathesOnlyWhenAllowed();
    void breathSwellsUpwardsFromTheFeet();
    void breathStepsAlongTheCurve();
    void breathingDrawsOnlyTheSteps();
    void breathingFiguresStepInOneFrame();
    void breathingOutOfSightDrawsNoFrames();
    void avatarShowsTheInitialOnItsOwnSlotColour();
    void avatarShowsThePhotoWhileItHasOne();
    void anAnswerForAnOldPathNeverReplacesTheNewOne();
    void blobReservesItsSquareAndArrives();
    void stickerOutline();
};

void TestPictures::trioPicturesAreBundled_data()
{
    QTest::addColumn<QString>("asset");
    for (const char *asset : {"trio-wave", "trio-cheer", "trio-sleep", "trio-trophy"})
        QTest::addRow("%s", asset) << QString::fromLatin1(asset);
}

void TestPictures::trioPicturesAreBundled()
{
    QFETCH(QString, asset);
    ViewHarness h(QSize(300, 300));
    QQuickItem *trio = h.load("import QtQuick\nimport Morvane.Brand\nTrioImage { size: 72; asset: \"" + asset.toUtf8()
                              + "\" }");
    QVERIFY(trio);
    QCOMPARE(trio->property("status").toInt(), 1 /* Image.Ready */);
    QCOMPARE(trio->size(), QSizeF(72, 72));
    trio->setProperty("textScale", 1.5);
    QCOMPARE(trio->size(), QSizeF(108, 108));
}

void TestPictures::everyBuddyPoseIsBundled()
{
    ViewHarness h(QSize(300, 300));
    QQuickItem *buddy = h.load("import QtQuick\nimport Morvane.Brand\nBuddyImage { size: 72 }");
    QVERIFY(buddy);
    QQuickItem *figure = h.find(buddy, u"figure"_s);
    for (int slot = 0; slot < 3; ++slot) {
        for (const char *pose : {"waiting", "done", "thumbs", "point"}) {
            buddy->setProperty("slot", slot);
            buddy->setProperty("pose", QString::fromLatin1(pose));
            const QString name = u"buddy-%1-%2"_s.arg(slot + 1).arg(QLatin1String(pose));
            QCOMPARE(figure->property("source").toUrl(), QUrl(u"qrc:/Morvane/Images/"_s + name + u".svg"_s));
            QTRY_COMPARE(figure->property("status").toInt(), 1 /* Image.Ready */);
        }
    }
    QCOMPARE(buddy->size(), QSizeF(72, 72));
}

void TestPictures::buddyStartsBreathingAfterItsOwnDelay()
{
    ViewHarness h(QSize(300, 300));
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Row {
            Repeater {
                model: 6
                BuddyImage { size: 40; pose: "waiting"; breathes: false }
            }
        })");
    QVERIFY(root);
    QList<qreal> delays;
    QList<QQuickItem *> buddies;
    for (QQuickItem *child : root->childItems()) {
        if (child->property("delay").isValid()) {
            buddies << child;
            delays << child->property("delay").toReal();
        }
    }
    QCOMPARE(buddies.size(), 6);
    for (qreal d : delays)
        QVERIFY(d >= 0 && d < 3.2);
    QVERIFY2(QSet<qreal>(delays.begin(), delays.end()).size() > 1, "figures start apart");
    // Not breathing, but still started once its delay has passed.
    QTRY_VERIFY_WITH_TIMEOUT(buddies.first()->property("started").toBool(), 4000);
    QCOMPARE(buddies.first()->property("breathing").toBool(), false);
    QCOMPARE(buddies.first()->property("breath").toReal(), 1.0);
}

void TestPictures::buddyBreathesOnlyWhenAllowed_data()
{
    QTest::addColumn<bool>("breathes");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("breathing");
    QTest::addRow("breathes") << true << false << true << true << true;
    QTest::addRow("reduce motion") << true << true << true << true << false;
    QTest::addRow("application inactive") << true << false << false << true << false;
    QTest::addRow("not asked to breathe") << false << false << true << true << false;
    // A figure on a hidden page: a running animation would keep the window drawing frames.
    QTest::addRow("hidden") << true << false << true << false << false;
}

void TestPictures::buddyBreathesOnlyWhenAllowed()
{
    QFETCH(bool, breathes);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, active);
    QFETCH(bool, shown);
    QFETCH(bool, breathing);
    ViewHarness h(QSize(300, 300));
    QQuickItem *page =
        h.load("import QtQuick\nimport Morvane.Brand\nItem { BuddyImage { objectName: \"buddy\"; size: 72; pose: \"waiting\" } }");
    QVERIFY(page);
    page->setVisible(shown);
    QQuickItem *buddy = h.find(page, u"buddy"_s);
    QVERIFY(buddy);
    buddy->setProperty("breathes", breathes);
    buddy->setProperty("reduceMotion", reduceMotion);
    buddy->setProperty("sceneActive", active);
    buddy->setProperty("started", true); // as if the delay had passed
    QCOMPARE(buddy->property("breathing").toBool(), breathing);
    if (breathing) {
        QTRY_VERIFY(buddy->property("breath").toReal() > 1.005);
        // Leaving the active phase: the figure settles back at rest.
        buddy->setProperty("sceneActive", false);
        QTRY_COMPARE_WITH_TIMEOUT(buddy->property("breath").toReal(), 1.0, 3000);
    } else {
        QCOMPARE(buddy->property("breath").toReal(), 1.0);
    }
}

void TestPictures::breathSwellsUpwardsFromTheFeet()
{
    ViewHarness h(QSize(300, 300));
    QQuickItem *buddy = h.load("import QtQuick\nimport Morvane.Brand\nBuddyImage { x: 10; y: 10; size: 100; pose: \"done\" }");
    QVERIFY(buddy);
    QQuickItem *figure = h.find(buddy, u"figure"_s);
    buddy->setProperty("breath", 1.03);
    QVERIFY(qAbs(figure->mapToScene(QPointF(0, 100)).y() - 110) < 1e-3); // the feet stay
    QVERIFY(qAbs(figure->mapToScene(QPointF(0, 0)).y() - (110 - 103)) < 1e-3); // 3 % taller
    QVERIFY(qAbs(figure->mapToScene(QPointF(100, 0)).x() - 110) < 1e-3); // not wider
}

void TestPictures::breathStepsAlongTheCurve()
{
    qint64 clock = 0;
    BuddyBreath::setClock([&clock] { return clock; });
    const auto restore = qScopeGuard([] { BuddyBreath::setClock({}); });
    ViewHarness h(QSize(300, 300));
    QQuickItem *buddy = h.load("import QtQuick\nimport Morvane.Brand\nBuddyImage { size: 200; pose: \"waiting\"; breathes: true }");
    QVERIFY(buddy);
    auto *breath = h.find<BuddyBreath>(buddy, u"breath"_s);
    QVERIFY(breath);
    QCOMPARE(breath->pixels(), 200.0);
    QVERIFY(!breath->isMoving()); // no clock runs before the start delay has passed
    QSignalSpy changes(breath, &BuddyBreath::valueChanged);
    buddy->setProperty("started", true);
    QVERIFY(breath->isMoving());

    const auto at = [&](qint64 ms) {
        clock = ms;
        breath->step();
        return buddy->property("breath").toReal();
    };
    // Ease-in-out, 1.6 s each way: a quarter of the way up the curve is at 12.9 %.
    QVERIFY(qAbs(at(400) - (1 + 0.03 * 0.12916)) < 1e-4);
    QVERIFY(qAbs(at(800) - 1.015) < 1e-4);
    // A step that moves the figure's top by less than half a pixel draws nothing.
    const int shown = int(changes.size());
    QVERIFY(qAbs(at(810) - 1.015) < 1e-4);
    QCOMPARE(changes.size(), shown);
    // The turns are reached exactly.
    QCOMPARE(at(1610), BuddyBreath::peak);
    QVERIFY(qAbs(at(2400) - 1.015) < 1e-4);
    QCOMPARE(at(3200), 1.0);
    // Breaths that passed unseen are skipped: 8.5 halves later the figure is halfway up again.
    QVERIFY(qAbs(at(3200 + 8 * 1600 + 800) - 1.015) < 1e-4);

    // Leaving the active phase: the figure settles from where it is back to rest, and the clock stops.
    buddy->setProperty("sceneActive", false);
    QVERIFY(breath->isMoving());
    QVERIFY(qAbs(at(16800 + 800) - 1.0075) < 1e-4);
    QCOMPARE(at(16800 + 1600), 1.0);
    QVERIFY(!breath->isMoving());
    // Back in the active phase it breathes again.
    buddy->setProperty("sceneActive", true);
    QVERIFY(breath->isMoving());
    QVERIFY(qAbs(at(18400 + 800) - 1.015) < 1e-4);
}

void TestPictures::breathingDrawsOnlyTheSteps()
{
    // The breath moves a figure by two pixels in 1.6 s: the window must not draw at the display rate.
    ViewHarness h(QSize(300, 300));
    QQuickItem *buddy = h.load("import QtQuick\nimport Morvane.Brand\nBuddyImage { size: 100; pose: \"waiting\"; breathes: true }");
    QVERIFY(buddy);
    QTRY_COMPARE(h.find(buddy, u"figure"_s)->property("status").toInt(), 1 /* Image.Ready */);
    buddy->setProperty("started", true);
    QTRY_VERIFY(buddy->property("breath").toReal() > 1.005);

    QSignalSpy frames(&h.window(), &QQuickWindow::frameSwapped);
    QSignalSpy changes(buddy, SIGNAL(breathChanged()));
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::qWait(1500);
    const qint64 steps = elapsed.elapsed() / (1000 / BuddyBreath::stepsPerSecond) + 2;
    QVERIFY2(changes.size() > 0, "it breathes");
    QVERIFY2(frames.size() <= steps, qPrintable(u"%1 frames for %2 steps"_s.arg(frames.size()).arg(steps)));
}

// Every step draws the whole window: a figure that moved less than a step shows where it is in
// the frame another figure draws, so the frames follow the fastest figure, not their sum.
void TestPictures::breathingFiguresStepInOneFrame()
{
    TwoFigures f("import QtQuick\nimport Morvane.Brand\nRow {\n"
                 "BuddyImage { objectName: \"big\"; size: 100; pose: \"waiting\"; breathes: true }\n"
                 "BuddyImage { objectName: \"small\"; size: 20; pose: \"done\"; breathes: true } }",
                 u"big"_s, u"small"_s);
    QVERIFY(f.view);
    f.first->setProperty("started", true);
    f.second->setProperty("started", true);

    // 0.4 s in: the big figure's top moved 0.39 px, the small one's 0.08 px: no frame yet.
    f.clock = 400;
    QTest::qWait(3 * 1000 / BuddyBreath::stepsPerSecond);
    QCOMPARE(f.firstSteps->count(), 0);
    QCOMPARE(f.secondSteps->count(), 0);
    // Halfway up the big figure moved 1.5 px and draws; the small one (0.3 px) comes along.
    f.clock = 800;
    QTRY_COMPARE(f.firstSteps->count(), 1);
    QCOMPARE(f.secondSteps->count(), 1);
    QVERIFY(qAbs(f.second->property("breath").toReal() - 1.015) < 1e-4);
    // On its own the small figure would not have drawn: it moved less than half a pixel.
    QVERIFY(0.015 * 20 < BuddyBreath::stepPixels);
}

// A figure scrolled out of its view, or clipped away, must not keep the window drawing.
void TestPictures::breathingOutOfSightDrawsNoFrames()
{
    TwoFigures f("import QtQuick\nimport Morvane.Brand\nItem { width: 200; height: 100; clip: true\n"
                 "BuddyImage { objectName: \"seen\"; size: 100; pose: \"waiting\"; breathes: true }\n"
                 "BuddyImage { objectName: \"hidden\"; y: 150; size: 100; pose: \"done\"; breathes: true } }",
                 u"seen"_s, u"hidden"_s);
    QVERIFY(f.view);

    // Alone, the figure below the clip moves 1.5 px, 3 px at the peak, and shows nothing.
    f.second->setProperty("started", true);
    QVERIFY(f.h.find<BuddyBreath>(f.second, u"breath"_s)->isMoving());
    for (const qint64 at : {800, 1610, 2400}) {
        f.clock = at;
        QTest::qWait(3 * 1000 / BuddyBreath::stepsPerSecond);
    }
    QCOMPARE(f.secondSteps->count(), 0);
    // Scrolled into sight it steps again.
    f.second->setY(0);
    QTRY_COMPARE(f.secondSteps->count(), 1);
    QVERIFY(qAbs(f.second->property("breath").toReal() - 1.015) < 1e-4);

    // Out of sight again, it comes along in the frames a figure in sight draws.
    f.second->setY(150);
    f.first->setProperty("started", true); // its breath starts at 2400
    f.clock = 2400 + 800;
    QTRY_COMPARE(f.firstSteps->count(), 1);
    QCOMPARE(f.secondSteps->count(), 2);
    QVERIFY(qAbs(f.second->property("breath").toReal() - 1.0) < 1e-4); // at rest, a whole breath in
}

void TestPictures::avatarShowsTheInitialOnItsOwnSlotColour()
{
    ViewHarness h(QSize(300, 300));
    QQuickItem *avatar = h.load("import QtQuick\nimport Morvane.Brand\nAvatarView { x: 10; y: 10; size: 72; name: \"ßabine\"; slot: \"b\" }");
    QVERIFY(avatar);
    QQuickItem *initial = h.find(avatar, u"initial"_s);
    QCOMPARE(initial->property("text").toString(), u"SS"_s);
    QVERIFY(initial->isVisible());
    QCOMPARE(initial->property("color").value<QColor>(), Brand::colors(Brand::ColorScheme::Light).onB);
    // The initial keeps the headline size whatever the avatar's size.
    QCOMPARE(initial->property("font").value<QFont>().pixelSize(), 18);
    QCOMPARE(avatar->size(), QSizeF(72, 72));
    const QImage frame = h.grab();
    QCOMPARE(frame.pixelColor(10 + 36, 10 + 12).rgb(), Brand::colors(Brand::ColorScheme::Light).playerB.rgb());
    QCOMPARE(frame.pixelColor(10 + 36, 10 + 1).rgb(), QColor(Qt::white).rgb()); // the ring
    QCOMPARE(frame.pixelColor(10 + 2, 10 + 2).rgb(), QColor(Qt::white).rgb()); // outside the circle: the window

    avatar->setProperty("name", QString());
    QCOMPARE(initial->property("text").toString(), QString());
}

void TestPictures::avatarShowsThePhotoWhileItHasOne()
{
    FakeLoader loader;
    loader.pictures.insert(u"/photos/mia.jpg"_s, solid(QColor(10, 200, 30)));
    ViewHarness h(QSize(300, 300));
    QQuickItem *avatar = h.load("import QtQuick\nimport Morvane.Brand\nAvatarView { x: 10; y: 10; size: 72; name: \"Mia\" }");
    QVERIFY(avatar);
    QQuickItem *initial = h.find(avatar, u"initial"_s);

    // A photo without a loader is no photo.
    avatar->setProperty("photo", u"/photos/mia.jpg"_s);
    QVERIFY(initial->isVisible());

    avatar->setProperty("loader", QVariant::fromValue<PictureLoader *>(&loader));
    QTRY_VERIFY(!initial->isVisible());
    QCOMPARE(loader.requests, QStringList{u"/photos/mia.jpg"_s});
    QCOMPARE(h.grab().pixelColor(10 + 36, 10 + 36), QColor(10, 200, 30));

    // The photo going away drops the picture.
    avatar->setProperty("photo", QVariant::fromValue(nullptr));
    QVERIFY(initial->isVisible());
    // A photo that cannot be had shows the initial, and asks nothing more.
    avatar->setProperty("photo", u"/photos/missing.jpg"_s);
    QTRY_COMPARE(loader.requests.size(), 2);
    QVERIFY(initial->isVisible());
}

void TestPictures::anAnswerForAnOldPathNeverReplacesTheNewOne()
{
    FakeLoader loader;
    loader.pictures.insert(u"/blob/old.png"_s, solid(Qt::red));
    loader.pictures.insert(u"/blob/new.png"_s, solid(Qt::blue));
    loader.holding = true;
    ViewHarness h(QSize(200, 200));
    QQuickItem *root = h.load("import QtQuick\nimport Morvane.Brand\nPictureView { width: 50; height: 50 }");
    QVERIFY(root);
    auto *view = qobject_cast<PictureView *>(root);
    view->setLoader(&loader);
    view->setPath(u"/blob/old.png"_s);
    view->setPath(u"/blob/new.png"_s);
    QCOMPARE(loader.requests.size(), 2);
    loader.release(); // both answers arrive, the old one first
    QTRY_VERIFY(!loader.waiting());
    QVERIFY(view->loaded());
    QCOMPARE(view->image().pixelColor(0, 0), QColor(Qt::blue));

    // While a new request is open the picture shown before stays.
    view->setPath(u"/blob/old.png"_s);
    QCOMPARE(view->image().pixelColor(0, 0), QColor(Qt::blue));
    // The view going away before the answer is harmless.
    delete root;
    loader.release();
    QTRY_VERIFY(!loader.waiting());
}

void TestPictures::blobReservesItsSquareAndArrives()
{
    FakeLoader loader;
    QImage round(60, 60, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    {
        QPainter p(&round);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x6F, 0xD3, 0xA8));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(10, 10, 40, 40));
    }
    loader.pictures.insert(u"/blob/me.png"_s, round);
    loader.holding = true;
    ViewHarness h(QSize(300, 300));
    QQuickItem *blob = h.load("import QtQuick\nimport Morvane.Brand\nBlobImage { x: 20; y: 20; size: 120; path: \"/blob/me.png\"; reduceMotion: true }");
    QVERIFY(blob);
    blob->setProperty("loader", QVariant::fromValue<PictureLoader *>(&loader));
    QCOMPARE(blob->size(), QSizeF(120, 120)); // reserved while nothing is loaded
    QVERIFY(!blob->property("loaded").toBool());
    loader.release();
    QTRY_VERIFY(blob->property("loaded").toBool());
    QQuickItem *picture = h.find(blob, u"blob"_s);
    QTRY_COMPARE(picture->opacity(), 1.0); // a plain fade under reduce motion
    const QImage frame = h.grab();
    QCOMPARE(frame.pixelColor(80, 80).rgb(), QColor(0x6F, 0xD3, 0xA8).rgb());
}

void TestPictures::stickerOutline()
{
    // A 10 x 10 red square in the middle of a transparent 30 x 30 picture, outlined 3 wide.
    QImage picture(30, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(QRect(10, 10, 10, 10), Qt::red);

    QImage canvas(30, 30, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        Brand::drawStickerOutline(p, picture, QRectF(0, 0, 30, 30), 3);
    }
    QCOMPARE(canvas.pixelColor(15, 15), QColor(Qt::red));  // the picture on top
    QCOMPARE(canvas.pixelColor(21, 15), QColor(Qt::white)); // the rim to the right
    QCOMPARE(canvas.pixelColor(15, 8), QColor(Qt::white));  // above
    QCOMPARE(canvas.pixelColor(24, 15).alpha(), 0);         // beyond the rim
    QCOMPARE(canvas.pixelColor(5, 5).alpha(), 0);
    // The k = 1 copy sits about 0.7 w right and down: the lower right corner is rounded off white.
    QCOMPARE(canvas.pixelColor(21, 21), QColor(Qt::white));

    const QImage white = Brand::whiteSilhouette(picture);
    QCOMPARE(white.pixelColor(12, 12), QColor(Qt::white));
    QCOMPARE(white.pixelColor(2, 2).alpha(), 0);
}

QTEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
