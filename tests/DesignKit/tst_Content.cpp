/*
 * Checks the calculation rules behind the content views by calling DesignKit's C++ functions
 * directly, without a QML engine or a window. Most rules are static functions from plain values to
 * a text, number, icon or colour token, so the tests share no state and may run in any order.
 * Where a rule has many cases, a `_data` function fills a table and the test of the same name runs
 * once per row. Absent, negative, infinite and not-a-number inputs come up throughout, because the
 * rules must turn them into something drawable.
 */
#include "DesignKit/Content/Content.h"
#include "DesignKit/Content/Primitives.h"
#include "DesignKit/Content/Surfaces.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;

// Test columns travel through QVariant, so addColumn and QFETCH need these types to be known to
// the meta-type system.
Q_DECLARE_METATYPE(DesignKit::DKMetric::Tile)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Comparisons with this value come out false, so a rule that clamps by comparing has to place it
// on the intended side.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Direction and sentiment are fixed, since the summaries tested with it contain just the text. The
// leading true marks the record as present.
DKMetricComparison comparison(const QString &text)
{
    return {true, text, DKMetricComparison::Up, DKMetricComparison::Positive};
}

DKMetricNote note(const QString &text, DKTone::Tone tone = DKTone::Warning)
{
    return {true, text, tone};
}

} // namespace

