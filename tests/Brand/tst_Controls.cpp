/*
 * Loads the brand's QML controls into a window, drives them with synthetic mouse and key events,
 * and reads back properties, cursor shape and rendered pixels. Expected button colours come from
 * the C++ style functions, so these tests show that the QML follows those rules instead of
 * repeating them. Each test builds its own ViewHarness, but the pointer position can carry over
 * from one to the next. Where reduceMotion is on, animated values jump and can be compared at
 * once; the QTRY macros wait for what arrives later, such as hover or a closing sheet.
 */
#include "ViewTestSupport.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/ChunkyButtonStyle.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// A statically linked QML plugin has to be referenced from the program like this. Otherwise the
// linker may drop it and the QML import fails at run time.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

const Brand::Colors &light()
{
    return Brand::colors(Brand::ColorScheme::Light);
}

// Reads the QML property by name. An item without a color property gives an invalid QColor, which
// then fails the comparison.
QColor colourOf(QQuickItem *item)
{
    return item->property("color").value<QColor>();
}

// A face rectangle inside the chunky button's face group.
QQuickItem *faceRect(QQuickItem *button)
{
    // Takes the first child, so the face rectangle has to stay ahead of its siblings in the group
    // for the colour checks to look at the right item.
    return button->findChild<QQuickItem *>(u"face"_s)->childItems().first();
}

// Moves the pointer there from outside, so the window sees it arrive even when an earlier test
// left the pointer at the same spot.
void hover(QQuickWindow &window, QPoint at)
{
    // The bottom right pixel, (399, 199) in a 400 x 200 window, lies clear of the controls that
    // are hovered here.
    QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
    QTest::mouseMove(&window, at);
}

// Qt Quick puts the cursor of the item under the pointer on the window, so this reflects the last
// mouse move.
Qt::CursorShape cursorAt(QQuickWindow &window)
{
    return window.cursor().shape();
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Turns a warning that names a QML file and line, such as a failed binding, into a test
    // failure. Qt Test forgets the pattern after each test function, so it has to be set in
    // init(), which runs before every one.
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s)); }
    void chunkyButtonLooks_data();
    void chunkyButtonLooks();
    void pressedChunkyButtonUnderThePointerIsNotLifted();
    void disabledChunkyButtonNeitherRisesNorTakesThePointer();
    void chunkyButtonHeight();
    void chunkyButtonAnimatesOnlyWithMotion();
    void ghostButton();
    void focusRingUnderKeyboardFocus_data();
    void focusRingUnderKeyboardFocus();
    void pointerAreaTracksHoverAllAlong();
    void confirmSheetRunsTheActionOnceAfterClosing();
    void confirmSheetCancelRunsNothing();
    void confirmSheetScrollsALongMessage();
    void plainFieldWithoutRingRunsActivateAndFocusesTheNearestField();
    void plainFieldWithRingFocusesItsOwnField();
    void plainFieldWithFocusButNoActivateTakesNoClicks();
};

void TestControls::chunkyButtonLooks_data()
{
    // The kind travels as a plain int because it is pasted as a number into the QML source.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("outline");
    for (int kind = 0; kind < 4; ++kind)
        QTest::addRow("kind %d", kind) << kind << ChunkyButtonStyle::hasOutline(ChunkyButtonStyle::Kind(kind));
}

