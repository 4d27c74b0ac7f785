/*
 * Plain value records that take one decoded day reply from the backend through to QML.
 * TodayResponse is the root and holds the other records by value, in a std::optional or in a list,
 * so they are declared before it. JSON enters through the static decode functions and leaves
 * through encode. QML reads the same members as constant properties, where the optional and list
 * members go through a qml getter that wraps them for the meta-object system. The properties have
 * no change signal, so a new reply has to replace the whole value.
 */
#pragma once

// The whole day of the two partners as the backend sends it, and the records it is made of.

#include "Morvane/Backend/DayCard.h"
#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/Score.h"
#include "Morvane/Backend/WeekAgreements.h"
#include "Morvane/Backend/WireRecord.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane {

// The signed-in user.
struct TodayMe
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it stays copyable.
    // The macro ends in private access, which is why `public:` must follow the properties.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(Morvane::PlayerSlot slot MEMBER slot CONSTANT)
    Q_PROPERTY(QVariant photo READ qmlPhoto CONSTANT)
    Q_PROPERTY(QVariant blob READ qmlBlob CONSTANT)

public:
    qint64 id = 0;
    QString name;
    // Starts as a, while TodayPartner starts as b, so two default-built records name different
    // slots.
    PlayerSlot slot = PlayerSlot::a;
    std::optional<QString> photo; // server path
    std::optional<QString> blob;  // server path of the blob avatar

    // The defaulted comparison takes in new members by itself; decode, encode and the property
    // list have to be extended by hand.
    bool operator==(const TodayMe &) const = default;
    static TodayMe decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    // QML cannot read a std::optional, so the property goes through this getter. How an empty
    // value looks to QML is settled in WireRecord::toVariant for all such getters.
    QVariant qmlPhoto() const { return WireRecord::toVariant(photo); }
    QVariant qmlBlob() const { return WireRecord::toVariant(blob); }
};

// The other player together with their card. The user's own card is not in TodayMe but in
// TodayResponse::state, so code that handles both cards reads them from different levels.
struct TodayPartner
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(Morvane::PlayerSlot slot MEMBER slot CONSTANT)
    Q_PROPERTY(QVariant photo READ qmlPhoto CONSTANT)
    Q_PROPERTY(Morvane::DayCard card MEMBER card CONSTANT)

public:
    QString name;
    PlayerSlot slot = PlayerSlot::b;
    std::optional<QString> photo;
    DayCard card;

    bool operator==(const TodayPartner &) const = default;
    static TodayPartner decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlPhoto() const { return WireRecord::toVariant(photo); }
};

// One of yesterday's items, identified by `id` (the id of the pack item).
struct CatchUpItem
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool done MEMBER done CONSTANT)
    Q_PROPERTY(bool unticked MEMBER unticked CONSTANT)
    Q_PROPERTY(QVariant doneSource READ qmlDoneSource CONSTANT)
    Q_PROPERTY(QVariant carriedDay READ qmlCarriedDay CONSTANT)

public:
    qint64 id = 0;
    QString title;
    // The type does not tie this flag to `unticked`; it admits every combination of the two.
    bool done = false;
    bool unticked = false;              // the user took a tick back: no automatic tick
    std::optional<QString> doneSource; // "reminders" or "tembro"; other texts carry no source
    // Empty and 0 are different values here, and equality keeps them apart.
    std::optional<qint64> carriedDay;

    bool operator==(const CatchUpItem &) const = default;
    static CatchUpItem decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlDoneSource() const { return WireRecord::toVariant(doneSource); }
    QVariant qmlCarriedDay() const { return WireRecord::toVariant(carriedDay); }
};

// Yesterday's items that can still be ticked.
struct CatchUp
{
    Q_GADGET
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(QDateTime deadline MEMBER deadline CONSTANT)
    Q_PROPERTY(QVariantList items READ qmlItems CONSTANT)

public:
    using Item = CatchUpItem;

    QString dayKey;
    // Invalid in a default-built record, so check isValid() before comparing it with a clock.
    QDateTime deadline; // yesterday counts until the pack is set, at the latest until then
    // Order counts: the same items in another sequence make two CatchUp values unequal.
    QList<Item> items;

    bool operator==(const CatchUp &) const = default;
    static CatchUp decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    // Returns a list by value on each read, so QML code that loops over it does well to keep it in
    // a local variable.
    QVariantList qmlItems() const { return WireRecord::toVariantList(items); }
};

// A hint that the planning form shows.
struct StuckHint
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)

