/*
 * Checks how text roles become fonts: resolve() picks a face name, an optional weight and
 * synthetic bold, style() turns that into a drawable font with its line metrics, and
 * DKTypographyModifier keeps such a style up to date as settings change. The tests climb in that
 * order, from pure lookups over fonts that Qt has really matched to signal timing. The bundled
 * fonts are registered once before the other tests run, and the drawing tests depend on that.
 * Where a content face may be absent, the expectations are chosen at run time with fontResolves().
 */
#include "DesignKit/Foundation/Fonts.h"
#include "DesignKit/Foundation/Typography.h"
#include "DesignKit/Foundation/TypographyModifier.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace DesignKit;
using T = DKTypography;
using Families = DKTypography::FamilyOverrides;
using Resolution = DKTypography::Resolution;

// QTest stores data rows as QVariant, so both types need a metatype before addColumn and QFETCH
// can use them.
Q_DECLARE_METATYPE(DesignKit::DKTypography::FamilyOverrides)
Q_DECLARE_METATYPE(DesignKit::DKTypography::Resolution)

namespace DesignKit {
// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// DKTypography. QTest releases the returned text with delete[], which matches the new[] inside
// qstrdup.
char *toString(const DKTypography::Resolution &r)
{
    return qstrdup(QStringLiteral("%1 synthetic=%2 weight=%3")
                       .arg(r.postScriptName)
                       .arg(r.syntheticBold)
                       .arg(r.weight ? QString::number(int(*r.weight)) : QStringLiteral("none"))
                       .toUtf8()
                       .constData());
}
} // namespace DesignKit

namespace {

const QString nunito = QStringLiteral("Nunito");
// The values fill the members in declaration order, so reordering FamilyOverrides would change
// what these names replace. The rows using it expect Nunito plus an explicit weight, since one
// family name has to serve several faces.
const Families application{nunito, std::nullopt, std::nullopt, std::nullopt, nunito, nunito};

// Expected result for a name that already denotes one single face: no weight is set beside it.
Resolution kit(const char *name, bool synthetic = false)
{
    return {QString::fromLatin1(name), synthetic, std::nullopt};
}

// Members not set here keep their defaults, so a test states just the families and the bold text
// setting it depends on.
T::Environment environment(Families families = {}, bool bold = false)
{
    T::Environment e;
    e.families = std::move(families);
    e.boldText = bold;
    return e;
}

} // namespace

