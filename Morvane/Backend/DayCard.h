#pragma once

// One player's day as the backend sends it: the card, its pack and the pack's items.

#include "Morvane/Backend/WireRecord.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Morvane {

// One item of a pack, identified by `id`.
struct PlanItem
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)
    Q_PROPERTY(QVariant joker READ qmlJoker CONSTANT)
    Q_PROPERTY(QVariant proof READ qmlProof CONSTANT)
    Q_PROPERTY(QVariant proofRequested READ qmlProofRequested CONSTANT)
    Q_PROPERTY(QVariant proofNote READ qmlProofNote CONSTANT)
    Q_PROPERTY(QVariant carriedDay READ qmlCarriedDay CONSTANT)

public:
    qint64 id = 0;
    QString title;
    bool done = false;
    std::optional<bool> joker;          // part of the week's joker swap
    std::optional<QString> proof;       // server path of the proof photo
    std::optional<bool> proofRequested; // the partner asked for a proof
    std::optional<QString> proofNote;
    std::optional<qint64> carriedDay; // days carried from earlier packs

    bool operator==(const PlanItem &) const = default;
    static PlanItem decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlJoker() const { return WireRecord::toVariant(joker); }
    QVariant qmlProof() const { return WireRecord::toVariant(proof); }
    QVariant qmlProofRequested() const { return WireRecord::toVariant(proofRequested); }
    QVariant qmlProofNote() const { return WireRecord::toVariant(proofNote); }
    QVariant qmlCarriedDay() const { return WireRecord::toVariant(carriedDay); }
};

// A pack.
struct Plan
{
    Q_GADGET
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(bool frei MEMBER frei CONSTANT)
    Q_PROPERTY(QVariant submittedAt READ qmlSubmittedAt CONSTANT)
    Q_PROPERTY(QVariantList items READ qmlItems CONSTANT)

public:
    QString dayKey;
    bool frei = false; // the pack marks a day off
    std::optional<QDateTime> submittedAt;
    QList<PlanItem> items; // pack order, first item first

    bool operator==(const Plan &) const = default;
    static Plan decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlSubmittedAt() const { return WireRecord::toVariant(submittedAt); }
    QVariantList qmlItems() const { return WireRecord::toVariantList(items); }
};

// The score of a closed day.
struct ClosedDay
{
    Q_GADGET
    Q_PROPERTY(qint64 points MEMBER points CONSTANT)
    Q_PROPERTY(bool volltreffer MEMBER volltreffer CONSTANT)

public:
    qint64 points = 0;
    bool volltreffer = false;

    bool operator==(const ClosedDay &) const = default;
    static ClosedDay decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// Present while a player is reported sick.
struct SickMark
{
    Q_GADGET
    Q_PROPERTY(QString since MEMBER since CONSTANT)

public:
    QString since; // day key of the first sick day

    bool operator==(const SickMark &) const = default;
    static SickMark decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// One player's day: the user's own (`TodayResponse::state`) or the partner's.
struct DayCard
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariant plan READ qmlPlan CONSTANT)
    Q_PROPERTY(QVariant editUntil READ qmlEditUntil CONSTANT)
    Q_PROPERTY(QVariant editUntilAt READ qmlEditUntilAt CONSTANT)
    Q_PROPERTY(QVariant closed READ qmlClosed CONSTANT)
    Q_PROPERTY(QVariant sick READ qmlSick CONSTANT)

public:
    enum class Kind {
        hidden,   // partner's card: the pack is not shown
        none,     // no pack yet
        frei,     // the day is taken off
        editable, // the pack stands and may change until `editUntilAt`
        locked,   // the pack stands for good; a joker may still swap an open item
        plan,     // partner's card: the pack is shown
        closed,   // the day is closed; `closed` holds its score
    };
    Q_ENUM(Kind)

    Kind kind = Kind::none;
    std::optional<Plan> plan;
    std::optional<QString> editUntil; // display text of the edit window's end
    std::optional<QDateTime> editUntilAt;
    std::optional<ClosedDay> closed;
    std::optional<SickMark> sick;

    bool operator==(const DayCard &) const = default;
    static DayCard decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlPlan() const { return WireRecord::toVariant(plan); }
    QVariant qmlEditUntil() const { return WireRecord::toVariant(editUntil); }
    QVariant qmlEditUntilAt() const { return WireRecord::toVariant(editUntilAt); }
    QVariant qmlClosed() const { return WireRecord::toVariant(closed); }
    QVariant qmlSick() const { return WireRecord::toVariant(sick); }
};
WireRecord::RawValues<DayCard::Kind> rawValues(DayCard::Kind);

} // namespace Morvane
