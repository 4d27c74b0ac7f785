/*
 * Converts the backend's error reply from and to JSON, with fromReply as the way in for bytes that
 * may be something else.
 */
#include "ErrorBody.h"

namespace Morvane {

namespace Json = Platform::Json;

ErrorBody ErrorBody::decode(const Json::Value &value)
{
    return {value.get<QString>(u"error"), value.get<QString>(u"message")};
}

QJsonObject ErrorBody::encode() const
{
    return Json::ObjectWriter().set(QStringLiteral("error"), error).set(QStringLiteral("message"), message).object();
}

std::optional<ErrorBody> ErrorBody::fromReply(const QByteArray &bytes)
{
    try {
        return Json::decode<ErrorBody>(bytes);
    } catch (const Json::DecodingError &) {
        // Only a DecodingError turns into nothing; other exceptions reach the caller.
        return std::nullopt;
    }
}

} // namespace Morvane
