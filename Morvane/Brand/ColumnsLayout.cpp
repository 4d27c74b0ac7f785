/*
 * Lays child items out in one row during the scene graph's polish step. Property setters, child
 * changes and width changes only call polish(), so several changes before a frame share one pass.
 * updatePolish then pairs the eligible children with the computed widths, places them, and reports
 * the tallest height as the implicit height.
 */
#include "Morvane/Brand/ColumnsLayout.h"

#include <algorithm>

ColumnsLayout::ColumnsLayout(QQuickItem *parent)
    : QQuickItem(parent)
{
    setImplicitWidth(unproposedWidth);
}

void ColumnsLayout::setSpans(const QList<int> &spans)
{
    if (m_spans == spans)
        return;
    m_spans = spans;
    polish();
    Q_EMIT spansChanged();
}

void ColumnsLayout::setGrid(int grid)
{
    // An unknown number becomes Compact before the comparison, so m_grid holds one of the three
    // classes, and setting 99 on a Compact layout emits nothing.
    const auto value = grid == int(Brand::Layout::WidthClass::Wide)     ? Brand::Layout::WidthClass::Wide
                       : grid == int(Brand::Layout::WidthClass::Medium) ? Brand::Layout::WidthClass::Medium
                                                                        : Brand::Layout::WidthClass::Compact;
    if (m_grid == value)
        return;
    m_grid = value;
    polish();
    Q_EMIT gridChanged();
}

QList<qreal> ColumnsLayout::blockWidths(const QList<int> &spans, Brand::Layout::WidthClass grid, qreal available,
                                        qsizetype childCount)
{
    // Three children with two spans give two widths, which lets updatePolish index the children by
    // the widths without a further check.
    const qsizetype count = std::min(childCount, spans.size());
    QList<qreal> widths;
    widths.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        widths.append(Brand::Layout::spanWidth(spans[i], grid, available));
    return widths;
}

QList<QQuickItem *> ColumnsLayout::laidOutChildren() const
{
    QList<QQuickItem *> result;
    for (QQuickItem *child : childItems()) {
        // QQuickRepeater is a private Qt class, hence the check by class name. Its delegates
        // become siblings of the repeater and are counted on their own.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            result.append(child);
    }
    return result;
}

void ColumnsLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        QQuickItem *child = data.item;
        connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved to another parent would keep scheduling passes here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void ColumnsLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A height change is left out because the row's placement depends on the width alone.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void ColumnsLayout::updatePolish()
{
    const QList<QQuickItem *> children = laidOutChildren();
    const QList<qreal> widths = blockWidths(m_spans, m_grid, width(), children.size());
    const qreal gutter = Brand::Layout::gutter(m_grid);
    qreal x = 0;
    qreal tallest = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        QQuickItem *child = children[i];
        child->setPosition(QPointF(x, 0));
        child->setWidth(widths[i]);
        // Read after setWidth because a child such as wrapped text can change height with its
        // width. A height that settles later comes back through heightChanged.
        tallest = std::max(tallest, child->height());
        x += widths[i] + gutter;
    }
    setImplicitHeight(tallest);
}
