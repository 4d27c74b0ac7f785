/*
 * Checks the colour tokens on three levels: the raw components chosen for an appearance, the table
 * of names and aliases, and the QColor that resolve() finally returns. The first level reads the
 * stored numbers, so it is independent of colour conversion, while the later tests separate
 * colours kept as sRGB from those converted out of Display P3. The last test compares the table
 * with the properties offered to QML, so a token has to be present in both.
 */
#include "DesignTokens/Palette.h"

#include <QMetaProperty>
#include <QTest>

using namespace DesignTokens;

// Lets the expected colour travel through a data column, which QTest stores as QVariant.
Q_DECLARE_METATYPE(DesignTokens::Rgba)

namespace DesignTokens {
// Prints the four components when a comparison fails. It must stay in the namespace of Rgba to be
// found, and QTest frees the copy made by qstrdup.
char *toString(const Rgba &c)
{
    return qstrdup(QByteArray::number(c.red) + ", " + QByteArray::number(c.green) + ", " + QByteArray::number(c.blue)
                   + ", " + QByteArray::number(c.alpha));
}
} // namespace DesignTokens

namespace {

// Walks the table and returns the entry's own token, not a copy, so callers can compare addresses.
// An unknown name gives null.
const ColorToken *token(std::string_view name)
{
    for (const auto &entry : Palette::entries()) {
        if (entry.name == name)
            return entry.token;
    }
    return nullptr;
}

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void variantChoice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("highContrast");
        QTest::addColumn<Rgba>("expected");

