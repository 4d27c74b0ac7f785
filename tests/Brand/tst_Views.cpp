/*
 * Loads the brand's QML views into a window and checks what they show and say: text, sizes,
 * positions, colours, animation and announcements. Each test makes its own ViewHarness, passes it
 * QML as a string and then reads properties of the returned item, looks up inner items by object
 * name or samples pixels of a grabbed frame. Plain bindings are read right after a change, while
 * resizes, layout and announcements need the event loop and are awaited with the QTRY_ macros. The
 * announcers are shared instances, so a spy or capture has to exist before the change it is meant
 * to record.
 */
#include "ViewTestSupport.h"
#include "tests/support/AnnouncementCapture.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/BrandQml.h"

#include <QFontInfo>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// A static QML plugin is linked in and registered only when something names it; without these
// lines the imports in the QML strings would not find their types.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

// Text that would turn into markup, a link or an image if a view drew it as rich text.
const QString hostile = u"<b>Fett</b> <a href=\"x\">Link</a> <img src=\"x\"> &amp; **Stern**"_s;

// Collects Text items from the visual tree, each parent before its children. The class is matched
// by name because QQuickText has no public header, and types derived from Text in QML match as
// well. withRoot is for views that are a Text themselves; the recursive call leaves it off because
// the child has just been added.
QList<QQuickItem *> textItems(QQuickItem *root, bool withRoot = false)
{
    QList<QQuickItem *> result;
    if (withRoot && root->inherits("QQuickText"))
        result.append(root);
    for (QQuickItem *child : root->childItems()) {
        if (child->inherits("QQuickText"))
            result.append(child);
        result.append(textItems(child));
    }
    return result;
}

// Uses the point as image coordinates, which fits a frame with one pixel per point; fractions are
// rounded to the nearest pixel.
QColor pixel(const QImage &image, QPointF at)
{
    return image.pixelColor(at.toPoint());
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void enumsResolveInQml();
    void brandAnimation_data();
    void brandAnimation();
    void textFromOutsideIsPlainInEveryView_data();
    void textFromOutsideIsPlainInEveryView();
    void noticeIsHeardFromTheWindowsLiveRegion();
    void noticeAnnouncesWhenItAppearsAndWhenItsTextChanges();
    void noticeWidthFollowsTheWidthClass_data();
    void noticeWidthFollowsTheWidthClass();
    void noticeStripeTakesTheTonesColour_data();
    void noticeStripeTakesTheTonesColour();
    void emptyStateLoadingAndOffline();
    void pageFrame_data();
    void pageFrame();
    void screenLookFillsTheWindowWithTheBackground();
    void widthClassModifierMeasuresThePage();
    void columnsOnAWidePage();
    void cardLook_data();
    void cardLook();
    void cardTakesTheFullWidthAndDrawsItsLedge();
    void titleStyles_data();
    void titleStyles();
    void displayTitleShrinksBeforeItIsCut();
    void sectionHeader();
    void hairlineAndInputBorder();
    void pillDrawsOnSurface2();
};

void TestViews::init()
{
    // A QML warning in a brand view is a fault (a wrong binding, a missing type, a bad import).
    QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s));
}

void TestViews::enumsResolveInQml()
{
    // Read before anything else touches the singletons.
    ViewHarness h;
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            property var values: [Brand.Light, Brand.Dark, Brand.LargeTitle, Brand.Headline, Brand.Body, Brand.Footnote,
                                  Brand.Title3Bold, Brand.One, Brand.Three, Brand.Normal, Brand.Fade, Brand.None,
                                  BrandLayout.Compact, BrandLayout.Wide, MVNotice.Warn, ChunkyButtonStyle.Light,
                                  Sound.Tap, Sound.PackClose, Sound.Reveal]
        })");
    QVERIFY(root);
    const QVariantList values = root->property("values").toList();
    // One number for each name in the QML list, in the same order: Light 0, Dark 1, LargeTitle 0,
    // and so on to Reveal 7.
    const QList<int> expected{0, 1, 0, 2, 3, 6, 10, 0, 2, 0, 1, 2, 0, 2, 1, 3, 0, 6, 7};
    QCOMPARE(values.size(), expected.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        QVERIFY2(values[i].isValid() && values[i].toInt() == expected[i], qPrintable(QString::number(i)));
}

