/*
 * Loads DesignKit's content views into the real QML engine and checks geometry, resolved colours,
 * accessible texts and drawn pixels. Every test makes its own QmlHarness, loads a scene and finds
 * parts by objectName, then reads QML properties, since most of the parts have no C++ type here.
 * The helpers at the top resolve colour tokens, evaluate attached properties and walk the visual
 * tree. Changes made while a scene is live go through properties on its root, to which the scene
 * binds its DKEnvironment values. The last test draws one sheet with most of the components in
 * both colour schemes.
 */
#include "QmlHarness.h"

#include "DesignKit/Foundation/Fonts.h"
#include "DesignKit/Foundation/Icons.h"
#include "DesignKit/Content/Content.h"
#include "DesignKit/Content/Primitives.h"
#include "DesignKit/Foundation/TemplateImage.h"
#include "DesignTokens/Palette.h"

#include <QQmlExpression>
#include <QDir>
#include <QQmlExtensionPlugin>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QAccessible>
#include <QTest>

// Keeps the static QML module in the executable, so that the engine finds the DK types without a
// plugin on disk.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

namespace {

// A default Appearance stands for the light scheme, which most of the colour checks here expect.
QColor light(const DesignTokens::ColorToken &token)
{
    return token.resolve(DesignTokens::Appearance{});
}

// Sets the first flag, which selects the dark scheme, and leaves the second one off.
QColor dark(const DesignTokens::ColorToken &token)
{
    return token.resolve(DesignTokens::Appearance{true, false});
}

// Pixels of the window picture inside `item` that differ from the picture's colour at `item`'s
// top-left corner.
int inkedPixels(const QImage &picture, const QQuickItem *item)
{
    // Rounds outwards to whole pixels and cuts at the picture's edge, because pixel() must not be
    // called outside the image. Scene coordinates serve as pixel positions, so the device pixel
    // ratio has to be 1.
    const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect()
                           .intersected(picture.rect());
    // The item must overlap the picture and leave its own top-left corner unpainted. An item that
    // fills its corner would count its surroundings as ink.
    const QRgb background = picture.pixel(area.topLeft());
    int inked = 0;
    // QRect's bottom() and right() name the last pixel inside the area, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            inked += picture.pixel(x, y) != background;
    }
    return inked;
}

// Evaluates an expression (an attached property such as "Accessible.name") on an item.
QVariant evaluate(QQuickItem *item, const QString &expression)
{
    // The item's own context supplies the imports and names, so this works for items that were
    // created from QML.
    QQmlExpression e(qmlContext(item), item, expression);
    return e.evaluate();
}

// What a screen reader is given as the item's name.
QString spokenName(QQuickItem *item)
{
    return evaluate(item, u"Accessible.name"_s).toString();
}

// Says whether the item is kept out of the accessibility tree, as decoration or because another
// item speaks for it.
bool silent(QQuickItem *item)
{
    return evaluate(item, u"Accessible.ignored"_s).toBool();
}

// The items drawn below `root` (Repeater rows included, which are no QObject children), in order.
QList<QQuickItem *> descendants(QQuickItem *root)
{
    // Goes depth first and puts a parent before its children; `root` itself is not in the list.
    QList<QQuickItem *> out;
    for (QQuickItem *child : root->childItems()) {
        out.append(child);
        out.append(descendants(child));
    }
    return out;
}

// Skips hidden items, so the size of the result is the number of parts on display. isVisible()
// also takes hidden ancestors into account.
QList<QQuickItem *> named(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    for (QQuickItem *item : descendants(root)) {
        if (item->objectName() == name && item->isVisible())
            out.append(item);
    }
    return out;
}

// Reduces a colour to 8 bits per channel. QColor's own comparison also looks at the colour model
// and at 16-bit channels, so equal-looking colours could differ.
QRgb rgba(const QVariant &colour)
{
    return colour.value<QColor>().rgba();
}

// Every content view, icon and primitive on one surface.
const QByteArray sheet = R"QML(
DKSurface {
    objectName: "sheet"
    width: 900
    height: 840
    ColumnLayout {
        x: 24; y: 24; width: 852; spacing: 20
        DKKicker { title: "Komponenten" }
        GridLayout {
            objectName: "icons"
            columns: 14; columnSpacing: 20; rowSpacing: 14
            Repeater {
                model: 27
                DKIcon { required property int index; kit: index; size: DKIconSize.Lg }
            }
        }
        RowLayout {
            spacing: 8
            DKChip { title: "Neutral" }
            DKChip { title: "Info"; tone: DKTone.Info }
            DKChip { title: "Achtung"; tone: DKTone.Warning }
            DKChip { title: "Frei"; tone: DKTone.Available }
            DKChip { title: "Fehler"; tone: DKTone.Danger }
            Item { Layout.preferredWidth: 16 }
            DKAvatar { name: "anna berg"; size: 36 }
            DKAvatar { name: "Ben"; size: 36 }
            DKAccentIcon { kit: DKKitIcon.Fire }
            DKAccentIcon { kit: DKKitIcon.Check; onAccent: true }
        }
        DKMetricTileGroup {
            surface: DKMetricTileGroup.Card
            DKMetricTile { label: "Punkte"; value: "42"; unit: "Pkt."
                comparison: DKMetric.comparison("+5 zur Vorwoche", DKMetricComparison.Up, DKMetricComparison.Positive) }
            DKMetricTile { label: "Serie"; value: "7"; unit: "Tage"
                comparison: DKMetric.comparison("−2", DKMetricComparison.Down, DKMetricComparison.Negative)
                note: DKMetric.note("Heute noch offen", DKTone.Warning) }
            DKMetricTile { label: "Volltreffer"; isLoading: true }
            DKStatTile { label: "Joker"; value: ""; caption: "Keine Daten" }
        }
        RowLayout {
            spacing: 20
            DKMetricTile { label: "Allein"; value: "3"; Layout.preferredWidth: 200; Layout.fillWidth: false
                note: DKMetric.note("Alles erledigt", DKTone.Available) }
            DKCard {
                Layout.preferredWidth: 300
                DKEmphasis { text: "Drei Sachen. Ein Tag. Ihr zwei."; Layout.fillWidth: true }
                DKBulletList { items: ["Pack setzen", "Abhaken", "Abhaken"]; Layout.fillWidth: true }
            }
            DKEmptyState { title: "Noch nichts da"; message: "Sobald ihr plant, erscheint hier euer Tag."
                Layout.preferredWidth: 280 }
        }
        RowLayout {
            spacing: 20
            DKSettingsGroup {
                Layout.preferredWidth: 420
                DKSettingsRow { title: "Ton"; description: "Beim Abhaken"; DKToggle { text: "Ton"; labelVisible: false } }
                DKRowShare { share: 0.4; DKSettingsRow { title: "Anteil" } }
                DKSettingsRow { title: "Dichte"; description: "Größere Ziele" }
            }
            ColumnLayout {
                Layout.preferredWidth: 380
                DKSkeletonRow { thumbnail: true; lines: 2 }
                DKSkeletonBlock { blockHeight: 40 }
                DKDivider {}
                DKBanner { Layout.fillWidth: true; tone: DKTone.Info; title: "Hinweis"; message: "Bald geht es los." }
            }
        }
        RowLayout {
            spacing: 12
            DKButton { text: "Weiter" }
            DKButton { text: "Später"; kind: DKButtonStyle.Secondary }
            DKButton { text: "Einstellungen"; iconOnly: true; iconName: "gear"; kind: DKButtonStyle.Ghost }
            DKCheckbox { text: "Merken"; isOn: true }
            DKFilterChip { label: "Offen"; detail: "3"; isSelected: true }
            DKSegmentedControl { label: "Ansicht"; options: [{ title: "Tag", value: 0 }, { title: "Woche", value: 1 }]
                selection: 1 }
        }
    }
}
)QML";

} // namespace

