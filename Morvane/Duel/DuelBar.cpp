/*
 * Turns the duel's state into side order, lookups per side and German status texts, without
 * changing that state. summary() draws on nearly all the rest: it takes the order from sides(),
 * then gathers sentence parts and joins them. Two partner values are kept apart: duel.partner
 * carries name, slot and points, while partner is the day's record with the card. Either can be
 * absent, so each is tested before use.
 */
#include "Morvane/Duel/DuelBar.h"

#include "Morvane/Settings/SickCopy.h"

namespace Morvane {

DuelBar::Sides DuelBar::sides() const
{
    // Only an own slot of b with a partner present swaps the two; alone, the user stands left
    // whatever the slot.
    if (duel.partner && duel.me.slot == PlayerSlot::b)
        return {*duel.partner, duel.me};
    return {duel.me, duel.partner};
}

bool DuelBar::isPartnerSide(const DuelSide &side) const
{
    return partner && side.slot != duel.me.slot;
}

std::optional<Plan> DuelBar::partnerPlan() const
{
    if (!partner)
        return std::nullopt;
    const DayCard::Kind kind = partner->card.kind;
    // Other kinds give nothing even if the card carries a plan. The result can also be empty for
    // these two kinds, when the card has none.
    if (kind != DayCard::Kind::plan && kind != DayCard::Kind::closed)
        return std::nullopt;
    return partner->card.plan;
}

int DuelBar::streakDays(const DuelSide &side) const
{
    if (!streak)
        return 0;
    // The slot decides whose streak is read, so the result does not depend on left or right.
    return int(side.slot == duel.me.slot ? streak->own : streak->partner);
}

QString DuelBar::dayStatus(const std::optional<DayCard> &card, qint64 today)
{
    if (!card)
        return QStringLiteral("heute ") + QString::number(today);
    switch (card->kind) {
    case DayCard::Kind::hidden:
        return QStringLiteral("erst packen");
    case DayCard::Kind::none:
        return QStringLiteral("noch kein Pack");
    case DayCard::Kind::frei:
        return card->sick ? QStringLiteral("krank") : QStringLiteral("heute frei");
    case DayCard::Kind::editable:
    case DayCard::Kind::locked:
    case DayCard::Kind::plan: {
        qsizetype done = 0;
        qsizetype all = 0;
        // A card without a plan keeps both counts at zero and reads "0 von 0".
        if (card->plan) {
            all = card->plan->items.size();
            done = std::count_if(card->plan->items.cbegin(), card->plan->items.cend(),
                                 [](const PlanItem &item) { return item.done; });
        }
        return QString::number(done) + QStringLiteral(" von ") + QString::number(all);
    }
    case DayCard::Kind::closed:
        return QStringLiteral("fertig, heute ") + QString::number(today);
    }
    return {};
}

QString DuelBar::skipText(qint64 n)
{
    // One start has its own wording; 3 gives "3-mal ohne Plan gestartet".
    if (n == 1)
        return QStringLiteral("ohne Plan gestartet");
    return QString::number(n) + QStringLiteral("-mal ohne Plan gestartet");
}

std::optional<QString> DuelBar::unscoredLine(bool inline_) const
{
    if (!duel.unscored)
        return std::nullopt;
    // Stays empty without a partner, and is passed on that way.
    std::optional<QString> partnerName;
    if (duel.partner)
        partnerName = duel.partner->name;
    return SickCopy::unscoredDaysLine(duel.unscored->days, duel.unscored->today,
                                      duel.unscored->partnerSick, partnerName,
                                      inline_ ? SickCopy::Placement::inline_ : SickCopy::Placement::standalone);
}

QString DuelBar::summary() const
{
    QStringList parts;
    const Sides shown = sides();
    if (shown.right) {
        const DuelSide &left = shown.left;
        const DuelSide &right = *shown.right;
        QString week = QStringLiteral("Woche: ") + left.name + u' ' + QString::number(left.week)
            + QStringLiteral(", ") + right.name + u' ' + QString::number(right.week);
        // A tie names no leader: 7 to 5 adds the first name with "führt", 5 to 5 adds nothing.
        if (left.week != right.week) {
            const DuelSide &leader = right.week > left.week ? right : left;
            week += QStringLiteral(", ") + leader.name + QStringLiteral(" führt");
        }
        parts.append(week);
        parts.append(duel.me.name + QStringLiteral(", ") + dayStatus(me, duel.me.today));
        if (duel.partner) {
            const DuelSide &other = *duel.partner;
            // Without a day record only the points of today are told. With one, the card's status
            // is told unless partnerPlan() yields a plan; then no part is added here.
            if (!partner)
                parts.append(other.name + QStringLiteral(" heute ") + QString::number(other.today));
            else if (!partnerPlan())
                parts.append(other.name + QStringLiteral(", ") + dayStatus(partner->card, other.today));
        }
    } else {
        parts.append(QStringLiteral("Woche ") + QString::number(shown.left.week)
                     + QStringLiteral(", heute ") + QString::number(shown.left.today));
    }

    // Wrapping the left side as an optional lets one loop serve both, left first; a missing right
    // side is skipped.
    for (const std::optional<DuelSide> &side : {std::optional<DuelSide>(shown.left), shown.right}) {
        if (!side)
            continue;
        const int days = streakDays(*side);
        if (days > 0) {
            parts.append(side->name + QStringLiteral(" Serie von ") + QString::number(days) + u' '
                         + (days == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen")));
        }
    }
    if (cheer)
        parts.append(QStringLiteral("Volltreffer"));
    if (partnerAllDoneLine) {
        // The line is a sentence of its own; the join adds the full stop.
        QString line = *partnerAllDoneLine;
        while (line.endsWith(u'.'))
            line.chop(1);
        parts.append(line);
    }
    if (const std::optional<QString> unscored = unscoredLine(true))
        parts.append(*unscored);
    if (duel.partner && duel.partner->skips > 0)
        parts.append(duel.partner->name + QStringLiteral(" ist ") + skipText(duel.partner->skips));
    if (duel.dayOff)
        parts.append(QStringLiteral("Heute Feiertag, gemeinsam frei"));
    // The separator goes only between parts, so the last one ends without a full stop.
    return parts.join(QStringLiteral(". "));
}

} // namespace Morvane
