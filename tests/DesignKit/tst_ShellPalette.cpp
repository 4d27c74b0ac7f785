/*
 * Checks a palette of named colours, which can differ between light, dark and high contrast, from
 * its C++ values up to its use in a QML tree. The standard palette is read by field name and
 * resolved against a table of expected components. Later tests build palettes in QML from script
 * objects, including two that must be refused, and read the results back through properties of the
 * loaded root. The last one follows a palette set on an outer item down to an inner one and counts
 * the change signals.
 */
#include "DesignKit/Foundation/EnvironmentValues.h"

#include "KitQml.h"

#include <QSignalSpy>
#include <QTest>

// In a static build nothing else refers to the plugin, so without this the linker can drop it and
// the QML import fails.
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)

using namespace DesignKit;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(DesignKit::DKAppearance::ColorScheme)

class TestShellPalette : public QObject
{
    Q_OBJECT

    static bool near(const QColor &c, const QList<double> &rgba)
    {
        // QColor keeps 16 bits per channel for RGB, a step of about 0.000015, so rounding stays
        // well inside 1e-4, while one 8-bit step of about 0.004 fails. The list needs four
        // entries, alpha last.
        return std::abs(c.redF() - rgba[0]) < 1e-4 && std::abs(c.greenF() - rgba[1]) < 1e-4
            && std::abs(c.blueF() - rgba[2]) < 1e-4 && std::abs(c.alphaF() - rgba[3]) < 1e-4;
    }

private Q_SLOTS:
    void fieldsInOrder()
    {
        // The order counts as well as the names. Each name is also used below to look up a
        // property, so it has to match the property's spelling exactly.
        QCOMPARE(DKShellPalette::fieldNames(),
                 (QList<QByteArray>{"surfaceMuted", "surfaceElevated", "surfaceInset", "surfaceField", "borderDefault",
                                    "borderControl", "borderControlRest", "buttonGhostFillHoverOnMuted",
                                    "textPrimary", "textSecondary", "textMuted", "textAccentDisplay"}));
    }

