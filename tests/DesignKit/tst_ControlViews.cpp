/*
 * Loads small QML snippets into a real window, drives them with mouse, keyboard and accessibility
 * actions, and checks the resulting properties, geometry, colours and signals. Each test builds
 * its own QmlHarness and finds items by objectName, so a renamed item in the QML breaks the tests
 * that look for it. Results that arrive by animation or a later layout are polled with the QTRY
 * macros, while a plain QCOMPARE right after an action also states that the change is immediate.
 * The shared feedback sink and the global accessibility switch outlive a single test: spies count
 * only from their creation, and a scope guard turns the switch off again.
 */
#include "QmlHarness.h"

#include "DesignKit/Controls/ButtonStyles.h"
#include "DesignKit/Controls/ControlStyles.h"
#include "DesignKit/Foundation/Icons.h"
#include "DesignKit/Controls/Metrics.h"
#include "DesignKit/Controls/Segmented.h"
#include "DesignKit/Foundation/TokenColors.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlExtensionPlugin>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

// A statically linked QML module is registered only if something refers to its plugin. Without
// this line the linker could drop it and the snippets would not find their types.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// Evaluates an expression (an attached property such as "Accessible.description") on an item.
QVariant evaluate(QQuickItem *item, const QString &expression)
{
    // The item is the scope object, so an attached property resolves on the item itself. The
    // expression may also be an assignment. An undefined or failed result comes back as an invalid
    // QVariant, whose toString() is empty.
    QQmlExpression e(qmlContext(item), item, expression);
    return e.evaluate();
}

// Segment cells in visual order from the left.
QList<QQuickItem *> segments(QQuickItem *root)
{
    // The returned order is the order on screen, not that of the options: in a right-to-left row
    // the first option comes last.
    QList<QQuickItem *> out;
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (item->objectName() == u"segment"_s)
            out.append(item);
    }
    // Delegates have no QObject parent; look through the visual tree as well.
    if (out.isEmpty()) {
        // Walks the visual tree level by level, starting at the root. It runs only when the first
        // search found nothing, so no segment is listed twice.
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName() == u"segment"_s)
                out.append(item);
            pending.append(item->childItems());
        }
    }
    // x is relative to the parent item, so this order holds for cells that share one parent. The
    // order in which they were found says nothing about their position.
    std::sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    return out;
}

} // namespace

class TestControlViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kit's ring shows under keyboard focus only: a Tab to the control changes its pixels,
    // and they come back once it loses the focus. Return presses a focused button as Space does.
    void focusRingUnderKeyboardFocus_data()
    {
        QTest::addColumn<QByteArray>("qml");
        // A snippet fits here only if the first Tab in the window reaches the control it is about.
        QTest::addRow("toggle") << "DKToggle { text: 'Ton'; labelVisible: false }"_ba;
        QTest::addRow("checkbox") << "DKCheckbox { text: 'Erledigt' }"_ba;
        QTest::addRow("disclosure header") << "DKDisclosureGroup { width: 200; title: 'Mehr'; Text { text: 'Inhalt' } }"_ba;
        QTest::addRow("filter chip") << "DKFilterChip { label: 'Offen'; detail: '3' }"_ba;
        QTest::addRow("stepper") << "DKStepper { label: 'Anzahl'; lowerBound: 0; upperBound: 5; value: 2 }"_ba;
        QTest::addRow("button") << "DKButton { text: 'Speichern' }"_ba;
        QTest::addRow("sidebar button") << "DKSidebarButton { width: 200; title: 'Einstellungen'; kitIcon: 'gear' }"_ba;
    }
    void focusRingUnderKeyboardFocus()
    {
        QFETCH(QByteArray, qml);
        QmlHarness h;
        // The inner item starts at 60, 60, so a ring drawn outside the control's edges still falls
        // within the grabbed window.
        QVERIFY(h.load("Item { width: 480; height: 360\n Item { x: 60; y: 60; width: 300; height: 200\n" + qml + " } }"));
        h.view->setColor(Qt::white);
        // The reference image must show a settled window: it is compared pixel by pixel at the
        // end, and a frame still in motion would never come back.
        QTest::qWait(100);
        const QImage before = h.view->grabWindow();
        QTest::keyClick(h.view.get(), Qt::Key_Tab);
        QQuickItem *focused = h.view->activeFocusItem();
        // Some item must have taken the focus, and it must be neither the window's content item
        // nor the snippet's root, or the image comparison would say nothing about the control.
        QVERIFY(focused && focused != h.view->contentItem() && focused != h.root);
        QTest::qWait(300);
        QVERIFY(h.view->grabWindow() != before);
        // The focus is dropped directly and not by a second Tab, which could move it to another
        // item whose own ring would then be in the picture.
        focused->setFocus(false);
        QTest::qWait(300);
        QCOMPARE(h.view->grabWindow(), before);
    }

    // Runs before each test and each data row. QTest forgets these patterns when a test function
    // ends, so they have to be set anew. A warning that mentions a .qml file, such as a failed
    // binding, then fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    // A control reports the user's change without dropping the caller's binding: after a click the
    // bound property still follows its source.
    void boundValuesFollowTheirSourceAfterAClick_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QByteArray>("property");
        // The objectName of the part to click; empty means the control itself. clickX is a
        // fraction of that part's width.
        QTest::addColumn<QByteArray>("clicked");
        QTest::addColumn<double>("clickX");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        QTest::addRow("toggle") << "DKToggle { text: 'Ton'; isOn: source.value }"_ba << "isOn"_ba << ""_ba << 0.9
                                << QVariant(false) << QVariant(true);
        QTest::addRow("checkbox") << "DKCheckbox { text: 'Erledigt'; isOn: source.value }"_ba << "isOn"_ba << ""_ba
                                  << 0.1 << QVariant(false) << QVariant(true);
        // 0.98 of a 300-wide header is x = 294, far from the title, so the whole header width has
        // to react.
        QTest::addRow("disclosure group")
            << "DKDisclosureGroup { width: 300; title: 'Mehr'; expanded: source.value; Text { text: 'Inhalt' } }"_ba
            << "expanded"_ba << "header"_ba << 0.98 << QVariant(false) << QVariant(true);
        // Two equal segments share the track, so 0.75 of its width falls in the middle of the
        // second one.
        QTest::addRow("segmented control")
            << "DKSegmentedControl { label: 'Zeitraum'; options: [{title: 'Tag', value: 'tag'},"
               " {title: 'Woche', value: 'woche'}]; selection: source.value }"_ba
            << "selection"_ba << "track"_ba << 0.75 << QVariant(u"tag"_s) << QVariant(u"woche"_s);
        // The click goes to the text and not to the switch: the row as a whole toggles.
        QTest::addRow("settings row")
            << "DKSettingsRow { width: 300; title: 'Ton'; toggling: true; isOn: source.value }"_ba << "isOn"_ba
            << "textColumn"_ba << 0.2 << QVariant(false) << QVariant(true);
    }

    void boundValuesFollowTheirSourceAfterAClick()
    {
        QFETCH(QByteArray, control);
        QFETCH(QByteArray, property);
        QFETCH(QByteArray, clicked);
        QFETCH(double, clickX);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QmlHarness h;
        // Writes the first value as a QML literal, bare for a bool and quoted for a string: false
        // becomes false, tag becomes 'tag'.
        const QByteArray initial = first.typeId() == QMetaType::Bool ? (first.toBool() ? "true"_ba : "false"_ba)
                                                                     : "'" + first.toString().toUtf8() + "'";
        // The name and position go in after each brace that is followed by a space. Option objects
        // are written as {title: without that space and stay untouched; the inserted semicolons
        // would not parse inside them.
        const QByteArray qml = "Item { QtObject { id: source; objectName: 'source'; property var value: " + initial
                               + " }\n" + control.replace("{ ", "{ objectName: 'control'; x: 10; y: 10; ") + " }";
        QVERIFY(h.load(qml));
        QObject *source = h.root->findChild<QObject *>(u"source"_s);
        QQuickItem *item = h.find("control");
        QVERIFY(source && item);
        source->setProperty("value", first);
        // Proves that the binding works before the click, so a later difference can only come from
        // the click.
        QCOMPARE(item->property(property), first);

        QQuickItem *target = clicked.isEmpty() ? item : h.find(clicked.constData());
        QVERIFY(target);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {},
                          QmlHarness::at(target, clickX * target->width(), target->height() / 2));
        // Only the control's own property has changed here. The binding runs one way, so the
        // source still holds the first value.
        QTRY_COMPARE(item->property(property), second);

        // The caller's source moves on; the control follows it both ways.
        source->setProperty("value", second);
        // The source was still at the first value after the click. Going to the second and back
        // gives the binding two real changes, and the control must end on the value it had before
        // the click.
        source->setProperty("value", first);
        QCOMPARE(item->property(property), first);
        source->setProperty("value", second);
        QCOMPARE(item->property(property), second);
    }

    // An empty field draws its placeholder in the placeholder colour; typing hides it.
    void fieldsDrawTheirPlaceholder_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addRow("text field") << "DKTextField"_ba;
        QTest::addRow("text area") << "DKTextArea"_ba;
    }

    void fieldsDrawTheirPlaceholder()
    {
        QFETCH(QByteArray, field);
        QmlHarness h;
        // A row of W has many strokes close together, so some pixel should be covered fully and
        // show the text colour without much of the fill mixed in.
        QVERIFY(h.load(field + " { objectName: 'field'; x: 10; y: 10; width: 300; placeholderText: 'WWWWWWWW' }"));
        auto *item = h.find("field");
        const QColor placeholder = item->property("placeholderTextColor").value<QColor>();
        // Scene coordinates are those of the window, and they match the pixels of the grabbed
        // image at a device pixel ratio of 1.
        const QRect area = QRectF(item->mapToScene(QPointF(0, 0)), item->size()).toRect();
        // The darkest pixel of the field: the core of a placeholder glyph, or the fill without one.
        const auto darkest = [&] {
            // Grabs a new image on each call, which lets the lambda be polled while the field
            // repaints.
            const QImage image = h.view->grabWindow().copy(area);
            // White is the starting point, so an empty area gives white and only a darker pixel
            // replaces it.
            QColor best = Qt::white;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.lightnessF() < best.lightnessF())
                        best = c;
                }
            }
            return best;
        };
        const QColor shown = darkest();
        // Smoothed glyph edges rarely reach the exact colour, so a lightness difference below 0.08
        // passes. Hue isn't compared.
        QVERIFY2(qAbs(shown.lightnessF() - placeholder.lightnessF()) < 0.08,
                 qPrintable(shown.name() + u" instead of "_s + placeholder.name()));

        // A space hides the placeholder and draws nothing itself.
        item->setProperty("text", u" "_s);
        // Everything else drawn in the field, its border included, has to be clearly lighter than
        // the placeholder. The margin of 0.1 is wider than the tolerance above, so no single image
        // can pass both checks.
        QTRY_VERIFY(darkest().lightnessF() > placeholder.lightnessF() + 0.1);
    }

    void stepperWalksToItsBounds()
    {
        QmlHarness h;
        QVERIFY(h.load("DKStepper { objectName: 'stepper'; label: 'Anzahl'; lowerBound: 0; upperBound: 10;"
                       " step: 3; value: 9; DKEnvironment.haptics: true }"));
        auto *stepper = h.find("stepper");
        auto *minus = h.find("minus");
        auto *plus = h.find("plus");
        // The signal is declared in QML and has no C++ member to point to, so the spy needs the
        // string form.
        QSignalSpy modified(stepper, SIGNAL(valueModified()));
        // The sink is shared by the whole process. The spy counts from here on, so sounds played
        // by earlier tests don't matter.
        QSignalSpy played(&DKFeedbackSink::shared(), &DKFeedbackSink::played);

        QCOMPARE(plus->width(), 44.0);
        // 9 + 3 would be 12; the last step is shortened to end on the bound of 10.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(plus));
        QCOMPARE(stepper->property("value").toDouble(), 10.0);
        QCOMPARE(h.find("value")->property("text").toString(), u"10"_s);
        QVERIFY(!plus->isEnabled());
        QCOMPARE(plus->opacity(), 0.4);
        // A click on the disabled button changes nothing, and the counts further down show that it
        // sends no signal either.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(plus));
        QCOMPARE(stepper->property("value").toDouble(), 10.0);

        QList<double> seen;
        for (int i = 0; i < 5; ++i) {
            QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(minus));
            seen.append(stepper->property("value").toDouble());
        }
        // From 10 the steps give 7, 4 and 1. The next would be -2 and stops at 0, and the fifth
        // click meets a disabled button.
        QCOMPARE(seen, (QList<double>{7, 4, 1, 0, 0}));
        QVERIFY(!minus->isEnabled());
        // One accepted click on plus and four on minus make 5. The two refused clicks count for
        // neither signal nor feedback.
        QCOMPARE(modified.count(), 5);
        QCOMPARE(played.count(), 5);

        // A change from outside plays too.
        stepper->setProperty("value", 5);
        // Feedback follows the value whoever changes it, while valueModified reports only the
        // user's changes and so stays at 5.
        QCOMPARE(played.count(), 6);
        QCOMPARE(modified.count(), 5);
    }

    // The stepper is one stop in the Tab chain; the arrow keys step it like its buttons.
    void stepperTakesTabAndArrows()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKStepper { objectName: 'stepper'; label: 'Anzahl'; lowerBound: 0; upperBound: 5;"
                       " value: 2 } }"));
        auto *stepper = h.find("stepper");
        QSignalSpy modified(stepper, SIGNAL(valueModified()));
        QTest::keyClick(h.view.get(), Qt::Key_Tab);
        // The stepper itself takes the focus, not one of its two buttons.
        QTRY_VERIFY(stepper->hasActiveFocus());
        // Up and Right add a step, Down and Left take one away: 2, 3, 4, then back by way of 3 to
        // 2. That makes four reported changes.
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(stepper->property("value").toInt(), 3);
        QTest::keyClick(h.view.get(), Qt::Key_Right);
        QCOMPARE(stepper->property("value").toInt(), 4);
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QTest::keyClick(h.view.get(), Qt::Key_Left);
        QCOMPARE(stepper->property("value").toInt(), 2);
        QCOMPARE(modified.count(), 4);
        // The second Tab must leave the stepper altogether. If the buttons were stops of their
        // own, one of them would have the focus now.
        QTest::keyClick(h.view.get(), Qt::Key_Tab);
        QVERIFY(!h.find("minus")->hasActiveFocus() && !h.find("plus")->hasActiveFocus());
    }

    void holdingRepeatsUntilTheBound()
    {
        QmlHarness h;
        QVERIFY(h.load("DKStepper { objectName: 'stepper'; label: 'Anzahl'; lowerBound: 0; upperBound: 4;"
                       " value: 0 }"));
        auto *stepper = h.find("stepper");
        auto *plus = h.find("plus");
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(plus));
        // A single press without a release has to carry the value from 0 to 4, so the steps come
        // from the button's own repeat.
        QTRY_COMPARE_WITH_TIMEOUT(stepper->property("value").toDouble(), 4.0, 5000);
        QVERIFY(!plus->isEnabled());
        QVERIFY(!plus->property("pressed").toBool()); // the repeat ends with the press
        // Pairs the press with its release so that the mouse isn't left held down; the button has
        // already stopped by itself.
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(plus));
    }

    void segmentedClicksAndArrows()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKSegmentedControl { objectName: 'control'; x: 20; y: 20; label: 'Zeitraum';"
                       " options: [{title: 'Tag', value: 'tag'}, {title: 'Woche', value: 'woche'},"
                       " {title: 'Monat', value: 'monat'}]; selection: 'tag' } }"));
        auto *control = h.find("control");
        auto *track = h.find("track");
        const QList<QQuickItem *> cells = segments(control);
        QCOMPARE(cells.size(), 3);
        // Equal widths, at least 64.
        QCOMPARE(cells[0]->width(), cells[2]->width());
        QVERIFY(cells[0]->width() >= 64);
        QCOMPARE(track->height(), 32.0);
        // The track adds 4 at either end to the cells: with cells of the minimum width it would be
        // 3 * 64 + 8 = 200.
        QCOMPARE(track->width(), 3 * cells[0]->width() + 8);

        QSignalSpy activated(control, SIGNAL(activated(QVariant)));
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(cells[1]));
        QCOMPARE(control->property("selection").toString(), u"woche"_s);
        // One click reports exactly one activation, although the selection and the cells' looks
        // change along with it.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(evaluate(track, u"Accessible.description"_s).toString(), u"Woche"_s);

        // The keys are handled by the track and not by the outer control, so the track needs the
        // focus before any arrow is sent.
        track->forceActiveFocus();
        QTest::keyClick(h.view.get(), Qt::Key_Right);
        QCOMPARE(control->property("selection").toString(), u"monat"_s);
        QTest::keyClick(h.view.get(), Qt::Key_Right); // no wrap-around
        QCOMPARE(control->property("selection").toString(), u"monat"_s);
        // Only the horizontal arrows select. Up would otherwise move back from the last option.
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(control->property("selection").toString(), u"monat"_s);
        QTest::keyClick(h.view.get(), Qt::Key_Left);
        QCOMPARE(control->property("selection").toString(), u"woche"_s);

        // Selecting never changes a cell's width (the bold title is reserved).
        QCOMPARE(cells[1]->width(), cells[0]->width());

        // A selection matching nothing: nothing is spoken, right picks the second option, left does nothing.
        control->setProperty("selection", u"jahr"_s);
        QCOMPARE(evaluate(track, u"Accessible.description"_s).toString(), QString());
        // With no match the keys act as if the first option were current: there is nothing to its
        // left, and one step right is "woche".
        QTest::keyClick(h.view.get(), Qt::Key_Left);
        QCOMPARE(control->property("selection").toString(), u"jahr"_s);
        QTest::keyClick(h.view.get(), Qt::Key_Right);
        QCOMPARE(control->property("selection").toString(), u"woche"_s);
    }

    // The indicator stands under the selection from the first frame and after every new layout;
    // only a change of selection slides it.
    void segmentedIndicatorSlidesOnlyForTheSelection()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKSegmentedControl { objectName: 'control'; x: 20; y: 20; label: 'Zeitraum';"
                       " options: [{title: 'Tag', value: 'tag'}, {title: 'Woche', value: 'woche'},"
                       " {title: 'Monat', value: 'monat'}]; selection: 'woche' } }"));
        auto *control = h.find("control");
        auto *indicator = h.find("indicator");
        // Maps a cell into the coordinates of the indicator's parent, so the result can be
        // compared with the indicator's x. The cells are looked up on each call, since a new
        // layout may have moved them.
        const auto cellX = [&](int slot) {
            return segments(control).at(slot)->mapToItem(indicator->parentItem(), QPointF(0, 0)).x();
        };
        // A plain comparison without waiting: an indicator that slid into place on loading would
        // still be on its way here.
        QCOMPARE(indicator->x(), cellX(1));
        QCOMPARE(indicator->width(), segments(control).at(1)->width());

        // A wider proposal lays the cells out anew: the indicator moves with them at once.
        control->setProperty("widthMode", int(DKSegmented::Fill));
        control->setProperty("availableWidth", 400.0);
        // Waits for the new layout only: (400 - 8) / 3 gives cells about 130 wide. The indicator
        // is compared right afterwards without waiting, so it must not lag behind the cells.
        QTRY_VERIFY(segments(control).at(1)->width() > 100);
        QCOMPARE(indicator->x(), cellX(1));
        QCOMPARE(indicator->width(), segments(control).at(1)->width());

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(segments(control).at(2)));
        // Straight after the click the indicator has to be short of its goal; one that jumped
        // would fail here. The next line waits for it to arrive.
        QVERIFY(indicator->x() < cellX(2));
        QTRY_COMPARE(indicator->x(), cellX(2));
    }

    // Assistive technologies see the row as a tab list whose segments are tabs with their titles.
    void segmentedSegmentsAreTabs()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKSegmentedControl { objectName: 'control'; label: 'Zeitraum';"
                       " options: [{title: 'Tag', value: 'tag'}, {title: 'Woche', value: 'woche'}]; selection: 'woche' } }"));
        // Qt keeps and owns the interface, so it must not be deleted here.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(h.find("track"));
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QStringList tabs;
        QStringList selected;
        // Declared as std::function because the lambda calls itself by name. It looks through
        // nodes of other roles until it meets tabs, so items between list and tabs don't matter.
        const std::function<void(QAccessibleInterface *)> collect = [&](QAccessibleInterface *node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                if (child->role() == QAccessible::PageTab) {
                    tabs << child->text(QAccessible::Name);
                    if (child->state().selected)
                        selected << child->text(QAccessible::Name);
                } else {
                    collect(child);
                }
            }
        };
        collect(list);
        // Sorted because the order of accessible children isn't what is tested, only which tabs
        // exist.
        tabs.sort();
        QCOMPARE(tabs, (QStringList{u"Tag"_s, u"Woche"_s}));
        QCOMPARE(selected, QStringList{u"Woche"_s});
    }

    void segmentedRightToLeftAndWidths()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKSegmentedControl { objectName: 'control'; label: 'L'; rightToLeft: true;"
                       " options: [{title: 'Eins', value: 1}, {title: 'Zwei', value: 2}, {title: 'Drei', value: 3}];"
                       " selection: 1 } }"));
        auto *control = h.find("control");
        const QList<QQuickItem *> cells = segments(control);
        // The first option sits at the right end, and the indicator with it.
        QCOMPARE(cells.last()->property("index").toInt(), 0);
        auto *indicator = h.find("indicator");
        // Two cells and the inset of 4 lie to the left of the first option.
        QTRY_COMPARE(indicator->x(), 4 + 2 * cells[0]->width());
        h.find("track")->forceActiveFocus();
        // The first option is already selected and has none before it, so the selection stays at
        // 1.
        QTest::keyClick(h.view.get(), Qt::Key_Left); // still the previous option in list order
        QCOMPARE(control->property("selection").toInt(), 1);
        // Right goes on to the second option although its cell lies to the left of the first: the
        // keys follow the list, not the screen.
        QTest::keyClick(h.view.get(), Qt::Key_Right);
        QCOMPARE(control->property("selection").toInt(), 2);

        // The natural width depends on the font, so it is measured here and not written down as a
        // number.
        const qreal natural = h.find("track")->width();
        control->setProperty("availableWidth", 600);
        QCOMPARE(h.find("track")->width(), natural); // fit keeps its natural width
        control->setProperty("widthMode", 1); // fill
        QTRY_COMPARE(h.find("track")->width(), 600.0);
        control->setProperty("availableWidth", 150); // narrower than natural: shared
        QTRY_COMPARE(h.find("track")->width(), 150.0);
        // Back to fit. It keeps the natural width only while there is room, so with 150 available
        // it shrinks just as fill does.
        control->setProperty("widthMode", 0);
        QTRY_COMPARE(h.find("track")->width(), 150.0);
    }

    void segmentedNeedsTwoOptions()
    {
        QmlHarness h;
        QVERIFY(h.load("DKSegmentedControl { objectName: 'control'; label: 'L';"
                       " options: [{title: 'Allein', value: 1}]; selection: 1 }"));
        auto *control = h.find("control");
        QVERIFY(!control->isVisible());
        // Hiding alone isn't enough: an implicit size left over could still claim space from
        // whoever places the control.
        QCOMPARE(control->implicitWidth(), 0.0);
        QCOMPARE(control->implicitHeight(), 0.0);
    }

    void segmentedUnderReduceMotion()
    {
        QmlHarness h;
        QVERIFY(h.load("DKSegmentedControl { objectName: 'control'; label: 'L'; DKEnvironment.reduceMotion: true;"
                       " options: [{title: 'A', value: 1}, {title: 'B', value: 2}]; selection: 2 }"));
        // Without motion there is no sliding, and the indicator is hidden altogether instead of
        // moving in one jump.
        QVERIFY(!h.find("indicator")->isVisible());
    }

    void disclosureToggles()
    {
        QmlHarness h;
        QVERIFY(h.load("DKDisclosureGroup { objectName: 'group'; width: 300; title: 'Mehr';"
                       " Text { objectName: 'inner'; text: 'Inhalt' } }"));
        auto *group = h.find("group");
        auto *header = h.find("header");
        auto *content = h.find("content");
        QVERIFY(header->height() >= 32);
        QCOMPARE(header->width(), 300.0);
        QVERIFY(!content->isVisible());
        // The state is spoken through the description: "eingeklappt" is collapsed, "ausgeklappt"
        // is expanded.
        QCOMPARE(evaluate(header, u"Accessible.description"_s).toString(), u"eingeklappt"_s);

        // Far right of the header, away from the text.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::at(header, 295, header->height() / 2));
        // The property changes with the click itself; the content and the chevron may follow a
        // little later and are polled.
        QVERIFY(group->property("expanded").toBool());
        QTRY_VERIFY(content->isVisible());
        QTRY_COMPARE(h.find("chevron")->rotation(), 90.0);
        QCOMPARE(evaluate(header, u"Accessible.description"_s).toString(), u"ausgeklappt"_s);

        // An outside change works the same way.
        group->setProperty("expanded", false);
        // The content may stay visible while it closes, so its end has to be waited for.
        QTRY_VERIFY(!content->isVisible());
        QTRY_COMPARE(h.find("chevron")->rotation(), 0.0);
    }

    void disclosureStartsExpanded()
    {
        QmlHarness h;
        QVERIFY(h.load("DKDisclosureGroup { objectName: 'group'; title: 'Mehr'; expanded: true;"
                       " Text { text: 'Inhalt' } }"));
        // The content is there and the chevron turned down on first display.
        QVERIFY(h.find("content")->isVisible());
        // No waiting here: a group that starts expanded must not play its opening turn on first
        // display.
        QCOMPARE(h.find("chevron")->rotation(), 90.0);
    }

    void filterChipGrowsByItsCheckMark()
    {
        QmlHarness h;
        // The handler in the snippet flips isSelected; the test drives the chip the way a caller
        // does who keeps the selection.
        QVERIFY(h.load("DKFilterChip { objectName: 'chip'; label: 'Offen'; DKEnvironment.reduceMotion: true;"
                       " onClicked: isSelected = !isSelected }"));
        auto *chip = h.find("chip");
        // The width without a mark depends on the font, so only the difference of 20 is fixed.
        const qreal off = chip->width();
        QCOMPARE(chip->height(), 44.0);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(chip));
        QVERIFY(chip->property("isSelected").toBool());
        QTRY_COMPARE(chip->width(), off + 20);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(chip));
        QTRY_COMPARE(chip->width(), off);

        // Sets the attached property by running an assignment on the chip. The height must follow
        // a change of density in a chip that is already shown.
        evaluate(chip, u"DKEnvironment.density = DKDensity.Child"_s);
        QCOMPARE(chip->height(), 64.0);
    }

    void loadingMarkWaitsBeforeShowing()
    {
        QmlHarness h;
        QVERIFY(h.load("DKLoadingMark { objectName: 'mark'; label: 'Lädt'; progress: 0.5; caption: 'Gleich' }"));
        auto *mark = h.find("mark");
        // The column is taken as the last child item of the mark, so this depends on the order of
        // the children in the QML.
        auto *column = mark->childItems().last();
        // Compared at once after loading: the mark must start out invisible, and only then may it
        // appear within 3 seconds.
        QCOMPARE(column->opacity(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(column->opacity(), 1.0, 3000);
        QVERIFY(h.find("ring")->isVisible());

        // One expression object is kept and evaluated anew after each change of progress.
        QQmlExpression spoken(qmlContext(mark), mark, u"Accessible.description"_s);
        QCOMPARE(spoken.evaluate().toString(), u"50 %"_s);
        // Not a number still counts as a known progress, so the text is "0 %" and the arc is
        // empty.
        h.root->setProperty("progress", std::nan(""));
        QCOMPARE(spoken.evaluate().toString(), u"0 %"_s);
        QCOMPARE(h.root->property("arc").toReal(), 0.0);
        // An empty QVariant takes the progress away. The mark then has no value to speak and no
        // ring, unlike the 0 % just before.
        h.root->setProperty("progress", QVariant());
        QCOMPARE(spoken.evaluate().toString(), QString());
        QVERIFY(!h.find("ring")->isVisible());
    }

    void fieldLooks()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { spacing: 10; DKTextField { objectName: 'plain'; minimumHeight: 20 }"
                       " DKTextField { objectName: 'tall'; minimumHeight: 120 }"
                       " DKTextField { objectName: 'invalid'; invalid: true }"
                       " DKTextArea { objectName: 'area' } }"));
        QCOMPARE(h.find("plain")->height(), 44.0);
        QCOMPARE(h.find("tall")->height(), 120.0);
        // Each field has a background of this name, so the search starts at the invalid field and
        // not at the root.
        auto *background = h.find("invalid")->findChild<QQuickItem *>(u"fieldBackground"_s);
        QVERIFY(background);
        // border is a grouped property: it is read as an object first, and its colour from that
        // object.
        QCOMPARE(background->property("border").value<QObject *>()->property("color").value<QColor>(),
                 DKPalette::color(u"semanticDangerText"_s, DesignTokens::Appearance{}));
        QCOMPARE(h.find("area")->property("topPadding").toReal(), 10.0);
        QCOMPARE(h.find("area")->findChild<QQuickItem *>(u"fieldBackground"_s)->property("radius").toReal(), 10.0);

        // The ring shows after Tab, in the danger colour for the invalid field.
        auto *ring = background->findChild<QQuickItem *>(u"focusRing"_s);
        // A click gives the field the focus too, but the ring must stay hidden as long as only the
        // mouse was used.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(h.find("invalid")));
        QVERIFY(h.find("invalid")->hasActiveFocus());
        QVERIFY(!ring->isVisible());
        // A key press in the focused field is enough to bring up the ring. Escape leaves both the
        // text and the focus where they are.
        QTest::keyClick(h.view.get(), Qt::Key_Escape);
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->property("ringColor").value<QColor>(),
                 DKPalette::color(u"semanticDangerText"_s, DesignTokens::Appearance{}));
    }

    void toggleSwitch()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { DKToggle { objectName: 'bare'; text: 'Ton'; labelVisible: false;"
                       " DKEnvironment.reduceMotion: true; DKEnvironment.haptics: true }"
                       " DKToggle { objectName: 'off'; text: 'Aus'; enabled: false } }"));
        auto *bare = h.find("bare");
        QCOMPARE(bare->width(), 44.0);
        QCOMPARE(bare->height(), 44.0);
        QSignalSpy played(&DKFeedbackSink::shared(), &DKFeedbackSink::played);
        // The point 2, 2 is the corner of the 44 by 44 area, outside the drawn track: the whole
        // area must take the click.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::at(bare, 2, 2));
        QVERIFY(bare->property("isOn").toBool());
        // Under reduce motion the knob jumps to the other end.
        QCOMPARE(bare->findChild<QQuickItem *>(u"knob"_s)->x(), 20.0);
        QCOMPARE(played.count(), 1);

        auto *off = h.find("off");
        QCOMPARE(off->opacity(), 0.4);
        // A disabled toggle ignores the click, and its value stays off.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(off));
        QVERIFY(!off->property("isOn").toBool());
    }

    // What a screen reader hears once it comes up (after the view loaded, as on the desktop): the
    // kit's toggle and checkbox are check boxes with their state, and "press" works like a click;
    // a disclosure group with a label of its own has the name it is given.
    void checkablesReportTheirState_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addRow("toggle") << "DKToggle { objectName: 'control'; text: 'Ton' }"_ba;
        QTest::addRow("checkbox") << "DKCheckbox { objectName: 'control'; text: 'Merken' }"_ba;
    }

    void checkablesReportTheirState()
    {
        QFETCH(QByteArray, qml);
        QmlHarness h;
        QVERIFY(h.load("Column { " + qml + " DKDisclosureGroup { objectName: 'group'; width: 300; accessibleLabel: 'Mehr zeigen';"
                       " label: Component { Text { text: 'Mehr zeigen' } } } }"));
        QAccessible::setActive(true);
        // The switch applies to the whole process. The guard also runs when a failed check leaves
        // the function early, so later tests start with accessibility off.
        const auto restore = qScopeGuard([] { QAccessible::setActive(false); });
        auto *control = h.find("control");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QVERIFY(a->state().checkable);
        QVERIFY(!a->state().checked);
        // The action takes effect before it returns, so property and state can be read right after
        // it without waiting.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(control->property("isOn").toBool());
        QVERIFY(a->state().checked);
        // A click undoes the press, which shows that both ways work on the same state. The
        // interface fetched earlier reports the new state without being fetched again.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(control));
        QVERIFY(!control->property("isOn").toBool());
        QVERIFY(!a->state().checked);

        // The visible label is a component of its own, so the name can't come from a title; it
        // comes from accessibleLabel.
        auto *header = h.find("group")->findChild<QQuickItem *>(u"header"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(header)->text(QAccessible::Name), u"Mehr zeigen"_s);
    }

    // A screen reader's "press" on the kit's buttons does what a click does (Qt Quick Controls
    // answer it and do nothing unless the control handles it); a disabled button stays still.
    void buttonsPressLikeAClick_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addRow("button") << "DKButton { objectName: 'control'; text: 'Sichern' }"_ba;
        QTest::addRow("icon button") << "DKButton { objectName: 'control'; iconOnly: true; iconName: 'gear'; text: 'Einstellungen' }"_ba;
        QTest::addRow("toast action") << "DKToastActionButton { objectName: 'control'; text: 'Rückgängig' }"_ba;
        QTest::addRow("stepper button") << "DKStepperButton { objectName: 'control'; text: 'Mehr' }"_ba;
    }
    void buttonsPressLikeAClick()
    {
        QFETCH(QByteArray, qml);
        QmlHarness h;
        QVERIFY(h.load("Column { " + qml + " }"));
        QAccessible::setActive(true);
        const auto restore = qScopeGuard([] { QAccessible::setActive(false); });
        auto *control = h.find("control");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        QVERIFY(a);
        QVERIFY(a->actionInterface());
        // The press action has to be offered, not just accepted: assistive tools pick from this
        // list.
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy clicked(control, SIGNAL(clicked()));
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Exactly one: a press answered twice would run the caller's handler twice.
        QCOMPARE(clicked.size(), 1);
        control->setEnabled(false);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The count is still that of the first press, so the disabled control answered the second
        // one without a click.
        QCOMPARE(clicked.size(), 1);
    }

    void checkboxBorderFollowsThePointer()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { DKCheckbox { objectName: 'box'; x: 20; y: 20; width: 200; text: 'Merken' } }"));
        auto *checkbox = h.find("box");
        auto *box = checkbox->findChild<QQuickItem *>(u"box"_s);
        // Reads the colour anew on each call, which the polling below needs while the border
        // changes.
        const auto border = [&] { return box->property("border").value<QObject *>()->property("color").value<QColor>(); };
        QCOMPARE(checkbox->height(), 44.0);
        QCOMPARE(border(), DKPalette::color(u"borderControl"_s, DesignTokens::Appearance{}));
        // The middle of a 200-wide row is beside the box, so hovering anywhere on the row has to
        // colour the border.
        QTest::mouseMove(h.view.get(), QmlHarness::centre(checkbox));
        QTRY_COMPARE(border(), DKPalette::color(u"textTertiary"_s, DesignTokens::Appearance{}));
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(checkbox));
        QVERIFY(checkbox->property("isOn").toBool());
        // The pointer is still over the row. The checked colour has to win over the hover colour.
        QTRY_COMPARE(border(), DKPalette::color(u"buttonPrimaryFill"_s, DesignTokens::Appearance{}));
    }

    void progressBar()
    {
        QmlHarness h;
        // A fraction of 1.3 fills the 200 wide bar and no more, while the description keeps the
        // true 130 %.
        QVERIFY(h.load("DKProgressBar { objectName: 'progress'; width: 200; DKEnvironment.reduceMotion: true; fraction: 1.3 }"));
        auto *progress = h.find("progress");
        auto *fill = h.find("fill");
        QTRY_COMPARE(fill->width(), 200.0);
        QCOMPARE(evaluate(progress, u"Accessible.description"_s).toString(), u"130 %"_s);
        progress->setProperty("fraction", std::nan(""));
        // With reduced motion the bar drops to empty at once, so this isn't polled.
        QCOMPARE(fill->width(), 0.0);
        QCOMPARE(evaluate(progress, u"Accessible.description"_s).toString(), u"0 %"_s);
        progress->setProperty("fraction", 0.004);
        QCOMPARE(evaluate(progress, u"Accessible.description"_s).toString(), u"0 %"_s);
        // No fraction at all differs from zero: nothing is spoken, where 0.004 just gave "0 %".
        progress->setProperty("fraction", QVariant());
        QCOMPARE(evaluate(progress, u"Accessible.description"_s).toString(), QString());
    }

    void sliderStepsOnlyWithAStep()
    {
        QmlHarness h;
        // format turns the number into the shown text: toFixed(1) makes 2 into 2.0, and the unit
        // is added. No step size is given, so the slider starts without snapping.
        QVERIFY(h.load("DKSlider { objectName: 'slider'; width: 300; label: 'Lautstärke'; from: 0; to: 10;"
                       " value: 2; format: v => v.toFixed(1) + ' dB' }"));
        auto *slider = h.find("sliderControl");
        QCOMPARE(h.find("shownValue")->property("text").toString(), u"2.0 dB"_s);
        QCOMPARE(slider->property("snapMode").toInt(), 0); // continuous
        // The step arrives after loading, so the inner slider's snap mode has to follow the
        // property and not just its first value.
        h.root->setProperty("stepSize", 2);
        QCOMPARE(slider->property("snapMode").toInt(), 1); // stepped
    }

    void returnSubmitsInATextArea()
    {
        QmlHarness h;
        QVERIFY(h.load("DKTextArea { objectName: 'area'; width: 300; submitOnReturn: true }"));
        auto *area = h.find("area");
        QSignalSpy submitted(area, SIGNAL(submitted()));
        area->forceActiveFocus();
        // Types through real key events, so the text arrives the same way as a user's and the
        // cursor ends up behind it.
        for (char c : QByteArray("Milch"))
            QTest::keyClick(h.view.get(), c);
        QTest::keyClick(h.view.get(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        // The Return that submitted must not leave a line break behind.
        QCOMPARE(area->property("text").toString(), u"Milch"_s);

        // Without the flag, Return breaks the line.
        area->setProperty("submitOnReturn", false);
        // The flag is read at each key press: the same area now takes Return as text, and the
        // count of submissions stays at 1.
        QTest::keyClick(h.view.get(), Qt::Key_Return);
        QCOMPARE(area->property("text").toString(), u"Milch\n"_s);
        QCOMPARE(submitted.count(), 1);
    }

    void returnSubmitsInATextField()
    {
        QmlHarness h;
        QVERIFY(h.load("DKTextField { objectName: 'field'; submitOnReturn: true }"));
        auto *field = h.find("field");
        QSignalSpy submitted(field, SIGNAL(submitted()));
        field->forceActiveFocus();
        QTest::keyClick(h.view.get(), 'x');
        // The field holds a character by now, so submitting is checked with text in it.
        QTest::keyClick(h.view.get(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
    }

    // The controls draw with the token colours of the environment's appearance, the kit's type
    // roles and its icons.
    void controlsFollowTheAppearance_data()
    {
        QTest::addColumn<QByteArray>("scheme");
        QTest::addColumn<bool>("highContrast");
        QTest::addRow("light") << QByteArray("DKAppearance.Light") << false;
        QTest::addRow("dark") << QByteArray("DKAppearance.Dark") << false;
        QTest::addRow("dark, high contrast") << QByteArray("DKAppearance.Dark") << true;
        QTest::addRow("light, high contrast") << QByteArray("DKAppearance.Light") << true;
    }
    void controlsFollowTheAppearance()
    {
        QFETCH(QByteArray, scheme);
        QFETCH(bool, highContrast);
        // Whether the row is dark is read from the end of its enum name, so a new scheme name has
        // to end in Dark to be checked as dark.
        const DesignTokens::Appearance appearance{scheme.endsWith("Dark"), highContrast};
        QmlHarness h;
        // The appearance is set once on the Column; the button, the checkbox and the toast have to
        // take it over from there.
        QVERIFY(h.load("Column { DKEnvironment.colorScheme: " + scheme + "; DKEnvironment.highContrast: "
                       + (highContrast ? "true" : "false") + ";"
                       " DKButton { objectName: 'button'; text: 'Weiter'; kind: DKButtonStyle.Secondary }"
                       " DKCheckbox { objectName: 'checkbox'; text: 'Merken'; isOn: true }"
                       " DKToast { objectName: 'toast'; title: 'Gespeichert'; tone: DKTone.Warning } }"));
        auto *body = h.find("button")->findChild<QQuickItem *>(u"body"_s);
        // The fill fades to the colour of the button's state.
        const QString fill = h.find("button")->property("look").value<DKButtonLook>().fill;
        // rgba() compares whole 8-bit channels, so tiny rounding differences left by the fade
        // don't matter.
        QTRY_COMPARE(body->property("color").value<QColor>().rgba(), DKPalette::color(fill, appearance).rgba());
        auto *toast = h.find("toast");
        QCOMPARE(toast->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::surfaceElevated.resolve(appearance).rgba());
        QCOMPARE(toast->property("border").value<QObject *>()->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::borderDefault.resolve(appearance).rgba());
        auto *title = toast->findChild<QQuickItem *>(u"title"_s);
        QCOMPARE(title->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::textPrimary.resolve(appearance).rgba());
        // The toast's tone icon is the kit's, tinted in the tone's colour.
        auto *icon = toast->findChild<QQuickItem *>(u"toneIcon"_s);
        // Enum values cross from QML as numbers, so both sides are compared as int.
        QCOMPARE(icon->property("kit").toInt(), int(DKKitIcon::TriangleWarning));
        QCOMPARE(icon->property("color").value<QColor>().rgba(),
                 DesignTokens::Palette::semanticWarningText.resolve(appearance).rgba());
        // The checkbox's mark is the kit's check icon at the small size.
        auto *check = h.find("checkbox")->findChild<QQuickItem *>(u"check"_s);
        QVERIFY(check->isVisible());
        QCOMPARE(check->property("kit").toInt(), int(DKKitIcon::Check));
        QCOMPARE(check->width(), 16.0);
        // The right icon number doesn't prove that anything is drawn, so the image item must also
        // report that it has loaded.
        QVERIFY(check->property("image").value<QQuickItem *>()->property("loaded").toBool());
    }

    void labelsAreSetInTheSmallRole()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { DKButton { objectName: 'button'; text: 'Weiter' }"
                       " DKButton { objectName: 'child'; text: 'Weiter'; DKEnvironment.density: DKDensity.Child } }"));
        // Finds the text item inside a button by its type name and its text, which needs no
        // private Qt header. Without a match it returns null; with several, the last one wins.
        const auto labelOf = [&](const char *name) {
            QQuickItem *label = nullptr;
            for (QQuickItem *item : h.find(name)->findChildren<QQuickItem *>()) {
                if (item->inherits("QQuickText") && item->property("text").toString() == u"Weiter"_s)
                    label = item;
            }
            return label;
        };
        // Stops the test before the lines below would read from a null pointer.
        QVERIFY(labelOf("button"));
        // The regular label has 13 px and a line height of 13 * 1.45 = 18.85. Child density raises
        // the size to 18 px.
        QCOMPARE(labelOf("button")->property("font").value<QFont>().pixelSize(), 13);
        QCOMPARE(labelOf("button")->property("lineHeight").toDouble(), 13 * 1.45);
        QCOMPARE(labelOf("child")->property("font").value<QFont>().pixelSize(), 18);
    }

    void copyableTextSelectsButNeverEdits()
    {
        QmlHarness h;
        QVERIFY(h.load("DKCopyableText { objectName: 'copy'; width: 300; text: '<b>Code</b> 4711' }"));
        auto *copy = h.find("copy");
        // Outside text stays literal.
        QCOMPARE(copy->property("text").toString(), u"<b>Code</b> 4711"_s);
        // A double click selects the word under the pointer; x = 4 lies over the first characters.
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, Qt::NoModifier, QmlHarness::at(copy, 4, copy->height() / 2));
        QTRY_VERIFY(!copy->property("selectedText").toString().isEmpty());
        // In an editable field this key would replace the selected word, so an unchanged text
        // shows that typing has no effect.
        QTest::keyClick(h.view.get(), Qt::Key_X);
        QCOMPARE(copy->property("text").toString(), u"<b>Code</b> 4711"_s);
    }
};

// These tests open windows, so they need the main function that creates a GUI application.
QTEST_MAIN(TestControlViews)
#include "tst_ControlViews.moc"
