/*
 * Fixes the values that users of the kit's icons rely on: names, tone mappings, side lengths, cap
 * heights and quiet colours. The data flows from an icon or tone to a name or URL, and from the
 * URL to an SVG that DKTemplateImage draws in a single colour. Sizes and alignment are plain
 * calculations on text scale, density and font families, tested with unusable numbers as well. The
 * cap height tests measure a real kit face, so the fonts are registered before the first test.
 */
#include "DesignKit/Foundation/Fonts.h"
#include "DesignKit/Foundation/Icons.h"
#include "DesignKit/Foundation/TemplateImage.h"
#include "DesignKit/Controls/Tone.h"

#include <QFile>
#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;
using Role = DKTypography::Role;
using Tone = DKTextTone::Tone;

// QTest columns store their values in a QVariant, so the optional types need a metatype, declared
// at global scope before they are used.
Q_DECLARE_METATYPE(std::optional<DesignKit::DKTextTone::Tone>)
Q_DECLARE_METATYPE(std::optional<int>)

// The kit icons: names both ways, the images in the bundle, sizing with the text size, alignment
// beside text and drawing as a template.
class TestIcons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests. The messages are ignored on purpose: some faces may be missing,
    // and capRatio() checks for the one it needs.
    void initTestCase() { registerFonts(); }

    void rawValues()
    {
        // In the order of allCases(), since the lists are compared element by element. A new,
        // removed or moved icon has to be changed here at the same place.
        const QStringList expected{
            u"ni-circle-dashed"_s, u"ni-circle-info"_s,    u"ni-circle-check"_s,     u"ni-triangle-warning"_s,
            u"ni-circle-xmark"_s,  u"ni-check"_s,          u"ni-fire"_s,             u"ni-arrow-trend-up"_s,
            u"ni-arrow-trend-down"_s, u"ni-arrow-right"_s, u"ni-chevron-left"_s,     u"ni-chevron-right"_s,
            u"ni-chevron-up-down"_s, u"ni-xmark"_s,        u"ni-plus"_s,             u"ni-ellipsis"_s,
            u"ni-pencil"_s,        u"ni-calendar"_s,       u"ni-gear"_s,             u"ni-archive"_s,
            u"ni-globe"_s,         u"ni-play"_s,           u"ni-document"_s,         u"ni-checklist"_s,
            u"ni-split-view"_s,    u"ni-magnifier"_s,      u"ni-external-link"_s};
        QStringList raw;
        for (DKKitIcon::Icon icon : DKKitIcon::allCases()) {
            raw.append(DKKitIcon::rawValue(icon));
            QCOMPARE(DKKitIcon::fromRawValue(DKKitIcon::rawValue(icon)), icon);
            QCOMPARE(DKKitIcon::fromCaseName(DKKitIcon::caseName(icon)), icon);
        }
        QCOMPARE(raw, expected);
        // None has no raw value and is not part of allCases(), or the comparison above would find
        // an extra empty entry.
        QCOMPARE(DKKitIcon::rawValue(DKKitIcon::None), QString());
    }

    void fromRawValue_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<std::optional<int>>("expected");
        // The raw value is not built from the case name: TrendUp has "arrow-" in it, and the
        // shorter form in the next row finds nothing.
        QTest::addRow("the up trend with its arrow- part") << u"ni-arrow-trend-up"_s << std::optional<int>(DKKitIcon::TrendUp);
        QTest::addRow("the up trend without it") << u"ni-trend-up"_s << std::optional<int>();
        QTest::addRow("another letter case") << u"NI-CHECK"_s << std::optional<int>();
        QTest::addRow("a case name is no raw value") << u"check"_s << std::optional<int>();
        QTest::addRow("empty") << QString() << std::optional<int>();
    }
    void fromRawValue()
    {
        QFETCH(QString, raw);
        QFETCH(std::optional<int>, expected);
        const std::optional<DKKitIcon::Icon> icon = DKKitIcon::fromRawValue(raw);
        // A mismatch returns from the test here, so the optional below is dereferenced only when
        // it holds an icon.
        QCOMPARE(icon.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(int(*icon), *expected);
    }

    void everyIconIsInTheBundle()
    {
        for (DKKitIcon::Icon icon : DKKitIcon::allCases()) {
            const QUrl url = DKKitIcon::imageUrl(icon);
            QVERIFY2(url.scheme() == u"qrc"_s, qPrintable(DKKitIcon::rawValue(icon)));
            // QSvgRenderer takes a file name, not a URL, so "qrc:/a.svg" has to become ":/a.svg".
            QSvgRenderer svg(u':' + url.path());
            QVERIFY2(svg.isValid(), qPrintable(url.toString()));
            // All icons share one 24 by 24 view box, so the same side length gives them the same
            // scale.
            QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 24, 24));
        }
        QVERIFY(DKKitIcon::imageUrl(DKKitIcon::None).isEmpty());
    }

    void toneIcons()
    {
        QCOMPARE(DKTone::allCases(), (QList<DKTone::Tone>{DKTone::Neutral, DKTone::Info, DKTone::Warning,
                                                          DKTone::Available, DKTone::Danger}));
        // This list and the three after it follow the order of allCases(), one entry per tone.
        const QList<DKKitIcon::Icon> icons{DKKitIcon::CircleDashed, DKKitIcon::CircleInfo, DKKitIcon::TriangleWarning,
                                           DKKitIcon::CircleCheck, DKKitIcon::CircleXmark};
        const QStringList symbols{u"circle.dashed"_s, u"info.circle.fill"_s, u"exclamationmark.triangle.fill"_s,
                                  u"checkmark.circle.fill"_s, u"exclamationmark.octagon.fill"_s};
        const QStringList colors{u"textSecondary"_s, u"semanticInfoText"_s, u"semanticWarningText"_s,
                                 u"semanticAvailableText"_s, u"semanticDangerText"_s};
        const QStringList tints{u"surfaceMuted"_s, u"semanticInfoTint"_s, u"semanticWarningTint"_s,
                                u"semanticAvailableTint"_s, u"semanticDangerTint"_s};
        // The tone itself is the index into the lists, so this also requires the enum values to
        // run from 0 to 4 in the order of allCases().
        for (DKTone::Tone tone : DKTone::allCases()) {
            QCOMPARE(DKTone::kitIcon(tone), icons.at(tone));
            QCOMPARE(DKTone::symbolName(tone), symbols.at(tone));
            QCOMPARE(DKTone::colorTokenName(tone), colors.at(tone));
            QCOMPARE(DKTone::tintTokenName(tone), tints.at(tone));
        }
        // Compares addresses: the function must hand out the palette's own token, not a copy or
        // another token of equal colour.
        QCOMPARE(&DKTone::colorToken(DKTone::Danger), &DesignTokens::Palette::semanticDangerText);
        QCOMPARE(&DKTone::tintToken(DKTone::Neutral), &DesignTokens::Palette::surfaceMuted);
    }

    void sizes_data()
    {
        QTest::addColumn<DKIconSize::Size>("size");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<double>("side");
        QTest::addRow("lg at the default text size") << DKIconSize::Lg << 1.0 << 24.0;
        QTest::addRow("md at the default text size") << DKIconSize::Md << 1.0 << 20.0;
        QTest::addRow("sm at the default text size") << DKIconSize::Sm << 1.0 << 16.0;
        // The side is the base side times the text scale: 24 * 1.25 = 30, still below the limit of
        // 36.
        QTest::addRow("lg grows with the text") << DKIconSize::Lg << 1.25 << 30.0;
        // The scale is about 3.12, which would give nearly 75. The limit is one and a half times
        // the base side, here and for the two smaller sizes.
        QTest::addRow("lg stops at 36") << DKIconSize::Lg << 53.0 / 17 << 36.0;
        QTest::addRow("md stops at 30") << DKIconSize::Md << 53.0 / 17 << 30.0;
        QTest::addRow("sm stops at 24") << DKIconSize::Sm << 53.0 / 17 << 24.0;
        // Scaling down has no floor at this point: 24 * 14 / 17 is about 19.8.
        QTest::addRow("lg shrinks with smaller text") << DKIconSize::Lg << 14.0 / 17 << 24.0 * 14 / 17;
        QTest::addRow("a scale that is not a number") << DKIconSize::Md << std::numeric_limits<double>::quiet_NaN() << 20.0;
        // Infinity counts as an unusable scale and gives the base side of 20, not the upper limit
        // of 30.
        QTest::addRow("an infinite scale") << DKIconSize::Md << std::numeric_limits<double>::infinity() << 20.0;
        QTest::addRow("a negative scale") << DKIconSize::Sm << -2.0 << 16.0;
    }
    void sizes()
    {
        QFETCH(DKIconSize::Size, size);
        QFETCH(double, textScale);
        QFETCH(double, side);
        QCOMPARE(DKIconSize::side(size, textScale), side);
    }

    void fontNameForCapRatio_data()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<DKFontFamilies>("families");
        QTest::addColumn<QString>("expected");
        const DKFontFamilies none;
        const DKFontFamilies app(u"Nunito"_s, std::nullopt, std::nullopt, std::nullopt, u"Nunito"_s, u"Nunito"_s);
        // Starts as a copy of app, so the group families stay set and the rows can show which of
        // the two wins.
        DKFontFamilies own = app;
        own.uiRegular = u"Own-UI"_s;
        own.textLight = u"Own-Light"_s;
        // The name is looked up in three steps: the override for the single face, then the family
        // of its group, then the kit's own face.
        QTest::addRow("kit face of small") << Role::Small << none << u"CalSansUI-UIRegular"_s;
        QTest::addRow("kit face of body") << Role::Body << none << u"CalSansUI-TextLight"_s;
        QTest::addRow("kit face of hero") << Role::Hero << none << u"Colaborate-Light"_s;
        QTest::addRow("small label: UI semibold") << Role::SmallLabel << none << u"CalSansUI-UISemiBold"_s;
        QTest::addRow("group override of the UI faces") << Role::Small << app << u"Nunito"_s;
        QTest::addRow("face override wins over the group") << Role::Small << own << u"Own-UI"_s;
        QTest::addRow("text light's own override") << Role::Body << own << u"Own-Light"_s;
        // Neither of the two single-face overrides belongs to the face of a title, so the group's
        // family is used.
        QTest::addRow("title: the text group") << Role::Title << own << u"Nunito"_s;
    }
    void fontNameForCapRatio()
    {
        QFETCH(Role, role);
        QFETCH(DKFontFamilies, families);
        QFETCH(QString, expected);
        QCOMPARE(DKIconAlignment::fontName(role, families), expected);
    }

    void capRatio()
    {
        const QString face = u"CalSansUI-UIRegular"_s;
        // Without the face the ratio would be the fallback of 0.7, and the comparisons below would
        // test the wrong path.
        QVERIFY(fontResolves(face));
        // Measured at size 100 and divided by it, so the result is a fraction of the font size
        // that fits any size.
        const double measured =
            QFontMetricsF(DKTypography::font(face, 100, QFont::Normal, false, false)).capHeight() / 100;
        QCOMPARE(DKIconAlignment::capRatio(face), measured);
        // A plausibility check on the font itself: a broken metric such as 0 would otherwise agree
        // with itself in the comparison above.
        QVERIFY(measured > 0.5 && measured < 0.9);
        QCOMPARE(DKIconAlignment::capRatio(face), measured); // from the cache
        // A family name is no PostScript name: the fallback ratio.
        QCOMPARE(DKIconAlignment::capRatio(u"Nunito"_s), 0.7);
        // Unknown and empty names get the same fallback, so callers always have a usable number to
        // multiply with.
        QCOMPARE(DKIconAlignment::capRatio(u"No-Such-Face"_s), 0.7);
        QCOMPARE(DKIconAlignment::capRatio(QString()), 0.7);
    }

    void capHeight()
    {
        const DKFontFamilies none;
        const double ratio = DKIconAlignment::capRatio(u"CalSansUI-UIRegular"_s);
        // Font size times cap ratio times text scale. The size of this role is 13 in the standard
        // density and 18 in the child density.
        QCOMPARE(DKIconAlignment::capHeight(Role::Small, DKDensity::Standard, 1, none), 13 * ratio);
        QCOMPARE(DKIconAlignment::capHeight(Role::Small, DKDensity::Child, 1, none), 18 * ratio);
        QCOMPARE(DKIconAlignment::capHeight(Role::Small, DKDensity::Standard, 1.2, none), 1.2 * 13 * ratio);
        // A scale that is not a number counts as 1, so NaN does not spread into the layout.
        QCOMPARE(DKIconAlignment::capHeight(Role::Small, DKDensity::Standard,
                                            std::numeric_limits<double>::quiet_NaN(), none),
                 13 * ratio);
        const DKFontFamilies app(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, u"Nunito"_s);
        // The override replaces the kit face, and since its name resolves to no face the fallback
        // ratio applies: 13 * 0.7 = 9.1.
        QCOMPARE(DKIconAlignment::capHeight(Role::Small, DKDensity::Standard, 1, app), 13 * 0.7);
    }

    // The offset runs from the top of the icon down to the text baseline: half the side plus half
    // the cap height, 8 + 4.5 = 12.5. That puts the middle of the icon level with the middle of
    // the capitals.
    void baselineOffset()
    {
        // A 16-point icon beside a 9-point cap height: centre 4.5 above the baseline.
        QCOMPARE(DKIconAlignment::baselineOffset(16, 9), 12.5);
        QCOMPARE(DKIconAlignment::baselineOffset(16, 9) - 16 / 2.0, 9 / 2.0);
        // An unusable side gives 0 instead of passing NaN on to the caller.
        QCOMPARE(DKIconAlignment::baselineOffset(std::numeric_limits<double>::quiet_NaN(), 9), 0.0);
    }

    // An empty result means that the colour stays as it is. Only primary, secondary and tertiary
    // dim; tones with a meaning of their own do not.
    void quietColor_data()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<std::optional<Tone>>("tone");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("expected");
        using O = std::optional<Tone>;
        QTest::addRow("not quiet keeps the colour") << Role::Body << O(Tone::Primary) << false << QString();
        QTest::addRow("not quiet, no tone") << Role::SmallLabel << O() << false << QString();
        QTest::addRow("primary dims to tertiary") << Role::Body << O(Tone::Primary) << true << u"textTertiary"_s;
        QTest::addRow("secondary dims to muted") << Role::Body << O(Tone::Secondary) << true << u"textMuted"_s;
        QTest::addRow("tertiary dims to muted") << Role::Body << O(Tone::Tertiary) << true << u"textMuted"_s;
        QTest::addRow("positive keeps its colour") << Role::Body << O(Tone::Positive) << true << QString();
        QTest::addRow("on signal keeps its colour") << Role::Body << O(Tone::OnSignal) << true << QString();
        QTest::addRow("custom keeps its colour") << Role::Body << O(Tone::Custom) << true << QString();
        QTest::addRow("small label without tone: tertiary") << Role::SmallLabel << O() << true << u"textTertiary"_s;
        // Without a tone the role's default tone is dimmed: primary for a title gives tertiary,
        // secondary for body in the next row gives muted.
        QTest::addRow("title without tone: its primary dimmed") << Role::Title << O() << true << u"textTertiary"_s;
        QTest::addRow("body without tone: its secondary dimmed") << Role::Body << O() << true << u"textMuted"_s;
    }
    void quietColor()
    {
        QFETCH(Role, role);
        QFETCH(std::optional<Tone>, tone);
        QFETCH(bool, quiet);
        QFETCH(QString, expected);
        DKIconAlignment alignment;
        // The function takes the tone as an int in a QVariant; an invalid QVariant stands for no
        // tone.
        const QVariant given = tone ? QVariant::fromValue(int(*tone)) : QVariant();
        QCOMPARE(alignment.quietColorToken(role, given, quiet), expected);
    }

    void templateDrawing()
    {
        DKTemplateImage image;
        image.setSource(DKKitIcon::imageUrl(DKKitIcon::Plus));
        // Holds right after setSource(), without an event loop, so loading has to be synchronous.
        QVERIFY(image.isLoaded());
        image.setColor(QColor(200, 30, 40));
        // Twice the size of the view box, so pixel 24, 24 is the centre of the icon at 12, 12.
        const QImage picture = image.render(QSize(48, 48));
        QCOMPARE(picture.size(), QSize(48, 48));
        // The plus crosses the centre: drawn there in the colour; the corner stays clear.
        const QColor centre = picture.pixelColor(24, 24);
        QCOMPARE(centre.alpha(), 255);
        QCOMPARE(centre.rgb(), QColor(200, 30, 40).rgb());
        QCOMPARE(picture.pixelColor(2, 2).alpha(), 0);
    }

    void templateKeepsAspectRatio()
    {
        QTemporaryDir dir;
        QFile wide(dir.filePath(u"wide.svg"_s));
        QVERIFY(wide.open(QIODevice::WriteOnly));
        wide.write("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 48 24'>"
                   "<rect width='48' height='24' fill='red'/></svg>");
        // Closing writes out the buffered data; before that the image could read an incomplete
        // file.
        wide.close();
        DKTemplateImage image;
        image.setSource(QUrl::fromLocalFile(wide.fileName()));
        QCOMPARE(image.naturalSize(), QSizeF(48, 24));
        // The width decides: 48 by 24 is halved to 24 by 12, and the 12 left over in height are
        // split into 6 above and 6 below.
        QCOMPARE(DKTemplateImage::fitted(image.naturalSize(), QRectF(0, 0, 24, 24)), QRectF(0, 6, 24, 12));
        image.setColor(Qt::blue);
        const QImage picture = image.render(QSize(24, 24));
        // Row 2 lies in the empty strip above the picture, which begins at row 6; row 12 lies
        // inside it.
        QCOMPARE(picture.pixelColor(12, 2).alpha(), 0);
        QCOMPARE(picture.pixelColor(12, 12).rgb(), QColor(Qt::blue).rgb());
        // Its own red is ignored.
    }

    void templateReadsOnlyLocalImages()
    {
        DKTemplateImage image;
        // A remote address is refused, so an icon can never start a network request.
        image.setSource(QUrl(u"https://example.org/icon.svg"_s));
        QVERIFY(!image.isLoaded());
        // With nothing loaded the result is a null image, not a transparent one of the requested
        // size.
        QVERIFY(image.render(QSize(16, 16)).isNull());
        image.setSource(QUrl(u"qrc:/no/such/icon.svg"_s));
        QVERIFY(!image.isLoaded());
        // An empty natural size has no aspect ratio to keep, so the result is an empty rectangle.
        QCOMPARE(DKTemplateImage::fitted(QSizeF(), QRectF(0, 0, 16, 16)), QRectF());
    }
};

// Fonts and images need a QGuiApplication, so the guiless and appless variants would not do here.
QTEST_MAIN(TestIcons)
#include "tst_Icons.moc"
