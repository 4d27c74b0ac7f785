#pragma once

// The week's agreements (stake, shared task, wish), the stakes still owed and the review of the
// past week, as the day reply carries them; and the answers to the week questions that a plan
// submission sends.

#include "Morvane/Backend/Score.h"
#include "Morvane/Backend/WireRecord.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <array>
#include <optional>

namespace Morvane {

// The three agreements of a week; the plan draft keys its answers by it.
enum class WeekKind { stake, shared, wish };
WireRecord::RawValues<WeekKind> rawValues(WeekKind);
inline constexpr std::array<WeekKind, 3> allWeekKinds{WeekKind::stake, WeekKind::shared, WeekKind::wish};

struct WeekQuestion
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariant text READ qmlText CONSTANT)
    Q_PROPERTY(QString partnerName MEMBER partnerName CONSTANT)

public:
    // propose: the user may propose the agreement; answer: the partner's proposal awaits an answer.
    enum class Kind { propose, answer };
    Q_ENUM(Kind)

    Kind kind = Kind::propose;
    std::optional<QString> text; // the partner's proposal an answer is about
    QString partnerName;

    bool operator==(const WeekQuestion &) const = default;
    static WeekQuestion decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlText() const { return WireRecord::toVariant(text); }
};
WireRecord::RawValues<WeekQuestion::Kind> rawValues(WeekQuestion::Kind);

// The week questions that the next plan submission answers.
struct WeekSetup
{
    Q_GADGET
    Q_PROPERTY(QVariant stake READ qmlStake CONSTANT)
    Q_PROPERTY(QVariant shared READ qmlShared CONSTANT)
    Q_PROPERTY(QVariant wish READ qmlWish CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)

public:
    std::optional<WeekQuestion> stake;
    std::optional<WeekQuestion> shared;
    std::optional<WeekQuestion> wish;

    // No question at all: the plan submission then sends no week part.
    bool isEmpty() const { return !stake && !shared && !wish; }

    bool operator==(const WeekSetup &) const = default;
    static WeekSetup decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlStake() const { return WireRecord::toVariant(stake); }
    QVariant qmlShared() const { return WireRecord::toVariant(shared); }
    QVariant qmlWish() const { return WireRecord::toVariant(wish); }
};

// The stake of the week.
struct Stake
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool mine MEMBER mine CONSTANT)
    Q_PROPERTY(bool accepted MEMBER accepted CONSTANT)
    Q_PROPERTY(QString partnerName MEMBER partnerName CONSTANT)

public:
    qint64 id = 0;
    QString text;
    bool mine = false; // the user proposed it
    bool accepted = false;
    QString partnerName;

    bool operator==(const Stake &) const = default;
    static Stake decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// A stake or shared-task proposal waiting for an answer.
struct PendingProposal
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool mine MEMBER mine CONSTANT)

public:
    QString text;
    bool mine = false; // the user proposed it and the partner is to answer

    bool operator==(const PendingProposal &) const = default;
    static PendingProposal decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// The shared task of the week.
struct SharedTask
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString createdBy MEMBER createdBy CONSTANT)
    Q_PROPERTY(bool me MEMBER me CONSTANT)
    Q_PROPERTY(bool partner MEMBER partner CONSTANT)
    Q_PROPERTY(QString partnerName MEMBER partnerName CONSTANT)
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(qint64 bonus MEMBER bonus CONSTANT)

public:
    qint64 id = 0;
    QString title;
    QString createdBy;
    bool me = false;      // the user has marked it done
    bool partner = false; // the partner has marked it done
    QString partnerName;
    bool completed = false;
    qint64 bonus = 0;

    bool operator==(const SharedTask &) const = default;
    static SharedTask decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// A stake of an earlier week that is still owed.
struct OpenStake
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString weekKey MEMBER weekKey CONSTANT)
    Q_PROPERTY(QString source MEMBER source CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool owedByMe MEMBER owedByMe CONSTANT)
    Q_PROPERTY(QString partnerName MEMBER partnerName CONSTANT)
    Q_PROPERTY(QVariant expiresOn READ qmlExpiresOn CONSTANT)
    Q_PROPERTY(QString expiryWeekday READ expiryWeekday CONSTANT)

public:
    qint64 id = 0;
    QString weekKey;
    QString source; // carried unchanged
    QString text;
    bool owedByMe = false;
    QString partnerName;
    std::optional<QString> expiresOn; // "yyyy-MM-dd", the last day to redeem it

    // German weekday name of `expiresOn`; "Sonntag" for anything that is not a date.
    QString expiryWeekday() const;

    bool operator==(const OpenStake &) const = default;
    static OpenStake decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlExpiresOn() const { return WireRecord::toVariant(expiresOn); }
};

