/*
 * Checks the brand's colours, fonts, animation choices, card states and notice and avatar texts
 * against fixed expectations. Most tests are tables: a slot ending in _data adds the rows, and Qt
 * Test then runs the slot of the same name once for each of them. Colour tests run over the light
 * and the dark scheme, and the readability ones pass their colours through Brand::contrastRatio,
 * which has a table of its own with known ratios. Nothing is shared between tests except the brand
 * functions and the two helpers at the top.
 */
#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/Contrast.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// `over` laid on `under` with the share `amount` (0 … 1).
QColor blend(const QColor &under, const QColor &over, double amount)
{
    // Moves each channel along a straight line: from 0.2 towards 1.0 with the share 0.25 gives 0.2
    // + 0.8 * 0.25 = 0.4. Alpha is not passed on, so the blend is opaque even if an input is not.
    // The sum is done here rather than with Brand::mixed, so the shine rows do not depend on that
    // function.
    const auto mix = [amount](double a, double b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(mix(under.redF(), over.redF()), mix(under.greenF(), over.greenF()),
                            mix(under.blueF(), over.blueF()));
}

// Used for row names and failure messages only.
const char *schemeName(Brand::ColorScheme s)
{
    return s == Brand::ColorScheme::Dark ? "dark" : "light";
}

} // namespace

class TestBrand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourTableHasEveryAssetColour_data();
    void colourTableHasEveryAssetColour();
    void textColoursContrastWithWhatTheyAreDrawnOn_data();
    void textColoursContrastWithWhatTheyAreDrawnOn();
    void contrastRatio_data();
    void contrastRatio();
    void textOnMixedFillsReads_data();
    void textOnMixedFillsReads();
    void mixedColours_data();
    void mixedColours();
    void cardLedgesAreOpaqueAndDarker();
    void derivedColours();
    void shellPaletteTakesBrandColoursFieldByField();
    void paletteBySlot_data();
    void paletteBySlot();
    void fontTable_data();
    void fontTable();
    void fontsResolveToTheBundledNunitoFaces_data();
    void fontsResolveToTheBundledNunitoFaces();
    void fontsScaleWithTheTextScale();
    void animationChoice_data();
    void animationChoice();
    void standardAnimations();
    void cardLook_data();
    void cardLook();
    void noticeAnnouncement_data();
    void noticeAnnouncement();
    void avatarInitial_data();
    void avatarInitial();
};

void TestBrand::colourTableHasEveryAssetColour_data()
{
    QTest::addColumn<Brand::ColorScheme>("scheme");
    QTest::addRow("light") << Brand::ColorScheme::Light;
    QTest::addRow("dark") << Brand::ColorScheme::Dark;
}

void TestBrand::colourTableHasEveryAssetColour()
{
    QFETCH(Brand::ColorScheme, scheme);
    // Pins the size of the table, because the loop below checks just the names it is given and
    // would not notice one that had dropped out. Adding or removing an asset colour means changing
    // this number too.
    QCOMPARE(Brand::assetColorNames().size(), 27);
    for (const QString &name : Brand::assetColorNames())
        QVERIFY2(Brand::assetColor(name, scheme).isValid(), qPrintable(name));
    // The struct reads the same table.
    QCOMPARE(Brand::colors(scheme).ink, Brand::assetColor(u"ink"_s, scheme));
    QCOMPARE(Brand::colors(scheme).info, Brand::assetColor(u"info"_s, scheme));
    QCOMPARE(Brand::colors(scheme).black, QColor(Qt::black));
}

