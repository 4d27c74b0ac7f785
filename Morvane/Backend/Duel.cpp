/*
 * Translates the duel between JSON and value types, in both directions. Duel holds one DuelSide
 * for the user and an optional one for the partner, both handled by the same code, and optionally
 * the days that do not score. Keys in each decode() and encode() pair must stay identical.
 */
#include "Duel.h"

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

namespace {
constexpr std::pair<QStringView, PlayerSlot> kPlayerSlots[] = {{u"a", PlayerSlot::a}, {u"b", PlayerSlot::b}};
} // namespace

WireRecord::RawValues<PlayerSlot> rawValues(PlayerSlot) { return kPlayerSlots; }

DuelSide DuelSide::decode(const Json::Value &v)
{
    // slot becomes a PlayerSlot here, whereas DaySnapshot keeps its slots as plain text.
    return {
        .name = v.get<QString>(u"name"),
        .slot = v.get<PlayerSlot>(u"slot"),
        .photo = v.opt<QString>(u"photo"),
        .blob = v.opt<QString>(u"blob"),
        .today = v.get<qint64>(u"today"),
        .week = v.get<qint64>(u"week"),
        .skips = v.get<qint64>(u"skips"),
    };
}

QJsonObject DuelSide::encode() const
{
    return Json::ObjectWriter()
        .set(u"name"_s, name)
        .set(u"slot"_s, slot)
        .set(u"photo"_s, photo)
        .set(u"blob"_s, blob)
        .set(u"today"_s, today)
        .set(u"week"_s, week)
        .set(u"skips"_s, skips)
        .object();
}

UnscoredDays UnscoredDays::decode(const Json::Value &v)
{
    // today is a bool in this record but a number in DuelSide, so the same key has two types
    // depending on the object it sits in.
    return {
        .days = v.get<QStringList>(u"days"),
        .today = v.get<bool>(u"today"),
        .meSick = v.get<bool>(u"meSick"),
        .partnerSick = v.get<bool>(u"partnerSick"),
    };
}

QJsonObject UnscoredDays::encode() const
{
    return Json::ObjectWriter()
        .set(u"days"_s, days)
        .set(u"today"_s, today)
        .set(u"meSick"_s, meSick)
        .set(u"partnerSick"_s, partnerSick)
        .object();
}

Duel Duel::decode(const Json::Value &v)
{
    // partner and unscored may be empty, so check them before use; me is held directly.
    return {
        .me = v.get<DuelSide>(u"me"),
        .partner = v.opt<DuelSide>(u"partner"),
        .dayOff = v.get<bool>(u"dayOff"),
        .unscored = v.opt<UnscoredDays>(u"unscored"),
    };
}

QJsonObject Duel::encode() const
{
    return Json::ObjectWriter()
        .set(u"me"_s, me)
        .set(u"partner"_s, partner)
        .set(u"dayOff"_s, dayOff)
        .set(u"unscored"_s, unscored)
        .object();
}

} // namespace Morvane
