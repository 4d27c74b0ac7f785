// The day-done celebration's sheet: the items it offers proofs for, its staged reveal, and the
// view in the real engine over a Today model (rows, "Weiter", the burst, reduce motion).
// MORVANE_TODAYSCREEN_RENDER_DIR=/some/dir keeps its frames as PNG.

#include "../Today/TodayHarness.h"

#include "Morvane/Brand/BrandQml.h"
#include "Morvane/TodayScreen/CelebrationState.h"
#include "Morvane/TodayScreen/ConfettiView.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// In a static build these references make the linker keep the QML plugins; without them the import
// in the inline component below would not find its module. Each argument is the plugin's class
// name, not the module's URI.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// Done by default; the open variant is used where a test has to tell two items apart or show that
// open ones count too.
PlanItem item(qint64 id, bool done = true)
{
    PlanItem i;
    i.id = id;
    i.title = u"Punkt %1"_s.arg(id);
    i.done = done;
    return i;
}

// The fixture day with only the plan's items exchanged, so the partner and the rest stay as in the
// other Today tests.
TodayResponse dayWith(QList<PlanItem> items)
{
    TodayResponse d = TodayTest::day();
    d.state.plan->items = std::move(items);
    return d;
}

// Built by hand instead of from a score, so that a test can offer ids in any order, or ids the
// plan doesn't have.
CelebrationContent content(QList<qint64> ids, bool confetti)
{
    return {.id = u"day-done"_s, .title = confetti ? u"Volltreffer!"_s : u"Alles geschafft"_s,
            .pointsLine = u"+3 Punkte"_s, .partnerLine = u"Jonas bekommt Bescheid."_s,
            .showsConfetti = confetti, .proofItemIDs = std::move(ids)};
}

// Walks the visual tree depth first, starting with `from` itself. Delegates made by a Repeater are
// visual children but need not be QObject children of the same item, so findChild could miss them.
// Returns null when no item has the name.
QQuickItem *find(QQuickItem *from, const QString &name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

// Does nothing unless the environment variable is set, so ordinary runs write no files.
void keep(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("MORVANE_TODAYSCREEN_RENDER_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(QDir(dir).filePath(name + u".png"_s));
    }
}

// Members are destroyed in reverse order: the view goes first, then the window, the engine and the
// model it was bound to. Keep `view` last, or it would outlive objects it still uses.
struct ViewHarness
{
    explicit ViewHarness(const TodayResponse &d)
        : today(d)
    {
    }

    // Has to succeed before `item` or `view` is used. Returns false when the QML fails to build,
    // after logging the reason, or when the window is not exposed in time.
    bool load(const CelebrationContent &c, bool reduceMotion)
    {
        // QML modules built into the program are found under this resource prefix.
        engine.addImportPath(u"qrc:/qt/qml"_s);
        window.resize(600, 760);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane.TodayScreen\nCelebrationView { width: 600; height: 760 }",
                          QUrl(u"qrc:/celebration-test.qml"_s));
        // The properties are set before creation completes, so required ones are satisfied and the
        // first bindings already see the content and the motion setting.
        view.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"content"_s, QVariant::fromValue(c)},
             {u"model"_s, QVariant::fromValue(today.model.get())},
             {u"reduceMotion"_s, reduceMotion}})));
        if (!view) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        // Makes the view part of the window's scene. That is only the visual parent; ownership
        // stays with the unique_ptr.
        view->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QQuickItem *item(const QString &name) const { return find(view.get(), name); }

    TodayHarness today;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

} // namespace

class TestCelebrationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The content's order, each id's first item in the plan, its slot there; unknown ids and a
    // day without plan leave no row.
    void proofItems_data()
    {
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("hasPlan");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<QList<int>>("slots");

        // The slot is the item's index in the plan, capped at 2. Id 3 sits at index 2 and id 1 at
        // index 0, giving 2 and 0; ids 5 and 4 further down, at indexes 4 and 3, both get 2.
        QTest::addRow("content order") << QList<qint64>{3, 1} << true << QList<qint64>{3, 1} << QList<int>{2, 0};
        QTest::addRow("unknown id skipped") << QList<qint64>{9, 2} << true << QList<qint64>{2} << QList<int>{1};
        QTest::addRow("later items take the third slot") << QList<qint64>{5, 4} << true << QList<qint64>{5, 4} << QList<int>{2, 2};
        QTest::addRow("no plan") << QList<qint64>{1, 2} << false << QList<qint64>{} << QList<int>{};
        QTest::addRow("nothing offered") << QList<qint64>{} << true << QList<qint64>{} << QList<int>{};
    }
    void proofItems()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, hasPlan);
        QFETCH(QList<qint64>, rows);
        QFETCH(QList<int>, slots);

        // Id 2 appears twice, first done and then open. A lookup that took the last match would
        // return the open one, fail the `done` check and give the wrong slot.
        TodayResponse d = dayWith({item(1), item(2), item(3), item(4), item(5), item(2, false)});
        if (!hasPlan)
            d.state.plan.reset();
        const auto found = CelebrationState::proofItems(content(ids, false), d);
        QList<qint64> foundIDs;
        QList<int> foundSlots;
        for (const auto &row : found) {
            foundIDs.append(row.item.id);
            foundSlots.append(row.slot);
            QVERIFY(row.item.done); // the first item of a repeated id
        }
        QCOMPARE(foundIDs, rows);
        QCOMPARE(foundSlots, slots);
        // No day at all behaves like a day without a plan.
        QVERIFY(CelebrationState::proofItems(content(ids, false), std::nullopt).isEmpty());
    }

    // Each block starts 60ms after the one before, so index 3 waits 3 * 60 = 180ms. Under reduce
    // motion the stagger and the 8 pixel offset vanish and only a shorter 150ms fade remains.
    void revealTiming_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("duration");
        QTest::addColumn<qreal>("hiddenOffset");
        QTest::addRow("trio") << 0 << false << 0 << 300 << 8.0;
        QTest::addRow("headline") << 1 << false << 60 << 300 << 8.0;
        QTest::addRow("proofs") << 2 << false << 120 << 300 << 8.0;
        QTest::addRow("bar") << 3 << false << 180 << 300 << 8.0;
        QTest::addRow("bar, reduce motion") << 3 << true << 0 << 150 << 0.0;
        QTest::addRow("trio, reduce motion") << 0 << true << 0 << 150 << 0.0;
    }
    void revealTiming()
    {
        QFETCH(int, index);
        QFETCH(bool, reduceMotion);
        QFETCH(int, delay);
        QFETCH(int, duration);
        QFETCH(qreal, hiddenOffset);
        QCOMPARE(CelebrationRules::revealDelay(index, reduceMotion), delay);
        QCOMPARE(CelebrationRules::revealDuration(reduceMotion), duration);
        // The first argument tells whether the block is already shown; once it is, the offset is
        // zero in both motion modes.
        QCOMPARE(CelebrationRules::revealOffset(false, reduceMotion), hiddenOffset);
        QCOMPARE(CelebrationRules::revealOffset(true, reduceMotion), 0.0);
    }

    // The sheet over a day: announced, revealed, rows for the offered items, the burst after
    // 0.15 s on a full hit, and "Weiter" once.
    void sheet_data()
    {
        QTest::addColumn<bool>("confetti");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("heading");
        QTest::addRow("full hit, two offered") << true << false << QList<qint64>{102, 101} << true;
        QTest::addRow("one offered") << false << false << QList<qint64>{103} << false;
        QTest::addRow("reduce motion, none offered") << true << true << QList<qint64>{} << false;
    }
    void sheet()
    {
        QFETCH(bool, confetti);
        QFETCH(bool, reduceMotion);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, heading);

        ViewHarness h(dayWith({item(101), item(102), item(103, false)}));
        // Attached before loading, as the announcement may already come while the sheet appears.
        // The announcer is one shared instance, so a fresh spy per row counts only that row's
        // message.
        QSignalSpy said(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
        QVERIFY(h.load(content(ids, confetti), reduceMotion));
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.first().at(0).toString(),
                 (confetti ? u"Volltreffer!"_s : u"Alles geschafft"_s) + u". +3 Punkte. Jonas bekommt Bescheid."_s);
        QVERIFY(h.view->property("shown").toBool());

        QQuickItem *proofs = h.item(u"revealProofs"_s);
        // The block item exists in every row and is only hidden when nothing is offered, so it can
        // be looked up without a null check.
        QCOMPARE(proofs->isVisible(), !ids.isEmpty());
        for (qint64 id : ids)
            QVERIFY2(h.item(u"proofRow-%1"_s.arg(id)), qPrintable(QString::number(id)));
        // The prompt is a heading only from two offered items on; with one or none it is not.
        QCOMPARE(h.view->findChild<CelebrationState *>()->proofPromptIsHeading(), heading);

        // Every block has risen in 0.18 + 0.3 s (at once under reduce motion).
        QQuickItem *bar = h.item(u"revealBar"_s);
        QTRY_COMPARE_WITH_TIMEOUT(bar->opacity(), 1.0, 1500);
        // Grabbed once the last block is opaque. The data tag becomes the file name: "full hit,
        // two offered" gives celebration-full-hit-two-offered.
        keep(h.window.grabWindow(), u"celebration-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',')));

        // The burst comes 0.15 s after the sheet, only on a full hit, and draws nothing under
        // reduce motion.
        QTRY_VERIFY(h.view->property("burstStarted").toBool());
        // The flag is raised in every row, with or without confetti, so waiting for it first makes
        // a missing ConfettiView meaningful. Under reduce motion the view exists but doesn't run.
        auto *burst = h.view->findChild<ConfettiView *>();
        QCOMPARE(burst != nullptr, confetti);
        if (burst)
            QCOMPARE(burst->running(), !reduceMotion);
        // The trio dances 0.3 s in, unless motion is reduced.
        QTRY_VERIFY(h.view->findChild<QObject *>(u"danceDelay"_s)->property("running").toBool() == false);
        QCOMPARE(h.item(u"dancingTrio"_s)->property("dance").toInt(),
                 reduceMotion ? 0 : 1);

        // The signal is declared in QML and has no C++ member to point to, so it is connected by
        // name.
        QSignalSpy continued(h.view.get(), SIGNAL(continueRequested()));
        QQuickItem *button = h.item(u"celebrationContinue"_s);
        QVERIFY(button->isEnabled());
        // A real click, through the confetti over it.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        // The view fills the window from its origin, so scene coordinates can be used as window
        // coordinates. The first click disables the button, and the second at the same spot must
        // not ask to continue again.
        QTest::mouseClick(&h.window, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(continued.size(), 1);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(&h.window, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(continued.size(), 1);
    }

    // The rows follow the day: an item that is no longer in the plan loses its row, and with none
    // left the block goes away.
    void rowsFollowTheDay()
    {
        // The content keeps offering 101 and 102 throughout; only the day changes. After the
        // second refresh just 103 is left, which was never offered, so the block has no rows.
        ViewHarness h(dayWith({item(101), item(102), item(103)}));
        QVERIFY(h.load(content({101, 102}, false), false));
        QVERIFY(h.item(u"proofRow-101"_s));
        h.today.refreshWith(dayWith({item(102), item(103)}));
        // Polled, because the row goes away through the event loop after the day has changed.
        QTRY_VERIFY(!h.item(u"proofRow-101"_s));
        QVERIFY(h.item(u"proofRow-102"_s));
        h.today.refreshWith(dayWith({item(103)}));
        QTRY_VERIFY(!h.item(u"revealProofs"_s)->isVisible());
    }
};

// Needs a GUI application for its window, unlike the tests that only handle values.
QTEST_MAIN(TestCelebrationView)
#include "tst_CelebrationView.moc"
