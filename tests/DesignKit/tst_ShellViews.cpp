/*
 * Loads a sidebar-and-panel shell written in QML into a window and checks its layout, selection,
 * focus, window buttons and colours by sending mouse and key events. Most cases share one sample
 * whose root item owns the selected area, the collapsed flag and the search text; the shell
 * reports wishes by signal and follows the root's properties back. Items are looked up by object
 * name in the visual tree. Settings, appearance overrides and the button layout are shared by the
 * whole process, so the setup installs fresh ones for each case and the teardown takes them away.
 * Expected positions are worked out for a window of 1000 by 640, and values that animate are
 * polled.
 */
#include "FakePortal.h"
#include "QmlHarness.h"

#include "DesignKit/Shell/AppShell.h"
#include "DesignKit/Foundation/Announcer.h"
#include "DesignKit/Foundation/Appearance.h"
#include "DesignKit/Foundation/EnvironmentValues.h"
#include "DesignKit/Foundation/Fonts.h"
#include "DesignKit/Controls/InputModality.h"
#include "DesignKit/Shell/ShellSettings.h"
#include "DesignKit/Shell/TitleBarPreference.h"
#include "DesignKit/Shell/WindowButtonLayout.h"
#include "DesignKit/Shell/WindowChrome.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <functional>

// The QML modules are linked in statically. Naming their plugins here keeps the linker from
// dropping them; without that the QML engine could not find the types.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// The application's window in small: a brand line, three areas (two in the list, one in the footer), and
// an area bar over a column with a header, a search in the bar and a panel list in the column.
const QByteArray kSampleShell = R"(
import QtQuick.Controls.Basic as QQC2
Item {
    id: root
    objectName: "root"
    property string tab: "heute"
    property bool collapsed: false
    property int toggles: 0
    property string query
    property int keysPassed: 0
    focus: true
    Keys.onPressed: event => root.keysPassed += 1
    readonly property var tabs: [
        DKSidebar.item("heute", "Heute", "checklist"),
        DKSidebar.item("woche", "Woche", "calendar", 3)
    ]
    DKAppShell {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        storageKey: "test.shell"
        sidebarCollapsed: root.collapsed
        onSidebarToggled: collapsed => { root.collapsed = collapsed; root.toggles += 1 }
        sidebar: Component {
            Column {
                DKSidebarBrand { width: parent.width; title: "Morvane" }
                DKSidebarList {
                    objectName: "tabList"
                    width: parent.width
                    items: root.tabs
                    selection: root.tab
                    onActivated: id => root.tab = id
                }
            }
        }
        sidebarFooter: Component {
            DKSidebarButton {
                objectName: "settingsButton"
                width: parent ? parent.width : 0
                title: "Einstellungen"
                kitIcon: "gear"
                isSelected: root.tab === "einstellungen"
                onClicked: root.tab = "einstellungen"
            }
        }
        DKAppBar {
            objectName: "appBar"
            anchors.fill: parent
            title: root.tab === "heute" ? "Heute" : root.tab === "woche" ? "Woche" : "Einstellungen"
            count: root.tab === "heute" ? "2 offen" : undefined
            Item {
                objectName: "area"
                anchors.fill: parent
                DKPublish.appBarActions: Component {
                    DKBarSearch {
                        objectName: "search"
                        text: root.query
                        prompt: "Aufgaben suchen"
                        onTextEdited: text => root.query = text
                    }
                }
                DKAppColumn {
                    id: column
                    objectName: "column"
                    width: 320
                    height: parent.height
                    divider: true
                    DKPanelList {
                        objectName: "panelList"
                        anchors.fill: parent
                        DKPublish.columnHeader: Component {
                            DKShellText { text: "Aufgaben"; strong: true }
                        }
                        sections: [
                            { id: "offen", title: "Offen", items: [
                                { id: "a", title: "Steuererklärung abschicken" },
                                { id: "b", title: "Fahrrad zur Werkstatt" } ] },
                            { id: "erledigt", title: "Erledigt", items: [
                                { id: "c", title: "Blumen gießen" } ] }
                        ]
                        selection: "a"
                        row: Component {
                            DKShellText {
                                property var item
                                property bool isSelected
                                text: item ? item.title : ""
                                strong: isSelected
                            }
                        }
                    }
                }
                Column {
                    x: column.width + 24
                    y: 24
                    spacing: 8
                    DKShellText { text: "Steuererklärung abschicken"; strong: true }
                    DKShellText { text: "Bis Freitag, zusammen mit den Belegen vom März."; shellColor: DKShell.colors.textSecondary }
                }
            }
        }
    }
}
)";

// Evaluates an expression (an attached property such as "Accessible.name") on an object.
QVariant evaluate(QObject *object, const QString &expression)
{
    // An object may have no QML context of its own, so the nearest parent that has one is used,
    // while the object itself remains the scope in which names such as "border.color" are looked
    // up. With no context at all the result is an invalid QVariant, which fails the comparison in
    // the caller.
    QQmlContext *context = nullptr;
    for (QObject *o = object; o && !context; o = o->parent())
        context = qmlContext(o);
    if (!context)
        return {};
    QQmlExpression e(context, object, expression);
    return e.evaluate();
}

// An item by its object name in the visual tree below `scope` (delegates and loaded items have no
// QObject parent to find them by), optionally one that also passes `test`.
QQuickItem *findItem(QQuickItem *scope, const QString &name, const std::function<bool(QQuickItem *)> &test = {})
{
    // Searches breadth first, so of several items with one name the one nearest to the scope is
    // found. Hidden items count as well. A null scope gives null, which lets lookups be chained
    // and checked together afterwards. A test that always returns false turns the search into a
    // walk over all items of that name.
    QList<QQuickItem *> pending;
    if (scope)
        pending.append(scope);
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name && (!test || test(item)))
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// A visible one, for names that the column and the preview both carry.
QQuickItem *findShown(QQuickItem *scope, const QString &name)
{
    // isVisible is false when an ancestor is hidden too, so rows inside a hidden sidebar or a
    // closed preview are passed over.
    return findItem(scope, name, [](QQuickItem *item) { return item->isVisible(); });
}

// The top left corner in window coordinates. It moves along with a sliding ancestor, so callers
// poll it where an animation may still be running.
QPointF scenePos(const QQuickItem *item)
{
    return item->mapToScene(QPointF(0, 0));
}

// The desktop's button layout as a fake portal serves it, followed by the shell while it lives.
class ButtonLayout
{
public:
    // The order matters: the portal must be on the bus before the preference asks it, and the
    // first read must be over before the preference is handed to the window actions, so a window
    // loaded afterwards starts with the right layout. The shared object gets a plain pointer;
    // ownership stays here.
    explicit ButtonLayout(const QString &setting)
    {
        m_portal.set(DKTitleBarPreference::group, DKTitleBarPreference::buttonLayoutKey, setting);
        if (!m_portal.start())
            qWarning() << "the fake portal did not start";
        // The program name is a made-up one, so if the portal fails, the buttons do not follow the
        // settings of the machine the test runs on.
        m_preference = std::make_unique<DKTitleBarPreference>(QDBusConnection::sessionBus(), m_portal.name(),
                                                              u"no-gsettings"_s, nullptr,
                                                              DKTitleBarPreference::buttonLayoutKey);
        QSignalSpy read(m_preference.get(), &DKTitleBarPreference::readFinished);
        if (!read.wait())
            qWarning() << "the button layout was not read";
        DKWindowActions::shared().setButtonLayoutPreference(m_preference.get());
    }
    // Withdraws the preference only if it is still the installed one. When a test assigns a new
    // layout to m_buttonLayout, the new object is built and installed before the old one is
    // destroyed; clearing without this check would remove the new layout.
    ~ButtonLayout()
    {
        if (&DKWindowActions::shared().buttonLayoutPreference() == m_preference.get())
            DKWindowActions::shared().setButtonLayoutPreference(nullptr);
    }

    // The change travels over the bus, so the shell sees it only once the event loop has run.
    // Callers poll for the effect.
    void change(const QString &setting)
    {
        m_portal.change(DKTitleBarPreference::group, DKTitleBarPreference::buttonLayoutKey, setting);
    }

private:
    FakePortal m_portal;
    // Declared after the portal so that it is destroyed first and does not outlive the service it
    // listens to.
    std::unique_ptr<DKTitleBarPreference> m_preference;
};

} // namespace

