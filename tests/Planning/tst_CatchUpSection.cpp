/*
 * Checks the catch-up rules as plain functions, the list model behind the rows, and the QML
 * section in a real window. The helpers build a CatchUp from items; SectionHarness hands it to the
 * section as an initial property and shows the result. Later refreshes are played by setting the
 * catchUp property again, and the tests then look at announcements, counts, delegates and focus. A
 * test that uses the harness must first check that the section was created, then wait for the
 * window.
 */
#include "Morvane/Brand/BrandQml.h"
#include "Morvane/Planning/CatchUpListModel.h"
#include "Morvane/Planning/CatchUpRules.h"
#include "tests/support/RingCheck.h"

#include <QAbstractItemModelTester>
#include <functional>
#include <QPointer>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QtQml/qqmlextensionplugin.h>

// A QML module linked statically is found by the engine only if its plugin is imported here. A
// module that the section uses has to be in this list.
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// Leaving out the source means a tick made by hand, or an open item.
CatchUpItem item(qint64 id, const QString &title, bool done, std::optional<QString> source = std::nullopt)
{
    CatchUpItem i;
    i.id = id;
    i.title = title;
    i.done = done;
    i.doneSource = std::move(source);
    return i;
}

// Day and deadline are the same for each catch-up built here, so two of them differ only in their
// items.
CatchUp catchUpOf(QList<CatchUpItem> items)
{
    CatchUp c;
    c.dayKey = u"2025-03-03"_s;
    c.deadline = QDateTime(QDate(2025, 3, 4), QTime(8, 30), Qt::UTC); // 09:30 in Berlin
    c.items = std::move(items);
    return c;
}

// The section in the real engine, shown in a window of its own.
struct SectionHarness
{
    // If the QML fails to load, the errors are logged, section stays null and the window is not
    // shown. Callers have to check section before they use it.
    explicit SectionHarness(const CatchUp &catchUp)
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        window.resize(600, 700);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Morvane.Planning\n"
                          "CatchUpSection { width: 560; model: null }",
                          QUrl(u"qrc:/catchup-test.qml"_s));
        // The catch-up is set during creation, not afterwards. The section thus starts with these
        // items, and ticks already in them are not a change to announce.
        section.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"catchUp"_s, QVariant::fromValue(catchUp)}})));
        if (!section) {
            qWarning().noquote() << component.errorString();
            return;
        }
        // This sets only the visual parent, which makes the item appear in the window. The
        // unique_ptr still owns it.
        section->setParentItem(window.contentItem());
        window.show();
    }

    // Members are destroyed in reverse order: the section goes first, then the window, and the
    // engine last. Keep the engine on top so that it outlives the item it created.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> section;
};

} // namespace