void TestBrand::textColoursContrastWithWhatTheyAreDrawnOn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("minimum");

    // Body-size text needs 4.5:1; bold labels of 15 pt and more (button labels, pills) and input
    // borders need 3:1.
    struct Pair
    {
        // Colours are held by name, not by value, so that one list serves both schemes. The
        // `where` text goes into the row name and is not tested.
        const char *text, *background;
        double minimum;
        const char *where;
    };
    const Pair pairs[] = {
        {"ink", "bg", 4.5, "page text"},
        {"ink", "surface", 4.5, "card text"},
        {"ink", "surface2", 4.5, "pill and inset text"},
        {"inkMuted", "bg", 4.5, "muted notes"},
        {"inkMuted", "surface", 4.5, "muted notes on cards"},
        {"onA", "playerA", 4.5, "text on player A"},
        {"onB", "playerB", 4.5, "text on player B"},
        {"inkOnColor", "buddy1", 4.5, "reveal card 1"},
        {"inkOnColor", "buddy2", 4.5, "reveal card 2"},
        {"inkOnColor", "buddy3", 4.5, "reveal card 3"},
        {"inkOnColor", "buddyBonus", 4.5, "bonus card"},
        {"inkOnColor", "white", 4.5, "plan field text, light button"},
        {"dangerEdge", "surface", 3.0, "destructive button label"},
        {"dangerEdge", "surface2", 3.0, "lifted destructive button label"},
        {"inkOnColor", "surface2", 3.0, "lifted light button label"},
        {"inputEdge", "bg", 3.0, "input border on the page"},
        {"inputEdge", "surface", 3.0, "input border on a card"},
    };
    for (const char *scheme : {"light", "dark"}) {
        // The scheme travels in front of the text colour's name, as in "dark:ink", and the test
        // slot takes the two apart again. With 17 pairs and two schemes this makes 34 rows.
        for (const Pair &p : pairs)
            QTest::addRow("%s %s on %s (%s)", scheme, p.text, p.background, p.where)
                << (QString::fromLatin1(scheme) + u':' + QString::fromLatin1(p.text))
                << QString::fromLatin1(p.background) << p.minimum;
    }
}

void TestBrand::textColoursContrastWithWhatTheyAreDrawnOn()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, minimum);
    // Whatever lacks the dark prefix counts as light, so the prefix must match the scheme names
    // used in the data slot exactly.
    const auto scheme = text.startsWith(u"dark:"_s) ? Brand::ColorScheme::Dark : Brand::ColorScheme::Light;
    // Everything after the first colon: "dark:onA" gives "onA".
    const QString name = text.section(u':', 1);
    // Text and background are looked up in the same scheme; a mixed pair would give a ratio that
    // is never seen on screen.
    const double ratio = Brand::contrastRatio(Brand::assetColor(name, scheme), Brand::assetColor(background, scheme));
    QVERIFY2(ratio >= minimum, qPrintable(u"contrast %1:1 in the %2 scheme"_s.arg(ratio, 0, 'f', 2).arg(
                                   QString::fromLatin1(schemeName(scheme)))));
}

void TestBrand::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The largest ratio there is: with relative luminances 1 and 0 it is (1 + 0.05) / (0 + 0.05) =
    // 21.
    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    // The lighter colour goes on top of the fraction whichever argument it is, so callers need not
    // sort their colours.
    QTest::addRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::addRow("the same colour") << QColor(0x5B4BD8) << QColor(0x5B4BD8) << 1.0;
    // The grey has a luminance of about 0.184, which gives 1.05 / 0.234, or about 4.48. That lies
    // just under the 4.5 asked of body text.
    QTest::addRow("mid grey on white") << QColor(0x777777) << QColor(Qt::white) << 4.48;
}

void TestBrand::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are written with two decimals, so the comparison allows for their
    // rounding.
    QVERIFY2(std::abs(Brand::contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(Brand::contrastRatio(a, b))));
}