    // The standard palette is the token colours and follows light, dark and high contrast as they do.
    void standardFollowsTheAppearance_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<DKAppearance::ColorScheme>("scheme");
        QTest::addColumn<bool>("highContrast");
        QTest::addColumn<QList<double>>("rgba");
        const auto dark = DKAppearance::Dark, light = DKAppearance::Light;
        QTest::addRow("no high-contrast variant: the dark one")
            << "textPrimary"_ba << dark << true << QList<double>{0.929, 0.929, 0.929, 1};
        QTest::addRow("border, light, high contrast") << "borderDefault"_ba << light << true << QList<double>{0, 0, 0, 0.55};
        QTest::addRow("control rest is translucent") << "borderControlRest"_ba << light << false << QList<double>{0, 0, 0, 0.14};
        // The same field and scheme as the row above with the contrast flipped: alpha goes from
        // 0.14 to 1 and the colour changes too, so the variant replaces the whole colour.
        QTest::addRow("control rest, high contrast is opaque")
            << "borderControlRest"_ba << light << true << QList<double>{0.373, 0.353, 0.333, 1};
        QTest::addRow("secondary text, dark, high contrast")
            << "textSecondary"_ba << dark << true << QList<double>{0.894, 0.894, 0.894, 1};
        QTest::addRow("muted text, light, high contrast")
            << "textMuted"_ba << light << true << QList<double>{0.29, 0.271, 0.255, 1};
        QTest::addRow("accent display, dark") << "textAccentDisplay"_ba << dark << false << QList<double>{1, 0.42, 0.208, 1};
        QTest::addRow("field, dark") << "surfaceField"_ba << dark << false << QList<double>{0.055, 0.055, 0.055, 1};
        QTest::addRow("elevated, light") << "surfaceElevated"_ba << light << false << QList<double>{1, 1, 1, 1};
        QTest::addRow("ghost hover on muted, dark")
            << "buttonGhostFillHoverOnMuted"_ba << dark << false << QList<double>{0.078, 0.078, 0.078, 1};
    }
    void standardFollowsTheAppearance()
    {
        QFETCH(QByteArray, field);
        QFETCH(DKAppearance::ColorScheme, scheme);
        QFETCH(bool, highContrast);
        QFETCH(QList<double>, rgba);
        const QMetaObject &mo = DKShellPalette::staticMetaObject;
        // Reading by name lets one test body serve every row. A misspelt field gives index -1, an
        // invalid property and so a default-constructed colour, not an error at this point. Taking
        // the address works because standard() returns a reference.
        const auto colour = mo.property(mo.indexOfProperty(field)).readOnGadget(&DKShellPalette::standard()).value<DKDynamicColor>();
        const QColor resolved = colour.resolve(scheme, highContrast);
        QVERIFY2(near(resolved, rgba), qPrintable(resolved.name(QColor::HexArgb)));
    }

    void equalityIsFieldByField()
    {
        DKShellPalette palette = DKShellPalette::standard();
        QCOMPARE(palette, DKShellPalette::standard());
        palette.textMuted = DKDynamicColor(QColor(Qt::red));
        QVERIFY(palette != DKShellPalette::standard());
        // A colour with a high-contrast variant is not the same colour without it.
        DKDynamicColor border = DKShellPalette::standard().borderDefault;
        // The table above shows that this variant exists: black at 0.55. Clearing that one member
        // must be enough to break equality.
        border.highContrastLight = QColor();
        QVERIFY(border != DKShellPalette::standard().borderDefault);
    }

    void paletteFromQml()
    {
        KitQml qml;
        // brand mixes colour names, a bound property and a light/dark pair; plain gives each field
        // the same red. The two incomplete create() calls are expected to throw, and their
        // messages land in string properties for the checks below. The root is declared after qml
        // and is therefore destroyed before it.
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    id: root
    readonly property color ink: "black"
    property dkShellPalette brand: DKShellPalette.create({
        surfaceMuted: "whitesmoke", surfaceElevated: "white", surfaceInset: "gainsboro", surfaceField: "white",
        borderDefault: "lightgray", borderControl: "darkgray", borderControlRest: "lightgray",
        buttonGhostFillHoverOnMuted: "gainsboro", textPrimary: root.ink, textSecondary: "dimgray",
        textMuted: "dimgray", textAccentDisplay: DKShellPalette.dynamicColor("orangered", "coral")
    })
    property dkShellPalette plain: DKShellPalette.create({
        surfaceMuted: "red", surfaceElevated: "red", surfaceInset: "red", surfaceField: "red",
        borderDefault: "red", borderControl: "red", borderControlRest: "red", buttonGhostFillHoverOnMuted: "red",
        textPrimary: "red", textSecondary: "red", textMuted: "red", textAccentDisplay: "red"
    })
    property color accentDark: brand.textAccentDisplay.resolve(DKAppearance.Dark, false)
    property color primaryDark: brand.textPrimary.resolve(DKAppearance.Dark, true)
    property color standardInk: DKShellPalette.standard.textPrimary.resolve(DKAppearance.Light, false)
    property string missing
    property string unknown
    Component.onCompleted: {
        try { DKShellPalette.create({ surfaceMuted: "red" }) } catch (e) { missing = e.message }
        try { DKShellPalette.create({ surfaceMuted: "red", glow: "red" }) } catch (e) { unknown = e.message }
    }
}
)");
        QVERIFY(root);
        QCOMPARE(root->property("accentDark").value<QColor>(), QColor(u"coral"_s));
        QCOMPARE(root->property("primaryDark").value<QColor>(), QColor(Qt::black)); // a fixed colour
        QVERIFY(near(root->property("standardInk").value<QColor>(), {0.11, 0.098, 0.09, 1}));
        const auto brand = root->property("brand").value<DKShellPalette>();
        QCOMPARE(brand.surfaceElevated, brand.surfaceField); // fields may repeat one colour
        const auto plain = root->property("plain").value<DKShellPalette>();
        // Walks the full name list, so a field that create() failed to fill shows up. A single
        // colour has no variants, hence red even for dark with high contrast.
        for (const QByteArray &name : DKShellPalette::fieldNames()) {
            const QMetaObject &mo = DKShellPalette::staticMetaObject;
            const auto c = mo.property(mo.indexOfProperty(name)).readOnGadget(&plain).value<DKDynamicColor>();
            QCOMPARE(c.resolve(DKAppearance::Dark, true), QColor(Qt::red));
        }
        QVERIFY(root->property("missing").toString().contains(u"surfaceElevated"));
        // That object lacks fields too, yet the message has to name the unknown key, so a report
        // of the missing ones alone is not enough.
        QVERIFY(root->property("unknown").toString().contains(u"glow"));
    }

    void theShellSeesTheNearestPalette()
    {
        KitQml qml;
        // same copies the standard palette field by field, so it is equal but separately built.
        // bar sets no palette of its own and must inherit from window; title resolves that palette
        // with the scheme and contrast seen at bar.
        std::unique_ptr<QObject> root = qml.load(R"(
Item {
    id: root
    property bool branded: false
    property dkShellPalette same: DKShellPalette.create({
        surfaceMuted: DKShellPalette.standard.surfaceMuted, surfaceElevated: DKShellPalette.standard.surfaceElevated,
        surfaceInset: DKShellPalette.standard.surfaceInset, surfaceField: DKShellPalette.standard.surfaceField,
        borderDefault: DKShellPalette.standard.borderDefault, borderControl: DKShellPalette.standard.borderControl,
        borderControlRest: DKShellPalette.standard.borderControlRest,
        buttonGhostFillHoverOnMuted: DKShellPalette.standard.buttonGhostFillHoverOnMuted,
        textPrimary: DKShellPalette.standard.textPrimary, textSecondary: DKShellPalette.standard.textSecondary,
        textMuted: DKShellPalette.standard.textMuted, textAccentDisplay: DKShellPalette.standard.textAccentDisplay
    })
    Item {
        objectName: "window"
        DKEnvironment.shellPalette: root.branded ? DKShellPalette.create({
            surfaceMuted: "red", surfaceElevated: "red", surfaceInset: "red", surfaceField: "red",
            borderDefault: "red", borderControl: "red", borderControlRest: "red", buttonGhostFillHoverOnMuted: "red",
            textPrimary: "blue", textSecondary: "red", textMuted: "red", textAccentDisplay: "red"
        }) : root.same
        Item {
            objectName: "bar"
            property color title: DKEnvironment.shellPalette.textPrimary.resolve(DKEnvironment.colorScheme,
                                                                                 DKEnvironment.highContrast)
        }
    }
}
)");
        QVERIFY(root);
        QObject *bar = KitQml::find(root.get(), "bar");
        // Fetches the attached object that bar's own bindings use, so the spy hears what they
        // react to.
        auto *env = qobject_cast<DKEnvironment *>(qmlAttachedPropertiesObject<DKEnvironment>(bar));
        QSignalSpy changed(env, &DKEnvironment::shellPaletteChanged);
        // A palette equal field by field to the standard one is no change from the default.
        QCOMPARE(env->shellPalette(), DKShellPalette::standard());
        QCOMPARE(changed.count(), 0);
        root->setProperty("branded", true);
        // Checked without waiting: the change has to reach bar within setProperty(), and as one
        // signal although twelve fields are replaced.
        QCOMPARE(changed.count(), 1);
        // Blue is given to textPrimary alone, so a mix-up with another field would show as red.
        QCOMPARE(bar->property("title").value<QColor>(), QColor(Qt::blue));
        // The shell's colours resolve where they are drawn: a dark subtree takes the dark variant.
        root->setProperty("branded", false);
        // Set on bar itself, below the item that holds the palette. The switch back from the
        // branded palette matters: its blue is the same in both schemes and could not show which
        // one was used.
        Environment::setValue(bar, colorSchemeKey(), DKAppearance::Dark);
        QVERIFY(near(bar->property("title").value<QColor>(), {0.929, 0.929, 0.929, 1}));
    }
};

QTEST_MAIN(TestShellPalette)
#include "tst_ShellPalette.moc"
