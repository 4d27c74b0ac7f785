// The stale-item row and the pick sheet in the real QML engine, offscreen. With
// MORVANE_PLANNING_RENDER_DIR set, the frames are saved there as PNG.

#include "Morvane/Brand/BrandQml.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/support/TabWalk.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the stale-item row and the pick sheet with real mouse and key events and reads the
// outcome back from QML properties. Each page's root collects what the controls signal, as a
// string of answers or a list of picked titles, and the tests compare that record with the input
// they sent. Sheet tests load a page, open the sheet and wait until it reports itself opened
// before they look up items or send input. Items are looked up by object name, through the object
// tree or the visual tree depending on how they were created.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)

namespace {

// Does nothing when the variable is unset, so ordinary runs write no files. A failed save marks
// the running test as failed, but the QVERIFY returns only from this helper and the caller carries
// on.
void saveFrame(ViewHarness &h, const QString &name)
{
    const QString dir = qEnvironmentVariable("MORVANE_PLANNING_RENDER_DIR");
    if (!dir.isEmpty())
        QVERIFY(h.grab().save(dir + u'/' + name + u".png"_s));
}

// An item of the visual tree below `root` (delegates have no object parent to search).
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    // Depth first: a child's own name is tested before its descendants, and the first match wins.
    // `root` itself is never tested, so a search for the root's own name finds only an item below
    // it.
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Collects the text of the visible Text items below `root`. The class name must match exactly, so
// a QML type that extends Text with properties of its own, and so gets a generated class name, is
// left out. isVisible() also takes hidden ancestors into account.
QStringList texts(QQuickItem *root)
{
    QStringList result;
    const auto items = root->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (item->isVisible() && item->metaObject()->className() == QByteArrayLiteral("QQuickText"))
            result.append(item->property("text").toString());
    }
    return result;
}

// The sheet over a page; `titles` and the rest are QML expressions.
QByteArray sheetPage(const QByteArray &properties, int scheme = BrandObject::Light)
{
    // `properties` is pasted into the PickSheet body as QML source, so it can set several
    // properties, separated by semicolons or line breaks. The scheme number goes in twice, for the
    // page background and for the sheet, to keep the two matching. Each pick assigns a new array
    // made by concat, because pushing into the old one would not notify bindings on `picks`.
    return R"(
import QtQuick
import Morvane.Brand
import Morvane.Planning
Rectangle {
    width: 640; height: 720
    color: Brand.colors()" + QByteArray::number(scheme) + R"().bg
    property var picks: []
    property alias sheet: sheet
    PickSheet {
        id: sheet
        objectName: "sheet"
        colorScheme: )" + QByteArray::number(scheme) + R"(
        title: "Alle Todos"
        )" + properties + R"(
        onPick: title => parent.picks = parent.picks.concat([title])
    }
})";
}

} // namespace

class TestPlanningSheets : public QObject
{
    Q_OBJECT

    QObject *openSheet(ViewHarness &h, QQuickItem *root)
    {
        auto *sheet = root->property("sheet").value<QObject *>();
        if (!sheet)
            return nullptr;
        // open() only starts the opening, so the wait runs the event loop until `opened` is true.
        // Callers get null if the page has no sheet or the wait times out, and must check for it.
        QMetaObject::invokeMethod(sheet, "open");
        if (!QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }))
            return nullptr;
        Q_UNUSED(h);
        return sheet;
    }
    QQuickItem *sheetItem(QObject *sheet, const QString &name)
    {
        // The sheet's object tree is searched first, then that of its content item, for items
        // parented there instead. The result is null when neither holds the name.
        if (auto *item = sheet->findChild<QQuickItem *>(name))
            return item;
        auto *content = sheet->property("contentItem").value<QQuickItem *>();
        return content ? content->findChild<QQuickItem *>(name) : nullptr;
    }