void TestControls::chunkyButtonLooks()
{
    QFETCH(int, kind);
    QFETCH(bool, outline);
    ViewHarness h(QSize(400, 200));
    // Palette B is passed on purpose. The button falls back to palette A, so one that ignored
    // playerPalette would show the wrong colours for kinds that use it.
    QQuickItem *button = h.load("import QtQuick\nimport Morvane.Brand\nChunkyButtonStyle { x: 20; y: 20; width: 300; "
                                "text: \"Weiter\"; reduceMotion: true; kind: "
                                + QByteArray::number(kind) + "; playerPalette: Brand.light.paletteB }");
    QVERIFY(button);
    const auto k = ChunkyButtonStyle::Kind(kind);
    const MVPlayerPalette &b = light().paletteB;
    QQuickItem *face = faceRect(button);
    QQuickItem *group = h.find(button, u"face"_s);

    // At rest.
    QCOMPARE(colourOf(face), ChunkyButtonStyle::faceColor(k, false, b, light()));
    QCOMPARE(colourOf(h.find(button, u"edge"_s)), ChunkyButtonStyle::edgeColor(k, b, light()));
    QCOMPARE(group->y(), 0.0);
    // Column 170 is the middle of the button: 20 + 300 / 2. With a height of 60 the button covers
    // rows 20 to 79, the face ends at row 75, and the row sampled next, 78, lies in the edge below
    // it.
    QImage frame = h.grab();
    // The edge shows 4 points deep below the face.
    QCOMPARE(frame.pixelColor(170, 20 + int(button->height()) - 2).rgb(),
             ChunkyButtonStyle::edgeColor(k, b, light()).rgb());
    if (outline) { // a Brand.line border whose lowest 2 points take the edge colour
        QCOMPARE(frame.pixelColor(170, 21).rgb(), light().line.rgb());
        // Row 75 is the last row of the face. The edge colour starts at row 74, which is 54 of 56
        // points down and matches outlineStop(56).
        QCOMPARE(frame.pixelColor(170, 20 + 56 - 1).rgb(), ChunkyButtonStyle::edgeColor(k, b, light()).rgb());
        // Row 73 is the first one above that step, so it must already show the face.
        QCOMPARE(frame.pixelColor(170, 20 + 56 - 3).rgb(), ChunkyButtonStyle::faceColor(k, false, b, light()).rgb());
    }
    else {
        // The same row that holds the border on outlined kinds shows the bare face here.
        QCOMPARE(frame.pixelColor(170, 21).rgb(), ChunkyButtonStyle::faceColor(k, false, b, light()).rgb());
    }

    // Lifted under the pointer.
    hover(h.window(), centreOf(button));
    // Hover may arrive with a delay, so this waits. Once the button is lifted, reduceMotion makes
    // offset and colours jump, and the checks below need no waiting.
    QTRY_VERIFY(button->property("lifted").toBool());
    QCOMPARE(group->y(), -1.0);
    QCOMPARE(colourOf(face), ChunkyButtonStyle::faceColor(k, true, b, light()));
    QCOMPARE(h.find(button, u"highlight"_s)->opacity(), k == ChunkyButtonStyle::Kind::Primary ? 1.0 : 0.0);
    QCOMPARE(cursorAt(h.window()), Qt::PointingHandCursor);
}

void TestControls::pressedChunkyButtonUnderThePointerIsNotLifted()
{
    ViewHarness h(QSize(400, 200));
    QQuickItem *button = h.load("import QtQuick\nimport Morvane.Brand\nChunkyButtonStyle { x: 20; y: 20; width: 300; "
                                "text: \"Weiter\"; reduceMotion: true; property int clicks: 0; onClicked: clicks++ }");
    QVERIFY(button);
    // Lifts the button first, so the press has a hover state to override.
    hover(h.window(), centreOf(button));
    QTRY_VERIFY(button->property("lifted").toBool());
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, centreOf(button));
    QVERIFY(button->property("pressed").toBool());
    QVERIFY(!button->property("lifted").toBool());
    // The face sinks by the full depth of the edge.
    QCOMPARE(h.find(button, u"face"_s)->y(), 4.0);
    QCOMPARE(h.find(button, u"highlight"_s)->opacity(), 0.0);
    // No palette was given, so the fill is that of the default, palette A.
    QCOMPARE(colourOf(faceRect(button)), light().paletteA.fill);
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, centreOf(button));
    QCOMPARE(button->property("clicks").toInt(), 1);
    // The pointer is still over the button after the release, so the face goes back to the lifted
    // offset and not to 0.
    QTRY_COMPARE(h.find(button, u"face"_s)->y(), -1.0);
}

void TestControls::disabledChunkyButtonNeitherRisesNorTakesThePointer()
{
    ViewHarness h(QSize(400, 200));
    QQuickItem *button = h.load("import QtQuick\nimport Morvane.Brand\nChunkyButtonStyle { x: 20; y: 20; width: 300; "
                                "text: \"Weiter\"; reduceMotion: true; enabled: false; kind: ChunkyButtonStyle.Secondary }");
    QVERIFY(button);
    hover(h.window(), centreOf(button));
    // A second move inside the button gives it another chance to react, because the checks that
    // follow expect nothing to happen and cannot wait for it.
    QTest::mouseMove(&h.window(), centreOf(button) + QPoint(1, 0));
    QCOMPARE(button->opacity(), 0.5);
    QVERIFY(!button->property("lifted").toBool());
    QCOMPARE(colourOf(faceRect(button)), light().surface);
    QVERIFY(cursorAt(h.window()) != Qt::PointingHandCursor);

    // Enabled while the pointer is over it: the hover look shows at once.
    button->setProperty("enabled", true);
    // No mouse move happens in between. The hover therefore has to be tracked while the button is
    // disabled and only kept from showing, otherwise it would stay flat until the pointer moved.
    QVERIFY(button->property("lifted").toBool());
    QCOMPARE(colourOf(faceRect(button)), light().surface2);
    QCOMPARE(button->opacity(), 1.0);
}

