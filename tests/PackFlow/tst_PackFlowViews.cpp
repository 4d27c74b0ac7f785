/*
 * Shows PackFlowView in a real window over a Today model and works it with keys and clicks, then
 * checks which items are visible and what the flow and the draft hold. The view is written as a
 * small inline QML document, so a test can choose the start step and add properties such as the
 * leave action. A plain rectangle takes the summary's place and exposes the hooks it is given,
 * through which tests report a submission. A test makes a Screen and must have called load()
 * successfully before it uses flow(), as that reads from the loaded view.
 */
#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/ScreenReader.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/Today/TodayHarness.h"
#include "tests/support/TabWalk.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// Keeps the fixture's catch-up and week set-up, so "catchUp" and "week:stake" are steps a test can
// start from.
TodayResponse openDay()
{
    TodayResponse d = day();
    d.state.kind = DayCard::Kind::none;
    d.state.plan.reset();
    d.sickOptions = QStringList{u"2025-03-04"_s};
    return d;
}

// The flow in a shown window over a Today model; the summary is a plain page that shows its hooks.
struct Screen
{
    // The view fills the window, so the size given here decides between the compact and the wide
    // layout.
    explicit Screen(TodayResponse d, QSize size = QSize(720, 900)) : h(d)
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        window.resize(size);
    }
    // The extra text is pasted into the view's braces and can hold property bindings or new
    // properties. Gives false, with the engine's message logged, if the document doesn't compile
    // or its root can't be created.
    bool load(const QString &start, const QString &extra = QString())
    {
        QQmlComponent component(&engine);
        // Both placeholders are replaced in a single pass, so a percent sign in the extra text
        // isn't taken for a placeholder.
        component.setData((u"import QtQuick\nimport Morvane.PackFlow\n"
                           "PackFlowView { anchors.fill: parent; startStep: \"%1\"; %2\n"
                           "  summary: Component { Rectangle { objectName: \"summaryPage\"; property var hooks: null } } }"_s)
                              .arg(start, extra)
                              .toUtf8(),
                          QUrl(u"qrc:/flow-test.qml"_s));
        if (!component.isReady()) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        // The model is set during creation, so the view doesn't begin with a null model. The
        // returned object belongs to the caller.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties({{u"model"_s, QVariant::fromValue(h.model.get())}})));
        if (!view) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        // Gives `anchors.fill: parent` its parent, and so the view its size. The QObject ownership
        // stays with the unique_ptr.
        view->setParentItem(window.contentItem());
        window.show();
        // Exposure is enough for drawing. The Tab tests also activate the window themselves, as
        // they depend on the keyboard focus.
        return QTest::qWaitForWindowExposed(&window);
    }
    PackFlowState *flow() const { return view->property("flow").value<PackFlowState *>(); }
    // Searches the item tree: delegates of repeaters and loaders have no QObject parent.
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *hit = find(child, name))
                return hit;
        }
        return nullptr;
    }
    // Starts at the window's content item, so items beside the view are found as well, and hidden
    // ones too. A null result therefore means that the item doesn't exist, not just that it is
    // hidden.
    QQuickItem *item(const QString &name) const { return find(window.contentItem(), name); }
    static QQuickItem *findVisible(QQuickItem *root, const QString &name)
    {
        // A hidden item is skipped with its subtree and the search goes on, so a visible item of
        // the same name further on is still found. Opacity isn't looked at.
        if (!root->isVisible())
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *hit = findVisible(child, name))
                return hit;
        }
        return nullptr;
    }
    bool shows(const QString &name) const { return findVisible(window.contentItem(), name); }
    // Null when hidden, so wait for the item with shows() before clicking on its centre.
    QQuickItem *shown(const QString &name) const { return findVisible(window.contentItem(), name); }
    void save(const QString &name)
    {
        QTest::qWait(450); // fades and bounces settle
        const QImage frame = window.grabWindow();
        // The frame is grabbed in any case, so every run draws the page; a picture is written only
        // if this variable names a directory.
        const QString dir = qEnvironmentVariable("MORVANE_PACKFLOW_RENDER_DIR");
        if (!dir.isEmpty())
            frame.save(dir + u"/"_s + name + u".png"_s);
    }

    // The order matters on destruction, which runs from the bottom up: the view goes first, then
    // the window and the engine, and last the harness with the model that the view is bound to.
    TodayHarness h;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