private Q_SLOTS:
    void staleRowAsksAndAnswers()
    {
        ViewHarness h(QSize(500, 200));
        // The spy has to exist before the page loads, otherwise an announcement made while the row
        // is being created would go uncounted. The announcer is a shared instance, and the spy
        // counts only what is emitted after this line.
        QSignalSpy announced(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
        QQuickItem *root = h.load(R"(
import QtQuick
import Morvane.Planning
Item {
    width: 500; height: 200
    property string answers
    StaleDecisionRow {
        objectName: "row"; width: 460; x: 20; y: 20
        title: "Steuer <b>machen</b>"; days: 1
        onSplit: parent.answers += "s"; onDrop: parent.answers += "d"; onKeep: parent.answers += "k"
    }
})");
        QVERIFY(root);
        auto *row = h.find(root, u"row"_s);
        // One day still reads "1 Tagen": the wording has no singular form.
        QCOMPARE(findItem(row, u"question"_s)->property("text").toString(), u"Seit 1 Tagen offen. Was machst du damit?"_s);
        QTRY_COMPARE(announced.count(), 1);
        // The title's markup has to reach the announcement unchanged, tags included.
        QCOMPARE(announced.at(0).at(0).toString(),
                 u"„Steuer <b>machen</b>“ ist seit 1 Tagen offen. Aufteilen, streichen oder behalten?"_s);

        const QStringList names{u"splitButton"_s, u"dropButton"_s, u"keepButton"_s};
        const QStringList titles{u"Aufteilen"_s, u"Streichen"_s, u"Behalten"_s};
        // Starting at -1 lets the first button sit at x = 0. After that each button must start
        // further right than the one before it.
        qreal lastX = -1;
        for (int i = 0; i < 3; ++i) {
            auto *button = findItem(row, names[i]);
            QVERIFY(button);
            QCOMPARE(button->property("title").toString(), titles[i]);
            QVERIFY(button->x() > lastX); // one row
            lastX = button->x();
            QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(button));
        }
        // Each handler appends its own letter, so "sdk" shows that every button fired exactly
        // once, in click order, and triggered no other answer.
        QCOMPARE(root->property("answers").toString(), u"sdk"_s);
        saveFrame(h, u"stale-row"_s);

        // At accessibility text sizes the same buttons stack in a column.
        QQuickItem *split = findItem(row, u"splitButton"_s);
        row->setProperty("textScale", 2.5);
        // Equal x together with a larger y is what makes a column. The pointer comparison that
        // follows shows that the split button was moved and not created anew, so references to it
        // stay valid across the change of layout.
        QTRY_COMPARE(findItem(row, u"keepButton"_s)->x(), split->x());
        QCOMPARE(findItem(row, u"splitButton"_s), split);
        QVERIFY(findItem(row, u"keepButton"_s)->y() > split->y());

        // Coming into view again speaks again.
        row->setVisible(false);
        row->setVisible(true);
        // The count was 1 after loading, so hiding and showing the row must add exactly one
        // announcement.
        QTRY_COMPARE(announced.count(), 2);
    }

    void searchFieldFromNineTitles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("alwaysSearches");
        QTest::addColumn<bool>("shown");
        // The three rows pin the threshold from both sides: 8 titles hide the search box, 9 show
        // it, and `alwaysSearches` shows it even with 8.
        QTest::addRow("8") << 8 << false << false;
        QTest::addRow("9") << 9 << false << true;
        QTest::addRow("8, always") << 8 << true << true;
    }
    void searchFieldFromNineTitles()
    {
        QFETCH(int, count);
        QFETCH(bool, alwaysSearches);
        QFETCH(bool, shown);
        ViewHarness h(QSize(640, 720));
        // Builds the titles in QML: a count of 8 gives "Titel 0" to "Titel 7".
        QQuickItem *root = h.load(sheetPage("titles: Array.from({length: " + QByteArray::number(count)
                                            + "}, (_, i) => 'Titel ' + i); alwaysSearches: "
                                            + (alwaysSearches ? "true" : "false")));
        QVERIFY(root);
        QObject *sheet = openSheet(h, root);
        QVERIFY(sheet);
        QCOMPARE(sheetItem(sheet, u"searchBox"_s)->isVisible(), shown);
    }

    void searchPicksAndCloses()
    {
        ViewHarness h(QSize(640, 720));
        // Nine titles are enough for the search field to appear without `alwaysSearches`. Only the
        // first two have a source, which the check on the third row depends on.
        QQuickItem *root = h.load(sheetPage(R"(
        titles: ["Ärztin anrufen", "Arzttermin", "Bad putzen", "Brot", "Keller", "Müll", "Post", "Rad", "Zoo"]
        sources: ["Von gestern übrig", "Erinnerung"])"));
        QVERIFY(root);
        QObject *sheet = openSheet(h, root);
        QVERIFY(sheet);
        QQuickItem *list = sheetItem(sheet, u"list"_s);
        QTRY_COMPARE(list->property("count").toInt(), 9);
        QCOMPARE(sheetItem(sheet, u"subline"_s)->property("text").toString(), u"Tippe an, was in dein Pack soll."_s);
        QQuickItem *field = sheetItem(sheet, u"searchField"_s);
        saveFrame(h, u"pick-sheet-light"_s);

        // A shorter list of sources: the third row has none, and reads as its title alone.
        QQuickItem *third = nullptr;
        // Rows are created by the list in its own time, so the lookup is repeated inside the macro
        // until it yields an item.
        QTRY_VERIFY((third = findItem(list, u"row2"_s)));
        QVERIFY(!texts(third).contains(QString()));
        QCOMPARE(texts(third), QStringList{u"Bad putzen"_s});

        field->forceActiveFocus();
        // "ARZT" must match both "Ärztin anrufen" and "Arzttermin", so the search ignores case and
        // treats Ä as A. The other seven titles drop out.
        for (const char c : QByteArray("ARZT")) QTest::keyClick(&h.window(), c);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QQuickItem *first = nullptr;
        // Waits for the text as well as the name, because a row0 already existed before filtering.
        // The click further down needs the position of the row that now shows this title.
        QTRY_VERIFY((first = findItem(list, u"row0"_s)) && texts(first).contains(u"Ärztin anrufen"_s));

        // Return belongs to the search field while it has the focus: the sheet stays.
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QVERIFY(sheet->property("opened").toBool());

        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(first));
        QCOMPARE(root->property("picks").toStringList(), QStringList{u"Ärztin anrufen"_s});
        QVERIFY(sheet->property("visible").toBool()); // a pick leaves it open

        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(sheetItem(sheet, u"doneButton"_s)));
        QTRY_VERIFY(!sheet->property("visible").toBool());

        // Opened anew, the search starts empty.
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(sheet->property("query").toString(), QString());
        // The full count of 9 shows that the filter was reset along with the query text.
        QCOMPARE(list->property("count").toInt(), 9);
        // Without the search field's focus, Return is "Fertig".
        sheetItem(sheet, u"content"_s)->forceActiveFocus();
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // The sheet by keyboard alone, in a window lower than its list: it takes the keyboard from
    // the button that opened it, Tab walks the search field, every row and "Fertig" without
    // leaving the sheet, each scrolled into view, Space on a row picks it, and Escape gives the
    // keyboard back to the opener.
    void pickSheetByTab()
    {
        ViewHarness h(QSize(640, 480));
        QQuickItem *root = h.load(R"(
import QtQuick
import Morvane.Brand
import Morvane.Planning
Rectangle {
    width: 640; height: 480
    property var picks: []
    property alias sheet: sheet
    ChunkyButtonStyle { objectName: "opener"; x: 20; y: 20; width: 200; text: "Alle 12"; onClicked: sheet.open() }
    PickSheet {
        id: sheet
        title: "Alle Todos"
        titles: Array.from({length: 12}, (_, i) => "Titel " + i)
        onPick: title => parent.picks = parent.picks.concat([title])
    }
})");
        QVERIFY(root);
        // An item gets active focus only in an active window, so the focus checks and key presses
        // below depend on this wait.
        h.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window()));
        auto *sheet = root->property("sheet").value<QObject *>();
        QQuickItem *opener = h.find(root, u"opener"_s);
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(!opener->hasActiveFocus());
        // The content item's parent encloses the whole sheet, so being below it is the test for
        // focus staying inside.
        QQuickItem *frame = sheet->property("contentItem").value<QQuickItem *>()->parentItem();

        const TabWalk walk = TabWalk::run(&h.window());
        // The walk has to come back round to where it began. If it does not, the message lists the
        // stops it made.
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // The expected order has 14 stops: the search field, row0 to row11 and the done button.
        QStringList expected{u"searchField"_s};
        for (int i = 0; i < 12; ++i)
            expected << u"row%1"_s.arg(i);
        expected << u"doneButton"_s;
        QVERIFY2(walk.orderFault(expected).isEmpty(), qPrintable(walk.orderFault(expected)));
        for (const TabWalk::Stop &stop : walk.stops) {
            // Rows scrolled far out of view are gone by now.
            QVERIFY2(!stop.item || frame->isAncestorOf(stop.item), qPrintable(stop.name + u" is outside the sheet"_s));
        }
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        // Tabs on until the last row has focus. The limit of 20 is more than one round of the 14
        // expected stops, and it keeps the loop from running forever if row11 is never reached.
        for (int press = 0; press < 20 && h.window().activeFocusItem()->objectName() != u"row11"_s; ++press)
            QTest::keyClick(&h.window(), Qt::Key_Tab);
        QTest::keyClick(&h.window(), Qt::Key_Space);
        // Rows count from 0, so row11 is the twelfth title, "Titel 11".
        QCOMPARE(root->property("picks").toStringList(), QStringList{u"Titel 11"_s});
        QTest::keyClick(&h.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QTRY_VERIFY(opener->hasActiveFocus());
    }

    void fullSheetDisablesRows_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addRow("light") << int(BrandObject::Light);
        QTest::addRow("dark") << int(BrandObject::Dark);
    }
    void fullSheetDisablesRows()
    {
        QFETCH(int, scheme);
        ViewHarness h(QSize(640, 720));
        // A prompt is set together with `isFull` to show which one wins: the subline must report
        // the full state and not "Was noch?".
        QQuickItem *root = h.load(sheetPage(R"(
        titles: ["Bad putzen", "Brot"]; sources: ["Von gestern übrig", "Erinnerung, fällig heute"]
        isFull: true; prompt: "Was noch?")", scheme));
        QVERIFY(root);
        QObject *sheet = openSheet(h, root);
        QVERIFY(sheet);
        QCOMPARE(sheetItem(sheet, u"subline"_s)->property("text").toString(), u"Alle drei Felder sind schon voll."_s);
        QQuickItem *list = sheetItem(sheet, u"list"_s);
        QTRY_COMPARE(list->property("count").toInt(), 2);
        QQuickItem *first = nullptr;
        QTRY_VERIFY((first = findItem(list, u"row0"_s)));
        QVERIFY(!first->isEnabled());
        // The click lands on the disabled row itself, so the empty list of picks shows that the
        // row ignores input and does not merely look disabled.
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(first));
        QCOMPARE(root->property("picks").toStringList(), QStringList());
        // The data tag keeps the two frames apart, as pick-sheet-full-light and
        // pick-sheet-full-dark.
        saveFrame(h, u"pick-sheet-full-"_s + QLatin1String(QTest::currentDataTag()));

        // Nothing matches: "Nichts gefunden."
        sheet->setProperty("query", u"Keller"_s);
        // Sets the query directly instead of typing it, as two titles are too few for the search
        // field to show. Neither title contains "Keller", so the list empties.
        QTRY_COMPARE(list->property("count").toInt(), 0);
        QVERIFY(sheetItem(sheet, u"nothingFound"_s)->isVisible());
    }
};

QTEST_MAIN(TestPlanningSheets)
#include "tst_PlanningSheets.moc"