public:
    // Both texts are plain strings without a missing state; whether there is a hint at all is told
    // by TodayResponse::stuckHint.
    QString title;
    QString message;

    bool operator==(const StuckHint &) const = default;
    static StuckHint decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// A smaller first step for a known task.
struct FirstStep
{
    Q_GADGET
    Q_PROPERTY(QString task MEMBER task CONSTANT)
    Q_PROPERTY(QString step MEMBER step CONSTANT)

public:
    // The pairs arrive in a list, not a map, so the type does not rule out two steps for the same
    // task.
    QString task;
    QString step;

    bool operator==(const FirstStep &) const = default;
    static FirstStep decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// A task that has stayed open for several days.
struct StaleTask
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(qint64 day MEMBER day CONSTANT)

public:
    // There is no id: two entries with the same title and day count are equal and cannot be told
    // apart.
    QString title;
    qint64 day = 0; // days it has been open

    bool operator==(const StaleTask &) const = default;
    static StaleTask decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// One figure of the mascot scene.
struct StageItem
{
    Q_GADGET
    Q_PROPERTY(bool done MEMBER done CONSTANT)

public:
    // The only state of a figure. Which scene it belongs to is known from the enclosing Stage
    // alone.
    bool done = false;

    bool operator==(const StageItem &) const = default;
    static StageItem decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

// The mascot scene of the day.
struct Stage
{
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QVariantList items READ qmlItems CONSTANT)

public:
    // The wire texts come from the rawValues overload below, so a new enumerator needs an entry
    // there too.
    enum class Kind { wave, sleep, cheer, buddies };
    Q_ENUM(Kind)

    Kind kind = Kind::wave;
    QList<StageItem> items; // one per figure

    bool operator==(const Stage &) const = default;
    static Stage decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariantList qmlItems() const { return WireRecord::toVariantList(items); }
};
// The parameter only selects the overload. The function stands in the namespace of Stage, so
// templates elsewhere can find it by argument-dependent lookup.
WireRecord::RawValues<Stage::Kind> rawValues(Stage::Kind);

// The reply of GET /api/v1/today and of most calls that change the day. Equality covers every
// field, `serverNow` included.
struct TodayResponse
{
    // Members of a type QML can hold are exposed with MEMBER, optional ones with READ and a
    // getter. A new optional field therefore needs the member, its property, its getter and its
    // place in decode and encode.
    Q_GADGET
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(bool weekend MEMBER weekend CONSTANT)
    Q_PROPERTY(qint64 volltrefferPoints MEMBER volltrefferPoints CONSTANT)
    Q_PROPERTY(QVariant priorityPoints READ qmlPriorityPoints CONSTANT)
    Q_PROPERTY(Morvane::TodayMe me MEMBER me CONSTANT)
    Q_PROPERTY(Morvane::DayCard state MEMBER state CONSTANT)
    Q_PROPERTY(QVariant editUntil READ qmlEditUntil CONSTANT)
    Q_PROPERTY(QStringList suggestions MEMBER suggestions CONSTANT)
    Q_PROPERTY(QVariant tembroSuggestions READ qmlTembroSuggestions CONSTANT)
    Q_PROPERTY(QVariant stuckHint READ qmlStuckHint CONSTANT)
    Q_PROPERTY(QVariant firstSteps READ qmlFirstSteps CONSTANT)
    Q_PROPERTY(QVariant staleTasks READ qmlStaleTasks CONSTANT)
    Q_PROPERTY(QVariant jokerAvailable READ qmlJokerAvailable CONSTANT)
    Q_PROPERTY(QVariant review READ qmlReview CONSTANT)
    Q_PROPERTY(QVariant sharedTask READ qmlSharedTask CONSTANT)
    Q_PROPERTY(QVariant sharedTaskPending READ qmlSharedTaskPending CONSTANT)
    Q_PROPERTY(QVariant stake READ qmlStake CONSTANT)
    Q_PROPERTY(QVariant stakePending READ qmlStakePending CONSTANT)
    Q_PROPERTY(QVariant weekSetup READ qmlWeekSetup CONSTANT)
    Q_PROPERTY(QVariant openStakes READ qmlOpenStakes CONSTANT)
    Q_PROPERTY(QVariant partner READ qmlPartner CONSTANT)
    Q_PROPERTY(Morvane::Duel duel MEMBER duel CONSTANT)
    Q_PROPERTY(Morvane::Stage stage MEMBER stage CONSTANT)
    Q_PROPERTY(QVariant streak READ qmlStreak CONSTANT)
    Q_PROPERTY(QVariant eveningAt READ qmlEveningAt CONSTANT)
    Q_PROPERTY(QVariant serverNow READ qmlServerNow CONSTANT)
    Q_PROPERTY(QVariant catchUp READ qmlCatchUp CONSTANT)
    Q_PROPERTY(QVariant sickOptions READ qmlSickOptions CONSTANT)

public:
    // In this format text order is date order: "2025-03-04" sorts before "2025-03-10".
    QString dayKey; // "yyyy-MM-dd", Europe/Berlin
    bool weekend = false;
    qint64 volltrefferPoints = 0;
    std::optional<qint64> priorityPoints;
    TodayMe me;
    DayCard state; // the user's own card
    // Kept as text, unlike CatchUp::deadline, so it has to be parsed before it can be compared
    // with `serverNow`.
    std::optional<QString> editUntil;
    QStringList suggestions; // leftovers of earlier days offered for the pack
    // A missing list and an empty one are different values, unlike `suggestions`, which can only
    // be empty.
    std::optional<QStringList> tembroSuggestions;
    std::optional<StuckHint> stuckHint;
    std::optional<QList<FirstStep>> firstSteps;
    std::optional<QList<StaleTask>> staleTasks;
    // Three states: missing, false and true. `if (jokerAvailable)` asks only whether the value is
    // present and also passes for a present false.
    std::optional<bool> jokerAvailable;
    std::optional<WeekReview> review;
    std::optional<SharedTask> sharedTask;
    // Independent of `sharedTask`: the type allows either, both or neither. The same holds for
    // `stake` and `stakePending`.
    std::optional<PendingProposal> sharedTaskPending;
    std::optional<Stake> stake;
    std::optional<PendingProposal> stakePending;
    // Present does not mean that there is a question: a WeekSetup with all three parts missing is
    // still a value, so test isEmpty() as well.
    std::optional<WeekSetup> weekSetup;
    std::optional<QList<OpenStake>> openStakes;
    // Can be missing, so test it before reaching for `partner->card`; dereferencing an empty
    // optional is undefined behaviour.
    std::optional<TodayPartner> partner;
    Duel duel;
    Stage stage;
    std::optional<Score> streak;
    std::optional<QString> eveningAt;
    // Two replies that differ only here, say built at 10:00:00 and 10:00:05, compare unequal. Code
    // that asks whether the day itself changed has to leave this field out.
    std::optional<QDateTime> serverNow; // the server's clock when it built the reply
    std::optional<CatchUp> catchUp;
    std::optional<QStringList> sickOptions;

