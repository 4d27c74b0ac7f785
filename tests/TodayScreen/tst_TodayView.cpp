// The "Heute" page loaded under the offscreen platform over a real Today model: the layouts and
// their buttons for the days a user meets, the cards keeping their identity across a refresh, the
// sheets as popups of the window. Every case is drawn light and dark at a compact and a medium
// width; MORVANE_TODAY_RENDER_DIR=/some/dir keeps the pictures.

#include "../Today/TodayHarness.h"

#include "tests/Brand/TableLoader.h"
#include "tests/support/RingCheck.h"
#include "tests/support/TabWalk.h"
#include "Morvane/Brand/PictureView.h"
#include "Morvane/TodayScreen/TodayScreenState.h"

#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Each case builds a day, hands it through TodayHarness to a real model and mounts a TodayView
// over that model in a window. It then checks the item tree, the accessibility tree, the backend's
// request counts or the grabbed pixels. fixtureDay() gives the day by name, and Page owns the
// engine, the window and the view and looks items up by objectName. A case that needs a second day
// pushes it with refreshWith() and a later serverNow. The harness is declared before the Page, so
// the view goes before the model it reads.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Morvane;
using namespace TodayTest;
using namespace Qt::StringLiterals;

namespace {

using Kind = DayCard::Kind;

// Starts from the shared day() and changes only what the named case needs. An unknown name is not
// reported: it returns the plain day without its review, so a typo shows up only as failed
// expectations.
TodayResponse fixtureDay(const QString &name)
{
    TodayResponse d = day();
    d.review.reset();
    // Writes through the plan, so it has to run while the state still has one. QList::value()
    // gives false past the end, so a list shorter than the plan leaves the remaining items open.
    auto setDone = [&](QList<bool> done) {
        for (int i = 0; i < d.state.plan->items.size(); ++i)
            d.state.plan->items[i].done = done.value(i);
    };
    if (name == u"no-pack") {
        // The whole card is replaced, not just its kind, so that the plan and the edit window from
        // day() do not linger in a day that has no pack.
        d.state = DayCard{};
        d.state.kind = Kind::none;
        // The review was dropped above for all fixtures and comes back for this one alone. The
        // medium layout's review prompt and the review sheet case depend on it.
        d.review = day().review;
    } else if (name == u"planned") {
        setDone({false, false, false});
    } else if (name == u"half-done") {
        setDone({true, false, false});
    } else if (name == u"done") {
        setDone({true, true, true});
        d.duel.me.today = 7;
    } else if (name == u"day-off") {
        d.state = DayCard{};
        d.state.kind = Kind::frei;
    } else if (name == u"sick") {
        d.state = DayCard{};
        d.state.kind = Kind::frei;
        // A sick day has the same kind as a day off, and the mark alone tells them apart: with it
        // the headline is "Gute Besserung", without it "Heute ist frei".
        d.state.sick = SickMark{u"2025-03-03"_s};
    } else if (name == u"locked") {
        d.state.kind = Kind::locked;
        d.jokerAvailable = true;
    } else if (name == u"closed") {
        d.state.kind = Kind::closed;
        // These two values are what the closed day's line reads out: 6 and true become "6 Punkte
        // und ein Volltreffer".
        d.state.closed = ClosedDay{6, true};
    }
    return d;
}

// One loaded page for one test case. Failures inside its methods are recorded by QVERIFY but only
// leave that method, so the calling test runs on and has to check view() itself where it matters.
class Page
{
public:
    // The model and the loader are borrowed and must outlive the page. If the QML does not load,
    // the reason is logged and view() stays null; state() and find() dereference the view and need
    // it loaded.
    Page(TodayModel *model, QSize size, int colorScheme, PictureLoader *loader = nullptr)
    {
        m_engine.addImportPath(u"qrc:/qt/qml"_s);
        m_window.resize(size);
        QQmlComponent component(&m_engine);
        // The root fills its parent, so resizing the window resizes the view, which is how the
        // layout case crosses a width class. The URL only serves as base and as the name in error
        // messages.
        component.setData("import QtQuick\nimport Morvane.TodayScreen\nTodayView { anchors.fill: parent }\n",
                          QUrl(u"qrc:/today-view-test.qml"_s));
        if (!component.isReady()) {
            qWarning().noquote() << component.errorString();
            return;
        }
        // Initial properties are set before creation completes, so the view's bindings see the
        // model from the start instead of passing through a state without one.
        QVariantMap properties{{u"model"_s, QVariant::fromValue(model)}, {u"colorScheme"_s, colorScheme}};
        // Without a loader the property is left out altogether, so the view keeps its own default
        // rather than being handed a null.
        if (loader)
            properties.insert(u"loader"_s, QVariant::fromValue(loader));
        // Null both when creation failed and when the root is not an item; the error string covers
        // the first case.
        m_view = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!m_view) {
            qWarning().noquote() << component.errorString();
            return;
        }
        // Both parents are needed. The QObject parent makes the window delete the view, since the
        // caller owns what the component creates; the item parent puts it in the scene and gives
        // its anchors something to fill.
        m_view->setParent(&m_window);
        m_view->setParentItem(m_window.contentItem());
        m_window.show();
        // Pixels and input need an exposed window. A failure here leaves the constructor with the
        // view already set.
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    QQuickItem *view() const { return m_view; }
    QQuickWindow &window() { return m_window; }
    // The state belongs to the view and is read from its "screen" property, so the tests act on
    // the very object that the page is bound to.
    TodayScreenState *state() const { return m_view->property("screen").value<TodayScreenState *>(); }

