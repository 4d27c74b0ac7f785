// The brand views take colour scheme, player palette, width class, text scale and reduce motion from
// the environment above them; a value a caller gives a view still wins.

#include "ViewTestSupport.h"

#include "DesignKit/Foundation/Appearance.h"
#include "DesignKit/Foundation/EnvironmentValues.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/BrandLayout.h"
#include "Morvane/Brand/MVEnvironment.h"

#include <QQuickItem>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// A statically linked QML module is dropped by the linker unless something refers to it. These
// lines are that reference, and without them the imports in the test QML would not resolve in a
// static build.
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

namespace {

using Brand::ColorScheme;

const Brand::Colors &lightColors()
{
    return Brand::colors(ColorScheme::Light);
}
const Brand::Colors &darkColors()
{
    return Brand::colors(ColorScheme::Dark);
}

// The setters land on the outer item and the view sits two levels below it, inside a plain item
// that sets nothing. A value therefore has to travel down through an item that knows nothing about
// it. Several setters in one string need semicolons between them; an empty string leaves the outer
// item bare.
QByteArray inSubtree(const QByteArray &setters, const QByteArray &view)
{
    return "import QtQuick\nimport DesignKit\nimport Morvane.Brand\n"
           "Item { id: page; anchors.fill: parent; " + setters + "\n"
           "  Item { anchors.fill: parent\n" + view + "\n} }";
}

// By the visual tree: a popup's items are not always its QObject children.
QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    // One return serves both ends: a null start gives null back, and a match gives the item
    // itself. The start item is tested too, not just its children.
    if (!from || from->objectName() == name)
        return from;
    // Depth first, so with duplicate names the first one in child order wins.
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The point is a scene position used directly as an image position, which holds while one scene
// unit is one pixel of the grabbed frame. Fractions are rounded to the nearest pixel.
QColor pixel(const QImage &image, QPointF at)
{
    return image.pixelColor(at.toPoint());
}

// Every brand view with a colour scheme, as a caller places it without telling it anything.
void addViews()
{
    // Each row must contain the exact text objectName: "view"; because the tests find the view by
    // that name, and viewToldLightStaysLightInADarkSubtree inserts its setter right behind it. A
    // new brand view with a colour scheme needs a row here to be covered by both tests.
    QTest::addColumn<QByteArray>("view");
    QTest::addRow("MVNotice") << QByteArray("MVNotice { objectName: \"view\"; width: 300; title: \"Hallo\" }");
    QTest::addRow("MVPill") << QByteArray("MVPill { objectName: \"view\"; text: \"Pille\" }");
    QTest::addRow("MVEmptyState") << QByteArray("MVEmptyState { objectName: \"view\"; width: 300; height: 300; asset: \"trio-wave\"; size: 80 }");
    QTest::addRow("MVSectionHeader") << QByteArray("MVSectionHeader { objectName: \"view\"; width: 300; title: \"Titel\" }");
    QTest::addRow("MVHairline") << QByteArray("MVHairline { objectName: \"view\"; width: 300 }");
    QTest::addRow("SectionTitleModifier") << QByteArray("SectionTitleModifier { objectName: \"view\"; text: \"Titel\" }");
    QTest::addRow("DisplayTitleModifier") << QByteArray("DisplayTitleModifier { objectName: \"view\"; width: 300; text: \"Titel\" }");
    QTest::addRow("InputFieldBorder") << QByteArray("InputFieldBorder { objectName: \"view\"; width: 300; height: 56 }");
    QTest::addRow("CardModifier") << QByteArray("CardModifier { objectName: \"view\"; width: 300; fill: \"red\"; edge: \"blue\" }");
    QTest::addRow("ScreenModifier") << QByteArray("ScreenModifier { objectName: \"view\"; anchors.fill: parent }");
    QTest::addRow("ChunkyButtonStyle") << QByteArray("ChunkyButtonStyle { objectName: \"view\"; width: 300; text: \"Los\" }");
    QTest::addRow("GhostButtonStyle") << QByteArray("GhostButtonStyle { objectName: \"view\"; width: 300; text: \"Später\" }");
    QTest::addRow("AvatarView") << QByteArray("AvatarView { objectName: \"view\"; size: 44; name: \"Anna\" }");
    QTest::addRow("ConfirmSheet") << QByteArray("ConfirmSheet { objectName: \"view\"; title: \"Sicher?\"; message: \"\"; confirm: \"Ja\" }");
}

} // namespace