// Texts on fills that are mixed from the table: the item cards' texts (body bold: 4.5:1) on their
// slot's fill, open and done, and the week stage's names (extra bold body) under its shine, which
// fades from the top to the middle of the stage; the names sit a little under 60 % of the way down
// to the middle, where about 40 % of the shine lies on the player's colour. The points below them
// (large title, 3:1) are drawn where at most 20 % of it does.
void TestBrand::textOnMixedFillsReads_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<double>("minimum");
    for (const auto scheme : {Brand::ColorScheme::Light, Brand::ColorScheme::Dark}) {
        const Brand::Colors &c = Brand::colors(scheme);
        const std::pair<const char *, QColor> tints[] = {{"buddy1", c.buddy1}, {"buddy2", c.buddy2}, {"buddy3", c.buddy3}};
        for (const auto &[name, tint] : tints) {
            // Ink and fill both depend on the done flag, so each tint is tested as two separate
            // pairs.
            for (const bool done : {false, true}) {
                QTest::addRow("%s item card %s %s", schemeName(scheme), name, done ? "done" : "open")
                    << Brand::itemCardInk(tint, done, c) << Brand::itemCardFill(tint, c.surface, done) << 4.5;
            }
        }
        struct Player
        {
            const char *name;
            QColor fill, on;
        };
        for (const Player &p : {Player{"A", c.playerA, c.onA}, Player{"B", c.playerB, c.onB}}) {
            // The shares lie on both sides of the 40 % at which the names are drawn, which leaves
            // room for the stage to change its proportions a little. The names use inkOnColor on
            // either player, not the player's own text colour.
            for (const double shine : {0.35, 0.4, 0.5, 0.6})
                QTest::addRow("%s stage name on player %s under %.0f %% shine", schemeName(scheme), p.name, shine * 100)
                    << c.inkOnColor << blend(p.fill, c.shine, shine) << 4.5;
            // The points use the player's own text colour. A share of 0.0 is the bare fill, and
            // 0.2 is the most shine that reaches them.
            for (const double shine : {0.0, 0.1, 0.2})
                QTest::addRow("%s stage points on player %s under %.0f %% shine", schemeName(scheme), p.name, shine * 100)
                    << p.on << blend(p.fill, c.shine, shine) << 3.0;
        }
    }
}

void TestBrand::textOnMixedFillsReads()
{
    QFETCH(QColor, text);
    QFETCH(QColor, fill);
    QFETCH(double, minimum);
    const double ratio = Brand::contrastRatio(text, fill);
    // The two colour names go into one arg() call, which fills %2 and %3 in a single pass.
    QVERIFY2(ratio >= minimum, qPrintable(u"contrast %1:1 of %2 on %3"_s.arg(ratio, 0, 'f', 2).arg(text.name(), fill.name())));
}

void TestBrand::mixedColours_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QColor>("expected");
    // The fraction counts from the first colour: 0 gives `from` and 1 gives `to`.
    QTest::addRow("none of the way") << QColor(0x5B4BD8) << QColor(Qt::black) << 0.0 << QColor(0x5B4BD8);
    QTest::addRow("all of the way") << QColor(0x5B4BD8) << QColor(Qt::black) << 1.0 << QColor(Qt::black);
    QTest::addRow("half way to white") << QColor(Qt::black) << QColor(Qt::white) << 0.5
                                       << QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);
    // Both ends are the same red, so alpha alone moves: 0 + (1 - 0) * 0.25 = 0.25.
    QTest::addRow("alpha is mixed too") << QColor::fromRgbF(1, 0, 0, 0) << QColor::fromRgbF(1, 0, 0, 1) << 0.25
                                        << QColor::fromRgbF(1, 0, 0, 0.25f);
}

void TestBrand::mixedColours()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(double, fraction);
    QFETCH(QColor, expected);
    const QColor got = Brand::mixed(from, to, fraction);
    // Compared channel by channel because QColor's own equality is exact to 16 bits a channel. The
    // tolerance lets rounding to 8 bits pass, which is off by at most about 0.00196, but not a
    // whole 8-bit step of about 0.0039.
    for (const auto &[a, b] : {std::pair{got.redF(), expected.redF()}, std::pair{got.greenF(), expected.greenF()},
                               std::pair{got.blueF(), expected.blueF()}, std::pair{got.alphaF(), expected.alphaF()}})
        QVERIFY2(std::abs(a - b) < 0.002, qPrintable(got.name(QColor::HexArgb)));
}

