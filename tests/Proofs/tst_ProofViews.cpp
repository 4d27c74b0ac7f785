// The proof views loaded under the offscreen platform: the proof image through the image
// provider (a late picture of an earlier path never shows), the item with proof in its states,
// the own and the partner's controls, the note editor's limit and its "Sichern" while the item's
// action runs, paste in the focused card only, and the drop's checks. MORVANE_PROOFS_RENDER_DIR=
// /some/dir keeps the pictures.

#include "tests/support/RingCheck.h"
#include "tests/support/SpokenDialog.h"
#include "../Today/TodayHarness.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Proofs/AuthImageProvider.h"
#include "Morvane/Proofs/ProofIntake.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/Clock.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <QtQml/qqmlextensionplugin.h>

#include <QCoroTimer>

// Statically linked QML plugins are pulled in only when something refers to them; without these
// lines the imports in the test's QML would not resolve.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// A short write counts as a failure too, so a test never goes on with a truncated file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// PNG is lossless and the image has one colour, so tests can compare pixels for exact equality.
// The default of 64 by 64 is also the size the partner test expects for a whole photo.
QByteArray png(QColor colour, QSize size = {64, 64})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The server's pictures: each answered after its delay; a path without bytes fails.
struct Pictures
{
    // Delay in milliseconds, then the encoded picture; empty bytes make the request fail once the
    // delay is over.
    QHash<QString, std::pair<int, QByteArray>> byPath;
    // Noted before the delay, while the other list is filled after it: a path in this list but not
    // in the other is still on its way.
    QStringList asked;
    QStringList answered; // or failed
};

// The path is taken by value because the coroutine suspends and a reference could outlive its
// string. The pointer must stay valid until the answer, which holds for the fixture's member.
QCoro::Task<QByteArray> serve(Pictures *pictures, QString path)
{
    pictures->asked << path;
    // An unknown path yields a delay of 0 and no bytes, so it fails like a broken picture instead
    // of hanging.
    const auto [delay, bytes] = pictures->byPath.value(path);
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    // Noted before the check for bytes, so failed requests are listed as well.
    pictures->answered << path;
    if (bytes.isEmpty())
        throw std::runtime_error("no such picture");
    co_return bytes;
}

// Walks the visual tree depth first, parents before children. An item with the right name but
// another type is skipped, yet its children are still searched.
template <typename T> void collect(QQuickItem *item, const QString &name, QList<T *> &found)
{
    if (item->objectName() == name) {
        if (T *match = qobject_cast<T *>(item))
            found.append(match);
    }
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

// The title is built from the id, so captions can be foretold: item 6 is "Aufgabe 6" and its sheet
// reads "Nachweis: Aufgabe 6".
PlanItem planItem(qint64 id, bool done, std::optional<QString> proof = {}, std::optional<QString> note = {},
                  std::optional<bool> requested = {})
{
    PlanItem i;
    i.id = id;
    i.title = u"Aufgabe %1"_s.arg(id);
    i.done = done;
    i.proof = std::move(proof);
    i.proofNote = std::move(note);
    i.proofRequested = requested;
    return i;
}

// One entry of the gallery's own items; interactive false stands for an item whose proof may be
// looked at but not changed.
QVariantMap own(const PlanItem &item, bool interactive)
{
    return {{u"item"_s, QVariant::fromValue(item)}, {u"interactive"_s, interactive}};
}

// The intake of item 102 over the day, whose proof uploads the backend takes.
struct ItemIntake
{
    // The backend's answers are set up before the intake gets its model and item, so an upload
    // finds its route as soon as a test starts one.
    ItemIntake()
    {
        h.serveToday(day());
        h.backend().on("PUT", u"/api/v1/items/102/proof"_s, FakeBackend::json(204, {}));
        intake.setModel(h.model.get());
        intake.setItemID(102);
    }
    // Counts the requests that reached the backend, so 0 means nothing was sent, not merely that
    // nothing was stored.
    int uploads() { return h.backend().count("PUT", u"/api/v1/items/102/proof"_s); }

    // Declared before the intake and therefore destroyed after it: the intake holds a plain
    // pointer to this harness's model.
    TodayHarness h{day()};
    ProofIntake intake;
};

} // namespace

class TestProofViews : public QObject
{
    Q_OBJECT

private:
    // The loader's fetch function passes this member's address to serve, so it is refilled in
    // place for each test.
    Pictures m_pictures;
    QTemporaryDir m_cache;
    Platform::TestClock m_clock;
    // Loader, engine and window are declared in the order they depend on each other, so
    // destruction runs from the window back to the loader, as in cleanup().
    std::unique_ptr<AuthImageLoader> m_loader;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Not owned here: the item is a child of the window, so this pointer is stale once the window
    // is reset and until open() sets it again.
    QQuickItem *m_view = nullptr;