// Rules of the content views, surfaces and primitives.
class TestContent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chipLabel()
    {
        // Without a prefix the title stands alone, with no leftover ": ".
        QCOMPARE(DKContent::chipLabel(u"Offen"_s, std::nullopt), u"Offen"_s);
        QCOMPARE(DKContent::chipLabel(u"Offen"_s, u"Status"_s), u"Status: Offen"_s);
    }

    void metricSummary_data()
    {
        QTest::addColumn<DKMetric::Tile>("tile");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("comparisonShown");
        // Value and unit are joined by a space and the parts by a comma: "42" and "Pkt." give "42
        // Pkt.", then the comparison follows.
        QTest::addRow("value, unit and comparison")
            << DKMetric::Tile{u"Punkte"_s, u"42"_s, u"Pkt."_s, false, comparison(u"+5 zur Vorwoche"_s), std::nullopt}
            << u"Punkte, 42 Pkt., +5 zur Vorwoche"_s << true;
        QTest::addRow("value without unit")
            << DKMetric::Tile{u"Serie"_s, u"7"_s, std::nullopt, false, std::nullopt, std::nullopt} << u"Serie, 7"_s
            << false;
        // Loading takes precedence over an existing value: "42", its unit and the comparison all
        // disappear from the text, while the note stays.
        QTest::addRow("loading reads the note too")
            << DKMetric::Tile{u"Punkte"_s, u"42"_s, u"Pkt."_s, true, comparison(u"+5"_s), note(u"Vorläufig"_s)}
            << u"Punkte, lädt, Vorläufig"_s << false;
        // A unit or a comparison would mean nothing without a number, so "Pkt." and "+5" are left
        // out.
        QTest::addRow("no value: no unit, no comparison")
            << DKMetric::Tile{u"Punkte"_s, std::nullopt, u"Pkt."_s, false, comparison(u"+5"_s), std::nullopt}
            << u"Punkte, keine Daten"_s << false;
        QTest::addRow("no value with a note")
            << DKMetric::Tile{u"Punkte"_s, std::nullopt, std::nullopt, false, std::nullopt, note(u"Noch offen"_s)}
            << u"Punkte, keine Daten, Noch offen"_s << false;
    }
    void metricSummary()
    {
        QFETCH(DKMetric::Tile, tile);
        QFETCH(QString, summary);
        QFETCH(bool, comparisonShown);
        QCOMPARE(DKMetric::summary(tile), summary);
        // Checked on the same tile as the summary, so what is shown and what is spoken can't drift
        // apart.
        QCOMPARE(DKMetric::showsComparison(tile), comparisonShown);
    }

    void metricSummaryFromQml()
    {
        // Empty strings and default records are absent.
        DKMetric metric;
        // A null string takes the place of the missing value and {} that of the note. The unit and
        // the "+1" then drop out as they do for absent optionals.
        QCOMPARE(metric.summaryOf(u"Punkte"_s, QString(), u"Pkt."_s, false, metric.comparison(u"+1"_s,
                                  DKMetricComparison::Up, DKMetricComparison::Positive), {}),
                 u"Punkte, keine Daten"_s);
        QCOMPARE(metric.summaryOf(u"Punkte"_s, u"3"_s, QString(), false, {}, metric.note(u"gut"_s, DKTone::Available)),
                 u"Punkte, 3, gut"_s);
    }

    void metricRows()
    {
        QCOMPARE(DKMetric::directionIcon(DKMetricComparison::Up), DKKitIcon::TrendUp);
        QCOMPARE(DKMetric::directionIcon(DKMetricComparison::Down), DKKitIcon::TrendDown);
        QCOMPARE(DKMetric::directionIcon(DKMetricComparison::Flat), DKKitIcon::ArrowRight);
        // The addresses are compared, which proves that the very same token is returned. Two
        // different tokens with equal colours would not pass.
        QCOMPARE(&DKMetric::sentimentColor(DKMetricComparison::Positive), &DesignTokens::Palette::semanticAvailableText);
        QCOMPARE(&DKMetric::sentimentColor(DKMetricComparison::Negative), &DesignTokens::Palette::semanticDangerText);
        QCOMPARE(&DKMetric::sentimentColor(DKMetricComparison::Neutral), &DesignTokens::Palette::textSecondary);
        // A neutral note has no icon, unlike the two tones below.
        QCOMPARE(DKMetric::noteIcon(DKTone::Neutral), DKKitIcon::None);
        QCOMPARE(DKMetric::noteIcon(DKTone::Warning), DKKitIcon::TriangleWarning);
        QCOMPARE(DKMetric::noteIcon(DKTone::Available), DKKitIcon::CircleCheck);
    }

    void accessibilityTextSize()
    {
        QVERIFY(!DKContent::isAccessibilityTextSize(1));
        // 23 / 17 is about 1.35 and 28 / 17 about 1.65, so the threshold has to lie between these
        // two steps.
        QVERIFY(!DKContent::isAccessibilityTextSize(23.0 / 17)); // the largest ordinary step
        QVERIFY(DKContent::isAccessibilityTextSize(28.0 / 17));  // the first accessibility step
        QVERIFY(!DKContent::isAccessibilityTextSize(notANumber));
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::addRow("two words") << u"Anna Berg"_s << u"AB"_s;
        QTest::addRow("lower case with extra spaces") << u"  anna   berg  "_s << u"AB"_s;
        // Initials come from the first two words, not from the first and the last.
        QTest::addRow("three words: the first two") << u"Anna Maria Berg"_s << u"AM"_s;
        QTest::addRow("one word") << u"anna"_s << u"A"_s;
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("spaces only") << u"   "_s << QString();
        // Words are split at spaces and not at other white space, so this counts as one word and
        // gives one letter.
        QTest::addRow("a tab does not separate") << u"anna\tberg"_s << u"A"_s;
        QTest::addRow("umlauts") << u"özlem ünal"_s << u"ÖÜ"_s;
        // The accent is a separate code point after the e. Both belong to one visible character
        // and must be taken and upper-cased together.
        QTest::addRow("a combining accent stays with its letter") << u"e\u0301mile zola"_s << u"E\u0301Z"_s;
        // This letter takes two UTF-16 units, so cutting after one QChar would leave half a
        // surrogate pair.
        QTest::addRow("a letter beyond the basic plane") << u"\U0001D4D0bc de"_s << u"\U0001D4D0D"_s;
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(DKContent::initials(name), initials);
    }

    void skeletonOpacity_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("reduceMotion");
        QTest::addColumn<double>("opacity");
        QTest::addRow("start of a period") << 0.0 << false << 0.12;
        QTest::addRow("half way: the peak") << 2.0 << false << 0.34;
        // One second is halfway up from 0.12 to the peak of 0.34 two seconds in: (0.12 + 0.34) / 2
        // = 0.23.
        QTest::addRow("a quarter") << 1.0 << false << 0.23;
        // 8e8 is a multiple of the four-second period, so the remainder is 2 and the opacity is
        // that of the peak.
        QTest::addRow("periodic") << 8e8 + 2.0 << false << 0.34;
        QTest::addRow("before the reference date") << -2.0 << false << 0.34;
        // A negative time has to wrap into the period: -1 becomes 3, which lies as far behind the
        // peak as 1 lies before it.
        QTest::addRow("before the reference date, a quarter") << -1.0 << false << 0.23;
        QTest::addRow("reduce motion is steady") << 1.0 << true << 0.2;
        QTest::addRow("reduce motion at the peak") << 2.0 << true << 0.2;
        // Falls back to the start of a period, so the opacity stays a usable number.
        QTest::addRow("a time that is not a number") << notANumber << false << 0.12;
    }
    void skeletonOpacity()
    {
        QFETCH(double, seconds);
        QFETCH(bool, reduceMotion);
        QFETCH(double, opacity);
        // An absolute tolerance absorbs the rounding of the curve calculation.
        QVERIFY(std::abs(DKSkeletonStyle::opacity(seconds, reduceMotion) - opacity) < 1e-9);
    }

    void skeletonClock()
    {
        // 1 January 2001 in milliseconds since 1970.
        QCOMPARE(DKSkeletonStyle::secondsSinceReference(978307200000), 0.0);
        // Milliseconds are kept as a fraction of a second, without which the pulse would move in
        // one-second jumps.
        QCOMPARE(DKSkeletonStyle::secondsSinceReference(978307202500), 2.5);
        QCOMPARE(DKSkeletonStyle::secondsSinceReference(0), -978307200.0);
    }

    void skeletonRowsAndLines()
    {
        // A skeleton row keeps at least one line, whereas a list may have no rows at all, so the
        // two counts have different lower limits.
        QCOMPARE(DKSkeletonStyle::lineCount(0), 1);
        QCOMPARE(DKSkeletonStyle::lineCount(-3), 1);
        QCOMPARE(DKSkeletonStyle::lineCount(3), 3);
        QCOMPARE(DKSkeletonStyle::rowCount(-1), 0);
        QCOMPARE(DKSkeletonStyle::rowCount(4), 4);
        // The first line is the long one, and the two after it share the shorter fraction.
        QCOMPARE((QList<double>{DKSkeletonStyle::lineFraction(0), DKSkeletonStyle::lineFraction(1),
                                DKSkeletonStyle::lineFraction(2)}),
                 (QList<double>{0.7, 0.4, 0.4}));
    }

    void fractionalWidth_data()
    {
        QTest::addColumn<std::optional<double>>("proposed");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("width");
        QTest::addRow("a share of the proposal") << std::optional<double>(200) << 0.7 << 140.0;
        QTest::addRow("no proposal is 0") << std::optional<double>() << 0.7 << 0.0;
        // 100 × 1.5 gives 150, so a fraction above 1 may exceed the proposed width.
        QTest::addRow("the fraction is not clamped") << std::optional<double>(100) << 1.5 << 150.0;
        QTest::addRow("a fraction that is not a number") << std::optional<double>(100) << notANumber << 0.0;
        // Infinity × 0.4 is still infinite and can't be laid out, so the width becomes 0.
        QTest::addRow("an infinite proposal") << std::optional<double>(inf) << 0.4 << 0.0;
    }
    void fractionalWidth()
    {
        QFETCH(std::optional<double>, proposed);
        QFETCH(double, fraction);
        QFETCH(double, width);
        QCOMPARE(DKSkeletonStyle::fractionalWidth(proposed, fraction), width);
    }

    void finiteLength()
    {
        // Usable lengths pass through unchanged; the inputs below that can't be a length become 0.
        QCOMPARE(DKContent::finiteLength(32), 32.0);
        QCOMPARE(DKContent::finiteLength(notANumber), 0.0);
        QCOMPARE(DKContent::finiteLength(inf), 0.0);
        QCOMPARE(DKContent::finiteLength(-4), 0.0);
    }

    void rowShare_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("filled");
        QTest::addRow("above 1 fills the row") << 1.5 << 1.0;
        QTest::addRow("negative fills nothing") << -0.2 << 0.0;
        QTest::addRow("not a number fills nothing") << notANumber << 0.0;
        QTest::addRow("a quarter") << 0.25 << 0.25;
        QTest::addRow("zero") << 0.0 << 0.0;
        // Infinity clamps to a full row while not-a-number gives an empty one, so one common check
        // for finite values would not do.
        QTest::addRow("infinite") << inf << 1.0;
        QTest::addRow("negative infinite") << -inf << 0.0;
    }
    void rowShare()
    {
        QFETCH(double, share);
        QFETCH(double, filled);
        QCOMPARE(DKSurfaces::clampedShare(share), filled);
    }

    void settingsRow()
    {
        QCOMPARE(DKSurfaces::settingsRowMinimumHeight(DKDensity::Child), 64.0);
        QCOMPARE(DKSurfaces::settingsRowMinimumHeight(DKDensity::Standard), 44.0);
        QCOMPARE(DKSurfaces::controlHint(true, u"Jeden Morgen"_s), u"Jeden Morgen"_s);
        // Without the flag the hint is empty even though a text is given.
        QCOMPARE(DKSurfaces::controlHint(false, u"Jeden Morgen"_s), QString());
        QCOMPARE(DKSurfaces::controlHint(true, std::nullopt), QString());
        QCOMPARE(DKSurfaces::rowSpokenText(u"Ton"_s, u"Beim Abhaken"_s), u"Ton, Beim Abhaken"_s);
        QCOMPARE(DKSurfaces::rowSpokenText(u"Ton"_s, std::nullopt), u"Ton"_s);
        QVERIFY(DKSurfaces::showsSheen(false));
        QVERIFY(!DKSurfaces::showsSheen(true));
    }

    void roundedRectPath()
    {
        // Starts after the top-left corner at x = 10, runs to 100 - 10 = 90 and goes round
        // clockwise, with one arc of radius 10 per corner.
        QCOMPARE(DKSurfaces::roundedRectPath(100, 40, 10),
                 u"M10 0H90A10 10 0 0 1 100 10V30A10 10 0 0 1 90 40H10A10 10 0 0 1 0 30V10A10 10 0 0 1 10 0Z"_s);
        // The radius is at most half the shorter side.
        QVERIFY(DKSurfaces::roundedRectPath(20, 8, 10).startsWith(u"M4 0H16A4 4"_s));
        // A width that is zero or no number yields an empty path, so nothing is drawn.
        QCOMPARE(DKSurfaces::roundedRectPath(notANumber, 40, 10), QString());
        QCOMPARE(DKSurfaces::roundedRectPath(0, 40, 10), QString());
        // An unusable radius counts as 0. The shape keeps its size and starts right in the corner.
        QVERIFY(DKSurfaces::roundedRectPath(20, 20, notANumber).startsWith(u"M0 0H20"_s));
    }

    void accentIcon()
    {
        QCOMPARE(DKPrimitives::accentDiameter(1), 32.0);
        QCOMPARE(DKPrimitives::accentGlyphSize(1), 16.0);
        // No limit at the largest text sizes.
        QCOMPARE(DKPrimitives::accentDiameter(53.0 / 17), 32 * 53.0 / 17);
        QCOMPARE(DKPrimitives::accentGlyphSize(53.0 / 17), 16 * 53.0 / 17);
        // A text scale that is not a number counts as 1, which leaves the normal size of 32.
        QCOMPARE(DKPrimitives::accentDiameter(notANumber), 32.0);
        // On an accent surface the colours swap.
        QCOMPARE(&DKPrimitives::accentGlyphColor(false), &DesignTokens::Palette::accentInk);
        QCOMPARE(&DKPrimitives::accentCircleColor(false), &DesignTokens::Palette::accent);
        // The swapped pair is compared with the unswapped one, so the check does not name the two
        // tokens again.
        QCOMPARE(&DKPrimitives::accentGlyphColor(true), &DKPrimitives::accentCircleColor(false));
        QCOMPARE(&DKPrimitives::accentCircleColor(true), &DKPrimitives::accentGlyphColor(false));
    }

    void kickerFont()
    {
        QFont role;
        // The role brings letter spacing of its own, so the kicker has to arrive at its value from
        // a font that is not at Qt's default.
        role.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        const QFont kicker = DKPrimitives::kickerFont(role);
        QCOMPARE(kicker.capitalization(), QFont::AllUppercase);
        QCOMPARE(kicker.letterSpacingType(), QFont::AbsoluteSpacing);
        // Qt keeps letter spacing in 64ths of a point.
        QVERIFY(std::abs(kicker.letterSpacing() - 1.54) <= 1.0 / 64);
    }

    void emphasisBars()
    {
        QFont font;
        // A size in pixels keeps the measurements independent of the screen's resolution.
        font.setPixelSize(20);
        // Two words fit on a line: three lines, the last one short.
        const QString text = u"Wort Wort Wort Wort Ab"_s;
        // Wide enough for two words and their spaces, with 2 to spare for rounding. The five words
        // therefore break into 2, 2 and 1.
        const double lineWidth = QFontMetricsF(font).horizontalAdvance(u"Wort Wort "_s) + 2;
        QTextLayout layout(text, font);
        layout.beginLayout();
        double y = 0;
        // createLine returns an invalid line once the text is used up, which ends the loop. The
        // width has to be set before the height is read, as it decides what fits on the line.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        QCOMPARE(layout.lineCount(), 3);
        const QList<QRectF> bars = DKEmphasisRenderer::bars(layout);
        QCOMPARE(bars.size(), 3);
        for (int i = 0; i < bars.size(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QCOMPARE(bars[i].height(), 3.0);
            // The bar covers the words themselves and not the full line width that was offered.
            QCOMPARE(bars[i].width(), line.naturalTextWidth());
            QCOMPARE(bars[i].left(), line.x());
            // Along the bottom of the line box, under the baseline.
            QCOMPARE(bars[i].bottom(), line.y() + line.ascent() + line.descent());
            QVERIFY(bars[i].top() > line.y() + line.ascent());
        }
        // The last line holds just "Ab", so a bar of nearly full width here would mean that the
        // wrong width was used.
        QVERIFY(bars.last().width() < bars.first().width() / 2);
    }

    void emphasisOfNothing()
    {
        QTextLayout layout{QString(), QFont()};
        // An empty begin and end pair leaves a valid layout with zero lines.
        layout.beginLayout();
        layout.endLayout();
        QVERIFY(DKEmphasisRenderer::bars(layout).isEmpty());
    }

    void emphasisFontIsBold()
    {
        QFont face(u"Some Family"_s);
        // A style name takes part in font matching and can win over the weight. It has to be
        // cleared, or "Light" could defeat the bold.
        face.setStyleName(u"Light"_s);
        const QFont bold = DKPrimitives::emphasisFont(face);
        QCOMPARE(bold.weight(), QFont::Bold);
        QVERIFY(bold.styleName().isEmpty());
    }
};

QTEST_MAIN(TestContent)
#include "tst_Content.moc"
