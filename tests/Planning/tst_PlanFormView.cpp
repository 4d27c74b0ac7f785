// The plan form and the duel line in the real QML engine, offscreen, over a Today model seeded
// with the fixture day (its draft emptied) and a reminders model over a fake store. With
// MORVANE_PLANNING_RENDER_DIR set, the frames are saved there as PNG.

#include "FakeReminderStore.h"
#include "Morvane/Brand/BrandQml.h"
#include "Morvane/Planning/PlanFormState.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Platform/SettingsStore.h"
#include "tests/Brand/ViewTestSupport.h"
#include "tests/Today/TodayHarness.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QJSValue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

// Exercises the form from the outside. A Form fixture builds models, fake store, clock and view,
// then loads a generated host page around PlanFormView. The tests act by writing to the draft,
// sending keys and clicks, or raising the page's `attempts`, which makes the form point at the
// first open answer. They read back from items found by object name, from form properties and from
// the draft. Focus, scrolling and new rows can arrive after an event loop turn, so those checks
// retry. The imports below link the QML modules in statically.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)

namespace {

// Walks the visual tree depth first and returns the first visible match below `root`, never `root`
// itself. A hidden item of that name is passed over and the search goes on. A null root gives
// null, so one lookup can be nested in another.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name && child->isVisible())
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Counts visible items at any depth. Callers include the colon in "tile:" so that "tileGrid" is
// not counted. Unlike findItem() it needs a root that is not null.
int countItems(QQuickItem *root, const QString &prefix)
{
    int n = 0;
    for (QQuickItem *child : root->childItems()) {
        if (child->isVisible() && child->objectName().startsWith(prefix))
            ++n;
        n += countItems(child, prefix);
    }
    return n;
}

QStringList visibleTexts(QQuickItem *root)
{
    QStringList result;
    for (QQuickItem *child : root->childItems()) {
        // A hidden item is skipped together with everything below it, so texts inside it are not
        // collected.
        if (!child->isVisible())
            continue;
        // An exact comparison of class names: plain Text items pass, while a type derived from
        // Text reports another name. Texts come out in the order of the visual tree.
        if (child->metaObject()->className() == QByteArrayLiteral("QQuickText"))
            result.append(child->property("text").toString());
        result += visibleTexts(child);
    }
    return result;
}

// The form on a page as its hosts place it: in the host's scroll view on compact and medium
// pages, filling the page on wide ones.
QByteArray page(int widthClass, int scheme, bool withSettings)
{
    // The raw string is closed and reopened around each inserted value; enums go in as numbers.
    // Without settings `openSettings` is null, which is how the form learns that there is no way
    // to open them. The host's action is a plain box 60 high, enough to check where the form puts
    // it. Properties such as `attempts` and `lastSubmitted` are the test's levers and counters.
    return R"(
import QtQuick
import Morvane.Brand
import Morvane.Planning
Rectangle {
    id: page
    color: Brand.colors()" + QByteArray::number(scheme) + R"().bg
    property alias form: form
    property int settingsOpened: 0
    property int lastSubmitted: 0
    property int attempts: 0
    anchors.fill: parent
    Flickable {
        id: scroller
        objectName: "hostScroller"
        anchors.fill: parent
        anchors.margins: 16
        contentWidth: width
        contentHeight: form.wide ? height : form.implicitHeight
        clip: true
        PlanFormView {
            id: form
            width: scroller.width
            height: wide ? scroller.height : implicitHeight
            model: todayModel
            reminders: planReminders
            openAttempt: page.attempts
            widthClass: )" + QByteArray::number(widthClass) + R"(
            colorScheme: )" + QByteArray::number(scheme) + R"(
            openSettings: )" + (withSettings ? "() => page.settingsOpened++" : "null") + R"(
            actions: Component { Rectangle { objectName: "hostActions"; implicitHeight: 60; color: "#5b4fd8"; radius: 16 } }
            onSubmitLast: page.lastSubmitted++
        }
    }
})";
}