    // Shows a piece of QML in a new window with an engine of its own, so no state carries over
    // from an earlier view. With withLoader false the image provider is installed without a
    // loader.
    void open(const QByteArray &qml, const QVariantMap &properties, QSize size, bool withLoader = true)
    {
        // The old window goes first, because its items were made by the engine that the next line
        // replaces.
        m_window.reset();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
        // Has to be in place before the component is created: a path among the initial properties
        // is requested straight away.
        AuthImageProvider::install(m_engine.get(), withLoader ? m_loader.get() : nullptr);
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(u"qrc:/proof-views-test.qml"_s));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(size);
        m_view = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        QVERIFY2(m_view, qPrintable(component.errorString()));
        // Two parents with two jobs: the first makes the window delete the item, the second puts
        // it into the scene. Without the second the item would exist but never be drawn.
        m_view->setParent(m_window.get());
        m_view->setParentItem(m_window->contentItem());
        m_window->show();
        // Grabbed frames and focus need a window that is really on show, and show() alone does not
        // wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Loads the gallery from the source tree, through a path fixed at build time, and hands it
    // both lists and the model. The colour scheme is 0 for light and 1 for dark, as in
    // gallery_data().
    void openGallery(QVariantList items, QVariantList partnerItems, TodayModel *model, int colorScheme = 0)
    {
        QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/tests/Proofs/ProofGallery.qml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        open(file.readAll(),
             {{u"model"_s, QVariant::fromValue(model)},
              {u"items"_s, items},
              {u"partnerItems"_s, partnerItems},
              {u"colorScheme"_s, colorScheme}},
             {560, 900});
    }
    // Searches from the window's content item, so it also reaches popups, which Qt Quick Controls
    // places in an overlay there. Gives null when nothing matches, else the first hit in tree
    // order.
    template <typename T = QQuickItem> T *find(const QString &name) const
    {
        QList<T *> found;
        collect(m_window->contentItem(), name, found);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Each card has parts of the same name, such as ownProofControl, so a search must start at the
    // wanted card to get that card's part.
    template <typename T = QQuickItem> T *findIn(QQuickItem *under, const QString &name) const
    {
        QList<T *> found;
        collect(under, name, found);
        return found.isEmpty() ? nullptr : found.first();
    }
    // One pixel is enough, since the test pictures are of a single colour; each call renders a
    // fresh frame.
    QColor centre()
    {
        const QImage frame = m_window->grabWindow();
        return frame.pixelColor(frame.width() / 2, frame.height() / 2);
    }
    // The size of the picture a ProofImage holds in its shown layer.
    QSize heldSize(QQuickItem *proofImage) const
    {
        // The image has two layers and front names the one on show. A layer's implicit size
        // follows the picture it loaded, not the space it fills, so it tells whether a scaled or a
        // whole picture is held. Without a layer the size is invalid and equals no expected one.
        const int front = proofImage->property("front").toInt();
        QQuickItem *layer = findIn(proofImage, front == 0 ? u"photo0"_s : u"photo1"_s);
        return layer ? QSize(qRound(layer->implicitWidth()), qRound(layer->implicitHeight())) : QSize();
    }
    void save(const QString &name)
    {
        const QString dir = qEnvironmentVariable("MORVANE_PROOFS_RENDER_DIR");
        // Leaves time for a menu or sheet to settle. The frame is grabbed and checked even when no
        // directory is set, so a view that cannot be rendered fails in an ordinary run too.
        QTest::qWait(50);
        const QImage frame = m_window->grabWindow();
        QVERIFY(!frame.isNull());
        if (!dir.isEmpty())
            frame.save(QDir(dir).filePath(name + u".png"_s));
    }

private Q_SLOTS:
    // Runs before every slot and every data row, so each starts with empty request lists and a new
    // loader.
    void init()
    {
        QVERIFY(m_cache.isValid());
        // Removes what an earlier test left in the loader's directory, which could otherwise
        // answer for a picture without a request showing up in the lists.
        QDir(m_cache.path()).removeRecursively();
        m_pictures = {};
        // The delays set the order of answers: slow-red takes 400 ms, so blue, asked about 30 ms
        // later and answered after 10, overtakes it. slow-green leaves 300 ms in which the old
        // picture can be observed.
        m_pictures.byPath = {
            {u"/api/v1/proofs/red"_s, {10, png(Qt::red)}},
            {u"/api/v1/proofs/slow-red"_s, {400, png(Qt::red)}},
            {u"/api/v1/proofs/blue"_s, {10, png(Qt::blue)}},
            {u"/api/v1/proofs/slow-green"_s, {300, png(Qt::green)}},
            {u"/api/v1/proofs/broken"_s, {10, {}}},
        };
        m_loader = std::make_unique<AuthImageLoader>([this](QString path) { return serve(&m_pictures, path); },
                                                     m_clock, m_cache.path());
    }
    void cleanup()
    {
        // Order matters: the window's items need their engine, and the engine's image provider was
        // given a plain pointer to the loader.
        m_window.reset();
        m_engine.reset();
        m_loader.reset();
    }

    // A sourceSize gets the picture scaled down just enough to cover that box, never up.
    void scaledDown_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // The larger of the two ratios wins: 48/640 is 0.075 and 48/480 is 0.1, so 0.1 gives 64 by
        // 48. The smaller one would give 48 by 36 and leave the box partly bare.
        QTest::addRow("landscape into a square") << QSize(640, 480) << QSize(48, 48) << QSize(64, 48);
        QTest::addRow("portrait into a square") << QSize(300, 600) << QSize(40, 40) << QSize(40, 80);
        // The ratios are 100/400 = 0.25 and 50/400 = 0.125; with 0.25 the result is 100 by 100,
        // covering the width exactly and the height with some to spare.
        QTest::addRow("into a wide box") << QSize(400, 400) << QSize(100, 50) << QSize(100, 100);
        QTest::addRow("already small") << QSize(30, 20) << QSize(48, 48) << QSize(30, 20);
        // The height would need 48/40 = 1.2 to cover the box, which is enlarging, so the picture
        // stays as it is although its width is far too large.
        QTest::addRow("one side already small") << QSize(600, 40) << QSize(48, 48) << QSize(600, 40);
        QTest::addRow("no request") << QSize(640, 480) << QSize() << QSize(640, 480);
        // A box with a zero side is treated like no request: both sides are needed before anything
        // is scaled.
        QTest::addRow("one side requested") << QSize(640, 480) << QSize(48, 0) << QSize(640, 480);
    }

