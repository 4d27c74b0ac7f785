/*
 * Converts the day reply and the records nested in it from and to JSON. TodayResponse is the root:
 * its decode asks for each key by type, which brings in the smaller records, their lists and the
 * records declared elsewhere, and its encode writes the same keys back. Throughout, get reads a
 * key that the reply must have and opt one that may be missing.
 */
#include "TodayResponse.h"

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

namespace {

// Ties each kind to its text on the wire; a new kind needs a row here.
constexpr std::pair<QStringView, Stage::Kind> kStageKinds[] = {
    {u"wave", Stage::Kind::wave},
    {u"sleep", Stage::Kind::sleep},
    {u"cheer", Stage::Kind::cheer},
    {u"buddies", Stage::Kind::buddies},
};

} // namespace

// The argument's value is not used. Its type selects this overload, and the whole table comes back
// whichever kind is passed.
WireRecord::RawValues<Stage::Kind> rawValues(Stage::Kind) { return kStageKinds; }

TodayMe TodayMe::decode(const Json::Value &v)
{
    // Designated initialisers must follow the order of declaration, so moving a member of the
    // struct means moving its line here. The same holds for the other records below.
    return {
        .id = v.get<qint64>(u"id"),
        .name = v.get<QString>(u"name"),
        .slot = v.get<PlayerSlot>(u"slot"),
        .photo = v.opt<QString>(u"photo"),
        .blob = v.opt<QString>(u"blob"),
    };
}

QJsonObject TodayMe::encode() const
{
    // Without photo and blob, only id, name and slot are written.
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"name"_s, name)
        .set(u"slot"_s, slot)
        .set(u"photo"_s, photo)
        .set(u"blob"_s, blob)
        .object();
}

TodayPartner TodayPartner::decode(const Json::Value &v)
{
    // card is required, so a partner cannot come without a day card; having no partner is
    // expressed by leaving out the whole record in TodayResponse.
    return {
        .name = v.get<QString>(u"name"),
        .slot = v.get<PlayerSlot>(u"slot"),
        .photo = v.opt<QString>(u"photo"),
        .card = v.get<DayCard>(u"card"),
    };
}

QJsonObject TodayPartner::encode() const
{
    return Json::ObjectWriter()
        .set(u"name"_s, name)
        .set(u"slot"_s, slot)
        .set(u"photo"_s, photo)
        .set(u"card"_s, card)
        .object();
}

CatchUpItem CatchUpItem::decode(const Json::Value &v)
{
    // done and unticked are two separate required flags, and neither is worked out from the other
    // here. doneSource and carriedDay stay empty when their keys are missing.
    return {
        .id = v.get<qint64>(u"id"),
        .title = v.get<QString>(u"title"),
        .done = v.get<bool>(u"done"),
        .unticked = v.get<bool>(u"unticked"),
        .doneSource = v.opt<QString>(u"doneSource"),
        .carriedDay = v.opt<qint64>(u"carriedDay"),
    };
}

QJsonObject CatchUpItem::encode() const
{
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"title"_s, title)
        .set(u"done"_s, done)
        .set(u"unticked"_s, unticked)
        .set(u"doneSource"_s, doneSource)
        .set(u"carriedDay"_s, carriedDay)
        .object();
}

CatchUp CatchUp::decode(const Json::Value &v)
{
    // deadline becomes a point in time, while dayKey stays the text that came. items must be
    // present, even if the array is empty.
    return {
        .dayKey = v.get<QString>(u"dayKey"),
        .deadline = v.get<QDateTime>(u"deadline"),
        .items = v.get<QList<Item>>(u"items"),
    };
}

QJsonObject CatchUp::encode() const
{
    return Json::ObjectWriter().set(u"dayKey"_s, dayKey).set(u"deadline"_s, deadline).set(u"items"_s, items).object();
}

StuckHint StuckHint::decode(const Json::Value &v)
{
    return {.title = v.get<QString>(u"title"), .message = v.get<QString>(u"message")};
}

QJsonObject StuckHint::encode() const
{
    return Json::ObjectWriter().set(u"title"_s, title).set(u"message"_s, message).object();
}

FirstStep FirstStep::decode(const Json::Value &v)
{
    return {.task = v.get<QString>(u"task"), .step = v.get<QString>(u"step")};
}

QJsonObject FirstStep::encode() const
{
    return Json::ObjectWriter().set(u"task"_s, task).set(u"step"_s, step).object();
}

StaleTask StaleTask::decode(const Json::Value &v)
{
    // day is a number here, unlike the textual dayKey of the other records.
    return {.title = v.get<QString>(u"title"), .day = v.get<qint64>(u"day")};
}

