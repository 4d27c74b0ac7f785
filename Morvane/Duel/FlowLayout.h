#pragma once

// Places boxes left to right in rows, starting a new row when the next box would pass the width.

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <limits>

namespace Morvane {

struct FlowLayout
{
    QList<QPointF> positions; // the top-left corner of each box, in order
    QSizeF size;              // the widest row and the bottom of the last row

    // `width` is the width on offer; infinity when none is. A box wider than the width stands
    // alone in its row and is not shrunk, so `size` can be wider than `width`.
    static FlowLayout arrange(const QList<QSizeF> &boxes, qreal width, qreal spacing);

    static constexpr qreal unlimited = std::numeric_limits<qreal>::infinity();
};

} // namespace Morvane
