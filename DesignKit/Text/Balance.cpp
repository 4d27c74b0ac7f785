/*
 * Chooses how a heading breaks and how wide it should be so that its lines come out even. Setters
 * store an input and call update(), which measures three forms of the text: unhyphenated, with
 * soft hyphens at word joints, and with soft hyphens at syllables. The strictest form that costs
 * no extra height and whose longest piece fits is taken. An unhyphenated heading is then narrowed
 * by bisection to about the smallest width that keeps its height; hyphenated ones keep the full
 * width.
 */
#include "DesignKit/Text/Balance.h"

#include "DesignKit/Text/Hyphenation.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace DesignKit {

namespace {

constexpr QChar wordJoiner(0x2060);
constexpr QChar softHyphen(0x00AD);
// QTextLayout keeps widths in 26.6 fixed point: a larger width would overflow.
constexpr double widestLine = 1e6;

qsizetype characterCount(const QString &text)
{
    // Counts graphemes, so a letter with a combining accent is one character, not two.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1 && finder.position() > 0)
        ++count;
    return count;
}

QString longestPiece(const QStringList &pieces, const QString &fallback)
{
    QString best;
    qsizetype bestCount = -1;
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype count = characterCount(piece);
        // Strictly greater, so the first of equally long pieces wins. Length is counted in
        // characters, not in drawn width.
        if (count > bestCount) {
            best = piece;
            bestCount = count;
        }
    }
    return bestCount < 0 ? fallback : best;
}