void TestControls::chunkyButtonHeight()
{
    ViewHarness h(QSize(400, 400));
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Column {
            ChunkyButtonStyle { objectName: "one"; width: 300; text: "Weiter" }
            ChunkyButtonStyle { objectName: "scaled"; width: 300; text: "Weiter"; textScale: 1.5 }
            ChunkyButtonStyle { objectName: "long"; width: 120; text: "Ein sehr langer Text auf mehreren Zeilen" }
        })");
    QVERIFY(root);
    QCOMPARE(h.find(root, u"one"_s)->height(), 60.0); // 56 + the 4-point edge
    // The text scale applies to the face only: 56 * 1.5 = 84. The edge keeps its 4 points.
    QCOMPARE(h.find(root, u"scaled"_s)->height(), 84.0 + 4);
    // At 120 wide the label wraps, and the button has to grow past its one-line height.
    QQuickItem *tall = h.find(root, u"long"_s);
    QVERIFY(tall->height() > 60);
    // The edge stays 4 deep, the outline step stays in the lowest 2 points.
    QCOMPARE(h.find(tall, u"edge"_s)->y(), 4.0);
    // The edge is as tall as the face and shifted down by 4, so it shows only at the bottom. For
    // the 60-point button that means a 56-point edge from 4 to 60.
    QCOMPARE(h.find(tall, u"edge"_s)->height(), tall->height() - 4);
}

void TestControls::chunkyButtonAnimatesOnlyWithMotion()
{
    ViewHarness h(QSize(400, 200));
    QQuickItem *button = h.load("import QtQuick\nimport Morvane.Brand\nChunkyButtonStyle { x: 20; y: 20; width: 300; "
                                "text: \"Weiter\" }");
    QVERIFY(button);
    QQuickItem *group = h.find(button, u"face"_s);
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, centreOf(button));
    // Read right after the press, before the easing can finish. A face already at 4 here would
    // mean that the animation was skipped.
    QVERIFY(group->y() < 4.0); // easing down over 0.1 s
    QTRY_COMPARE(group->y(), 4.0);
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, centreOf(button));

    // Switched on the same live button, so the setting has to take effect without reloading the
    // control.
    button->setProperty("reduceMotion", true);
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, centreOf(button));
    QCOMPARE(group->y(), 4.0); // jumps
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, centreOf(button));
    // Lands on -1 and not 0 because the pointer still hovers over the button.
    QCOMPARE(group->y(), -1.0);
}

void TestControls::ghostButton()
{
    ViewHarness h(QSize(400, 200));
    QQuickItem *button = h.load("import QtQuick\nimport Morvane.Brand\nGhostButtonStyle { x: 20; y: 20; width: 300; "
                                "text: \"Ohne Plan starten\"; reduceMotion: true }");
    QVERIFY(button);
    QCOMPARE(button->height(), 44.0);
    // The background keeps its colour and fades through opacity, so the colour is right even while
    // nothing shows.
    QQuickItem *background = h.find(button, u"background"_s);
    QCOMPARE(background->opacity(), 0.0);
    QCOMPARE(colourOf(background), light().surface2);
    // The whole frame takes the pointer, not only the text.
    hover(h.window(), QPoint(24, 24));
    // The pointer is at (24, 24), only 4 points in from the button's corner and well away from the
    // centred part of the frame.
    QTRY_COMPARE(background->opacity(), 1.0);
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, QPoint(24, 24));
    QCOMPARE(button->opacity(), 0.6);
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, QPoint(24, 24));
    QCOMPARE(button->opacity(), 1.0);
    button->setProperty("enabled", false);
    // A press on a disabled button must leave the opacity at 0.5, the same rule as in the opacity
    // table of the style tests.
    QTest::mousePress(&h.window(), Qt::LeftButton, {}, QPoint(24, 24));
    QCOMPARE(button->opacity(), 0.5);
    QTest::mouseRelease(&h.window(), Qt::LeftButton, {}, QPoint(24, 24));
}

