// The card "Beim Planen" loaded under the offscreen platform over the session's reminders model:
// its states over a store that answers as told, and over the real store against a private
// Evolution Data Server of its own, a bus without one, or beside one with the calendar module
// missing (MORVANE_TEST_EDS "running", "absent" or "no module"; see CMakeLists.txt). An
// unreachable store must read as no access, never as a store without lists. MORVANE_SETTINGS_RENDER_DIR=/some/dir keeps the pictures.

#include "RenderToDir.h"
#include "FakeReminderStore.h"
#include "PrivateEds.h"

#include "Morvane/PlanningCore/EdsReminderStore.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Platform/CalendarAccess.h"
#include "Platform/CalendarModuleLoader.h"
#include "Platform/Clock.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/SettingsStore.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// These imports keep the modules in a statically linked test; without a registered
// Morvane.Settings the component in Card could not be created.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// Depth first over the visual children, the item itself included; a null item gives null, so a
// search may start from a window that has no content.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The card in a window of its own, over `reminders`.
struct Card
{
    // Builds the window at once. The context property is set before create(), since the bindings
    // of the card are evaluated during creation.
    explicit Card(PlanReminders *reminders)
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        engine.rootContext()->setContextProperty(u"theReminders"_s, reminders);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Morvane.Settings\n"
                          "Window { width: 480; height: 560; visible: true; color: \"#f4f1fb\"\n"
                          "  SettingsPlanRemindersSection { x: 20; y: 20; width: 440; reminders: theReminders }\n"
                          "}\n",
                          QUrl(u"qrc:/reminder-lists-test.qml"_s));
        object.reset(component.create());
        // A QML error leaves the window null and prints the reason; the tests check the window
        // right after building the card, and item() copes with a null one.
        if (!object)
            qWarning().noquote() << component.errorString();
        window = qobject_cast<QQuickWindow *>(object.get());
    }

    // Null both when the window is missing and when no item has that name, so a caller that reads
    // a property must know that the item shows.
    QQuickItem *item(const QString &name) const { return window ? findItem(window->contentItem(), name) : nullptr; }
    bool shows(const QString &name) const
    {
        // isVisible() takes the parents into account, so a row inside a hidden part of the card
        // does not count as shown.
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // The titles of the list switches shown.
    QStringList switches() const
    {
        QStringList titles;
        QQuickItem *lists = item(u"reminderLists"_s);
        // A hidden list gives no titles, even when its rows still exist.
        if (!lists || !lists->isVisible())
            return titles;
        for (QQuickItem *row : lists->childItems()) {
            // A child without a text property, such as a repeater, yields an empty string here and
            // is passed over. The titles come in the order of the visual children.
            const QString text = row->property("text").toString();
            if (!text.isEmpty())
                titles.append(text);
        }
        return titles;
    }
    // Which of the card's state rows show, in a fixed order.
    QStringList state() const
    {
        // The result follows the order of the names in the loop and not the layout, so a test can
        // compare it with a plain list. More than one entry means that states overlap on the card.
        QStringList shown;
        for (const QString &name : {u"remindersConnect"_s, u"reminderLists"_s, u"noReminderLists"_s, u"remindersDenied"_s}) {
            if (shows(name))
                shown.append(name);
        }
        return shown;
    }
    void render(const QString &name) const { renderSettingsWindow(window, name); }

    // Declared before the object, and so destroyed after it; QML objects must not outlive their
    // engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    // The same object as above, seen as a window. It is not owned here and is null when the QML
    // failed to load.
    QQuickWindow *window = nullptr;
};

// Empty when the variable is not set, which realStore() refuses as an unknown mode.
QString edsMode() { return qEnvironmentVariable("MORVANE_TEST_EDS"); }

} // namespace

class TestReminderListsSection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed to the models of both tests, which are local to a test function and so gone before
    // the clock.
    Platform::TestClock m_clock;