QJsonObject StaleTask::encode() const
{
    return Json::ObjectWriter().set(u"title"_s, title).set(u"day"_s, day).object();
}

// A stage item carries nothing but its tick, so it cannot be matched to a task by id or title.
StageItem StageItem::decode(const Json::Value &v) { return {.done = v.get<bool>(u"done")}; }

QJsonObject StageItem::encode() const { return Json::ObjectWriter().set(u"done"_s, done).object(); }

Stage Stage::decode(const Json::Value &v)
{
    return {.kind = v.get<Kind>(u"kind"), .items = v.get<QList<StageItem>>(u"items")};
}

QJsonObject Stage::encode() const
{
    return Json::ObjectWriter().set(u"kind"_s, kind).set(u"items"_s, items).object();
}

TodayResponse TodayResponse::decode(const Json::Value &v)
{
    // me, state, duel and stage are required, so they come even on a day without a partner. For an
    // optional list, a missing key and an empty array stay different: without sickOptions the
    // field is nullopt, with [] it holds an empty list. suggestions is required and knows only the
    // second case.
    return {
        .dayKey = v.get<QString>(u"dayKey"),
        .weekend = v.get<bool>(u"weekend"),
        .volltrefferPoints = v.get<qint64>(u"volltrefferPoints"),
        .priorityPoints = v.opt<qint64>(u"priorityPoints"),
        .me = v.get<TodayMe>(u"me"),
        .state = v.get<DayCard>(u"state"),
        .editUntil = v.opt<QString>(u"editUntil"),
        .suggestions = v.get<QStringList>(u"suggestions"),
        .tembroSuggestions = v.opt<QStringList>(u"tembroSuggestions"),
        .stuckHint = v.opt<StuckHint>(u"stuckHint"),
        .firstSteps = v.opt<QList<FirstStep>>(u"firstSteps"),
        .staleTasks = v.opt<QList<StaleTask>>(u"staleTasks"),
        .jokerAvailable = v.opt<bool>(u"jokerAvailable"),
        .review = v.opt<WeekReview>(u"review"),
        .sharedTask = v.opt<SharedTask>(u"sharedTask"),
        .sharedTaskPending = v.opt<PendingProposal>(u"sharedTaskPending"),
        .stake = v.opt<Stake>(u"stake"),
        .stakePending = v.opt<PendingProposal>(u"stakePending"),
        .weekSetup = v.opt<WeekSetup>(u"weekSetup"),
        .openStakes = v.opt<QList<OpenStake>>(u"openStakes"),
        .partner = v.opt<TodayPartner>(u"partner"),
        .duel = v.get<Duel>(u"duel"),
        .stage = v.get<Stage>(u"stage"),
        .streak = v.opt<Score>(u"streak"),
        .eveningAt = v.opt<QString>(u"eveningAt"),
        .serverNow = v.opt<QDateTime>(u"serverNow"),
        .catchUp = v.opt<CatchUp>(u"catchUp"),
        .sickOptions = v.opt<QStringList>(u"sickOptions"),
    };
}

QJsonObject TodayResponse::encode() const
{
    // The keys must match those in decode. Renaming one here alone would break reading this output
    // back in two ways: a required key such as duel would make decoding fail, while an optional
    // one such as streak would quietly come back empty.
    return Json::ObjectWriter()
        .set(u"dayKey"_s, dayKey)
        .set(u"weekend"_s, weekend)
        .set(u"volltrefferPoints"_s, volltrefferPoints)
        .set(u"priorityPoints"_s, priorityPoints)
        .set(u"me"_s, me)
        .set(u"state"_s, state)
        .set(u"editUntil"_s, editUntil)
        .set(u"suggestions"_s, suggestions)
        .set(u"tembroSuggestions"_s, tembroSuggestions)
        .set(u"stuckHint"_s, stuckHint)
        .set(u"firstSteps"_s, firstSteps)
        .set(u"staleTasks"_s, staleTasks)
        .set(u"jokerAvailable"_s, jokerAvailable)
        .set(u"review"_s, review)
        .set(u"sharedTask"_s, sharedTask)
        .set(u"sharedTaskPending"_s, sharedTaskPending)
        .set(u"stake"_s, stake)
        .set(u"stakePending"_s, stakePending)
        .set(u"weekSetup"_s, weekSetup)
        .set(u"openStakes"_s, openStakes)
        .set(u"partner"_s, partner)
        .set(u"duel"_s, duel)
        .set(u"stage"_s, stage)
        .set(u"streak"_s, streak)
        .set(u"eveningAt"_s, eveningAt)
        .set(u"serverNow"_s, serverNow)
        .set(u"catchUp"_s, catchUp)
        .set(u"sickOptions"_s, sickOptions)
        .object();
}

} // namespace Morvane
