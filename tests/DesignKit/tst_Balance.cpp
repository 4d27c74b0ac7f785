/*
 * Checks the narrowing of a wrapped heading until its lines are of similar length, on two levels.
 * The DKBalance functions get made-up measuring functions and short strings, so the expected
 * results can be worked out by hand. DKBalancedHeadingLayout gets real text and a real font, and
 * the helpers below lay the same text out again to count and measure its lines. The layout takes
 * the Plain form when the longest word fits, Joints when just its pieces do, and Syllables below
 * that; only Plain is narrowed. Expected widths are derived from measured text, not written as
 * fixed pixels.
 */
#include "DesignKit/Text/Balance.h"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <limits>

using namespace DesignKit;
using Form = DKBalancedHeadingLayout::Form;

namespace {

// U+2060, the word joiner: it has no width and forbids a line break where it stands. Behind a
// hyphen it keeps the line from ending there.
const QChar joiner(0x2060);

// A text 300 points long that wraps into ceil(300 / width) lines of 10 points.
double paragraph(double width)
{
    if (width >= 300)
        return 10;
    // At 200 this is ceil(1.5) = 2 lines, so 20 points; at 150 still 20; at 149 already 30. So 150
    // is the narrowest width that keeps two lines.
    return std::ceil(300 / width) * 10;
}

QFont headingFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not depend on the screen's resolution, as one in points would.
    font.setPixelSize(20);
    return font;
}

// The lines of a text laid out as the heading's Text item lays it out.
QStringList lines(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks inside a word when the word alone is too wide. The mode must be the same as the
    // heading's, or the lines counted here would not be those shown.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine(), because it decides where this line
        // ends and the next one starts.
        line.setLineWidth(width);
        // A line can still carry the space it was broken at, which is why callers trim before they
        // measure or look at the last character.
        result.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return result;
}

// No line width is set, so nothing wraps and the natural width is that of the whole text on one
// line.
double lineWidth(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.naturalTextWidth();
}

} // namespace

