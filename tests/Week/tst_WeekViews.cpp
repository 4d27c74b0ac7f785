/*
 * Loads the week card, the summary rows and the week screen in a real window and checks them by
 * mouse, by keyboard and by pixel. Each view test builds a harness, loads a small QML snippet,
 * sets its data and finds items by object name among the visible ones. The card gets a
 * TodayResponse through its today property and reports back through signals; the screen fetches
 * its week from the fake backend through a client, so the reply has to be registered before the
 * view loads. Fixed waits let layouts and entrances finish before a click or a picture depends on
 * positions.
 */
#include "Morvane/Week/WeekBlockState.h"
#include "Morvane/Week/WeekScreenState.h"
#include "TestSupport.h"
#include "tests/Backend/ClientHarness.h"
#include "tests/Brand/TableLoader.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/support/QueuedTurn.h"
#include "tests/support/RingCheck.h"
#include "tests/support/TabWalk.h"
#include "Morvane/Brand/PictureView.h"
#include "tests/Today/TodayHarness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// Returns the first visible item of that name, depth first. A hidden parent hides its subtree from
// the search, so a null result serves as the proof that something is not on show. The root must
// not be null, which matters where calls are nested to look inside a card.
QQuickItem *shown(QQuickItem *root, const QString &name)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *hit = shown(child, name))
            return hit;
    }
    return nullptr;
}

// A settled week: the stake accepted, the shared task finished, one stake owed.
TodayResponse settledDay()
{
    // Changes a copy of the fixture day. It relies on the fixture having a shared task and at
    // least one open stake, since both are dereferenced without a check. After the last stake is
    // removed, quietAndSettledCards still finds chip-owes:31.
    TodayResponse d = TodayTest::day();
    d.stakePending.reset();
    d.sharedTaskPending.reset();
    d.sharedTask->me = true;
    d.sharedTask->completed = true;
    d.openStakes->removeLast();
    return d;
}

// The fixture week with `weeks` finished weeks before the running one.
QByteArray longHistory(int weeks)
{
    QJsonObject root = QJsonDocument::fromJson(TestSupport::fixture(u"week.json"_s)).object();
    QJsonObject overview = root.value(u"overview"_s).toObject();
    // Keeps just the first entry of the fixture, the running week, so longHistory(0) gives a
    // history with no finished week in it.
    QJsonArray history{overview.value(u"history"_s).toArray().first()};
    QDate start(2025, 2, 24);
    const QStringList results{u"Sieg"_s, u"Niederlage"_s, u"Unentschieden"_s};
    for (int i = 0; i < weeks; ++i) {
        // Weeks run backwards from the start date: i = 0 gives 2025-02-24, i = 1 gives 2025-02-17.
        // Own points stay within 10 to 32 and the partner's within 14 to 30. The result goes
        // through its three values by index alone and is not worked out from the points.
        history.append(QJsonObject{{u"own"_s, 10 + i % 23}, {u"partner"_s, 30 - i % 17},
                                   {u"weekKey"_s, start.addDays(-7 * i).toString(Qt::ISODate)},
                                   {u"result"_s, results.at(i % 3)}});
    }
    overview.insert(u"history"_s, history);
    // The record belongs to the fixture's own weeks and would not fit the generated ones.
    // weekScreen still expects the record card for 40 weeks, so the card must not depend on this
    // field.
    overview.remove(u"record"_s);
    root.insert(u"overview"_s, overview);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Whether `item` is the popup `popup` or lies inside it (its content hangs under the popup's own
// item).
bool insidePopup(const QObject *popup, const QQuickItem *item)
{
    // A popup is not an item itself, so the test goes through its content item's parent. The
    // result is false while there is no content item or no focused item, which lets a caller poll
    // it with QTRY_VERIFY. The popup must not be null.
    auto *content = popup->property("contentItem").value<QQuickItem *>();
    const QQuickItem *frame = content ? content->parentItem() : nullptr;
    return frame && item && (frame == item || frame->isAncestorOf(item));
}

// The week card of the fixture day in a shown, active window; nothing has the keyboard yet.
QQuickItem *activeCard(ViewHarness &h)
{
    // Returns null both when the QML fails to load and when the window does not become active in
    // time. Callers check the result before sending keys, because active focus needs an active
    // window.
    QQuickItem *card = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Brand\nimport Morvane.Week\n"
                                                "WeekBlock { x: 16; y: 16; width: 388 }"));
    if (!card)
        return nullptr;
    card->setProperty("today", QVariant::fromValue(TodayTest::day()));
    // Activation is a request to the window system and takes effect later, hence the wait that
    // follows.
    h.window().requestActivate();
    return QTest::qWaitForWindowActive(&h.window()) ? card : nullptr;
}