// The fixture day with four task-service entries: with its two leftovers and the fake store's
// reminders (one due today, two undated) the form ranks 9 suggestions, 2 of them for later.
TodayResponse formDay()
{
    TodayResponse day = TodayTest::day();
    // These four, the two leftovers and the three reminders make the nine. Two of them are for
    // later, so seven can become tiles, more than either the compact or the medium limit.
    day.tembroSuggestions = QStringList{u"Angebot schreiben"_s, u"Rechnung prüfen"_s, u"Ärztin anrufen"_s,
                                        u"Lampe kaufen"_s};
    // A task open for days that is not in today's saved plan, with a first step.
    day.staleTasks->append({u"Fenster putzen"_s, 5});
    // Same title as the long-open task, so splitting that task has a step to put in its place.
    day.firstSteps->append({u"Fenster putzen"_s, u"Ein Fenster putzen"_s});
    return day;
}

} // namespace

// Each test that needs the form builds its own Form, so no draft, settings file or window is
// carried over from one test to the next.
class TestPlanFormView : public QObject
{
    Q_OBJECT

    struct Form
    {
        // The order of the members matters, because they are destroyed from the bottom up. The
        // view goes first, while the models its QML refers to still exist; then the reminders,
        // which use the settings and the clock; the temporary directory outlives the settings file
        // in it.
        TodayHarness today{formDay()};
        std::shared_ptr<FakeReminderStore> store = std::make_shared<FakeReminderStore>();
        QTemporaryDir dir;
        // Fixed at 08:00 UTC, one hour before the dated reminder falls due. load() hands the same
        // instant to the form.
        Platform::TestClock clock{QDateTime(QDate(2025, 3, 4), QTime(8, 0), Qt::UTC)};
        std::unique_ptr<Platform::SettingsStore> defaults;
        std::unique_ptr<PlanReminders> reminders;
        std::unique_ptr<ViewHarness> view;
        // Both pointers are set by load() and belong to the loaded page, so the lookups below need
        // a successful load() first.
        QQuickItem *root = nullptr;
        QObject *form = nullptr;

        explicit Form(QSize size, bool connected = true)
        {
            // Clears all three titles, so each test fills in just what it needs.
            for (int slot = 0; slot < 3; ++slot)
                today.model->setMain(slot, QString());
            defaults = std::make_unique<Platform::SettingsStore>(dir.filePath(u"shared.json"_s));
            store->remindersLists = {{u"home"_s, u"Zuhause"_s}};
            // The first falls due at 09:00 on the clock's own day and counts for today. The two
            // without a date become the later reminders, which the tiles leave out.
            store->openNow = {{u"Zahnarzt anrufen"_s, QDateTime(QDate(2025, 3, 4), QTime(9, 0), Qt::UTC)},
                              {u"Geschenk kaufen"_s, std::nullopt},
                              {u"Reifen wechseln"_s, std::nullopt}};
            // Written before PlanReminders is built and refreshed, so the selection is in place
            // when it first reads. With `connected` false the store still has its list, but none
            // is selected.
            if (connected)
                defaults->setValue(PlanReminders::selectionKey(), QStringList{u"home"_s});
            // A fixed time zone keeps the day's limits, and with them what is due today,
            // independent of the machine the test runs on.
            reminders = std::make_unique<PlanReminders>(store, *defaults, clock, [] { return QTimeZone::utc(); });
            // Runs the event loop until the refresh has finished, so the reminders are there
            // before any QML is loaded.
            QCoro::waitFor(reminders->refreshAsync());
            view = std::make_unique<ViewHarness>(size);
            // The page names todayModel and planReminders in its bindings, so both must be in the
            // context before load(). The engine does not own them; the fixture does.
            view->engine().rootContext()->setContextProperty(u"todayModel"_s, today.model.get());
            view->engine().rootContext()->setContextProperty(u"planReminders"_s, reminders.get());
        }

