#pragma once

// The Today screen's texts for views that are handed a record rather than the page's state.
// QML: TodayScreenTexts.reviewCard(review, dayKey).

#include "Morvane/TodayScreen/WeekReviewTexts.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

class TodayScreenTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TodayScreenTexts(QObject *parent = nullptr);

    // `review`: a WeekReview; anything else gives the lines of an empty review.
    Q_INVOKABLE QVariant reviewCard(const QVariant &review, const QString &dayKey) const;
    // The spoken prefix of an item card by slot: "Das Wichtigste", "Zweites", "Drittes".
    Q_INVOKABLE QString spokenPrefix(int slot) const;
};

} // namespace Morvane