void save(ViewHarness &h, const QString &name)
{
    // Pictures are written only when the variable names a directory; an ordinary run skips the
    // grab.
    if (const QString dir = qEnvironmentVariable("MORVANE_WEEK_RENDER_DIR"); !dir.isEmpty())
        h.grab().save(dir + u'/' + name + u".png"_s);
}

} // namespace

// The week card and the week screen in the real engine, light and dark.
class TestWeekViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the locale before any view exists, so dates and numbers are formatted alike on each
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void weekCard_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("width");
        QTest::addRow("light, compact") << 0 << 420;
        // The width also picks the layout: 760 reaches the limit of 600 and gives width class 1,
        // while 420 gives 0.
        QTest::addRow("dark, wide") << 1 << 760;
    }
    void weekCard()
    {
        QFETCH(int, scheme);
        QFETCH(int, width);
        ViewHarness h(QSize(width, 900));
        h.window().setColor(scheme ? QColor(u"#1c1b22"_s) : QColor(u"#f7f3ec"_s));
        QQuickItem *card = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Brand\nimport Morvane.Week\n"
                                                    "WeekBlock { x: 16; y: 16 }"));
        QVERIFY(card);
        // Leaves 16 on either side: a window of 420 gives a card of 388.
        card->setWidth(width - 32);
        card->setProperty("colorScheme", scheme);
        card->setProperty("widthClass", width >= 600 ? 1 : 0);
        card->setProperty("today", QVariant::fromValue(TodayTest::day()));
        // The signals are declared in QML and have no C++ member to point at, so the spies use the
        // string form. The signature must match exactly, or the spy is invalid and counts nothing.
        QSignalSpy answers(card, SIGNAL(answer(int, bool)));
        QSignalSpy thanks(card, SIGNAL(thanks(QVariant)));
        QQuickItem *root = h.window().contentItem();

        // Proposals both ways: the own one as a chip, the partner's as a card.
        QTRY_VERIFY(shown(root, u"chip-stakePending"_s));
        QVERIFY(shown(root, u"chip-stake"_s));
        QVERIFY(shown(root, u"card-sharedProposal"_s));
        QVERIFY(shown(root, u"card-owed:35"_s));
        QTest::qWait(100); // the columns settle
        // The data tag becomes part of a file name: "light, compact" turns into "light-compact".
        save(h, u"week-card-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));

        // "Jetzt antworten" opens the answer dialog with its title; "Ablehnen" answers no.
        QQuickItem *answer = shown(shown(root, u"card-sharedProposal"_s), u"cardButton"_s);
        QVERIFY(answer);
        // The click sets the state's dialog at once, so that is compared directly; the popup
        // itself appears later and is waited for.
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(answer));
        auto *state = card->property("state").value<WeekBlockState *>();
        QCOMPARE(state->dialog(), int(WeekBlockState::AnswerDialog));
        QTRY_VERIFY(shown(root, u"dialogButton1"_s));
        // A click during the popup's entrance can miss its button: wait until it has opened.
        QObject *dialog = card->findChild<QObject *>(u"weekDialog"_s);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::qWait(600); // and its buttons have come in
        QCOMPARE(shown(root, u"dialogTitle"_s)->property("text").toString(), u"Gemeinsamer Task: Zusammen neu kochen"_s);
        save(h, u"week-dialog-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(shown(root, u"dialogButton1"_s)));
        QTRY_COMPARE(answers.count(), 1);
        // Argument 1 is the yes or no. Button 1 declines and button 0 accepts, as the double-click
        // test shows from the other side.
        QCOMPARE(answers.at(0).at(1).toBool(), false);
        QTRY_VERIFY(!shown(root, u"dialogTitle"_s));

        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(shown(shown(root, u"card-owed:35"_s), u"cardButton"_s)));
        QCOMPARE(thanks.count(), 1);

        // Busy: the card's buttons do nothing.
        card->setProperty("busy", true);
        // The same click produced a signal immediately a few lines above, so a count that is still
        // 1 right afterwards shows that busy blocked it.
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(shown(shown(root, u"card-owed:35"_s), u"cardButton"_s)));
        QCOMPARE(thanks.count(), 1);
    }

    // The week card by keyboard alone: Tab reaches its chips and its cards' buttons, each in
    // view. Return on a chip or a button opens its dialog with the keyboard inside; Tab walks the
    // dialog's buttons and never leaves it; Escape closes it and gives the keyboard back to the
    // control that opened it; Return on a dialog's button chooses it.
    void dialogsByKeyboard_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("control"); // the holder's button; empty: the holder itself
        QTest::addColumn<int>("dialog");
        QTest::addRow("own proposal's chip") << u"chip-stakePending"_s << QString() << int(WeekBlockState::WithdrawStakeDialog);
        // The partner's card is not pressed itself; its inner button is, so the control column
        // names it. The chip row leaves that column empty because the chip is its own control.
        QTest::addRow("partner's proposal") << u"card-sharedProposal"_s << u"cardButton"_s << int(WeekBlockState::AnswerDialog);
    }
    void dialogsByKeyboard()
    {
        QFETCH(QString, holder);
        QFETCH(QString, control);
        QFETCH(int, dialog);
        ViewHarness h(QSize(420, 900));
        QQuickItem *card = activeCard(h);
        QVERIFY(card);
        QQuickItem *root = h.window().contentItem();
        QTRY_VERIFY(shown(root, holder));
        QTest::qWait(100); // the columns settle
        QQuickItem *opener = control.isEmpty() ? shown(root, holder) : shown(shown(root, holder), control);
        QVERIFY(opener);

        // Walks the card before a dialog exists, so the stops found here belong to the card alone.
        const TabWalk cardWalk = TabWalk::run(&h.window());
        QVERIFY2(cardWalk.cycles, qPrintable(cardWalk.names().join(u", ")));
        for (const QString &name : {u"chip-stakePending"_s, u"card-sharedProposal"_s, u"card-owed:35"_s})
            QVERIFY2(cardWalk.reaches(shown(root, name)), qPrintable(name + u" in "_s + cardWalk.names().join(u", ")));
        QVERIFY2(cardWalk.allVisible(), qPrintable(cardWalk.hidden().join(u", ")));

        auto *state = card->property("state").value<WeekBlockState *>();
        QSignalSpy answers(card, SIGNAL(answer(int, bool)));
        // The walk may have left the focus anywhere, so it is placed anew. The Tab reason makes it
        // count as keyboard focus, as if the user had tabbed there.
        opener->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QCOMPARE(state->dialog(), dialog);
        // The dialog is made when the card first asks for it.
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = card->findChild<QObject *>(u"weekDialog"_s)));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The focus must have moved into the popup before the second walk starts, or the walk
        // would begin on the card behind it.
        QTRY_VERIFY(insidePopup(sheet, h.window().activeFocusItem()));
        const TabWalk walk = TabWalk::run(&h.window());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        QVERIFY2(walk.has(u"dialogButton0"_s) && walk.has(u"dialogButton1"_s), qPrintable(walk.names().join(u", ")));
        // Checks each stop and not just the two buttons: one stop outside the popup means Tab can
        // leave the dialog.
        for (const TabWalk::Stop &stop : walk.stops)
            QVERIFY2(insidePopup(sheet, stop.item), qPrintable(stop.name + u" is outside the dialog"_s));
        QVERIFY2(walk.allVisible(), qPrintable(walk.hidden().join(u", ")));

        QTest::keyClick(&h.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(state->dialog(), int(WeekBlockState::NoDialog));
        // The focus must return to the very control that opened the dialog, since the Space key
        // below is sent to whatever has focus.
        QTRY_VERIFY(opener->hasActiveFocus());
        // Escape closes without choosing, so it must not be reported as a "no".
        QCOMPARE(answers.count(), 0);

        // The withdraw dialog has no answer to give, so its row ends here.
        if (dialog != int(WeekBlockState::AnswerDialog))
            return;
        // "Ablehnen" by keyboard.
        QTest::keyClick(&h.window(), Qt::Key_Space);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem *decline = nullptr;
        QTRY_VERIFY((decline = shown(root, u"dialogButton1"_s)));
        // Makes no assumption about which button has focus on opening. Six presses are the limit,
        // so a button that cannot be reached fails the check below instead of looping forever.
        for (int press = 0; press < 6 && !decline->hasActiveFocus(); ++press)
            QTest::keyClick(&h.window(), Qt::Key_Tab);
        QVERIFY(decline->hasActiveFocus());
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(1).toBool(), false);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Any control on the card will do here, unlike after Escape, where the opener itself must
        // have the focus.
        QTRY_VERIFY(h.window().activeFocusItem() && card->isAncestorOf(h.window().activeFocusItem()));
    }

    // Keyboard focus shows on a tappable chip: renders with and without it differ.
    void chipRingUnderKeyboardFocus()
    {
        ViewHarness h(QSize(420, 900));
        QQuickItem *card = activeCard(h);
        QVERIFY(card);
        QQuickItem *chip = nullptr;
        QTRY_VERIFY((chip = shown(h.window().contentItem(), u"chip-stakePending"_s)));
        // The check compares renders, so a column still moving between them would look like a
        // difference made by the focus.
        QTest::qWait(300); // the columns settle
        const QString fault = ringFault(&h.window(), chip);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A double click on "Annehmen": the first click answers and closes the dialog, the second
    // lands on nothing; the page behind sees neither, and takes the next click as before.
    void aDoubleClickOnTheDialogStaysOnIt()
    {
        // Tall enough that the dialog, centred, lies over the bare page below the card.
        ViewHarness h(QSize(420, 1800));
        // The page counts with both a TapHandler and a MouseArea, because Qt Quick delivers to
        // pointer handlers and to mouse areas in different ways; a click leaking through by either
        // route is noticed.
        QQuickItem *page = h.load(QByteArrayLiteral(
            "import QtQuick\nimport Morvane.Brand\nimport Morvane.Week\n"
            "Item { width: 420; height: 1800; property int taps: 0; property int clicks: 0\n"
            "  TapHandler { onTapped: parent.taps += 1 }\n"
            "  MouseArea { anchors.fill: parent; onClicked: parent.clicks += 1 }\n"
            "  WeekBlock { objectName: \"block\"; x: 16; y: 16; width: 388 } }"));
        QVERIFY(page);
        auto *card = page->findChild<QQuickItem *>(u"block"_s);
        card->setProperty("today", QVariant::fromValue(TodayTest::day()));
        QSignalSpy answers(card, SIGNAL(answer(int, bool)));
        QQuickItem *root = h.window().contentItem();
        QQuickItem *answer = nullptr;
        QTRY_VERIFY((answer = shown(shown(root, u"card-sharedProposal"_s), u"cardButton"_s)));
        QTest::qWait(100); // the columns settle
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(answer));
        auto *state = card->property("state").value<WeekBlockState *>();
        QCOMPARE(state->dialog(), int(WeekBlockState::AnswerDialog));
        QObject *dialog = card->findChild<QObject *>(u"weekDialog"_s);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QTest::qWait(600); // the buttons have come in
        QQuickItem *accept = shown(root, u"dialogButton0"_s);
        QVERIFY(accept);
        const QPoint at = centreOf(accept);
        // If the card lay under the button, it could swallow a leaked click and the page's
        // counters would stay at zero for the wrong reason.
        QVERIFY(at.y() > card->y() + card->height()); // nothing of the card under the button
        QTest::mouseDClick(&h.window(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(1).toBool(), true);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // The counters are read only after this, because a zero read earlier would prove nothing
        // about events still on their way.
        QVERIFY(TestSupport::queuedBeforeHaveRun()); // events the clicks left queued reach the page first
        QCOMPARE(page->property("taps").toInt(), 0);
        QCOMPARE(page->property("clicks").toInt(), 0);

        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, at);
        // The same point now has to reach the page, which shows that the popup no longer blocks
        // it. Either counter may take the click, so their sum is tested.
        QTRY_VERIFY(page->property("taps").toInt() + page->property("clicks").toInt() >= 1);
    }

    void quietAndSettledCards()
    {
        ViewHarness h(QSize(760, 600));
        QQuickItem *card = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Brand\nimport Morvane.Week\n"
                                                    "WeekBlock { x: 16; y: 16; width: 728; widthClass: BrandLayout.Medium }"));
        QVERIFY(card);
        card->setProperty("today", QVariant::fromValue(settledDay()));
        QQuickItem *root = h.window().contentItem();
        QTRY_VERIFY(shown(root, u"chip-shared"_s));
        QVERIFY(shown(root, u"chip-owes:31"_s));
        QVERIFY(!shown(root, u"attention"_s));
        save(h, u"week-card-settled"_s);
        // A quiet card with only an own proposal shows nothing.
        TodayResponse d = settledDay();
        // Removes what else could fill a chip or a card, leaving the own stake proposal; the true
        // in PendingProposal marks it as one's own.
        d.stake.reset();
        d.sharedTask.reset();
        d.openStakes.reset();
        d.stakePending = PendingProposal{u"Abwasch"_s, true};
        card->setProperty("quietChipsOnly", true);
        card->setProperty("today", QVariant::fromValue(d));
        QTRY_VERIFY(!shown(root, u"chip-stakePending"_s));
        QVERIFY(!shown(root, u"chipRow"_s));
        QVERIFY(!shown(root, u"attention"_s));
    }

    void summaryRows()
    {
        TodayHarness t(TodayTest::day());
        ViewHarness h(QSize(520, 400));
        // Context properties must be set before the load, since the snippet's bindings look them
        // up while it is created. The Today harness is declared first and so outlives the view
        // that uses its model.
        h.engine().rootContext()->setContextProperty(u"testModel"_s, t.model.get());
        // Stake and wish to propose, the partner's shared task to answer.
        h.engine().rootContext()->setContextProperty(u"testSetup"_s, QVariant::fromValue(*TodayTest::day().weekSetup));
        QQuickItem *rows = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Week\n"
                                                    "WeekSummaryRows { x: 16; y: 16; width: 488; model: testModel; setup: testSetup; flagged: true }"));
        QVERIFY(rows);
        QSignalSpy edits(rows, SIGNAL(edit(int)));
        QQuickItem *root = h.window().contentItem();
        QTRY_VERIFY(shown(root, u"summaryLabel2"_s));
        QCOMPARE(shown(root, u"summaryLabel1"_s)->property("text").toString(), u"Offen"_s);
        QVERIFY(shown(root, u"summaryRing1"_s));
        // The choices go straight into the model and not through the rows, so the labels can
        // change only if the rows follow the model.
        t.model->setWeekChoice(int(WeekKind::shared), int(WeekAnswerDraft::Choice::accept));
        t.model->setWeekChoice(int(WeekKind::wish), int(WeekAnswerDraft::Choice::none));
        QTRY_COMPARE(shown(root, u"summaryLabel1"_s)->property("text").toString(), u"Zusammen neu kochen"_s);
        QCOMPARE(shown(root, u"summaryLabel2"_s)->property("text").toString(), u"Ohne"_s);
        QVERIFY(!shown(root, u"summaryRing1"_s));
        // The stake was left unanswered, so its ring must stay while the one for the shared task
        // goes.
        QVERIFY(shown(root, u"summaryRing0"_s));
        QTest::qWait(50);
        save(h, u"week-summary-rows"_s);
        QTest::mouseClick(&h.window(), Qt::LeftButton, {}, centreOf(shown(root, u"summaryButton1"_s)));
        QCOMPARE(edits.count(), 1);
        // The edit signal carries the kind's number, not the position of a button, so the receiver
        // can tell which question to open.
        QCOMPARE(edits.at(0).at(0).toInt(), int(WeekKind::shared));
    }

    void weekScreen_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("weeks"); // finished weeks; -1 the fixture's
        QTest::addRow("light, compact") << 0 << 480 << -1;
        QTest::addRow("dark, wide, long history") << 1 << 1200 << 40;
        QTest::addRow("light, no finished week") << 0 << 700 << 0;
    }
    void weekScreen()
    {
        QFETCH(int, scheme);
        QFETCH(int, width);
        QFETCH(int, weeks);
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        // A negative number serves the fixture untouched; zero and above go through longHistory.
        // The reply and the token are both in place before the view is created, because the view
        // loads by itself once it has its client.
        net.backend.on("GET", u"/api/v1/week"_s,
                       FakeBackend::json(200, weeks < 0 ? TestSupport::fixture(u"week.json"_s) : longHistory(weeks)));
        ViewHarness h(QSize(width, 1100));
        h.engine().rootContext()->setContextProperty(u"testClient"_s, &net.client);
        QQuickItem *view = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Week\n"
                                                    "WeekView { anchors.fill: parent; client: testClient }"));
        QVERIFY(view);
        view->setProperty("colorScheme", scheme);
        QQuickItem *root = h.window().contentItem();
        QTRY_VERIFY(shown(root, u"weekScroller"_s));
        QVERIFY(shown(root, u"stageView"_s));
        QVERIFY(shown(root, u"streaksCard"_s));
        QVERIFY(shown(root, u"unscoredNote"_s));
        // With zero weeks the history holds only the running week, which is no finished one, so
        // the note for an empty history replaces the record card.
        if (weeks == 0) {
            QVERIFY(shown(root, u"emptyHistory"_s));
            QVERIFY(!shown(root, u"recordCard"_s));
        } else {
            QVERIFY(shown(root, u"recordCard"_s));
            // This week is in both kinds of data: the fixture has it, and longHistory creates it
            // as its newest finished week.
            QVERIFY(shown(root, u"weekRow-2025-02-24"_s));
        }
        // The score is known only for the fixture's record; the generated history has none to
        // compare with.
        if (weeks < 0)
            QCOMPARE(shown(root, u"recordScore"_s)->property("text").toString(), u"6 : 4"_s);
        QTest::qWait(900); // the stage's entrance
        save(h, u"week-screen-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));

        // F5 while offline keeps the week and adds the notice.
        net.backend.on("GET", u"/api/v1/week"_s, FakeBackend::error(500, u"x"_s, u"Kaputt."_s));
        QTest::keyClick(&h.window(), Qt::Key_F5);
        QTRY_VERIFY(shown(root, u"staleNotice"_s));
        QVERIFY(shown(root, u"weekScroller"_s));
    }

    // The chips and cards show the partner's blob as the duel bar does, from the duel's side of
    // the partner, whose own entry has none; without a blob the avatar stands in.
    void figuresShowTheDuelsBlob()
    {
        const QString partnerBlob = u"/api/v1/users/8/blob"_s;
        TableLoader loader;
        loader.pictures.insert(partnerBlob, TableLoader::disc(QColor(0x20, 0xB0, 0x90)));
        TodayResponse d = TodayTest::day();
        // With the photo gone and the blob set on the duel's partner alone, a blob on a card can
        // have come only from the duel.
        d.partner->photo.reset();
        d.duel.partner->blob = partnerBlob;
        ViewHarness h(QSize(420, 900));
        h.engine().rootContext()->setContextProperty(u"testPictures"_s, &loader);
        QQuickItem *card = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Week\n"
                                                    "WeekBlock { x: 16; y: 16; width: 388; loader: testPictures }"));
        QVERIFY(card);
        card->setProperty("today", QVariant::fromValue(d));
        QQuickItem *root = h.window().contentItem();
        // Gives the path only once the picture has loaded. A missing item, a missing blob and an
        // unfinished load all give an empty string, so QTRY_COMPARE can poll until the picture is
        // there.
        const auto blobIn = [&](const QString &name) -> QString {
            QQuickItem *item = shown(root, name);
            auto *blob = item ? qobject_cast<PictureView *>(shown(item, u"blob"_s)) : nullptr;
            return blob && blob->loaded() ? blob->path() : QString();
        };
        QTRY_COMPARE(blobIn(u"card-sharedProposal"_s), partnerBlob);
        QTRY_COMPARE(blobIn(u"card-owed:35"_s), partnerBlob);
        QTRY_COMPARE(blobIn(u"chip-stakePending"_s), partnerBlob);
        QVERIFY(!shown(shown(root, u"card-sharedProposal"_s), u"figureAvatar"_s));
        save(h, u"week-card-blobs"_s);

        // Without the duel's blob the partner's initial stands in again.
        d.duel.partner->blob.reset();
        card->setProperty("today", QVariant::fromValue(d));
        // Setting the changed day again is what makes the view update; altering the local copy
        // alone would not reach it.
        QTRY_VERIFY(shown(shown(root, u"card-sharedProposal"_s), u"figureAvatar"_s));
        QVERIFY(!shown(shown(root, u"card-sharedProposal"_s), u"figureBlob"_s));
    }

    // The stage shows the players' pictures from the loader the screen is handed: Lena's blob
    // and Jonas's photo stand where the initials would.
    void stagePicturesThroughTheLoader()
    {
        // Two clearly different colours, so the middle of a picture tells which of the two was
        // drawn there.
        const QColor blobColour(0x20, 0xB0, 0x90);
        const QColor photoColour(0xF0, 0x80, 0x10);
        TableLoader loader;
        loader.pictures.insert(u"/api/v1/users/7/blob"_s, TableLoader::disc(blobColour));
        loader.pictures.insert(u"/api/v1/users/8/photo"_s, TableLoader::solid(photoColour));
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", u"/api/v1/week"_s, FakeBackend::json(200, TestSupport::fixture(u"week.json"_s)));
        ViewHarness h(QSize(700, 1100));
        h.engine().rootContext()->setContextProperty(u"testClient"_s, &net.client);
        h.engine().rootContext()->setContextProperty(u"testPictures"_s, &loader);
        QQuickItem *view = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Week\n"
                                                    "WeekView { anchors.fill: parent; client: testClient; loader: testPictures }"));
        QVERIFY(view);
        QQuickItem *stage = nullptr;
        QTRY_VERIFY((stage = shown(h.window().contentItem(), u"stageView"_s)));
        QVERIFY(loader.asked.contains(u"/api/v1/users/7/blob"_s));
        QVERIFY(loader.asked.contains(u"/api/v1/users/8/photo"_s));
        QStringList colours;
        QList<QColor> probes;
        // Within two levels: a spring may leave a picture half a pixel off, where the filtered
        // texture is off by one.
        const auto seen = [&](const QColor &colour) {
            // Each channel may differ by 2 on its own: a green of 176 matches anything from 174 to
            // 178.
            return std::any_of(probes.cbegin(), probes.cend(), [&](const QColor &c) {
                return qAbs(c.red() - colour.red()) <= 2 && qAbs(c.green() - colour.green()) <= 2
                    && qAbs(c.blue() - colour.blue()) <= 2;
            });
        };
        // Each attempt grabs a new frame and refills both lists. They live outside the lambda so
        // that the failure message can name the colours read last.
        const auto middles = [&] {
            const QImage frame = h.grab();
            const qreal ratio = frame.devicePixelRatio();
            colours.clear();
            probes.clear();
            for (PictureView *picture : stage->findChildren<PictureView *>()) {
                // Pictures that are hidden or not yet loaded are skipped, as their middle would
                // show whatever lies behind them.
                if (!picture->loaded() || !picture->isVisible())
                    continue;
                const QPointF middle = picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2));
                // Scene positions are in logical units and the frame is in device pixels: at a
                // ratio of 2 the point (100, 50) is read at (200, 100).
                probes << frame.pixelColor((middle * ratio).toPoint());
                colours << probes.last().name();
            }
            return seen(blobColour) && seen(photoColour);
        };
        QTRY_VERIFY2(middles(), qPrintable(colours.join(u' ')));
        save(h, u"week-screen-pictures"_s);
    }

    void firstLoadFails()
    {
        ClientHarness net;
        QCoro::waitFor(net.store->save(u"token-1"_s));
        net.backend.on("GET", u"/api/v1/week"_s, FakeBackend::error(500, u"x"_s, u"Kaputt."_s));
        ViewHarness h(QSize(480, 700));
        h.engine().rootContext()->setContextProperty(u"testClient"_s, &net.client);
        QQuickItem *view = h.load(QByteArrayLiteral("import QtQuick\nimport Morvane.Week\n"
                                                    "WeekView { anchors.fill: parent; client: testClient }"));
        QVERIFY(view);
        auto *screen = view->property("screen").value<WeekScreenState *>();
        // The backend's own message must reach the screen's error unchanged; with no earlier week
        // to keep, the empty state shows in place of the content.
        QTRY_COMPARE(screen->error().toString(), u"Kaputt."_s);
        QVERIFY(shown(h.window().contentItem(), u"weekEmptyState"_s));
        save(h, u"week-screen-offline"_s);

        // "Nochmal versuchen" is the page's one Tab stop, and Return asks again.
        h.window().requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window()));
        const TabWalk walk = TabWalk::run(&h.window());
        QVERIFY2(walk.cycles, qPrintable(walk.names().join(u", ")));
        // Compares the whole list, so an additional stop fails the test just as a missing button
        // does.
        QCOMPARE(walk.names(), QStringList{u"retryButton"_s});
        QVERIFY(walk.allVisible());
        // The good reply is registered before Return is pressed, because that key starts the new
        // request.
        net.backend.on("GET", u"/api/v1/week"_s, FakeBackend::json(200, TestSupport::fixture(u"week.json"_s)));
        // With a single stop the walk ends where it began, so the button still has the focus and
        // Return needs no further setup.
        QVERIFY(shown(h.window().contentItem(), u"retryButton"_s)->hasActiveFocus());
        QTest::keyClick(&h.window(), Qt::Key_Return);
        QTRY_VERIFY(shown(h.window().contentItem(), u"weekScroller"_s));
    }
};

QTEST_MAIN(TestWeekViews)
#include "tst_WeekViews.moc"
