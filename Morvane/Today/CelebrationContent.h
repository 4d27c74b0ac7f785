#pragma once

// One day-done celebration, as the sheet over all tabs shows it.

#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace Morvane {

struct CelebrationContent
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString pointsLine MEMBER pointsLine CONSTANT)
    Q_PROPERTY(QVariant partnerLine READ partnerLineValue CONSTANT)
    Q_PROPERTY(bool showsConfetti MEMBER showsConfetti CONSTANT)
    Q_PROPERTY(QVariantList proofItemIDs READ proofItemIDsValue CONSTANT)
    Q_PROPERTY(QString announcement READ announcement CONSTANT)

public:
    // Every celebration has this identity, so one that arrives while another is shown replaces
    // its content without replaying the sheet.
    QString id;
    QString title;
    QString pointsLine;
    std::optional<QString> partnerLine; // absent when the partner is not told
    bool showsConfetti = false;
    QList<qint64> proofItemIDs; // items to offer proofs for, in plan order

    bool operator==(const CelebrationContent &) const = default;

    // The celebration of a tick reply, or nothing unless the reply completes the day for the
    // first time. `partnerName` goes before " bekommt Bescheid."; `items` are the user's own plan
    // items of the day, of which those without proof photo and note are offered proofs.
    static std::optional<CelebrationContent> dayDone(const DayScore &score, const QString &partnerName,
                                                     const QList<PlanItem> &items);

    // Title, points line and partner line joined by ". ", read out when the sheet appears.
    QString announcement() const;

    // For views: null when absent; the ids as numbers.
    QVariant partnerLineValue() const;
    QVariantList proofItemIDsValue() const;
};

} // namespace Morvane
