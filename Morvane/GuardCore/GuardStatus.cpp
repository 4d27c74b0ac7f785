#include "GuardStatus.h"

#include "Morvane/Backend/WireRecord.h"

using namespace Qt::StringLiterals;
namespace Json = Platform::Json;

namespace Morvane {

namespace {

// The layer's optionals take a missing key as absent; a nullable key must still be there.
Json::Value present(Json::Value member)
{
    if (member.raw().isUndefined())
        member.fail(u"No value for required key"_s);
    return member;
}

} // namespace

GuardStatus GuardStatus::decode(const Json::Value &v)
{
    return {
        .dayKey = v.get<QString>(u"dayKey"),
        .weekday = v.get<bool>(u"weekday"),
        .planned = v.get<bool>(u"planned"),
        .frei = v.get<bool>(u"frei"),
        .dayOff = v.get<bool>(u"dayOff"),
        .guardActive = v.get<bool>(u"guardActive"),
        .skips = v.get<qint64>(u"skips"),
        .partnerName = present(v.member(u"partnerName")).as<std::optional<QString>>(),
    };
}

QVariant GuardStatus::partnerNameValue() const { return WireRecord::toVariant(partnerName); }

} // namespace Morvane