void TestViews::brandAnimation_data()
{
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("carriesOpacity");
    QTest::addColumn<bool>("animates");
    QTest::addColumn<int>("duration");
    // The view below always asks for 400, so 150 in the next row can only come from the modifier's
    // own choice.
    QTest::addRow("motion on: the given animation") << false << false << true << 400;
    QTest::addRow("reduce motion, a fade: the brand fade") << true << true << true << 150;
    QTest::addRow("reduce motion, no fade: at once") << true << false << false << 0;
}

void TestViews::brandAnimation()
{
    QFETCH(bool, reduceMotion);
    QFETCH(bool, carriesOpacity);
    QFETCH(bool, animates);
    QFETCH(int, duration);
    ViewHarness h(QSize(100, 100));
    QQuickItem *box = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Rectangle {
            id: box
            width: 50; height: 50
            property bool reduce: false
            property bool fades: false
            BrandAnimationModifier on opacity {
                id: modifier
                objectName: "modifier"
                reduceMotion: box.reduce
                carriesOpacity: box.fades
                duration: 400
            }
            property int runningDuration: modifier.effectiveDuration
        })");
    QVERIFY(box);
    box->setProperty("reduce", reduceMotion);
    box->setProperty("fades", carriesOpacity);
    // Written last: the modifier sits on opacity and handles this write with the two flags set
    // above.
    box->setProperty("opacity", 0.0);
    if (animates) {
        // No event loop has run since the write, so a started animation is still near 1; a value
        // of 0 here would mean the change had jumped.
        QVERIFY(box->opacity() > 0.0);
        QCOMPARE(box->property("runningDuration").toInt(), duration);
        QTRY_COMPARE(box->opacity(), 0.0);
    } else {
        // Without an animation the new value must be there at once, so nothing is awaited.
        QCOMPARE(box->opacity(), 0.0);
        QCOMPARE(box->property("runningDuration").toInt(), 0);
    }
}

void TestViews::textFromOutsideIsPlainInEveryView_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("shownAs");
    // Makes a QML string literal of the text: each quote gets a backslash, so href="x" is written
    // href=\"x\" and the view receives the original characters again.
    const QByteArray h = QByteArray("\"") + hostile.toUtf8().replace("\"", "\\\"") + "\"";
    QTest::addRow("MVNotice") << "MVNotice { width: 400; title: " + h + "; message: " + h + " }" << hostile;
    QTest::addRow("MVPill") << "MVPill { text: " + h + " }" << hostile;
    QTest::addRow("MVEmptyState") << "MVEmptyState { width: 400; height: 500; asset: \"trio-wave\"; size: 100; error: "
                                         + h + " }" << hostile;
    QTest::addRow("MVSectionHeader") << "MVSectionHeader { width: 400; title: " + h + "; meta: " + h + " }" << hostile;
    QTest::addRow("SectionTitleModifier") << "SectionTitleModifier { width: 400; text: " + h + " }" << hostile;
    QTest::addRow("DisplayTitleModifier") << "DisplayTitleModifier { width: 400; text: " + h + " }" << hostile;
    // The avatar draws only the first character of the name, so a lone "<" is expected instead of
    // the whole text.
    QTest::addRow("AvatarView: the initial") << "AvatarView { size: 44; name: " + h + " }" << u"<"_s;
    QTest::addRow("ChunkyButtonStyle") << "ChunkyButtonStyle { width: 300; text: " + h + " }" << hostile;
    QTest::addRow("GhostButtonStyle") << "GhostButtonStyle { width: 300; text: " + h + " }" << hostile;
    // The sheet has to be opened before it shows its texts, so an Item wraps it and hands it to
    // the test through the alias.
    QTest::addRow("ConfirmSheet") << "Item { width: 600; height: 600; property alias sheet: sheet\n"
                                     "ConfirmSheet { id: sheet; title: " + h + "; message: " + h + "; confirm: " + h
                                         + " } }" << hostile;
}

