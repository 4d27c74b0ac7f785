/*
 * Orders the sides of a duel and formats their scores. The list from sides() feeds weekScore and
 * accessibleLabel, whose week part needs exactly two entries and names them in that order.
 */
#include "Morvane/Planning/DuelLineRules.h"

using namespace Qt::StringLiterals;

namespace Morvane::DuelLineRules {

QList<DuelSide> sides(const Duel &duel)
{
    if (!duel.partner)
        return {duel.me};
    // Swaps only for the exact pair b and a; any other combination keeps the user first.
    if (duel.me.slot == PlayerSlot::b && duel.partner->slot == PlayerSlot::a)
        return {*duel.partner, duel.me};
    return {duel.me, *duel.partner};
}

QString pillText(const DuelSide &side) { return side.name + u' ' + QString::number(side.today); }

QString weekScore(const QList<DuelSide> &sides)
{
    if (sides.size() != 2)
        return {};
    return u"Woche "_s + QString::number(sides[0].week) + u" : "_s + QString::number(sides[1].week);
}

QString accessibleLabel(const QList<DuelSide> &sides)
{
    QStringList parts;
    for (const DuelSide &side : sides)
        parts.append(pillText(side));
    QString label = parts.join(u", "_s);
    if (sides.size() == 2)
        label += u". Woche "_s + QString::number(sides[0].week) + u" zu "_s + QString::number(sides[1].week);
    return label;
}

} // namespace Morvane::DuelLineRules
