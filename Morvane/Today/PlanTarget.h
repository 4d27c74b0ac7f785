#pragma once

#include "Morvane/Backend/WeekAgreements.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

namespace Morvane {

// The first thing the plan draft still lacks; the plan views key their shake counters and their
// focus by it.
struct PlanTarget
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(int slot MEMBER slot CONSTANT)
    Q_PROPERTY(Morvane::WeekKind week MEMBER week CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    enum class Kind {
        main,  // no main title is filled; `slot` is 0
        stale, // the slot holds a long-open task that awaits a decision
        week,  // the week question of `week` is unanswered
    };
    Q_ENUM(Kind)

    Kind kind = Kind::main;
    int slot = 0;                    // main and stale
    WeekKind week = WeekKind::stake; // week

    static PlanTarget mainSlot(int slot) { return {Kind::main, slot, WeekKind::stake}; }
    static PlanTarget staleSlot(int slot) { return {Kind::stale, slot, WeekKind::stake}; }
    static PlanTarget weekKind(WeekKind kind) { return {Kind::week, 0, kind}; }

    // A text that names the target, for views that key by it: "main:0", "stale:2", "week:wish".
    QString key() const;

    bool operator==(const PlanTarget &) const = default;
};

inline size_t qHash(const PlanTarget &target, size_t seed = 0)
{
    return qHashMulti(seed, int(target.kind), target.slot, int(target.week));
}

// The state of one week question as its row shows it.
struct WeekAnswerState
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    enum class Kind {
        open,     // asked and not yet answered
        skipped,  // an own proposal answered with "none"
        declined, // the partner's proposal declined
        proposed, // the own proposal, `text` trimmed
        accepted, // the partner's proposal, `text` its wording (empty when the question has none)
    };
    Q_ENUM(Kind)

    Kind kind = Kind::open;
    QString text; // proposed and accepted

    bool operator==(const WeekAnswerState &) const = default;
};

} // namespace Morvane
