#pragma once

// The one-line duel score: the sides in player order, each pill's text, the week score and the
// spoken summary.

#include "Morvane/Backend/Duel.h"

#include <QList>
#include <QString>

namespace Morvane::DuelLineRules {

// The user alone without a partner; with one, the slot-a side first and the slot-b side second,
// whichever of them is the user.
QList<DuelSide> sides(const Duel &duel);

// "Anna 3": the name and today's points, digits without grouping.
QString pillText(const DuelSide &side);
// "Woche 12 : 9", only for two sides; empty otherwise.
QString weekScore(const QList<DuelSide> &sides);
// "Anna 3, Ben 2. Woche 12 zu 9", or "Anna 3" alone.
QString accessibleLabel(const QList<DuelSide> &sides);

} // namespace Morvane::DuelLineRules