void TestViews::textFromOutsideIsPlainInEveryView()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, shownAs);
    ViewHarness h;
    QQuickItem *root = h.load("import QtQuick\nimport Morvane.Brand\n" + qml);
    QVERIFY(root);
    QList<QQuickItem *> texts = textItems(root, true);
    // Only the ConfirmSheet row has a "sheet" property; for the others the value is invalid, the
    // cast gives nullptr and the texts found under root stay in use.
    if (QObject *sheet = root->property("sheet").value<QObject *>()) {
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Replaces the list, since the sheet's texts are looked up under its own contentItem once
        // it has finished opening.
        texts = textItems(sheet->property("contentItem").value<QQuickItem *>());
    }
    // The format is checked on each Text item found, fixed labels included. The count makes sure
    // that the outside text is among them unchanged, so a view that strips the tags or drops the
    // text fails too.
    int shown = 0;
    for (QQuickItem *text : texts) {
        QCOMPARE(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
        if (text->property("text").toString() == shownAs)
            ++shown;
    }
    QVERIFY2(shown >= 1, "the outside text is shown as it is");
}

void TestViews::noticeIsHeardFromTheWindowsLiveRegion()
{
    ViewHarness h;
    QQuickItem *notice = h.load("import QtQuick\nimport Morvane.Brand\nMVNotice { width: 300; title: \"Gespeichert\" }");
    QVERIFY(notice);
    QTRY_COMPARE(DesignKit::DKAnnouncer::instance()->lastAnnouncement(), u"Gespeichert"_s);
    // Made after the first announcement has arrived, so that heard holds only the one for the new
    // title.
    AnnouncementCapture capture;
    notice->setProperty("title", u"Gerade offline"_s);
    QTRY_COMPARE(capture.heard, QStringList{u"Gerade offline"_s});
    // The region that spoke must belong to the notice's own window.
    QCOMPARE(capture.regions.first()->window(), notice->window());
}