    bool operator==(const TodayResponse &) const = default;
    static TodayResponse decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlPriorityPoints() const { return WireRecord::toVariant(priorityPoints); }
    QVariant qmlEditUntil() const { return WireRecord::toVariant(editUntil); }
    QVariant qmlTembroSuggestions() const { return WireRecord::toVariant(tembroSuggestions); }
    QVariant qmlStuckHint() const { return WireRecord::toVariant(stuckHint); }
    // Wraps a list that may itself be missing, unlike CatchUp::qmlItems, which returns a list in
    // every case.
    QVariant qmlFirstSteps() const { return WireRecord::toVariant(firstSteps); }
    QVariant qmlStaleTasks() const { return WireRecord::toVariant(staleTasks); }
    QVariant qmlJokerAvailable() const { return WireRecord::toVariant(jokerAvailable); }
    QVariant qmlReview() const { return WireRecord::toVariant(review); }
    QVariant qmlSharedTask() const { return WireRecord::toVariant(sharedTask); }
    QVariant qmlSharedTaskPending() const { return WireRecord::toVariant(sharedTaskPending); }
    QVariant qmlStake() const { return WireRecord::toVariant(stake); }
    QVariant qmlStakePending() const { return WireRecord::toVariant(stakePending); }
    QVariant qmlWeekSetup() const { return WireRecord::toVariant(weekSetup); }
    QVariant qmlOpenStakes() const { return WireRecord::toVariant(openStakes); }
    QVariant qmlPartner() const { return WireRecord::toVariant(partner); }
    QVariant qmlStreak() const { return WireRecord::toVariant(streak); }
    QVariant qmlEveningAt() const { return WireRecord::toVariant(eveningAt); }
    QVariant qmlServerNow() const { return WireRecord::toVariant(serverNow); }
    QVariant qmlCatchUp() const { return WireRecord::toVariant(catchUp); }
    QVariant qmlSickOptions() const { return WireRecord::toVariant(sickOptions); }
};

} // namespace Morvane
