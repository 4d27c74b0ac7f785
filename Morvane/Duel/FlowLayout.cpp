/*
 * One greedy pass finds the corners and the total size together; a placed box is not moved again.
 */
#include "Morvane/Duel/FlowLayout.h"

#include <algorithm>

namespace Morvane {

FlowLayout FlowLayout::arrange(const QList<QSizeF> &boxes, qreal width, qreal spacing)
{
    FlowLayout result;
    result.positions.reserve(boxes.size());
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    qreal widest = 0;
    for (const QSizeF &box : boxes) {
        // An empty row takes any box. With width 100 and spacing 10, two 50-wide boxes wrap: 60 +
        // 50 > 100.
        if (x > 0 && x + box.width() > width) {
            y += rowHeight + spacing;
            rowHeight = 0;
            x = 0;
        }
        result.positions.append(QPointF(x, y));
        x += box.width() + spacing;
        rowHeight = std::max(rowHeight, box.height());
        widest = std::max(widest, x - spacing);
    }
    result.size = QSizeF(widest, y + rowHeight);
    return result;
}

} // namespace Morvane
