/*
 * Translates a player's day between JSON and value types, in both directions. DayCard sits at the
 * top and holds an optional Plan, whose items are PlanItem values, plus an optional score and sick
 * mark; each level reads and writes its own keys. Every encode() uses the same keys as its
 * decode(), so a renamed key has to change in both.
 */
#include "DayCard.h"

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

namespace {

// The strings are the wire format and the enumerators are internal: renaming an enumerator leaves
// the JSON alone, changing a string does not.
constexpr std::pair<QStringView, DayCard::Kind> kDayCardKinds[] = {
    {u"hidden", DayCard::Kind::hidden},     {u"none", DayCard::Kind::none},     {u"frei", DayCard::Kind::frei},
    {u"editable", DayCard::Kind::editable}, {u"locked", DayCard::Kind::locked}, {u"plan", DayCard::Kind::plan},
    {u"closed", DayCard::Kind::closed},
};

} // namespace

WireRecord::RawValues<DayCard::Kind> rawValues(DayCard::Kind) { return kDayCardKinds; }

PlanItem PlanItem::decode(const Json::Value &v)
{
    // Designated initialisers must follow the order of the members in the struct, so a new field
    // goes in the same place in both. The optional members keep "not given" apart from false or 0:
    // an item without joker is not equal to one whose joker is false.
    return {
        .id = v.get<qint64>(u"id"),
        .title = v.get<QString>(u"title"),
        .done = v.get<bool>(u"done"),
        .joker = v.opt<bool>(u"joker"),
        .proof = v.opt<QString>(u"proof"),
        .proofRequested = v.opt<bool>(u"proofRequested"),
        .proofNote = v.opt<QString>(u"proofNote"),
        .carriedDay = v.opt<qint64>(u"carriedDay"),
    };
}

QJsonObject PlanItem::encode() const
{
    // QJsonObject sorts its keys, so the order of these calls does not shape the output.
    return Json::ObjectWriter()
        .set(u"id"_s, id)
        .set(u"title"_s, title)
        .set(u"done"_s, done)
        .set(u"joker"_s, joker)
        .set(u"proof"_s, proof)
        .set(u"proofRequested"_s, proofRequested)
        .set(u"proofNote"_s, proofNote)
        .set(u"carriedDay"_s, carriedDay)
        .object();
}

Plan Plan::decode(const Json::Value &v)
{
    return {
        .dayKey = v.get<QString>(u"dayKey"),
        .frei = v.get<bool>(u"frei"),
        .submittedAt = v.opt<QDateTime>(u"submittedAt"),
        .items = v.get<QList<PlanItem>>(u"items"),
    };
}

QJsonObject Plan::encode() const
{
    return Json::ObjectWriter()
        .set(u"dayKey"_s, dayKey)
        .set(u"frei"_s, frei)
        .set(u"submittedAt"_s, submittedAt)
        .set(u"items"_s, items)
        .object();
}

ClosedDay ClosedDay::decode(const Json::Value &v)
{
    return {.points = v.get<qint64>(u"points"), .volltreffer = v.get<bool>(u"volltreffer")};
}

QJsonObject ClosedDay::encode() const
{
    return Json::ObjectWriter().set(u"points"_s, points).set(u"volltreffer"_s, volltreffer).object();
}

SickMark SickMark::decode(const Json::Value &v) { return {.since = v.get<QString>(u"since")}; }

QJsonObject SickMark::encode() const { return Json::ObjectWriter().set(u"since"_s, since).object(); }

DayCard DayCard::decode(const Json::Value &v)
{
    // kind and the optional parts are read independently and not checked against each other, so
    // test plan or closed before use instead of relying on kind.
    return {
        .kind = v.get<Kind>(u"kind"),
        .plan = v.opt<Plan>(u"plan"),
        .editUntil = v.opt<QString>(u"editUntil"),
        .editUntilAt = v.opt<QDateTime>(u"editUntilAt"),
        .closed = v.opt<ClosedDay>(u"closed"),
        .sick = v.opt<SickMark>(u"sick"),
    };
}

QJsonObject DayCard::encode() const
{
    return Json::ObjectWriter()
        .set(u"kind"_s, kind)
        .set(u"plan"_s, plan)
        .set(u"editUntil"_s, editUntil)
        .set(u"editUntilAt"_s, editUntilAt)
        .set(u"closed"_s, closed)
        .set(u"sick"_s, sick)
        .object();
}

} // namespace Morvane