// The content views, surfaces, icons and primitives in the real engine, drawn offscreen.
class TestContentViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Done once before all tests, because text widths, line breaks and cap heights depend on
        // the registered fonts.
        registerFonts();
    }

    // Any QML warning (a failed binding, a missing property) fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(u"\\.qml"_s)); }

    void icons_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<double>("side");
        QTest::addRow("lg") << QByteArray("DKIcon { kit: DKKitIcon.Gear; size: DKIconSize.Lg }") << 24.0;
        QTest::addRow("md") << QByteArray("DKIcon { kit: DKKitIcon.Gear; size: DKIconSize.Md }") << 20.0;
        QTest::addRow("sm") << QByteArray("DKIcon { kit: DKKitIcon.Gear; size: DKIconSize.Sm }") << 16.0;
        // 24 × 3.2 would be 76.8; the size of a large icon stops at 36.
        QTest::addRow("lg at the largest text size")
            << QByteArray("DKIcon { DKEnvironment.textScale: 3.2; kit: DKKitIcon.Gear; size: DKIconSize.Lg }") << 36.0;
        // 16 × 1.25 = 20 is below any limit, so here the icon grows in step with the text.
        QTest::addRow("sm with larger text")
            << QByteArray("DKIcon { DKEnvironment.textScale: 1.25; kit: DKKitIcon.Gear; size: DKIconSize.Sm }") << 20.0;
    }
    void icons()
    {
        QFETCH(QByteArray, qml);
        QFETCH(double, side);
        QmlHarness h;
        QQuickItem *icon = h.load(qml);
        QVERIFY(icon);
        QCOMPARE(icon->width(), side);
        QCOMPARE(icon->height(), side);
        const QImage picture = h.view->grabWindow();
        // Guards against an icon with the right size but no picture: more pixels than one full
        // side must be drawn.
        QVERIFY(inkedPixels(picture, icon) > int(side));
    }

    void iconIsTintedAndLabelled()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Row { DKIcon { objectName: 'plain'; kit: DKKitIcon.Plus; size: DKIconSize.Lg;"
                                  " color: '#c81e28' } DKIcon { objectName: 'named'; kit: DKKitIcon.Magnifier;"
                                  " label: 'Suchen' } }");
        QVERIFY(root);
        QQuickItem *plain = h.find("plain");
        const QImage picture = h.view->grabWindow();
        const QPoint centre = QmlHarness::centre(plain);
        // The strokes of a plus cross in its centre, so this pixel is fully covered and shows the
        // tint without blending.
        QCOMPARE(QColor(picture.pixel(centre)).rgb(), QColor(0xc8, 0x1e, 0x28).rgb());
        // Decorative without a label; one image named by its label with one.
        QVERIFY(silent(plain));
        QQuickItem *labelled = h.find("named");
        QVERIFY(!silent(labelled));
        QCOMPARE(spokenName(labelled), u"Suchen"_s);
        // The role makes assistive technology announce a picture and not just a text.
        QCOMPARE(evaluate(labelled, u"Accessible.role"_s).toInt(), int(QAccessible::Graphic));
    }

    void iconAlignedToText()
    {
        QmlHarness h;
        // The import comes first because the scene uses RowLayout. Both items align by baseline,
        // which is the setting under test.
        QQuickItem *root = h.load("import QtQuick.Layouts\nRowLayout { DKIcon { objectName: 'icon'; kit: DKKitIcon.Check;"
                                  " size: DKIconSize.Sm; alignedTo: DKTypography.Small; Layout.alignment: Qt.AlignBaseline }"
                                  " DKText { objectName: 'text'; role: DKTypography.Small; text: 'Hallo';"
                                  " Layout.alignment: Qt.AlignBaseline } }");
        QVERIFY(root);
        QQuickItem *icon = h.find("icon");
        QQuickItem *text = h.find("text");
        // Computed with the same role, density and text scale as the scene, so the expected offset
        // follows the font in use.
        const double cap = DKIconAlignment::capHeight(DKTypography::Small, DKDensity::Standard, 1, {});
        QCOMPARE(icon->baselineOffset(), DKIconAlignment::baselineOffset(16, cap));
        // The icon's centre lies half a cap height above the text's baseline.
        const double iconCentre = icon->mapToScene(QPointF(0, 8)).y();
        const double baseline = text->mapToScene(QPointF(0, text->baselineOffset())).y();
        // The 0.51 leaves room for half a pixel, since items may be placed on whole pixels.
        QVERIFY(std::abs(baseline - iconCentre - cap / 2) < 0.51);
    }

    void quietIcon()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Column { DKIcon { objectName: 'quiet'; kit: DKKitIcon.Check; color: 'red';"
                                  " alignedTo: DKTypography.Body; alignedTone: DKTextTone.Primary; quiet: true }"
                                  " DKIcon { objectName: 'loud'; kit: DKKitIcon.Check; color: 'red';"
                                  " alignedTo: DKTypography.Body; alignedTone: DKTextTone.Primary }"
                                  " DKIcon { objectName: 'positive'; kit: DKKitIcon.Check; color: 'red';"
                                  " alignedTo: DKTypography.Body; alignedTone: DKTextTone.Positive; quiet: true } }");
        QVERIFY(root);
        // The icon draws through the item in its `image` property. That item's colour is read,
        // because the icon's own `color` remains 'red' in all three cases.
        const auto drawn = [&](const char *name) {
            return h.find(name)->property("image").value<QQuickItem *>()->property("color").value<QColor>();
        };
        // `quiet` replaces the requested red, but here just together with the Primary tone.
        QCOMPARE(drawn("quiet"), light(DesignTokens::Palette::textTertiary));
        QCOMPARE(drawn("loud"), QColor(Qt::red));
        // With the Positive tone the requested colour wins, although `quiet` is set.
        QCOMPARE(drawn("positive"), QColor(Qt::red));
    }

    void chip()
    {
        QmlHarness h;
        QQuickItem *root = h.load("import QtQuick.Layouts\nRowLayout { width: 60; DKChip { objectName: 'chip';"
                                  " title: 'Ein sehr langer Titel'; tone: DKTone.Warning }"
                                  " DKChip { objectName: 'prefixed'; title: 'Offen'; accessibilityPrefix: 'Status' } }");
        QVERIFY(root);
        QQuickItem *chip = h.find("chip");
        // Wider than the row: neither wrapped nor truncated.
        QVERIFY(chip->width() > 60);
        // Equal to the implicit width, so the layout did not squeeze the chip even though the row
        // is just 60 wide.
        QCOMPARE(chip->width(), chip->implicitWidth());
        // Searched without a name, which returns the first item below the chip; that has to be its
        // label.
        auto *label = chip->findChild<QQuickItem *>();
        QVERIFY(label);
        QCOMPARE(label->property("lineCount").toInt(), 1);
        QCOMPARE(label->property("truncated").toBool(), false);
        QCOMPARE(rgba(chip->property("color")), light(DesignTokens::Palette::semanticWarningTint).rgba());
        QCOMPARE(rgba(label->property("color")), light(DesignTokens::Palette::semanticWarningText).rgba());
        QCOMPARE(spokenName(chip), u"Ein sehr langer Titel"_s);
        // The prefix is part of the spoken name, which shows that the QML view uses the same
        // joining rule as chipLabel.
        QCOMPARE(spokenName(h.find("prefixed")), u"Status: Offen"_s);
    }

    void bulletListShowsEqualItems()
    {
        QmlHarness h;
        QQuickItem *list = h.load("DKBulletList { width: 300; items: ['Abhaken', 'Abhaken'] }");
        QVERIFY(list);
        QStringList shown;
        // Walks the visual children, since findChildren would miss the rows made by the Repeater.
        for (QQuickItem *item : descendants(list)) {
            const QString text = item->property("text").toString();
            if (item->inherits("QQuickText") && item->isVisible())
                shown.append(text);
        }
        // Both rows must appear. A list that used the text as a key would merge the two equal
        // entries.
        QCOMPARE(shown.count(u"Abhaken"_s), 2);
        QCOMPARE(shown.count(u"•"_s), 2);
    }

    void metricTile_data()
    {
        QTest::addColumn<QByteArray>("qml");
        // Names the parts that must be visible. The parts missing from the list must be hidden, so
        // a row also checks what is left out.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("summary");
        QTest::addRow("value, unit, comparison")
            << QByteArray("DKMetricTile { label: 'Punkte'; value: '42'; unit: 'Pkt.'; comparison:"
                          " DKMetric.comparison('+5', DKMetricComparison.Up, DKMetricComparison.Positive) }")
            << QStringList{u"value"_s, u"unit"_s, u"comparisonRow"_s} << u"Punkte, 42 Pkt., +5"_s;
        // The value, unit and comparison are set on purpose, to show that loading hides them while
        // the note remains.
        QTest::addRow("loading")
            << QByteArray("DKMetricTile { label: 'Punkte'; value: '42'; unit: 'Pkt.'; isLoading: true; comparison:"
                          " DKMetric.comparison('+5', DKMetricComparison.Up, DKMetricComparison.Positive);"
                          " note: DKMetric.note('Vorläufig', DKTone.Info) }")
            << QStringList{u"loadingValue"_s, u"noteRow"_s} << u"Punkte, lädt, Vorläufig"_s;
        QTest::addRow("no value")
            << QByteArray("DKMetricTile { label: 'Punkte'; unit: 'Pkt.'; comparison:"
                          " DKMetric.comparison('+5', DKMetricComparison.Up, DKMetricComparison.Positive) }")
            << QStringList{u"noValue"_s} << u"Punkte, keine Daten"_s;
        QTest::addRow("stat tile without caption")
            << QByteArray("DKStatTile { label: 'Serie'; value: '7' }") << QStringList{u"value"_s} << u"Serie, 7"_s;
        // A caption is shown in the note row and read as the last part of the summary.
        QTest::addRow("stat tile with caption")
            << QByteArray("DKStatTile { label: 'Serie'; value: '7'; caption: 'Tage' }")
            << QStringList{u"value"_s, u"noteRow"_s} << u"Serie, 7, Tage"_s;
    }
    void metricTile()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QStringList, shown);
        QFETCH(QString, summary);
        QmlHarness h;
        QQuickItem *tile = h.load(qml);
        QVERIFY(tile);
        const QStringList parts{u"value"_s, u"unit"_s, u"noValue"_s, u"loadingValue"_s, u"comparisonRow"_s,
                                u"noteRow"_s};
        for (const QString &part : parts) {
            QQuickItem *item = tile->findChild<QQuickItem *>(part);
            // Parts are hidden and not removed, so each one can be found in every state.
            QVERIFY(item);
            QCOMPARE(item->isVisible(), shown.contains(part));
        }
        QCOMPARE(spokenName(tile), summary);
        // Standalone: its own card with a borderDefault ring.
        QVERIFY(tile->findChild<QQuickItem *>(u"tileCard"_s)->isVisible());
        // `border` is a grouped property and comes back as an object of its own, so the colour
        // takes a second lookup.
        QCOMPARE(tile->findChild<QQuickItem *>(u"cardRing"_s)->property("border").value<QObject *>()
                     ->property("color").value<QColor>(),
                 light(DesignTokens::Palette::borderDefault));
    }

    void loadingTileReservesFourDigits()
    {
        QmlHarness h;
        QQuickItem *tile = h.load("DKMetricTile { label: 'Punkte'; isLoading: true }");
        QVERIFY(tile);
        QQuickItem *loading = tile->findChild<QQuickItem *>(u"loadingValue"_s);
        QQuickItem *skeleton = tile->findChild<QQuickItem *>(u"valueSkeleton"_s);
        // The placeholder takes up width although no value is set, so the tile keeps room for the
        // number to come.
        QVERIFY(loading->width() > 40);
        // The bar fills the reserved width, while its height is fixed at 16.
        QCOMPARE(skeleton->width(), loading->width());
        QCOMPARE(skeleton->height(), 16.0);
    }

    void comparisonColours_data()
    {
        QTest::addColumn<QByteArray>("sentiment");
        QTest::addColumn<QByteArray>("direction");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("positive") << QByteArray("Positive") << QByteArray("Up")
                                  << light(DesignTokens::Palette::semanticAvailableText);
        QTest::addRow("negative") << QByteArray("Negative") << QByteArray("Down")
                                  << light(DesignTokens::Palette::semanticDangerText);
        // With the next row this shows that the direction has no say in the colour: both up and
        // down stay secondary.
        QTest::addRow("neutral going up is secondary") << QByteArray("Neutral") << QByteArray("Up")
                                                       << light(DesignTokens::Palette::textSecondary);
        QTest::addRow("neutral going down is secondary") << QByteArray("Neutral") << QByteArray("Down")
                                                         << light(DesignTokens::Palette::textSecondary);
    }
    void comparisonColours()
    {
        QFETCH(QByteArray, sentiment);
        QFETCH(QByteArray, direction);
        QFETCH(QColor, colour);
        QmlHarness h;
        // Enum names from the row are put into the QML source, so the scene goes through the same
        // comparison() call as real QML code.
        QQuickItem *tile = h.load("DKMetricTile { label: 'Punkte'; value: '1'; comparison: DKMetric.comparison('x',"
                                  " DKMetricComparison." + direction + ", DKMetricComparison." + sentiment + ") }");
        QVERIFY(tile);
        QQuickItem *row = tile->findChild<QQuickItem *>(u"comparisonRow"_s);
        // The icon and the text alike.
        for (QQuickItem *item : row->childItems())
            QCOMPARE(rgba(item->property("color")), colour.rgba());
    }

    void noteIconByTone()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Column { DKMetricTile { objectName: 'neutral'; label: 'a';"
                                  " note: DKMetric.note('n', DKTone.Neutral) } DKMetricTile { objectName: 'warning';"
                                  " label: 'b'; note: DKMetric.note('w', DKTone.Warning) } }");
        QVERIFY(root);
        // Takes the first child of the note row, so the icon has to stay in front of the text
        // there.
        const auto icon = [&](const char *tile) {
            QQuickItem *row = h.find(tile)->findChild<QQuickItem *>(u"noteRow"_s);
            return row->childItems().constFirst();
        };
        // A neutral note keeps its icon item in the row but does not show it.
        QVERIFY(!icon("neutral")->isVisible());
        QVERIFY(icon("warning")->isVisible());
        QCOMPARE(icon("warning")->property("kit").toInt(), int(DKKitIcon::TriangleWarning));
    }

    void tileGroup()
    {
        QmlHarness h;
        // The text scale is bound to a property of the root, which lets the test change it while
        // the scene is running.
        QQuickItem *root = h.load("Item { property real scale: 1; width: 600; height: 400;"
                                  " DKMetricTileGroup { objectName: 'group'; width: 600; DKEnvironment.textScale: parent.scale;"
                                  " DKMetricTile { objectName: 'first'; label: 'A'; value: '1' }"
                                  " DKMetricTile { label: 'B'; value: '2' } DKMetricTile { label: 'C'; value: '3' } } }",
                                  QSize(600, 400));
        QVERIFY(root);
        QQuickItem *group = h.find("group");
        QQuickItem *first = h.find("first");
        // Joined: no card of their own; one muted background for all.
        for (QQuickItem *card : group->findChildren<QQuickItem *>(u"tileCard"_s))
            QVERIFY(!card->isVisible());
        QVERIFY(group->findChild<QQuickItem *>(u"groupFill"_s)->isVisible());
        QList<QQuickItem *> hairlines = named(group, u"tileHairline"_s);
        // Three tiles have two gaps. `named` drops hidden hairlines, so the first tile contributes
        // none.
        QCOMPARE(hairlines.size(), 2);
        // Side by side, equally wide, a vertical hairline before the second and third.
        QCOMPARE(first->x(), 0.0);
        for (QQuickItem *line : hairlines) {
            QCOMPARE(line->width(), 1.0);
            // A vertical hairline spans the whole group, including when one tile has less content
            // than its neighbour.
            QCOMPARE(line->height(), group->height());
            QVERIFY(line->x() > 0);
        }
        // Two hairlines of 1 leave 598 for three tiles, about 199.33 each. The tolerance allows
        // for whole-pixel widths.
        QVERIFY(std::abs(first->width() - (600 - 2) / 3.0) < 1);

        // At an accessibility text size the same tiles stack, with horizontal hairlines.
        root->setProperty("scale", 2.0);
        QTRY_VERIFY(group->property("stacked").toBool());
        // The same pointer as before shows that the tile was moved and not created again, so its
        // state survives.
        QCOMPARE(h.find("first"), first);
        QTRY_COMPARE(first->width(), 600.0);
        // Collected afresh, because the earlier list describes the hairlines of the side-by-side
        // layout.
        hairlines = named(group, u"tileHairline"_s);
        QCOMPARE(hairlines.size(), 2);
        for (QQuickItem *line : hairlines) {
            QCOMPARE(line->height(), 1.0);
            // The directions have swapped: 1 high and as wide as the group.
            QCOMPARE(line->width(), group->width());
            QVERIFY(line->y() > 0);
        }
    }

    void cardGroupHasRing()
    {
        QmlHarness h;
        QQuickItem *group = h.load("DKMetricTileGroup { width: 400; surface: DKMetricTileGroup.Card;"
                                   " DKMetricTile { label: 'A'; value: '1' } }");
        QVERIFY(group);
        QVERIFY(group->findChild<QQuickItem *>(u"groupCard"_s)->isVisible());
        QVERIFY(!group->findChild<QQuickItem *>(u"groupFill"_s)->isVisible());
        // A single tile has no neighbour and so gets no hairline.
        QVERIFY(named(group, u"tileHairline"_s).isEmpty());
    }

    void emptyState()
    {
        QmlHarness h;
        QQuickItem *state = h.load("DKEmptyState { width: 240; title: 'Noch nichts da'; message:"
                                   " 'Sobald ihr plant, erscheint hier euer Tag mit allen drei Sachen.' }");
        QVERIFY(state);
        QQuickItem *title = state->findChild<QQuickItem *>(u"title"_s);
        QQuickItem *message = state->findChild<QQuickItem *>(u"message"_s);
        // The title is exposed as a heading, so screen reader users can jump to it.
        QCOMPARE(evaluate(title, u"Accessible.role"_s).toInt(), int(QAccessible::Heading));
        QVERIFY(message->property("lineCount").toInt() > 1);
        QCOMPARE(message->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QCOMPARE(title->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        // 24 of padding on each side leaves 240 - 48 = 192 for the message, which is why the text
        // wraps.
        QCOMPARE(message->mapToItem(state, QPointF(0, 0)).x(), 24.0);
        QCOMPARE(message->width(), 240.0 - 48);
    }

    void avatar()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Row { DKAvatar { objectName: 'anon'; name: '  anna   berg '; size: 40 }"
                                  " DKAvatar { objectName: 'named'; name: 'Ben'; accessibilityName: 'Ben Sommer' }"
                                  " DKAvatar { objectName: 'broken'; name: 'X'; size: NaN } }");
        QVERIFY(root);
        QQuickItem *anon = h.find("anon");
        // Extra spaces and lower case are cleaned up as in DKContent::initials.
        QCOMPARE(anon->property("initials").toString(), u"AB"_s);
        QCOMPARE(anon->width(), 40.0);
        // Half the width of 40, which makes the avatar a circle.
        QCOMPARE(anon->property("radius").toDouble(), 20.0);
        // Having a `name` is not enough to be spoken; the avatar stays silent until it gets an
        // accessibilityName.
        QVERIFY(silent(anon));
        QQuickItem *named = h.find("named");
        QVERIFY(!silent(named));
        QCOMPARE(spokenName(named), u"Ben Sommer"_s);
        // A size that is no number becomes 0, and no binding warning may appear on the way.
        QCOMPARE(h.find("broken")->width(), 0.0);
    }

    void skeletons()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Column { width: 300; DKSkeletonRow { objectName: 'row'; width: 300; lines: 3 }"
                                  " DKSkeletonRow { objectName: 'none'; width: 300; lines: 0; thumbnail: true }"
                                  " DKSkeletonList { objectName: 'empty'; width: 300; rows: -2;"
                                  " row: Component { DKSkeletonRow {} } }"
                                  " DKSkeletonList { objectName: 'two'; width: 300; rows: 2;"
                                  " row: Component { DKSkeletonRow { lines: 1; rowHeight: 30 } } }"
                                  " DKSkeletonBlock { objectName: 'block'; width: 300; blockHeight: 50 } }");
        QVERIFY(root);
        QList<QQuickItem *> lines = named(h.find("row"), u"line"_s);
        QCOMPARE(lines.size(), 3);
        // The fractions apply to the row's width: 0.7 × 300 = 210 for the first line, 0.4 × 300 =
        // 120 for the others.
        QCOMPARE(lines[0]->width(), 0.7 * 300);
        QCOMPARE(lines[1]->width(), 0.4 * 300);
        QCOMPARE(lines[2]->width(), 0.4 * 300);
        QCOMPARE(lines[0]->height(), 10.0);
        // No lines asked for still shows one, beside the 40-point square.
        QQuickItem *none = h.find("none");
        lines = named(none, u"line"_s);
        QCOMPARE(lines.size(), 1);
        // The square of 40 and a gap of 12 leave 248, so the line is 0.7 × 248 = 173.6 wide.
        QCOMPARE(lines[0]->width(), 0.7 * (300 - 40 - 12));
        QCOMPARE(none->findChild<QQuickItem *>(u"thumbnail"_s)->size(), QSizeF(40, 40));
        // An empty list is still one element "Lädt".
        QQuickItem *empty = h.find("empty");
        // A negative row count acts like none, so the list takes up no height.
        QCOMPARE(empty->height(), 0.0);
        QCOMPARE(spokenName(empty), u"Lädt"_s);
        QQuickItem *two = h.find("two");
        QCOMPARE(named(two, u"line"_s).size(), 2);
        // Two rows of 30 with no gap between them.
        QCOMPARE(two->height(), 60.0);
        QCOMPARE(spokenName(two), u"Lädt"_s);
        QCOMPARE(spokenName(h.find("block")), u"Lädt"_s);
        QCOMPARE(h.find("block")->height(), 50.0);
        // Skeletons pulse between 0.12 and 0.34.
        for (QQuickItem *line : named(h.find("row"), u"line"_s)) {
            QVERIFY(line->opacity() >= 0.12 - 1e-9 && line->opacity() <= 0.34 + 1e-9);
            // The bars are silent because the skeleton around them already says "Lädt"; otherwise
            // it would be read once per bar.
            QVERIFY(silent(line));
        }
    }

    void skeletonUnderReduceMotion()
    {
        QmlHarness h;
        // `still` on the root drives reduceMotion, so the same bar can be watched in both modes.
        QQuickItem *root = h.load("Item { property bool still: true; width: 200; height: 40;"
                                  " DKSkeleton { objectName: 'bar'; width: 200; DKEnvironment.reduceMotion: parent.still } }");
        QVERIFY(root);
        QQuickItem *bar = h.find("bar");
        QCOMPARE(bar->opacity(), 0.2);
        // Counts changes of opacity. Comparing values alone would miss one that moved and came
        // back.
        QSignalSpy changed(bar, &QQuickItem::opacityChanged);
        // Frames are drawn; the opacity stays.
        for (int frame = 0; frame < 3; ++frame)
            QVERIFY(!h.view->grabWindow().isNull());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(bar->opacity(), 0.2);
        root->setProperty("still", false);
        // A running pulse passes 0.2 just for a moment, so waiting for another value tells it
        // apart from the steady state.
        QTRY_VERIFY(bar->opacity() != 0.2);
        // Pulsing: every frame moves it on.
        const double seen = bar->opacity();
        QTRY_VERIFY(bar->opacity() != seen);
    }

    void skeletonsShareOneClock()
    {
        QmlHarness h;
        // All skeletons inherit reduceMotion from the column, so one property later stops them
        // together.
        QQuickItem *root = h.load("Column { property bool still: false; width: 300;"
                                  " DKEnvironment.reduceMotion: still;"
                                  " DKSkeletonRow { objectName: 'row'; width: 300; lines: 3; thumbnail: true }"
                                  " DKSkeletonList { objectName: 'list'; width: 300; rows: 4;"
                                  " row: Component { DKSkeletonRow { lines: 2 } } } }");
        QVERIFY(root);
        // One clock for the 4 bars of the row and the 8 of the list.
        QCOMPARE(DKSkeletonPulse::clockSubscribers(), 12);
        QVERIFY(DKSkeletonPulse::clockRunning());
        const QList<QQuickItem *> lines = named(root, u"line"_s);
        // One less than the subscribers, because the thumbnail is a bar too but not named "line".
        QCOMPARE(lines.size(), 11);
        const double seen = lines[0]->opacity();
        // Waits for at least one tick, so that the comparison below does not just see equal
        // starting values.
        QTRY_VERIFY(lines[0]->opacity() != seen);
        // In step: every bar has the same opacity.
        for (QQuickItem *line : lines)
            QCOMPARE(line->opacity(), lines[0]->opacity());

        // Hidden skeletons take no frames; shown again, they pulse again.
        h.find("list")->setVisible(false);
        // Checked without waiting: hiding an item has to unsubscribe its bars at once.
        QCOMPARE(DKSkeletonPulse::clockSubscribers(), 4);
        h.find("row")->setVisible(false);
        QCOMPARE(DKSkeletonPulse::clockSubscribers(), 0);
        // With no subscriber left the clock must stop, or an idle window would keep asking for
        // frames.
        QVERIFY(!DKSkeletonPulse::clockRunning());
        h.find("row")->setVisible(true);
        // The list is still hidden, so the 4 bars of the row alone are enough to start the clock
        // again.
        QVERIFY(DKSkeletonPulse::clockRunning());
        // So does reduce motion, and a hidden window.
        root->setProperty("still", true);
        QVERIFY(!DKSkeletonPulse::clockRunning());
        root->setProperty("still", false);
        QVERIFY(DKSkeletonPulse::clockRunning());
        h.view->hide();
        // The items themselves were not hidden here, so the clock must also follow the visibility
        // of the window.
        QVERIFY(!DKSkeletonPulse::clockRunning());
        // Destroys the scene with all its items, so `root` and `lines` must not be used from here
        // on. The bars have to unsubscribe as they are destroyed, or the clock would keep dead
        // entries.
        h.view.reset();
        QCOMPARE(DKSkeletonPulse::clockSubscribers(), 0);
    }

    void surfacesAndSheen()
    {
        QmlHarness h;
        // `flat` is bound to reduceTransparency, so the sheen can be switched while the card
        // exists.
        QQuickItem *root = h.load("Item { property bool flat: false; width: 300; height: 200;"
                                  " DKEnvironment.reduceTransparency: flat;"
                                  " DKCard { objectName: 'card'; width: 300; Text { text: 'Inhalt' } } }");
        QVERIFY(root);
        QQuickItem *card = h.find("card");
        QQuickItem *sheen = card->findChild<QQuickItem *>(u"sheen"_s);
        QVERIFY(sheen->isVisible());
        root->setProperty("flat", true);
        // The binding updates during setProperty, so no waiting is needed.
        QVERIFY(!sheen->isVisible());
        root->setProperty("flat", false);
        QVERIFY(sheen->isVisible());
        QCOMPARE(card->findChild<QQuickItem *>(u"cardRing"_s)->property("radius").toDouble(), 10.0);
        QCOMPARE(card->findChild<QQuickItem *>(u"cardFill"_s)->property("color").value<QColor>(),
                 light(DesignTokens::Palette::surfaceElevated));
        // Given no height, the card takes the one its content asks for.
        QCOMPARE(card->height(), card->implicitHeight());
    }

    void settingsGroup_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("dividers");
        QTest::addRow("one row, no divider") << 1 << 0;
        QTest::addRow("three rows, two dividers") << 3 << 2;
    }
    void settingsGroup()
    {
        QFETCH(int, rows);
        QFETCH(int, dividers);
        // The scene is built in a loop, giving each row a numbered name by which it can be found
        // later.
        QByteArray qml = "DKSettingsGroup { width: 320;";
        for (int i = 0; i < rows; ++i)
            qml += " DKSettingsRow { objectName: 'row" + QByteArray::number(i) + "'; title: 'Zeile' }";
        QmlHarness h;
        QQuickItem *group = h.load(qml + " }");
        QVERIFY(group);
        const QList<QQuickItem *> lines = named(group, u"rowDivider"_s);
        QCOMPARE(lines.size(), dividers);
        for (int i = 0; i < dividers; ++i) {
            // Between row i and row i + 1, none above the first.
            QQuickItem *below = h.find(QByteArray("row" + QByteArray::number(i + 1)).constData());
            // Each divider takes the last pixel above the row below it, so that row's own y serves
            // as the reference.
            QCOMPARE(lines[i]->y(), below->y() - 1);
            QVERIFY(lines[i]->y() > 0);
        }
        // The group uses the subtle border token, whereas a standalone metric tile has
        // borderDefault.
        QCOMPARE(group->findChild<QQuickItem *>(u"cardRing"_s)->property("border").value<QObject *>()
                     ->property("color").value<QColor>(),
                 light(DesignTokens::Palette::borderSubtle));
    }

    void settingsRowTogglesAndHints()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Column { width: 320;"
                                  " DKSettingsRow { objectName: 'toggling'; width: 320; title: 'Ton'; toggling: true }"
                                  " DKSettingsRow { objectName: 'plain'; width: 320; title: 'Name' }"
                                  " DKSettingsRow { objectName: 'reads'; width: 320; title: 'Ton';"
                                  " description: 'Beim Abhaken'; controlReadsTitle: true;"
                                  " DKToggle { objectName: 'control'; text: 'Ton'; labelVisible: false } }"
                                  " DKSettingsRow { objectName: 'child'; width: 320; title: 'Groß'; DKEnvironment.density:"
                                  " DKDensity.Child } }");
        QVERIFY(root);
        QQuickItem *toggling = h.find("toggling");
        QSignalSpy toggled(toggling, SIGNAL(toggled()));
        // Clicks the texts and not the switch, to show that the row itself toggles.
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(toggling->property("textColumn").value<QQuickItem *>()));
        QCOMPARE(toggled.size(), 1);
        QVERIFY(toggling->property("isOn").toBool());
        QQuickItem *plain = h.find("plain");
        QTest::mouseClick(h.view.get(), Qt::LeftButton, {}, QmlHarness::centre(plain));
        // Without `toggling` a click on the row must leave `isOn` alone.
        QVERIFY(!plain->property("isOn").toBool());
        QCOMPARE(toggling->height(), 44.0);
        // The minimum height follows the density: 64 for children and 44 in the row above.
        QCOMPARE(h.find("child")->height(), 64.0);

        QQuickItem *reads = h.find("reads");
        // When the control reads the title, the text column falls silent and the description moves
        // to the control, so nothing is read twice.
        QVERIFY(silent(reads->property("textColumn").value<QQuickItem *>()));
        QCOMPARE(evaluate(h.find("control"), u"Accessible.description"_s).toString(), u"Beim Abhaken"_s);
        // Switching the flag hands both texts back to the column and empties the control's
        // description.
        reads->setProperty("controlReadsTitle", false);
        QVERIFY(!silent(reads->property("textColumn").value<QQuickItem *>()));
        QCOMPARE(spokenName(reads->property("textColumn").value<QQuickItem *>()), u"Ton, Beim Abhaken"_s);
        QCOMPARE(evaluate(h.find("control"), u"Accessible.description"_s).toString(), QString());
    }

    void rowShare_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("width");
        QTest::addRow("a quarter from the left") << 0.25 << false << 0.0 << 100.0;
        // A quarter of 400 is 100. Mirrored, the fill ends at the right edge and so starts at 400
        // - 100 = 300.
        QTest::addRow("a quarter from the right") << 0.25 << true << 300.0 << 100.0;
        QTest::addRow("above 1 fills the row") << 1.5 << false << 0.0 << 400.0;
        QTest::addRow("negative fills nothing") << -0.2 << false << 0.0 << 0.0;
        // Not-a-number has to give a width of 0 and not reach the fill's geometry.
        QTest::addRow("not a number fills nothing") << qQNaN() << false << 0.0 << 0.0;
    }
    void rowShare()
    {
        QFETCH(double, share);
        QFETCH(bool, mirrored);
        QFETCH(double, x);
        QFETCH(double, width);
        QmlHarness h;
        QQuickItem *row = h.load("DKRowShare { width: 400; LayoutMirroring.enabled: " +
                                 QByteArray(mirrored ? "true" : "false") + "; DKSettingsRow { title: 'Anna' } }");
        QVERIFY(row);
        // Set from C++ after loading, so the fill must also follow a share that changes later.
        row->setProperty("share", share);
        QQuickItem *fill = row->findChild<QQuickItem *>(u"shareFill"_s);
        QCOMPARE(fill->x(), x);
        QCOMPARE(fill->width(), width);
        // The fill is as high as the standard settings row it lies behind.
        QCOMPARE(fill->height(), 44.0);
        QCOMPARE(fill->property("color").value<QColor>(), light(DesignTokens::Palette::surfaceShare));
    }

    void kicker()
    {
        QmlHarness h;
        QQuickItem *kicker = h.load("DKKicker { title: 'Diese Woche' }");
        QVERIFY(kicker);
        const QFont font = kicker->property("font").value<QFont>();
        QCOMPARE(font.capitalization(), QFont::AllUppercase);
        QVERIFY(std::abs(font.letterSpacing() - DKPrimitives::kickerTracking) <= 1.0 / 64);
        // Upper case comes from the font and not from the string, so the spoken name keeps its
        // normal spelling.
        QCOMPARE(kicker->property("text").toString(), u"Diese Woche"_s);
        QCOMPARE(spokenName(kicker), u"Diese Woche"_s);
        QCOMPARE(rgba(kicker->property("color")), light(DesignTokens::Palette::textTertiary).rgba());
        // Wider than the same words in lower case.
        QVERIFY(kicker->implicitWidth() > QFontMetricsF(font).horizontalAdvance(u"Diese Woche"_s) - 1);
    }

    void accentIcon()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Row { DKAccentIcon { objectName: 'plain'; kit: DKKitIcon.Fire }"
                                  " DKAccentIcon { objectName: 'on'; kit: DKKitIcon.Fire; onAccent: true; label: 'Serie' }"
                                  " DKAccentIcon { objectName: 'big'; kit: DKKitIcon.Fire; DKEnvironment.textScale: 3 } }");
        QVERIFY(root);
        QQuickItem *plain = h.find("plain");
        QQuickItem *on = h.find("on");
        QCOMPARE(plain->size(), QSizeF(32, 32));
        auto *glyph = plain->findChild<QQuickItem *>(u"glyph"_s);
        QCOMPARE(glyph->size(), QSizeF(16, 16));
        const QColor circle = plain->property("color").value<QColor>();
        const QColor ink = glyph->property("color").value<QColor>();
        QCOMPARE(circle, light(DesignTokens::Palette::accent));
        QCOMPARE(ink, light(DesignTokens::Palette::accentInk));
        // Compared with the colours read from the plain icon: the circle takes the glyph's colour
        // and the glyph the circle's.
        QCOMPARE(on->property("color").value<QColor>(), ink);
        QCOMPARE(on->findChild<QQuickItem *>(u"glyph"_s)->property("color").value<QColor>(), circle);
        QVERIFY(silent(plain));
        QCOMPARE(spokenName(on), u"Serie"_s);
        // 32 × 3 = 96 for the circle and 16 × 3 = 48 for the glyph, so their ratio stays the same
        // and nothing limits the growth.
        QCOMPARE(h.find("big")->size(), QSizeF(96, 96));
        QCOMPARE(h.find("big")->findChild<QQuickItem *>(u"glyph"_s)->size(), QSizeF(48, 48));
        const QImage picture = h.view->grabWindow();
        // Sizes and colours would also be right for an empty glyph, so some pixels must really be
        // drawn.
        QVERIFY(inkedPixels(picture, glyph) > 20);
    }

    void emphasis()
    {
        QmlHarness h;
        QQuickItem *root = h.load("Column { DKEmphasis { objectName: 'text'; width: 120;"
                                  " text: 'Drei Sachen. Ein Tag. Ihr zwei.' } DKEmphasis { objectName: 'empty' } }");
        QVERIFY(root);
        // Fetched by its C++ type, because bars() and barColor() are called directly and not read
        // as QML properties.
        auto *text = h.find<DKEmphasisText>("text");
        QVERIFY(text);
        // A width of 120 forces the text to wrap, so there is more than one bar to check.
        QVERIFY(text->lineCount() >= 2);
        const QList<QRectF> bars = text->bars();
        QCOMPARE(bars.size(), text->lineCount());
        for (const QRectF &bar : bars) {
            QCOMPARE(bar.height(), 3.0);
            QVERIFY(bar.width() > 0 && bar.width() <= 120);
        }
        QCOMPARE(text->font().weight(), QFont::Bold);
        QCOMPARE(text->color(), light(DesignTokens::Palette::textPrimary));
        QCOMPARE(text->barColor(), light(DesignTokens::Palette::accent));
        // The height follows from the wrapped lines, since the scene sets none.
        QCOMPARE(text->height(), text->implicitHeight());
        QCOMPARE(h.find<DKEmphasisText>("empty")->lineCount(), 0);
        // An item without text must have no bars at all, not one of zero width.
        QVERIFY(h.find<DKEmphasisText>("empty")->bars().isEmpty());
        const QImage picture = h.view->grabWindow();
        // The accent bar is drawn under the first line.
        const QPointF onBar = text->mapToScene(bars.first().center());
        QCOMPARE(QColor(picture.pixel(onBar.toPoint())).rgb(), light(DesignTokens::Palette::accent).rgb());
    }

    void sheetInLightAndDark_data()
    {
        QTest::addColumn<bool>("isDark");
        QTest::addRow("light") << false;
        QTest::addRow("dark") << true;
    }
    void sheetInLightAndDark()
    {
        QFETCH(bool, isDark);
        QmlHarness h;
        const QByteArray scheme = isDark ? "DKAppearance.Dark" : "DKAppearance.Light";
        // The import has to stand before the root object. The colour scheme is set on the outer
        // item, and the sheet inherits it.
        QVERIFY(h.load("import QtQuick.Layouts\nItem { width: 900; height: 840; DKEnvironment.colorScheme: " + scheme + "\n" + sheet + "}",
                       QSize(900, 840)));
        QQuickItem *surface = h.find("sheet");
        QVERIFY(surface);
        const QImage picture = h.view->grabWindow();
        QVERIFY(!picture.isNull());
        // The ground is the token's colour of the scheme; icons and texts are drawn on it.
        const QColor ground = isDark ? dark(DesignTokens::Palette::surfaceGround) : light(DesignTokens::Palette::surfaceGround);
        // x = 880 lies to the right of the content column, which ends at 24 + 852 = 876, so the
        // ground itself is measured. The tolerance of 2 allows for small differences in drawing.
        QVERIFY(std::abs(QColor(picture.pixel(880, 830)).red() - ground.red()) <= 2);
        QQuickItem *icons = h.find("icons");
        QVERIFY(icons);
        // Asks for more than 540 pixels, an average of 20 for each of the 27 icons. Single blank
        // icons are not detected by this sum.
        QVERIFY(inkedPixels(picture, icons) > 27 * 20);
        // With DK_SHEET_DIR set, the pictures are also saved there for viewing. The directory must
        // already exist, and without the variable nothing is written.
        if (const QByteArray dir = qgetenv("DK_SHEET_DIR"); !dir.isEmpty())
            picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(isDark ? u"sheet-dark.png"_s : u"sheet-light.png"_s));
    }
};

QTEST_MAIN(TestContentViews)
#include "tst_ContentViews.moc"
