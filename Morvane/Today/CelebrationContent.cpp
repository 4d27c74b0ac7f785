/*
 * Turns the score of a tick reply into the content of the celebration sheet, and that content into
 * text for reading out and values for views. The content is plain data: the announcement and the
 * view values are computed from its fields at each read.
 */
#include "CelebrationContent.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Morvane {

std::optional<CelebrationContent> CelebrationContent::dayDone(const DayScore &score, const QString &partnerName,
                                                              const QList<PlanItem> &items)
{
    // Both must hold: the reply carries a day-done part and that part is marked as the first.
    if (!score.dayDone || !score.dayDone->first)
        return std::nullopt;

    CelebrationContent content;
    content.id = u"day-done"_s;
    content.title = score.volltreffer ? u"Volltreffer!"_s : u"Alles geschafft"_s;
    // Exactly one point takes the singular: 1 gives "+1 Punkt", while 0 gives "+0 Punkte" and 5
    // "+5 Punkte".
    content.pointsLine = u"+%1 %2"_s.arg(score.points).arg(score.points == 1 ? u"Punkt"_s : u"Punkte"_s);
    if (score.dayDone->partnerNotified)
        content.partnerLine = partnerName + u" bekommt Bescheid."_s;
    content.showsConfetti = score.volltreffer;
    // Open items are listed too: the sheet offers the proof control only once an item is done.
    for (const PlanItem &item : items) {
        if (!item.proof && !item.proofNote)
            content.proofItemIDs.append(item.id);
    }
    return content;
}

QString CelebrationContent::announcement() const
{
    // Without a partner line the text ends after the points, as in "Alles geschafft. +5 Punkte".
    QStringList parts{title, pointsLine};
    if (partnerLine)
        parts.append(*partnerLine);
    return parts.join(u". "_s);
}

QVariant CelebrationContent::partnerLineValue() const { return WireRecord::toVariant(partnerLine); }

QVariantList CelebrationContent::proofItemIDsValue() const { return WireRecord::toVariantList(proofItemIDs); }

} // namespace Morvane