private Q_SLOTS:
    void storeStates_data()
    {
        QTest::addColumn<ReminderAccess>("access");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("withLists");
        // The complete list of state rows expected; the comparison fails as well when an
        // additional row shows.
        QTest::addColumn<QStringList>("shown");
        // The fake does have lists in this row, so showing the connect row alone proves that they
        // are not shown before access is given.
        QTest::addRow("not asked yet") << ReminderAccess::notDetermined << true << true << QStringList{u"remindersConnect"_s};
        QTest::addRow("lists") << ReminderAccess::granted << true << true << QStringList{u"reminderLists"_s};
        QTest::addRow("no list") << ReminderAccess::granted << true << false << QStringList{u"noReminderLists"_s};
        // Access is granted and lists exist, but the store cannot be reached. The card has to show
        // the refusal here and not the hint that there is no list.
        QTest::addRow("no store to ask") << ReminderAccess::granted << false << true << QStringList{u"remindersDenied"_s};
        QTest::addRow("refused") << ReminderAccess::denied << true << true << QStringList{u"remindersDenied"_s};
    }
    void storeStates()
    {
        // The program is meant to run under different values of MORVANE_TEST_EDS. These states
        // come from the fake and do not depend on the mode, so one of the runs is enough.
        if (edsMode() != u"running"_s)
            QSKIP("runs once, beside the private Evolution Data Server");
        QFETCH(ReminderAccess, access);
        QFETCH(bool, reachable);
        QFETCH(bool, withLists);
        QFETCH(QStringList, shown);

        // Shared because the model takes the store too, while the test goes on reading its
        // counter.
        auto store = std::make_shared<FakeReminderStore>();
        store->accessNow = access;
        store->reachable = reachable;
        if (withLists)
            store->remindersLists = {{u"work"_s, u"Arbeit"_s}, {u"home"_s, u"Zuhause"_s}};
        // A file for each row, such as "shared-no list.json", so that nothing one row stores is
        // found by the next.
        Platform::SettingsStore defaults(m_dir.filePath(u"shared-%1.json"_s.arg(QString::fromLatin1(QTest::currentDataTag()))));
        PlanReminders reminders(store, defaults, m_clock);
        Card card(&reminders);
        QVERIFY(card.window);
        // The card refreshes when shown.
        QTRY_COMPARE(store->listReads, access == ReminderAccess::granted ? 1 : 0);
        // The rows follow the model after the window has appeared, so the state is waited for; the
        // texts below are compared only once it has settled.
        QTRY_COMPARE(card.state(), shown);
        if (shown.contains(u"reminderLists"_s))
            QCOMPARE(card.switches(), (QStringList{u"Arbeit"_s, u"Zuhause"_s}));
        if (shown.contains(u"noReminderLists"_s))
            QCOMPARE(card.item(u"noReminderLists"_s)->property("text").toString(), u"In Erinnerungen gibt es noch keine Liste."_s);
        if (shown.contains(u"remindersDenied"_s))
            QCOMPARE(card.item(u"remindersDenied"_s)->property("title").toString(), u"Kein Zugriff auf Erinnerungen"_s);
        // Blanks in the row's name become hyphens in the picture's: "no list" gives
        // Settings.ReminderLists-no-list.
        card.render(u"Settings.ReminderLists-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    // The user has said yes; whether there is anything to read is the desktop's.
    void realStore()
    {
        // The running mode creates a task list on the server it reaches, so the test stops here
        // when it is not in the private surroundings.
        QVERIFY2(PrivateEds::inside(), "runs only inside tests/support/with-private-eds");
        const bool running = edsMode() == u"running"_s;
        const bool noModule = edsMode() == u"no module"_s;
        // A misspelt or missing mode fails here; otherwise it would be treated like an absent
        // server and could pass.
        QVERIFY2(running || noModule || edsMode() == u"absent"_s, "MORVANE_TEST_EDS must be running, absent or no module");

        std::unique_ptr<PrivateEds> eds;
        // Declared before the store and the card, so the server outlives those that talk to it. It
        // stays null in the other two modes.
        if (running) {
            eds = std::make_unique<PrivateEds>();
            eds->createTaskList(u"Einkauf"_s);
        }
        Platform::SettingsStore settings(m_dir.filePath(u"access.json"_s));
        Platform::CalendarAccess access(settings);
        // The stored consent is the same in the three modes, so a refusal on the card below can
        // only come from the store that could not be reached.
        access.setStatus(Platform::CalendarAccess::Entity::reminders, Platform::CalendarAccess::Status::fullAccess);
        Platform::SettingsStore defaults(m_dir.filePath(u"shared-real.json"_s));
        // Without its module the store looks where an installed application would, and finds nothing.
        const auto calendar = noModule ? std::make_shared<Platform::EdsCalendarStore>(
                                             Platform::EdsCalendarStore::defaultTimeout,
                                             std::make_shared<Platform::CalendarModuleLoader>(m_dir.filePath(u"bin"_s)))
                                       : std::make_shared<Platform::EdsCalendarStore>();
        // From the bottom up: the calendar store talks to the server, EdsReminderStore joins it
        // with the consent, and PlanReminders feeds the card. The settings and the access object
        // are declared earlier and live longer.
        PlanReminders reminders(std::make_shared<EdsReminderStore>(calendar, access), defaults, m_clock);
        Card card(&reminders);
        QVERIFY(card.window);

        if (running) {
            // The time limit is far above the usual five seconds of QTRY_COMPARE, because the
            // answer depends on a separate server process.
            QTRY_COMPARE_WITH_TIMEOUT(card.state(), QStringList{u"reminderLists"_s}, 30'000);
            QCOMPARE(reminders.access(), ReminderAccess::granted);
            // The test creates Einkauf alone; Personal is there without its doing, so the server
            // is expected to bring that list along.
            QCOMPARE(card.switches(), (QStringList{u"Einkauf"_s, u"Personal"_s}));
            card.render(u"Settings.ReminderLists-eds"_s);
        } else {
            // An absent server and a missing module must look alike on the card, and the model has
            // to report denied although the consent says full access.
            QTRY_COMPARE_WITH_TIMEOUT(card.state(), QStringList{u"remindersDenied"_s}, 30'000);
            QCOMPARE(reminders.access(), ReminderAccess::denied);
            QVERIFY(!card.shows(u"noReminderLists"_s));
            card.render(noModule ? u"Settings.ReminderLists-no-module"_s : u"Settings.ReminderLists-no-eds"_s);
        }
    }
};

QTEST_MAIN(TestReminderListsSection)
#include "tst_ReminderListsSection.moc"