class TestBalance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void width_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("minWidth");
        QTest::addColumn<double>("maxHeight"); // NaN: absent
        QTest::addColumn<bool>("hyphenated");
        // The search stops within a point of the true width, so a narrowed result is given as a
        // range such as 150 to 151. Equal bounds mean the width must come back untouched.
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");

        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("two lines narrow to the even split") << 200.0 << 0.0 << none << false << 150.0 << 151.0;
        // Two lines would fit down to 150, but the minimum of 180 ends the search first.
        QTest::addRow("never below the minimum width") << 200.0 << 180.0 << none << false << 180.0 << 181.0;
        QTest::addRow("hyphenated keeps the width") << 200.0 << 0.0 << none << true << 200.0 << 200.0;
        QTest::addRow("fits on one line") << 400.0 << 0.0 << none << false << 400.0 << 400.0;
        QTest::addRow("minimum width equal to the width") << 200.0 << 200.0 << none << false << 200.0 << 200.0;
        QTest::addRow("minimum width above the width") << 200.0 << 250.0 << none << false << 200.0 << 200.0;
        // At 200 the text is 20 points high and the bound is 10, so it is cut already and the
        // width is kept. In the next row the height just equals the bound, and the text is
        // narrowed as usual.
        QTest::addRow("cut by the height bound") << 200.0 << 0.0 << 10.0 << false << 200.0 << 200.0;
        QTest::addRow("height bound not reached") << 200.0 << 0.0 << 20.0 << false << 150.0 << 151.0;
        // Half of 1.5 is 0.75, so the interval is under a point before the first step and no
        // search takes place.
        QTest::addRow("interval under a point from the start") << 1.5 << 0.0 << none << false << 1.5 << 1.5;
        QTest::addRow("not-a-number minimum keeps the width") << 200.0 << none << none << false << 200.0 << 200.0;
    }
    void width()
    {
        QFETCH(double, available);
        QFETCH(double, minWidth);
        QFETCH(double, maxHeight);
        QFETCH(bool, hyphenated);
        QFETCH(double, low);
        QFETCH(double, high);
        // A table column cannot be left empty, so NaN stands for "no bound" and becomes nullopt
        // here.
        const std::optional<double> bound = std::isnan(maxHeight) ? std::nullopt : std::optional<double>(maxHeight);
        int calls = 0;
        const double result = DKBalance::width(available, minWidth, bound, hyphenated, [&](double w) {
            ++calls;
            return paragraph(w);
        });
        QVERIFY2(result >= low && result <= high, qPrintable(QString::number(result)));
        if (low == high)
            QCOMPARE(result, available);
        if (result < available)
            QCOMPARE(paragraph(result), paragraph(available)); // keeps its number of lines
        // Limits how often the text is measured. The interval is at most half the width and is
        // halved until it is under a point: for 200 that is ceil(log2(101)) = 7 steps, plus 3
        // further calls, so 10.
        QVERIFY(calls <= 2 + int(std::ceil(std::log2(available / 2 + 1))) + 1);
    }

    void neverBelowHalfTheWidth()
    {
        // Three heights: the text keeps two lines down to 50 points, but stops at half the width.
        const auto steps = [](double w) { return w < 50 ? 30.0 : w < 500 ? 20.0 : 10.0; };
        // From 200 to 400 the height is 20 throughout, so the height never stops the search; only
        // the floor of 400 / 2 does.
        const double result = DKBalance::width(400, 0, std::nullopt, false, steps);
        QVERIFY2(result >= 200 && result < 201, qPrintable(QString::number(result)));
    }

    void brokenMeasuringKeepsTheWidth()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN equals nothing, not even itself, so no narrower width can be shown to keep the
        // height. The result must be the original 200.
        QCOMPARE(DKBalance::width(200, 0, std::nullopt, false, [&](double) { return nan; }), 200.0);
    }

    void prefersStrict()
    {
        QVERIFY(DKBalance::prefersStrict(40, 40, 120, 120)); // a word exactly as wide as the width fits
        QVERIFY(!DKBalance::prefersStrict(40, 40, 120.5, 120));
        // The word's 10 is far below 120, yet 60 against 40 decides against strict: a word that
        // fits is not enough.
        QVERIFY(!DKBalance::prefersStrict(60, 40, 10, 120));
    }

    void texts()
    {
        QCOMPARE(DKBalance::unbreakableHyphens(QStringLiteral("Check-in-Zeit")),
                 QStringLiteral("Check-") + joiner + QStringLiteral("in-") + joiner + QStringLiteral("Zeit"));
        // All three words have four letters, and the first one wins the tie.
        QCOMPARE(DKBalance::longestWord(QStringLiteral("eins zwei drei")), QStringLiteral("eins"));
        // The double space adds no word. The result already carries the joiner, so it is measured
        // the way the plain form draws it.
        QCOMPARE(DKBalance::longestWord(QStringLiteral("ab  Tag-Nacht x")), QStringLiteral("Tag-") + joiner + QStringLiteral("Nacht"));
        QCOMPARE(DKBalance::longestWord(QString()), QString());
        // Without any word the text comes back as it is.
        QCOMPARE(DKBalance::longestWord(QStringLiteral("  ")), QStringLiteral("  "));
        // The pieces lie between the joints of the compound. "fassungs" is the longest with 8
        // letters, and the added hyphen is the one a break there would draw, so its width is
        // counted too.
        QCOMPARE(DKBalance::longestJointPiece(QStringLiteral("Bundesverfassungsgericht tagt")), QStringLiteral("fassungs-"));
        // A hard hyphen stays with its piece.
        QCOMPARE(DKBalance::longestJointPiece(QStringLiteral("Check-in heute")), QStringLiteral("Check--"));
        QCOMPARE(DKBalance::longestJointPiece(QString()), QStringLiteral("-"));
    }

    void oneLineIsNotNarrowed()
    {
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setLineHeight(26);
        layout.setContent(QStringLiteral("Dein Pack steht"));
        layout.setAvailableWidth(600);
        QCOMPARE(layout.form(), Form::Plain);
        QCOMPARE(layout.balancedWidth(), 600.0);
        // One line of 26.
        QCOMPARE(layout.height(), 26.0);
    }

    void twoLinesOfSimilarLength()
    {
        const QString content = QStringLiteral("Jeden Werktag zuerst dein Pack, dann der Rest des Tages");
        const QFont font = headingFont();
        // At 70 percent of its one-line width the text needs two lines, the second much shorter
        // than the first. The next line makes sure of that before anything is tested on it.
        const double available = lineWidth(content, font) * 0.7;
        QCOMPARE(lines(content, font, available).size(), 2);

        DKBalancedHeadingLayout layout;
        layout.setFont(font);
        layout.setLineHeight(26);
        layout.setContent(content);
        layout.setAvailableWidth(available);
        QCOMPARE(layout.form(), Form::Plain);
        const double balanced = layout.balancedWidth();
        // By more than 20, so that a shift from rounding does not pass as balancing.
        QVERIFY(balanced < available - 20);
        QVERIFY(balanced >= available / 2);
        // Any narrower and the longest word would be broken inside.
        QVERIFY(balanced >= layout.idealWidth(DKBalance::longestWord(content)));
        QCOMPARE(layout.height(), 52.0);

        // Lines are taken from the layout's own text, which is what gets drawn, once at the full
        // width and once at the balanced one.
        const QStringList atAvailable = lines(layout.text(), font, available);
        const QStringList atBalanced = lines(layout.text(), font, balanced);
        QCOMPARE(atBalanced.size(), 2);
        const double first = lineWidth(atBalanced[0].trimmed(), font);
        const double last = lineWidth(atBalanced[1].trimmed(), font);
        const double unbalancedLast = lineWidth(atAvailable[1].trimmed(), font);
        QVERIFY(last > unbalancedLast);
        // Lines end at words, so they can't come out equal. A difference under 35 percent of the
        // first line counts as similar.
        QVERIFY2(qAbs(first - last) < first * 0.35, qPrintable(atBalanced.join(u'|')));
    }

    void hardHyphenNeverEndsAPlainLine()
    {
        const QString content = QStringLiteral("Der neue Check-in-Bereich");
        const QFont font = headingFont();
        DKBalancedHeadingLayout layout;
        layout.setFont(font);
        layout.setContent(content);
        // Starts where the longest word just fits, the narrowest width for the plain form, and
        // tries many widths so that the break falls in different places.
        for (double width = layout.idealWidth(DKBalance::longestWord(content)); width < 400; width += 7) {
            layout.setAvailableWidth(width);
            // The other forms may end a line with a hyphen, so the rule does not apply to them.
            if (layout.form() != Form::Plain)
                continue;
            // trimmed() does not remove the joiner, since it is no space; a line broken behind it
            // would end in hyphen plus joiner, so both endings are looked for.
            for (const QString &line : lines(layout.text(), font, layout.balancedWidth()))
                QVERIFY2(!line.trimmed().endsWith(u'-') && !line.trimmed().endsWith(QString(u'-') + joiner), qPrintable(line));
        }
    }

    void hyphenatedFormsKeepTheWidth()
    {
        const QString content = QStringLiteral("Bundesverfassungsgericht");
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setContent(content);
        const double word = layout.idealWidth(DKBalance::longestWord(content));
        const double piece = layout.idealWidth(DKBalance::longestJointPiece(content));
        QVERIFY(piece < word);

        // Just too narrow for the whole word but wide enough for its longest piece.
        layout.setAvailableWidth(std::floor(word) - 1);
        QCOMPARE(layout.form(), Form::Joints);
        QCOMPARE(layout.balancedWidth(), std::floor(word) - 1);
        // U+00AD is a soft hyphen: invisible unless the line breaks at it. The joints are marked
        // with it.
        QVERIFY(layout.text().contains(QChar(0x00AD)));

        // Now even the longest piece does not fit, which leaves breaking by syllable.
        layout.setAvailableWidth(piece - 1);
        QCOMPARE(layout.form(), Form::Syllables);
        QCOMPARE(layout.balancedWidth(), piece - 1);

        // Exactly the longest word's width still takes the plain form.
        layout.setAvailableWidth(word);
        QCOMPARE(layout.form(), Form::Plain);
    }

    void lineLimitStopsTheNarrowing()
    {
        const QString content = QStringLiteral("Jeden Werktag zuerst dein Pack, dann der Rest des Tages");
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setLineHeight(26);
        layout.setContent(content);
        // The text needs two lines at this width, but one is allowed, so it is cut already.
        // Narrowing would cut off more, so the width stays and the height is one line.
        layout.setLineLimit(1);
        layout.setAvailableWidth(layout.idealWidth(content) * 0.7);
        QCOMPARE(layout.balancedWidth(), layout.availableWidth());
        QCOMPARE(layout.height(), 26.0);
    }

    void unspecifiedWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addRow("none") << -1.0;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void unspecifiedWidth()
    {
        QFETCH(double, width);
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setLineHeight(26);
        layout.setContent(QStringLiteral("Drei Sachen. Ein Tag. Ihr zwei."));
        layout.setAvailableWidth(width);
        QCOMPARE(layout.form(), Form::Plain);
        QVERIFY(std::isfinite(layout.balancedWidth()));
        // With no usable width given, the heading takes the width it has by nature, on one line,
        // and never passes on a negative, infinite or NaN value.
        QCOMPARE(layout.balancedWidth(), layout.naturalWidth());
        QCOMPARE(layout.height(), 26.0);
    }

    void emptyHeading()
    {
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setAvailableWidth(300);
        QCOMPARE(layout.form(), Form::Plain);
        QCOMPARE(layout.balancedWidth(), 300.0);
        QVERIFY(layout.idealWidth(DKBalance::longestJointPiece(QString())) > 0); // "-" is measured
    }

    void announcesOnlyChanges()
    {
        DKBalancedHeadingLayout layout;
        layout.setFont(headingFont());
        layout.setContent(QStringLiteral("Drei Sachen"));
        // Attached after font and content are set, so that the count starts with the first width.
        // Giving the same width or content again must add nothing.
        QSignalSpy results(&layout, &DKBalancedHeadingLayout::resultChanged);
        layout.setAvailableWidth(500);
        QCOMPARE(results.count(), 1);
        layout.setAvailableWidth(500);
        layout.setContent(QStringLiteral("Drei Sachen"));
        QCOMPARE(results.count(), 1);
    }
};

// Fonts and text layout need a GUI application.
QTEST_MAIN(TestBalance)
#include "tst_Balance.moc"
