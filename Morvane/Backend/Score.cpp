/*
 * Converts a pair of counts from and to JSON; both keys are required, a zero being written like
 * other numbers.
 */
#include "Score.h"

using namespace Qt::StringLiterals;

namespace Morvane {

Score Score::decode(const Platform::Json::Value &v)
{
    return {.own = v.get<qint64>(u"own"), .partner = v.get<qint64>(u"partner")};
}

QJsonObject Score::encode() const
{
    return Platform::Json::ObjectWriter().set(u"own"_s, own).set(u"partner"_s, partner).object();
}

} // namespace Morvane