// The flow's pages in the real QML engine, offscreen.
class TestPackFlowViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catchUpPage()
    {
        Screen s(openDay());
        // The leave action gives the first step something to go back to, and so the link its
        // title.
        QVERIFY(s.load(u"catchUp"_s, u"leave: () => {}"_s));
        QCOMPARE(s.item(u"heading"_s)->property("text").toString(), u"Wie lief gestern?"_s);
        QCOMPARE(s.item(u"backLink"_s)->property("title").toString(), u"Zurück zu Heute"_s);
        QVERIFY(s.shows(u"tick92"_s));
        QVERIFY(s.shows(u"deadlineNote"_s));
        QVERIFY(!s.shows(u"skipWeekButton"_s));
        s.save(u"catchup"_s);
        // Return continues from here.
        QTest::keyClick(&s.window, Qt::Key_Return);
        QCOMPARE(s.flow()->step(), PackStep::weekStep(WeekKind::stake));
    }

    void weekPage()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"week:stake"_s));
        QCOMPARE(s.item(u"heading"_s)->property("text").toString(), u"Spielt ihr diese Woche um etwas?"_s);
        QVERIFY(s.shows(u"skipWeekButton"_s));
        QVERIFY(s.shows(u"weekRow0"_s));
        QVERIFY(!s.item(u"weekRow1"_s)); // only this step's question
        QTest::keyClick(&s.window, Qt::Key_Return); // nothing chosen yet: blocked
        QTRY_VERIFY(s.shows(u"openRing0"_s));
        s.save(u"week-blocked"_s);
        // The text field appears once "set" is chosen; until then the question has just its
        // options.
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centreOf(s.shown(u"weekOption0set"_s)));
        QTRY_VERIFY(s.shows(u"weekField0"_s));
        s.save(u"week-set"_s);
    }

    void firstSlotPage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("bar");
        // At 520 wide the page has its bottom bar, at 1200 it has none. The same flag gives the
        // footer's visibility while the field is focused.
        QTest::addRow("compact") << QSize(520, 900) << true;
        QTest::addRow("wide") << QSize(1200, 900) << false;
    }
    void firstSlotPage()
    {
        QFETCH(QSize, size);
        QFETCH(bool, bar);
        Screen s(openDay(), size);
        QVERIFY(s.load(u"main:0"_s, u"freiAction: () => {}; sickAction: () => {}"_s));
        // Compares the end only and leaves open how the greeting before the name begins.
        QVERIFY(s.item(u"heading"_s)->property("text").toString().endsWith(u" Lena. Was ist heute das Wichtigste?"_s));
        QVERIFY(s.shows(u"doubleNote"_s));
        QVERIFY(s.shows(u"chip1"_s));
        QCOMPARE(s.shows(u"bottomBar"_s), bar);
        QTRY_VERIFY(s.item(u"slotField0"_s)->hasActiveFocus()); // the step task focuses the field
        // Compact pages hide the footer while the field is focused; wide ones keep it.
        QCOMPARE(s.shows(u"freiButton"_s), !bar);
        // Taking the focus away brings the compact page's footer back. On the wide page it was
        // visible all along, so the check below holds for both.
        s.item(u"slotField0"_s)->setFocus(false);
        QTRY_VERIFY(s.shows(u"freiButton"_s));
        QVERIFY(s.shows(u"sickButton"_s));
        // The row's name keeps the two pictures apart: slot0-compact and slot0-wide.
        s.save(u"slot0-"_s + QLatin1String(QTest::currentDataTag()));
    }

    // Under the guard the flow has no day off or sickness of its own: the footer holds no row
    // on the first slot, and the host's footer view stands last on the page.
    void guardMode()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"main:0"_s, u"guardMode: true; footer: Component { Rectangle { objectName: \"hostFooter\"; height: 20 } }"_s));
        QTRY_VERIFY(s.item(u"slotField0"_s)->hasActiveFocus());
        // A focused field can hide the footer's buttons by itself, so their absence would prove
        // nothing about the guard while the field has the focus.
        s.item(u"slotField0"_s)->setFocus(false);
        QVERIFY(!s.shows(u"freiButton"_s));
        QVERIFY(!s.shows(u"sickButton"_s));
        QVERIFY(s.shows(u"hostFooter"_s));
        s.flow()->goTo(u"main:1"_s);
        QTRY_VERIFY(s.item(u"slotField1"_s)->hasActiveFocus());
        s.item(u"slotField1"_s)->setFocus(false);
        QTRY_VERIFY(s.shows(u"onlyTodayButton"_s));
    }

    // Ctrl+2 stores the second chip's title and moves on; Ctrl+[ comes back.
    void keyboardPicksAChip()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"main:0"_s));
        QTRY_VERIFY(s.item(u"slotField0"_s)->hasActiveFocus());
        // The second chip is at index 1, so the fixture must offer at least two for slot 0.
        const QString second = s.flow()->chipsFor(0).at(1).title;
        QTest::keyClick(&s.window, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(s.h.model->draft().mains.at(0), second);
        QCOMPARE(s.flow()->step(), PackStep::mainStep(1));
        // The focus arrives some time after the step change. Waiting for it makes sure the next
        // shortcut is sent with the keyboard inside the flow.
        QTRY_VERIFY(s.item(u"slotField1"_s)->hasActiveFocus());
        QTest::keyClick(&s.window, Qt::Key_BracketLeft, Qt::ControlModifier);
        QCOMPARE(s.flow()->step(), PackStep::mainStep(0));
        QTRY_COMPARE(s.item(u"slotField0"_s)->property("text").toString(), second);
    }

    // A slot step by keyboard alone: Tab leaves the field (no tab character goes into the
    // title) and reaches every control of the page in reading order (the buttons under the
    // field, then from the top: back link, chips, "Alle"), round to the field again; a pasted
    // tab becomes a space.
    void slotStepByTab_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("stops");
        // Stops are object names, or the title where a control is listed by that, in the order Tab
        // should reach them. The field itself isn't listed; the test checks for it at the end of
        // the walk.
        QTest::addRow("first slot") << u"main:0"_s << u"freiAction: () => {}; sickAction: () => {}"_s
                                    << QStringList{u"continueButton"_s, u"freiButton"_s, u"sickButton"_s,
                                                   u"Zurück"_s, u"chip1"_s, u"chip2"_s, u"allButton"_s};
        QTest::addRow("guard's second slot")
            << u"main:1"_s << u"guardMode: true"_s
            << QStringList{u"continueButton"_s, u"onlyTodayButton"_s, u"Zurück"_s, u"chip1"_s, u"allButton"_s};
    }
    void slotStepByTab()
    {
        QFETCH(QString, start);
        QFETCH(QString, extra);
        QFETCH(QStringList, stops);
        Screen s(openDay(), QSize(520, 900));
        QVERIFY(s.load(start, extra));
        s.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        // The slot is the key's last character: "main:1" gives 1, and the field is slotField1.
        // This works for single digits, which is enough for three slots.
        const int slot = start.back().digitValue();
        QQuickItem *field = s.item(u"slotField%1"_s.arg(slot));
        QTRY_VERIFY(field->hasActiveFocus());
        for (const char c : QByteArrayLiteral("Lauf"))
            QTest::keyClick(&s.window, c);
        // The draft must still read "Lauf" afterwards: Tab moves the focus and leaves no character
        // in the title.
        QTest::keyClick(&s.window, Qt::Key_Tab);
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(s.h.model->draft().mains.at(slot), u"Lauf"_s);
        // Back into the field, so that the walk starts there.
        QTest::keyClick(&s.window, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(field->hasActiveFocus());

        const TabWalk walk = TabWalk::run(&s.window);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // The walk began in the field, so a chain that comes round has the field as its last stop.
        QCOMPARE(walk.names().last(), field->objectName());
        // The fault is a description, empty when the order is right, so it serves as the check and
        // as the failure message.
        QVERIFY2(walk.orderFault(stops).isEmpty(), qPrintable(walk.orderFault(stops)));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));
        QCOMPARE(s.h.model->draft().mains.at(slot), u"Lauf"_s);

        // Setting the property goes past the key handling, so this tests the cleaning of the text
        // itself: "Laufen\tgehen" is stored as "Laufen gehen".
        field->setProperty("text", u"Laufen\tgehen"_s); // as a paste leaves it
        QCOMPARE(s.h.model->draft().mains.at(slot), u"Laufen gehen"_s);
    }

    // The other question pages by keyboard: every answer, link and button is a Tab stop in
    // reading order, scrolled into view, and the chain comes round.
    void questionPagesByTab_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("stops");
        QTest::addRow("catch-up") << u"catchUp"_s
                                  << QStringList{u"Zurück zu Heute"_s, u"tick91"_s, u"tick92"_s, u"continueButton"_s};
        QTest::addRow("week set-up") << u"week:stake"_s
                                     << QStringList{u"weekOption0set"_s, u"weekOption0none"_s, u"continueButton"_s,
                                                    u"skipWeekButton"_s};
    }
    void questionPagesByTab()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, stops);
        // Lower than the other pages, so stops further down may have to be scrolled into view;
        // allVisible() below tells whether they were.
        Screen s(openDay(), QSize(520, 640));
        QVERIFY(s.load(start, u"leave: () => {}"_s));
        s.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        const TabWalk walk = TabWalk::run(&s.window);
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QVERIFY2(walk.orderFault(stops).isEmpty(), qPrintable(walk.orderFault(stops)));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));
    }

    // Ctrl+1 belongs to the chips only while the flow has the keyboard.
    void chipKeysNeedTheKeyboard()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"main:0"_s));
        QTRY_VERIFY(s.item(u"slotField0"_s)->hasActiveFocus());
        QVERIFY(s.view->property("takesChipKeys").toBool());
        // A bare item stands for anything else in the window that can take the keyboard. Declared
        // after the Screen, it is destroyed before the window it belongs to.
        QQuickItem elsewhere(s.window.contentItem());
        elsewhere.forceActiveFocus();
        QVERIFY(elsewhere.hasActiveFocus());
        QTest::keyClick(&s.window, Qt::Key_1, Qt::ControlModifier);
        // The shortcut was pressed on a page that has chips, so an empty slot shows that the flow
        // let it pass.
        QCOMPARE(s.h.model->draft().mains.at(0), QString());
    }

    // "Alle 3" opens the sheet; a pick fills the slot and, once the sheet closed, moves on.
    void pickSheet()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"main:1"_s));
        QTRY_VERIFY(s.item(u"slotField1"_s)->hasActiveFocus());
        s.item(u"slotField1"_s)->setFocus(false);
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centreOf(s.shown(u"allButton"_s)));
        QTRY_VERIFY(s.shows(u"row0"_s));
        // The sheet's first row and the first suggestion title are the same entry, which the draft
        // is compared with after the click.
        const QString first = s.flow()->suggestionTitles().value(0);
        QVERIFY(!first.isEmpty());
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centreOf(s.shown(u"row0"_s)));
        // Retried because the step changes only after the sheet has closed. By then the draft is
        // filled and no slot is being picked for, so the lines below need no waiting.
        QTRY_COMPARE(s.flow()->step(), PackStep::mainStep(2));
        QCOMPARE(s.h.model->draft().mains.at(1), first);
        QCOMPARE(s.flow()->pickingFor(), -1);
    }

    void staleTitleShowsItsRow()
    {
        Screen s(openDay());
        QVERIFY(s.load(u"main:0"_s));
        // Set through the model and not typed: the row has to follow the draft, wherever the title
        // came from.
        s.h.model->setMain(0, u"Steuererklärung abschicken"_s);
        QTRY_VERIFY(s.shows(u"staleRow"_s));
        s.save(u"slot0-stale"_s);
        QTest::mouseClick(&s.window, Qt::LeftButton, {}, centreOf(s.shown(u"keepButton"_s)));
        QTRY_VERIFY(!s.shows(u"staleRow"_s));
    }

    void reveal()
    {
        Screen s(openDay());
        // The extra text declares a property on the view itself, so the action written in QML can
        // leave a mark that the test reads from C++.
        QVERIFY(s.load(u"summary"_s, u"leave: () => { didLeave = true }; property bool didLeave: false"_s));
        QTRY_VERIFY(s.item(u"summaryPage"_s));
        // The summary component must have been handed the flow's hooks, as they are its way to
        // report a submission.
        QVERIFY(s.item(u"summaryPage"_s)->property("hooks").value<PackFlowHooks *>());
        s.flow()->hooks()->submitted();
        QTRY_VERIFY(s.shows(u"packReveal"_s));
        QCOMPARE(s.item(u"revealHeading"_s)->property("text").toString(), u"Jonas packt heute"_s);
        QVERIFY(!s.item(u"revealCard0"_s)); // the first card comes after 0.25 s
        // The third card is the last, so the picture below shows the full reveal.
        QTRY_VERIFY(s.item(u"revealCard2"_s));
        s.save(u"reveal"_s);
        QTest::keyClick(&s.window, Qt::Key_Return);
        QVERIFY(s.view->property("didLeave").toBool());
    }

    // With a screen reader listening every card is there at once, to be read as one list.
    void revealWithAScreenReader()
    {
        ScreenReader::shared().setActive(true);
        // The screen reader object is shared by the process, and a failing QVERIFY returns early.
        // The guard switches it off again on every way out, so later tests aren't affected.
        const auto restore = qScopeGuard([] { ScreenReader::shared().setActive(false); });
        Screen s(openDay());
        QVERIFY(s.load(u"summary"_s));
        QTRY_VERIFY(s.item(u"summaryPage"_s));
        s.flow()->hooks()->submitted();
        QTRY_VERIFY(s.shows(u"packReveal"_s));
        // Checked without retrying: the cards must be there as soon as the reveal is, while
        // reveal() has to wait for its first one.
        QVERIFY(s.item(u"revealCard0"_s));
        QVERIFY(s.item(u"revealCard2"_s));
    }
};

// The tests open windows, so they need the GUI application that this macro creates.
QTEST_MAIN(TestPackFlowViews)
#include "tst_PackFlowViews.moc"