QStringList splitWhere(const QString &text, bool (*separator)(QChar))
{
    QStringList pieces;
    QString current;
    for (const QChar c : text) {
        if (separator(c)) {
            pieces.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // Separators side by side produce empty pieces, which longestPiece() skips.
    pieces.append(current);
    return pieces;
}

} // namespace

double DKBalance::width(double available, double minWidth, std::optional<double> maxHeight, bool hyphenated,
                        const std::function<double(double)> &height)
{
    const double a = available;
    if (hyphenated || !std::isfinite(a))
        return a;
    // Written as a negation so that a NaN minimum also returns the full width.
    if (!(minWidth < a))
        return a;
    const double u = height(a);
    // When a line limit cuts the text, the full height exceeds the limited one and the width stays
    // as it is. With 24 per line, three lines and a limit of two, 72 is above 48.
    if (maxHeight && u > *maxHeight)
        return a;
    const double oneLine = height(std::numeric_limits<double>::max());
    // Unlimited width saves no height, so there is no wrapping to even out.
    if (!(oneLine < u))
        return a;
    double lo = a / 2;
    if (lo <= minWidth)
        lo = minWidth;
    double hi = a;
    if (hi - lo < 1)
        return a;
    // The height at hi always equals u, so the result never adds a line. With a = 400, a minimum
    // of 120 and two lines holding down to 290, lo starts at 200; 300 fits, 250, 275 and 287.5 do
    // not, 293.75 and 290.625 do, and 290.625 is returned once the gap is below 1.
    while (hi - lo >= 1) {
        const double mid = (hi + lo) / 2;
        if (height(mid) == u)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

bool DKBalance::prefersStrict(double strictHeight, double relaxedHeight, double longestWord, double available)
{
    return strictHeight <= relaxedHeight && longestWord <= available;
}

QString DKBalance::unbreakableHyphens(const QString &text)
{
    QString result = text;
    // The word joiner forbids a break after the hyphen, so "E-Mail" stays on one line.
    result.replace(u'-', QString(u'-') + wordJoiner);
    return result;
}

QString DKBalance::longestWord(const QString &text)
{
    const QStringList pieces = splitWhere(text, [](QChar c) { return c.isSpace(); });
    return unbreakableHyphens(longestPiece(pieces, text));
}

QString DKBalance::longestJointPiece(const QString &text)
{
    QString hyphenated = DKHyphenation::softHyphenated(text, QLocale(QLocale::German, QLocale::Germany),
                                                       DKHyphenation::Level::Joints);
    // A real hyphen also allows a break, so a split point is added after it and the hyphen stays
    // with the piece before it. The hyphen appended below makes room for the one drawn at a soft
    // break.
    hyphenated.replace(u'-', QString(u'-') + softHyphen);
    const QStringList pieces = splitWhere(hyphenated, [](QChar c) { return c.isSpace() || c == softHyphen; });
    return longestPiece(pieces, text) + u'-';
}

// ---- Layout ---------------------------------------------------------------------------------

DKBalancedHeadingLayout::DKBalancedHeadingLayout(QObject *parent)
    : QObject(parent)
{
    rebuildTexts();
    update();
}

void DKBalancedHeadingLayout::setContent(const QString &value)
{
    if (m_content == value)
        return;
    m_content = value;
    // Rebuilt before the signal: a slot that sets another input runs update(), which must already
    // measure the new text.
    rebuildTexts();
    Q_EMIT inputChanged();
    update();
}

void DKBalancedHeadingLayout::setLineLimit(int value)
{
    value = std::max(0, value);
    if (m_lineLimit == value)
        return;
    m_lineLimit = value;
    Q_EMIT inputChanged();
    update();
}

void DKBalancedHeadingLayout::setFont(const QFont &value)
{
    if (m_font == value)
        return;
    m_font = value;
    Q_EMIT inputChanged();
    update();
}

void DKBalancedHeadingLayout::setLineHeight(double value)
{
    if (!std::isfinite(value) || value < 0)
        value = 0;
    if (m_lineHeight == value)
        return;
    m_lineHeight = value;
    Q_EMIT inputChanged();
    update();
}

void DKBalancedHeadingLayout::setAvailableWidth(double value)
{
    // Any unusable width becomes -1, the mark for "none proposed" that update() tests.
    if (!std::isfinite(value) || value < 0)
        value = -1;
    if (m_availableWidth == value)
        return;
    m_availableWidth = value;
    Q_EMIT inputChanged();
    update();
}

void DKBalancedHeadingLayout::rebuildTexts()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    m_texts[Plain] = DKBalance::unbreakableHyphens(m_content);
    m_texts[Joints] = DKHyphenation::softHyphenated(m_content, german, DKHyphenation::Level::Joints);
    m_texts[Syllables] = DKHyphenation::softHyphenated(m_content, german, DKHyphenation::Level::Syllables);
    m_longestWord = DKBalance::longestWord(m_content);
    m_longestJointPiece = DKBalance::longestJointPiece(m_content);
}

double DKBalancedHeadingLayout::measureHeight(Form form, std::optional<double> width, bool limited) const
{
    QString text = m_texts[form];
    // QTextLayout lays out a single paragraph, in which a line separator forces a break.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double lineWidth = width ? std::clamp(*width, 0.0, widestLine) : widestLine;
    int lines = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        ++lines;
        if (limited && m_lineLimit > 0 && lines >= m_lineLimit)
            break;
    }
    layout.endLayout();
    const double lineHeight = m_lineHeight > 0 ? m_lineHeight : QFontMetricsF(m_font).lineSpacing();
    return std::max(lines, 1) * lineHeight;
}

double DKBalancedHeadingLayout::idealWidth(const QString &text) const
{
    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

void DKBalancedHeadingLayout::update()
{
    // Announced apart from the result: a heading without a width of its own takes this one, and
    // its width must not wait on the result it feeds.
    double natural = 0;
    for (const QString &line : m_texts[Plain].split(u'\n'))
        natural = std::max(natural, idealWidth(line));
    // Stored before it is announced: a slot may call setAvailableWidth(), which re-enters
    // update(). The inner call finds the value unchanged, and the outer one reads the new
    // available width afterwards.
    if (natural != m_naturalWidth) {
        m_naturalWidth = natural;
        Q_EMIT naturalWidthChanged();
    }

    Form form = Plain;
    double width = 0;
    double height = 0;
    if (m_availableWidth < 0) {
        // No width proposed: the plain form at its own size.
        width = natural;
        height = measureHeight(Plain, std::nullopt, true);
    } else {
        const double x = m_availableWidth;
        const double w6 = idealWidth(m_longestWord);
        const double h0 = measureHeight(Plain, x, false);
        const double h1 = measureHeight(Joints, x, false);
        const double h2 = measureHeight(Syllables, x, false);
        const double w7 = idealWidth(m_longestJointPiece);
        // The syllable form is the yardstick. With heights 96, 72 and 72 for plain, joints and
        // syllables, plain loses a line and joints is taken if its longest piece fits.
        if (DKBalance::prefersStrict(h0, h2, w6, x))
            form = Plain;
        else if (DKBalance::prefersStrict(h1, h2, w7, x))
            form = Joints;
        else
            form = Syllables;
        const double candidate = measureHeight(form, x, true);
        const double probe = measureHeight(form, x, false);
        // A limit is passed on only when it really cuts lines off; otherwise both heights are
        // equal and balancing may go ahead.
        const std::optional<double> maxHeight = candidate < probe ? std::optional<double>(candidate) : std::nullopt;
        width = DKBalance::width(x, form == Plain ? w6 : 0, maxHeight, form != Plain,
                                 [&](double w) { return measureHeight(form, w, false); });
        height = measureHeight(form, width, true);
    }
    if (form == m_form && width == m_balancedWidth && height == m_height)
        return;
    m_form = form;
    m_balancedWidth = width;
    m_height = height;
    Q_EMIT resultChanged();
}

} // namespace DesignKit