    static bool isShown(const QQuickItem *item)
    {
        // isVisible() already takes hidden ancestors into account. Opacity and scrolling do not
        // count: an item below the fold or still fading in passes as shown. A null item counts as
        // not shown.
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    // The shown one of that name, else any; popups live in the window's overlay, beside the view.
    template <typename T = QQuickItem> T *find(const QString &name) const
    {
        // Two trees are searched because neither holds everything: delegates may be reachable only
        // as child items, while popups are plain objects and turn up only among the view's
        // children.
        QList<T *> found;
        collect(m_window.contentItem(), name, found);
        for (T *child : m_view->findChildren<T *>(name)) {
            // An item that sits in both trees is listed once; the visual tree's order comes first.
            if (!found.contains(child))
                found.append(child);
        }
        // A popup object is not an item, so the cast gives null and it never counts as shown here.
        // find<QObject>() on a sheet therefore gets it from the fallback below, open or closed.
        for (T *candidate : found) {
            if (isShown(qobject_cast<QQuickItem *>(candidate)))
                return candidate;
        }
        // A hidden match is still returned, so a non-null result does not mean that the user sees
        // it; shows() asks that question.
        return found.isEmpty() ? nullptr : found.first();
    }
    bool shows(const QString &name) const { return isShown(find(name)); }

    // Delegates hang in the item tree, not always under the view's objects.
    template <typename T> static void collect(QQuickItem *item, const QString &name, QList<T *> &found)
    {
        // The item itself is tested before its children, and the walk goes on below a match, so
        // duplicates of a name are all collected. eachItemHasOneCard relies on that to count them.
        if (item->objectName() == name) {
            if (T *match = qobject_cast<T *>(item))
                found.append(match);
        }
        for (QQuickItem *child : item->childItems())
            collect(child, name, found);
    }

    // The frame is grabbed and checked even when no directory is set, so every case that calls
    // this is rendered once; only writing the file depends on the variable.
    void save(const QString &name)
    {
        const QString dir = qEnvironmentVariable("MORVANE_TODAY_RENDER_DIR");
        // Gives bindings, layouts and short animations a moment to run in the event loop before
        // the grab.
        QTest::qWait(50);
        const QImage frame = m_window.grabWindow();
        QVERIFY(!frame.isNull());
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(frame.save(dir + u"/"_s + name + u".png"_s));
        }
    }

private:
    // The order matters: members are destroyed in reverse, so the window and the view it owns go
    // first, while the engine that runs their QML still exists.
    QQmlEngine m_engine;
    QQuickWindow m_window;
    QQuickItem *m_view = nullptr;
};

} // namespace

// Takes a snapshot of the item and everything under it, parents before children. The pointers are
// raw: items made later are missing, and the list must not be used once some of its items may have
// been destroyed.
void collectAll(QQuickItem *item, QList<QQuickItem *> &found)
{
    found.append(item);
    for (QQuickItem *child : item->childItems())
        collectAll(child, found);
}