// Tests that load QML each build their own ViewHarness, so windows and items are not shared
// between them. What does outlive a test is the override in the DKAppearance singleton, which
// cleanup() takes back.
class TestEnvironment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test forgets the pattern when a test function ends, so it has to be set again before each
    // one; setting it once for the whole class would cover too little.
    void init()
    {
        // A QML warning in a brand view is a fault (a binding loop, a missing type, a bad import).
        QTest::failOnWarning(QRegularExpression(u"\\.qml:\\d+"_s));
    }
    void cleanup()
    {
        // This runs after a failed test as well, where a QVERIFY has returned early. Without it, a
        // dark override left behind would change the colours that later tests expect.
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme, {});
    }

    void viewInADarkSubtreeIsDark_data() { addViews(); }
    void viewInADarkSubtreeIsDark()
    {
        QFETCH(QByteArray, view);
        ViewHarness h(QSize(400, 400));
        // The scheme is bound to a property of the page, so the test can flip the subtree later
        // without loading it anew.
        QQuickItem *root = h.load(inSubtree(
            "property bool dark: true; DKEnvironment.colorScheme: dark ? DKAppearance.Dark : DKAppearance.Light", view));
        QVERIFY(root);
        // Looked up as a plain QObject because the rows include ConfirmSheet, which is opened like
        // a popup and need not be an item.
        QObject *v = root->findChild<QObject *>(u"view"_s);
        QVERIFY(v);
        QCOMPARE(v->property("colorScheme").toInt(), int(ColorScheme::Dark));
        // The subtree turns light again: the view follows.
        root->setProperty("dark", false);
        // Compared without waiting: the new scheme has to reach the view within the setProperty
        // call itself.
        QCOMPARE(v->property("colorScheme").toInt(), int(ColorScheme::Light));
    }

    void viewToldLightStaysLightInADarkSubtree_data() { addViews(); }
    void viewToldLightStaysLightInADarkSubtree()
    {
        QFETCH(QByteArray, view);
        QByteArray told = view;
        // The setter goes in as source text, so the view has its own value from the moment it is
        // created. If a row lacked the searched text, nothing would be replaced, the view would
        // come out dark and the row would fail.
        told.replace("objectName: \"view\";", "objectName: \"view\"; colorScheme: Brand.Light;");
        ViewHarness h(QSize(400, 400));
        QQuickItem *root = h.load(inSubtree("DKEnvironment.colorScheme: DKAppearance.Dark", told));
        QVERIFY(root);
        QObject *v = root->findChild<QObject *>(u"view"_s);
        QVERIFY(v);
        QCOMPARE(v->property("colorScheme").toInt(), int(ColorScheme::Light));
    }

    // The desktop's dark appearance reaches a view that nobody tells anything.
    void viewInADarkWindowDrawsDark()
    {
        // Set before the window exists, so the first frame is already meant to be dark. The QML
        // below names no scheme anywhere, which leaves the application's appearance as the source.
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme,
                                                         int(DesignKit::DKAppearance::Dark));
        ViewHarness h(QSize(400, 300));
        QQuickItem *root = h.load(R"(
            import QtQuick
            import Morvane.Brand
            ScreenModifier {
                anchors.fill: parent
                MVHairline { objectName: "line"; width: parent.width }
            })");
        QVERIFY(root);
        // Two units from the left edge and well down the page there is only background. Each try
        // grabs a fresh frame until the colour matches or the time runs out.
        QTRY_COMPARE(pixel(h.grab(), QPointF(2, 200)), darkColors().bg);
        // The hairline inside the page is dark too.
        auto *line = root->findChild<QQuickItem *>(u"line"_s);
        QVERIFY(line);
        // The page may inset its content, so the position is asked of the line instead of assumed.
        // It is used again after the switch to light, which relies on the line staying where it
        // is.
        const QPointF at = line->mapToScene(QPointF(line->width() / 2, 1));
        QCOMPARE(pixel(h.grab(), at), darkColors().line);

        // The same window has to follow a change while it is shown, not just start in the right
        // scheme.
        DesignKit::DKAppearance::instance()->setOverride(DesignKit::DKAppearance::Setting::colorScheme,
                                                         int(DesignKit::DKAppearance::Light));
        QTRY_COMPARE(pixel(h.grab(), QPointF(2, 200)), lightColors().bg);
        QCOMPARE(pixel(h.grab(), at), lightColors().line);
    }

    // A page told dark hands that on to the brand views in it; one told light inside keeps light.
    void screenToldDarkPassesItOnToItsContent()
    {
        ViewHarness h(QSize(400, 300));
        // The scheme is set here through the page's own property, not through DKEnvironment, so
        // the page itself must publish it to what it contains. The column in between sets nothing.
        QQuickItem *root = h.load(R"(
            import QtQuick
            import Morvane.Brand
            ScreenModifier {
                anchors.fill: parent
                colorScheme: Brand.Dark
                Column {
                    width: parent.width
                    MVPill { objectName: "pill"; text: "Pille" }
                    MVPill { objectName: "lightPill"; text: "Pille"; colorScheme: Brand.Light }
                }
            })");
        QVERIFY(root);
        QCOMPARE(root->findChild<QObject *>(u"pill"_s)->property("colorScheme").toInt(), int(ColorScheme::Dark));
        QCOMPARE(root->findChild<QObject *>(u"lightPill"_s)->property("colorScheme").toInt(), int(ColorScheme::Light));
    }

    // WidthClassModifier's class and width reach the views below it, also through a page frame.
    void widthClassSetAboveReachesViewsBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<qreal>("noticeTextWidth");
        // The expected widths are 500 - 32 - 12 = 456 for compact, 548 - 12 = 536 for medium and a
        // flat 680 for wide, where the page has room for far more. The classes are the numbers 0,
        // 1 and 2.
        QTest::addRow("compact 500: the notice takes the full width") << 500 << 0 << 500.0 - 2 * 16 - 12;
        QTest::addRow("medium 800") << 800 << 1 << 548.0 - 12;
        QTest::addRow("wide 1400: at most 680") << 1400 << 2 << 680.0;
    }
    void widthClassSetAboveReachesViewsBelow()
    {
        QFETCH(int, width);
        QFETCH(int, widthClass);
        QFETCH(qreal, noticeTextWidth);
        ViewHarness h(QSize(width, 400));
        QQuickItem *root = h.load(R"(
            import QtQuick
            import Morvane.Brand
            WidthClassModifier {
                anchors.fill: parent
                ScreenModifier {
                    anchors.fill: parent
                    Column {
                        width: parent.width
                        MVNotice { objectName: "notice"; width: parent.width; title: "Hallo" }
                        MVSectionHeader { objectName: "header"; width: parent.width; title: "Titel" }
                        MVColumns { objectName: "columns"; width: parent.width; spans: [2, 2] }
                    }
                }
            })");
        QVERIFY(root);
        auto *notice = root->findChild<QQuickItem *>(u"notice"_s);
        QVERIFY(notice);
        // Waits for the width class to settle after loading; the checks that follow rely on that
        // and compare at once.
        QTRY_COMPARE(notice->property("widthClass").toInt(), widthClass);
        QCOMPARE(root->findChild<QObject *>(u"header"_s)->property("widthClass").toInt(), widthClass);
        // MVColumns reports the class it works with as its grid, so the same number is expected
        // there.
        QCOMPARE(root->findChild<QObject *>(u"columns"_s)->property("grid").toInt(), widthClass);
        // The page width is that of the window, 1400 in the wide row, even though the notice's
        // content stops at 680.
        QCOMPARE(MVEnvironment::pageWidthOf(notice), qreal(width));
        // Measures the notice's first child item, so putting another item in front of it would
        // change what is checked.
        QCOMPARE(notice->childItems().first()->width(), noticeTextWidth);
    }

    // The signed-in player's palette set above dresses the primary buttons below in every scheme;
    // a palette the caller gives wins; a palette of its own is used as it is.
    void playerPaletteSetAboveReachesViewsBelow_data()
    {
        QTest::addColumn<QByteArray>("setters");
        QTest::addColumn<QByteArray>("told");
        QTest::addColumn<QColor>("fill");
        QTest::addRow("nobody sets one: palette A") << QByteArray() << QByteArray() << lightColors().playerA;
        QTest::addRow("nobody sets one, dark: palette A in dark")
            << QByteArray("DKEnvironment.colorScheme: DKAppearance.Dark") << QByteArray() << darkColors().playerA;
        QTest::addRow("palette B above") << QByteArray("MVEnvironment.playerPalette: Brand.light.paletteB") << QByteArray()
                                         << lightColors().playerB;
        // The palette above is named from the light colours, yet the dark playerB is expected: a
        // brand palette is swapped for its counterpart in the view's scheme.
        QTest::addRow("palette B above, a dark subtree: B in dark")
            << QByteArray("MVEnvironment.playerPalette: Brand.light.paletteB; DKEnvironment.colorScheme: DKAppearance.Dark")
            << QByteArray() << darkColors().playerB;
        QTest::addRow("palette B above, the button told A")
            << QByteArray("MVEnvironment.playerPalette: Brand.light.paletteB") << QByteArray("playerPalette: Brand.light.paletteA;")
            << lightColors().playerA;
        // Starts as a copy of palette A and changes only the fill. That makes it equal to no brand
        // palette, so #123456 must arrive unchanged. The change comes in Component.onCompleted, so
        // the new value also has to pass through the binding.
        QTest::addRow("a palette of its own above")
            << QByteArray("property mvPlayerPalette own: Brand.light.paletteA; "
                          "Component.onCompleted: own.fill = \"#123456\"; MVEnvironment.playerPalette: own")
            << QByteArray()
            << QColor(u"#123456"_s);
    }
    void playerPaletteSetAboveReachesViewsBelow()
    {
        QFETCH(QByteArray, setters);
        QFETCH(QByteArray, told);
        QFETCH(QColor, fill);
        ViewHarness h(QSize(400, 200));
        // The told text stands between other setters on one line, so it must bring its own
        // semicolon.
        QQuickItem *root = h.load(inSubtree(setters, "ChunkyButtonStyle { objectName: \"view\"; " + told
                                                         + " x: 20; y: 20; width: 300; text: \"Los\" }"));
        QVERIFY(root);
        auto *button = root->findChild<QQuickItem *>(u"view"_s);
        QVERIFY(button);
        QCOMPARE(button->property("playerPalette").value<MVPlayerPalette>().fill, fill);
        // The property alone does not prove what is drawn. The button sits at (20, 20), so this
        // reads scene point (32, 40), left of the centred label.
        QTRY_COMPARE(pixel(h.grab(), button->mapToScene(QPointF(12, 20))), fill);
    }

    // A sheet shown from a page takes the page's palette and scheme.
    void confirmSheetTakesThePagesValues()
    {
        ViewHarness h(QSize(600, 600));
        QQuickItem *root = h.load(inSubtree(
            "MVEnvironment.playerPalette: Brand.light.paletteB; DKEnvironment.colorScheme: DKAppearance.Dark",
            "ConfirmSheet { objectName: \"view\"; title: \"Sicher?\"; message: \"Wirklich.\"; confirm: \"Ja\" }"));
        QVERIFY(root);
        QObject *sheet = root->findChild<QObject *>(u"view"_s);
        QVERIFY(sheet);
        QMetaObject::invokeMethod(sheet, "open");
        // A popup counts as opened once its enter transition has finished, so the contents are in
        // place from here on.
        QTRY_VERIFY(sheet->property("opened").toBool());
        QQuickItem *confirm = findItem(sheet->property("contentItem").value<QQuickItem *>(), u"confirmButton"_s);
        QVERIFY(confirm);
        QCOMPARE(confirm->property("colorScheme").toInt(), int(ColorScheme::Dark));
        // As with the buttons, the light palette B set on the page comes out as the dark one,
        // because the sheet's scheme is dark.
        QCOMPARE(confirm->property("playerPalette").value<MVPlayerPalette>(), darkColors().paletteB);
        const QByteArray renderDir = qgetenv("MORVANE_BRAND_RENDER_DIR");
        if (!renderDir.isEmpty()) {
            QTest::qWait(300);
            h.grab().save(QString::fromLocal8Bit(renderDir) + u"/confirm-sheet-dark-b.png"_s);
        }
    }

    // Text scale and reduce motion come from the environment as well.
    void textScaleAndReduceMotionSetAbove()
    {
        ViewHarness h(QSize(400, 200));
        // Both values are set through MVEnvironment; the last check reads the text scale back
        // under DesignKit's own key, so the two must be one value and not two copies.
        QQuickItem *root = h.load(inSubtree("MVEnvironment.textScale: 1.5; MVEnvironment.reduceMotion: true",
                                            "ChunkyButtonStyle { objectName: \"view\"; width: 300; text: \"Los\" }"));
        QVERIFY(root);
        QObject *button = root->findChild<QObject *>(u"view"_s);
        QCOMPARE(button->property("textScale").toReal(), 1.5);
        QCOMPARE(button->property("reduceMotion").toBool(), true);
        // The kit's views below see the same values.
        QCOMPARE(DesignKit::Environment::value(button, DesignKit::textScaleKey()), 1.5);
    }

    void brandPaletteInEitherScheme_data()
    {
        QTest::addColumn<MVPlayerPalette>("palette");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<MVPlayerPalette>("expected");
        // Matches neither brand palette in either scheme, so there is no counterpart to swap it
        // for.
        const MVPlayerPalette own{QColor(u"#123456"_s), QColor(Qt::white)};
        QTest::addRow("A light in dark") << lightColors().paletteA << int(ColorScheme::Dark) << darkColors().paletteA;
        QTest::addRow("B dark in light") << darkColors().paletteB << int(ColorScheme::Light) << lightColors().paletteB;
        QTest::addRow("B light in light") << lightColors().paletteB << int(ColorScheme::Light) << lightColors().paletteB;
        QTest::addRow("its own: as it is") << own << int(ColorScheme::Dark) << own;
    }
    void brandPaletteInEitherScheme()
    {
        QFETCH(MVPlayerPalette, palette);
        QFETCH(int, scheme);
        QFETCH(MVPlayerPalette, expected);
        QCOMPARE(Brand::paletteIn(palette, ColorScheme(scheme)), expected);
    }

    // Values that are not a width class or a number are refused and leave the value as it was.
    void badValuesAreRefused()
    {
        ViewHarness h(QSize(400, 200));
        // The warnings come while the QML loads, so they have to be announced first. An announced
        // message that never arrives fails the test too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"widthClass must be"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"pageWidth must be"_s));
        QQuickItem *root = h.load(inSubtree("MVEnvironment.widthClass: 7; MVEnvironment.pageWidth: NaN",
                                            "MVNotice { objectName: \"view\"; title: \"x\" }"));
        QVERIFY(root);
        QObject *notice = root->findChild<QObject *>(u"view"_s);
        // Nothing above sets a width class or page width, so a refused value leaves the defaults,
        // both 0.
        QCOMPARE(notice->property("widthClass").toInt(), 0);
        QCOMPARE(MVEnvironment::pageWidthOf(notice), 0.0);
    }
};

QTEST_MAIN(TestEnvironment)
#include "tst_Environment.moc"
