#pragma once

// The weekly review's texts: whether today ends the reviewed week, the result headline, the
// stake line and the lines of the review card, top to bottom.

#include "Morvane/Backend/WeekAgreements.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Morvane::WeekReviewTexts {

// True when `dayKey` is exactly six days after `weekKey` (both "yyyy-MM-dd").
bool isFullWeek(const QString &weekKey, const QString &dayKey);
// How the week's duel ended or stands; none without a result or a partner name.
std::optional<QString> headline(const WeekReview &review, bool fullWeek);
// Who owes whom the stake, or that it lapses; none without a stake.
std::optional<QString> stakeLine(const WeekReview &review);

} // namespace Morvane::WeekReviewTexts

namespace Morvane {

// The review card's lines as the card shows them. Plain texts except `bestDayLine`, which is
// rich text built from escaped pieces.
struct ReviewCardContent
{
    Q_GADGET
    QML_VALUE_TYPE(reviewCardContent)
    Q_PROPERTY(QVariant resultLine READ resultLineValue CONSTANT)
    Q_PROPERTY(QVariant stakeLine READ stakeLineValue CONSTANT)
    Q_PROPERTY(QStringList wanderedLines MEMBER wanderedLines CONSTANT)
    Q_PROPERTY(QVariant bestDayLine READ bestDayLineValue CONSTANT)
    Q_PROPERTY(QVariant pointsLine READ pointsLineValue CONSTANT)

public:
    std::optional<QString> resultLine; // absent: no result block (and no stake line)
    std::optional<QString> stakeLine;
    QStringList wanderedLines;          // empty: "Kein Punkt ist diese Woche gewandert."
    std::optional<QString> bestDayLine; // rich text
    std::optional<QString> pointsLine;

    bool operator==(const ReviewCardContent &) const = default;

    static ReviewCardContent make(const WeekReview &review, const QString &dayKey);

    QVariant resultLineValue() const;
    QVariant stakeLineValue() const;
    QVariant bestDayLineValue() const;
    QVariant pointsLineValue() const;
};

} // namespace Morvane
