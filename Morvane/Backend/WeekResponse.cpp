/*
 * Turns the JSON reply of the week request into the value types that views read.
 * WeekResponse::decode asks the JSON value for Overview, which in turn asks for its scores, the
 * record and the history rows. Fields read with opt are held as std::optional, the others as plain
 * values.
 */
#include "WeekResponse.h"

namespace Json = Platform::Json;

namespace Morvane {

namespace {
// Compared byte for byte: "läuft" with a capital or spelt "laeuft" is no result.
constexpr std::pair<QStringView, WeekRow::Result> kWeekResults[] = {
    {u"Sieg", WeekRow::Result::win},
    {u"Niederlage", WeekRow::Result::loss},
    {u"Unentschieden", WeekRow::Result::draw},
    {u"l\u00e4uft", WeekRow::Result::running},
};
} // namespace

// The argument only picks this overload; its value is ignored. The span views a table with static
// storage, so it stays valid after the call.
WireRecord::RawValues<WeekRow::Result> rawValues(WeekRow::Result) { return kWeekResults; }

WeekRecord WeekRecord::decode(const Json::Value &v)
{
    return {.own = v.get<qint64>(u"own"), .partner = v.get<qint64>(u"partner"), .draws = v.get<qint64>(u"draws")};
}

WeekRow WeekRow::decode(const Json::Value &v)
{
    return {
        .own = v.get<qint64>(u"own"),
        .partner = v.get<qint64>(u"partner"),
        .weekKey = v.get<QString>(u"weekKey"),
        .result = v.get<Result>(u"result"),
        .unscoredDays = v.opt<qint64>(u"unscoredDays"),
        .scored = v.opt<bool>(u"scored"),
    };
}

Overview Overview::decode(const Json::Value &v)
{
    return {
        .partnerName = v.opt<QString>(u"partnerName"),
        .week = v.get<Score>(u"week"),
        .month = v.get<Score>(u"month"),
        .streak = v.get<Score>(u"streak"),
        .record = v.opt<WeekRecord>(u"record"),
        .history = v.get<QList<WeekRow>>(u"history"),
        .unscoredDays = v.opt<QStringList>(u"unscoredDays"),
    };
}

WeekResponse WeekResponse::decode(const Json::Value &v)
{
    return {.overview = v.get<Overview>(u"overview"), .duel = v.get<Duel>(u"duel")};
}

} // namespace Morvane
