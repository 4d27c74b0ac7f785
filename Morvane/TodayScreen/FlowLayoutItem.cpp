/*
 * Places the visible children of a Qt Quick item in wrapping rows. A changed spacing, width, child
 * size or child visibility only calls polish(), so several changes before a frame end in one
 * updatePolish() pass. That pass gathers the children's implicit sizes, lets FlowLayout::arrange
 * compute the rows and writes positions, sizes and the item's own implicit size back.
 */
#include "Morvane/TodayScreen/FlowLayoutItem.h"

#include "Morvane/Duel/FlowLayout.h"

#include <algorithm>

namespace Morvane {

FlowLayoutItem::FlowLayoutItem(QQuickItem *parent) : QQuickItem(parent) {}

void FlowLayoutItem::setSpacing(qreal spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    polish();
    Q_EMIT spacingChanged();
}

void FlowLayoutItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        QQuickItem *child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Cuts all connections from the leaving child, so its later changes no longer schedule a
        // pass here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayoutItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The arrangement depends on the width alone, so a new height, often the result of the
    // implicit size set below, schedules no further pass.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayoutItem::updatePolish()
{
    QList<QQuickItem *> children;
    QList<QSizeF> boxes;
    for (QQuickItem *child : childItems()) {
        // A Repeater is a child item beside the delegates it creates and must not take a place in
        // a row.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        children.append(child);
        boxes.append(QSizeF(child->implicitWidth(), child->implicitHeight()));
    }
    // Without a width of its own the layout is as wide as one row of everything.
    const qreal available = widthValid() ? width() : FlowLayout::unlimited;
    const FlowLayout flow = FlowLayout::arrange(boxes, available, m_spacing);
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->setPosition(flow.positions[i]);
        // A child wider than the layout keeps its row to itself and ends at the edge, never
        // outside the card.
        children[i]->setSize(QSizeF(std::min(boxes[i].width(), available), boxes[i].height()));
    }
    setImplicitSize(flow.size.width(), flow.size.height());
}

} // namespace Morvane