void TestViews::noticeAnnouncesWhenItAppearsAndWhenItsTextChanges()
{
    // Connected before the view loads, so the announcement made on appearing is counted.
    QSignalSpy spy(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
    ViewHarness h;
    QQuickItem *notice = h.load("import QtQuick\nimport Morvane.Brand\nMVNotice { width: 300; title: \"Gespeichert\" }");
    QVERIFY(notice);
    QTRY_COMPARE(spy.size(), 1);
    // takeFirst() also empties the spy, so each step below counts from zero again.
    QCOMPARE(spy.takeFirst().at(0).toString(), u"Gespeichert"_s);

    notice->setProperty("message", u"Alles klar."_s);
    QTRY_COMPARE(spy.size(), 1);
    // Title and message are joined by a full stop and a space; the message brings its own final
    // stop.
    QCOMPARE(spy.takeFirst().at(0).toString(), u"Gespeichert. Alles klar."_s);

    // Title and message changing together are one announcement.
    notice->setProperty("title", u"Gerade offline"_s);
    notice->setProperty("message", u"Keine Verbindung."_s);
    QTRY_COMPARE(spy.size(), 1);
    // wait() returns true as soon as another signal arrives, so this fails if the second property
    // change speaks separately.
    QVERIFY(!spy.wait(100));
    QCOMPARE(spy.takeFirst().at(0).toString(), u"Gerade offline. Keine Verbindung."_s);

    // The same text again is no change.
    notice->setProperty("message", u"Keine Verbindung."_s);
    QVERIFY(!spy.wait(50));
    QCOMPARE(notice->property("announcement").toString(), u"Gerade offline. Keine Verbindung."_s);

    // A hidden notice says nothing; shown again, it speaks once.
    notice->setVisible(false);
    notice->setProperty("title", u"Still"_s);
    QVERIFY(!spy.wait(50));
    notice->setVisible(true);
    QTRY_COMPARE(spy.size(), 1);
    // The title set while the notice was hidden is spoken now, together with the message it
    // already had.
    QCOMPARE(spy.takeFirst().at(0).toString(), u"Still. Keine Verbindung."_s);

    // Two notices appearing together each speak.
    QQuickItem *pair = h.load("import QtQuick\nimport Morvane.Brand\nColumn { MVNotice { title: \"Eins\" } MVNotice { title: \"Zwei\" } }");
    QVERIFY(pair);
    QTRY_COMPARE(spy.size(), 2);
    QStringList texts{spy.at(0).at(0).toString(), spy.at(1).at(0).toString()};
    // Sorted because the order in which the two notices speak is not part of the check.
    texts.sort();
    QCOMPARE(texts, (QStringList{u"Eins"_s, u"Zwei"_s}));

    // Two notices changing in one turn each speak their new text, once.
    spy.clear();
    const QList<QQuickItem *> notices = pair->childItems();
    QCOMPARE(notices.size(), 2);
    notices.at(0)->setProperty("title", u"Drei"_s);
    notices.at(1)->setProperty("title", u"Vier"_s);
    // If the notices shared one pending text, the later change would replace the earlier one and
    // only "Vier" would be heard.
    QTRY_COMPARE(spy.size(), 2);
    QVERIFY(!spy.wait(100));
    texts = QStringList{spy.at(0).at(0).toString(), spy.at(1).at(0).toString()};
    texts.sort();
    QCOMPARE(texts, (QStringList{u"Drei"_s, u"Vier"_s}));
}

void TestViews::noticeWidthFollowsTheWidthClass_data()
{
    QTest::addColumn<int>("widthClass");
    QTest::addColumn<qreal>("textWidth");
    // The text starts 12 from the left edge, so a notice 1000 wide leaves 988 and the text reaches
    // the right edge.
    QTest::addRow("compact: the full width") << 0 << 988.0;
    QTest::addRow("medium: at most 680") << 1 << 680.0;
    QTest::addRow("wide: at most 680") << 2 << 680.0;
}

void TestViews::noticeWidthFollowsTheWidthClass()
{
    QFETCH(int, widthClass);
    QFETCH(qreal, textWidth);
    ViewHarness h(QSize(1000, 300));
    QQuickItem *notice = h.load("import QtQuick\nimport Morvane.Brand\nMVNotice { width: 1000; title: \"Titel\"; message: "
                                "\"Eine Nachricht\"; widthClass: "
                                + QByteArray::number(widthClass) + " }");
    QVERIFY(notice);
    const QList<QQuickItem *> texts = textItems(notice);
    // The title comes first in the tree and the message second; the weight checks below rely on
    // that order.
    QCOMPARE(texts.size(), 2);
    for (QQuickItem *text : texts) {
        QCOMPARE(text->width(), textWidth);
        QCOMPARE(text->mapToItem(notice, QPointF(0, 0)).x(), 12.0);
    }
    // QFontInfo describes the font really used, so a weight that is not available shows up here,
    // where QFont would only repeat the request.
    QCOMPARE(QFontInfo(texts[0]->property("font").value<QFont>()).weight(), int(QFont::ExtraBold));
    QCOMPARE(QFontInfo(texts[1]->property("font").value<QFont>()).weight(), int(QFont::Normal));
}

void TestViews::noticeStripeTakesTheTonesColour_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QColor>("stripe");
    // Expected colours come from the same palette as the views, so a palette change needs no
    // change here. Danger takes its edge colour, the other tones their plain one.
    const Brand::Colors &c = Brand::colors(Brand::ColorScheme::Light);
    QTest::addRow("danger") << 0 << c.dangerEdge;
    QTest::addRow("warn") << 1 << c.warn;
    QTest::addRow("good") << 2 << c.good;
    QTest::addRow("info") << 3 << c.info;
}