// The item cards and the week's attention cards draw their ledge from the same rule; the week's
// card is opaque, so every fill they use must give an opaque ledge, darker than the fill.
void TestBrand::cardLedgesAreOpaqueAndDarker()
{
    for (const auto scheme : {Brand::ColorScheme::Light, Brand::ColorScheme::Dark}) {
        const Brand::Colors &c = Brand::colors(scheme);
        // The fills are listed by hand, so a colour newly used for such a card is covered only
        // once it is added here.
        for (const QColor &fill : {c.buddy1, c.buddy2, c.buddy3, c.playerA, c.playerB}) {
            const QColor ledge = Brand::cardLedge(fill, c);
            // An exact comparison is fine here, as full alpha is stored as the largest 16-bit
            // value and reads back as exactly 1.
            QCOMPARE(ledge.alphaF(), 1.0f);
            // This is HSL lightness, the mean of the largest and the smallest channel, not the
            // luminance that the contrast tests use.
            QVERIFY2(ledge.lightnessF() < fill.lightnessF(), qPrintable(fill.name()));
        }
    }
}

void TestBrand::derivedColours()
{
    for (auto scheme : {Brand::ColorScheme::Light, Brand::ColorScheme::Dark}) {
        const Brand::Colors &c = Brand::colors(scheme);
        // rgb() leaves alpha out, so this compares the colour alone; the next line checks the
        // alpha.
        QCOMPARE(c.whiteHighlight.rgb(), c.white.rgb());
        // Rounded to whole percent, since 0.06 has no exact 16-bit alpha value.
        QCOMPARE(qRound(c.whiteHighlight.alphaF() * 100), 6);
        // QColor keeps 16 bits a channel and compares them exactly, so a lavender rounded to 8
        // bits on the way would not match. Like plum, it is the same in both schemes.
        QCOMPARE(c.lavender, QColor::fromRgbF(0.93f, 0.92f, 0.97f));
        QCOMPARE(c.plum, QColor(94, 85, 117));
    }
}

void TestBrand::shellPaletteTakesBrandColoursFieldByField()
{
    for (auto scheme : {Brand::ColorScheme::Light, Brand::ColorScheme::Dark}) {
        const Brand::Colors &c = Brand::colors(scheme);
        // Filled by position, so the order has to be that of ShellPalette's members. Reordering
        // them would still compile and shows up here, except between members of equal colour: bg,
        // surface2, line and inkMuted each appear twice.
        const Brand::ShellPalette expected{c.surface, c.bg,  c.surface2, c.bg,       c.line,     c.edgeNeutral,
                                           c.line,    c.surface2, c.ink, c.inkMuted, c.inkMuted, c.playerA};
        QCOMPARE(c.shellPalette, expected);
    }
}

void TestBrand::paletteBySlot_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("isB");
    QTest::addRow("slot a") << u"a"_s << false;
    QTest::addRow("slot b") << u"b"_s << true;
    // Without a slot the palette falls back to player A, so views have usable colours before a day
    // is there.
    QTest::addRow("no day loaded") << QString() << false;
}

void TestBrand::paletteBySlot()
{
    QFETCH(QString, slot);
    QFETCH(bool, isB);
    for (auto scheme : {Brand::ColorScheme::Light, Brand::ColorScheme::Dark}) {
        const Brand::Colors &c = Brand::colors(scheme);
        // The fill comes first, then the colour of the text on it.
        const MVPlayerPalette expected = isB ? MVPlayerPalette{c.playerB, c.onB} : MVPlayerPalette{c.playerA, c.onA};
        QCOMPARE(Brand::palette(slot, scheme), expected);
    }
}

