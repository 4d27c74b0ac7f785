#pragma once

// The diagonal that splits a duel background between the two players.

#include <QPainterPath>
#include <QRectF>

namespace Morvane {

// The left player's part of `rect`: its right edge leans 12 degrees from the vertical, the top
// end further right.
QPainterPath diagonalSplit(const QRectF &rect);

} // namespace Morvane