// Holds what a single test needs around its window: a directory, the settings stored in it and the
// button layout. The window itself is a local of each test, so it is gone before the teardown
// releases these.
class TestShellViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the shell through a plain pointer, so it must stay alive for as long as it is
    // installed.
    std::unique_ptr<DKQSettingsShellSettings> m_settings;
    // Tests that need another layout replace this before they load the window, or change its
    // setting while the window is open.
    std::unique_ptr<ButtonLayout> m_buttonLayout;

    // The sample's root states no size of its own, so it is given the window's here. Returns null
    // when the QML did not load, which the callers check first.
    QQuickItem *loadSample(QmlHarness &h, QSize size = QSize(1000, 640))
    {
        QQuickItem *root = h.load(kSampleShell, size);
        if (root)
            root->setSize(size);
        return root;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerFonts();
    }

    void init()
    {
        // A warning that mentions a .qml file fails the running test, so a broken binding is
        // caught even if all comparisons pass. Qt drops this rule at the end of each test
        // function, which is why it is set here and not once for the class.
        QTest::failOnWarning(QRegularExpression(u"\\.qml"_s));
        m_dir = std::make_unique<QTemporaryDir>();
        // A new file in a new directory each time: a sidebar width stored by one test does not
        // reach the next. It is installed before any window is loaded, because the shell reads the
        // stored width when it is laid out.
        m_settings = std::make_unique<DKQSettingsShellSettings>(m_dir->filePath(u"settings.ini"_s), QSettings::IniFormat);
        DKShellSettings::setShared(m_settings.get());
        // The buttons on the left unless a test says otherwise: the bars make room for them.
        m_buttonLayout = std::make_unique<ButtonLayout>(u"close,minimize,maximize:"_s);
    }
    void cleanup()
    {
        // Each shared pointer is withdrawn before its object is destroyed: the layout does so in
        // its destructor, and the settings are unset before they are released. The directory stays
        // until the next setup replaces it.
        m_buttonLayout.reset();
        DKAppearance::instance()->clearOverrides();
        DKShellSettings::setShared(nullptr);
        m_settings.reset();
    }

    // The sample drawn in light and dark: the scheme's ground and the brand line's application
    // icon show. MORVANE_SHELL_RENDER_DIR keeps the pictures for a look by eye.
    void renderSample_data()
    {
        QTest::addColumn<DKAppearance::ColorScheme>("scheme");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("preview");
        QTest::addRow("light") << DKAppearance::Light << u"shell-light.png"_s << false;
        QTest::addRow("dark") << DKAppearance::Dark << u"shell-dark.png"_s << false;
        QTest::addRow("collapsed, with the preview") << DKAppearance::Light << u"shell-preview.png"_s << true;
    }
    void renderSample()
    {
        QFETCH(DKAppearance::ColorScheme, scheme);
        QFETCH(QString, file);
        QFETCH(bool, preview);
        // Set before the load, so the first frame is already drawn in the scheme under test.
        DKAppearance::instance()->setOverride(DKAppearance::Setting::colorScheme, scheme);
        // An application icon for the brand line.
        QPixmap icon(64, 64);
        // A new pixmap has undefined content, so the corners outside the rounded square have to be
        // cleared.
        icon.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is copied into an icon; a pixmap
            // should not be used while a painter is active on it.
            QPainter p(&icon);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(u"#fa6628"_s));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
        }
        QGuiApplication::setWindowIcon(QIcon(icon));
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        // When collapsed, the brand line is visible only in the preview, so finding the icon there
        // proves that the preview was drawn. The pointer is first put well inside the window, so
        // that the second move enters the edge from within.
        if (preview) {
            root->setProperty("collapsed", true);
            QTest::mouseMove(h.view.get(), QPoint(300, 300));
            QTest::mouseMove(h.view.get(), QPoint(3, 300));
            QTRY_VERIFY(findItem(root, u"shell"_s)->property("previewShown").toBool());
        }
        const QColor orange(u"#fa6628"_s);
        // Looks in the left half only, where the sidebar and its preview lie. The icon may be
        // scaled and smoothed, so each channel may differ by 8: for the colour 250, 102, 40 a
        // pixel of 243, 108, 45 still counts.
        const auto showsIcon = [&](const QImage &picture) {
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width() / 2; ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (std::abs(c.red() - orange.red()) <= 8 && std::abs(c.green() - orange.green()) <= 8
                        && std::abs(c.blue() - orange.blue()) <= 8)
                        return true;
                }
            }
            return false;
        };
        // Assigned inside the polled condition below, so after it has passed this holds the very
        // frame that showed the icon, and the brightness is measured on that one.
        QImage picture;
        // The first layout and its animations.
        QTRY_VERIFY2(showsIcon(picture = h.view->grabWindow()), "no application icon in the brand line");
        // Averages the lightness, from 0 to 255, of every eighth pixel in both directions: 125 by
        // 80 makes 10000 probes for a picture of 1000 by 640. The comparison is between two
        // truths, so a dark picture in the light scheme fails just as a light one in the dark
        // scheme does.
        qint64 lightness = 0;
        int probes = 0;
        for (int y = 0; y < picture.height(); y += 8) {
            for (int x = 0; x < picture.width(); x += 8, ++probes)
                lightness += picture.pixelColor(x, y).lightness();
        }
        QCOMPARE(lightness / probes > 128, scheme == DKAppearance::Light);
        if (const QString dir = qEnvironmentVariable("MORVANE_SHELL_RENDER_DIR"); !dir.isEmpty()) {
            const QString path = QDir(dir).filePath(file);
            QVERIFY(picture.save(path));
            qInfo().noquote() << "drawn to" << path;
        }
        // The window icon belongs to the application, not to this window, so it is taken back for
        // the tests that follow.
        QGuiApplication::setWindowIcon(QIcon());
    }

    void sidebarListClicksAndArrows()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *list = findItem(root, u"tabList"_s);
        QQuickItem *heute = findItem(list, u"sidebarRow0"_s);
        QQuickItem *woche = findItem(list, u"sidebarRow1"_s);
        QVERIFY(list && heute && woche);
        // The count is joined to the spoken name after a comma. The row without a count speaks its
        // title alone.
        QCOMPARE(evaluate(woche, u"Accessible.name"_s).toString(), u"Woche, 3"_s);
        QCOMPARE(evaluate(heute, u"Accessible.name"_s).toString(), u"Heute"_s);
        QCOMPARE(evaluate(list, u"Accessible.name"_s).toString(), u"Bereiche"_s);
        QCOMPARE(findItem(woche, u"sidebarRowCount"_s)->property("text").toString(), u"3"_s);
        // The shell starts the input-modality tracker with the window, so the first key press counts.
        QVERIFY(findItem(root, u"shell"_s)->property("keyboardInUse").isValid());
        QVERIFY(!findItem(heute, u"sidebarRowCount"_s)->isVisible());

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(woche));
        QCOMPARE(root->property("tab").toString(), u"woche"_s);
        // A click gives the keyboard to the list as a whole, not to the row; the arrow keys below
        // depend on that.
        QVERIFY(list->hasActiveFocus());
        QVERIFY(woche->property("isSelected").toBool());
        // A click shows no ring.
        QVERIFY(!findItem(woche, u"focusRing"_s)->isVisible());

        // Connected after the click, so the single announcement counted below comes from the arrow
        // key.
        QSignalSpy announced(DesignKit::DKAnnouncer::instance(), &DesignKit::DKAnnouncer::announced);
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(root->property("tab").toString(), u"heute"_s);
        QVERIFY(findItem(heute, u"focusRing"_s)->isVisible());
        // The rows take no focus: a reader hears the row the arrow chose.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), u"Heute"_s);
        // Up on the first row: handled, the selection stays.
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(root->property("tab").toString(), u"heute"_s);
        // The root counts the key presses that nobody below it accepted. Zero shows the list
        // accepted both Up keys, including the one that had nowhere to go.
        QCOMPARE(root->property("keysPassed").toInt(), 0);

        // The selection is the caller's: set from elsewhere (a menu command), the list follows.
        root->setProperty("tab", u"woche"_s);
        // Read without polling: the row's state is a binding on the caller's property and is up to
        // date as soon as the property is set.
        QVERIFY(woche->property("isSelected").toBool());
        QVERIFY(!heute->property("isSelected").toBool());

        // A click clears the keyboard state: no ring.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(heute));
        QVERIFY(!findItem(heute, u"focusRing"_s)->isVisible());
        QVERIFY(!list->property("keyboardActive").toBool());

        // The footer button selects the third area; the list then holds no selection of its own, and its
        // arrow keys pass on.
        QQuickItem *settings = findItem(root, u"settingsButton"_s);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(settings));
        QCOMPARE(root->property("tab").toString(), u"einstellungen"_s);
        QVERIFY(settings->property("isSelected").toBool());
        QCOMPARE(findItem(root, u"barTitle"_s)->property("text").toString(), u"Einstellungen"_s);
        // The list gets the keyboard although the selected area is not among its rows. With no row
        // to start from, Down must neither pick one nor be swallowed; it arrives at the root as
        // the one key passed.
        list->forceActiveFocus();
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QCOMPARE(root->property("tab").toString(), u"einstellungen"_s);
        QCOMPARE(root->property("keysPassed").toInt(), 1);
        // The footer button never shows the ring.
        QVERIFY(!findItem(settings, u"focusRing"_s)->isVisible());
    }

    // Follows the collapsed flag both ways: the toggle asks the root to change it by signal, and
    // the shell lays itself out again from the root's property. The geometry is checked before,
    // after collapsing and after showing the sidebar again.
    void toggleCollapsesAndTheBarsMakeRoom()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *toggle = findItem(root, u"sidebarToggle"_s);
        QQuickItem *row = findItem(root, u"barRowItems"_s);
        QQuickItem *content = findItem(root, u"barContent"_s);
        QQuickItem *card = findItem(root, u"panelCard"_s);
        QVERIFY(toggle && row && content && card);

        // Sidebar shown: the toggle's 40-point frame starts 6 from the panel's edge, the title 8 after it.
        QCOMPARE(row->x(), 16.0);
        QCOMPARE(toggle->width(), 40.0);
        QCOMPARE(toggle->mapToItem(card, QPointF(0, 0)).x(), 6.0);
        // The toggle's frame takes 6 to 46 of the panel, and 8 more give 54. The row itself starts
        // at 16, so the frame reaches 10 out to the left of it.
        QCOMPARE(findItem(root, u"barTitle"_s)->mapToItem(card, QPointF(0, 0)).x(), 54.0);
        QCOMPARE(content->y(), 48.0);
        QCOMPARE(evaluate(toggle, u"Accessible.name"_s).toString(), u"Seitenleiste ausblenden"_s);
        QCOMPARE(toggle->property("toolTipText").toString(), u"Seitenleiste ausblenden (Super+Strg+S)"_s);
        // The minimum width is the sidebar's 280 plus 480 for the panel. Collapsed, only the 480
        // remain.
        QCOMPARE(h.view->minimumWidth(), 760);
        QCOMPARE(h.view->minimumHeight(), 360);

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(toggle));
        QVERIFY(root->property("collapsed").toBool());
        // The root raises this count in its signal handler, so 1 means that the click sent exactly
        // one request.
        QCOMPARE(root->property("toggles").toInt(), 1);
        QCOMPARE(evaluate(toggle, u"Accessible.name"_s).toString(), u"Seitenleiste einblenden"_s);
        QCOMPARE(toggle->property("toolTipText").toString(), u"Seitenleiste einblenden (Super+Strg+S)"_s);
        // Collapsed: the panel fills the window, the bar leaves room for the window buttons and lines up
        // with them 8 lower.
        QTRY_COMPARE(row->x(), 104.0);
        QTRY_COMPARE(row->y(), 8.0);
        // The bar's 48 plus the 8 by which it has moved down.
        QTRY_COMPARE(content->y(), 56.0);
        QTRY_COMPARE(scenePos(card), QPointF(0, 0));
        QCOMPARE(card->width(), 1000.0);
        // The same overhang of 10 as with the sidebar shown: 104 less 10. The 104 match three
        // buttons of 24 with two gaps of 6, starting 12 in and followed by 8 of space.
        QCOMPARE(scenePos(toggle).x(), 94.0);
        QCOMPARE(findItem(root, u"panelBorder"_s)->opacity(), 0.0);
        // The column is hidden only after its animation, so this is polled. Until then its rows
        // are still there for a lookup by name.
        QTRY_VERIFY(!findItem(root, u"sidebarColumn"_s)->isVisible());
        QCOMPARE(h.view->minimumWidth(), 480);

        // The caller owns the flag: set from elsewhere, the shell follows (the binding was kept).
        root->setProperty("collapsed", false);
        QTRY_COMPARE(row->x(), 16.0);
        // Beside the sidebar the panel starts at its width, 280, and 8 below the top.
        QTRY_COMPARE(scenePos(card), QPointF(280, 8));
        QCOMPARE(h.view->minimumWidth(), 760);
        // Still 1: a change made by the caller is followed but not reported back, so owner and
        // shell cannot set each other off.
        QCOMPARE(root->property("toggles").toInt(), 1);
    }

    // Collapsed with the buttons on the left is the case in which the bar leaves room for them. In
    // full screen the buttons go, so the room must go too, and both come back with the normal
    // window.
    void fullScreenPutsTheBarAtTheEdge()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        root->setProperty("collapsed", true);
        QQuickItem *row = findItem(root, u"barRowItems"_s);
        QTRY_COMPARE(row->x(), 104.0);
        QVERIFY(findItem(root, u"windowButtons"_s)->isVisible());
        h.view->showFullScreen();
        // The window manager may grant full screen later, so the test waits until the shell's own
        // chrome object reports it before it measures.
        QTRY_VERIFY(findItem(root, u"shell"_s)->property("chrome").value<QObject *>()->property("fullScreen").toBool());
        QTRY_COMPARE(row->x(), 16.0);
        QVERIFY(!findItem(root, u"windowButtons"_s)->isVisible());
        h.view->showNormal();
        QTRY_COMPARE(row->x(), 104.0);
    }

    void menuCommandsAndTheShellAgree()
    {
        QmlHarness h;
        QByteArray qml = kSampleShell;
        // Puts the two command objects in front of the shell by replacing its opening line, indent
        // included. If that line changes in the sample, nothing is inserted and the command count
        // below fails. The extra root properties expose the commands' titles and number to the
        // test.
        qml.replace("    DKAppShell {", R"(
    DKSidebarCommands {
        id: commands
        objectName: "commands"
        items: root.tabs
        selection: root.tab
        onActivated: id => root.tab = id
    }
    DKSidebarToggleCommand {
        id: toggleCommand
        objectName: "toggleCommand"
        sidebarCollapsed: root.collapsed
        onToggled: collapsed => root.collapsed = collapsed
    }
    readonly property string toggleTitle: toggleCommand.action.text
    readonly property int commandCount: commands.actions.length
    readonly property string firstTitle: commands.actions.length > 0 ? commands.actions[0].text : ""
    DKAppShell {)");
        QQuickItem *root = h.load(qml, QSize(1000, 640));
        QVERIFY(root);
        root->setSize(QSize(1000, 640));
        QCOMPARE(root->property("commandCount").toInt(), 2);
        QCOMPARE(root->property("firstTitle").toString(), u"Heute"_s);
        QCOMPARE(root->property("toggleTitle").toString(), u"Seitenleiste ausblenden"_s);

        QTest::keyClick(h.view.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(root->property("tab").toString(), u"woche"_s);
        QVERIFY(findItem(root, u"sidebarRow1"_s)->property("isSelected").toBool());
        // Choosing the area that is already selected leaves it selected; the command does not
        // switch it off.
        QTest::keyClick(h.view.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(root->property("tab").toString(), u"woche"_s);
        QTest::keyClick(h.view.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(root->property("tab").toString(), u"heute"_s);
        // No third entry in the list, no third command.
        QTest::keyClick(h.view.get(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(root->property("tab").toString(), u"heute"_s);

        // The command and the bar's toggle write the same root flag, so either can undo what the
        // other did, and the command's title is derived from the flag.
        QTest::keyClick(h.view.get(), Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
        QVERIFY(root->property("collapsed").toBool());
        QCOMPARE(root->property("toggleTitle").toString(), u"Seitenleiste einblenden"_s);
        QTRY_COMPARE(findItem(root, u"barRowItems"_s)->x(), 104.0);
        // The bar's toggle flips the same flag; the command's title follows.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(findItem(root, u"sidebarToggle"_s)));
        QVERIFY(!root->property("collapsed").toBool());
        QCOMPARE(root->property("toggleTitle").toString(), u"Seitenleiste ausblenden"_s);
        // Two presses with no wait between them: the command reads the flag and not the state of
        // the running animation, so the pair cancels out.
        QTest::keyClick(h.view.get(), Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
        QTest::keyClick(h.view.get(), Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
        QVERIFY(!root->property("collapsed").toBool());
    }

    void onlyTheFirstNineGetCommands()
    {
        QmlHarness h;
        QQuickItem *root = h.load(R"(
Item {
    id: root
    property var picked
    property var items: {
        const out = [];
        for (let i = 1; i <= 11; ++i)
            out.push(DKSidebar.item("area" + i, "Bereich " + i, "gear"));
        return out;
    }
    readonly property int count: commands.actions.length
    DKSidebarCommands { id: commands; items: root.items; selection: root.picked; onActivated: id => root.picked = id }
})");
        QVERIFY(root);
        // Eleven areas but nine commands, as the shortcuts are Ctrl with a single digit from 1 to
        // 9. The list itself may be longer.
        QCOMPARE(root->property("count").toInt(), 9);
        QTest::keyClick(h.view.get(), Qt::Key_9, Qt::ControlModifier);
        QCOMPARE(root->property("picked").toString(), u"area9"_s);
        // An emptied list must take its commands along. Otherwise Ctrl+1 below would still pick
        // something, and the last pick, area9, would be lost.
        root->setProperty("items", QVariantList());
        QCOMPARE(root->property("count").toInt(), 0);
        QTest::keyClick(h.view.get(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(root->property("picked").toString(), u"area9"_s);
    }

    // Drags the handle past the widest allowed width, then back beyond the starting point, and
    // finally resets it by double click. The width is checked in the column, in the settings and
    // in the window's minimum width.
    void resizeHandleDragsAndDoubleClicks()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *handle = findItem(root, u"sidebarResizeHandle"_s);
        QQuickItem *column = findItem(root, u"sidebarColumn"_s);
        QVERIFY(handle && column);
        QCOMPARE(column->width(), 280.0);
        QCOMPARE(evaluate(handle, u"cursorShape"_s).toInt(), int(Qt::SizeHorCursor));
        // Taken once, before the drag. The handle moves with the column's edge, so all positions
        // are given relative to the point of the press.
        const QPoint start = QmlHarness::centre(handle);
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, start);
        QTest::mouseMove(h.view.get(), start + QPoint(40, 0));
        QTest::mouseMove(h.view.get(), start + QPoint(100, 0));
        // The drag asks for 280 plus 100, which is 380, and is held at 320. The clamped width is
        // what gets stored, and it is stored while the button is still down.
        QCOMPARE(m_settings->value(u"test.shell.sidebarWidth"_s).toDouble(), 320.0);
        QCOMPARE(column->width(), 320.0);
        // Back past where it began: from the width at the start, not from where the handle went.
        QTest::mouseMove(h.view.get(), start + QPoint(-50, 0));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, start + QPoint(-50, 0));
        // 280 less 50. Had the drag been counted from the clamped 320, the result would differ.
        QCOMPARE(column->width(), 230.0);
        QCOMPARE(h.view->minimumWidth(), 710);
        QCOMPARE(scenePos(findItem(root, u"panelCard"_s)).x(), 230.0);

        // The handle now lies at the new edge, so its centre is worked out again. The reset writes
        // the default of 280 to the settings instead of only laying it out.
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(handle));
        QCOMPARE(m_settings->value(u"test.shell.sidebarWidth"_s).toDouble(), 280.0);
        QCOMPARE(column->width(), 280.0);
    }

    void aStoredWidthIsLaidOutClamped_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("width");
        // The rows pin the range: 150 is raised to 200 and 500 is lowered to 320.
        QTest::addRow("too narrow") << QVariant(150) << 200.0;
        QTest::addRow("too wide") << QVariant(500) << 320.0;
        // Qt converts this text to a NaN, which compares false with both ends of the range, so a
        // plain clamp would let it through. The default width is expected instead.
        QTest::addRow("not a number") << QVariant(u"nan"_s) << 280.0;
    }
    void aStoredWidthIsLaidOutClamped()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, width);
        // Stored before the load, so the shell meets the value as one left by an earlier run.
        m_settings->setValue(u"test.shell.sidebarWidth"_s, stored);
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QCOMPARE(findItem(root, u"sidebarColumn"_s)->width(), width);
        // The window's minimum follows the width as laid out and not the stored one: 150 is shown
        // as 200 and gives 680.
        QCOMPARE(h.view->minimumWidth(), int(width) + 480);
        // Not rewritten by reading it.
        QCOMPARE(m_settings->value(u"test.shell.sidebarWidth"_s), stored);
    }

    // Opens the preview at the window's edge four times and makes it go away in four ways: by
    // choosing a row, by Escape, by moving the pointer off and by showing the sidebar again.
    void previewOpensAtTheLeadingEdge()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        root->setProperty("collapsed", true);
        QQuickItem *shell = findItem(root, u"shell"_s);
        QQuickItem *preview = findItem(root, u"sidebarPreview"_s);
        // Waits until the sliding column is gone. Sidebar and preview carry rows with the same
        // names, and the lookup of a shown row should find the preview's.
        QTRY_VERIFY(!findItem(root, u"sidebarColumn"_s)->isVisible());
        QVERIFY(!preview->isVisible());

        // Starts away from the edge, so that the next move counts as the pointer arriving there.
        QTest::mouseMove(h.view.get(), QPoint(300, 300));
        QTest::mouseMove(h.view.get(), QPoint(4, 300));
        QTRY_VERIFY(shell->property("previewShown").toBool());
        QTRY_COMPARE(scenePos(preview), QPointF(8, 64));
        QCOMPARE(preview->width(), 280.0);
        // The preview starts at 64 and ends 8 above the window's lower edge: 640 less 72 is 568.
        QCOMPARE(preview->height(), 640.0 - 72);

        // A click on a row in the preview selects it and closes the preview.
        QQuickItem *woche = findShown(preview, u"sidebarRow1"_s);
        QVERIFY(woche);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(woche));
        QCOMPARE(root->property("tab").toString(), u"woche"_s);
        // Polled, unlike the check after Escape below, as the preview need not close within the
        // click itself.
        QTRY_VERIFY(!shell->property("previewShown").toBool());

        // Escape closes it.
        QTest::mouseMove(h.view.get(), QPoint(300, 300));
        QTest::mouseMove(h.view.get(), QPoint(2, 200));
        QTRY_VERIFY(shell->property("previewShown").toBool());
        QTest::keyClick(h.view.get(), Qt::Key_Escape);
        // Escape clears the state at once, so no polling is needed; what may take longer is the
        // fading out.
        QVERIFY(!shell->property("previewShown").toBool());

        // Leaving the edge and the preview closes it after the grace time.
        QTest::mouseMove(h.view.get(), QPoint(300, 300));
        QTest::mouseMove(h.view.get(), QPoint(3, 200));
        QTRY_VERIFY(shell->property("previewShown").toBool());
        QTest::mouseMove(h.view.get(), QPoint(600, 300));
        // The pointer has left both the edge and the preview, yet the preview stays for a moment
        // so that a short slip does not close it. Hence the polling.
        QTRY_VERIFY(!shell->property("previewShown").toBool());

        // Expanding removes it.
        QTest::mouseMove(h.view.get(), QPoint(3, 200));
        QTRY_VERIFY(shell->property("previewShown").toBool());
        root->setProperty("collapsed", false);
        // The state flips together with the caller's flag, while the item itself may still fade.
        // That is why the next check polls and this one does not.
        QVERIFY(!shell->property("previewShown").toBool());
        QTRY_VERIFY(!preview->isVisible());
    }

    // Walks the search field through its states: opened by shortcut, by button and by a text set
    // from outside; kept open while it holds text; closed by Escape, by the clear button, or by
    // losing the focus while empty. The text belongs to the root, so each edit goes out by signal
    // and comes back through the binding.
    void barSearchOpensClearsAndHandsOn()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *search = findItem(root, u"search"_s);
        QVERIFY(search);
        QQuickItem *input = findItem(search, u"searchInput"_s);
        QQuickItem *button = findItem(search, u"searchButton"_s);
        QVERIFY(input && button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->property("toolTipText").toString(), u"Suchen (Strg+F)"_s);

        QTest::keyClick(h.view.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(input->hasActiveFocus());
        QVERIFY(search->property("fieldShown").toBool());
        // Typed key by key so that the text passes through the field's own input handling, and
        // with it the signal that updates the root's query.
        for (const char c : "belege"_ba)
            QTest::keyClick(h.view.get(), c);
        QCOMPARE(root->property("query").toString(), u"belege"_s);
        QVERIFY(findItem(search, u"searchClear"_s)->isVisible());
        // The ring follows the field's focus (drawn while the keyboard is in use).
        QVERIFY(findItem(search, u"searchFocusRing"_s)->property("focused").toBool());

        // Down and Return pass on without a taker.
        const int passed = root->property("keysPassed").toInt();
        // Nobody has asked for the move down yet, so the key travels up to the root and raises its
        // count by one.
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QCOMPARE(root->property("keysPassed").toInt(), passed + 1);
        // The item is held as a plain QQuickItem, so the signal is looked up by name at run time
        // instead of through a member pointer.
        QSignalSpy movedDown(search, SIGNAL(moveDown()));
        // With this set, Down and Return each send the signal and are accepted. That gives two
        // signals, and the root's count stays where it was.
        search->setProperty("movesDown", true);
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QTest::keyClick(h.view.get(), Qt::Key_Return);
        QCOMPARE(movedDown.count(), 2);
        QCOMPARE(root->property("keysPassed").toInt(), passed + 1);

        // Focus elsewhere with text: the field stays open.
        findItem(root, u"tabList"_s)->forceActiveFocus();
        // The field has lost the focus but still holds text; folding it away would hide the search
        // that is in force.
        QVERIFY(search->property("fieldShown").toBool());
        // Ctrl+F focuses it again; Escape empties and closes it, the keyboard lands on the button.
        QTest::keyClick(h.view.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(input->hasActiveFocus());
        const int beforeEscape = root->property("keysPassed").toInt();
        QTest::keyClick(h.view.get(), Qt::Key_Escape);
        QCOMPARE(root->property("query").toString(), QString());
        QVERIFY(!search->property("fieldShown").toBool());
        // The button can take the keyboard only once the field has made way for it, so the focus
        // may arrive a little later.
        QTRY_VERIFY(button->hasActiveFocus());
        QCOMPARE(root->property("keysPassed").toInt(), beforeEscape); // Escape went no further

        // Opened with the button and left empty, it folds back when it loses the focus.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(button));
        QVERIFY(input->hasActiveFocus());
        // Takes the focus away while the field is empty, the one difference from the earlier case
        // in which it stayed open.
        findItem(root, u"tabList"_s)->forceActiveFocus();
        QVERIFY(!search->property("fieldShown").toBool());

        // The clear button empties and closes it too.
        root->setProperty("query", u"Fahrrad"_s);
        // A query set by the caller opens the field without a click or a shortcut, so a search in
        // force can be seen.
        QVERIFY(search->property("fieldShown").toBool());
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(findItem(search, u"searchClear"_s)));
        QCOMPARE(root->property("query").toString(), QString());
        QTRY_VERIFY(button->hasActiveFocus());
    }

    void panelListSkipsWhatCannotBeSelected()
    {
        // The items form three sections. In order, "1" can be selected, "2" and "3" are locked,
        // and m0 to m29 can be selected, so the keyboard has 31 stops. The second section has no
        // title, and the list is only 200 high, which forces it to scroll.
        QmlHarness h;
        QQuickItem *root = h.load(R"(
Item {
    id: root
    width: 300; height: 200
    property var picked
    property bool wantsFocus: false
    property int keysPassed: 0
    Keys.onPressed: event => root.keysPassed += 1
    property var sections: {
        const many = [];
        for (let i = 0; i < 30; ++i)
            many.push({ id: "m" + i, title: "Eintrag " + i });
        return [
            { id: "a", title: "Offen", items: [{ id: "1", title: "Eins" }, { id: "2", title: "Zwei", locked: true }] },
            { id: "b", items: [{ id: "3", title: "Drei", locked: true }] },
            { id: "c", title: "Später", items: many }
        ];
    }
    DKPanelList {
        id: list
        objectName: "list"
        anchors.fill: parent
        sections: root.sections
        selection: root.picked
        onActivated: id => root.picked = id
        isFocused: root.wantsFocus
        onIsFocusedChanged: root.wantsFocus = isFocused
        isSelectable: item => !item.locked
        row: Component { DKShellText { property var item; property bool isSelected; text: item ? item.title ?? "" : "" } }
    }
})", QSize(300, 200));
        QVERIFY(root);
        QQuickItem *list = findItem(root, u"list"_s);
        QQuickItem *view = findItem(list, u"panelListView"_s);
        QVERIFY(list && view);
        QQuickItem *firstHeader = findItem(view, u"panelListHeader"_s);
        QVERIFY(firstHeader);
        QCOMPARE(firstHeader->property("text").toString(), u"Offen"_s);
        // The first section's header sits at the very start of the content, with no gap above it.
        QCOMPARE(firstHeader->y(), 0.0);

        // External focus in: the list takes the keyboard; nothing selected, Down picks the first.
        root->setProperty("wantsFocus", true);
        // The root's flag and the list's focus are tied in both directions: setting the flag moves
        // the focus, and a change of focus writes the flag.
        QVERIFY(view->hasActiveFocus());
        QSignalSpy announced(DesignKit::DKAnnouncer::instance(), &DesignKit::DKAnnouncer::announced);
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QCOMPARE(root->property("picked").toString(), u"1"_s);
        // The rows take no focus: a reader hears the row the arrow chose (these rows have no label of
        // their own, so by its title).
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), u"Eins"_s);
        // Down skips the two locked items, across the sections.
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QCOMPARE(root->property("picked").toString(), u"m0"_s);
        // Back over the same two locked items. The second Up finds nothing above "1" and leaves
        // the selection there, but is still accepted, as the count of passed keys shows.
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(root->property("picked").toString(), u"1"_s);
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(root->property("picked").toString(), u"1"_s);
        QCOMPARE(root->property("keysPassed").toInt(), 0);

        // Walking down scrolls the selected row into view.
        for (int i = 0; i < 31; ++i)
            QTest::keyClick(h.view.get(), Qt::Key_Down);
        // 31 presses from "1": the first reaches m0, the thirtieth m29, and the last has nowhere
        // to go and stays.
        QCOMPARE(root->property("picked").toString(), u"m29"_s);
        QVERIFY(view->property("contentY").toDouble() > 300);
        // Rows are created as needed, so the selected one is recognised by its own property and
        // not by its place in the tree.
        QQuickItem *selected = findItem(view, u"panelListRow"_s,
                                        [](QQuickItem *row) { return row->property("isSelected").toBool(); });
        QVERIFY(selected);
        // Mapped to the view and not to its scrolled content, so a top of 0 or more and a bottom
        // within the view's height mean that the row is fully in sight.
        const QRectF shown = selected->mapRectToItem(view, QRectF(0, 0, selected->width(), selected->height()));
        QVERIFY2(shown.top() >= 0 && shown.bottom() <= view->height(), qPrintable(u"%1..%2"_s.arg(shown.top()).arg(shown.bottom())));
        QCOMPARE(root->property("keysPassed").toInt(), 0);

        // A locked item is never drawn selected, even when the selection holds its id; from it the keys
        // move to the nearest selectable one.
        root->setProperty("picked", u"2"_s);
        // The selection now names the locked "2". Up must start from that place and land on "1",
        // not treat the selection as empty.
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        QCOMPARE(root->property("picked").toString(), u"1"_s);

        // Focus out from outside, and back in by a click on a row.
        root->setProperty("wantsFocus", false);
        QVERIFY(!view->hasActiveFocus());
        // Scrolls back to the start after the long walk down, so the row to be clicked lies within
        // the window.
        view->setProperty("contentY", -8);
        QQuickItem *firstRow = findShown(view, u"panelListRow"_s);
        QVERIFY(firstRow);
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(firstRow));
        QVERIFY(view->hasActiveFocus());
        // The click gave the focus to the list, and the list wrote that back to the flag which the
        // test had cleared a moment ago.
        QVERIFY(root->property("wantsFocus").toBool());

        // Nothing selectable: the arrow keys are not handled.
        root->setProperty("sections", QVariantList{QVariantMap{
            {u"id"_s, u"x"_s}, {u"items"_s, QVariantList{QVariantMap{{u"id"_s, u"9"_s}, {u"locked"_s, true}}}}}});
        QTest::keyClick(h.view.get(), Qt::Key_Down);
        QTest::keyClick(h.view.get(), Qt::Key_Up);
        // Both arrows got through to the root, and they are the first in this test to do so.
        QCOMPARE(root->property("keysPassed").toInt(), 2);
        // The rows that went are released at the list's next layout.
        QTRY_VERIFY(!findShown(view, u"panelListRow"_s));
        // The item that is left has neither title nor text, so its height comes from the row's own
        // minimum.
        QVERIFY(findItem(view, u"panelListPlainRow"_s)->height() >= 32);
    }

    // The sections are rebuilt as new arrays whenever a property they use changes. The list must
    // match the rows by id and update them, since replacing them would lose the pointer's hover
    // and the scroll position.
    void panelListUpdatesRowsInPlace()
    {
        QmlHarness h;
        QQuickItem *root = h.load(R"(
Item {
    id: root
    width: 300; height: 200
    property string suffix: ""
    property int extra: 0
    property var sections: {
        const many = [];
        for (let i = 0; i < 30; ++i)
            many.push({ id: "m" + i, title: "Eintrag " + i + (i === 10 ? root.suffix : "") });
        for (let i = 0; i < root.extra; ++i)
            many.push({ id: "x" + i, title: "Neu " + i });
        return [{ id: "a", title: "Offen", items: many }];
    }
    DKPanelList {
        objectName: "list"
        anchors.fill: parent
        sections: root.sections
        row: Component { DKShellText { property var item; property bool isSelected; text: item ? item.title ?? "" : "" } }
    }
})", QSize(300, 200));
        QVERIFY(root);
        // As on the desktop, the reader comes up after the list loaded.
        QAccessible::setActive(true);
        // A failed check returns from the function at once; the guard switches accessibility off
        // in that case too, so it does not stay on for later tests.
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        QQuickItem *view = findItem(root, u"panelListView"_s);
        QVERIFY(view);
        // Asks the accessibility interface, as a screen reader would, instead of reading a QML
        // property. An item without an interface gives an empty name and so matches no row.
        const auto spoken = [](QQuickItem *item) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            return accessible ? accessible->text(QAccessible::Name) : QString();
        };
        const auto rowNamed = [&](const QString &name) {
            return findItem(view, u"panelListRow"_s, [&](QQuickItem *row) { return spoken(row) == name; });
        };
        // Rows speak their label.
        QTRY_VERIFY(rowNamed(u"Eintrag 0"_s));

        // Scrolls down far enough for row 10 to be created and in reach of the pointer.
        view->setProperty("contentY", 300.0);
        QQuickItem *row = nullptr;
        // The assignment is part of the polled condition, so the row is kept as soon as it exists.
        // The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((row = rowNamed(u"Eintrag 10"_s)));
        QTest::mouseMove(h.view.get(), QmlHarness::centre(row));
        QTRY_VERIFY(row->property("hovered").toBool());

        // New sections: the row is the same object, still hovered, the list where it was.
        root->setProperty("suffix", u" (geändert)"_s);
        // Two separate changes, so the list receives new sections twice: once with a changed title
        // for row 10, once with three rows added at the end.
        root->setProperty("extra", 3);
        QTRY_COMPARE(spoken(row), u"Eintrag 10 (geändert)"_s);
        // Compares the objects themselves: the row with the new label has to be the one that was
        // found before the change.
        QVERIFY(rowNamed(u"Eintrag 10 (geändert)"_s) == row);
        QVERIFY(row->property("hovered").toBool());
        QCOMPARE(view->property("contentY").toDouble(), 300.0);
        // One header, the 30 first rows and the 3 new ones.
        QCOMPARE(view->property("count").toInt(), 34);
    }

    // Children publish components for the nearest bar or column above them. The nested bar and the
    // nested header show where a published value stops, and the two switches on the root show what
    // takes over when a value is withdrawn.
    void publishedActionsAndHeaders()
    {
        QmlHarness h;
        QQuickItem *root = h.load(R"(
Item {
    id: root
    width: 800; height: 400
    property bool second: true
    property bool header: true
    DKAppBar {
        id: outer
        objectName: "outer"
        anchors.fill: parent
        title: "Außen"
        Item {
            anchors.fill: parent
            Item { DKPublish.appBarActions: Component { Text { objectName: "first"; text: "Erste" } } }
            Item {
                DKPublish.appBarActions: root.second ? secondActions : null
                Component { id: secondActions; Text { objectName: "second"; text: "Zweite" } }
            }
            DKAppBar {
                objectName: "inner"
                y: 100; width: 400; height: 200
                title: "Innen"
                Item { DKPublish.appBarActions: Component { Text { objectName: "innerAction"; text: "Innen" } } }
            }
            DKAppColumn {
                objectName: "column"
                x: 450; width: 300; height: 300
                Item { objectName: "plain" }
                Item {
                    DKPublish.columnHeader: root.header ? headerComponent : null
                    Item { DKPublish.columnHeader: Component { Text { objectName: "innerHeader"; text: "Innen" } } }
                }
                Component { id: headerComponent; Text { objectName: "header"; text: "Kopf" } }
            }
        }
    }
})", QSize(800, 400));
        QVERIFY(root);
        QQuickItem *outer = findItem(root, u"outer"_s);
        QQuickItem *outerActions = nullptr;
        // The inner bar has an item named barActions as well. Going through the outer bar's own
        // direct child makes sure that the outer one is measured.
        for (QQuickItem *item : outer->childItems()) {
            if (item->objectName() == u"bar")
                outerActions = findItem(item, u"barActions"_s);
        }
        QVERIFY(outerActions);
        // Of two siblings the later wins; the inner bar's actions stay in the inner bar.
        QCOMPARE(outerActions->property("item").value<QQuickItem *>()->objectName(), u"second"_s);
        QQuickItem *inner = findItem(root, u"inner"_s);
        QCOMPARE(findItem(inner, u"barActions"_s)->property("item").value<QQuickItem *>()->objectName(),
                 u"innerAction"_s);
        // The binding now publishes null, which counts as publishing nothing, so the earlier
        // sibling's actions come back instead of the place staying empty.
        root->setProperty("second", false);
        QCOMPARE(outerActions->property("item").value<QQuickItem *>()->objectName(), u"first"_s);

        // A column reports a header when one of its children publishes one, and moves its content down.
        QQuickItem *column = findItem(root, u"column"_s);
        QVERIFY(column->property("hasHeader").toBool());
        // The header takes the top 48 of the column, and the content begins below it.
        QCOMPARE(findItem(column, u"columnContent"_s)->y(), 48.0);
        QVERIFY(findItem(column, u"columnHeader"_s)->isVisible());
        // A value set on a container replaces what its children published.
        QVERIFY(findItem(column, u"header"_s));
        QVERIFY(!findItem(column, u"innerHeader"_s));
        // With the container's own value gone, the header published further inside is no longer
        // hidden by it, so the column still reports that it has one.
        root->setProperty("header", false);
        QVERIFY(findItem(column, u"innerHeader"_s));
        QVERIFY(column->property("hasHeader").toBool());
        // No count: no count text and no gap for it.
        QVERIFY(!findItem(inner, u"barCount"_s)->isVisible());
    }

    void dragAreasMoveTheWindowAndFollowTheDesktopOnDoubleClick()
    {
        // Holds one script for each answer, named after the answer, and lives as long as the
        // preferences that were read from them.
        QTemporaryDir dir;
        const auto preference = [&](const QByteArray &answer) {
            // gsettings answering `answer`, there being no portal.
            const QString path = dir.filePath(QString::fromLatin1(answer));
            QFile script(path);
            if (script.open(QIODevice::WriteOnly)) {
                script.write("#!/bin/sh\necho \"'" + answer + "'\"\n");
                script.close();
                script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
            }
            // The connection name was never opened, so there is no bus to reach a portal on and
            // the preference has to run the script. The script prints the answer in single quotes,
            // as gsettings does.
            auto p = std::make_unique<DKTitleBarPreference>(QDBusConnection(u"none"_s), QString(), path);
            QSignalSpy read(p.get(), &DKTitleBarPreference::readFinished);
            read.wait();
            return p;
        };

        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        // The shell draws its own title bar, so the window must not get a frame from the window
        // manager as well.
        QVERIFY(h.view->flags() & Qt::FramelessWindowHint);
        QQuickItem *bar = findItem(root, u"bar"_s);
        // An empty part of the bar, between the count and the search.
        const QPoint empty = QmlHarness::at(bar, bar->width() / 2, 24);

        // Moving the window is left to the window system, so the test counts the requests and does
        // not look at the window's position.
        QSignalSpy moves(&DKWindowActions::shared(), &DKWindowActions::moveRequested);
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, empty);
        for (int dx = 4; dx <= 40; dx += 4)
            QTest::mouseMove(h.view.get(), empty + QPoint(dx, 0));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, empty + QPoint(40, 0));
        // Ten mouse moves were sent, from 4 to 40 in steps of 4, but one press may ask for one
        // move only.
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.first().first().value<QWindow *>(), h.view.get());

        auto maximise = preference("toggle-maximize");
        QCOMPARE(maximise->action(), DKAppShellMetrics::Zoom);
        // The shared actions keep a plain pointer, so each preference is held in a local of the
        // test until another takes its place.
        DKWindowActions::shared().setTitleBarPreference(maximise.get());
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, {}, empty);
        QTRY_VERIFY(h.view->windowStates() & Qt::WindowMaximized);
        // The sidebar's head strip is a drag area too.
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(findItem(root, u"sidebarHead"_s)));
        // The same action applied to a maximised window restores it, so Zoom is a switch.
        QTRY_VERIFY(!(h.view->windowStates() & Qt::WindowMaximized));

        auto nothing = preference("none");
        QCOMPARE(nothing->action(), DKAppShellMetrics::None);
        DKWindowActions::shared().setTitleBarPreference(nothing.get());
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, {}, empty);
        // Checked at once, with the window back in its normal state from the step before: the
        // double click must change nothing.
        QCOMPARE(h.view->windowStates(), Qt::WindowNoState);

        auto minimise = preference("minimize");
        QCOMPARE(minimise->action(), DKAppShellMetrics::Minimize);
        DKWindowActions::shared().setTitleBarPreference(minimise.get());
        QTest::mouseDClick(h.view.get(), Qt::LeftButton, {}, empty);
        QTRY_VERIFY(h.view->windowStates() & Qt::WindowMinimized);
        // The preferences are locals and end with this function, while the shared actions live on,
        // so the pointer is withdrawn first.
        DKWindowActions::shared().setTitleBarPreference(nullptr);
    }

    void windowButtonsAndResizeBorders()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *close = findItem(root, u"window-close"_s);
        QQuickItem *minimize = findItem(root, u"window-minimize"_s);
        QQuickItem *maximize = findItem(root, u"window-maximize"_s);
        QVERIFY(close && minimize && maximize);
        // Centred 32 below the window's top, from 12 in, 24 wide with 6 between.
        QCOMPARE(QmlHarness::centre(close), QPoint(24, 32));
        QCOMPARE(QmlHarness::centre(minimize), QPoint(54, 32));
        QCOMPARE(QmlHarness::centre(maximize), QPoint(84, 32));
        // The button's name tells what a click will do, so it changes together with the window's
        // state further down.
        QCOMPARE(evaluate(maximize, u"Accessible.name"_s).toString(), u"Maximieren"_s);

        // As with moving, the resize itself is up to the window system; the test sees the request
        // and the edges it names.
        QSignalSpy resizes(&DKWindowActions::shared(), &DKWindowActions::resizeRequested);
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QPoint(999, 300));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QPoint(999, 300));
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QPoint(1, 639));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QPoint(1, 639));
        QCOMPARE(resizes.count(), 2);
        // x = 999 is the last column of the window and lies far from both corners, so one edge is
        // reported. The second press, near the lower left corner, must report two.
        QCOMPARE(resizes.at(0).at(1).value<Qt::Edges>(), Qt::Edges(Qt::RightEdge));
        QCOMPARE(resizes.at(1).at(1).value<Qt::Edges>(), Qt::BottomEdge | Qt::LeftEdge);

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(maximize));
        QTRY_VERIFY(h.view->windowStates() & Qt::WindowMaximized);
        QCOMPARE(evaluate(maximize, u"Accessible.name"_s).toString(), u"Wiederherstellen"_s);
        // A maximised window has no borders to pull.
        QTest::mousePress(h.view.get(), Qt::LeftButton, {}, QPoint(1, 300));
        QTest::mouseRelease(h.view.get(), Qt::LeftButton, {}, QPoint(1, 300));
        // The press at the left edge added nothing to the two requests from before.
        QCOMPARE(resizes.count(), 2);
        // The centre is worked out anew for the maximised window, and the same button brings it
        // back to normal.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(maximize));
        QTRY_VERIFY(!(h.view->windowStates() & Qt::WindowMaximized));

        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(minimize));
        QTRY_VERIFY(h.view->windowStates() & Qt::WindowMinimized);
        // A minimised window takes no clicks, so it is shown again before its close button is
        // tried.
        h.view->showNormal();
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(close));
        QTRY_VERIFY(!h.view->isVisible());
    }

    // The bar with the buttons where the desktop puts them, drawn for a look by eye (saved beside the test):
    // the buttons in the layout's order at their edge, the bar's items clear of them.
    void windowButtonsFollowTheDesktop_data()
    {
        // Each side is tried with the sidebar shown and collapsed, because the bar has to make
        // room for left-hand buttons only when no sidebar lies beneath them.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("file");
        // Listed from left to right as they appear on the screen. The close button is the
        // outermost on either side.
        const QStringList rightOrder{u"minimize"_s, u"maximize"_s, u"close"_s};
        const QStringList leftOrder{u"close"_s, u"minimize"_s, u"maximize"_s};
        QTest::addRow("right") << DKWindowButtonLayout::fallback << false << rightOrder << true << u"window-bar-right.png"_s;
        QTest::addRow("right, collapsed") << DKWindowButtonLayout::fallback << true << rightOrder << true
                                          << u"window-bar-right-collapsed.png"_s;
        // The entry after the colon is not one of the window buttons, so nothing is expected for
        // it on the right.
        QTest::addRow("left") << u"close,minimize,maximize:appmenu"_s << false << leftOrder << false
                              << u"window-bar-left.png"_s;
        QTest::addRow("left, collapsed") << u"close,minimize,maximize:appmenu"_s << true << leftOrder << false
                                         << u"window-bar-left-collapsed.png"_s;
    }
    void windowButtonsFollowTheDesktop()
    {
        QFETCH(QString, setting);
        QFETCH(bool, collapsed);
        QFETCH(QStringList, order);
        QFETCH(bool, right);
        QFETCH(QString, file);
        // Replaces the layout from the setup before the window is loaded, so the shell starts with
        // the setting of this row.
        m_buttonLayout = std::make_unique<ButtonLayout>(setting);
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        root->setProperty("collapsed", collapsed);
        QQuickItem *row = findItem(root, u"barRowItems"_s);
        QVERIFY(row);
        // Left-hand buttons above a collapsed sidebar need 104. In the other cases the row keeps
        // its usual 16, since the buttons are over the sidebar or at the far end.
        QTRY_COMPARE(row->x(), collapsed && !right ? 104.0 : 16.0);

        // 24-point circles 6 apart, the outer one 12 from its edge, centred 32 below the top.
        QList<QQuickItem *> buttons;
        for (const QString &name : order) {
            QQuickItem *button = findShown(root, u"window-"_s + name);
            QVERIFY2(button, qPrintable(name));
            buttons.append(button);
        }
        // Three buttons of 24 with two gaps of 6 are 84 wide. On the right they start at 1000 - 12
        // - 84 = 904, so the centres are 916, 946 and 976; on the left they are 24, 54 and 84.
        const int first = right ? 1000 - 12 - 84 + 12 : 24;
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(QmlHarness::centre(buttons.at(i)), QPoint(first + 30 * i, 32));
        // The bar's items (the search at its end) stop before the buttons on its side.
        const qreal rowEnd = row->mapToScene(QPointF(row->width(), 0)).x();
        // With the buttons on the right the row must end 8 or more before the first one, that is
        // at 896 or less. On the left nothing stands in its way: it ends 16 before the panel's
        // edge, at 984 when collapsed and at 976 when the panel keeps 8 free beside it.
        if (right)
            QVERIFY2(rowEnd <= scenePos(buttons.first()).x() - 8, qPrintable(QString::number(rowEnd)));
        else
            QCOMPARE(rowEnd, collapsed ? 1000.0 - 16 : 1000.0 - 8 - 16);
        QQuickItem *search = findShown(root, u"searchButton"_s);
        QVERIFY(search);
        // The row's own width could be right while its items stick out, so the last item is
        // measured as well.
        QVERIFY(search->mapToScene(QPointF(search->width(), 0)).x() <= rowEnd);
        // Each glyph is drawn, in the shell's text colour.
        for (QQuickItem *button : std::as_const(buttons)) {
            // A loaded glyph is asked for because a missing image would leave an empty circle,
            // which the position checks would not notice.
            QQuickItem *glyph = findItem(button, u"windowButtonGlyph"_s);
            QVERIFY(glyph && glyph->property("loaded").toBool());
        }

        QTest::qWait(400); // the first layout and its animations
        const QImage picture = h.view->grabWindow();
        QVERIFY(!picture.isNull());
        // The close button's circle is drawn where it stands (darker than the bar around it).
        const QPoint centre = QmlHarness::centre(buttons.at(order.indexOf(u"close"_s)));
        // The circle has a radius of 12, so a point 10 from the centre is inside it, while the
        // next one, 16 below, is out on the bar.
        const QColor ring = picture.pixelColor(centre + QPoint(10, 0));
        const QColor beside = picture.pixelColor(centre + QPoint(0, 16));
        QVERIFY2(ring.lightness() < beside.lightness(), qPrintable(ring.name() + u' ' + beside.name()));
        // Each row of the table has a file name of its own, so the four pictures do not overwrite
        // one another.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(file);
        QVERIFY(picture.save(path));
        qInfo().noquote() << "drawn to" << path;
    }

    // The desktop moves the buttons while the window is open: the shell follows, and the bar makes room on
    // the new side.
    void windowButtonsMoveWithTheSetting()
    {
        m_buttonLayout = std::make_unique<ButtonLayout>(DKWindowButtonLayout::fallback);
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        root->setProperty("collapsed", true);
        QQuickItem *row = findItem(root, u"barRowItems"_s);
        // The buttons start on the right, so even the collapsed bar needs no extra room at its
        // beginning.
        QTRY_COMPARE(row->x(), 16.0);
        QTRY_VERIFY(findShown(root, u"window-close"_s));
        QCOMPARE(QmlHarness::centre(findShown(root, u"window-close"_s)), QPoint(976, 32));

        m_buttonLayout->change(u"close:"_s);
        // One button on the left: 12 to its edge, 24 for the button and 8 of space make 44.
        QTRY_COMPARE(row->x(), 44.0);
        QTRY_VERIFY(!findShown(root, u"window-minimize"_s));
        QCOMPARE(QmlHarness::centre(findShown(root, u"window-close"_s)), QPoint(24, 32));
        // The other end is freed at the same time: the row runs on to its padding of 16, with
        // nothing kept for the buttons that used to be there.
        QCOMPARE(row->mapToScene(QPointF(row->width(), 0)).x(), 1000.0 - 16);

        // With the window manager's title bar, the shell draws none and the bar keeps its padding.
        DKWindowActions::shared().setSystemDecorations(true);
        QTRY_COMPARE(row->x(), 16.0);
        QVERIFY(!findShown(root, u"window-close"_s));
        // This switch is shared by the whole process, so it is set back for the tests that follow,
        // and the button's return shows that the shell follows in this direction too.
        DKWindowActions::shared().setSystemDecorations(false);
        QTRY_VERIFY(findShown(root, u"window-close"_s));
    }

    // Expected colours are resolved from the palette for a scheme and a contrast setting, not
    // written out as numbers, so the test checks which colour role each part uses. The changes add
    // up: dark first, then high contrast, then a palette for this window.
    void coloursFollowTheAppearance()
    {
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *surface = findItem(root, u"panelSurface"_s);
        QQuickItem *border = findItem(root, u"panelBorder"_s);
        const DKShellPalette &palette = DKShellPalette::standard();
        QCOMPARE(surface->property("color").value<QColor>(), palette.surfaceElevated.resolve(DKAppearance::Light, false));
        QCOMPARE(evaluate(border, u"border.color"_s).value<QColor>(), palette.borderDefault.resolve(DKAppearance::Light, false));
        DKAppearance::instance()->setOverride(DKAppearance::Setting::colorScheme, DKAppearance::Dark);
        // Compared without polling: the colour is to follow the override at once.
        QCOMPARE(surface->property("color").value<QColor>(), palette.surfaceElevated.resolve(DKAppearance::Dark, false));
        // Increased contrast: the panel border takes the control border; the bar's line stays.
        DKAppearance::instance()->setOverride(DKAppearance::Setting::highContrast, true);
        // The border changes its role under high contrast, while the line under the bar keeps its
        // role and takes that role's high contrast value.
        QCOMPARE(evaluate(border, u"border.color"_s).value<QColor>(), palette.borderControl.resolve(DKAppearance::Dark, true));
        QCOMPARE(findItem(root, u"barLine"_s)->property("color").value<QColor>(),
                 palette.borderDefault.resolve(DKAppearance::Dark, true));
        // A palette set for the window wins.
        DKShellPalette brand = palette;
        // Made from a single colour, so the dark scheme and the high contrast still in force do
        // not alter it. Only the copy is changed; the standard palette stays as it was.
        brand.surfaceElevated = DKDynamicColor(QColor(u"#fffaf0"_s));
        // Set on the root and read by an item far below it, which shows that the value is
        // inherited down the tree.
        Environment::setValue(root, dkShellPaletteKey(), brand);
        QCOMPARE(surface->property("color").value<QColor>(), QColor(u"#fffaf0"_s));
    }

    void reduceMotionFadesWithoutSliding()
    {
        DKAppearance::instance()->setOverride(DKAppearance::Setting::reduceMotion, true);
        QmlHarness h;
        QQuickItem *root = loadSample(h);
        QVERIFY(root);
        QQuickItem *column = findItem(root, u"sidebarColumn"_s);
        // Counts each change of the column's position, so even a slide that ended where it began
        // would be noticed.
        QSignalSpy moved(column, &QQuickItem::xChanged);
        QList<double> opacities;
        // Collects each step of the opacity as it happens; the final value alone could not tell a
        // fade from a cut.
        connect(column, &QQuickItem::opacityChanged, this, [&] { opacities.append(column->opacity()); });
        root->setProperty("collapsed", true);
        QTRY_VERIFY(!column->isVisible());
        QCOMPARE(moved.count(), 0);
        // A cut would change the opacity once, straight to its end. More than one value means that
        // there were steps between.
        QVERIFY(opacities.size() > 1); // faded, not cut
    }

    // Icon-only buttons draw one icon, and every icon of the toggle, the search and the rows is a
    // kit icon (no line drawings of their own).
    void shellIconsAreKitIcons()
    {
        QmlHarness h;
        QQuickItem *root = h.load(kSampleShell, QSize(1000, 640));
        QVERIFY(root);
        // Collects the visible items of one class below the scope, leaving out the scope itself.
        // The class is given by name, which also works for QQuickShape, whose header is private to
        // Qt.
        const auto drawings = [](QQuickItem *scope, const char *type) {
            QList<QQuickItem *> found;
            QList<QQuickItem *> pending = scope->childItems();
            while (!pending.isEmpty()) {
                QQuickItem *item = pending.takeFirst();
                // Skips the children of a hidden item too, since they never enter the queue.
                if (!item->isVisible())
                    continue;
                if (item->inherits(type))
                    found.append(item);
                pending.append(item->childItems());
            }
            return found;
        };
        QQuickItem *toggle = findItem(root, u"sidebarToggle"_s);
        QQuickItem *search = findItem(root, u"searchButton"_s);
        QVERIFY(toggle);
        QVERIFY(search);
        for (QQuickItem *button : {toggle, search}) {
            // A Shape item would be a line drawing made by the control itself; the one template
            // image with a source is the kit's icon.
            QCOMPARE(drawings(button, "QQuickShape").size(), 0);
            const QList<QQuickItem *> icons = drawings(button, "DesignKit::DKTemplateImage");
            QCOMPARE(icons.size(), 1);
            QVERIFY(!icons.first()->property("source").toUrl().isEmpty());
        }
        int rows = 0;
        QList<QQuickItem *> rowIcons;
        // The test notes each icon and then refuses it, so the search runs on to the end and the
        // list holds them all. The result of the call is null and is not needed.
        findItem(root, u"sidebarRowIcon"_s, [&](QQuickItem *icon) {
            rowIcons.append(icon);
            return false;
        });
        for (QQuickItem *icon : std::as_const(rowIcons)) {
            QCOMPARE(drawings(icon, "QQuickShape").size(), 0);
            const QList<QQuickItem *> images = drawings(icon, "DesignKit::DKTemplateImage");
            QCOMPARE(images.size(), 1);
            QVERIFY(!images.first()->property("source").toUrl().isEmpty());
            ++rows;
        }
        // Without this the loop could pass by finding no rows at all. The sample's list has two.
        QVERIFY(rows >= 2);
    }

    void probesReportWhereTheShellPartsLie()
    {
        QmlHarness h;
        QByteArray qml = kSampleShell;
        // Attaches the sink to the sample's root and makes the root its reference, so the frames
        // reported by the parts are in the same coordinates as the window.
        qml.replace("    DKAppShell {",
                    "    DKShell.probeSink: DKProbeSink { id: sink; objectName: \"sink\"; space: root }\n    DKAppShell {");
        QQuickItem *root = h.load(qml, QSize(1000, 640));
        QVERIFY(root);
        root->setSize(QSize(1000, 640));
        // The sink is looked up among the QObject children, because findItem sees visual items
        // only.
        auto *sink = root->findChild<DKProbeSink *>(u"sink"_s);
        QVERIFY(sink);
        // Beside the sidebar of 280 the panel keeps 8 free above, below and to the right: 1000 -
        // 280 - 8 = 712 wide and 640 - 16 = 624 high.
        QTRY_COMPARE(sink->frame(u"panel"_s), QRectF(280, 8, 712, 624));
        // The head strip lies 8 inside the sidebar on both sides, 280 - 16 = 264, and is as high
        // as the bar, so the two line up.
        QCOMPARE(sink->frame(u"sidebarHead"_s), QRectF(8, 8, 264, 48));
        QCOMPARE(sink->frame(u"bar"_s).height(), 48.0);
        QCOMPARE(sink->frame(u"toggleGlyph"_s).size(), QSizeF(20, 20));
        QVERIFY(sink->hasFrame(u"title"_s));
        QVERIFY(sink->hasFrame(u"columnHeader"_s));
        root->setProperty("collapsed", true);
        QTRY_COMPARE(sink->frame(u"panel"_s), QRectF(0, 0, 1000, 640));
        // Collapsed, the panel touches the window's top, and the bar takes up the 8 that used to
        // lie above the panel: 48 + 8.
        QTRY_COMPARE(sink->frame(u"bar"_s).height(), 56.0);
    }
};

// Unlike the title bar test, this one needs a QGuiApplication, for its windows, fonts and pixmaps.
QTEST_MAIN(TestShellViews)
#include "tst_ShellViews.moc"