void TestBrand::fontTable_data()
{
    QTest::addColumn<Brand::FontRole>("role");
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<Brand::TextStyle>("relativeTo");
    using R = Brand::FontRole;
    using S = Brand::TextStyle;
    // Each row gives the face, the size at scale 1 and the text style the size scales with. Face
    // and style are independent of each other: three body roles share size and style and differ in
    // face alone.
    QTest::addRow("largeTitle") << R::LargeTitle << u"Nunito-Black"_s << 40.0 << S::LargeTitle;
    QTest::addRow("title2") << R::Title2 << u"Nunito-Black"_s << 24.0 << S::Title2;
    QTest::addRow("headline") << R::Headline << u"Nunito-ExtraBold"_s << 18.0 << S::Headline;
    QTest::addRow("body") << R::Body << u"Nunito-Regular"_s << 17.0 << S::Body;
    QTest::addRow("bodyExtraBold") << R::BodyExtraBold << u"Nunito-ExtraBold"_s << 17.0 << S::Body;
    QTest::addRow("bodyBold") << R::BodyBold << u"Nunito-Bold"_s << 17.0 << S::Body;
    QTest::addRow("footnote") << R::Footnote << u"Nunito-Regular"_s << 15.0 << S::Footnote;
    QTest::addRow("captionExtraBold scales with footnote")
        << R::CaptionExtraBold << u"Nunito-ExtraBold"_s << 14.0 << S::Footnote;
    QTest::addRow("title3") << R::Title3 << u"Nunito-Black"_s << 22.0 << S::Title3;
    QTest::addRow("footnoteExtraBold") << R::FootnoteExtraBold << u"Nunito-ExtraBold"_s << 15.0 << S::Footnote;
    // Differs from title3 in size as well as in face: 20 against 22.
    QTest::addRow("title3Bold") << R::Title3Bold << u"Nunito-Bold"_s << 20.0 << S::Title3;
}

void TestBrand::fontTable()
{
    QFETCH(Brand::FontRole, role);
    QFETCH(QString, face);
    QFETCH(qreal, size);
    QFETCH(Brand::TextStyle, relativeTo);
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas into further macro arguments.
    QCOMPARE(Brand::fontDescription(role), (Brand::FontDescription{face, size, relativeTo}));
    // Pixel sizes are whole numbers, so a fractional size is rounded.
    QCOMPARE(Brand::font(role).pixelSize(), qRound(size));
}

void TestBrand::fontsResolveToTheBundledNunitoFaces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("weight");
    QTest::addRow("regular") << u"Nunito-Regular"_s << int(QFont::Normal);
    QTest::addRow("bold") << u"Nunito-Bold"_s << int(QFont::Bold);
    QTest::addRow("extra bold") << u"Nunito-ExtraBold"_s << int(QFont::ExtraBold);
    QTest::addRow("black") << u"Nunito-Black"_s << int(QFont::Black);
}

void TestBrand::fontsResolveToTheBundledNunitoFaces()
{
    QFETCH(QString, face);
    QFETCH(int, weight);
    // QFontInfo describes the font that was really matched, not the one asked for. A face that
    // failed to load would therefore show up as another family or weight, which the QFont itself
    // would not reveal.
    const QFontInfo info(Brand::face(face, 17));
    QCOMPARE(info.family(), u"Nunito"_s);
    QCOMPARE(info.weight(), weight);
}

void TestBrand::fontsScaleWithTheTextScale()
{
    QCOMPARE(Brand::font(Brand::FontRole::Body, 1.5).pixelSize(), 26); // 25.5 rounds up
    QCOMPARE(Brand::font(Brand::FontRole::CaptionExtraBold, 2).pixelSize(), 28);
    // A face the brand does not know keeps the platform's fallback family.
    QVERIFY(!Brand::face(u"Nunito-Thin"_s, 12).families().contains(u"Nunito"_s));
}

void TestBrand::animationChoice_data()
{
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("carriesOpacity");
    QTest::addColumn<Brand::AnimationChoice>("expected");
    // Whether the animation carries opacity makes no difference while motion is allowed; it
    // decides between Fade and None only when motion is reduced.
    QTest::addRow("motion on") << false << false << Brand::AnimationChoice::Normal;
    QTest::addRow("motion on, fade") << false << true << Brand::AnimationChoice::Normal;
    QTest::addRow("reduce motion, fade falls back to the brand fade") << true << true << Brand::AnimationChoice::Fade;
    QTest::addRow("reduce motion, no fade: no animation") << true << false << Brand::AnimationChoice::None;
}

void TestBrand::animationChoice()
{
    QFETCH(bool, reduceMotion);
    QFETCH(bool, carriesOpacity);
    QFETCH(Brand::AnimationChoice, expected);
    QCOMPARE(Brand::animationChoice(reduceMotion, carriesOpacity), expected);
}

