/*
 * Checks the shell's layout and selection rules by calling them directly with plain values,
 * without a window. Most tests come as a pair: a method ending in _data fills a table of inputs
 * and expected results, and the method of the same name runs once for each row, fetches the
 * columns by name and compares. The rules tested that way keep nothing between calls, so their
 * rows can stand in any order. The exception is the list model near the end, where one test makes
 * a chain of calls and each check depends on the calls before it.
 */
#include "DesignKit/Shell/AppShellMetrics.h"
#include "DesignKit/Shell/PanelList.h"
#include "DesignKit/Shell/Sidebar.h"
#include "DesignKit/Shell/WindowButtonLayout.h"

#include <QFile>
#include <QSignalSpy>

#include <QTest>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

using Target = std::optional<int>;
using Setting = std::optional<QString>;
// QTest::addColumn and QFETCH carry values through the meta-type system, which has to be told
// about these types first. The macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Setting)
Q_DECLARE_METATYPE(DesignKit::DKAppShellMetrics::DoubleClickAction)

namespace {

// NaN compares false with every number, so a clamp made of plain comparisons can let it through.
// That is why it gets rows of its own.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The title is a QVariant and not a QString so that a caller can pass an invalid one, which stands
// for a section without a title. An empty section is made with an empty item list.
QVariantMap section(const QString &id, const QVariant &title, const QVariantList &items)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"items"_s, items}};
}

// Carries an id and nothing else, which is enough where a test looks at order and row numbers
// only. Tests that need titles build their own maps.
QVariantMap item(const QString &id)
{
    return {{u"id"_s, id}};
}

} // namespace