void TestControls::focusRingUnderKeyboardFocus_data()
{
    // Each row holds a QML snippet. Both use the name "second" and the same position, so one test
    // body serves both button styles.
    QTest::addColumn<QByteArray>("button");
    QTest::addRow("chunky") << QByteArray("ChunkyButtonStyle { objectName: \"second\"; y: 80; width: 300; text: \"Weiter\" }");
    QTest::addRow("ghost") << QByteArray("GhostButtonStyle { objectName: \"second\"; y: 80; width: 300; text: \"Später\" }");
}

void TestControls::focusRingUnderKeyboardFocus()
{
    QFETCH(QByteArray, button);
    ViewHarness h(QSize(400, 200));
    // The button "first" is declared ahead of the one under test, which makes it the previous stop
    // in the Tab order.
    QQuickItem *root = h.load("import QtQuick\nimport Morvane.Brand\nItem { width: 400; height: 200;"
                              " GhostButtonStyle { objectName: \"first\"; width: 300; text: \"Zurück\" } "
                              + button + " }");
    QVERIFY(root);
    QQuickItem *first = h.find(root, u"first"_s);
    QQuickItem *second = h.find(root, u"second"_s);
    QQuickItem *ring = h.find(second, u"focusRing"_s);
    QVERIFY(first && second && ring);
    QVERIFY(!ring->isVisible());
    // A click focuses without a ring; Tab brings it.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, second->mapToScene(QPointF(150, 20)).toPoint());
    QVERIFY(!ring->isVisible());
    // Focus is moved away with a mouse reason, so the Tab press that follows is what brings the
    // ring.
    first->forceActiveFocus(Qt::MouseFocusReason);
    QTest::keyClick(&h.window(), Qt::Key_Tab);
    QVERIFY(second->hasActiveFocus());
    QVERIFY(ring->isVisible());
    // Shift+Tab hands the focus back to "first", and the ring must leave with it.
    QTest::keyClick(&h.window(), Qt::Key_Backtab);
    QVERIFY(!ring->isVisible());
}

void TestControls::pointerAreaTracksHoverAllAlong()
{
    ViewHarness h(QSize(300, 200));
    QQuickItem *area = h.load("import QtQuick\nimport Morvane.Brand\nMVPointerArea { width: 100; height: 100; "
                              "clickable: false; reduceMotion: true }");
    QVERIFY(area);
    hover(h.window(), QPoint(50, 50));
    // hovered is the raw pointer state and is kept even while the area is not clickable. shown
    // also requires clickable and isEnabled, and the cursor follows that.
    QTRY_VERIFY(area->property("hovered").toBool());
    QVERIFY(!area->property("shown").toBool());
    QVERIFY(cursorAt(h.window()) != Qt::PointingHandCursor);
    area->setProperty("clickable", true);
    // The pointer has not moved since, so this has to come from the hover that was already
    // recorded.
    QVERIFY(area->property("shown").toBool());
    // With reduceMotion the progress jumps to its end value instead of running up to it.
    QCOMPARE(area->property("hoverProgress").toReal(), 1.0);
    area->setProperty("isEnabled", false);
    QVERIFY(!area->property("shown").toBool());
    QTest::mouseMove(&h.window(), QPoint(250, 150));
    // The pointer leaves while the area is disabled, and that must still be noticed, or a stale
    // hover would show on enabling it again.
    QTRY_VERIFY(!area->property("hovered").toBool());
}

void TestControls::confirmSheetRunsTheActionOnceAfterClosing()
{
    ViewHarness h(QSize(600, 700));
    // The action pushes the sheet's opened state at the moment it runs. The list therefore records
    // both how often it ran and whether the sheet was already closing.
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 600; height: 700
            property alias sheet: sheet
            property var calls: []
            ConfirmSheet {
                id: sheet
                title: "Heute frei nehmen?"
                message: "Dann steht heute kein Pack an."
                confirm: "Frei nehmen"
                reduceMotion: true
                action: () => root.calls.push(sheet.opened)
            }
            id: root
        })");
    QVERIFY(root);
    QObject *sheet = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    // The buttons are looked up from the sheet's content item.
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    QQuickItem *confirm = content->findChild<QQuickItem *>(u"confirmButton"_s);
    QCOMPARE(confirm->property("text").toString(), u"Frei nehmen"_s);
    QCOMPARE(content->findChild<QQuickItem *>(u"cancelButton"_s)->property("text").toString(), u"Abbrechen"_s);
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(confirm));
    // Read without waiting, so the action has to run within the click itself.
    const QVariantList calls = root->property("calls").toList();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().toBool(), false); // the dismissal came first
    // visible stays true until the closing transition has ended, while opened turns false when
    // closing begins. That is why this one waits.
    QTRY_VERIFY(!sheet->property("visible").toBool());
}

