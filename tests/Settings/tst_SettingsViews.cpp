// The sick sheet's state, and the settings views loaded under the offscreen platform: the sick
// sheet, the notification primer and the Tembro card, each drawn light and dark.
// MORVANE_SETTINGS_RENDER_DIR=/some/dir keeps the pictures.

#include "RenderToDir.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Settings/SickSheetState.h"
#include "Morvane/Settings/TembroSettingsModel.h"
#include "tests/Backend/ClientHarness.h"
#include "tests/support/RingCheck.h"
#include "tests/support/TabWalk.h"

#include <QAccessible>
#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QScopeGuard>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Checks the sick sheet's day logic in plain C++ and the settings controls as loaded QML. The view
// tests hand a QML string to View, which compiles it with its own engine and gives access to items
// by objectName. Values go in as context or window properties; mouse clicks, key presses and
// accessibility actions then drive the items, and results are read back from properties,
// accessible interfaces or the model. Opening, closing and network replies take time, so those
// results are awaited with the QTRY macros. The plugin imports must stay: they pull the statically
// linked QML modules into the program so the engine can resolve their imports.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// Monday, Tuesday and today, a Wednesday.
const QStringList three{u"2024-01-01"_s, u"2024-01-02"_s, u"2024-01-03"_s};

// Holds one loaded window for the length of a test. The engine is declared before the object, so
// the object is destroyed first, while its engine still exists. The window pointer does not own
// anything; it is the same object seen as a QQuickWindow. A test must check that object is set
// before it calls find, which dereferences both pointers.
struct View
{
    explicit View(const QByteArray &qml, const QVariantMap &properties = {})
    {
        // The modules' qmldir files sit under this resource path, so the imports put in front of
        // the test's QML resolve without any installed files.
        engine.addImportPath(u"qrc:/qt/qml"_s);
        // The test's values reach the QML as names of the root context.
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            engine.rootContext()->setContextProperty(it.key(), it.value());
        // Created after the context properties are set, so that bindings such as
        // Brand.colors(scheme) find their names on the first evaluation.
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Morvane.Brand\nimport Morvane.Settings\n" + qml, QUrl(u"qrc:/settings-views-test.qml"_s));
        // create() hands the object to the caller, so the unique_ptr owns it. On a QML error it is
        // null, the errors are printed as a warning, and the constructor still returns.
        object.reset(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        // Null when loading failed, and also when the root of the QML is not a Window.
        window = qobject_cast<QQuickWindow *>(object.get());
    }
    // Looks through the QObject children first, which also finds popups, since they are objects
    // but not items. Failing that, it walks the visual tree, starting one level above the content
    // item if that has a parent. The result is null if nothing has the name, or if the item found
    // in the walk is not a T.
    template <typename T = QObject> T *find(const QString &name) const
    {
        if (T *found = object->findChild<T *>(name))
            return found;
        // Delegates and popup content hang only in the item tree.
        return qobject_cast<T *>(findItem(window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                                   : window->contentItem(),
                                          name));
    }
    // Depth first, an item before its children and siblings in childItems() order, so the first
    // match wins when a name occurs twice. Static, so that a search can start at a given item,
    // such as a popup's content.
    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        // The start item may be null, for example when a contentItem property gives no item; the
        // search then ends without a match.
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }
    void render(const QString &name) const { renderSettingsWindow(window, name); }

    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    QQuickWindow *window = nullptr;
};

// Keeps one entry per row: a row without a label gives an empty string, so a comparison with the
// expected list still notices it.
QStringList labels(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out.append(row.toMap().value(u"label"_s).toString());
    return out;
}