// Qt Test finds the tests through the private slots and pairs each with its table by the _data
// ending, so renaming one half of a pair means renaming the other.
class TestShellRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sidebarWidthIsClamped_data()
    {
        // A streamed value must have exactly the column's type, otherwise Qt Test stops with an
        // assertion at run time. That is why whole widths are written 200.0 and not 200.
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("clamped");
        QTest::addRow("just below the range") << 199.5 << 200.0;
        QTest::addRow("lower end") << 200.0 << 200.0;
        QTest::addRow("inside") << 260.0 << 260.0;
        QTest::addRow("upper end") << 320.0 << 320.0;
        QTest::addRow("just above the range") << 320.5 << 320.0;
        QTest::addRow("far below") << 150.0 << 200.0;
        QTest::addRow("far above") << 500.0 << 320.0;
        // A negative width is still a finite number, so it is clamped to 200 like any narrow width
        // and does not become the default of 280.
        QTest::addRow("negative") << -40.0 << 200.0;
        // Broken settings: not a width at all, so the default.
        QTest::addRow("NaN") << notANumber << 280.0;
        // Infinity is not treated as a very wide sidebar: it gives 280, where 500 gives 320. The
        // check for a finite number therefore has to come before the clamp.
        QTest::addRow("infinity") << inf << 280.0;
        QTest::addRow("minus infinity") << -inf << 280.0;
    }
    void sidebarWidthIsClamped()
    {
        QFETCH(double, width);
        QFETCH(double, clamped);
        // QCOMPARE allows doubles a tiny relative difference, so a rounding error in the last
        // digits does not fail a row.
        QCOMPARE(DKAppShellMetrics::clampedSidebarWidth(width), clamped);
    }

    // A drag moves the width it started with and never leaves the range.
    void dragWidths_data()
    {
        // The result is start plus translation, then clamped: 280 + 100 = 380 becomes 320, and 280
        // - 400 = -120 becomes 200.
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("translation");
        QTest::addColumn<double>("width");
        QTest::addRow("100 right of 280 stops at the top") << 280.0 << 100.0 << 320.0;
        QTest::addRow("50 left of 280") << 280.0 << -50.0 << 230.0;
        QTest::addRow("far left stops at the bottom") << 280.0 << -400.0 << 200.0;
        QTest::addRow("no movement") << 250.0 << 0.0 << 250.0;
        // Widths are not rounded to whole pixels: 250 + 0.5 stays 250.5.
        QTest::addRow("a fraction") << 250.0 << 0.5 << 250.5;
    }
    void dragWidths()
    {
        QFETCH(double, start);
        QFETCH(double, translation);
        QFETCH(double, width);
        QCOMPARE(DKAppShellMetrics::draggedSidebarWidth(start, translation), width);
    }

    // A shown sidebar adds its width to the 480 the panel needs: 250 + 480 = 730 and 200 + 480 =
    // 680. When collapsed the width no longer counts, so 250 and 320 both give 480.
    void minimumWindowWidth()
    {
        QCOMPARE(DKAppShellMetrics::minimumWindowWidth(false, 250), 730.0);
        QCOMPARE(DKAppShellMetrics::minimumWindowWidth(false, 200), 680.0);
        QCOMPARE(DKAppShellMetrics::minimumWindowWidth(true, 250), 480.0);
        QCOMPARE(DKAppShellMetrics::minimumWindowWidth(true, 320), 480.0);
    }

    // Leading, trailing and top insets of a bar row, with the window buttons on either side.
    void barInsets_data()
    {
        QTest::addColumn<bool>("isAreaBar");
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<bool>("fullScreen");
        // left and right are the numbers of window buttons drawn on each side, not distances.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("leading");
        QTest::addColumn<double>("trailing");
        QTest::addColumn<double>("top");
        // With the sidebar shown, the three buttons on the left do not widen the leading inset; it
        // stays at the plain 16.
        QTest::addRow("area bar, sidebar shown, buttons left") << true << false << false << 3 << 0 << 16.0 << 16.0 << 0.0;
        // The first button takes the inset from 16 to 44 and each further one adds 30: one gives
        // 44, two give 74 and three give 104. The same steps hold on the trailing side.
        QTest::addRow("area bar, collapsed: room for three buttons on the left")
            << true << true << false << 3 << 0 << 104.0 << 16.0 << 8.0;
        QTest::addRow("area bar, collapsed, one button on the left") << true << true << false << 1 << 0 << 44.0 << 16.0 << 8.0;
        // Full screen takes away the room for the buttons, so leading falls back to 16, but the
        // top inset of 8 stays because it depends on the collapsed state alone.
        QTest::addRow("area bar, collapsed, full screen") << true << true << true << 3 << 0 << 16.0 << 16.0 << 8.0;
        QTest::addRow("area bar, shown, full screen") << true << false << true << 0 << 3 << 16.0 << 16.0 << 0.0;
        // Unlike the leading side, the trailing side makes room for its buttons even while the
        // sidebar is shown.
        QTest::addRow("area bar, shown, buttons right") << true << false << false << 0 << 3 << 16.0 << 104.0 << 0.0;
        QTest::addRow("area bar, collapsed, buttons right") << true << true << false << 0 << 3 << 16.0 << 104.0 << 8.0;
        QTest::addRow("area bar, close alone on the right") << true << true << false << 0 << 1 << 16.0 << 44.0 << 8.0;
        // Each side is worked out from its own count: one button on the left gives 44, two on the
        // right give 74.
        QTest::addRow("area bar, split between the sides") << true << true << false << 1 << 2 << 44.0 << 74.0 << 8.0;
        QTest::addRow("area bar, no buttons") << true << true << false << 0 << 0 << 16.0 << 16.0 << 8.0;
        // A bar that is not the area bar keeps 16, 16 and 0, even with three buttons on both sides
        // and the sidebar collapsed.
        QTest::addRow("column header, collapsed") << false << true << false << 3 << 3 << 16.0 << 16.0 << 0.0;
    }
    void barInsets()
    {
        QFETCH(bool, isAreaBar);
        QFETCH(bool, collapsed);
        QFETCH(bool, fullScreen);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(double, leading);
        QFETCH(double, trailing);
        QFETCH(double, top);
        // The three rules take different inputs: trailing does not ask about the collapsed state,
        // and top asks neither about full screen nor about buttons.
        QCOMPARE(DKAppShellMetrics::barLeadingInset(isAreaBar, collapsed, fullScreen, left), leading);
        QCOMPARE(DKAppShellMetrics::barTrailingInset(isAreaBar, fullScreen, right), trailing);
        QCOMPARE(DKAppShellMetrics::barTopInset(isAreaBar, collapsed), top);
    }

    // The desktop's button-layout setting: the side and order of the buttons the shell draws.
    void windowButtonLayout_data()
    {
        // The setting is split at its first colon: names before it go left, names after it go
        // right, in the order given. Only minimize, maximize and close are kept.
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("right");
        const QStringList all{u"minimize"_s, u"maximize"_s, u"close"_s};
        QTest::addRow("no setting: on the right") << Setting() << QStringList() << all;
        // Text of blanks only counts as no setting and brings all three buttons. A lone colon
        // further down is a real setting and brings none.
        QTest::addRow("blank setting: on the right") << Setting(u"  "_s) << QStringList() << all;
        QTest::addRow("GNOME's own default") << Setting(u"appmenu:close"_s) << QStringList() << QStringList{u"close"_s};
        // Ties the public constant to the behaviour without a setting: parsing it must give the
        // same three buttons on the right, so the two cannot drift apart.
        QTest::addRow("the fallback") << Setting(DKWindowButtonLayout::fallback) << QStringList() << all;
        QTest::addRow("on the left, in the given order")
            << Setting(u"close,minimize,maximize:"_s) << QStringList{u"close"_s, u"minimize"_s, u"maximize"_s}
            << QStringList();
        // Dropping appmenu leaves no gap: maximize becomes the first and only button on the right.
        QTest::addRow("split, appmenu ignored")
            << Setting(u"close:appmenu,maximize"_s) << QStringList{u"close"_s} << QStringList{u"maximize"_s};
        QTest::addRow("unknown names and the window menu ignored")
            << Setting(u"icon,menu:spacer,minimize,shade,close"_s) << QStringList()
            << QStringList{u"minimize"_s, u"close"_s};
        QTest::addRow("no colon: all on the left")
            << Setting(u"maximize,close"_s) << QStringList{u"maximize"_s, u"close"_s} << QStringList();
        QTest::addRow("blanks around names") << Setting(u" close , minimize :"_s)
                                             << QStringList{u"close"_s, u"minimize"_s} << QStringList();
        // Names are remembered across both sides and not per side. close is taken on the left, so
        // the one after the colon is dropped, and of the two minimize only the first counts.
        QTest::addRow("a name twice counts where it first stands")
            << Setting(u"close:close,minimize,minimize"_s) << QStringList{u"close"_s} << QStringList{u"minimize"_s};
        QTest::addRow("both sides empty: no buttons") << Setting(u":"_s) << QStringList() << QStringList();
        // A setting whose names are all dropped stays a setting: the result is no buttons, not the
        // default three.
        QTest::addRow("only the app menu: no buttons") << Setting(u"appmenu:"_s) << QStringList() << QStringList();
        // Names are compared exactly, so Close is an unknown name. Because the setting is present,
        // the default does not step in either.
        QTest::addRow("case counts") << Setting(u"Close:"_s) << QStringList() << QStringList();
        // After the first colon the rest is the single text minimize:maximize. It matches no known
        // name, so the right side stays empty.
        QTest::addRow("a second colon is no separator")
            << Setting(u"close:minimize:maximize"_s) << QStringList{u"close"_s} << QStringList();
    }
    void windowButtonLayout()
    {
        QFETCH(Setting, setting);
        const DKWindowButtonLayout layout = DKWindowButtonLayout::parse(setting);
        // QTEST fetches the expected value from the named column itself, so left and right need no
        // QFETCH.
        QTEST(layout.left, "left");
        QTEST(layout.right, "right");
    }

    // The maximized flag changes the glyph of the maximize button only. The minimize row passes
    // true to show that it has no effect there.
    void windowButtonGlyphs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QString>("file");
        QTest::addRow("close") << u"close"_s << false << u"window-close.svg"_s;
        QTest::addRow("minimize") << u"minimize"_s << true << u"window-minimize.svg"_s;
        QTest::addRow("maximize") << u"maximize"_s << false << u"window-maximize.svg"_s;
        QTest::addRow("restore") << u"maximize"_s << true << u"window-restore.svg"_s;
        // An unknown button gives a URL without a file name, which equals the empty text in this
        // column.
        QTest::addRow("no such button") << u"shade"_s << false << QString();
    }
    void windowButtonGlyphs()
    {
        QFETCH(QString, button);
        QFETCH(bool, maximized);
        QFETCH(QString, file);
        const QUrl url = DKAppShellMetrics::windowButtonGlyph(button, maximized);
        QCOMPARE(url.fileName(), file);
        // QFile reads a resource by a path starting with a colon, while the URL carries a scheme,
        // so a colon is put before the URL's path. This catches a glyph whose name is right but
        // which was not built into the resources. A row without a file has nothing to look for.
        if (!file.isEmpty())
            QVERIFY2(QFile::exists(u':' + url.path()), qPrintable(url.toString()));
    }

    // Counts arrive as QVariant because they can come from QML with any type. Whatever is not a
    // whole number of at least 1 gives an empty text.
    void countText_data()
    {
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QString>("text");
        QTest::addRow("absent") << QVariant() << QString();
        // A variant holding nullptr is what a null from QML looks like. It is valid as a variant,
        // so it is a different case from the absent value above.
        QTest::addRow("null") << QVariant::fromValue(nullptr) << QString();
        QTest::addRow("zero") << QVariant(0) << QString();
        QTest::addRow("negative") << QVariant(-3) << QString();
        QTest::addRow("one") << QVariant(1) << u"1"_s;
        QTest::addRow("no grouping") << QVariant(1234) << u"1234"_s;
        // 12345678901 does not fit in 32 bits, so a conversion through int would lose digits here.
        QTest::addRow("no cap") << QVariant(qint64(12345678901)) << u"12345678901"_s;
        // JavaScript numbers can arrive as doubles. 12.0 has no fraction and becomes 12 without a
        // decimal point, while 2.5 in the next row is refused and not rounded.
        QTest::addRow("a whole number from JavaScript") << QVariant(12.0) << u"12"_s;
        QTest::addRow("not a whole number") << QVariant(2.5) << QString();
        QTest::addRow("text") << QVariant(u"7"_s) << u"7"_s;
        QTest::addRow("not a number") << QVariant(u"sieben"_s) << QString();
    }
    void countText()
    {
        QFETCH(QVariant, count);
        QFETCH(QString, text);
        QCOMPARE(DKAppShellMetrics::countText(count), text);
    }

    // The counterpart of countText for a typed count: it says "nothing to show" with an absent
    // value, where countText returns an empty text.
    void sidebarCountTextIsAbsentBelowOne()
    {
        QCOMPARE(DKAppShellMetrics::sidebarCountText(std::nullopt), std::nullopt);
        QCOMPARE(DKAppShellMetrics::sidebarCountText(0), std::nullopt);
        QCOMPARE(DKAppShellMetrics::sidebarCountText(1), u"1"_s);
    }

    // An absent target means that there is nothing to select. A target equal to the current row
    // means that the selection stays where it is.
    void panelListTarget_data()
    {
        QTest::addColumn<Target>("current");
        QTest::addColumn<QList<bool>>("selectable");
        QTest::addColumn<int>("step");
        QTest::addColumn<Target>("target");
        // Rows 1, 2 and 4 can be selected, rows 0 and 3 cannot. The gaps at the start and in the
        // middle tell the first row from the first selectable one.
        const QList<bool> flags{false, true, true, false, true};
        QTest::addRow("nothing current: the first selectable") << Target() << flags << 1 << Target(1);
        QTest::addRow("nothing current, up: the first selectable too") << Target() << flags << -1 << Target(1);
        QTest::addRow("down to the next") << Target(1) << flags << 1 << Target(2);
        // Only the sign of the step counts. From row 2 a step of 5 still moves one selectable row
        // on: row 3 is skipped and row 4 is the target.
        QTest::addRow("the step's size does not matter, a gap is skipped") << Target(2) << flags << 5 << Target(4);
        QTest::addRow("down at the last: stays") << Target(4) << flags << 1 << Target(4);
        QTest::addRow("up at the first: stays") << Target(1) << flags << -1 << Target(1);
        QTest::addRow("up over a gap") << Target(4) << flags << -1 << Target(2);
        QTest::addRow("beyond the list: the first") << Target(7) << flags << 1 << Target(1);
        // The valid rows are 0 to 4, so 5 is already outside. Even with an upward step the answer
        // is the first selectable row, 1, and not the last one, 4.
        QTest::addRow("at the length: the first") << Target(5) << flags << -1 << Target(1);
        QTest::addRow("negative: the first") << Target(-1) << flags << 1 << Target(1);
        QTest::addRow("step 0: the current") << Target(2) << flags << 0 << Target(2);
        // Step 0 hands the current row back without looking at its flag, so a caller cannot take
        // the target to be selectable.
        QTest::addRow("step 0 on a row that cannot be selected") << Target(3) << flags << 0 << Target(3);
        QTest::addRow("from a row that cannot be selected, down") << Target(0) << flags << 1 << Target(1);
        // Nothing above row 0 can be selected, so the row itself comes back although its own flag
        // is false.
        QTest::addRow("from a row that cannot be selected, up: no move") << Target(0) << flags << -1 << Target(0);
        // Row 1 is a valid row, but with no selectable row at all the answer is absent and not
        // "stay".
        QTest::addRow("none selectable") << Target(1) << QList<bool>{false, false} << 1 << Target();
        QTest::addRow("empty") << Target() << QList<bool>{} << 1 << Target();
    }
    void panelListTarget()
    {
        QFETCH(Target, current);
        QFETCH(QList<bool>, selectable);
        QFETCH(int, step);
        QFETCH(Target, target);
        QCOMPARE(DKAppShellMetrics::panelListTarget(current, selectable, step), target);
        // The variant on plain int uses -1 for "none" on the way in and on the way out. That fits
        // the rule, since a current row of -1 lies outside the list and is handled like no current
        // row.
        QCOMPARE(DKAppShellMetrics::panelListTargetIndex(current.value_or(-1), selectable, step), target.value_or(-1));
    }

    // With a count in place of flags the rule acts as if all rows could be selected. From row 2 of
    // 3 a step of -4 moves one row, to 1, and a count of zero or below is an empty list.
    void panelListTargetByCount()
    {
        QCOMPARE(DKAppShellMetrics::panelListTarget(std::nullopt, 3, 1), Target(0));
        QCOMPARE(DKAppShellMetrics::panelListTarget(Target(2), 3, 1), Target(2));
        QCOMPARE(DKAppShellMetrics::panelListTarget(Target(2), 3, -4), Target(1));
        QCOMPARE(DKAppShellMetrics::panelListTarget(Target(0), 0, 1), Target());
        QCOMPARE(DKAppShellMetrics::panelListTarget(Target(0), -2, 1), Target());
    }

    // GNOME's setting; the comparison is exact.
    void doubleClickAction_data()
    {
        // Two texts have a meaning of their own, minimize and none. The other rows, absent and
        // empty settings among them, end at Zoom.
        QTest::addColumn<Setting>("setting");
        QTest::addColumn<DKAppShellMetrics::DoubleClickAction>("action");
        QTest::addRow("no setting") << Setting() << DKAppShellMetrics::Zoom;
        QTest::addRow("minimize") << Setting(u"minimize"_s) << DKAppShellMetrics::Minimize;
        QTest::addRow("none") << Setting(u"none"_s) << DKAppShellMetrics::None;
        QTest::addRow("toggle-maximize") << Setting(u"toggle-maximize"_s) << DKAppShellMetrics::Zoom;
        QTest::addRow("Minimize in capitals is another text") << Setting(u"Minimize"_s) << DKAppShellMetrics::Zoom;
        QTest::addRow("None in capitals") << Setting(u"None"_s) << DKAppShellMetrics::Zoom;
        QTest::addRow("lower") << Setting(u"lower"_s) << DKAppShellMetrics::Zoom;
        QTest::addRow("menu") << Setting(u"menu"_s) << DKAppShellMetrics::Zoom;
        // The setting is present here but holds an empty text, which is a different input from the
        // absent one in the first row.
        QTest::addRow("empty") << Setting(QString()) << DKAppShellMetrics::Zoom;
        QTest::addRow("padded") << Setting(u" minimize"_s) << DKAppShellMetrics::Zoom;
    }
    void doubleClickAction()
    {
        QFETCH(Setting, setting);
        QFETCH(DKAppShellMetrics::DoubleClickAction, action);
        QCOMPARE(DKAppShellMetrics::doubleClickAction(setting), action);
    }

    // The flag says whether the sidebar is collapsed, and the text names what a press will do:
    // true gives the wording for showing it. These are the exact German texts, so a change of
    // wording has to be made here too.
    void texts()
    {
        QCOMPARE(DKAppShellMetrics::sidebarToggleLabel(true), u"Seitenleiste einblenden"_s);
        QCOMPARE(DKAppShellMetrics::sidebarToggleLabel(false), u"Seitenleiste ausblenden"_s);
        QCOMPARE(DKAppShellMetrics::sidebarToggleToolTip(true), u"Seitenleiste einblenden (Super+Strg+S)"_s);
        QCOMPARE(DKAppShellMetrics::sidebarToggleToolTip(false), u"Seitenleiste ausblenden (Super+Strg+S)"_s);
        QCOMPARE(DKAppShellMetrics::searchToolTip(), u"Suchen (Strg+F)"_s);
        // The input is Qt's portable spelling of a shortcut. The modifier names are replaced by
        // the German key names and the key itself is kept.
        QCOMPARE(DKAppShellMetrics::shortcutText(u"Ctrl+Shift+1"_s), u"Strg+Umschalt+1"_s);
    }

    // The sidebar list's arrow keys: clamped at the ends, not handled without a matching selection.
    void sidebarListTarget_data()
    {
        QTest::addColumn<QVariantList>("ids");
        QTest::addColumn<QVariant>("selection");
        QTest::addColumn<int>("step");
        // A present target means that the key was handled, even when the index does not change. An
        // absent one means that it was not.
        QTest::addColumn<Target>("target");
        const QVariantList ids{u"heute"_s, u"woche"_s, u"extra"_s};
        QTest::addRow("down") << ids << QVariant(u"heute"_s) << 1 << Target(1);
        QTest::addRow("up on the first: handled, stays") << ids << QVariant(u"heute"_s) << -1 << Target(0);
        QTest::addRow("down on the last: handled, stays") << ids << QVariant(u"extra"_s) << 1 << Target(2);
        QTest::addRow("up") << ids << QVariant(u"extra"_s) << -1 << Target(1);
        QTest::addRow("a selection that is no item") << ids << QVariant(u"einstellungen"_s) << 1 << Target();
        QTest::addRow("no selection") << ids << QVariant() << 1 << Target();
        QTest::addRow("no items") << QVariantList{} << QVariant(u"heute"_s) << 1 << Target();
        // Ids are matched by value across number types: the double 1.0 finds the int 1 at index 0,
        // and one step down gives index 1.
        QTest::addRow("numbers as ids") << QVariantList{1, 2} << QVariant(1.0) << 1 << Target(1);
    }
    void sidebarListTarget()
    {
        QFETCH(QVariantList, ids);
        QFETCH(QVariant, selection);
        QFETCH(int, step);
        QFETCH(Target, target);
        QCOMPARE(DKSidebar::listTarget(ids, selection, step), target);
    }

    // Selection is looked at first and hover second, so a selected row looks the same with the
    // pointer on it.
    void sidebarRowLooks_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<double>("fillOpacity");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("strong");
        QTest::addRow("selected") << true << false << u"surfaceElevated"_s << 1.0 << u"textPrimary"_s << u"textPrimary"_s << true;
        QTest::addRow("selected wins over hover")
            << true << true << u"surfaceElevated"_s << 1.0 << u"textPrimary"_s << u"textPrimary"_s << true;
        QTest::addRow("hovered") << false << true << u"buttonGhostFillHoverOnMuted"_s << 0.5 << u"textSecondary"_s
                                 << u"textSecondary"_s << false;
        // The fill has the same name as for a selected row but opacity 0.0, so nothing of it
        // shows. The icon is fainter than on a hovered row, while the title stays the same.
        QTest::addRow("neither") << false << false << u"surfaceElevated"_s << 0.0 << u"textMuted"_s << u"textSecondary"_s
                                 << false;
    }
    void sidebarRowLooks()
    {
        QFETCH(bool, selected);
        QFETCH(bool, hovered);
        const DKSidebarRowLook look = DKSidebar::rowLook(selected, hovered);
        QTEST(look.fill, "fill");
        // The cast gives the value the column's type, since QTEST compares two values of one type.
        QTEST(double(look.fillOpacity), "fillOpacity");
        QTEST(look.icon, "icon");
        QTEST(look.title, "title");
        QTEST(look.strong, "strong");
    }

    // A count below 1 or an absent one leaves out the comma as well, so a reader hears the bare
    // title.
    void sidebarAccessibleLabel()
    {
        QCOMPARE(DKSidebar::accessibleLabel(u"Woche"_s, 12), u"Woche, 12"_s);
        QCOMPARE(DKSidebar::accessibleLabel(u"Woche"_s, 0), u"Woche"_s);
        QCOMPARE(DKSidebar::accessibleLabel(u"Woche"_s, -1), u"Woche"_s);
        QCOMPARE(DKSidebar::accessibleLabel(u"Heute"_s, QVariant()), u"Heute"_s);
    }

    // Eleven items go in and nine commands come out, because the shortcuts run from Ctrl+1 to
    // Ctrl+9. Items ten and eleven get none.
    void commandsForTheFirstNine()
    {
        QList<DKSidebarItem> items;
        // Ids are ten times the position, so an id mistaken for a position shows up: the first
        // command has id 10 and the shortcut Ctrl+1.
        for (int i = 1; i <= 11; ++i)
            items.append(DKSidebarItem(i * 10, u"Bereich %1"_s.arg(i), u"gear"_s));
        const QList<DKSidebarCommand> commands = DKSidebar::commands(items);
        QCOMPARE(commands.size(), 9);
        QCOMPARE(commands.first().shortcut, u"Ctrl+1"_s);
        QCOMPARE(commands.first().id, QVariant(10));
        QCOMPARE(commands.last().position, 9);
        QCOMPARE(commands.last().shortcut, u"Ctrl+9"_s);
        QCOMPARE(commands.last().title, u"Bereich 9"_s);
        QVERIFY(DKSidebar::commands({}).isEmpty());
    }

    void sidebarItemsFromQml()
    {
        // A list may mix finished items with plain maps. Both kinds must be read, and their order
        // kept, by items() and by ids().
        const QVariantList list{QVariant::fromValue(DKSidebar::item(u"heute"_s, u"Heute"_s, u"checklist"_s)),
                                QVariantMap{{u"id"_s, u"woche"_s}, {u"title"_s, u"Woche"_s}, {u"count"_s, 12}}};
        const QList<DKSidebarItem> items = DKSidebar::items(list);
        QCOMPARE(items.size(), 2);
        // An item made without a count has an absent one, not 0.
        QCOMPARE(items[0].count, std::nullopt);
        QCOMPARE(items[1].count, std::optional<qint64>(12));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(DKSidebar::ids(list), (QVariantList{u"heute"_s, u"woche"_s}));
        // A count that is no whole number is no count.
        QCOMPARE(DKSidebar::item(1, u"x"_s, {}, 2.5).count, std::nullopt);
    }

    // entries() flattens the sections into the list that is drawn, with headers and rows mixed.
    // Row numbers run on across sections and do not count headers.
    void panelListEntries()
    {
        const QVariantList sections{section(u"a"_s, u"Offen"_s, {item(u"1"_s), item(u"2"_s)}),
                                    section(u"b"_s, QVariant(), {item(u"3"_s)}),
                                    section(u"c"_s, u"Später"_s, {}),
                                    section(u"d"_s, u"Erledigt"_s, {item(u"4"_s)})};
        const QVariantList entries = DKPanelListRules::entries(sections);
        // Headers and rows are turned into short texts so that a single comparison covers kind,
        // order and numbering.
        QStringList drawn;
        QList<int> paddings;
        for (const QVariant &v : entries) {
            // The map is const, so looking up a key that a row entry lacks gives an invalid value
            // and adds nothing. toBool() then reads it as false.
            const QVariantMap e = v.toMap();
            if (e[u"header"_s].toBool()) {
                drawn.append(u"# "_s + e[u"title"_s].toString());
                paddings.append(e[u"topPadding"_s].toInt());
            } else {
                drawn.append(u"row %1"_s.arg(e[u"row"_s].toInt()));
            }
        }
        // An untitled section has no header; an empty one still has its header.
        QCOMPARE(drawn, (QStringList{u"# Offen"_s, u"row 0"_s, u"row 1"_s, u"row 2"_s, u"# Später"_s, u"# Erledigt"_s,
                                     u"row 3"_s}));
        // The first header sits flush at the top and later ones get 12, the one right after an
        // empty section included. There are three values for four sections because the untitled
        // one has no header.
        QCOMPARE(paddings, (QList<int>{0, 12, 12}));
        // The flat ids follow the same numbering as the drawn rows: row 3 above is the id 4 at
        // index 3.
        QCOMPARE(DKPanelListRules::flatIds(sections), (QVariantList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    }

    // The selection is looked up in the ids and the move then follows the flags, with the same
    // rules as panelListTarget.
    void panelListKeys()
    {
        const QVariantList ids{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
        // Only the first and the last row can be selected, so a move from the middle must cross a
        // gap.
        const QList<bool> flags{true, false, false, true};
        // A selection that matches nothing is nothing selected.
        QCOMPARE(DKPanelListRules::keyTarget(ids, flags, u"x"_s, 1), Target(0));
        // With nothing selected, the up key also goes to the first selectable row, 0, and not to
        // the last one, 3.
        QCOMPARE(DKPanelListRules::keyTarget(ids, flags, QVariant(), -1), Target(0));
        // A selected item that cannot be selected moves to the nearest selectable in the direction.
        QCOMPARE(DKPanelListRules::keyTarget(ids, flags, u"2"_s, 1), Target(3));
        // The id 3 stands at index 2. Going up, index 1 is skipped as not selectable and index 0
        // is the target.
        QCOMPARE(DKPanelListRules::keyTarget(ids, flags, u"3"_s, -1), Target(0));
        QCOMPARE(DKPanelListRules::keyTarget(ids, {false, false, false, false}, u"1"_s, 1), Target());
        QCOMPARE(DKPanelListRules::keyTarget({}, {}, QVariant(), 1), Target());
        // Fewer flags than items: the missing ones cannot be selected.
        QCOMPARE(DKPanelListRules::keyTarget(ids, {true}, u"1"_s, 1), Target(0));
    }

    // What a reader hears for a row: the spoken name its delegate gave, else the item's title. The
    // name stays with the row through a new list of sections and goes with it.
    void panelListSpokenNames()
    {
        // Items need titles here, since the title is what is spoken while no name has been set.
        const auto titled = [](const QString &id, const QString &title) {
            return QVariantMap{{u"id"_s, id}, {u"title"_s, title}};
        };
        const QVariantList sections{section(u"a"_s, u"Offen"_s, {titled(u"1"_s, u"Steuer"_s), titled(u"2"_s, u"Keller"_s)}),
                                    section(u"b"_s, u"Erledigt"_s, {titled(u"3"_s, u"Rad"_s)})};
        QCOMPARE(DKPanelListRules::flatItems(sections),
                 (QVariantList{titled(u"1"_s, u"Steuer"_s), titled(u"2"_s, u"Keller"_s), titled(u"3"_s, u"Rad"_s)}));

        DKPanelListModel model;
        model.setSections(sections);
        // The model counts entries with headers, the tests count rows without them. The first
        // header is entry 0, so row 1 is entry 2. setSpokenName() takes an entry and
        // spokenNameOfRow() a row, so the two numbers must not be mixed up.
        const int second = model.entryOfRow(1);
        QCOMPARE(model.spokenNameOfRow(1), u"Keller"_s);

        // The spy starts after the sections are set, so it counts only the changes that spoken
        // names cause.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setSpokenName(second, u"Keller, fällig heute"_s);
        QCOMPARE(changed.count(), 1);
        // The third argument of dataChanged lists the roles that changed. Naming this one role
        // alone spares views from reading the others again.
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{DKPanelListModel::SpokenNameRole});
        QCOMPARE(model.data(model.index(second), DKPanelListModel::SpokenNameRole).toString(), u"Keller, fällig heute"_s);
        QCOMPARE(model.spokenNameOfRow(1), u"Keller, fällig heute"_s);
        model.setSpokenName(second, u"Keller, fällig heute"_s);
        QCOMPARE(changed.count(), 1); // the same name again is no change
        // An entry outside the list is ignored, and asking for a row outside it gives an empty
        // text.
        model.setSpokenName(99, u"x"_s);
        QCOMPARE(model.spokenNameOfRow(99), QString());

        // The first item moves to the second section: the row keeps its name by its key.
        model.setSections({section(u"a"_s, u"Offen"_s, {titled(u"2"_s, u"Keller"_s)}),
                           section(u"b"_s, u"Erledigt"_s, {titled(u"3"_s, u"Rad"_s), titled(u"1"_s, u"Steuer"_s)})});
        // The flat order is now 2, 3, 1, so the item that was in row 1 is found in row 0. A name
        // stored by row number would have ended up on another item.
        QCOMPARE(model.spokenNameOfRow(0), u"Keller, fällig heute"_s);
        // Gone and back: the name went with it.
        model.setSections({section(u"b"_s, u"Erledigt"_s, {titled(u"3"_s, u"Rad"_s)})});
        model.setSections(sections);
        QCOMPARE(model.spokenNameOfRow(1), u"Keller"_s);
        // An empty name falls back to the title.
        model.setSpokenName(model.entryOfRow(0), u"Steuer, erledigt"_s);
        model.setSpokenName(model.entryOfRow(0), QString());
        QCOMPARE(model.spokenNameOfRow(0), u"Steuer"_s);
    }
};

// The guiless main sets up a core application only, so the tests need no display.
QTEST_GUILESS_MAIN(TestShellRules)
#include "tst_ShellRules.moc"
