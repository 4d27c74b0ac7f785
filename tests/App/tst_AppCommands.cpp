// The menu commands: the table as the window and the tray show it, and what each command does.

#include "SessionHarness.h"

#include "Morvane/App/Root/AppCommands.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

Q_DECLARE_METATYPE(AppCommands::Entry)

namespace {

// The hooks end in plain counters, so a test sees what a command asked for without a real window,
// updater or exit.
struct CommandsHarness
{
    CommandsHarness()
        : standard(sessions.dir.filePath(u"standard.json"_s))
    {
        AppCommands::Hooks hooks;
        hooks.session = sessions.session.get();
        hooks.standard = &standard;
        // Read at the moment a command asks, so a test can change windowOpen after the commands
        // exist.
        hooks.isMainWindowOpen = [this] { return windowOpen; };
        hooks.openMainWindow = [this] { ++opens; };
        hooks.checkForUpdates = [this] { ++updateChecks; };
        hooks.quit = [this] { ++quits; };
        commands = std::make_unique<AppCommands>(std::move(hooks));
    }

    AppSession &session() { return *sessions.session; }

    SessionHarness sessions;
    Platform::SettingsStore standard;
    bool windowOpen = true;
    int opens = 0;
    int updateChecks = 0;
    int quits = 0;
    // Declared last so that it is destroyed first, before the session and the settings its hooks
    // point to.
    std::unique_ptr<AppCommands> commands;
};

} // namespace

class TestAppCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table()
    {
        CommandsHarness h;
        using E = AppCommands::Entry;
        // The lists are compared element by element, so the order counts too. The closing true
        // marks an entry with a separator before it: trayMenu() finds a dash ahead of exactly
        // these three.
        const QList<E> expected{
            {u"settings"_s, u"Morvane"_s, u"Einstellungen …"_s, u"Ctrl+,"_s},
            {u"checkForUpdates"_s, u"Morvane"_s, u"Nach Updates suchen …"_s, {}},
            {u"quit"_s, u"Morvane"_s, u"Morvane beenden"_s, u"Ctrl+Q"_s, true},
            {u"heute"_s, u"Bereich"_s, u"Heute"_s, u"Ctrl+1"_s, true},
            {u"woche"_s, u"Bereich"_s, u"Woche"_s, u"Ctrl+2"_s},
            {u"toggleSidebar"_s, u"Bereich"_s, u"Seitenleiste ausblenden"_s, u"Ctrl+Meta+S"_s, true},
        };
        QCOMPARE(h.commands->entries(), expected);
    }

    void shortcutTexts_data()
    {
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("text");
        QTest::addRow("settings") << u"Ctrl+,"_s << u"Strg+,"_s;
        QTest::addRow("a tab") << u"Ctrl+2"_s << u"Strg+2"_s;
        // More than a word-for-word translation: Meta comes second in the sequence but first in
        // the text, as Super.
        QTest::addRow("the sidebar") << u"Ctrl+Meta+S"_s << u"Super+Strg+S"_s;
        QTest::addRow("none") << QString() << QString();
    }

    void shortcutTexts()
    {
        QFETCH(QString, sequence);
        QFETCH(QString, text);
        QCOMPARE(AppCommands::shortcutText(sequence), text);
    }

    // The two outcomes are independent: the tab changes unless it was already selected, and the
    // window opens unless it was open. The four rows cover the combinations.
    void settings_data()
    {
        QTest::addColumn<AppTab>("selected");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<int>("tabChanges");
        QTest::addColumn<int>("opens");
        QTest::addRow("window open") << AppTab::woche << true << 1 << 0;
        QTest::addRow("already selected") << AppTab::einstellungen << true << 0 << 0;
        QTest::addRow("window closed: opens on the tab") << AppTab::heute << false << 1 << 1;
        QTest::addRow("window closed, already selected") << AppTab::einstellungen << false << 0 << 1;
    }

    void settings()
    {
        QFETCH(AppTab, selected);
        QFETCH(bool, windowOpen);
        QFETCH(int, tabChanges);
        QFETCH(int, opens);
        CommandsHarness h;
        h.session().setSelectedTab(selected);
        h.windowOpen = windowOpen;
        // Placed after the starting tab is set, so that only changes made by the command are
        // counted.
        QSignalSpy changes(&h.session(), &AppSession::selectedTabChanged);

        h.commands->trigger(u"settings"_s);
        QCOMPARE(h.session().selectedTab(), AppTab::einstellungen);
        QCOMPARE(changes.count(), tabChanges);
        QCOMPARE(h.opens, opens);
    }

    void areaAndApplicationCommands()
    {
        CommandsHarness h;
        h.commands->trigger(u"woche"_s);
        QCOMPARE(h.session().selectedTab(), AppTab::woche);
        // With the window closed, an area command still switches the tab but does not ask for the
        // window, unlike "settings".
        h.windowOpen = false;
        h.commands->trigger(u"heute"_s);
        QCOMPARE(h.session().selectedTab(), AppTab::heute);
        QCOMPARE(h.opens, 0); // only the settings open the window
        h.commands->trigger(u"checkForUpdates"_s);
        QCOMPARE(h.updateChecks, 1);
        h.commands->trigger(u"quit"_s);
        QCOMPARE(h.quits, 1);
        // An identifier that is not in the table; the call just has to return.
        h.commands->trigger(u"nothing"_s);
    }

    void sidebarToggle()
    {
        CommandsHarness h;
        QSignalSpy entriesChanged(h.commands.get(), &AppCommands::entriesChanged);
        h.commands->trigger(u"toggleSidebar"_s);
        QVERIFY(h.standard.boolValue(AppCommands::sidebarCollapsedKey()));
        // The toggle is the last entry of the table, hence constLast(). Its title names what the
        // next trigger would do, so it flips once the sidebar is collapsed.
        QCOMPARE(h.commands->entries().constLast().title, u"Seitenleiste einblenden"_s);
        // One trigger gives one signal, although the command writes a key that is also watched for
        // outside changes. The outside write below makes it two.
        QCOMPARE(entriesChanged.count(), 1);

        // The shell writing the key shows in the menu as well.
        h.standard.setValue(AppCommands::sidebarCollapsedKey(), false);
        QVERIFY(!h.commands->sidebarCollapsed());
        QCOMPARE(h.commands->entries().constLast().title, u"Seitenleiste ausblenden"_s);
        QCOMPARE(entriesChanged.count(), 2);
    }

    void trayMenu()
    {
        CommandsHarness h;
        QMenu menu;
        h.commands->fillMenu(&menu);
        QStringList titles;
        // Separators have no text of their own, so a dash stands for them in the comparison: six
        // entries and three separators make nine titles.
        for (QAction *action : menu.actions())
            titles.append(action->isSeparator() ? u"—"_s : action->text());
        QCOMPARE(titles, (QStringList{u"Einstellungen …"_s, u"Nach Updates suchen …"_s, u"—"_s, u"Morvane beenden"_s,
                                      u"—"_s, u"Heute"_s, u"Woche"_s, u"—"_s, u"Seitenleiste ausblenden"_s}));
        h.windowOpen = false;
        // The actions carry the entry's identifier as object name. The window was closed after the
        // menu was filled, so this also shows that the hook is asked at trigger time.
        menu.findChild<QAction *>(u"settings"_s)->trigger();
        QCOMPARE(h.session().selectedTab(), AppTab::einstellungen);
        QCOMPARE(h.opens, 1);

        // The toggle's title follows.
        menu.findChild<QAction *>(u"toggleSidebar"_s)->trigger();
        // The same action is retitled in place; the menu is not filled a second time.
        QCOMPARE(menu.findChild<QAction *>(u"toggleSidebar"_s)->text(), u"Seitenleiste einblenden"_s);
    }
};

// trayMenu() builds a QMenu, which needs a QApplication; QTEST_MAIN creates one when Qt Widgets is
// in use.
QTEST_MAIN(TestAppCommands)
#include "tst_AppCommands.moc"