void TestViews::noticeStripeTakesTheTonesColour()
{
    QFETCH(int, tone);
    QFETCH(QColor, stripe);
    ViewHarness h(QSize(400, 200));
    QQuickItem *notice = h.load("import QtQuick\nimport Morvane.Brand\nMVNotice { width: 400; title: \"Titel\"; "
                                "message: \"Zweite Zeile\"; tone: "
                                + QByteArray::number(tone) + " }");
    QVERIFY(notice);
    auto *bar = h.find(notice, u"stripe"_s);
    QCOMPARE(bar->width(), 4.0);
    QCOMPARE(bar->height(), notice->height());
    QCOMPARE(bar->property("color").value<QColor>(), stripe);
    // x 2 is the middle of the 4 wide stripe, and half the height keeps clear of its ends. The
    // pixel shows that nothing is drawn over the stripe, which the colour property alone cannot
    // tell.
    QCOMPARE(pixel(h.grab(), QPointF(2, notice->height() / 2)), stripe);
}

void TestViews::emptyStateLoadingAndOffline()
{
    ViewHarness h(QSize(400, 700));
    QQuickItem *state = h.load(R"(
        import QtQuick
        import Morvane.Brand
        MVEmptyState {
            width: 400; height: 700
            asset: "trio-sleep"; size: 120
            property int retries: 0
            retry: () => retries++
        })");
    QVERIFY(state);
    auto *loading = h.find(state, u"loading"_s);
    auto *notice = h.find(state, u"offlineNotice"_s);
    auto *button = h.find(state, u"retryButton"_s);
    QVERIFY(loading->isVisible());
    QVERIFY(!notice->isVisible());
    QVERIFY(!button->isVisible());
    // 10 above the bottom edge and close to the left one, so the background has to fill the whole
    // view and not just the area around the content.
    QCOMPARE(pixel(h.grab(), QPointF(5, 690)), Brand::colors(Brand::ColorScheme::Light).bg);

    // Setting error is the only switch: the loading part goes and the notice and the button
    // appear, all without a turn of the event loop.
    state->setProperty("error", u"Keine Verbindung."_s);
    QVERIFY(!loading->isVisible());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->property("title").toString(), u"Gerade offline"_s);
    QCOMPARE(notice->property("message").toString(), u"Keine Verbindung."_s);
    QCOMPARE(notice->property("tone").toInt(), 1 /* warn */);
    QVERIFY(button->isVisible());
    QCOMPARE(button->property("text").toString(), u"Nochmal versuchen"_s);
    QCOMPARE(button->property("kind").toInt(), 1 /* secondary */);

    // Two quick presses run the retry twice; the button stays enabled.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(button));
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(button));
    QCOMPARE(state->property("retries").toInt(), 2);
    QVERIFY(button->isEnabled());
}

void TestViews::pageFrame_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("contentX");
    QTest::addColumn<qreal>("contentWidth");
    // The margin is 16 on each side: 375 - 32 = 343.
    QTest::addRow("compact 375") << 375.0 << 16.0 << 343.0;
    // (800 - 548) / 2 = 126 on each side.
    QTest::addRow("medium 800: the 548 column, centred") << 800.0 << 126.0 << 548.0;
    // (1400 - 1200) / 2 = 100 on each side.
    QTest::addRow("wide 1400: at most 1200, centred") << 1400.0 << 100.0 << 1200.0;
}

void TestViews::pageFrame()
{
    QFETCH(qreal, width);
    QFETCH(qreal, contentX);
    QFETCH(qreal, contentWidth);
    ViewHarness h(QSize(int(width), 400));
    QQuickItem *page = h.load(R"(
        import QtQuick
        import Morvane.Brand
        WidthClassModifier {
            id: page
            anchors.fill: parent
            ScreenModifier {
                anchors.fill: parent
                widthClass: page.widthClass
                pageWidth: page.pageWidth
                Rectangle { objectName: "content"; width: parent.width; height: 100; color: "red" }
            }
        })");
    QVERIFY(page);
    auto *content = h.find(page, u"content"_s);
    // The width passes from the window through the measured page to the content, so it is awaited;
    // the position is read once the width has settled.
    QTRY_COMPARE(content->width(), contentWidth);
    const QPointF at = content->mapToScene(QPointF(0, 0));
    // The content starts 16 below the top at each of the three widths.
    QCOMPARE(at, QPointF(contentX, 16));
}

