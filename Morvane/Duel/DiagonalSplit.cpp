/*
 * Outlines the left part as a closed four-corner path.
 */
#include "Morvane/Duel/DiagonalSplit.h"

namespace Morvane {

QPainterPath diagonalSplit(const QRectF &rect)
{
    constexpr double tan12 = 0.2125565616700221;
    // Half the lean, so the edge crosses the centre: height 100 gives about 10.6.
    const double d = rect.height() * tan12 / 2;
    const double middle = rect.center().x();
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(middle + d, rect.top());
    path.lineTo(middle - d, rect.bottom());
    path.lineTo(rect.bottomLeft());
    path.closeSubpath();
    return path;
}

} // namespace Morvane