    void scaledDown()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QImage scaled = AuthImageProvider::scaledDown(image, requested);
        QCOMPARE(scaled.size(), expected);
        // The size alone would also fit a blank image; the colour shows that the content was
        // scaled along.
        QCOMPARE(scaled.pixelColor(scaled.width() / 2, scaled.height() / 2), QColor(Qt::darkGreen));
    }

    // Only the current path's picture shows: a slow answer for the earlier path comes late and
    // is dropped; a new path keeps the old picture until its own arrives; a failed one leaves
    // the fill.
    void imagePaths()
    {
        open("import QtQuick\nimport Morvane.Proofs\nProofImage { width: 40; height: 40; fills: true }\n", {},
             {40, 40});
        // The empty look is measured before any path is set, so the failed picture at the end can
        // be compared with it without knowing the colour.
        const QColor fill = centre();
        m_view->setProperty("path", u"/api/v1/proofs/slow-red"_s);
        // Gives the first request time to start. Were both paths set in one go, the slow one might
        // never be asked for and no late answer could come.
        QTest::qWait(30);
        m_view->setProperty("path", u"/api/v1/proofs/blue"_s);
        QTRY_VERIFY(m_view->property("loaded").toBool());
        QTRY_COMPARE(centre(), QColor(Qt::blue));
        // Proves the race took place: without a request for the slow picture, the checks that
        // follow would pass for nothing.
        QVERIFY(m_pictures.asked.contains(u"/api/v1/proofs/slow-red"_s));
        // The red answer comes, then a frame after it.
        QTRY_VERIFY(m_pictures.answered.contains(u"/api/v1/proofs/slow-red"_s));
        // The spy exists before the update is requested, so the swap cannot slip by unseen. Only a
        // frame drawn after the late answer can show whether it was wrongly taken.
        QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        QVERIFY(swapped.wait());
        QCOMPARE(centre(), QColor(Qt::blue));

        m_view->setProperty("path", u"/api/v1/proofs/slow-green"_s);
        QTRY_VERIFY(m_pictures.asked.contains(u"/api/v1/proofs/slow-green"_s));
        // Makes sure the next check falls into the gap between request and answer; afterwards,
        // blue would be the wrong colour to expect.
        QVERIFY(!m_pictures.answered.contains(u"/api/v1/proofs/slow-green"_s));
        QCOMPARE(centre(), QColor(Qt::blue)); // the old photo stays meanwhile
        QTRY_COMPARE(centre(), QColor(Qt::green));

        m_view->setProperty("path", u"/api/v1/proofs/broken"_s);
        QTRY_VERIFY(!m_view->property("loaded").toBool());
        QCOMPARE(centre(), fill);
    }

    void imageWithoutCache()
    {
        // The path is part of the QML here, so the request goes out while the view is being
        // created, with a provider that has no loader.
        open("import QtQuick\nimport Morvane.Proofs\nProofImage { width: 40; height: 40; path: \"/api/v1/proofs/red\" }\n",
             {}, {40, 40}, false);
        // The provider's answer has come: without a loader, an error.
        QQuickItem *layer = findIn(m_view, u"photo0"_s);
        QVERIFY(layer);
        QTRY_COMPARE(layer->property("status").toInt(), 3); // Image.Error
        QVERIFY(!m_view->property("loaded").toBool());
        // The error comes from the provider itself; not one request reached the picture server.
        QVERIFY(m_pictures.asked.isEmpty());
    }

    // Each state of an own item: the chip, the card's inset, the badge and whether it takes pictures.
    void ownItems_data()
    {
        QTest::addColumn<QVariantMap>("entry");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("takesPictures");
        // The note is given on purpose: the last check in ownItems() makes sure the card of an
        // open item keeps it hidden.
        QTest::addRow("open: plain card") << own(planItem(1, false, {}, u"alt"_s), true) << false << false << false;
        QTest::addRow("done, nothing yet") << own(planItem(2, true), true) << true << false << true;
        QTest::addRow("done, asked for") << own(planItem(3, true, {}, {}, true), true) << true << true << true;
        // An existing proof keeps its control even though nothing may be changed, and it silences
        // the request: no badge in spite of requested being true.
        QTest::addRow("proof on a closed day")
            << own(planItem(4, true, u"/api/v1/proofs/red"_s, {}, true), false) << true << false << false;
        // A request nobody can fulfil any more is not shown: with neither a proof nor the right to
        // add one, the card stays plain.
        QTest::addRow("nothing on a closed day") << own(planItem(5, true, {}, {}, true), false) << false << false << false;
    }
    void ownItems()
    {
        QFETCH(QVariantMap, entry);
        QFETCH(bool, control);
        QFETCH(bool, badge);
        QFETCH(bool, takesPictures);
        TodayHarness h(day());
        openGallery({entry}, {}, h.model.get());
        const qint64 id = entry.value(u"item"_s).value<PlanItem>().id;
        QQuickItem *proof = find(u"proof-%1"_s.arg(id));
        QVERIFY(proof);
        // The card gives up room at its end only when a control stands there; otherwise its
        // content may use the full width.
        QCOMPARE(proof->property("trailingInset").toReal(), control ? 52.0 : 0.0);
        // The control must be missing from the tree when it is not wanted, not just hidden. The
        // badge, by contrast, is always there and only changes its visibility.
        QCOMPARE(findIn(proof, u"ownProofControl"_s) != nullptr, control);
        QCOMPARE(findIn(proof, u"requestBadge"_s)->isVisible(), badge);
        QCOMPARE(proof->property("takesPictures").toBool(), takesPictures);
        // The drop area follows the same answer as takesPictures, so a card that takes no pictures
        // does not react to a dragged file either.
        QCOMPARE(findIn(proof, u"proofDrop"_s)->isEnabled(), takesPictures);
        if (badge) {
            QCOMPARE(proof->property("partnerName").toString(), u"Jonas"_s);
            QVERIFY(findIn(proof, u"requestRing"_s)->isVisible());
        }
        const QQuickItem *card = find(u"card-%1"_s.arg(id));
        QCOMPARE(findIn(const_cast<QQuickItem *>(card), u"note"_s)->isVisible(), false); // an open item shows no note
    }

    void ownControlMenus()
    {
        TodayHarness h(day());
        h.serveToday(day());
        // A proof's photo and note are deleted through separate routes, so both must be answered
        // for a removal to finish.
        h.backend().on("DELETE", u"/api/v1/items/4/proof"_s, FakeBackend::json(204, {}));
        h.backend().on("DELETE", u"/api/v1/items/4/proof-note"_s, FakeBackend::json(204, {}));
        openGallery({own(planItem(2, true), true), own(planItem(4, true, u"/api/v1/proofs/red"_s, u"Geschafft"_s), true),
                     own(planItem(6, true, u"/api/v1/proofs/red"_s), false)},
                    {}, h.model.get());

        // Nothing yet: a click opens the chooser; the right button the menu.
        QObject *add = findIn(find(u"proof-2"_s), u"ownProofControl"_s);
        // The chooser and the menus are made when first wanted.
        QVERIFY(!add->findChild<QObject *>(u"importer"_s));
        QVERIFY(!add->findChild<QObject *>(u"addMenu"_s));
        // The control is reached only through its meta-object here, so its signal is connected by
        // name.
        QSignalSpy importing(add, SIGNAL(showsImporterChanged()));
        QVERIFY(QMetaObject::invokeMethod(add, "activate"));
        // At least one change, not exactly one: if no chooser can be shown, the property goes to
        // true and straight back, which makes two.
        QVERIFY(importing.count() >= 1);
        QObject *importer = add->findChild<QObject *>(u"importer"_s);
        QVERIFY(importer);
        // Offscreen there may be no chooser to show: then the state ends at once.
        QCOMPARE(add->property("showsImporter").toBool(), importer->property("visible").toBool());
        if (importer->property("visible").toBool()) {
            // An open chooser is dismissed as a user would do it, which must also bring the
            // control's own state back to false.
            QVERIFY(QMetaObject::invokeMethod(importer, "reject"));
            QTRY_VERIFY(!add->property("showsImporter").toBool());
        }
        QVERIFY(QMetaObject::invokeMethod(add, "openMenu"));
        // opened becomes true only after the menu's opening has finished, hence the retry.
        QTRY_VERIFY(add->findChild<QObject *>(u"addMenu"_s)->property("opened").toBool());
        QCOMPARE(add->findChild<QObject *>(u"menuAddNote"_s)->property("text").toString(), u"Text schreiben"_s);
        save(u"own-add-menu"_s);
        {
            // A reader's "press" on an entry does what a click does: the menu closes, the editor opens.
            QAccessible::setActive(true);
            // Switches accessibility off again on every way out of the block, including a failed
            // check, which returns from the slot early.
            const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
            auto *entry = add->findChild<QQuickItem *>(u"menuAddNote"_s);
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(entry);
            QVERIFY(a && a->actionInterface());
            // Goes through the accessibility interface instead of the click signal, because an
            // entry could react to the mouse and still ignore a screen reader.
            a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_VERIFY(add->property("editsNote").toBool());
            QTRY_VERIFY(!add->findChild<QObject *>(u"addMenu"_s)->property("visible").toBool());
            // Closes the editor so it does not lie over the cards for the steps below.
            add->setProperty("editsNote", false);
        }
        QMetaObject::invokeMethod(add->findChild<QObject *>(u"addMenu"_s), "close");

        // A photo and a note: the full menu, and one removal takes both.
        QObject *present = findIn(find(u"proof-4"_s), u"ownProofControl"_s);
        // The same call opened the chooser for item 2; with a proof in place it opens the menu
        // instead.
        QVERIFY(QMetaObject::invokeMethod(present, "activate"));
        QTRY_VERIFY(present->findChild<QObject *>(u"presentMenu"_s)->property("opened").toBool());
        // Changing the photo is a submenu, which has a title, while the note's entry is a plain
        // item with a text; hence the two property names.
        QCOMPARE(present->findChild<QObject *>(u"menuPhoto"_s)->property("title").toString(), u"Foto ändern"_s);
        QCOMPARE(present->findChild<QObject *>(u"menuNote"_s)->property("text").toString(), u"Text bearbeiten"_s);
        save(u"own-present-menu"_s);
        QMetaObject::invokeMethod(present->findChild<QObject *>(u"presentMenu"_s), "close");
        QVERIFY(QMetaObject::invokeMethod(present, "remove"));
        // Waits for the note's deletion and then reads the photo's count without waiting, so the
        // photo's request must be sent no later than the note's.
        QTRY_COMPARE(h.backend().count("DELETE", u"/api/v1/items/4/proof-note"_s), 1);
        QCOMPARE(h.backend().count("DELETE", u"/api/v1/items/4/proof"_s), 1);

        // May not change: a click only opens the proof, captioned with the item.
        QObject *fixed = findIn(find(u"proof-6"_s), u"ownProofControl"_s);
        // Third effect of the same call: with interactive false there is no menu, only the sheet
        // with the proof.
        QVERIFY(QMetaObject::invokeMethod(fixed, "activate"));
        QTRY_VERIFY(find(u"proofCaption"_s) && find(u"proofCaption"_s)->isVisible());
        QCOMPARE(find(u"proofCaption"_s)->property("text").toString(), u"Nachweis: Aufgabe 6"_s);
        save(u"own-proof-sheet"_s);
        // A reader (coming up now) hears the sheet as a dialog named by its caption.
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QTRY_COMPARE(spokenDialogAround(find(u"proofCaption"_s)), u"Nachweis: Aufgabe 6"_s);
    }

    // A real click on each control of a done card: the proof control's click is its own (the
    // chooser or the menu), never a tick; a click on the card's face ticks it once.
    void aClickOnTheControlIsNoTick()
    {
        TodayHarness h(day());
        openGallery({own(planItem(2, true), true), own(planItem(4, true, u"/api/v1/proofs/red"_s, u"Geschafft"_s), true)},
                    {}, h.model.get());
        QQuickItem *addCard = find(u"card-2"_s);
        QQuickItem *presentCard = find(u"card-4"_s);
        // Both cards are watched through the whole test, so a click meant for one that ticks the
        // other is noticed as well.
        QSignalSpy addToggles(addCard, SIGNAL(toggle()));
        QSignalSpy presentToggles(presentCard, SIGNAL(toggle()));
        // Maps the item's middle into scene coordinates, which is what a simulated click on the
        // window needs.
        const auto centre = [](QQuickItem *item) {
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        };

        QQuickItem *add = findIn(find(u"proof-2"_s), u"ownProofControl"_s);
        QSignalSpy importing(add, SIGNAL(showsImporterChanged()));
        // Sends a real mouse event, unlike the invoked activate elsewhere: only then do the card
        // and the control on top of it compete for the click.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre(add));
        QTRY_VERIFY(importing.count() >= 1);
        QObject *importer = add->findChild<QObject *>(u"importer"_s);
        QVERIFY(importer);
        if (importer->property("visible").toBool()) {
            QVERIFY(QMetaObject::invokeMethod(importer, "reject"));
            QTRY_VERIFY(!add->property("showsImporter").toBool());
        }
        QTest::mouseClick(m_window.get(), Qt::RightButton, {}, centre(add));
        // The menu is created on first use, so the lookup may give null for a while and is checked
        // before its property is read.
        QTRY_VERIFY(add->findChild<QObject *>(u"addMenu"_s) && add->findChild<QObject *>(u"addMenu"_s)->property("opened").toBool());
        QMetaObject::invokeMethod(add->findChild<QObject *>(u"addMenu"_s), "close");
        // Waits until the menu is really gone, since an open popup could swallow the next click.
        QTRY_VERIFY(!add->findChild<QObject *>(u"addMenu"_s)->property("visible").toBool());

        QQuickItem *present = findIn(find(u"proof-4"_s), u"ownProofControl"_s);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre(present));
        QTRY_VERIFY(present->findChild<QObject *>(u"presentMenu"_s)
                    && present->findChild<QObject *>(u"presentMenu"_s)->property("opened").toBool());
        QMetaObject::invokeMethod(present->findChild<QObject *>(u"presentMenu"_s), "close");
        QTRY_VERIFY(!present->findChild<QObject *>(u"presentMenu"_s)->property("visible").toBool());
        // Gives a delayed tick time to arrive; a count of 0 read at once would prove little.
        QTest::qWait(50);
        QCOMPARE(addToggles.count(), 0);
        QCOMPARE(presentToggles.count(), 0);

        // The card's face is the tick.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre(findIn(addCard, u"title"_s)));
        QCOMPARE(addToggles.count(), 1);
        QCOMPARE(presentToggles.count(), 0);
    }

    // The editor holds 500 characters, starts from the item's note, and "Sichern" waits while
    // the item's proof action runs; it sends the text unchanged.
    void noteEditor()
    {
        TodayHarness h(day());
        h.serveToday(day());
        // The upload takes 400 ms so that the disabled button can be seen while it runs.
        h.backend().on("PUT", u"/api/v1/items/102/proof"_s, delayed(FakeBackend::json(204, {}), 400ms));
        h.backend().on("PUT", u"/api/v1/items/102/proof-note"_s, FakeBackend::json(204, {}));
        // 600 characters, 100 over the limit: the item may carry a note longer than the editor
        // allows.
        openGallery({own(planItem(102, true, {}, QString(600, u'x')), true)}, {}, h.model.get());
        QObject *control = findIn(find(u"proof-102"_s), u"ownProofControl"_s);
        control->setProperty("editsNote", true);
        QQuickItem *field = nullptr;
        // Assigns within the condition, so each retry looks again until the editor has been
        // created and is visible.
        QTRY_VERIFY((field = find(u"noteField"_s)) && field->isVisible());
        QCOMPARE(field->property("text").toString().size(), 500); // the long note is cut when shown
        QCOMPARE(find(u"noteCounter"_s)->property("text").toString(), u"500 von 500"_s);
        // The limit holds for text set from code too, not only for typing: of 600 characters the
        // first 500 remain.
        field->setProperty("text", QString(600, u'y'));
        QCOMPARE(field->property("text").toString(), QString(500, u'y'));
        // The trailing space is deliberate. It counts (4 + 1 + 9 + 1 = 15) and shows below whether
        // the text is trimmed on its way to the server.
        field->setProperty("text", u"Zehn Kilometer "_s);
        QCOMPARE(find(u"noteCounter"_s)->property("text").toString(), u"15 von 500"_s);
        save(u"note-editor"_s);
        // A reader hears the editor as a dialog named by its title.
        {
            QAccessible::setActive(true);
            const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
            const QString title = find(u"editorTitle"_s)->property("text").toString();
            QVERIFY(!title.isEmpty());
            QTRY_COMPARE(spokenDialogAround(field), title);
        }

        QQuickItem *saveButton = find(u"saveNote"_s);
        // The coroutine starts at once and runs on while the task is held; waitFor() then turns
        // the event loop until it is done. The photo's upload blocks the note's button because
        // both belong to item 102.
        QCoro::Task<> upload = h.model->uploadProofAsync(png(Qt::red), 102);
        QTRY_VERIFY(!saveButton->isEnabled());
        QCoro::waitFor(upload);
        QTRY_VERIFY(saveButton->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(saveButton, "clicked"));
        QTRY_COMPARE(h.backend().count("PUT", u"/api/v1/items/102/proof-note"_s), 1);
        // The body must still end in the space typed above.
        QCOMPARE(bodyOf(h.backend().requests("PUT", u"/api/v1/items/102/proof-note"_s).first()).value(u"text"_s).toString(),
                 u"Zehn Kilometer "_s);
        // The editor closes by itself after the save; nothing in the test closes it.
        QTRY_VERIFY(!control->property("editsNote").toBool());
    }

    void partnerControls()
    {
        TodayHarness h(day());
        auto partner = [](qint64 id, bool done, std::optional<QString> proof, std::optional<QString> note,
                          std::optional<bool> requested) {
            return QVariant::fromValue(planItem(id, done, std::move(proof), std::move(note), requested));
        };
        openGallery({},
                    {partner(201, true, u"/api/v1/proofs/blue"_s, u"Fertig!"_s, true), partner(202, true, {}, {}, {}),
                     partner(203, true, {}, {}, true), partner(204, true, {}, u"nur Text"_s, {}),
                     partner(205, false, u"/api/v1/proofs/blue"_s, {}, {})},
                    h.model.get());
        const auto shows = [&](qint64 id) { return find(u"partner-%1"_s.arg(id))->property("shows").toInt(); };
        // Item 201 has a photo and a request at once, and the photo wins. Item 203 has the same
        // request without one and shows it.
        QCOMPARE(shows(201), 1); // thumbnail
        QCOMPARE(shows(202), 3); // "Zeig mal"
        QCOMPARE(shows(203), 2); // "angefragt"
        // A note alone brings no thumbnail, and the next item shows that a photo is not enough
        // either as long as the item is not done.
        QCOMPARE(shows(204), 0);
        QCOMPARE(shows(205), 0);
        QVERIFY(!find(u"partner-205"_s)->isVisible());
        // The thumbnail holds the photo at its own side, not the whole photo.
        QQuickItem *thumbnail = findIn(find(u"partner-201"_s), u"thumbnailImage"_s);
        QTRY_VERIFY(thumbnail->property("loaded").toBool());
        // The side may be fractional while a picture has whole pixels, so it is rounded up, never
        // leaving the thumbnail short.
        const int side = qCeil(findIn(find(u"partner-201"_s), u"partnerThumbnail"_s)->property("side").toReal());
        // Keeps the next check meaningful: with a side of 64 the scaled picture and the whole one
        // would have the same size.
        QVERIFY(side < 64);
        QCOMPARE(heldSize(thumbnail), QSize(side, side));

        // Keyboard focus shows on "Zeig mal" and on the thumbnail: their part of the frame differs
        // with it.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        for (const QString &name : {u"partner-202"_s, u"partner-201"_s}) {
            QQuickItem *control = find(name);
            const QImage unfocused = framePart(m_window.get(), control);
            // The Tab reason matters: controls usually draw their focus mark for keyboard focus
            // only, not for focus gained by a click.
            control->forceActiveFocus(Qt::TabFocusReason);
            QTest::qWait(100);
            QVERIFY2(framePart(m_window.get(), control) != unfocused, qPrintable(name));
            control->setFocus(false);
            QTest::qWait(100);
            // The frame must return to exactly what it was, which shows that the difference came
            // from the focus and not from something else that changed meanwhile.
            QVERIFY2(framePart(m_window.get(), control) == unfocused, qPrintable(name));
        }

        QQuickItem *ask = find(u"partner-202"_s);
        // The id leaves QML as a double, which holds integers such as 202 exactly, so it can be
        // turned back into an integer below.
        QSignalSpy requested(ask, SIGNAL(request(double)));
        QVERIFY(QMetaObject::invokeMethod(ask, "activate"));
        QVERIFY(QMetaObject::invokeMethod(ask, "activate"));
        QCOMPARE(requested.count(), 2); // the model, not the control, ignores a second ask
        QCOMPARE(requested.first().first().toLongLong(), 202);

        QVERIFY(QMetaObject::invokeMethod(find(u"partner-201"_s), "activate"));
        QTRY_VERIFY(find(u"proofCaption"_s) && find(u"proofCaption"_s)->isVisible());
        QCOMPARE(find(u"proofCaption"_s)->property("text").toString(), u"Nachweis von Ben: Aufgabe 201"_s);
        QCOMPARE(find(u"proofNote"_s)->property("text").toString(), u"Fertig!"_s);
        QQuickItem *photo = findIn(find(u"proofPhoto"_s), u"thumbnailImage"_s);
        QTRY_VERIFY(photo->property("loaded").toBool());
        // Same picture size as the source, in contrast to the thumbnail: the sheet must not reuse
        // the version scaled down for the card.
        QCOMPARE(heldSize(photo), QSize(64, 64)); // the sheet shows the whole photo
        save(u"partner-proof-sheet"_s);
    }

    // Ctrl+V goes to the card with the keyboard focus and to no other.
    void pasteInFocusedCardOnly()
    {
        TodayHarness h(day());
        h.serveToday(day());
        h.backend().on("PUT", u"/api/v1/items/102/proof"_s, FakeBackend::json(204, {}));
        h.backend().on("PUT", u"/api/v1/items/103/proof"_s, FakeBackend::json(204, {}));
        openGallery({own(planItem(102, true), true), own(planItem(103, true), true)}, {}, h.model.get());
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Put on the clipboard as an image, not as a file, so the paste itself has to turn it into
        // something that can be uploaded.
        QGuiApplication::clipboard()->setImage(image);

        m_window->requestActivate();
        // The second card gets the focus on purpose: a shortcut that simply served the first card
        // would be caught.
        find(u"card-103"_s)->forceActiveFocus();
        QTRY_VERIFY(find(u"card-103"_s)->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(h.backend().count("PUT", u"/api/v1/items/103/proof"_s), 1);
        // Both cards could hear the same shortcut, so a second upload gets time to arrive before
        // its absence is checked.
        QTest::qWait(100);
        QCOMPARE(h.backend().count("PUT", u"/api/v1/items/102/proof"_s), 0);
    }

    // What a drop takes: the first local picture file; anything else is refused with a text and
    // nothing is sent.
    void drop_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("uploads");
        QTest::addColumn<QString>("message"); // empty: none
        // The text file comes first and must be passed over. Two pictures follow, yet only one
        // upload is expected.
        QTest::addRow("a text file and two pictures") << u"mixed"_s << true << 1 << QString();
        QTest::addRow("only text") << u"text"_s << false << 0
                                   << u"Nur Bilddateien lassen sich als Nachweis ablegen."_s;
        QTest::addRow("a remote picture") << u"remote"_s << false << 0
                                          << u"Nur Bilder von diesem Computer lassen sich als Nachweis ablegen."_s;
        // Accepted first and refused later: the name passes as a picture, so drop() says true, and
        // only afterwards does the refusal appear as a message.
        QTest::addRow("a folder named like a picture") << u"folder"_s << true << 0
                                                       << u"Nur Bilddateien lassen sich als Nachweis ablegen."_s;
    }
    void drop()
    {
        QFETCH(QString, what);
        QFETCH(bool, accepted);
        QFETCH(int, uploads);
        QFETCH(QString, message);
        QTemporaryDir files;
        QVERIFY(writeFile(files.filePath(u"notes.txt"_s), "hello"));
        QVERIFY(writeFile(files.filePath(u"first.png"_s), png(Qt::red)));
        QVERIFY(writeFile(files.filePath(u"second.png"_s), png(Qt::blue)));
        // A directory with a picture's suffix, which a check of the name alone cannot tell from a
        // file.
        QDir(files.path()).mkdir(u"album.jpg"_s);
        QList<QUrl> urls;
        if (what == u"mixed")
            urls = {QUrl::fromLocalFile(files.filePath(u"notes.txt"_s)), QUrl::fromLocalFile(files.filePath(u"first.png"_s)),
                    QUrl::fromLocalFile(files.filePath(u"second.png"_s))};
        else if (what == u"text")
            urls = {QUrl::fromLocalFile(files.filePath(u"notes.txt"_s))};
        else if (what == u"remote")
            urls = {QUrl(u"https://example.org/photo.png"_s)};
        else
            urls = {QUrl::fromLocalFile(files.filePath(u"album.jpg"_s))};

        ItemIntake f;
        // The immediate answer to the drop. Uploads and messages come later and are therefore
        // waited for below.
        QCOMPARE(f.intake.drop(urls), accepted);
        if (uploads > 0)
            QTRY_COMPARE(f.uploads(), uploads);
        if (!message.isEmpty())
            QTRY_COMPARE(f.h.model->actionError().value_or(QString()), message);
        // Waits once more so that a superfluous upload would be counted: the mixed drop must end
        // at exactly 1, the refused ones at 0.
        QTest::qWait(100);
        QCOMPARE(f.uploads(), uploads);
    }

    // A drawing may pull other files of this computer into the picture: an SVG that shows a
    // local photo is refused on every way in, whatever its name or label, and nothing is sent.
    void drawingsAreRefused_data()
    {
        // One word carries two choices: its beginning picks the way in, and an ending of "png"
        // gives the drawing a photo's name or label.
        QTest::addColumn<QString>("way");
        QTest::addRow("dropped") << u"drop"_s;
        QTest::addRow("dropped, named like a photo") << u"drop-named-png"_s;
        QTest::addRow("chosen") << u"choose"_s;
        QTest::addRow("chosen, named like a photo") << u"choose-named-png"_s;
        QTest::addRow("pasted") << u"paste"_s;
        QTest::addRow("pasted, labelled as a photo") << u"paste-labelled-png"_s;
    }
    void drawingsAreRefused()
    {
        QFETCH(QString, way);
        QTemporaryDir files;
        QVERIFY(QDir(files.path()).mkdir(u"Pictures"_s));
        // The linked photo really exists next to the drawing, so the refusal cannot be due to a
        // missing file.
        QVERIFY(writeFile(files.filePath(u"Pictures/x.png"_s), png(Qt::magenta)));
        // The link is written in both the plain and the xlink form, so it works with readers that
        // know only one of them.
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "width=\"64\" height=\"64\"><image href=\"Pictures/x.png\" xlink:href=\"Pictures/x.png\" "
                               "x=\"0\" y=\"0\" width=\"64\" height=\"64\"/></svg>";
        const QString name = way.endsWith(u"png"_s) ? u"hostile.png"_s : u"hostile.svg"_s;
        QVERIFY(writeFile(files.filePath(name), svg));

        ItemIntake f;
        ProofIntake &intake = f.intake;
        const QUrl url = QUrl::fromLocalFile(files.filePath(name));
        if (way.startsWith(u"drop"_s)) {
            intake.drop({url});
        } else if (way.startsWith(u"choose"_s)) {
            intake.chosen(url);
        } else {
            // The clipboard takes ownership of the data, so it is not deleted here.
            auto *data = new QMimeData;
            data->setData(way.endsWith(u"png"_s) ? u"image/png"_s : u"image/svg+xml"_s, svg);
            QGuiApplication::clipboard()->setMimeData(data);
            // True means that the paste was taken up, not that it was accepted; the refusal
            // follows as the model's error.
            QVERIFY(intake.paste());
        }
        // The same text for all six ways: a file name or label that claims PNG does not change the
        // outcome, so the content must have been looked at.
        QTRY_COMPARE(f.h.model->actionError().value_or(QString()),
                     u"Nur Fotos als JPEG, PNG, WebP, GIF, BMP oder TIFF lassen sich als Nachweis ablegen."_s);
        QTest::qWait(100);
        QCOMPARE(f.uploads(), 0);
    }

    // The pictures to look at: every state, light and dark.
    void gallery_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addRow("light") << 0;
        QTest::addRow("dark") << 1;
    }
    void gallery()
    {
        QFETCH(int, scheme);
        TodayHarness h(day());
        openGallery({own(planItem(1, false), true), own(planItem(2, true), true), own(planItem(3, true, {}, {}, true), true),
                     own(planItem(4, true, u"/api/v1/proofs/red"_s, u"Geschafft"_s), true),
                     own(planItem(5, true, {}, u"Zehn Kilometer am Kanal"_s), true)},
                    {QVariant::fromValue(planItem(201, true, u"/api/v1/proofs/blue"_s)),
                     QVariant::fromValue(planItem(202, true)), QVariant::fromValue(planItem(203, true, {}, {}, true))},
                    h.model.get(), scheme);
        // Both photos come (the own proof's red, the partner's blue), on the scheme's ground.
        const auto shows = [&](const QColor &colour) {
            const QImage frame = m_window->grabWindow();
            for (int y = 0; y < frame.height(); y += 2) {
                for (int x = 0; x < frame.width(); x += 2) {
                    if (frame.pixelColor(x, y) == colour)
                        return true;
                }
            }
            return false;
        };
        // The photos arrive after the window is shown, so the frame is grabbed again until the
        // colour turns up. Waiting for both also ensures that the saved picture is complete.
        QTRY_VERIFY2(shows(Qt::red), "the own proof's photo never showed");
        QTRY_VERIFY2(shows(Qt::blue), "the partner's photo never showed");
        // A point close to the corner, outside the cards, shows whether the scheme reached the
        // background.
        QCOMPARE(m_window->grabWindow().pixelColor(4, 4),
                 Brand::colors(scheme == 0 ? Brand::ColorScheme::Light : Brand::ColorScheme::Dark).bg);
        save(scheme == 0 ? u"gallery-light"_s : u"gallery-dark"_s);
    }
};

// These tests open windows and use the clipboard, so they need a full GUI application, not just
// the core one.
QTEST_MAIN(TestProofViews)
#include "tst_ProofViews.moc"