void TestViews::screenLookFillsTheWindowWithTheBackground()
{
    ViewHarness h(QSize(400, 600));
    QQuickItem *page = h.load(R"(
        import QtQuick
        import Morvane.Brand
        ScreenModifier {
            anchors.fill: parent
            colorScheme: Brand.Dark
            Rectangle { width: parent.width; height: 50; color: "red" }
        })");
    QVERIFY(page);
    const QImage frame = h.grab();
    // The scheme is set to Dark on the view itself, so the expected background comes from the dark
    // palette.
    const QColor bg = Brand::colors(Brand::ColorScheme::Dark).bg;
    QCOMPARE(pixel(frame, QPointF(2, 2)), bg);
    QCOMPARE(pixel(frame, QPointF(398, 598)), bg); // below the short page
    // With a top margin of 16 the rectangle covers y 16 to 66, and 40 lies well inside.
    QCOMPARE(pixel(frame, QPointF(200, 40)), QColor(Qt::red));
}

void TestViews::widthClassModifierMeasuresThePage()
{
    // 599 is the last compact width: the resize to 600 at the end gives medium. Going to 1100 in
    // between shows that the class follows the page both up and down.
    ViewHarness h(QSize(599, 300));
    QQuickItem *page = h.load("import QtQuick\nimport Morvane.Brand\nWidthClassModifier { anchors.fill: parent }");
    QVERIFY(page);
    QCOMPARE(page->property("widthClass").toInt(), 0);
    QCOMPARE(page->property("pageWidth").toReal(), 599.0);
    h.window().resize(1100, 300);
    // A window resize reaches the items through the event loop, so the class is awaited and the
    // width read afterwards.
    QTRY_COMPARE(page->property("widthClass").toInt(), 2);
    QCOMPARE(page->property("pageWidth").toReal(), 1100.0);
    h.window().resize(600, 300);
    QTRY_COMPARE(page->property("widthClass").toInt(), 1);
}

void TestViews::columnsOnAWidePage()
{
    ViewHarness h(QSize(1200, 400));
    QQuickItem *columns = h.load(R"(
        import QtQuick
        import Morvane.Brand
        MVColumns {
            width: 1200
            widthClass: BrandLayout.Wide
            spans: [8, 4]
            Rectangle { objectName: "main"; height: 120; color: "red" }
            Rectangle { objectName: "side"; height: 300; color: "blue" }
            Rectangle { objectName: "extra"; height: 10; width: 10 }
        })");
    QVERIFY(columns);
    auto *main = h.find(columns, u"main"_s);
    auto *side = h.find(columns, u"side"_s);
    // The widths fit twelve columns of 78 with gaps of 24: eight take 8 * 78 + 7 * 24 = 792, four
    // take 4 * 78 + 3 * 24 = 384, and the second item starts at 792 + 24 = 816.
    QTRY_COMPARE(main->width(), 792.0);
    QCOMPARE(main->x(), 0.0);
    QCOMPARE(side->width(), 384.0);
    QCOMPARE(side->x(), 816.0);
    // The taller of the two placed items sets the height.
    QCOMPARE(columns->height(), 300.0);
    QCOMPARE(h.find(columns, u"extra"_s)->x(), 0.0); // beyond the spans: not placed
}

void TestViews::cardLook_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<qreal>("faceY");
    QTest::addColumn<bool>("highlight");
    QTest::addRow("at rest") << false << false << 0.0 << false;
    // Hovering lifts the face by 1 and shows the highlight.
    QTest::addRow("hovered") << false << true << -1.0 << true;
    QTest::addRow("pressed") << true << false << 4.0 << false;
    // Pressed wins over hovered: the face sinks to 4, level with the ledge, and the highlight
    // goes.
    QTest::addRow("hovered and pressed") << true << true << 4.0 << false;
}