class TestTypography : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        registerFonts();
        // A failure in initTestCase makes QTest skip the remaining tests, so missing fonts show up
        // here once instead of as many misleading mismatches.
        QVERIFY(fontResolves(QStringLiteral("CalSansUI-TextLight")));
    }

    void resolve_data()
    {
        // The column order is the order of the << values in each row below; the names must match
        // the QFETCH calls in resolve().
        QTest::addColumn<Families>("families");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("strong");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<int>("role");
        QTest::addColumn<Resolution>("expected");

        QTest::addRow("kit face") << Families{} << false << false << false << int(T::Body) << kit("CalSansUI-TextLight");
        QTest::addRow("strong body") << Families{} << false << true << false << int(T::Body) << kit("CalSansUI-TextMedium");
        // The system's bold text moves one step up the kit's faces, from TextLight to TextRegular,
        // whereas strong above goes from TextLight straight to TextMedium.
        QTest::addRow("bold text: next heavier face") << Families{} << true << false << false << int(T::Body)
                                                      << kit("CalSansUI-TextRegular");
        QTest::addRow("bold text: hero") << Families{} << true << false << false << int(T::Hero) << kit("Colaborate-Regular");
        // UISemiBold has no heavier face to step up to, so the name stays and the synthetic flag
        // asks for the extra weight.
        QTest::addRow("bold text: heaviest face synthesises")
            << Families{} << true << false << false << int(T::SmallLabel) << kit("CalSansUI-UISemiBold", true);
        // Numeric text swaps hero's content face for the UI one, while body further down keeps its
        // text face.
        QTest::addRow("numeric hero uses the UI face") << Families{} << false << false << true << int(T::Hero)
                                                       << kit("CalSansUI-UIRegular");
        QTest::addRow("numeric strong display") << Families{} << false << true << true << int(T::Display)
                                                << kit("CalSansUI-UISemiBold");
        QTest::addRow("numeric leaves body's face") << Families{} << false << false << true << int(T::Body)
                                                    << kit("CalSansUI-TextLight");
        QTest::addRow("body strong takes title's face") << Families{} << false << false << false << int(T::BodyStrong)
                                                        << kit("CalSansUI-TextMedium");

        // With a family name the same choices come out as weights: body is Light where the kit
        // would name TextLight, and bold text raises it to Normal.
        QTest::addRow("application: body light Nunito")
            << application << false << false << false << int(T::Body) << Resolution{nunito, false, QFont::Light};
        QTest::addRow("application, bold text: body regular")
            << application << true << false << false << int(T::Body) << Resolution{nunito, false, QFont::Normal};
        // Unlike the kit's semibold face, a family can still go from DemiBold to Bold, so nothing
        // is synthesised.
        QTest::addRow("application, bold text: semibold becomes bold")
            << application << true << false << false << int(T::SmallLabel) << Resolution{nunito, false, QFont::Bold};
        QTest::addRow("application: section medium")
            << application << false << false << false << int(T::Section) << Resolution{nunito, false, QFont::Medium};
        QTest::addRow("application: hero light content")
            << application << false << false << false << int(T::Hero) << Resolution{nunito, false, QFont::Light};

        const QString x = QStringLiteral("X-Face");
        // uiRegular replaces one face and offers no heavier relative, so bold text can only be
        // synthesised. The ui override below is a family, and the same setting there gives Medium
        // weight instead.
        QTest::addRow("uiRegular alone, bold text: synthetic")
            << Families{std::nullopt, x} << true << false << false << int(T::Small) << Resolution{x, true, std::nullopt};
        QTest::addRow("uiRegular alone: as given")
            << Families{std::nullopt, x} << false << false << false << int(T::Small) << Resolution{x, false, std::nullopt};
        QTest::addRow("ui alone, bold text: medium weight")
            << Families{.ui = x} << true << false << false << int(T::Small) << Resolution{x, false, QFont::Medium};
        QTest::addRow("ui alone: strong small semibold")
            << Families{.ui = x} << false << true << false << int(T::Small) << Resolution{x, false, QFont::DemiBold};
        QTest::addRow("ui alone leaves text faces") << Families{.ui = x} << false << false << false << int(T::Lead)
                                                    << kit("CalSansUI-TextLight");
        // The override for the single face beats the one for its family. The result has no weight,
        // because the name is taken as the face itself.
        QTest::addRow("textLight wins over text")
            << Families{.textLight = x, .text = nunito} << false << false << false << int(T::Body)
            << Resolution{x, false, std::nullopt};
        QTest::addRow("text stands for the light face without textLight")
            << Families{.text = x} << false << false << false << int(T::Lead) << Resolution{x, false, QFont::Light};
        // An override for one face must not leak to its neighbours: title needs the medium face
        // and stays with the kit.
        QTest::addRow("textLight does not touch medium")
            << Families{.textLight = x} << false << false << false << int(T::Title) << kit("CalSansUI-TextMedium");
    }
    void resolve()
    {
        QFETCH(Families, families);
        QFETCH(bool, bold);
        QFETCH(bool, strong);
        QFETCH(bool, numeric);
        QFETCH(int, role);
        QFETCH(Resolution, expected);
        // The role travels through the table as an int and is cast back here.
        QCOMPARE(T::resolve(families, bold, strong, numeric, T::Role(role)), expected);
    }

    void uiMediumOverrideChangesNoRole()
    {
        // Bold text stays off in both calls. With it on, UiRegular steps up to UiMedium, as
        // roleMeasures() shows, and the override could then become visible.
        const Families medium{.uiMedium = QStringLiteral("X-Face")};
        for (const T::Role role : T::allRoles) {
            for (const bool strong : {false, true}) {
                for (const bool numeric : {false, true}) {
                    QCOMPARE(T::resolve(medium, false, strong, numeric, role), T::resolve({}, false, strong, numeric, role));
                }
            }
        }
    }

    void roleMeasures()
    {
        // bodyStrong takes title's measures, smallText and smallLabel those of small.
        for (const bool child : {false, true}) {
            QCOMPARE(T::size(T::BodyStrong, child), T::size(T::Title, child));
            QCOMPARE(T::size(T::SmallLabel, child), T::size(T::Small, child));
        }
        QCOMPARE(T::size(T::BodyStrong, false), 20.0);
        // The line height is a factor, not pixels: 20 × 1.3 gives a line of 26.
        QCOMPARE(T::lineHeight(T::BodyStrong), 1.3);
        // Child density has its own size for micro; the doubled row in typeScale_data() builds on
        // this 16.
        QCOMPARE(T::size(T::Micro, true), 16.0);
        QCOMPARE(T::tracking(T::Section), -0.26);
        // bolder() is the single step that bold text takes. An empty result marks the end of the
        // steps, where no heavier face exists.
        QCOMPARE(T::bolder(T::UiRegular), std::optional<T::Face>(T::UiMedium));
        QCOMPARE(T::bolder(T::ContentRegular), std::nullopt);
    }

    void textColour()
    {
        using Tone = DKTextTone::Tone;
        namespace P = DesignTokens::Palette;
        // textColor() returns the address of a palette token, so these lines compare identity:
        // another token with equal colours would fail.
        QCOMPARE(T::textColor(T::SmallLabel, false, std::nullopt), &P::textPrimary); // not its tertiary tone
        QCOMPARE(T::textColor(T::Lead, true, std::nullopt), &P::textPrimary);
        // Strong lifts lead from the secondary to the primary colour; without it the role's own
        // tone applies.
        QCOMPARE(T::textColor(T::Lead, false, std::nullopt), &P::textSecondary);
        QCOMPARE(T::textColor(T::Micro, false, std::nullopt), &P::textTertiary);
        // A tone that is given replaces the role's colour, even when strong is set as in the next
        // line.
        QCOMPARE(T::textColor(T::Hero, false, Tone::Positive), &P::semanticAvailableText);
        QCOMPARE(T::textColor(T::Body, true, Tone::OnSignal), &P::accentInk);
        // Custom has no token, so callers must expect a null pointer and take the colour from
        // elsewhere.
        QCOMPARE(T::textColor(T::Body, false, Tone::Custom), nullptr);
    }

    void kitFaceIsDrawn()
    {
        const T::Styled styled = T::style(T::Body, false, false, environment());
        QVERIFY(styled.resolves);
        // QFontInfo describes the font Qt actually matched, while QFont only repeats the request.
        // Without it a silent substitution would pass.
        const QFontInfo info(styled.font);
        QCOMPARE(info.family(), QStringLiteral("Cal Sans"));
        QCOMPARE(info.styleName(), QStringLiteral("Text Light"));
        QCOMPARE(styled.font.pixelSize(), 15);
        // Body is 15 pixels with a factor of 1.5, hence 22.5; the line height is not rounded to
        // whole pixels.
        QCOMPARE(styled.lineHeight, 22.5);
        const QFontMetricsF metrics(styled.font);
        // The baseline lies at ascent plus offset from the top of the line box. Going up half the
        // cap height must land on half the line height, here 22.5 / 2 = 11.25.
        QCOMPARE(styled.capHeight, metrics.capHeight());
        // The cap height's middle sits in the middle of the line box.
        QVERIFY(qAbs(metrics.ascent() + styled.offset - styled.capHeight / 2 - styled.lineHeight / 2) < 1e-9);

        const T::Styled section = T::style(T::Section, false, false, environment());
        // QFont keeps letter spacing in 1/64 pixel.
        QVERIFY(qAbs(section.font.letterSpacing() - -0.26) < 1.0 / 64);
        // Tracking is an amount in pixels; with percentage spacing the value -0.26 would mean
        // something else entirely.
        QCOMPARE(section.font.letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(QFontInfo(section.font).styleName(), QStringLiteral("Text Medium"));
    }

    void familyNameReachesItsFont()
    {
        // "DejaVu Sans" is a family, not a PostScript name ("DejaVuSans"): it still draws in it.
        const QString dejaVu = QStringLiteral("DejaVu Sans");
        // This needs DejaVu Sans installed on the machine, otherwise QFontInfo reports a
        // substitute.
        const T::Styled styled = T::style(T::Body, false, false, environment({.text = dejaVu}));
        QCOMPARE(styled.name, dejaVu);
        // resolves tells whether the name was found as a face, not whether the text can be drawn:
        // it is false here although the next line finds the wanted family.
        QVERIFY(!styled.resolves);
        QCOMPARE(QFontInfo(styled.font).family(), dejaVu);

        // The kit's own family as an override: the weight picks the face.
        const T::Styled label = T::style(T::SmallLabel, false, false, environment({.ui = QStringLiteral("Cal Sans UI")}));
        QCOMPARE(QFontInfo(label.font).styleName(), QStringLiteral("UI SemiBold"));
    }

    void unknownNameFallsBackToTheSystemFont()
    {
        // Asked of the platform at run time, because the general font differs between systems.
        const QString system = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
        const T::Styled styled = T::style(T::Title, false, false, environment({.text = QStringLiteral("NoSuchFamily")}));
        QCOMPARE(QFontInfo(styled.font).family(), system);
        // These two read the request, not the match: the role's weight and size must survive even
        // when the family is unknown.
        QCOMPARE(styled.font.weight(), QFont::Medium);
        QCOMPARE(styled.font.pixelSize(), 20);

        // The content faces are not bundled: hero is the system font, light.
        const T::Styled hero = T::style(T::Hero, false, false, environment());
        // On a machine that has the content face installed hero does resolve, so the fallback is
        // checked only when it is absent.
        if (!fontResolves(QStringLiteral("Colaborate-Light"))) {
            QVERIFY(!hero.resolves);
            QCOMPARE(QFontInfo(hero.font).family(), system);
            QCOMPARE(hero.font.weight(), QFont::Light);
        }
    }

    void typeScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("child");
        QTest::addColumn<double>("size");
        // 15 × 1.2 = 18. Below, micro at child density gives 16 × 2 = 32, and 15 × 1.5 = 22.5
        // stays fractional in size.
        QTest::addRow("body at 1.2") << 1.2 << false << 18.0;
        QTest::addRow("micro, child, doubled") << 2.0 << true << 32.0;
        QTest::addRow("fractional size") << 1.5 << false << 22.5;
        QTest::addRow("not a number counts as 1") << std::numeric_limits<double>::quiet_NaN() << false << 15.0;
        QTest::addRow("infinite counts as 1") << std::numeric_limits<double>::infinity() << false << 15.0;
    }
    void typeScale()
    {
        QFETCH(double, scale);
        QFETCH(bool, child);
        QFETCH(double, size);
        T::Environment e;
        e.typeScale = scale;
        e.childDensity = child;
        // Child rows test micro and the others body, so the expected sizes start from 16 and 15.
        const T::Styled styled = T::style(child ? T::Micro : T::Body, false, false, e);
        QCOMPARE(styled.size, size);
        QVERIFY(std::isfinite(styled.offset));
        // Font pixel sizes are whole numbers, so 22.5 cannot be met exactly and one pixel of
        // difference is allowed.
        QVERIFY(qAbs(QFontInfo(styled.font).pixelSize() - size) <= 1);
    }

    void textFontScalesOnlyResolvedFaces()
    {
        // Relative: the scale and the system text scale apply to a face that resolves...
        QCOMPARE(T::textFont(T::Body, false, false, 2, 1.5).pixelSize(), 45);
        // ...while the system font follows only the system text scale.
        if (!fontResolves(QStringLiteral("Colaborate-Light")))
            QCOMPARE(T::textFont(T::Hero, false, false, 2, 1).pixelSize(), 56);
        QVERIFY(qAbs(T::textFont(T::Display, false, false, 1, 1).letterSpacing() - -0.48) < 1.0 / 64);
    }

    void fontAtAGivenSize()
    {
        // With true the size is fixed and the factor 2 is ignored; with false the same call gives
        // 20 × 2 = 40.
        QCOMPARE(T::fontAt(T::Body, 20, true, environment(), 2).pixelSize(), 20);
        QCOMPARE(T::fontAt(T::Body, 20, false, environment(), 2).pixelSize(), 40);
        QCOMPARE(QFontInfo(T::fontAt(T::Small, 20, true, environment(), 1)).styleName(), QStringLiteral("UI Regular"));
        // No density and no type scale: the size is used unchanged; bold text applies.
        const QFont bold = T::fontAt(T::Small, 20, true, environment({}, true), 1);
        // The same step as bolder(UiRegular), applied although the size itself is fixed.
        QCOMPARE(QFontInfo(bold).styleName(), QStringLiteral("UI Medium"));
    }

    void typeCeiling()
    {
        // The ceiling only lowers: 3 is cut to 1.0 at Large, while 0.9 lies below its ceiling and
        // passes. A scale that is not a number becomes 1.0.
        QCOMPARE(T::ceilingScale(3, DKDynamicTypeSize::Large), 1.0);
        QCOMPARE(T::ceilingScale(0.9, DKDynamicTypeSize::XXXLarge), 0.9);
        QCOMPARE(T::ceilingScale(std::numeric_limits<double>::quiet_NaN(), DKDynamicTypeSize::Accessibility5), 1.0);
    }

    void modifierAnnouncesOnlyChanges()
    {
        DKTypographyModifier modifier;
        int changes = 0;
        connect(&modifier, &DKTypographyModifier::changed, this, [&] { ++changes; });
        QSignalSpy recoloured(&modifier, &DKTypographyModifier::colorChanged);
        // Both calls must count as no change on a new modifier, so nothing may be announced even
        // after the event loop has run.
        modifier.setRole(T::Body);
        modifier.setTextFamily(QString());
        QCoreApplication::processEvents();
        QCOMPARE(changes, 0);
        // Counted as a difference, because the number of restyles made so far is not part of the
        // rule.
        QCOMPARE(recoloured.count(), 0);
        // Several settings in one turn: one restyle, one announcement.
        const int restyles = modifier.restyleCount();
        modifier.setRole(T::Section);
        modifier.setTypeScale(1.5);
        // Scale and strong both return to where they were, so only the new role is left when the
        // style is computed.
        modifier.setTypeScale(1);
        modifier.setStrong(true);
        modifier.setStrong(false);
        QCOMPARE(changes, 0);
        // Reading forces the pending restyle but does not send the signal. The event loop then
        // announces it without styling again, which is why the count below rises by exactly one.
        QCOMPARE(modifier.size(), 26.0); // read at once: styled now
        QCoreApplication::processEvents();
        QCOMPARE(changes, 1);
        QCOMPARE(modifier.restyleCount(), restyles + 1);
        // A colour is no restyle.
        modifier.setDark(true);
        modifier.setHighContrast(true);
        modifier.setHighContrast(false);
        QCoreApplication::processEvents();
        QCOMPARE(changes, 1);
        QCOMPARE(modifier.restyleCount(), restyles + 1);
        // A lower bound: colour signals come per setting and are not gathered into one turn like
        // changed.
        QVERIFY(recoloured.count() >= 3);
        QCOMPARE(modifier.color(), DesignTokens::Palette::textPrimary.resolve(DesignTokens::Appearance{true, false}));
        modifier.setTone(QVariant::fromValue(DKTextTone::Tone::Custom));
        // The custom colour takes effect under the Custom tone set just before.
        modifier.setCustomColor(Qt::red);
        QCOMPARE(modifier.color(), QColor(Qt::red));
        // An invalid QVariant clears the tone, so the role's own colour returns and the custom red
        // no longer shows.
        modifier.setTone(QVariant());
        QCOMPARE(modifier.color(), DesignTokens::Palette::textPrimary.resolve(DesignTokens::Appearance{true, false}));
    }
};

// Fonts and processEvents() need an application object, which this macro creates before the tests
// run.
QTEST_MAIN(TestTypography)
#include "tst_Typography.moc"
