/*
 * Breaks a list of sizes into rows, measures them and computes centred positions, all in static
 * functions that need no items. The item around them schedules a polish when its spacing, width or
 * children change, or when a child's implicit size or visibility does. updatePolish then reads the
 * implicit sizes, publishes the layout's own implicit size and places the children. Measuring and
 * placing both break lines through rows, so they agree as long as they get the same sizes and a
 * width that breaks alike.
 */
#include "WrapLayout.h"

#include <algorithm>
#include <limits>

namespace Morvane {

namespace {

double rowWidth(const WrapLayout::Row &row, double spacing)
{
    if (row.isEmpty())
        return 0;
    // Gaps lie only between children: three of width 20 with spacing 5 take 10 + 60 = 70.
    double width = spacing * double(row.size() - 1);
    for (const auto &placed : row)
        width += placed.size.width();
    return width;
}

double rowHeight(const WrapLayout::Row &row)
{
    double height = 0;
    for (const auto &placed : row)
        height = std::max(height, placed.size.height());
    return height;
}

} // namespace

QList<WrapLayout::Row> WrapLayout::rows(const QList<QSizeF> &sizes, double maxWidth, double spacing)
{
    // Starts with one empty row, so an empty input still gives one row and sizeThatFits multiplies
    // the line spacing by 0, not by -1.
    QList<Row> out{Row{}};
    double x = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSizeF size = sizes.at(i);
        // x already includes the gap. With widths of 40, spacing 10 and a maximum of 90, the
        // second child ends at 50 + 40 = 90 and fits; the third would end at 140 and opens a new
        // row.
        if (x > 0 && x + size.width() > maxWidth) {
            out.append(Row{});
            x = 0;
        }
        out.last().append({i, size});
        x += size.width() + spacing;
    }
    return out;
}

QSizeF WrapLayout::sizeThatFits(const QList<QSizeF> &sizes, double maxWidth, double spacing, double lineSpacing)
{
    const QList<Row> all = rows(sizes, maxWidth, spacing);
    double width = 0;
    double height = lineSpacing * double(all.size() - 1);
    for (const Row &row : all) {
        width = std::max(width, rowWidth(row, spacing));
        height += rowHeight(row);
    }
    return {width, height};
}

QList<QPointF> WrapLayout::positions(const QList<QSizeF> &sizes, double width, double spacing, double lineSpacing)
{
    QList<QPointF> out(sizes.size());
    double y = 0;
    for (const Row &row : rows(sizes, width, spacing)) {
        // A row of 70 in a width of 100 starts at 15. A row wider than the bounds starts below 0
        // and sticks out equally on both sides.
        double x = width / 2 - rowWidth(row, spacing) / 2;
        for (const auto &placed : row) {
            out[placed.index] = QPointF(x, y);
            x += placed.size.width() + spacing;
        }
        y += rowHeight(row) + lineSpacing;
    }
    return out;
}

WrapLayout::WrapLayout(QQuickItem *parent) : QQuickItem(parent) {}

void WrapLayout::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    // Only requests a layout, so several changes before the next frame are handled by one
    // updatePolish.
    polish();
}

void WrapLayout::setLineSpacing(double lineSpacing)
{
    if (m_lineSpacing == lineSpacing)
        return;
    m_lineSpacing = lineSpacing;
    Q_EMIT lineSpacingChanged();
    polish();
}

QList<QQuickItem *> WrapLayout::laidOut() const
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : childItems()) {
        // A Repeater is an item of its own, with nothing to show.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            out.append(child);
    }
    return out;
}

void WrapLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange && data.item) {
        // Children are sized from their implicit size, so a change of it, or of visibility, has to
        // lay out again.
        for (auto signal : {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged,
                            &QQuickItem::visibleChanged})
            connect(data.item, signal, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, data);
}

void WrapLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is ignored because the rows depend on width alone; the height that updatePolish
    // itself causes would otherwise ask for another pass.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void WrapLayout::updatePolish()
{
    const QList<QQuickItem *> children = laidOut();
    QList<QSizeF> sizes;
    for (QQuickItem *child : children)
        sizes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));
    // Without a width of its own the layout takes one row.
    const double available = width() > 0 ? width() : std::numeric_limits<double>::infinity();
    const QSizeF fits = sizeThatFits(sizes, available, m_spacing, m_lineSpacing);
    setImplicitSize(fits.width(), fits.height());
    // Centring needs a finite width, so without one the rows are centred within the measured
    // width, not the infinite one used for breaking.
    const double bounds = width() > 0 ? width() : fits.width();
    const QList<QPointF> at = positions(sizes, bounds, m_spacing, m_lineSpacing);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children.at(i)->setPosition(at.at(i));
        children.at(i)->setSize(sizes.at(i));
    }
}

} // namespace Morvane