void TestViews::cardLook()
{
    QFETCH(bool, pressed);
    QFETCH(bool, hovered);
    QFETCH(qreal, faceY);
    QFETCH(bool, highlight);
    ViewHarness h(QSize(400, 200));
    QQuickItem *card = h.load(R"(
        import QtQuick
        import Morvane.Brand
        CardModifier {
            width: 400
            fill: "#FFBE4D"; edge: "#A67C32"
            Text { width: parent.width; text: "Kurz" }
        })");
    QVERIFY(card);
    // Both states are set as properties instead of through the mouse, so each combination can be
    // tested on its own.
    card->setProperty("pressed", pressed);
    card->setProperty("hovered", hovered);
    QCOMPARE(h.find(card, u"face"_s)->y(), faceY);
    QCOMPARE(h.find(card, u"highlight"_s)->isVisible(), highlight);
    QCOMPARE(h.find(card, u"ledge"_s)->y(), 4.0); // the ledge never moves
}

void TestViews::cardTakesTheFullWidthAndDrawsItsLedge()
{
    ViewHarness h(QSize(400, 200));
    QQuickItem *card = h.load(R"(
        import QtQuick
        import Morvane.Brand
        CardModifier {
            width: 400
            fill: "#FFBE4D"; edge: "#204060"
            Text { objectName: "text"; width: parent.width; text: "Kurz" }
        })");
    QVERIFY(card);
    auto *text = h.find(card, u"text"_s);
    QCOMPARE(text->mapToItem(card, QPointF(0, 0)), QPointF(16, 16));
    QCOMPARE(text->width(), 400.0 - 32);
    // 16 of padding above and below the text, and 4 for the ledge that sticks out at the bottom.
    QCOMPARE(card->height(), text->height() + 32 + 4);
    const QImage frame = h.grab();
    // 4 points of ledge below the face, in the middle of the card.
    QCOMPARE(pixel(frame, QPointF(200, card->height() - 2)), QColor(0x20, 0x40, 0x60));
    QCOMPARE(pixel(frame, QPointF(200, card->height() - 6)), QColor(0xFF, 0xBE, 0x4D));
}

void TestViews::titleStyles_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("widthClass");
    QTest::addColumn<int>("pixelSize");
    QTest::addRow("section, compact") << QByteArray("SectionTitleModifier") << 0 << 24;
    QTest::addRow("section, medium") << QByteArray("SectionTitleModifier") << 1 << 24;
    // Wide is 1.125 times the base size: 24 becomes 27 and 40 becomes 45. Medium keeps the compact
    // size.
    QTest::addRow("section, wide") << QByteArray("SectionTitleModifier") << 2 << 27;
    QTest::addRow("display, compact") << QByteArray("DisplayTitleModifier") << 0 << 40;
    QTest::addRow("display, wide") << QByteArray("DisplayTitleModifier") << 2 << 45;
}

void TestViews::titleStyles()
{
    QFETCH(QByteArray, type);
    QFETCH(int, widthClass);
    QFETCH(int, pixelSize);
    ViewHarness h(QSize(800, 300));
    QQuickItem *title = h.load("import QtQuick\nimport Morvane.Brand\n" + type + " { width: 800; text: \"Heute\"; widthClass: "
                               + QByteArray::number(widthClass) + " }");
    QVERIFY(title);
    const QFont font = title->property("font").value<QFont>();
    QCOMPARE(font.pixelSize(), pixelSize);
    // If the brand font were not loaded, Qt would substitute another, and QFontInfo would report
    // that family while QFont still said Nunito.
    QCOMPARE(QFontInfo(font).family(), u"Nunito"_s);
    QCOMPARE(QFontInfo(font).weight(), int(QFont::Black));
}

void TestViews::displayTitleShrinksBeforeItIsCut()
{
    ViewHarness h(QSize(300, 300));
    QQuickItem *title = h.load(R"(
        import QtQuick
        import Morvane.Brand
        DisplayTitleModifier { width: 300; text: "Drei Sachen. Ein Tag. Ihr zwei. Und noch viel mehr dazu." })");
    QVERIFY(title);
    const int size = title->property("font").value<QFont>().pixelSize();
    // 40 is the compact size and 20 its half. A size of 40 would mean the title had not shrunk,
    // and one below 20 that it had gone past the limit.
    QVERIFY2(size < 40 && size >= 20, qPrintable(QString::number(size)));
    QVERIFY(title->property("lineCount").toInt() <= 2);
    // A text that even at half size needs more lines is cut after two.
    title->setProperty("text", QString(u"Sehr lange Überschrift "_s).repeated(12));
    // Shrinking stops at 20 even though the text still does not fit; only then is the rest cut.
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
    QCOMPARE(title->property("lineCount").toInt(), 2);
    QVERIFY(title->property("truncated").toBool());
}

