/*
 * Drives DesignKit buttons in a real QML window with synthetic mouse and key events and checks how
 * they look and answer. Each test builds its own QmlHarness, loads a short QML scene, finds items
 * by objectName and then moves, presses or clicks at positions worked out from those items.
 * Colours are mostly checked through the token names in the button's `look` property, so a palette
 * change does not break these tests. States that settle after an event, such as hover or an
 * animated scale, are awaited with the QTRY macros, while states that must hold at once use the
 * plain ones.
 */
#include "QmlHarness.h"

#include "DesignKit/Controls/ButtonStyles.h"

#include <QQmlExpression>
#include <QQmlExtensionPlugin>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// References the plugin of a statically linked QML module. Without the reference the linker may
// drop it, and the engine then can't resolve the DK types used in the scenes.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {
// Reads the look through the property system, because the button's type is defined in QML. A
// missing or differently typed property gives a default-constructed look, so the comparison fails
// instead of crashing.
DKButtonLook lookOf(const QObject *button) { return button->property("look").value<DKButtonLook>(); }
} // namespace

class TestButtonViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. It has to be here and not in initTestCase,
    // because Qt forgets a failOnWarning pattern when the test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    void ghostButtonFollowsThePointer()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKButton { objectName: 'button'; x: 40; y: 40; text: 'Abbrechen'; "
                       "kind: DKButtonStyle.Ghost } }"));
        auto *button = h.find("button");
        QCOMPARE(lookOf(button).fill, u"clear"_s);
        // The token name alone would not show that "clear" resolves to a fully transparent colour,
        // so the resolved fill is checked too.
        QCOMPARE(button->property("fillColor").value<QColor>().alpha(), 0);
        QCOMPARE(lookOf(button).label, u"textSecondary"_s);

        QTest::mouseMove(h.view.get(), QmlHarness::centre(button));
        QTRY_VERIFY(button->property("hovered").toBool());
        QCOMPARE(lookOf(button).fill, u"buttonGhostFillHover"_s);
        QCOMPARE(lookOf(button).label, u"textPrimary"_s);

        // The point (5, 5) lies above and to the left of the button at (40, 40), so this move ends
        // the hover.
        QTest::mouseMove(h.view.get(), QPoint(5, 5));
        QTRY_COMPARE(lookOf(button).fill, u"clear"_s);
    }

    void disabledButtons()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { y: 20; DKButton { objectName: 'primary'; text: 'Senden'; enabled: false }"
                       " DKButton { objectName: 'secondary'; text: 'Später'; kind: DKButtonStyle.Secondary;"
                       " enabled: false } }"));
        auto *primary = h.find("primary");
        auto *secondary = h.find("secondary");
        // The string form of the signal is needed because clicked() is no member of the item's
        // static C++ type.
        QSignalSpy clicked(primary, SIGNAL(clicked()));
        QTest::mouseMove(h.view.get(), QmlHarness::centre(primary));
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(primary));
        QCOMPARE(clicked.count(), 0);
        // The two kinds show being disabled in different ways: the primary stays opaque and
        // switches to inset tokens, the secondary keeps its fill and is dimmed to 0.4.
        QCOMPARE(primary->opacity(), 1.0);
        QCOMPARE(lookOf(primary).fill, u"surfaceInset"_s);
        QCOMPARE(lookOf(primary).label, u"textTertiary"_s);
        QCOMPARE(secondary->opacity(), 0.4);
        QCOMPARE(lookOf(secondary).fill, u"buttonSecondaryFill"_s);

        // Enabling it under the pointer shows the hover colours at once.
        primary->setProperty("enabled", true);
        // The pointer already rests on the centre, so the target is shifted by one pixel to make
        // this a real move.
        QTest::mouseMove(h.view.get(), QmlHarness::centre(primary) + QPoint(1, 0));
        QTRY_COMPARE(lookOf(primary).fill, u"buttonPrimaryFillHover"_s);
    }

    void iconButtonAnswersAroundItsIcon_data()
    {
        QTest::addColumn<QByteArray>("density");
        QTest::addColumn<qreal>("tapTarget");
        // The drawn body stays 32 × 32 in both rows, so the button exceeds it by 12 points per
        // axis here and by 32 in the child density.
        QTest::addRow("standard") << QByteArray("DKDensity.Standard") << 44.0;
        QTest::addRow("child") << QByteArray("DKDensity.Child") << 64.0;
    }

    void iconButtonAnswersAroundItsIcon()
    {
        QFETCH(QByteArray, density);
        QFETCH(qreal, tapTarget);
        QmlHarness h;
        // The density is spliced into the QML source, so the engine itself resolves the enum name
        // from the data row.
        QVERIFY(h.load("Item { DKButton { objectName: 'button'; x: 20; y: 20; text: 'Info'; iconOnly: true;"
                       " iconName: 'circleInfo'; kind: DKButtonStyle.Ghost; DKEnvironment.density: "
                       + density + " } }"));
        auto *button = h.find("button");
        auto *body = h.find("body");
        QCOMPARE(button->width(), tapTarget);
        QCOMPARE(button->height(), tapTarget);
        QCOMPARE(body->width(), 32.0);
        QCOMPARE(body->height(), 32.0);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        // Just inside the corner of the hit area, well outside the drawn 32 × 32.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::at(button, 1, 1));
        QCOMPARE(clicked.count(), 1);
    }

    void textButtonsKeepTheTapTargetHeight()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { DKButton { objectName: 'text'; text: 'Weiter' }"
                       " DKButton { objectName: 'link'; text: 'Mehr'; kind: DKButtonStyle.Link; iconOnly: true }"
                       " DKButton { objectName: 'child'; text: 'Weiter'; DKEnvironment.density: DKDensity.Child } }"));
        QCOMPARE(h.find("text")->height(), 44.0);
        QCOMPARE(h.find("child")->height(), 64.0);
        // An icon-only link is laid out like a text link: no 32 × 32 frame, no minimum width.
        auto *link = h.find("link");
        QCOMPARE(link->height(), 44.0);
        QVERIFY(link->width() < 44);
        // The structure reaches C++ as an int, and QCOMPARE needs both sides to have the same
        // type, hence the cast.
        QCOMPARE(lookOf(link).structure, int(DKButtonStyle::LinkLabel));
    }

    void pressScalesUnlessReduceMotion()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { DKButton { objectName: 'moving'; text: 'A' }"
                       " DKButton { objectName: 'still'; text: 'B'; DKEnvironment.reduceMotion: true } }"));
        auto *moving = h.find("moving");
        auto *still = h.find("still");
        // The button stays pressed while the scale is awaited; releasing earlier would let it
        // return to 1.0 before 0.97 is seen.
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(moving));
        QTRY_COMPARE(moving->scale(), 0.97);
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(moving));
        QTRY_COMPARE(moving->scale(), 1.0);

        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(still));
        // Proves that the press arrived. Otherwise the unchanged scale below could simply mean
        // that the button got no event.
        QVERIFY(still->property("pressed").toBool());
        QCOMPARE(still->scale(), 1.0);
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(still));
    }

    void focusRingOnlyWithTheKeyboard()
    {
        QmlHarness h;
        QVERIFY(h.load("Row { spacing: 20; DKButton { objectName: 'first'; text: 'A' }"
                       " DKButton { objectName: 'second'; text: 'B' } }"));
        auto *first = h.find("first");
        auto *second = h.find("second");
        // Searched below `second`, since the first button has a ring of the same name.
        auto *ring = second->findChild<QQuickItem *>(u"focusRing"_s);
        QVERIFY(ring);
        // Clicking the first button sets the starting point, so that a single Tab reaches the
        // second.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(first));
        QVERIFY(!ring->isVisible());

        QTest::keyClick(h.view.get(), Qt::Key_Tab);
        QTRY_VERIFY(second->hasActiveFocus());
        QVERIFY(ring->isVisible());
        // 2 outside the 32-point body, stroke centred: outer edge 3 outside, radius 8 + 3.
        auto *body = second->findChild<QQuickItem *>(u"body"_s);
        QCOMPARE(ring->width(), body->width() + 6);
        QCOMPARE(ring->property("radius").toReal(), 11.0);

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QPoint(400, 300));
        QVERIFY(!ring->isVisible());
    }

    void pairStacksAtAccessibilitySizes()
    {
        QmlHarness h;
        QVERIFY(h.load("DKButtonPair { objectName: 'pair'; DKButton { objectName: 'a'; text: 'Abbrechen' }"
                       " DKButton { objectName: 'b'; text: 'OK' } }"));
        auto *pair = h.find("pair");
        // A QPointer turns null when its item is destroyed, which lets the last check prove that
        // the buttons survive the rearrangement.
        QPointer<QQuickItem> a = h.find("a");
        QPointer<QQuickItem> b = h.find("b");
        // Side by side, b starts 8 points after a's right edge. The wait gives the layout time to
        // place both.
        QTRY_COMPARE(b->x(), a->width() + 8);
        QCOMPARE(a->y(), b->y());

        // An accessibility text size.
        QQmlExpression(qmlContext(pair), pair, u"DKEnvironment.textScale = 2"_s).evaluate();
        QVERIFY(pair->property("accessibilityTextSize").toBool());
        QTRY_COMPARE(b->y(), a->height() + 8);
        QCOMPARE(b->x(), 0.0);
        QCOMPARE(a->x(), 0.0);
        QVERIFY(a && b); // the same buttons, rearranged
    }

    void loadingButtonIgnoresClicksAndKeepsItsSize()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { property int runs: 0; DKLoadingButton { objectName: 'button'; x: 20; y: 20;"
                       " title: 'Senden'; onClicked: parent.runs += 1 } }"));
        auto *loading = h.find("button");
        // The inner button is reached as the grandparent of its body, so this line depends on
        // exactly two levels of nesting.
        auto *button = loading->findChild<QQuickItem *>(u"body"_s)->parentItem()->parentItem();
        const QSizeF size = loading->size();
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(loading));
        QCOMPARE(h.root->property("runs").toInt(), 1);

        loading->setProperty("isLoading", true);
        QCOMPARE(loading->size(), size);
        QVERIFY(loading->findChild<QQuickItem *>(u"spinner"_s)->isVisible());
        QTest::mouseMove(h.view.get(), QmlHarness::centre(loading));
        // The press is held so that feedback could show. The release further down completes the
        // gesture, and `runs` must still be 1.
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(loading));
        // No press or hover feedback while loading.
        QVERIFY(!button->property("pressed").toBool());
        QVERIFY(!lookOf(button).hovered);
        QCOMPARE(button->scale(), 1.0);
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(loading));
        QCOMPARE(h.root->property("runs").toInt(), 1);

        loading->setProperty("isLoading", false);
        // The same click counts again once loading ends, so the button was merely blocked and not
        // left disabled.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(loading));
        QCOMPARE(h.root->property("runs").toInt(), 2);
    }
};

QTEST_MAIN(TestButtonViews)
#include "tst_ButtonViews.moc"
