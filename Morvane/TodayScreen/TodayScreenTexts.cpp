/*
 * Gives QML the finished review card for a record it holds and an item card's spoken rank, with no
 * state kept between calls.
 */
#include "Morvane/TodayScreen/TodayScreenTexts.h"

using namespace Qt::StringLiterals;

namespace Morvane {

TodayScreenTexts::TodayScreenTexts(QObject *parent)
    : QObject(parent)
{
}

QVariant TodayScreenTexts::reviewCard(const QVariant &review, const QString &dayKey) const
{
    return QVariant::fromValue(ReviewCardContent::make(review.value<WeekReview>(), dayKey));
}

QString TodayScreenTexts::spokenPrefix(int slot) const
{
    switch (slot) {
    case 0: return u"Das Wichtigste"_s;
    case 1: return u"Zweites"_s;
    // Any slot but 0 and 1 lands here, negative ones included.
    default: return u"Drittes"_s;
    }
}

} // namespace Morvane