void TestViews::sectionHeader()
{
    ViewHarness h(QSize(600, 200));
    QQuickItem *header = h.load(R"(
        import QtQuick
        import Morvane.Brand
        MVSectionHeader { width: 600; title: "Gestern"; meta: "2 offen" })");
    QVERIFY(header);
    auto *title = h.find(header, u"title"_s);
    auto *meta = h.find(header, u"meta"_s);
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 20);
    QCOMPARE(meta->x() + meta->width(), 600.0); // at the trailing edge
    // The two fonts differ in size, so equal tops would not line up; each baseline is the item's y
    // plus its own offset.
    QCOMPARE(meta->y() + meta->property("baselineOffset").toReal(),
             title->y() + title->property("baselineOffset").toReal());
    QCOMPARE(meta->property("color").value<QColor>(), Brand::colors(Brand::ColorScheme::Light).inkMuted);

    header->setProperty("widthClass", 2);
    // 20 * 1.125 = 22.5, and the pixel size is a whole number, rounded up here.
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 23); // 22.5
    header->setProperty("prominent", true);
    // Prominent changes the base from 20 to 24, so wide gives 27, and medium, checked next, gives
    // 24.
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 27);
    header->setProperty("widthClass", 1);
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 24);

    // Arrives in QML as null, which means no meta at all; the title then takes over the whole
    // width.
    header->setProperty("meta", QVariant::fromValue(nullptr));
    QVERIFY(!meta->isVisible());
    QCOMPARE(title->width(), 600.0);
}

void TestViews::hairlineAndInputBorder()
{
    ViewHarness h(QSize(300, 100));
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 300; height: 100
            MVHairline { objectName: "line"; width: 300 }
            InputFieldBorder { objectName: "border"; y: 20; width: 200; height: 56 }
        })");
    QVERIFY(root);
    auto *line = h.find(root, u"line"_s);
    QCOMPARE(line->height(), 2.0);
    QCOMPARE(line->property("color").value<QColor>(), Brand::colors(Brand::ColorScheme::Light).line);
    const QImage frame = h.grab();
    const QColor edge = Brand::colors(Brand::ColorScheme::Light).inputEdge;
    // The border starts at y 20, so 21 is still stroke and 23 is already white. x 100 is half its
    // width, away from the corners.
    QCOMPARE(pixel(frame, QPointF(100, 21)), edge); // the stroke lies inside the shape
    QCOMPARE(pixel(frame, QPointF(100, 23)), QColor(Qt::white));
}

void TestViews::pillDrawsOnSurface2()
{
    ViewHarness h(QSize(300, 100));
    QQuickItem *pill = h.load("import QtQuick\nimport Morvane.Brand\nMVPill { text: \"+2 Punkte\" }");
    QVERIFY(pill);
    const QList<QQuickItem *> texts = textItems(pill);
    QCOMPARE(texts.size(), 1);
    // 24 wider and 8 higher than the text, whatever size the text comes out at.
    QCOMPARE(pill->width(), texts[0]->width() + 24);
    QCOMPARE(pill->height(), texts[0]->height() + 8);
    QCOMPARE(texts[0]->property("font").value<QFont>().pixelSize(), 15);
    QCOMPARE(QFontInfo(texts[0]->property("font").value<QFont>()).weight(), int(QFont::Bold));
    // A corner radius can be at most half the height, so 2 beyond that the top edge is straight,
    // and y 2 samples the fill near it instead of a rounded corner.
    QCOMPARE(pixel(h.grab(), QPointF(pill->height() / 2 + 2, 2)), Brand::colors(Brand::ColorScheme::Light).surface2);
}

// Creates the application object that windows and fonts need before the first test runs.
QTEST_MAIN(TestViews)
#include "tst_Views.moc"