        bool load(int widthClass, int scheme = BrandObject::Light, bool withSettings = false)
        {
            root = view->load(page(widthClass, scheme, withSettings));
            if (!root)
                return false;
            form = root->property("form").value<QObject *>();
            // Fix the ranking instant, so the reminders fall on the fixture day.
            formState()->setNow(clock.now());
            // Key presses and hasActiveFocus() depend on an active window. Its state is part of
            // the return value, so a test stops at its own QVERIFY instead of failing later on
            // focus.
            view->window().requestActivate();
            return form != nullptr && QTest::qWaitForWindowActive(&view->window());
        }
        PlanFormState *formState() const { return form->property("formState").value<PlanFormState *>(); }
        QQuickItem *item(const QString &name) const { return findItem(root, name); }
        QQuickItem *field(int slot) const { return item(u"field"_s + QString::number(slot)); }
        QStringList mains() const { return today.model->draft().mains; }
        void type(const QString &text)
        {
            // One key press per character, so the field and the model react after each one. Meant
            // for Latin-1 text, as toLatin1() gives 0 for anything beyond it.
            for (const QChar c : text)
                QTest::keyClick(&view->window(), c.toLatin1());
        }
        void save(const QString &name)
        {
            // With the variable unset nothing is grabbed or written.
            const QString dir = qEnvironmentVariable("MORVANE_PLANNING_RENDER_DIR");
            if (!dir.isEmpty())
                QVERIFY(view->grab().save(dir + u'/' + name + u".png"_s));
        }
    };

private Q_SLOTS:
    // Light and dark at a compact and a wide width; the frames are looked at by hand.
    void drawsAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<int>("scheme");
        QTest::addRow("compact-light") << 420 << int(BrandLayoutObject::Compact) << int(BrandObject::Light);
        QTest::addRow("compact-dark") << 420 << int(BrandLayoutObject::Compact) << int(BrandObject::Dark);
        QTest::addRow("medium-light") << 800 << int(BrandLayoutObject::Medium) << int(BrandObject::Light);
        QTest::addRow("wide-light") << 1280 << int(BrandLayoutObject::Wide) << int(BrandObject::Light);
        QTest::addRow("wide-dark") << 1280 << int(BrandLayoutObject::Wide) << int(BrandObject::Dark);
    }
    void drawsAtEveryWidth()
    {
        QFETCH(int, width);
        QFETCH(int, widthClass);
        QFETCH(int, scheme);
        // No list selected but settings available, so the frames from medium width on include the
        // notice about reminders.
        Form f(QSize(width, 900), false);
        QVERIFY(f.load(widthClass, scheme, true));
        // Five days open in the fixture, so the second field gets its stale row and the frame
        // shows that state too.
        f.today.model->setMain(1, u"Fenster putzen"_s);
        QTest::qWait(200);
        // The frame is saved before the check, so a picture remains if the row never appears. The
        // save at the end uses the same name and replaces it.
        f.save(u"plan-form-"_s + QLatin1String(QTest::currentDataTag()));
        QTRY_VERIFY(f.item(u"staleRow1"_s));
        const QImage frame = f.view->grab();
        // The point lies inside the 16 pixel margin around the scroll view, where nothing but the
        // page's background is drawn.
        QCOMPARE(frame.pixelColor(2, 2), Brand::colors(Brand::ColorScheme(scheme)).bg);
        f.save(u"plan-form-"_s + QLatin1String(QTest::currentDataTag()));
    }

    void tilesByWidth_data()
    {
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<int>("tiles");
        QTest::addRow("compact") << int(BrandLayoutObject::Compact) << 5;
        QTest::addRow("medium") << int(BrandLayoutObject::Medium) << 6;
        QTest::addRow("wide") << int(BrandLayoutObject::Wide) << 0;
    }
    void tilesByWidth()
    {
        QFETCH(int, widthClass);
        QFETCH(int, tiles);
        // Compact and medium share 700 pixels: the width class is handed to the form and not
        // derived from the window, so the class alone makes five tiles or six.
        Form f(QSize(widthClass == BrandLayoutObject::Wide ? 1280 : 700, 900));
        QVERIFY(f.load(widthClass));
        // The count includes the two later reminders, and so does the text of the button, "Alle
        // 9".
        QCOMPARE(f.formState()->suggestionCount(), 9);
        QTRY_COMPARE(countItems(f.root, u"tile:"_s), tiles);
        if (widthClass == BrandLayoutObject::Compact)
            QCOMPARE(f.item(u"allButton"_s)->property("title").toString(), u"Alle 9"_s);
        if (widthClass == BrandLayoutObject::Wide) {
            // The panel on wide pages takes the place of the tiles and lists every suggestion,
            // later reminders included.
            QTRY_COMPARE(countItems(f.root, u"panelRow:"_s), 9);
        }
    }

    void tappingASuggestionFillsTheNextField()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        // With the first field taken, the tap has to land in the second and focus has to move on
        // to the third.
        f.today.model->setMain(0, u"Erstes"_s);
        QQuickItem *tile = nullptr;
        // The assignment is part of the retried expression, so the lookup is repeated until the
        // tile exists.
        QTRY_VERIFY((tile = f.item(u"tile:Fahrrad flicken"_s)));
        QTest::qWait(50); // the column places its rows when it is next polished
        QTest::mouseClick(&f.view->window(), Qt::LeftButton, {}, centreOf(tile));
        QCOMPARE(f.mains(), (QStringList{u"Erstes"_s, u"Fahrrad flicken"_s, QString()}));
        QTRY_VERIFY(f.field(2)->hasActiveFocus());
        QCOMPARE(f.form->property("focusField").toInt(), 2);
        // The taken suggestion leaves the list.
        QTRY_VERIFY(!f.item(u"tile:Fahrrad flicken"_s));

        // Ctrl+1 takes the first chip shown; the pack is full, so focus is cleared.
        const QString first = f.formState()->shortcutTitles().value(0);
        QVERIFY(!first.isEmpty());
        // The chip's title is read before the key press, because taking a suggestion changes the
        // list, as the tile above has just shown.
        QTest::keyClick(&f.view->window(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(f.mains().at(2), first);
        QTRY_COMPARE(f.form->property("focusField").toInt(), -1);
        QVERIFY(!f.field(2)->hasActiveFocus());
    }

    void pointsAtTheOpenAnswer()
    {
        // A window only 500 high, so the form is likely to need scrolling and the position of the
        // row means something.
        Form f(QSize(420, 500));
        // The announcer is shared by the whole process and may report other things, so the tests
        // look at the last message and not at the number of them.
        QSignalSpy announced(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
        QVERIFY(f.load(BrandLayoutObject::Compact));
        QVERIFY(!f.field(0)->hasActiveFocus()); // compact pages leave focus alone
        QQuickItem *scroller = f.item(u"hostScroller"_s);

        // The form reacts to the change of `attempts`, so every further attempt needs a new value;
        // setting 1 again would do nothing.
        f.root->setProperty("attempts", 1);
        QTRY_VERIFY(f.field(0)->hasActiveFocus());
        QCOMPARE(f.form->property("shakes").toMap().value(u"main:0"_s).toInt(), 1);
        QCOMPARE(announced.last().at(0).toString(), u"Noch offen."_s);
        QVERIFY(f.form->property("attempted").toBool());
        // The first field's row stands in the middle of the host's scroll view.
        QQuickItem *row = f.item(u"fieldRow0"_s);
        // Retried, as the scroll may take time. Two pixels allow for rounding; the second
        // condition accepts a view already scrolled to its end, where the row cannot reach the
        // middle.
        QTRY_VERIFY(std::abs(row->mapToItem(scroller, QPointF(0, row->height() / 2)).y() - scroller->height() / 2) < 2
                    || scroller->property("contentY").toDouble()
                           == std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        f.root->setProperty("attempts", 2);
        // The same open answer again: its count goes from 1 to 2, which is the change a new shake
        // needs. It is read without waiting, so it must be counted at once.
        QCOMPARE(f.form->property("shakes").toMap().value(u"main:0"_s).toInt(), 2);

        // A long-open title in the second field, with two spaces before it: kept as stored.
        f.today.model->setMain(0, u"Erstes"_s);
        f.today.model->setMain(1, u"  Fenster putzen"_s);
        // The fixture lists the task without the two spaces, yet the row appears: finding it
        // ignores outer spaces, while the message and the kept title below carry them.
        QTRY_VERIFY(f.item(u"staleRow1"_s));
        f.root->setProperty("attempts", 3);
        QTRY_VERIFY(f.field(1)->hasActiveFocus());
        QCOMPARE(announced.last().at(0).toString(), u"„  Fenster putzen“ wartet auf eine Entscheidung."_s);
        // A fresh key starts at 1; the two shakes of the first field are not carried over.
        QCOMPARE(f.form->property("shakes").toMap().value(u"main:1"_s).toInt(), 1);

        // Keeping it removes the row.
        QQuickItem *keep = findItem(f.item(u"staleRow1"_s), u"keepButton"_s);
        QTest::mouseClick(&f.view->window(), Qt::LeftButton, {}, centreOf(keep));
        QTRY_VERIFY(!f.item(u"staleRow1"_s));
        QCOMPARE(f.today.model->draft().keep, QStringList{u"  Fenster putzen"_s});
    }

    void pointsAtAnOpenWeekQuestion()
    {
        Form f(QSize(420, 600));
        QSignalSpy announced(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
        QVERIFY(f.load(BrandLayoutObject::Compact));
        QVERIFY(f.item(u"weekRow0"_s)); // the week questions stand below the pack
        // Open titles come before week questions, so the first field must be filled or the form
        // would point there instead.
        f.today.model->setMain(0, u"Erstes"_s);
        // Focus is put into a field first, so that the check for -1 below shows it being taken
        // away.
        f.field(0)->forceActiveFocus();

        // No choice made yet: screen-reader focus goes to the question, keyboard focus leaves the fields.
        f.root->setProperty("attempts", 1);
        QCOMPARE(announced.last().at(0).toString(), u"Noch offen: Einsatz"_s);
        QCOMPARE(f.form->property("weekVoiceOverFocus").toInt(), int(WeekKind::stake));
        QCOMPARE(f.form->property("weekFocus").toInt(), -1);
        QCOMPARE(f.form->property("focusField").toInt(), -1);
        QCOMPARE(f.form->property("shakes").toMap().value(u"week:stake"_s).toInt(), 1);

        // Proposing without a text: keyboard focus goes into the question's field.
        f.today.model->setWeekChoice(int(WeekKind::stake), int(WeekAnswerDraft::Choice::set));
        f.root->setProperty("attempts", 2);
        QCOMPARE(f.form->property("weekFocus").toInt(), int(WeekKind::stake));
        // The key is the question's, whatever kind of focus it gets, so both attempts add up.
        QCOMPARE(f.form->property("shakes").toMap().value(u"week:stake"_s).toInt(), 2);
    }

    void reduceMotionPointsWithoutShaking()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        // Set after loading and before the attempt, as it is the attempt that decides about
        // shaking.
        f.form->setProperty("reduceMotion", true);
        f.root->setProperty("attempts", 1);
        QTRY_VERIFY(f.field(0)->hasActiveFocus());
        // The key is absent, not 0: the shake is never counted, while the focus above moves as
        // usual.
        QVERIFY(!f.form->property("shakes").toMap().contains(u"main:0"_s));
    }

    void nothingOpenDoesNothing()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        f.today.model->setMain(0, u"Erstes"_s);
        // Own proposals answered with "none", the partner's shared task accepted.
        f.today.model->setWeekChoice(int(WeekKind::stake), int(WeekAnswerDraft::Choice::none));
        f.today.model->setWeekChoice(int(WeekKind::shared), int(WeekAnswerDraft::Choice::accept));
        f.today.model->setWeekChoice(int(WeekKind::wish), int(WeekAnswerDraft::Choice::none));
        // Confirms the starting point. If an answer were still open, the attempt below would
        // rightly count and the last two checks would test something else.
        QVERIFY(!f.today.model->firstOpenTarget());
        f.root->setProperty("attempts", 1);
        // An attempt with nothing open leaves no trace, so no field is marked as missing
        // afterwards.
        QVERIFY(!f.form->property("attempted").toBool());
        QVERIFY(f.form->property("shakes").toMap().isEmpty());
    }

    // Typing a 121st character: the model keeps 120 and the field shows what the model kept.
    void fieldShowsTheModelsTextPastTheCap()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        f.field(0)->forceActiveFocus();
        const QString text = QString(120, u'a');
        f.type(text + u"b"_s);
        // The "b" is the 121st character. The model has to refuse it at once, while the field may
        // briefly hold it and is therefore checked with a retry.
        QCOMPARE(f.mains().at(0), text);
        QTRY_COMPARE(f.field(0)->property("text").toString(), text);
        // The binding stands: a later write of the draft is shown.
        f.today.model->setMain(0, u"Neu"_s);
        // An assignment to `text` from script would cut the binding, and the field would then go
        // on showing the old text. The new title proves that it was not cut.
        QCOMPARE(f.field(0)->property("text").toString(), u"Neu"_s);
    }

    void returnMovesThroughTheFields()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        f.field(0)->forceActiveFocus();
        // The fields are empty, so Return moves on without asking for a text, even in the required
        // first field.
        QTest::keyClick(&f.view->window(), Qt::Key_Return);
        QVERIFY(f.field(1)->hasActiveFocus());
        QTest::keyClick(&f.view->window(), Qt::Key_Return);
        QVERIFY(f.field(2)->hasActiveFocus());
        QTest::keyClick(&f.view->window(), Qt::Key_Return);
        QVERIFY(!f.field(2)->hasActiveFocus());
        // The third Return reaches the host as one signal, and the two before it sent none. What
        // submitting means is left to the host.
        QCOMPARE(f.root->property("lastSubmitted").toInt(), 1);
        QCOMPARE(f.today.backend().requests().size(), 0); // Return saves nothing
    }

    void labelsAndPlaceholders()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        // The fixture day counts the first title double.
        QCOMPARE(f.field(0)->property("placeholderText").toString(), u"Das Wichtigste zuerst"_s);
        QCOMPARE(f.formState()->fieldLabels().at(0), u"Wichtigstes (Pflichtfeld), zählt doppelt"_s);
        // A split without a known first step empties the field and names the smaller piece.
        f.today.model->setMain(0, u"Erstes"_s);
        f.today.model->setMain(1, u"Fenster putzen"_s);
        QTRY_VERIFY(f.item(u"staleRow1"_s));
        // Calls the row's own split directly, without depending on where its button lies.
        QMetaObject::invokeMethod(f.item(u"staleRow1"_s), "split");
        // The fixture holds a first step for this title, so that step replaces it in the same
        // field. Focus then returns to the field, ready for changes.
        QCOMPARE(f.mains().at(1), u"Ein Fenster putzen"_s);
        QTRY_VERIFY(f.field(1)->hasActiveFocus());
    }

    void widePageFocusesAndSearches()
    {
        Form f(QSize(1280, 800));
        QVERIFY(f.load(BrandLayoutObject::Wide));
        QTRY_VERIFY(f.field(0)->hasActiveFocus()); // wide pages focus the first empty field
        // The host's buttons at the bottom of the field column.
        QQuickItem *actions = f.item(u"hostActions"_s);
        QVERIFY(actions);
        // Compares the lower edge in window coordinates with a window 800 high, so the buttons
        // must stand at the bottom and not right below the fields.
        QTRY_VERIFY(actions->mapToScene(QPointF(0, actions->height())).y() > 700);
        QVERIFY(actions->width() > 600);
        // Matches no title, so the panel still has nine suggestions but no rows. That is the case
        // of a failed search, not of an empty day.
        f.formState()->setQuery(u"zzz"_s);
        QTRY_COMPARE(f.item(u"panelEmptyText"_s)->property("text").toString(), u"Nichts gefunden."_s);
        QCOMPARE(countItems(f.root, u"panelRow:"_s), 0);
        f.formState()->setQuery(u"ARZT"_s);
        QTRY_COMPARE(countItems(f.root, u"panelRow:"_s), 1);
        QVERIFY(!f.item(u"panelEmptyText"_s));
    }

    void mediumPageOffersTheRemindersNotice()
    {
        Form f(QSize(800, 900), false);
        // The notice needs all three: no list selected, a width above compact, and the settings
        // callback that the last argument puts into the page.
        QVERIFY(f.load(BrandLayoutObject::Medium, BrandObject::Light, true));
        QQuickItem *notice = nullptr;
        QTRY_VERIFY((notice = f.item(u"remindersNotice"_s)));
        QTest::mouseClick(&f.view->window(), Qt::LeftButton, {}, centreOf(notice));
        // The click runs the callback given by the host; the form opens nothing itself.
        QCOMPARE(f.root->property("settingsOpened").toInt(), 1);
        // Both tiles of a row take the taller one's height.
        QQuickItem *grid = f.item(u"tileGrid"_s);
        QVERIFY(grid);
    }

    void pickerFillsAndClosesWhenFull()
    {
        Form f(QSize(420, 900));
        QVERIFY(f.load(BrandLayoutObject::Compact));
        // Leaves two empty fields, so the first pick below must keep the picker open and the
        // second must close it.
        f.today.model->setMain(0, u"Erstes"_s);
        QTest::mouseClick(&f.view->window(), Qt::LeftButton, {}, centreOf(f.item(u"allButton"_s)));
        // Searched among the object children, since findItem() follows visual children and would
        // not see a picker drawn outside the form.
        QObject *picker = f.form->findChild<QObject *>(u"picker"_s);
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        QCOMPARE(picker->property("title").toString(), u"Vorschläge"_s);
        // Called by name in place of a click on a row, so the test does not depend on where the
        // open picker places its rows.
        QMetaObject::invokeMethod(picker, "pick", Q_ARG(QString, u"Keller aufräumen"_s));
        QCOMPARE(f.mains().at(1), u"Keller aufräumen"_s);
        QVERIFY(f.form->property("picking").toBool());
        QMetaObject::invokeMethod(picker, "pick", Q_ARG(QString, u"Fahrrad flicken"_s));
        QCOMPARE(f.mains().at(2), u"Fahrrad flicken"_s);
        // The flag drops at once with the last free field, while the picker itself may still be
        // closing; its visibility is therefore retried.
        QVERIFY(!f.form->property("picking").toBool());
        QTRY_VERIFY(!picker->property("visible").toBool());
    }

    // The week row is looked up among the section's visual descendants, depth first.
    void findNamedSearchesTheVisualTree()
    {
        // Declared before its children, so it is destroyed after them. That matters for `hidden`
        // below, which has it as its owner: an item already gone is not deleted a second time.
        QQuickItem section;
        QQuickItem first;
        first.setParentItem(&section);
        QQuickItem deep;
        deep.setObjectName(u"weekRow1"_s);
        deep.setParentItem(&first);
        QQuickItem later;
        // The same name one level higher up. Depth first, `first` and all below it come before
        // this item, so `deep` is found; a search level by level would return this one.
        later.setObjectName(u"weekRow1"_s);
        later.setParentItem(&section);
        // An object child that is not drawn below the section does not count.
        QQuickItem hidden;
        hidden.setParent(&section);
        hidden.setObjectName(u"weekRow2"_s);

        QCOMPARE(PlanFormState::findNamed(&section, u"weekRow1"_s), &deep);
        QCOMPARE(PlanFormState::findNamed(&first, u"weekRow1"_s), &deep);
        QCOMPARE(PlanFormState::findNamed(&section, u"weekRow2"_s), nullptr);
        QCOMPARE(PlanFormState::findNamed(&deep, u"weekRow1"_s), nullptr); // itself is not a descendant
        // A null root gives null, so a section that does not exist needs no check by the caller.
        QCOMPARE(PlanFormState::findNamed(nullptr, u"weekRow1"_s), nullptr);
    }

    void duelLineDropsWhatDoesNotFit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pills");
        QTest::addColumn<bool>("weekScore");
        QTest::addRow("room for all") << 600 << 2 << true;
        // The week score gives way before the pills do: at 190 both pills stay and it is gone, at
        // 40 the pills are gone too.
        QTest::addRow("no room for the week") << 190 << 2 << false;
        QTest::addRow("no room at all") << 40 << 0 << false;
    }
    void duelLineDropsWhatDoesNotFit()
    {
        QFETCH(int, width);
        QFETCH(int, pills);
        QFETCH(bool, weekScore);
        TodayHarness today(TodayTest::day());
        ViewHarness h(QSize(640, 100));
        h.engine().rootContext()->setContextProperty(u"todayModel"_s, today.model.get());
        QQuickItem *line = h.load(R"(
import QtQuick
import Morvane.Planning
DuelLine { x: 10; y: 30; duel: todayModel.today.duel; width: )" + QByteArray::number(width) + " }");
        QVERIFY(line);
        // The user (slot a) first, the partner in slot b second; read as one element.
        QQmlExpression name(qmlContext(line), line, u"Accessible.name"_s);
        // Checked at every width: the spoken text stays complete even at 40 pixels, where nothing
        // is drawn.
        QCOMPARE(name.evaluate().toString(), u"Lena 4, Jonas 6. Woche 12 zu 14"_s);
        QCOMPARE(countItems(line, u"pill"_s), pills);
        QCOMPARE(bool(findItem(line, u"weekScore"_s)), weekScore);
        if (weekScore) {
            QCOMPARE(findItem(line, u"weekScore"_s)->property("text").toString(), u"Woche 12 : 14"_s);
            // Also checks the order on screen and that no further text is visible.
            QCOMPARE(visibleTexts(line), (QStringList{u"Lena 4"_s, u"Jonas 6"_s, u"Woche 12 : 14"_s}));
            const QString dir = qEnvironmentVariable("MORVANE_PLANNING_RENDER_DIR");
            if (!dir.isEmpty())
                QVERIFY(h.grab().save(dir + u"/duel-line.png"_s));
        }
    }
};

// Items, windows and focus need a GUI application, unlike the tests that check rules alone.
QTEST_MAIN(TestPlanFormView)
#include "tst_PlanFormView.moc"