// Each case builds its own harness and page, so no day, window or backend reply carries over from
// one to the next. The default locale is the one setting they share.
class TestTodayView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all cases. Code that formats with the default locale now writes German on
    // any machine, which the expected texts such as "4. März 2025" are written for.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // Eight fixtures at two widths in two schemes make 32 rows. The row's tag, for example
    // "no-pack-420-light", also becomes the picture's file name, so tags have to stay unique.
    void days_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");

        // The shown names differ by width because the two layouts do not hold the same controls.
        // The headline and the hidden names apply to both, so a name may only be listed as hidden
        // if neither width shows it.
        struct Case
        {
            const char *fixture;
            QString headline;
            QStringList compactShown, mediumShown, hidden;
        };
        const QList<Case> cases{
            {"no-pack", u"Was packst du heute?"_s, {u"setPackButton"_s, u"reportSickButton"_s, u"waveTrio"_s},
             {u"setPackButton"_s, u"calmTitle"_s, u"reviewPrompt"_s}, {u"jokerButton"_s, u"packSection"_s}},
            {"planned", u"Dein Pack für heute"_s, {u"packSection"_s, u"editPill"_s, u"changePackButton"_s},
             {u"packSection"_s, u"changePackButton"_s}, {u"setPackButton"_s, u"jokerButton"_s}},
            {"half-done", u"Dein Pack für heute"_s, {u"itemCard-101"_s, u"itemCard-103"_s}, {u"itemCard-102"_s},
             {u"bottomBar"_s}},
            {"done", u"Alles geschafft"_s, {u"headlinePoints"_s, u"eveningNote"_s}, {u"headlinePoints"_s},
             {u"setPackButton"_s}},
            {"day-off", u"Heute ist frei"_s, {u"offDayCard"_s, u"offDaySickButton"_s}, {u"offDayCard"_s},
             {u"backToWorkButton"_s, u"packSection"_s}},
            {"sick", u"Gute Besserung"_s, {u"backToWorkButton"_s}, {u"offDayText"_s}, {u"offDaySickButton"_s}},
            {"locked", u"Dein Pack für heute"_s, {u"jokerButton"_s, u"bottomBar"_s}, {u"jokerButton"_s, u"bottomBar"_s},
             {u"changePackButton"_s, u"editPill"_s}},
            {"closed", u"Heute ist durch"_s, {u"closedSection"_s}, {u"closedSection"_s}, {u"packSection"_s}},
        };
        for (const Case &c : cases) {
            // 420 lies under the 600 limit used below and takes the compact names; 800 takes the
            // medium ones. A new width needs a look at that limit.
            for (int width : {420, 800}) {
                // The scheme is passed on as the view's colorScheme: 0 is light and 1 is dark.
                for (int scheme : {0, 1}) {
                    QTest::addRow("%s-%d-%s", c.fixture, width, scheme ? "dark" : "light")
                        << QString::fromLatin1(c.fixture) << width << scheme << c.headline
                        << (width < 600 ? c.compactShown : c.mediumShown) << c.hidden;
                }
            }
        }
    }

    void days()
    {
        QFETCH(QString, fixture);
        QFETCH(int, width);
        QFETCH(int, scheme);
        QFETCH(QString, headline);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);

        TodayHarness h(fixtureDay(fixture));
        Page page(h.model.get(), QSize(width, 1000), scheme);
        QVERIFY(page.view());
        // The edit window is measured against the harness's clock. On the wall clock the fixture's
        // editing time would not match, and "planned" expects its edit pill at the compact width.
        page.state()->setClock(&h.clock);

        QCOMPARE(page.state()->headline(), headline);
        QCOMPARE(page.view()->property("title").toString(), u"4. März 2025"_s);
        // The names go into the failure message, since one row checks several and the bare
        // expression would not tell which was missing.
        for (const QString &name : shown)
            QVERIFY2(page.shows(name), qPrintable(name + u" is not shown"_s));
        for (const QString &name : hidden)
            QVERIFY2(!page.shows(name), qPrintable(name + u" is shown"_s));
        page.save(QString::fromLatin1(QTest::currentDataTag()));
    }

    // The page hands its picture loader to every view that shows players: the duel bar's tiles
    // show Lena's blob and Jonas's photo instead of their initials.
    void thePlayersPicturesShowThroughTheLoader_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("compact") << 420;
        QTest::addRow("medium") << 800;
    }
    void thePlayersPicturesShowThroughTheLoader()
    {
        QFETCH(int, width);
        TableLoader loader;
        // Two plain, clearly different colours let a single pixel tell which picture was drawn.
        // Both are opaque, so name() with its #rrggbb form is enough to compare them.
        const QColor blobColour(0x20, 0xB0, 0x90);
        const QColor photoColour(0xF0, 0x80, 0x10);
        // The table answers by path, so each player's picture must be asked for under exactly this
        // address. The loader is declared before the page and so outlives the views that use it.
        loader.pictures.insert(u"/api/v1/users/7/blob"_s, TableLoader::disc(blobColour));
        loader.pictures.insert(u"/api/v1/users/8/photo"_s, TableLoader::solid(photoColour));

        TodayHarness h(fixtureDay(u"planned"_s));
        Page page(h.model.get(), QSize(width, 1000), 0, &loader);
        QVERIFY(page.view());
        QList<QQuickItem *> all;
        collectAll(page.window().contentItem(), all);
        int handed = 0;
        // Items without the property give an invalid QVariant and are skipped, as are those whose
        // "loader" is of another type. What remains must hold this very loader; a view left with a
        // null one fails by its class name.
        for (QQuickItem *item : all) {
            const QVariant value = item->property("loader");
            if (!value.isValid() || !value.canConvert<PictureLoader *>())
                continue;
            QVERIFY2(value.value<PictureLoader *>() == &loader, item->metaObject()->className());
            ++handed;
        }
        // Without this the loop would also pass if no item had a loader at all.
        QVERIFY(handed > 0);

        QList<PictureView *> shown;
        // Runs again on each try, so the list is cleared first; otherwise the same view would be
        // added repeatedly and one picture could pass for two.
        QTRY_VERIFY([&] {
            shown.clear();
            for (QQuickItem *item : all) {
                auto *view = qobject_cast<PictureView *>(item);
                if (view && view->loaded() && Page::isShown(view))
                    shown.append(view);
            }
            // At least two: the blob and the photo. More may be loaded, as other views on the page
            // can show the same players.
            return shown.size() >= 2;
        }());
        QVERIFY(loader.asked.contains(u"/api/v1/users/7/blob"_s));
        QVERIFY(loader.asked.contains(u"/api/v1/users/8/photo"_s));
        // The blob pops up and fades in; its middle is its colour once it stands.
        QStringList colours;
        // Grabs a new frame on each try, because the colours are right only once the animation has
        // ended. It then looks for both colours among the middles, whichever view holds which.
        const auto middles = [&] {
            const QImage frame = page.window().grabWindow();
            const qreal ratio = frame.devicePixelRatio();
            colours.clear();
            for (PictureView *view : shown) {
                // Scene positions are in logical pixels and the frame is in device pixels: at a
                // ratio of 2 a middle at (30, 20) is read at (60, 40).
                const QPointF middle = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
                colours << frame.pixelColor((middle * ratio).toPoint()).name();
            }
            return colours.contains(blobColour.name()) && colours.contains(photoColour.name());
        };
        // On failure the message lists the colours that were found, which shows whether a picture
        // was missing or still half faded in.
        QTRY_VERIFY2(middles(), qPrintable(colours.join(u' ')));
        page.save(u"pictures-"_s + QString::number(width));
    }

    // The harness gets no day here, so the title falls back to "Heute" and the empty state stands
    // in for the page.
    void beforeTheFirstDayTheEmptyStateShows()
    {
        TodayHarness h;
        Page page(h.model.get(), QSize(420, 800), 0);
        QVERIFY(page.shows(u"emptyState"_s));
        QVERIFY(!page.shows(u"page"_s));
        QCOMPARE(page.view()->property("title").toString(), u"Heute"_s);
        page.save(u"empty"_s);
    }

    // A refresh updates the cards in place: the card of a ticked item is the same object.
    void cardsKeepTheirIdentityAcrossARefresh()
    {
        TodayHarness h(fixtureDay(u"planned"_s));
        Page page(h.model.get(), QSize(420, 1000), 0);
        QQuickItem *card = page.find(u"itemCard-101"_s);
        QVERIFY(card);
        // The address alone proves little, since a new card could be allocated where the old one
        // was. The QPointer turns null if the card is destroyed, even then.
        QPointer<QQuickItem> watch(card);

        // Compared with "planned", only item 101 changes to done, so the card under test is the
        // one that has to update.
        TodayResponse next = fixtureDay(u"half-done"_s);
        next.serverNow = next.serverNow->addSecs(5);
        h.refreshWith(next);
        QVERIFY(watch);
        QCOMPARE(page.find(u"itemCard-101"_s), card);
    }

    // One card per item, the shown one: the closed day's list makes its cards only while that
    // day shows, so no hidden card follows (and jumps with) every tick of the pack.
    void eachItemHasOneCard_data()
    {
        // An empty second fixture means that no refresh follows and the first day is checked as
        // loaded.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addRow("pack") << u"planned"_s << QString();
        QTest::addRow("closed day") << u"closed"_s << QString();
        QTest::addRow("pack, then the day closes") << u"planned"_s << u"closed"_s;
        QTest::addRow("closed, then a pack") << u"closed"_s << u"half-done"_s;
    }
    void eachItemHasOneCard()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        TodayHarness h(fixtureDay(first));
        Page page(h.model.get(), QSize(420, 1000), 0);
        if (!then.isEmpty()) {
            TodayResponse next = fixtureDay(then);
            next.serverNow = next.serverNow->addSecs(5);
            h.refreshWith(next);
        }
        // find() would return one card and hide the rest, so the whole tree is collected. Hidden
        // cards count too: a second, invisible card is just what this case rules out.
        QList<QQuickItem *> cards;
        Page::collect(page.window().contentItem(), u"itemCard-101"_s, cards);
        // The count is not retried, so a surplus card must be gone from the item tree when the
        // refresh returns; only becoming visible may take a while.
        QCOMPARE(cards.size(), 1);
        QTRY_VERIFY(Page::isShown(cards.first()));
    }

    // Across a width class the page swaps its layout, but the clip being built
    // goes on and its sheet opens, and the partner's unfolded pack stays unfolded.
    void aLayoutChangeKeepsTheShareAndTheBar()
    {
        // A done day is needed, because the case starts from a page that offers the share button.
        TodayHarness h(fixtureDay(u"done"_s));
        Page page(h.model.get(), QSize(420, 1000), 0);
        TodayScreenState *state = page.state();
        QVERIFY(state->showsShareButton());
        // "layout" holds the current layout in its "item" property. The pointer watches that
        // object: once it turns null, the old layout has really been replaced and not just hidden.
        QQuickItem *layout = page.find(u"layout"_s)->property("item").value<QQuickItem *>();
        QVERIFY(layout);
        QPointer<QQuickItem> firstLayout(layout);
        // Raises the button's signal directly, so this case does not depend on where the button
        // sits or whether it is scrolled into view.
        QMetaObject::invokeMethod(page.find(u"tileButton"_s), "clicked");
        QTRY_VERIFY(page.find(u"duelBar"_s)->property("expanded").toBool());
        QQuickItem *button = page.find(u"shareButton"_s);
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
        // A valid progress value shows that the clip is being built, so the resize below hits it
        // midway.
        QVERIFY(state->share()->progressValue().isValid());

        page.window().resize(1200, 1000); // compact column → wide
        QTRY_VERIFY(!firstLayout);
        // The bar is looked up again on every try: the old one died with its layout, and for a
        // moment there may be none, hence the null check first.
        QTRY_VERIFY(page.find(u"duelBar"_s) && page.find(u"duelBar"_s)->property("expanded").toBool());
        // The new layout's button must be tied to the same share object; a new one would have lost
        // the clip in progress.
        QCOMPARE(page.find(u"shareButton"_s)->parentItem()->property("share").value<QObject *>(), state->share());
        QObject *sheet = nullptr;
        // The sheet opens only when the clip is finished, which can take long on a slow machine,
        // hence the limit of four minutes. The assignment inside the condition looks the sheet up
        // afresh on each try.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = page.find<QObject>(u"shareSheet"_s)) && sheet->property("visible").toBool()
                                     && sheet->property("opened").toBool(),
                                 240000);
        QPointer<QObject> openSheet(sheet);
        QPointer<QQuickItem> wideLayout(page.find(u"layout"_s)->property("item").value<QQuickItem *>());
        page.window().resize(420, 1000); // and back, with the sheet open
        QTRY_VERIFY(!wideLayout);
        QTRY_VERIFY(page.find(u"layout"_s)->property("item").value<QQuickItem *>() != nullptr);
        // The sheet must not belong to the layout, or it would have vanished together with the
        // wide one.
        QVERIFY(openSheet && openSheet->property("visible").toBool());
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!state->share()->hasClip());
    }

    // "Pack festlegen" puts the composer in the page's place; a day off taken elsewhere closes it.
    void theComposerTakesThePagesPlace()
    {
        TodayHarness h(fixtureDay(u"no-pack"_s));
        Page page(h.model.get(), QSize(420, 1000), 0);
        QQuickItem *button = page.find(u"setPackButton"_s);
        QVERIFY(button);
        // A real click at the button's centre, in window coordinates, so it also fails if
        // something covers the button or it lies outside the window.
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, button->mapToScene(button->boundingRect().center()).toPoint());
        // The flag is expected at once, while the composer itself may need the event loop to
        // appear and is waited for.
        QVERIFY(page.state()->showsComposer());
        QTRY_VERIFY(page.shows(u"planComposer"_s));
        QVERIFY(!page.shows(u"page"_s));
        page.save(u"composer"_s);

        TodayResponse off = fixtureDay(u"day-off"_s);
        off.serverNow = off.serverNow->addSecs(5);
        h.refreshWith(off);
        QVERIFY(!page.state()->showsComposer());
        QTRY_VERIFY(page.shows(u"page"_s));
    }

    // Outside text is drawn as typed, never as markup.
    void titlesArePlainText()
    {
        TodayResponse d = fixtureDay(u"planned"_s);
        // Tags and an ampersand, so that both interpreting the markup and escaping it would show.
        d.state.plan->items[0].title = u"<b>Fett</b> & <i>schief</i>"_s;
        TodayHarness h(d);
        Page page(h.model.get(), QSize(420, 1000), 0);
        QQuickItem *card = page.find(u"itemCard-101"_s);
        QVERIFY(card);
        QObject *title = card->findChild<QObject *>(u"title"_s);
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), d.state.plan->items[0].title);
        // The text property reads the same whether or not it is drawn as markup, so the format has
        // to be checked as well.
        QCOMPARE(title->property("textFormat").toInt(), int(Qt::PlainText));
    }

    // Only the request is checked: a click on the card must reach the backend as one POST for item
    // 101. That the served day still has the item open makes no difference.
    void aCardTicksThroughTheModel()
    {
        TodayHarness h(fixtureDay(u"planned"_s));
        h.backend().on("POST", u"/api/v1/items/101/done"_s,
                       FakeBackend::json(200, R"({"points":2,"volltreffer":false})"));
        h.serveToday(fixtureDay(u"planned"_s));
        Page page(h.model.get(), QSize(420, 1000), 0);
        QQuickItem *card = page.find(u"itemCard-101"_s);
        QVERIFY(card);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, card->mapToScene(card->boundingRect().center()).toPoint());
        QTRY_COMPARE(h.backend().count("POST", u"/api/v1/items/101/done"_s), 1);
    }

    // The joker sheet opens in the window's overlay and closes back into the page's flag.
    void theJokerSheetIsAPopupOfTheWindow()
    {
        TodayHarness h(fixtureDay(u"locked"_s));
        Page page(h.model.get(), QSize(800, 1000), 0);
        QQuickItem *button = page.find(u"jokerButton"_s);
        QVERIFY(button);
        QTest::mouseClick(&page.window(), Qt::LeftButton, {}, button->mapToScene(button->boundingRect().center()).toPoint());
        QVERIFY(page.state()->showsJoker());
        QTRY_VERIFY(page.shows(u"jokerSwap"_s));
        QQuickItem *swap = page.find(u"jokerSwap"_s);
        // Nothing is typed yet, and a swap needs a title; the preselected item alone does not
        // enable the button.
        QVERIFY(!swap->isEnabled());
        // A reader hears the sheet as a dialog with its name.
        QQuickItem *dialog = swap;
        // Many items have no accessible interface, so null is an ordinary answer here and the
        // search moves on to the parent.
        const auto isDialog = [](QQuickItem *item) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            return accessible && accessible->role() == QAccessible::Dialog;
        };
        // Climbs from the button to the nearest dialog and ends with null at the root if there is
        // none, which the next check reports.
        while (dialog && !isDialog(dialog))
            dialog = dialog->parentItem();
        QVERIFY(dialog);
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), u"Joker einsetzen?"_s);
        page.save(u"joker-sheet"_s);

        // The keys go to the window and not to the field, so the button can only become enabled if
        // the sheet put the focus in its title field.
        for (char c : QByteArrayLiteral("fenster"))
            QTest::keyClick(&page.window(), c);
        QTRY_VERIFY(page.find(u"jokerSwap"_s)->isEnabled());

        QTest::keyClick(&page.window(), Qt::Key_Escape);
        QTRY_VERIFY(!page.state()->showsJoker());
        QTRY_VERIFY(!page.shows(u"jokerSwap"_s));

        // Opened again: a new presentation, nothing typed yet.
        page.state()->setShowsJoker(true);
        QTRY_VERIFY(page.shows(u"jokerTitle"_s));
        QCOMPARE(page.find<QObject>(u"jokerTitle"_s)->property("text").toString(), QString());
        QVERIFY(!page.find(u"jokerSwap"_s)->isEnabled());
    }

    // A page makes none of its sheets, the composer or the week card's dialog before they are
    // wanted; a sheet made once stays the same object for its next opening.
    void sheetsAreMadeWhenFirstOpened()
    {
        TodayHarness h(fixtureDay(u"locked"_s));
        Page page(h.model.get(), QSize(800, 1000), 0);
        // Waits until the page stands; otherwise the sheets could be missing merely because
        // nothing was loaded yet.
        QTRY_VERIFY(page.find(u"jokerButton"_s));
        for (const QString &name : {u"jokerSheet"_s, u"sickSheet"_s, u"endSickSheet"_s, u"reviewSheet"_s, u"proofSheet"_s,
                                    u"proofNoteEditor"_s, u"shareSheet"_s, u"weekDialog"_s, u"planComposer"_s})
            QVERIFY2(page.window().findChildren<QObject *>(name).isEmpty(), qPrintable(name));

        page.state()->setShowsJoker(true);
        QTRY_VERIFY(page.shows(u"jokerTitle"_s));
        const QList<QObject *> made = page.window().findChildren<QObject *>(u"jokerSheet"_s);
        QCOMPARE(made.size(), 1);
        // Watches the first sheet, so that a sheet destroyed on closing and made again is noticed
        // on the second opening.
        const QPointer<QObject> sheet = made.first();
        QTest::keyClick(&page.window(), Qt::Key_Escape);
        QTRY_VERIFY(!page.state()->showsJoker());
        // The flag drops before the popup has finished closing. Waiting for the popup as well
        // makes the next opening a real second one.
        QTRY_VERIFY(!sheet->property("visible").toBool());

        page.state()->setShowsJoker(true);
        QTRY_VERIFY(page.shows(u"jokerTitle"_s));
        QVERIFY(sheet);
        // Comparing the whole list settles two things at once: there is still a single sheet, and
        // it is the first one.
        QCOMPARE(page.window().findChildren<QObject *>(u"jokerSheet"_s), QList<QObject *>{sheet.data()});
        QVERIFY(sheet->property("visible").toBool());
    }

    // In a window lower than the page, Tab reaches the item cards and the controls under them,
    // each scrolled into view, and the chain comes round.
    void tabFollowsThePageBelowTheFold()
    {
        TodayHarness h(fixtureDay(u"half-done"_s));
        Page page(h.model.get(), QSize(420, 480), 0);
        // Key events and active focus need an active window, so the walk must not start before
        // this has taken effect.
        page.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&page.window()));
        QTRY_VERIFY(page.shows(u"itemCard-103"_s));
        const TabWalk walk = TabWalk::run(&page.window());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // Each card has to come after the one before it. Starting at -1 makes a card with index
        // -1, not met on the walk, fail too.
        qsizetype last = -1;
        for (const QString &name : {u"itemCard-101"_s, u"itemCard-102"_s, u"itemCard-103"_s}) {
            const qsizetype at = walk.indexOf(page.find(name));
            QVERIFY2(at > last, qPrintable(name + u" in "_s + walk.names().join(u", ")));
            last = at;
        }
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));
        // The three cards and at least two more stops, so a chain that skips the controls around
        // the cards does not pass.
        QVERIFY(walk.stops.size() > 4);
    }

    // The joker by keyboard alone: Return on the focused button opens the sheet with the keyboard
    // in the title field, Tab walks the candidates and buttons inside the sheet, Return in the
    // field swaps, and the keyboard goes back to the page when the sheet closes.
    void theJokerByKeyboard()
    {
        TodayHarness h(fixtureDay(u"locked"_s));
        TodayResponse swapped = fixtureDay(u"locked"_s);
        swapped.jokerAvailable = false;
        // The sheet preselects the first candidate, so without a pick the request goes to item
        // 101. The answer has the joker spent.
        h.backend().on("POST", u"/api/v1/items/101/joker"_s, dayReply(swapped));
        Page page(h.model.get(), QSize(800, 1000), 0);
        page.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&page.window()));
        QQuickItem *button = page.find(u"jokerButton"_s);
        QVERIFY(button);
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QTRY_VERIFY(page.shows(u"jokerTitle"_s));
        QQuickItem *field = page.find(u"jokerTitle"_s);
        QTRY_VERIFY(field->hasActiveFocus());

        const TabWalk walk = TabWalk::run(&page.window());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        for (const QString &name : {u"jokerCandidate-101"_s, u"jokerTitle"_s, u"jokerCancel"_s})
            QVERIFY2(walk.has(name), qPrintable(name + u" in "_s + walk.names().join(u", ")));
        // From each stop up to the popup's own item, recognised by class name. Reaching the root
        // instead leaves null and means that Tab escaped into the page behind.
        for (const TabWalk::Stop &stop : walk.stops) {
            QQuickItem *up = stop.item;
            while (up && up->objectName() != u"jokerTitle"_s && !up->inherits("QQuickPopupItem"))
                up = up->parentItem();
            QVERIFY2(up, qPrintable(stop.name + u" is outside the sheet"_s));
        }

        // Keyboard focus shows on a candidate: its part of the frame differs with the focus there.
        QQuickItem *candidate = page.find(u"jokerCandidate-101"_s);
        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(100);
        // The reference frame is taken after the focus was set elsewhere and the page had time to
        // settle, so the later difference comes from the focus and not from an animation.
        const QImage unfocused = framePart(&page.window(), candidate);
        // The Tab reason matters: Qt Quick Controls show keyboard focus only when it arrived by
        // keyboard.
        candidate->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(100);
        QVERIFY(framePart(&page.window(), candidate) != unfocused);

        // Moves the focus back for the Return below and checks the reverse too: the candidate must
        // look exactly as before, so the difference was the focus and nothing lasting.
        field->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(100);
        QCOMPARE(framePart(&page.window(), candidate), unfocused);
        QTest::keyClick(&page.window(), Qt::Key_Return); // nothing typed: nothing to swap
        QCOMPARE(h.backend().count("POST", u"/api/v1/items/101/joker"_s), 0);
        for (const char c : QByteArrayLiteral("fenster"))
            QTest::keyClick(&page.window(), c);
        QTRY_VERIFY(page.find(u"jokerSwap"_s)->isEnabled());
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QTRY_COMPARE(h.backend().count("POST", u"/api/v1/items/101/joker"_s), 1);
        QTRY_VERIFY(!page.state()->showsJoker());
        // The keyboard stays in the page.
        QTRY_VERIFY(page.window().activeFocusItem() && page.view()->isAncestorOf(page.window().activeFocusItem()));
    }

    // The sick sheet from "Heute" by keyboard alone: Return on "Krank melden" opens it with the
    // keyboard inside, Tab walks its days and buttons without leaving it, Space picks a day,
    // Return on "Krank melden" reports it, and the keyboard stays in the page once it closes.
    void theSickSheetByKeyboard()
    {
        TodayHarness h(fixtureDay(u"no-pack"_s));
        h.backend().on("POST", u"/api/v1/sick"_s, dayReply(fixtureDay(u"sick"_s)));
        Page page(h.model.get(), QSize(800, 560), 0);
        page.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&page.window()));
        QTRY_VERIFY(page.shows(u"reportSickButton"_s));
        QQuickItem *button = page.find(u"reportSickButton"_s);
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QVERIFY(page.state()->showsSick());
        auto *sheet = page.find<QObject>(u"sickSheet"_s);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The content's parent item is the popup's own frame, which also holds any header and
        // footer. Focus and stops are measured against it, so buttons outside the content still
        // count as inside the sheet.
        QQuickItem *frame = sheet->property("contentItem").value<QQuickItem *>()->parentItem();
        QTRY_VERIFY(page.window().activeFocusItem() == frame || frame->isAncestorOf(page.window().activeFocusItem()));

        const TabWalk walk = TabWalk::run(&page.window());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QStringList days;
        // The dash keeps sickConfirm and sickCancel out, so just the day choices are collected.
        for (const QString &name : walk.names()) {
            if (name.startsWith(u"sick-"_s))
                days << name;
        }
        QCOMPARE(days.size(), 2);
        // An empty fault means that the order held: first day, last day, confirm, cancel.
        QVERIFY2(walk.orderFault({days.first(), days.last(), u"sickConfirm"_s, u"sickCancel"_s}).isEmpty(),
                 qPrintable(walk.names().join(u", ")));
        for (const TabWalk::Stop &stop : walk.stops)
            QVERIFY2(frame->isAncestorOf(stop.item), qPrintable(stop.name + u" is outside the sheet"_s));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        page.find(days.first())->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&page.window(), Qt::Key_Space);
        QQuickItem *confirm = page.find(u"sickConfirm"_s);
        QTRY_VERIFY(confirm->isEnabled());
        // Goes on by Tab as a user would and stops as soon as the button has the focus. The limit
        // of six presses keeps a broken chain from looping for ever; the check after it then
        // fails.
        for (int press = 0; press < 6 && !confirm->hasActiveFocus(); ++press)
            QTest::keyClick(&page.window(), Qt::Key_Tab);
        QVERIFY(confirm->hasActiveFocus());
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QTRY_COMPARE(h.backend().count("POST", u"/api/v1/sick"_s), 1);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(page.window().activeFocusItem() && page.view()->isAncestorOf(page.window().activeFocusItem()));
    }

    // A closed day's points line is heard without its markup.
    void theClosedDaysPointsAreHeard()
    {
        TodayHarness h(fixtureDay(u"closed"_s));
        Page page(h.model.get(), QSize(800, 1000), 0);
        QTRY_VERIFY(page.shows(u"closedPointsLine"_s));
        // Switches accessibility on for the process so that the names are kept up to date. The
        // guard switches it off again even when a failed check returns early.
        QAccessible::setActive(true);
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(page.find(u"closedPointsLine"_s));
        QVERIFY(line);
        QCOMPARE(line->role(), QAccessible::StaticText);
        QTRY_COMPARE(line->text(QAccessible::Name), u"6 Punkte und ein Volltreffer"_s);
    }

    // Uses the one fixture that keeps its review and opens the sheet through the state, without a
    // click.
    void theReviewSheetShowsThePendingReview()
    {
        TodayHarness h(fixtureDay(u"no-pack"_s));
        Page page(h.model.get(), QSize(800, 1000), 1);
        page.state()->setShowsReview(true);
        QTRY_VERIFY(page.shows(u"reviewContinue"_s));
        QObject *best = page.find<QObject>(u"bestDayLine"_s);
        QVERIFY(best);
        // The drawn text carries bold tags, while the name checked further down must be the same
        // sentence without them.
        QCOMPARE(best->property("text").toString(), u"Am besten lief der <b>Donnerstag</b> mit 9 Punkten."_s);
        // The result and the best day (without its markup) are heard (this week has no points line).
        QVERIFY(!page.find(u"weekPointsLine"_s)->isVisible());
        for (const QString &name : {u"resultLine"_s, u"bestDayLine"_s}) {
            auto *line = page.find(name);
            QVERIFY2(line, qPrintable(name));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line);
            QVERIFY2(accessible, qPrintable(name));
            QCOMPARE(accessible->role(), QAccessible::StaticText);
            // The result line has no markup, so its own text is what should be heard. The check
            // for an empty text keeps an empty line with an empty name from passing as a match.
            const QString expected = name == u"bestDayLine"_s ? u"Am besten lief der Donnerstag mit 9 Punkten."_s
                                                              : line->property("text").toString();
            QVERIFY2(!expected.isEmpty(), qPrintable(name));
            QCOMPARE(accessible->text(QAccessible::Name), expected);
        }
        page.save(u"review-sheet"_s);
    }
};

// Creates the application object and runs the slots above. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestTodayView)
#include "tst_TodayView.moc"
