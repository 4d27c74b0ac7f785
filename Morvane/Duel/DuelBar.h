#pragma once

// The texts of the duel bar and its side tiles, worked out from the bar's inputs alone.

#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/Score.h"
#include "Morvane/Backend/TodayResponse.h"

#include <QString>

#include <optional>

namespace Morvane {

struct DuelBar
{
    Duel duel;
    std::optional<Score> streak;
    bool cheer = false;
    std::optional<TodayPartner> partner; // the day's partner record
    std::optional<DayCard> me;           // the user's own card
    std::optional<QString> partnerAllDoneLine;

    struct Sides
    {
        DuelSide left;
        std::optional<DuelSide> right;
    };

    // Slot a stands left whenever there are two players.
    Sides sides() const;
    // Whether `side` is the partner's; never without a partner record.
    bool isPartnerSide(const DuelSide &side) const;
    // The partner's plan while their card shows it.
    std::optional<Plan> partnerPlan() const;
    int streakDays(const DuelSide &side) const;
    // "erst packen", "2 von 3", "fertig, heute 5" …; `today` is the side's points of today.
    static QString dayStatus(const std::optional<DayCard> &card, qint64 today);
    static QString skipText(qint64 n);
    // The days that do not count; `inline_` gives the spoken form.
    std::optional<QString> unscoredLine(bool inline_) const;
    // The whole duel for assistive technologies.
    QString summary() const;
};

} // namespace Morvane