void TestControls::confirmSheetCancelRunsNothing()
{
    ViewHarness h(QSize(600, 700));
    // The text field behind the sheet is there to show who has the keyboard before, during and
    // after. The counter must stay at 0 for both ways of cancelling.
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            id: root
            width: 600; height: 700
            property alias sheet: sheet
            property int calls: 0
            property alias field: field
            TextInput { id: field; width: 200; height: 30; focus: true }
            ConfirmSheet { id: sheet; title: "Wieder fit?"; message: "Ab heute zählt dein Tag wieder."; confirm: "Ja"
                           action: () => root.calls++ }
        })");
    QVERIFY(root);
    QObject *sheet = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    auto *content = sheet->property("contentItem").value<QQuickItem *>();
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(content->findChild<QQuickItem *>(u"cancelButton"_s)));
    QTRY_VERIFY(!sheet->property("visible").toBool());
    // Escape closes it too, without the action; while it is open, typing never reaches the
    // field behind it, which has the keyboard again afterwards.
    auto *field = root->property("field").value<QQuickItem *>();
    h.window().requestActivate();
    // The checks on active focus need an active window, and activation is asynchronous.
    QVERIFY(QTest::qWaitForWindowActive(&h.window()));
    // Gives the field the keyboard before opening, so there is a focus for the sheet to take away
    // and hand back.
    field->forceActiveFocus();
    QVERIFY(field->hasActiveFocus());
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    QVERIFY(!field->hasActiveFocus());
    QTest::keyClick(&h.window(), Qt::Key_X);
    // The typed X must not have ended up in the field.
    QCOMPARE(field->property("text").toString(), QString());
    QTest::keyClick(&h.window(), Qt::Key_Escape);
    QTRY_VERIFY(!sheet->property("visible").toBool());
    // Covers both rounds, the cancel button and Escape.
    QCOMPARE(root->property("calls").toInt(), 0);
    QTRY_VERIFY(field->hasActiveFocus());
}

void TestControls::confirmSheetScrollsALongMessage()
{
    ViewHarness h(QSize(500, 400));
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 500; height: 400
            property alias sheet: sheet
            ConfirmSheet { id: sheet; title: "Auf allen Geräten abmelden?"; confirm: "Abmelden"
                           message: "Lang. ".repeat(200) }
        })");
    QVERIFY(root);
    QObject *sheet = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    // The message is 1200 characters long, far too much for the window, so the sheet stops growing
    // at 32 points less than the window height: 368.
    QCOMPARE(sheet->property("height").toReal(), 400.0 - 32);
    // The content item is itself the scrolling area, so its contentHeight can be compared with its
    // own height.
    auto *flick = sheet->property("contentItem").value<QQuickItem *>();
    // More content than height means there is something to scroll. The confirm button then has to
    // start below the visible part, which shows that it scrolls along with the text.
    QVERIFY(flick->property("contentHeight").toReal() > flick->height());
    // The buttons are inside the scrolled column.
    QVERIFY(flick->findChild<QQuickItem *>(u"confirmButton"_s)->mapToItem(flick, QPointF(0, 0)).y() > flick->height());
}

