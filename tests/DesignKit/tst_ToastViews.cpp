/*
 * Loads small QML scenes into a window and checks toast stack, toast, banner and single toast as
 * they are drawn. Items are found by objectName and driven through properties, scene functions,
 * the mouse or keyboard focus. A recording announcer is installed for the whole process around
 * each test. Time is real here: results of layout, animation and countdowns are polled, and a step
 * that holds a countdown must come before it runs out.
 */
#include "QmlHarness.h"

#include "DesignKit/Foundation/Announcer.h"
#include "DesignKit/Controls/Announcing.h"
#include "DesignKit/Controls/Toast.h"
#include "DesignKit/Foundation/TokenColors.h"
#include "DesignKit/Controls/ToastHost.h"

#include <QQmlExtensionPlugin>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Links the static QML plugin into the test; without it the scenes would not find the DesignKit
// types.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

class RecordingAnnouncer final : public DKAnnouncing
{
public:
    void announce(const QString &text) override { texts.append(text); }
    QStringList texts;
};

// The toast rows a host draws, leaving rows left out.
QList<QQuickItem *> shownRows(QQuickItem *stack)
{
    // A leaving row stays a child of the stack until its exit animation ends, so counting children
    // by name alone would give too many.
    QList<QQuickItem *> rows;
    for (QQuickItem *child : stack->childItems()) {
        if (child->objectName() == u"toastRow"_s && !child->property("leaving").toBool())
            rows.append(child);
    }
    return rows;
}

} // namespace

class TestToastViews : public QObject
{
    Q_OBJECT

    RecordingAnnouncer m_announcer;

private Q_SLOTS:
    void init()
    {
        // Turns a warning that names a .qml file, such as a failed binding, into a failure. QtTest
        // drops the setting after each test function, so it is set here.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        m_announcer.texts.clear();
        DKAnnouncing::setCurrent(&m_announcer);
    }
    // The pointer is global while the recorder belongs to this object, so it must not stay
    // installed.
    void cleanup() { DKAnnouncing::setCurrent(nullptr); }

