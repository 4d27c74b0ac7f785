#pragma once

// The Today model's request tickets and the partner's done counts seen per day, and the rule that
// turns two consecutive day replies into a partner signal.

#include "Morvane/Backend/TodayResponse.h"

#include <QHash>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Morvane {

struct PartnerTickGate
{
    Q_GADGET
    Q_PROPERTY(qint64 issued MEMBER issued CONSTANT)
    Q_PROPERTY(qint64 applied MEMBER applied CONSTANT)

public:
    enum class Signal { none, tick, allDone };

    struct Progress
    {
        qint64 done = 0;
        qint64 total = 0;
        bool operator==(const Progress &) const = default;
    };

    // Replies further apart than this raise no signal.
    static constexpr double signalWindowSeconds = 120;

    qint64 issued = 0;              // ticket of the last whole-day request issued
    qint64 applied = 0;             // ticket of the last reply applied
    QHash<QString, qint64> handled; // day key → the partner's done count last seen

    // Nothing without a partner or while the partner's card is hidden.
    static std::optional<Progress> partnerProgress(const TodayResponse &day);
    static Signal signal(const TodayResponse *previous, const TodayResponse &next, double elapsedSeconds);
    // Stores the partner's count for the reply's day and gives a signal only for a rise beyond
    // the count already seen, so a repeated reply raises nothing.
    Signal record(const TodayResponse *previous, const TodayResponse &next, double elapsedSeconds);

    bool operator==(const PartnerTickGate &) const = default;
};

} // namespace Morvane