void TestControls::plainFieldWithoutRingRunsActivateAndFocusesTheNearestField()
{
    ViewHarness h(QSize(500, 300));
    // The box covers x 20 to 320 and y 20 to 100, the field inside it x 36 to 236 and y 45 to 75.
    // The point (300, 90) used below is thus in the box but outside the field.
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 500; height: 300
            property int activations: 0
            TextInput { objectName: "other"; x: 10; y: 250; width: 200; height: 30; text: "Anderes" }
            PlainFieldModifier {
                objectName: "box"
                x: 20; y: 20; width: 300; height: 80
                activate: () => parent.activations++
                Rectangle { anchors.fill: parent; radius: 16; color: "white" }
                TextInput { objectName: "field"; x: 16; y: 25; width: 200; height: 30; text: "Laufen gehen" }
            }
        })");
    QVERIFY(root);
    QQuickItem *other = h.find(root, u"other"_s);
    QQuickItem *field = h.find(root, u"field"_s);
    // The focus starts in the other field, so the click has to move it.
    other->forceActiveFocus();
    hover(h.window(), QPoint(300, 90));
    // The margin shows the text cursor, as if it were part of the field.
    QCOMPARE(cursorAt(h.window()), Qt::IBeamCursor);
    // A click on the empty inner margin of the box.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, QPoint(300, 90));
    QCOMPARE(root->property("activations").toInt(), 1);
    QVERIFY(field->hasActiveFocus());
    // "Laufen gehen" has 12 characters, so the text cursor sits at the end.
    QCOMPARE(field->property("cursorPosition").toInt(), 12);
    // hasRing was not set, so the box shows no ring even though its field has the focus.
    QVERIFY(!h.find(root, u"focusRing"_s)->isVisible());
}

void TestControls::plainFieldWithRingFocusesItsOwnField()
{
    ViewHarness h(QSize(500, 300));
    // The field is named explicitly through its id, and activate is set as well to show which of
    // the two a click uses.
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 500; height: 300
            property int activations: 0
            PlainFieldModifier {
                objectName: "box"
                x: 20; y: 20; width: 300; height: 80
                hasRing: true; ring: "#5B4BD8"; field: input
                activate: () => parent.activations++
                TextInput { id: input; objectName: "field"; x: 16; y: 25; width: 200; height: 30; text: "Mama" }
            }
        })");
    QVERIFY(root);
    QQuickItem *ring = h.find(root, u"focusRing"_s);
    QVERIFY(!ring->isVisible());
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, QPoint(300, 90));
    QVERIFY(h.find(root, u"field"_s)->hasActiveFocus());
    QVERIFY(ring->isVisible());
    // With a ring and a named field the click goes straight to that field, and activate is left
    // alone.
    QCOMPARE(root->property("activations").toInt(), 0);
    // The ring sits 6 outside the box: radius 22, 3 wide.
    QQuickItem *stroke = ring->childItems().first();
    // The box starts at (20, 20), so 6 points further out is (14, 14).
    QCOMPARE(stroke->mapToScene(QPointF(0, 0)), QPointF(14, 14));
    QCOMPARE(stroke->property("radius").toReal(), 22.0);
    // The stroke covers rows 14 to 16 at the top. Row 15 is its middle, where no blending at the
    // borders can alter the colour.
    QCOMPARE(h.grab().pixelColor(170, 15), QColor(0x5B, 0x4B, 0xD8));
}

void TestControls::plainFieldWithFocusButNoActivateTakesNoClicks()
{
    ViewHarness h(QSize(500, 300));
    // Here the caller supplies the focus state through focused, and neither field nor activate is
    // set, so the box has nothing to do on a click.
    QQuickItem *root = h.load(R"(
        import QtQuick
        import Morvane.Brand
        Item {
            width: 500; height: 300
            PlainFieldModifier {
                objectName: "box"
                x: 20; y: 20; width: 300; height: 80
                focusGiven: true; focused: input.activeFocus; hasRing: true; ring: "#5B4BD8"
                TextInput { id: input; objectName: "field"; x: 16; y: 25; width: 200; height: 30; text: "Mama" }
            }
        })");
    QVERIFY(root);
    QQuickItem *field = h.find(root, u"field"_s);
    hover(h.window(), QPoint(300, 90));
    // A margin that does not react to clicks must not offer the text cursor either.
    QVERIFY(cursorAt(h.window()) != Qt::IBeamCursor);
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, QPoint(300, 90));
    // The click on the margin leaves the field without focus, and the ring, which follows the
    // caller's state, stays hidden.
    QVERIFY(!field->hasActiveFocus());
    QVERIFY(!h.find(root, u"focusRing"_s)->isVisible());
    // A click on the field itself focuses it, and the caller's focus state shows the ring.
    QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(field));
    QVERIFY(field->hasActiveFocus());
    QVERIFY(h.find(root, u"focusRing"_s)->isVisible());
}

QTEST_MAIN(TestControls)
#include "tst_Controls.moc"