// The catch-up section's rules, and the section in the real engine.
class TestCatchUpSection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceLabel_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<std::optional<QString>>("source");
        QTest::addColumn<std::optional<QString>>("label");
        const auto reminders = std::optional(u"automatisch abgehakt, aus Erinnerungen"_s);
        // Two spellings of the source share one label.
        QTest::addRow("reminders") << true << std::optional(u"reminders"_s) << reminders;
        QTest::addRow("reminder") << true << std::optional(u"reminder"_s) << reminders;
        QTest::addRow("tembro") << true << std::optional(u"tembro"_s) << std::optional(u"automatisch abgehakt, aus tembro"_s);
        // The source is matched exactly, so a capital letter already makes it unknown. An unknown
        // source gets no label, and neither does an open item, whatever its source.
        QTest::addRow("other case") << true << std::optional(u"Reminders"_s) << std::optional<QString>();
        QTest::addRow("other source") << true << std::optional(u"calendar"_s) << std::optional<QString>();
        QTest::addRow("by hand") << true << std::optional<QString>() << std::optional<QString>();
        QTest::addRow("open with a source") << false << std::optional(u"tembro"_s) << std::optional<QString>();
    }
    void sourceLabel()
    {
        QFETCH(bool, done);
        QFETCH(std::optional<QString>, source);
        QFETCH(std::optional<QString>, label);
        QCOMPARE(CatchUpRules::sourceLabel(done, source), label);
    }

    void countsAndTitles()
    {
        // B is the only open item. A and D have a known source and count as ticked automatically;
        // C is done without a source and is left out.
        const CatchUp c = catchUpOf({item(1, u"A"_s, true, u"tembro"_s), item(2, u"B"_s, false), item(3, u"C"_s, true),
                                     item(4, u"D"_s, true, u"reminders"_s)});
        QCOMPARE(CatchUpRules::openCount(c), 1);
        QCOMPARE(CatchUpRules::autoTickedTitles(c), (QStringList{u"A"_s, u"D"_s}));
        QCOMPARE(CatchUpRules::openCount(catchUpOf({})), 0);
        // Takes the old titles first and the new ones second, and returns what was added. A title
        // that went away is not reported, as the next check shows.
        QCOMPARE(CatchUpRules::newTitles({u"A"_s}, {u"A"_s, u"D"_s}), QStringList{u"D"_s});
        QCOMPARE(CatchUpRules::newTitles({u"A"_s}, {}), QStringList{});
    }

    // The deadline reads Berlin's clock in any local zone.
    void deadlineInBerlin()
    {
        // In Tokyo the deadline would read 17:30, so a result in local time cannot pass for
        // Berlin's 09:30.
        qputenv("TZ", "Asia/Tokyo");
        QCOMPARE(CatchUpRules::deadlineText(catchUpOf({}).deadline, QLocale(QLocale::German)), u"09:30"_s);
        // Summer time: 20:05 UTC plus two hours gives 22:05, while the March deadline above gains
        // only one hour.
        const QDateTime summer(QDate(2025, 7, 1), QTime(20, 5), Qt::UTC);
        QCOMPARE(CatchUpRules::deadlineText(summer, QLocale(QLocale::German)), u"22:05"_s);
    }

    // Shown with an automatic tick present: nothing is said; a refresh that brings a new one
    // says it once.
    void announcesOnlyNewAutomaticTicks()
    {
        // The spy is in place before the section exists, so an announcement made during creation
        // would be counted as well.
        QSignalSpy said(BrandAnnouncer::instance(), &BrandAnnouncer::announced);
        const CatchUp first = catchUpOf({item(1, u"Rechnung"_s, true, u"reminders"_s), item(2, u"Keller"_s, false)});
        SectionHarness h(first);
        QQuickItem *section = h.section.get();
        QVERIFY(section);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        QCOMPARE(section->property("openCount").toInt(), 1);
        QCOMPARE(said.size(), 0);

        const CatchUp second = catchUpOf({item(1, u"Rechnung"_s, true, u"reminders"_s), item(2, u"Keller"_s, true, u"tembro"_s)});
        // The count is compared right after this without waiting, so the announcement has to be
        // made while the property changes. It names only Keller, because Rechnung was already
        // ticked before.
        section->setProperty("catchUp", QVariant::fromValue(second));
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().at(0).toString(), u"Automatisch abgehakt: Keller"_s);
        // The same data once more must stay silent: the count remains 1.
        section->setProperty("catchUp", QVariant::fromValue(second));
        QCOMPARE(said.size(), 1);
        QCOMPARE(section->property("openCount").toInt(), 0);
    }

    // The rows are keyed by item id: a changed row is updated in place, a new day's order moves
    // rows, and only what went away is removed.
    void rowsKeyedById()
    {
        CatchUpListModel model;
        // Watches the model through every change below and fails the test if its signals and its
        // contents disagree.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatchUp(QVariant::fromValue(catchUpOf({item(1, u"A"_s, false), item(2, u"B"_s, false)})));
        QCOMPARE(model.count(), 2);
        // The spies start after the first fill, so the two rows inserted there are not counted.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Only the done flag of item 2 differs, which must give one dataChanged and no inserted or
        // removed row.
        model.setCatchUp(QVariant::fromValue(catchUpOf({item(1, u"A"_s, false), item(2, u"B"_s, true)})));
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(1).data(CatchUpListModel::ItemRole).value<CatchUpItem>().done, true);
        // Item 1 goes, item 3 arrives at the front and item 2 stays. Only one removal is allowed;
        // replacing all rows would report more.
        model.setCatchUp(QVariant::fromValue(catchUpOf({item(3, u"C"_s, false), item(2, u"B"_s, true)})));
        QCOMPARE(model.index(0).data(CatchUpListModel::ItemIDRole).toLongLong(), 3);
        QCOMPARE(removed.count(), 1);
        // An invalid variant stands for no catch-up and empties the model.
        model.setCatchUp(QVariant());
        QCOMPARE(model.count(), 0);
        // Delegates reach the item by this role name, so renaming it would break their bindings.
        QCOMPARE(model.roleNames().value(CatchUpListModel::ItemRole), QByteArray("modelData"));
    }

    // A tick in the section keeps every row's delegate, and the keyboard focus on the ticked row.
    // Keyboard focus shows on a tick: renders with and without it differ.
    void ringUnderKeyboardFocus()
    {
        SectionHarness h(catchUpOf({item(1, u"Rechnung"_s, false), item(2, u"Keller"_s, false)}));
        QVERIFY(h.section);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // Keyboard focus takes effect only in the active window, so the test waits for activation
        // before it looks at the ring.
        h.window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&h.window));
        // Rows are delegates: they hang only in the item tree.
        const std::function<QQuickItem *(QQuickItem *)> search = [&](QQuickItem *from) -> QQuickItem * {
            if (from->objectName() == u"tick2"_s)
                return from;
            for (QQuickItem *child : from->childItems()) {
                if (QQuickItem *found = search(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem *tick = nullptr;
        // The search is repeated on each try, because the delegate may not exist or be visible at
        // once.
        QTRY_VERIFY((tick = search(h.section.get())) && tick->isVisible());
        // ringFault returns an empty string on success and otherwise the text shown as the failure
        // message.
        const QString fault = ringFault(&h.window, tick);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void aTickKeepsTheRows()
    {
        const CatchUp first = catchUpOf({item(1, u"Rechnung"_s, false), item(2, u"Keller"_s, false), item(3, u"Post"_s, false)});
        SectionHarness h(first);
        QQuickItem *section = h.section.get();
        QVERIFY(section);
        QVERIFY(QTest::qWaitForWindowExposed(&h.window));
        // A std::function, because the lambda has to call itself. The cast at its end gives both
        // returns the same type, which the deduced return type requires.
        const std::function<QQuickItem *(QQuickItem *, const QString &)> search = [&](QQuickItem *from, const QString &name) {
            if (from->objectName() == name)
                return from;
            for (QQuickItem *child : from->childItems()) {
                if (QQuickItem *found = search(child, name))
                    return found;
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        const auto tick = [&](qint64 id) { return search(section, u"tick%1"_s.arg(id)); };
        // A QPointer turns null when its object is destroyed. If the refresh rebuilt the rows, the
        // check after it would see that instead of a dangling pointer.
        QPointer<QQuickItem> one(tick(1));
        QPointer<QQuickItem> two(tick(2));
        QVERIFY(one && two);
        h.window.requestActivate();
        two->forceActiveFocus();
        // Activation arrives asynchronously, so the focus is polled rather than checked once.
        QTRY_VERIFY(two->hasActiveFocus());

        const CatchUp second = catchUpOf({item(1, u"Rechnung"_s, false), item(2, u"Keller"_s, true), item(3, u"Post"_s, false)});
        section->setProperty("catchUp", QVariant::fromValue(second));
        QVERIFY(one && two);
        // Looking the row up again must find the very same object, not a new delegate under the
        // same name.
        QCOMPARE(tick(2), two.data());
        QVERIFY(two->hasActiveFocus());
        // Rechnung and Post are still open.
        QCOMPARE(section->property("openCount").toInt(), 2);
    }
};

// Windows and QML items need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestCatchUpSection)
#include "tst_CatchUpSection.moc"