// An item that moved from day to day during the reviewed week.
struct WeekReviewWandered
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 days MEMBER days CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)

public:
    QString title;
    qint64 days = 0; // days it stood in the pack
    bool done = false;

    bool operator==(const WeekReviewWandered &) const = default;
    static WeekReviewWandered decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

struct WeekReviewBestDay
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qint64 points MEMBER points CONSTANT)

public:
    QString name; // the day's name as shown
    qint64 points = 0;

    bool operator==(const WeekReviewBestDay &) const = default;
    static WeekReviewBestDay decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// The duel result of the reviewed week.
struct WeekReviewResult
{
    Q_GADGET
    Q_PROPERTY(Outcome outcome MEMBER outcome CONSTANT)
    Q_PROPERTY(bool decided MEMBER decided CONSTANT)
    Q_PROPERTY(qint64 own MEMBER own CONSTANT)
    Q_PROPERTY(qint64 partner MEMBER partner CONSTANT)
    Q_PROPERTY(QVariant scored READ qmlScored CONSTANT)

public:
    enum class Outcome { me, partner, draw };
    Q_ENUM(Outcome)

    Outcome outcome = Outcome::draw;
    bool decided = false; // false: the figures are the standing so far
    qint64 own = 0;
    qint64 partner = 0;
    std::optional<bool> scored; // false when the week is not scored

    bool operator==(const WeekReviewResult &) const = default;
    static WeekReviewResult decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlScored() const { return WireRecord::toVariant(scored); }
};
WireRecord::RawValues<WeekReviewResult::Outcome> rawValues(WeekReviewResult::Outcome);

// The stake owed after the reviewed week.
struct WeekReviewOwedStake
{
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool owedByMe MEMBER owedByMe CONSTANT)

public:
    QString text;
    bool owedByMe = false;

    bool operator==(const WeekReviewOwedStake &) const = default;
    static WeekReviewOwedStake decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// The review of the past week.
struct WeekReview
{
    Q_GADGET
    Q_PROPERTY(QString weekKey MEMBER weekKey CONSTANT)
    Q_PROPERTY(QVariantList wandered READ qmlWandered CONSTANT)
    Q_PROPERTY(QVariant bestDay READ qmlBestDay CONSTANT)
    Q_PROPERTY(Morvane::Score points MEMBER points CONSTANT)
    Q_PROPERTY(QVariant partnerName READ qmlPartnerName CONSTANT)
    Q_PROPERTY(QVariant result READ qmlResult CONSTANT)
    Q_PROPERTY(QVariant stake READ qmlStake CONSTANT)
    Q_PROPERTY(QVariant stakeCancelled READ qmlStakeCancelled CONSTANT)

public:
    using Wandered = WeekReviewWandered;
    using BestDay = WeekReviewBestDay;
    using Result = WeekReviewResult;
    using OwedStake = WeekReviewOwedStake;

    QString weekKey; // day key of the week's first day
    QList<Wandered> wandered;
    std::optional<BestDay> bestDay;
    Score points;
    std::optional<QString> partnerName;
    std::optional<Result> result;
    std::optional<OwedStake> stake;
    std::optional<bool> stakeCancelled; // true when the week's stake lapses

    bool operator==(const WeekReview &) const = default;
    static WeekReview decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariantList qmlWandered() const { return WireRecord::toVariantList(wandered); }
    QVariant qmlBestDay() const { return WireRecord::toVariant(bestDay); }
    QVariant qmlPartnerName() const { return WireRecord::toVariant(partnerName); }
    QVariant qmlResult() const { return WireRecord::toVariant(result); }
    QVariant qmlStake() const { return WireRecord::toVariant(stake); }
    QVariant qmlStakeCancelled() const { return WireRecord::toVariant(stakeCancelled); }
};

// One answer to a week question, sent with the plan; written, never read.
struct WeekAnswerPayload
{
    QString choice;              // "set", "none", "accept" or "decline"
    std::optional<QString> text; // the proposal, with "set" only

    bool operator==(const WeekAnswerPayload &) const = default;
    QJsonObject encode() const;
};

// The week part of the plan submission; written, never read.
struct WeekPayload
{
    std::optional<WeekAnswerPayload> stake;
    std::optional<WeekAnswerPayload> shared;
    std::optional<WeekAnswerPayload> wish;

    bool operator==(const WeekPayload &) const = default;
    QJsonObject encode() const;
};

} // namespace Morvane