void TestBrand::standardAnimations()
{
    QCOMPARE(Brand::fadeAnimation().durationMs, 150);
    QCOMPARE(Brand::hoverAnimation().durationMs, 120);
    // Ease-out: fast start, gentle end.
    const QEasingCurve curve = Brand::easeOut();
    // QCOMPARE's tolerance for doubles is relative, so an expected 0.0 leaves no slack: the curve
    // must start at exactly 0.
    QCOMPARE(curve.valueForProgress(0), 0.0);
    QCOMPARE(curve.valueForProgress(1), 1.0);
    // A straight line would give 0.25 here and 0.9 below, so the two bounds tell an ease-out from
    // linear motion without tying the test to one particular curve.
    QVERIFY(curve.valueForProgress(0.25) > 0.35);
    QVERIFY(curve.valueForProgress(0.9) > 0.98);
}

void TestBrand::cardLook_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<bool>("highlight");
    QTest::addRow("at rest") << false << false << 0.0 << false;
    // Offsets count downwards, so -1 lifts the face and 4 lowers it.
    QTest::addRow("hovered rises and brightens") << false << true << -1.0 << true;
    QTest::addRow("pressed sits on the ledge") << true << false << 4.0 << false;
    // Happens on every mouse click, as the pointer is still over the card while the button is
    // down.
    QTest::addRow("pressed and hovered: pressed wins") << true << true << 4.0 << false;
}

void TestBrand::cardLook()
{
    QFETCH(bool, pressed);
    QFETCH(bool, hovered);
    QFETCH(qreal, offset);
    QFETCH(bool, highlight);
    QCOMPARE(Brand::cardFaceOffset(pressed, hovered), offset);
    QCOMPARE(Brand::cardShowsHighlight(pressed, hovered), highlight);
}

void TestBrand::noticeAnnouncement_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<QString>>("message");
    QTest::addColumn<QString>("expected");
    QTest::addRow("title alone") << u"Gespeichert"_s << std::optional<QString>() << u"Gespeichert"_s;
    // Title and message are joined by a full stop and a space.
    QTest::addRow("title and message") << u"Gerade offline"_s << std::optional<QString>(u"Keine Verbindung."_s)
                                       << u"Gerade offline. Keine Verbindung."_s;
    // What counts is whether the optional holds a value, not whether the text is empty, so the
    // separator is added here with nothing after it. A caller without a message must pass an empty
    // optional.
    QTest::addRow("an empty message is still a message")
        << u"Titel"_s << std::optional<QString>(QString()) << u"Titel. "_s;
}

void TestBrand::noticeAnnouncement()
{
    QFETCH(QString, title);
    QFETCH(std::optional<QString>, message);
    QFETCH(QString, expected);
    QCOMPARE(Brand::noticeAnnouncement(title, message), expected);
}

void TestBrand::avatarInitial_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addRow("plain") << u"Mia"_s << u"M"_s;
    QTest::addRow("lower case") << u"jonas"_s << u"J"_s;
    QTest::addRow("accented") << u"émile"_s << u"É"_s;
    // The letter and its accent are two code points but one visible character, so the initial is
    // two UTF-16 units long.
    QTest::addRow("combining accent stays with its letter") << u"e\u0301mile"_s << u"E\u0301"_s;
    // Upper-casing a string can lengthen it, so whoever draws the initial must not count on a
    // single letter.
    QTest::addRow("sharp s maps to two capitals") << u"ßen"_s << u"SS"_s;
    // Thumb and skin tone take two UTF-16 units each, so the first character is four units long.
    // Taking just the first QChar would leave half a surrogate pair.
    QTest::addRow("emoji with skin tone is one character") << u"\U0001F44D\U0001F3FDx"_s << u"\U0001F44D\U0001F3FD"_s;
    QTest::addRow("empty name gives no initial") << QString() << QString();
}

void TestBrand::avatarInitial()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(Brand::avatarInitial(name), expected);
}

// Sets up a GUI application, which the font tests need before they can create and match fonts.
QTEST_MAIN(TestBrand)
#include "tst_Brand.moc"