        QTest::addRow("text primary, light") << "textPrimary" << false << false << Rgba{0.11, 0.098, 0.09, 1};
        QTest::addRow("text primary, dark") << "textPrimary" << true << false << Rgba{0.929, 0.929, 0.929, 1};
        // Without a high contrast variant the choice falls back to the normal one of the same
        // scheme: dark stays at 0.929 and light at 0.11.
        QTest::addRow("text primary has no high contrast: dark variant")
            << "textPrimary" << true << true << Rgba{0.929, 0.929, 0.929, 1};
        QTest::addRow("text primary has no high contrast: light variant")
            << "textPrimary" << false << true << Rgba{0.11, 0.098, 0.09, 1};
        // Here a high contrast variant exists; the colour stays black and the alpha is 0.55.
        QTest::addRow("border default, high contrast light") << "borderDefault" << false << true << Rgba{0, 0, 0, 0.55};
        QTest::addRow("border subtle, high contrast light") << "borderSubtle" << false << true << Rgba{0, 0, 0, 0.45};
        QTest::addRow("border subtle, high contrast dark") << "borderSubtle" << true << true << Rgba{1, 1, 1, 0.45};
        QTest::addRow("text secondary, high contrast dark")
            << "textSecondary" << true << true << Rgba{0.894, 0.894, 0.894, 1};
        QTest::addRow("control rest is translucent normally")
            << "borderControlRest" << false << false << Rgba{0, 0, 0, 0.14};
        // High contrast can replace the whole colour, not just raise its alpha: translucent black
        // at 0.14 becomes an opaque grey.
        QTest::addRow("control rest is opaque under high contrast")
            << "borderControlRest" << false << true << Rgba{0.373, 0.353, 0.333, 1};
        // Guards the tiny component against being rounded to 0.
        QTest::addRow("warning keeps its blue of 0.001") << "semanticWarning" << false << false << Rgba{0.801, 0.461, 0.001, 1};
        QTest::addRow("sheen light") << "sheen" << false << false << Rgba{0.11, 0.098, 0.09, 0.035};
        QTest::addRow("sheen dark") << "sheen" << true << false << Rgba{1, 1, 1, 0.03};
        QTest::addRow("chart 1 dark is the accent") << "chartCategorical1" << true << false << Rgba{0.982, 0.402, 0.159, 1};
        // A fixed token has one value, so even dark with high contrast gives the same components.
        QTest::addRow("accent tint is fixed, alpha 0.08") << "accentTint" << true << true << Rgba{1, 0.42, 0.208, 0.08};
        // Looked up by its alias name, it has to deliver the components of the token it stands
        // for.
        QTest::addRow("alias of the accent display, dark")
            << "accentTextOnDark" << true << false << Rgba{1, 0.42, 0.208, 1};
        QTest::addRow("stone is the muted surface, dark")
            << "surfaceStone" << true << false << Rgba{0.027, 0.027, 0.027, 1};
    }
    void variantChoice()
    {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QFETCH(bool, highContrast);
        QFETCH(Rgba, expected);
        const ColorToken *t = token(name.toStdString());
        // Stops a row with a misspelt name before the null pointer is used.
        QVERIFY(t);
        QCOMPARE(t->components(Appearance{dark, highContrast}), expected);
    }

    void unknownSchemeIsLight()
    {
        // An appearance that is known neither as dark nor as light is the default one.
        QCOMPARE(Palette::textPrimary.components(Appearance{}), Palette::textPrimary.components({false, false}));
        // Setting high contrast alone leaves the scheme at its default, so the light variant with
        // alpha 0.55 is chosen, not a dark one.
        QCOMPARE(Palette::borderDefault.components(Appearance{.highContrast = true}), (Rgba{0, 0, 0, 0.55}));
    }

    void table()
    {
        const auto entries = Palette::entries();
        // Has to change together with the property count in qmlSingletonExposesEveryToken() when a
        // token is added.
        QCOMPARE(entries.size(), std::size_t(61));
        QSet<QByteArray> names;
        int aliases = 0;
        for (const auto &entry : entries) {
            // Names must be unique, since token() stops at the first match and a second entry
            // would never be found.
            QVERIFY2(!names.contains(QByteArray(entry.name.data(), qsizetype(entry.name.size()))), entry.name.data());
            names.insert(QByteArray(entry.name.data(), qsizetype(entry.name.size())));
            if (!entry.aliasOf.empty()) {
                ++aliases;
                // An alias is its target, not a copy that could drift.
                QCOMPARE(entry.token, token(entry.aliasOf));
            }
        }
        // Catches an alias that was entered as an ordinary token and would therefore escape the
        // check in the loop.
        QCOMPARE(aliases, 7);
        // Pins the end of the table, so entries cannot be reordered there or appended unnoticed.
        QCOMPARE(entries.back().name, std::string_view("buttonGhostFillHoverOnStone"));
    }

    void aliasesMatchTheirTargetsEverywhere()
    {
        // All four combinations of dark and high contrast, so an alias cannot differ in just one
        // of them.
        const Appearance all[] = {{false, false}, {true, false}, {false, true}, {true, true}};
        for (const Appearance a : all) {
            QCOMPARE(Palette::accentText.resolve(a), Palette::textAccentDisplay.resolve(a));
            QCOMPARE(Palette::accentTextOnDark.resolve(a), Palette::textAccentDisplay.resolve(a));
            QCOMPARE(Palette::surfaceStone.resolve(a), Palette::surfaceMuted.resolve(a));
        }
    }

    void fixedTokensIgnoreTheAppearance()
    {
        const ColorToken *fixedTokens[] = {&Palette::accent, &Palette::accentDeep, &Palette::accentInk,
                                           &Palette::accentTint, &Palette::buttonSignalFillHover,
                                           &Palette::buttonOnSurfaceFillHover};
        for (const ColorToken *t : fixedTokens) {
            // Checked before the colours, because a token with equal variants would also pass the
            // comparisons below without being fixed.
            QVERIFY(t->isFixed());
            const QColor light = t->resolve(Appearance{false, false});
            QCOMPARE(t->resolve(Appearance{true, false}), light);
            QCOMPARE(t->resolve(Appearance{false, true}), light);
            QCOMPARE(t->resolve(Appearance{true, true}), light);
        }
        QVERIFY(!Palette::textPrimary.isFixed());
    }

    void srgbComponentsPassUnchanged()
    {
        const QColor c = Palette::semanticDangerText.resolve(Appearance{true, true});
        QCOMPARE(c.toRgb(), c); // already plain 8-bit-range sRGB, not extended
        // QColor keeps 16 bits per component, so 0.659 comes back slightly rounded; the tolerance
        // of 1e-4 covers that but not a colour conversion.
        QVERIFY(qAbs(c.redF() - 1) < 1e-4);
        QVERIFY(qAbs(c.greenF() - 0.659) < 1e-4);
        QVERIFY(qAbs(c.blueF() - 0.627) < 1e-4);
    }

    void displayP3IsConvertedIntoSRgb()
    {
        // The accent lies outside sRGB: it is clipped into range (red 1, blue 0) and keeps its alpha.
        const QColor accent = Palette::accent.resolve(Appearance{});
        // toRgb() would turn an extended colour into a plain one and the two would differ, so
        // equality shows that the result is plain already.
        QCOMPARE(accent.toRgb(), accent); // plain sRGB, not extended
        QCOMPARE(accent.redF(), 1.0f);
        // The conversion must lower green clearly: passing the P3 component through as it is would
        // give about 0.402 and fail.
        QVERIFY(accent.greenF() < 0.402f - 0.02f);
        QCOMPARE(accent.blueF(), 0.0f);
        QCOMPARE(accent.alphaF(), 1.0f);
        // An in-gamut P3 grey-ish colour stays close to its components.
        const QColor info = Palette::semanticAvailable.resolve(Appearance{});
        // The range check comes with a loose tolerance of 0.05 on green, since conversion shifts
        // even a colour that fits into sRGB.
        QVERIFY(info.redF() >= 0 && info.redF() <= 1);
        QVERIFY(qAbs(info.greenF() - 0.676f) < 0.05f);
    }

    void qmlSingletonExposesEveryToken()
    {
        PaletteTokens palette;
        const QMetaObject *meta = palette.metaObject();
        // Counts only the class's own properties; together with the lookup of every name below, no
        // extra property can go unnoticed.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 61);
        for (const auto &entry : Palette::entries()) {
            const QByteArray name(entry.name.data(), qsizetype(entry.name.size()));
            const QVariant value = palette.property(name.constData());
            // A missing property gives an invalid QVariant, and the message then names the token.
            QVERIFY2(value.isValid(), name.constData());
            QCOMPARE(value.value<ColorToken>(), *entry.token);
        }
    }
};

// Colour values need neither an application object nor an event loop, so none is created.
QTEST_APPLESS_MAIN(TestPalette)
#include "tst_Palette.moc"