    void hostStacksSpreadsAndRemoves()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(Item {
    id: page
    property int undone: 0
    width: 600; height: 500
    DKToastList { id: toasts; objectName: "toasts" }
    DKToastHost { objectName: "host"; toasts: toasts; bottomInset: 10 }
    function add(title) { return toasts.show({ tone: DKTone.Info, title: title, duration: 2 }) }
    function addUndo() {
        return toasts.show({ tone: DKTone.Danger, title: "Gelöscht",
                             action: { label: "Rückgängig", dismisses: true, perform: function() { page.undone += 1 } } })
    }
})",
                       QSize(600, 500)));
        auto *list = h.root->findChild<DKToastList *>(u"toasts"_s);
        auto *stack = h.find("toastStack");
        QVERIFY(list && stack);
        QMetaObject::invokeMethod(h.root, "add", Q_ARG(QVariant, u"A"_s));
        QMetaObject::invokeMethod(h.root, "add", Q_ARG(QVariant, u"B"_s));
        QMetaObject::invokeMethod(h.root, "add", Q_ARG(QVariant, u"C"_s));
        QMetaObject::invokeMethod(h.root, "addUndo");
        // Added one by one, A is on screen and spoken before Gelöscht pushes it out. The list then
        // holds four toasts, of which three are shown.
        QCOMPARE(m_announcer.texts, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"Gelöscht"_s}));
        QTRY_COMPARE(shownRows(stack).size(), 3);

        // Bottom-trailing, 24 from the side, bottom inset + 8 from the bottom, at most 356 wide.
        QCOMPARE(stack->width(), 356.0);
        QCOMPARE(stack->x() + stack->width(), 600.0 - 24);
        QCOMPARE(stack->y() + stack->height(), 500.0 - 18);

        const qreal h0 = shownRows(stack).first()->height();
        // Collapsed: the front toast plus 8 for each of the two behind it.
        QTRY_COMPARE(stack->height(), h0 + 16);

        // Must come before the first 2 s countdown ends; from here on the pointer holds the
        // toasts.
        QTest::mouseMove(h.view.get(), QmlHarness::centre(stack));
        QTRY_VERIFY(stack->height() > 3 * h0);
        qreal total = 0;
        for (QQuickItem *row : shownRows(stack))
            total += row->height();
        QCOMPARE(stack->height(), total + 16);

        // The newest toast carries the action; clicking it runs the action, then the toast goes.
        QQuickItem *undo = nullptr;
        for (QQuickItem *row : shownRows(stack)) {
            if (auto *button = row->findChild<QQuickItem *>(u"action"_s); button && button->isVisible())
                undo = button;
        }
        QVERIFY(undo);
        // The newest toast is at the back, where a collapsed stack takes no clicks, so its button
        // has to wait for the spread.
        QTRY_VERIFY(undo->isEnabled());
        // The spread follows the pointer at once; only the last toast's entry may still be moving.
        for (QQuickItem *row : shownRows(stack))
            QTRY_COMPARE(row->opacity(), 1.0);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(undo));
        // The script function runs within the click. Of four toasts three remain, and A returns to
        // the free place.
        QCOMPARE(h.root->property("undone").toInt(), 1);
        QCOMPARE(list->count(), 3);

        // Hovering pauses every countdown; leaving lets them run out.
        auto *model = h.find("host")->property("model").value<QAbstractItemModel *>();
        for (int r = 0; r < model->rowCount(); ++r)
            QVERIFY(!model->index(r, 0).data(DKToastHostModel::RunningRole).toBool());
        QCOMPARE(list->count(), 3);
        // (5, 5) lies outside the stack, whose left edge is at 576 - 356 = 220. A, B and C were
        // given 2 s each and count down together, well within the 10 s.
        QTest::mouseMove(h.view.get(), QPoint(5, 5));
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 0, 10000);
    }

    // A toast's action under keyboard focus holds every countdown, as the pointer does; once
    // the focus leaves, the toasts run out.
    void keyboardFocusPausesTheToasts()
    {
        QmlHarness h;
        QVERIFY(h.load(R"(Item {
    id: page
    width: 600; height: 500
    DKToastList { id: toasts; objectName: "toasts" }
    DKToastHost { objectName: "host"; toasts: toasts }
    function addUndo() {
        return toasts.show({ tone: DKTone.Danger, title: "Gelöscht", duration: 1,
                             action: { label: "Rückgängig", dismisses: true, perform: function() {} } })
    }
})",
                       QSize(600, 500)));
        auto *list = h.root->findChild<DKToastList *>(u"toasts"_s);
        // The scene gives 1 s itself; the 6 s an action brings by default would outlast the wait
        // below.
        QMetaObject::invokeMethod(h.root, "addUndo");
        auto *stack = h.find("toastStack");
        QTRY_COMPARE(shownRows(stack).size(), 1);
        QQuickItem *action = shownRows(stack).first()->findChild<QQuickItem *>(u"action"_s);
        QVERIFY(action);
        QTRY_VERIFY(action->isVisible() && action->isEnabled());
        // Has to happen within that second, or the toast is gone before the focus can hold it.
        action->forceActiveFocus(Qt::TabFocusReason);
        auto *model = h.find("host")->property("model").value<QAbstractItemModel *>();
        QTRY_VERIFY(!model->index(0, 0).data(DKToastHostModel::RunningRole).toBool());
        // Half a second longer than the toast's life, so a countdown that went on would have
        // removed it.
        QTest::qWait(1500);
        QCOMPARE(list->count(), 1);
        action->setFocus(false);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 0, 5000);
    }

    void busyToastShowsASpinnerInPlaceOfItsAction()
    {
        QmlHarness h;
        QVERIFY(h.load("DKToast { objectName: 'toast'; width: 356; title: 'Lädt'; hasAction: true;"
                       " actionLabel: 'Abbrechen'; isBusy: true }"));
        auto *toast = h.find("toast");
        // Both items are fetched once and used throughout, so they have to stay alive and just
        // change visibility.
        auto *spinner = h.find("spinner");
        auto *action = h.find("action");
        QVERIFY(spinner->isVisible());
        QVERIFY(!action->isVisible());
        QCOMPARE(spinner->width(), 32.0);
        toast->setProperty("isBusy", false);
        QVERIFY(!spinner->isVisible());
        QVERIFY(action->isVisible());

        // A busy toast without an action shows nothing.
        toast->setProperty("hasAction", false);
        toast->setProperty("isBusy", true);
        QVERIFY(!spinner->isVisible());
    }

    void actionReachesBeyondItsRowAtChildDensity()
    {
        QmlHarness h;
        QVERIFY(h.load("Column { y: 40; DKToast { objectName: 'standard'; width: 356; title: 'A'; hasAction: true;"
                       " actionLabel: 'Öffnen' } DKToast { objectName: 'child'; width: 356; title: 'A'; hasAction: true;"
                       " actionLabel: 'Öffnen'; DKEnvironment.density: DKDensity.Child } }"));
        auto *standard = h.find("standard");
        auto *child = h.find("child");
        QCOMPARE(child->height(), standard->height());
        auto *button = child->findChild<QQuickItem *>(u"action"_s);
        // Around the 32 drawn points this leaves (64 - 32) / 2 = 16 above and below, and y = 2
        // falls into the upper part.
        QCOMPARE(button->height(), 64.0);
        QSignalSpy triggered(child, SIGNAL(actionTriggered()));
        // 14 points above the drawn button: outside its 32 points, inside its 64-point hit area.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::at(button, button->width() / 2, 2));
        QCOMPARE(triggered.count(), 1);
    }

    void longTextsEndInAnEllipsis()
    {
        QmlHarness h;
        QVERIFY(h.load("DKToast { objectName: 'toast'; width: 300; title: 'Ein sehr langer Titel, der nicht auf"
                       " eine Zeile passt, weil er so lang ist'; hasAction: true; actionLabel: 'Rückgängig' }"));
        auto *title = h.find("title");
        // The title gives way, not the button: at 300 wide the text is cut while the action keeps
        // its implicit width.
        QVERIFY(title->property("truncated").toBool());
        auto *action = h.find("action");
        QCOMPARE(action->width(), action->implicitWidth());
    }

    void bannerTones()
    {
        QmlHarness h;
        QVERIFY(h.load("DKBanner { objectName: 'banner'; width: 320; tone: DKTone.Danger; title: 'Fehlgeschlagen' }"));
        auto *banner = h.find("banner");
        QVERIFY(!h.find("message")->isVisible());
        QCOMPARE(banner->property("color").value<QColor>(), DKPalette::color(u"semanticDangerTint"_s, DesignTokens::Appearance{}));
        // Taken while the message is empty and hidden. The long text then wraps within the fixed
        // 320, so the banner grows in height alone.
        const qreal withoutMessage = banner->height();
        banner->setProperty("message", u"Bitte versuche es später noch einmal, wenn die Verbindung wieder steht."_s);
        QVERIFY(h.find("message")->isVisible());
        QTRY_VERIFY(banner->height() > withoutMessage);
        QCOMPARE(banner->width(), 320.0);
    }

    void singleToastClearsItself()
    {
        QmlHarness h;
        QVERIFY(h.load("Item { width: 400; height: 300; DKSingleToast { objectName: 'single'; duration: 1 } }"));
        auto *single = h.find("single");
        auto *toast = h.find("singleToast");
        QVERIFY(!toast->isVisible());
        // Setting the text shows and speaks the toast; after 1 s the control empties the property
        // itself. The item is polled separately, since it may stay visible until its exit
        // animation is over.
        single->setProperty("message", u"Gespeichert"_s);
        QTRY_VERIFY(toast->isVisible());
        QCOMPARE(m_announcer.texts, QStringList{u"Gespeichert"_s});
        QTRY_COMPARE_WITH_TIMEOUT(single->property("message").toString(), QString(), 5000);
        QTRY_VERIFY(!toast->isVisible());
    }

    // Without a recorder of their own, toasts are spoken through the announcer service.
    void toastsReachTheAnnouncer()
    {
        // Undoes what init() installed, so the text takes the default way to the announcer
        // service; the recorder staying empty shows that it was not used.
        DKAnnouncing::setCurrent(nullptr);
        QSignalSpy spoken(DKAnnouncer::instance(), &DKAnnouncer::announced);
        QmlHarness h;
        QVERIFY(h.load("Item { width: 400; height: 300; DKSingleToast { objectName: 'single' } }"));
        h.find("single")->setProperty("message", u"Gespeichert"_s);
        QTRY_COMPARE(spoken.size(), 1);
        QCOMPARE(spoken.at(0).at(0).toString(), u"Gespeichert"_s);
        QCOMPARE(spoken.at(0).at(1).value<DKAnnouncer::Priority>(), DKAnnouncer::Default);
        QCOMPARE(DKAnnouncer::instance()->lastAnnouncement(), u"Gespeichert"_s);
        QVERIFY(m_announcer.texts.isEmpty());
    }
};

QTEST_MAIN(TestToastViews)
#include "tst_ToastViews.moc"