// Clicks the middle of an item with real mouse events, so whatever lies on top of it would get the
// click instead. The checks in here mark the test as failed but by default leave only this helper,
// and the calling test goes on.
void click(QQuickItem *item)
{
    QVERIFY(item);
    // Laid out first: a popup sizes its content on the next polish.
    QTRY_VERIFY(item->width() > 0);
    // The window expects its own coordinates, so the middle is mapped from the item to the scene.
    // An unscaled item of 200 by 40 at (16, 16) is clicked at (116, 36).
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and _data, or once if there is
// none. Views and models are built inside the tests, so what is carried from one to the next is
// the process-wide accessibility switch, and the tests that turn it on turn it off through a scope
// guard.
class TestSettingsViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty "choose" means that no choice is made, which leaves the default under test. The
    // dates are fixed while the last one is expected as "Erst heute", so today has to come from
    // the options and not from the clock. The footnote runs from the selected day to today: from
    // 2024-01-01 it names Mo, Di and Mi, from 2024-01-03 just today.
    void sheetState_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QStringList>("rowLabels");
        QTest::addColumn<bool>("showsRows");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("footnote");
        QTest::addColumn<bool>("canReport");

        QTest::addRow("three, first selected") << three << QString() << QStringList{u"Seit Montag"_s, u"Seit Dienstag"_s, u"Erst heute"_s}
                                               << true << three[0] << u"Mo, Di und Mi zählen dann im Duell nicht."_s << true;
        QTest::addRow("today chosen") << three << three[2] << QStringList{u"Seit Montag"_s, u"Seit Dienstag"_s, u"Erst heute"_s}
                                      << true << three[2] << u"Heute zählt dann im Duell nicht."_s << true;
        QTest::addRow("a day not offered changes nothing") << three << u"2023-12-31"_s
                                                           << QStringList{u"Seit Montag"_s, u"Seit Dienstag"_s, u"Erst heute"_s}
                                                           << true << three[0] << u"Mo, Di und Mi zählen dann im Duell nicht."_s << true;
        // A single day still has its label in rows(); it is showsRows() that turns false, as there
        // is nothing to choose between. The day is selected and can be reported.
        QTest::addRow("one option: no rows") << QStringList{three[2]} << QString() << QStringList{u"Erst heute"_s} << false << three[2]
                                             << u"Heute zählt dann im Duell nicht."_s << true;
        QTest::addRow("none: nothing to report") << QStringList() << QString() << QStringList() << false << QString() << QString()
                                                 << false;
    }
    void sheetState()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, choose);
        QFETCH(QStringList, rowLabels);
        QFETCH(bool, showsRows);
        QFETCH(QString, selected);
        QFETCH(QString, footnote);
        QFETCH(bool, canReport);

        SickSheetState state;
        state.present(options);
        // Skipped for an empty value, so that the selection made by present() itself is what gets
        // compared.
        if (!choose.isEmpty())
            state.choose(choose);
        QCOMPARE(labels(state.rows()), rowLabels);
        QCOMPARE(state.showsRows(), showsRows);
        QCOMPARE(state.selected(), selected);
        QCOMPARE(state.footnote(), footnote);
        QCOMPARE(state.canReport(), canReport);

        // A new presentation starts without a choice.
        state.choose(options.value(1));
        // value() gives an empty string past the end of the list, so this step also runs for the
        // rows with one day or none. With three days the selection goes from 2024-01-02 back to
        // 2024-01-01.
        state.present(options);
        QCOMPARE(state.selected(), options.value(0));
    }

    // The sheet works on the days it opened with; "Krank melden" closes it, then reports.
    void sickSheet_data()
    {
        // The number goes into the QML as the context property "scheme" and also picks the name of
        // the picture.
        QTest::addColumn<int>("scheme");
        QTest::addRow("light") << 0;
        QTest::addRow("dark") << 1;
    }
    // Goes through one whole use of the sheet: open with three days, lose the offer, choose
    // Tuesday, read it as a screen reader would, confirm, and open again without days. The order
    // matters, since the last step relies on the list emptied in the second.
    void sickSheet()
    {
        QFETCH(int, scheme);
        // The action adds each reported day to a list instead of overwriting a value, so a second
        // report would make the comparison fail. It also notes whether the sheet was still open;
        // "opened" turns false as soon as the closing starts.
        View view(R"(
Window {
    id: win
    property var reported: []
    property var offered: []
    property bool closedBeforeAction: false
    width: 600; height: 760; visible: true
    color: Brand.colors(scheme).bg
    SickSheet {
        objectName: "sheet"
        options: win.offered
        colorScheme: scheme
        action: since => { win.closedBeforeAction = !opened; win.reported = win.reported.concat([since]) }
    }
})",
                  {{u"scheme"_s, scheme}});
        QVERIFY(view.object);
        // Set before open(), because the sheet takes over the days at that moment.
        view.object->setProperty("offered", three);
        auto *sheet = view.find<QObject>(u"sheet"_s);
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // A day reply arriving meanwhile changes nothing in the open sheet.
        view.object->setProperty("offered", QStringList());
        auto *confirm = view.find<QQuickItem>(u"sickConfirm"_s);
        QVERIFY(confirm->isEnabled());
        QVERIFY(QTest::qWaitForWindowExposed(view.window));
        // The popup gets its size on a later polish, so a width above zero shows that the rows and
        // buttons have been laid out and can be clicked.
        QTRY_VERIFY(confirm->width() > 0);
        click(view.find<QQuickItem>(u"sick-2024-01-02"_s));
        // The sheet starts on the first day, so the text without "Mo" proves that the click
        // reached the Tuesday row.
        QCOMPARE(view.find<QObject>(u"footnote"_s)->property("text").toString(), u"Di und Mi zählen dann im Duell nicht."_s);
        // A reader (coming up now) hears the rows as radio buttons, the chosen one checked, the
        // footnote and the dialog's name.
        QAccessible::setActive(true);
        // A failed check returns from the test early; the guard switches accessibility off on that
        // way too.
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        for (const QString &day : three) {
            QAccessibleInterface *row = QAccessible::queryAccessibleInterface(view.find<QQuickItem>(u"sick-"_s + day));
            QVERIFY(row);
            QCOMPARE(row->role(), QAccessible::RadioButton);
            QCOMPARE(row->state().checked, day == u"2024-01-02"_s);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(view.find<QQuickItem>(u"footnote"_s))->text(QAccessible::Name),
                 u"Di und Mi zählen dann im Duell nicht."_s);
        // A popup is not an item and has no place in the item tree. The item around its content is
        // what carries the dialog's accessible name.
        auto *content = sheet->property("contentItem").value<QQuickItem *>();
        QCOMPARE(QAccessible::queryAccessibleInterface(content->parentItem())->text(QAccessible::Name), u"Krank melden?"_s);
        view.render(scheme ? u"sick-sheet-dark"_s : u"sick-sheet-light"_s);
        click(confirm);
        // The sheet closes before it reports, so the day may arrive some time after the click and
        // has to be awaited.
        QTRY_COMPARE(view.object->property("reported").toStringList(), QStringList{u"2024-01-02"_s});
        QVERIFY(view.object->property("closedBeforeAction").toBool());

        // Opened with no days: nothing can be reported.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Reopened after the sheet has fully gone. It now takes over the current offer, which is
        // still the empty list, and the confirm button has to be disabled.
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(!view.find<QQuickItem>(u"sickConfirm"_s)->isEnabled());
    }

    // The sheets by keyboard alone, in a window lower than they are: opened from a focused
    // button they take the keyboard, Tab walks their controls in order without leaving them and
    // scrolls each into view, Space on a row chooses it, and Escape gives the keyboard back to the
    // button.
    void sheetsByTab_data()
    {
        // "sheet" is a QML fragment whose id must be sheet, since the window's alias and the
        // opener's handler refer to it. "stops" lists the objectNames in the order in which Tab
        // should reach them.
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("stops");
        QTest::addRow("sick sheet") << QByteArray("SickSheet { id: sheet; options: win.offered }")
                                    << QStringList{u"sick-2024-01-01"_s, u"sick-2024-01-02"_s, u"sick-2024-01-03"_s,
                                                   u"sickConfirm"_s, u"sickCancel"_s};
        QTest::addRow("primer") << QByteArray("PushPrimingView { id: sheet }")
                                << QStringList{u"primingAllow"_s, u"primingNotNow"_s};
    }
    void sheetsByTab()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, stops);
        // The height of 420 is what forces scrolling, so a larger window would leave the check for
        // visible stops with nothing to prove. The alias gives C++ the popup under one property
        // name for both sheets.
        View view("Window {\n    id: win\n    property var offered: []\n    width: 600; height: 420; visible: true\n"
                  "    property alias sheet: sheet\n"
                  "    ChunkyButtonStyle { objectName: \"opener\"; width: 200; text: \"Öffnen\"; onClicked: sheet.open() }\n    "
                  + sheet + "\n}\n");
        QVERIFY(view.object);
        view.object->setProperty("offered", three);
        // Keyboard focus needs an active window: without one, hasActiveFocus() stays false for the
        // items in it.
        view.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view.window));
        auto *popup = view.object->property("sheet").value<QObject *>();
        auto *opener = view.find<QQuickItem>(u"opener"_s);
        opener->forceActiveFocus(Qt::TabFocusReason);
        // Opened by key from the focused button, so that there is a previous focus for the sheet
        // to give back on Escape.
        QTest::keyClick(view.window, Qt::Key_Space);
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(!opener->hasActiveFocus());
        // The popup's own item, which encloses its content; a stop that is not below it means that
        // Tab has left the sheet.
        QQuickItem *frame = popup->property("contentItem").value<QQuickItem *>()->parentItem();

        const TabWalk walk = TabWalk::run(view.window);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // orderFault gives a description of the difference, empty when the order is right, which
        // then serves as the failure message.
        QVERIFY2(walk.orderFault(stops).isEmpty(), qPrintable(walk.orderFault(stops)));
        for (const TabWalk::Stop &stop : walk.stops)
            QVERIFY2(frame->isAncestorOf(stop.item), qPrintable(stop.name + u" is outside the sheet"_s));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        // The primer has no rows to choose from, so this part is for the sick sheet alone.
        if (QTest::currentDataTag() == QByteArrayLiteral("sick sheet")) {
            // A QPointer turns null if its item is deleted. Should a choice rebuild the rows, the
            // check after the key press would fail cleanly instead of reading a deleted item.
            QPointer<QQuickItem> row = walk.stops.at(walk.indexOf(u"sick-2024-01-02"_s)).item;
            QVERIFY(row);
            row->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(!row->property("checked").toBool());
            QTest::keyClick(view.window, Qt::Key_Space);
            // The same row, chosen, keeps the keyboard.
            QTRY_VERIFY(row && row->property("checked").toBool());
            QVERIFY(row->hasActiveFocus());
            QVERIFY(popup->property("opened").toBool());
        }
        // In both cases the sheet is still open here, as Space on a row chooses without closing.
        // The button can get the focus back only as the popup closes, hence the two waits.
        QTest::keyClick(view.window, Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_VERIFY(opener->hasActiveFocus());
    }

    // Keyboard focus shows on the settings' switches and segments and on the sick sheet's rows:
    // renders with and without it differ.
    void ringsUnderKeyboardFocus_data()
    {
        // "control" is the objectName of the item that should show the ring. For the segments that
        // is one inner segment, not the whole control.
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("control");
        QTest::addRow("switch") << QByteArray("SettingsSwitch { objectName: \"switch\"; x: 16; y: 16; width: 400; text: \"Töne\" }")
                                << u"switch"_s;
        QTest::addRow("segment") << QByteArray("SettingsSegments { x: 16; y: 16; width: 400; label: \"Projekte\"; value: false }")
                                 << u"segment-all"_s;
        // The one row with an object named "sheet"; the test looks for that name to decide whether
        // it must open something first.
        QTest::addRow("sick row") << QByteArray("SickSheet { objectName: \"sheet\"; options: win.offered }")
                                  << u"sick-2024-01-02"_s;
    }
    void ringsUnderKeyboardFocus()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, control);
        View view("Window {\n    id: win\n    property var offered: []\n    width: 600; height: 600; visible: true\n"
                  "    color: Brand.colors(Brand.Light).bg\n    " + qml + "\n}\n");
        QVERIFY(view.object);
        // The switch and the segments do not use the offer; the sick sheet must have it before it
        // is opened below.
        view.object->setProperty("offered", three);
        view.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view.window));
        if (QObject *sheet = view.find<QObject>(u"sheet"_s))
            QMetaObject::invokeMethod(sheet, "open");
        // A sheet's rows hang under its content.
        const auto search = [&]() -> QQuickItem * {
            // Looked up anew on each call, because the rows may come into being only after the
            // sheet has opened.
            auto *sheet = view.find<QObject>(u"sheet"_s);
            return sheet ? View::findItem(sheet->property("contentItem").value<QQuickItem *>(), control)
                         : view.find<QQuickItem>(control);
        };
        QQuickItem *item = nullptr;
        // The assignment is part of the retried condition, so item holds the result of the last
        // search once the wait succeeds.
        QTRY_VERIFY((item = search()) && item->isVisible() && item->width() > 0);
        // The check compares pictures, so anything still moving would count as a difference that
        // the focus did not make.
        QTest::qWait(400); // a sheet's entrance
        const QString fault = ringFault(view.window, item);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The sheets and the controls of the settings follow the environment they sit in: a dark
    // window, its palette and a larger text.
    void environmentReachesTheViews_data()
    {
        // Every view is named "probe", so one test body can read them all. "hasPalette" says
        // whether the player palette is compared as well.
        QTest::addColumn<QByteArray>("view");
        QTest::addColumn<bool>("hasPalette");
        QTest::addRow("sick sheet") << QByteArray("SickSheet { objectName: \"probe\" }") << true;
        QTest::addRow("primer") << QByteArray("PushPrimingView { objectName: \"probe\" }") << true;
        QTest::addRow("switch") << QByteArray("SettingsSwitch { objectName: \"probe\"; text: \"Töne\" }") << true;
        QTest::addRow("field") << QByteArray("SettingsField { objectName: \"probe\" }") << false;
        QTest::addRow("time field") << QByteArray("SettingsTimeField { objectName: \"probe\"; text: \"08:00\" }") << false;
        QTest::addRow("segments") << QByteArray("SettingsSegments { objectName: \"probe\"; label: \"Ton\" }") << false;
        QTest::addRow("card") << QByteArray("SettingsCard { objectName: \"probe\"; title: \"Töne\" }") << false;
    }
    void environmentReachesTheViews()
    {
        QFETCH(QByteArray, view);
        QFETCH(bool, hasPalette);
        // The values are set on an Item and not on the view itself, so the view can only show them
        // if it takes them from its surroundings. Dark, 1.5 and the palette "b" are all set on
        // purpose, and the sheets are looked at without being opened.
        View shown("Window {\n    width: 600; height: 600; visible: true\n    Item {\n        anchors.fill: parent\n"
                   "        MVEnvironment.colorScheme: Brand.Dark\n        MVEnvironment.textScale: 1.5\n"
                   "        MVEnvironment.playerPalette: Brand.palette(\"b\", Brand.Dark)\n        "
                   + view + "\n    }\n}\n");
        QVERIFY(shown.object);
        QObject *probe = shown.find<QObject>(u"probe"_s);
        QVERIFY(probe);
        QCOMPARE(probe->property("colorScheme").toInt(), int(Brand::ColorScheme::Dark));
        QCOMPARE(probe->property("textScale").toReal(), 1.5);
        // The palette set in QML through Brand.palette("b", ...) has to equal paletteB of the dark
        // colours in C++, so this also ties the two ways of getting it together.
        if (hasPalette)
            QCOMPARE(probe->property("playerPalette").value<MVPlayerPalette>(), Brand::colors(Brand::ColorScheme::Dark).paletteB);
    }

    // The primer closes before it reports the user's answer.
    void primer()
    {
        // The two passes cover both looks and both answers: light presses "primingAllow", dark
        // presses "primingNotNow". Each pass has a fresh window, so no answer is left over from
        // the one before.
        for (int scheme : {0, 1}) {
            View view(R"(
Window {
    id: win
    property string answer
    property bool closedFirst: false
    width: 600; height: 760; visible: true
    PushPrimingView {
        id: primer
        objectName: "primer"
        colorScheme: scheme
        onAllowed: { win.closedFirst = !primer.visible; win.answer = "allowed" }
        onDeclined: win.answer = "declined"
    }
})",
                      {{u"scheme"_s, scheme}});
            QVERIFY(view.object);
            auto *primer = view.find<QObject>(u"primer"_s);
            QMetaObject::invokeMethod(primer, "open");
            QTRY_VERIFY(primer->property("opened").toBool());
            view.render(scheme ? u"primer-dark"_s : u"primer-light"_s);
            click(view.find<QQuickItem>(scheme ? u"primingNotNow"_s : u"primingAllow"_s));
            QTRY_COMPARE(view.object->property("answer").toString(), scheme ? u"declined"_s : u"allowed"_s);
            // Only the handler for the allowed answer records whether the primer had closed, so
            // the check is limited to the light pass.
            if (!scheme)
                QVERIFY(view.object->property("closedFirst").toBool());
        }
    }

    // The Tembro card over a real model: the token field masks its text, the connect button
    // follows the typing, the project toggles go by row.
    void tembroCard()
    {
        for (int scheme : {0, 1}) {
            // Harness, model and view are declared in this order so that they are destroyed in
            // reverse: the view lets go of the model first, and the model goes before the client
            // it uses.
            ClientHarness net;
            // waitFor runs the event loop until the save is done, so the store is filled before
            // the model exists.
            QCoro::waitFor(net.store->save(u"s"_s));
            // Registered before the model is made, so its request for the settings finds an
            // answer. "connected": false is the state in which the card offers the connect button.
            net.backend.on("GET", u"/api/v1/tembro"_s, FakeBackend::json(200, R"({"connected":false,"projects":[]})"));
            TembroSettingsModel model(&net.client);
            View view(R"(
Window {
    width: 600; height: 900; visible: true
    color: Brand.colors(scheme).bg
    SettingsTembroSection { objectName: "section"; x: 16; y: 16; width: 568; model: tembro; colorScheme: scheme }
})",
                      {{u"scheme"_s, scheme}, {u"tembro"_s, QVariant::fromValue(&model)}});
            QVERIFY(view.object);
            // The reply arrives through the event loop; until then the model has no settings and
            // the card's controls cannot be judged.
            QTRY_VERIFY(model.settings().has_value());
            auto *connect = view.find<QQuickItem>(u"tembroConnect"_s);
            QVERIFY(connect->isVisible());
            QVERIFY(!connect->isEnabled());
            auto *input = view.find<QQuickItem>(u"input"_s);
            QCOMPARE(input->property("echoMode").toInt(), 2); // Password
            QVERIFY(input->property("inputMethodHints").toInt() & Qt::ImhNoPredictiveText);
            input->forceActiveFocus();
            QTest::keyClick(view.window, Qt::Key_T);
            QTest::keyClick(view.window, Qt::Key_O);
            QTest::keyClick(view.window, Qt::Key_K);
            // The keys went to the window and through the focused field into the model, so the
            // test covers the whole way. With the token no longer empty, the connect button
            // becomes enabled.
            QCOMPARE(model.token(), u"tok"_s);
            QVERIFY(connect->isEnabled());
            view.render(scheme ? u"tembro-dark"_s : u"tembro-light"_s);
        }
    }
    // What a screen reader hears of the settings' controls once it comes up (after the view
    // loaded, as on the desktop, where Qt Quick Controls restate their roles then): a switch is
    // a check box with its state and a working press, a time field says which time it sets, and
    // the token field keeps its name while it masks the text.
    void accessibleControls()
    {
        // The switch does not have to keep its own state: "on" is bound to morning, and onSwitched
        // writes the new value back. The time "08:0" is incomplete on purpose, so that the field
        // has a reason to show its hint.
        View view(R"(
Window {
    width: 600; height: 400; visible: true
    property bool morning: false
    Column {
        width: 568
        SettingsSwitch { objectName: "switch"; width: parent.width; text: "Morgens planen"; on: morning; onSwitched: v => morning = v }
        SettingsTimeField { objectName: "time"; text: "08:0"; accessibleName: "Morgens planen um"
                            hint: "Keine gültige Uhrzeit. Gib sie so ein: 07:30" }
        SettingsField { objectName: "token"; width: parent.width; secret: true; accessibleName: "Lese-Token aus tembro" }
        SettingsSegments { objectName: "segments"; width: parent.width; label: "Projekte"; value: false }
    }
})");
        QVERIFY(view.object);
        QAccessible::setActive(true);
        const auto restore = qScopeGuard([] { QAccessible::setActive(false); });

        auto *sw = view.find<QQuickItem>(u"switch"_s);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(sw);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QCOMPARE(a->text(QAccessible::Name), u"Morgens planen"_s);
        QVERIFY(a->state().checkable);
        QVERIFY(!a->state().checked);
        QVERIFY(a->actionInterface());
        // The press has to go through onSwitched to morning and back through "on" before the
        // accessible state reads checked. The click below takes the same way back to false.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(view.object->property("morning").toBool(), true);
        QVERIFY(a->state().checked);
        click(sw);
        QCOMPARE(view.object->property("morning").toBool(), false);
        QVERIFY(!a->state().checked);

        // The text inputs inside the time and token fields share the name "input", so each is
        // looked up below its own field; a search over the whole view would give the first one.
        auto *time = view.find<QQuickItem>(u"time"_s)->findChild<QQuickItem *>(u"input"_s);
        QVERIFY(time);
        QCOMPARE(QAccessible::queryAccessibleInterface(time)->text(QAccessible::Name), u"Morgens planen um"_s);
        QAccessibleInterface *hint = QAccessible::queryAccessibleInterface(view.find<QQuickItem>(u"timeHint"_s));
        QVERIFY(hint);
        QCOMPARE(hint->role(), QAccessible::StaticText);
        QTRY_COMPARE(hint->text(QAccessible::Name), u"Keine gültige Uhrzeit. Gib sie so ein: 07:30"_s);

        auto *token = view.find<QQuickItem>(u"token"_s)->findChild<QQuickItem *>(u"input"_s);
        QAccessibleInterface *t = QAccessible::queryAccessibleInterface(token);
        QCOMPARE(t->text(QAccessible::Name), u"Lese-Token aus tembro"_s);
        // The state tells a reader not to speak the characters, while the name stays readable.
        QVERIFY(t->state().passwordEdit);

        // With value false the segment "segment-all" is the chosen one, and "segment-projects"
        // must not be checked at the same time.
        QAccessibleInterface *all = QAccessible::queryAccessibleInterface(view.find<QQuickItem>(u"segment-all"_s));
        QVERIFY(all);
        QVERIFY(all->state().checkable);
        QVERIFY(all->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(view.find<QQuickItem>(u"segment-projects"_s))->state().checked);
    }
};

// Provides main() and runs the class. Because the class with Q_OBJECT is defined in a .cpp file,
// the moc output has to be included after it.
QTEST_MAIN(TestSettingsViews)
#include "tst_SettingsViews.moc"
