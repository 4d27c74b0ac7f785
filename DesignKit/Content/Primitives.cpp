/*
 * Derives the fonts, sizes and colours of kickers, emphasis and accent icons, and lays out and
 * paints emphasised text. The text item holds one QTextLayout, which relayout rebuilds when the
 * text, the font or the item's width changes. Line count, bars and painting all read that layout,
 * so what QML is told matches what is drawn. A colour change only repaints.
 */
#include "DesignKit/Content/Primitives.h"

#include "DesignKit/Foundation/TokenColors.h"

#include <QPainter>
#include <QTextLine>

#include <cmath>
#include <limits>

namespace DesignKit {

namespace {

double finitePositiveScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

} // namespace

// ---- DKPrimitives -----------------------------------------------------------------------------------

QFont DKPrimitives::kickerFont(const QFont &roleFont)
{
    QFont font = roleFont;
    // Letter spacing can also be a percentage, which cannot be added to points, so it is dropped
    // and counts as 0. An absolute tracking of 0.5 gives 1.54, a percentage gives 1.04.
    const double tracking = font.letterSpacingType() == QFont::AbsoluteSpacing ? font.letterSpacing() : 0;
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking + kickerTracking);
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont DKPrimitives::emphasisFont(const QFont &roleFont)
{
    QFont font = roleFont;
    // A style name would pin the face and win over the weight.
    font.setStyleName(QString());
    font.setWeight(QFont::Bold);
    return font;
}

double DKPrimitives::accentDiameter(double textScale)
{
    return 32 * finitePositiveScale(textScale);
}

double DKPrimitives::accentGlyphSize(double textScale)
{
    // Stays half the circle's diameter: at scale 1.5, 24 in 48.
    return 16 * finitePositiveScale(textScale);
}

const DesignTokens::ColorToken &DKPrimitives::accentGlyphColor(bool onAccent)
{
    return onAccent ? DesignTokens::Palette::accent : DesignTokens::Palette::accentInk;
}

const DesignTokens::ColorToken &DKPrimitives::accentCircleColor(bool onAccent)
{
    return onAccent ? DesignTokens::Palette::accentInk : DesignTokens::Palette::accent;
}

QString DKPrimitives::glyphColor(bool onAccent) const
{
    return DKPalette::name(&accentGlyphColor(onAccent));
}

QString DKPrimitives::circleColor(bool onAccent) const
{
    return DKPalette::name(&accentCircleColor(onAccent));
}

// ---- DKEmphasisRenderer -----------------------------------------------------------------------------

QList<QRectF> DKEmphasisRenderer::bars(const QTextLayout &layout)
{
    QList<QRectF> result;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The line's y is the top of its box. With y 0, ascent 12 and descent 4 the bottom is 16,
        // so the bar covers 13 to 16.
        const double baseline = line.y() + line.ascent();
        const double bottom = baseline + line.descent();
        // The natural width is the text's own; the width set on the line can be the huge one of an
        // unwrapped layout.
        result.append(QRectF(line.x(), bottom - barHeight, line.naturalTextWidth(), barHeight));
    }
    return result;
}

// ---- DKEmphasisText ---------------------------------------------------------------------------------

DKEmphasisText::DKEmphasisText(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    relayout();
}

DKEmphasisText::~DKEmphasisText() = default;

void DKEmphasisText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    relayout();
}

void DKEmphasisText::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    relayout();
}

void DKEmphasisText::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void DKEmphasisText::setBarColor(const QColor &color)
{
    if (m_barColor == color)
        return;
    m_barColor = color;
    Q_EMIT barColorChanged();
    update();
}

int DKEmphasisText::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 0;
}

QList<QRectF> DKEmphasisText::bars() const
{
    return m_layout ? DKEmphasisRenderer::bars(*m_layout) : QList<QRectF>();
}

void DKEmphasisText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Line breaks depend on the width alone, and relayout itself can change the height through the
    // implicit height.
    if (newGeometry.width() != oldGeometry.width())
        relayout();
}

void DKEmphasisText::relayout()
{
    const auto layOut = [this](double lineWidth) {
        auto layout = std::make_unique<QTextLayout>(m_text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        double y = 0;
        // createLine would give even an empty text one line. Skipping it leaves no lines, no bars
        // and an implicit size of 0.
        if (!m_text.isEmpty()) {
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                // The width decides which characters the line takes, so it is set before the
                // height is read and the next line is created.
                line.setLineWidth(lineWidth);
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
        }
        layout->endLayout();
        return layout;
    };

    // On one line the text takes its natural width; in a narrower item it wraps.
    constexpr double unlimited = 1e9;
    const auto single = layOut(unlimited);
    const double naturalWidth = single->lineCount() > 0 ? single->lineAt(0).naturalTextWidth() : 0;
    // Rounded up so that an item at its implicit width does not wrap: 80.3 becomes 81. The call
    // can resize the item and re-enter relayout through geometryChange, so width() is read only
    // afterwards.
    setImplicitWidth(std::ceil(naturalWidth));
    // A width of 0 counts as not yet set. Text 200 wide wraps in an item of 120 and stays on one
    // line in one of 240.
    const bool wraps = width() > 0 && width() < naturalWidth;
    m_layout = wraps ? layOut(width()) : layOut(unlimited);
    setImplicitHeight(std::ceil(m_layout->boundingRect().height()));
    Q_EMIT layoutChanged();
    update();
}

void DKEmphasisText::paint(QPainter *painter)
{
    if (!m_layout || m_layout->lineCount() == 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Filled before the text is drawn, since the other order would lay the bars over the
    // descenders.
    for (const QRectF &bar : DKEmphasisRenderer::bars(*m_layout))
        painter->fillRect(bar, m_barColor);
    painter->setPen(m_color);
    m_layout->draw(painter, QPointF(0, 0));
}

} // namespace DesignKit
