/*
 * Ties the wire words of the avatar job to BlobStatus::Kind and decodes the job's reply.
 */
#include "BlobStatus.h"

namespace Morvane {

namespace {
constexpr std::pair<QStringView, BlobStatus::Kind> kBlobKinds[] = {
    {u"none", BlobStatus::Kind::none},
    {u"pending", BlobStatus::Kind::pending},
    {u"ready", BlobStatus::Kind::ready},
    {u"failed", BlobStatus::Kind::failed},
};
} // namespace

// The argument's value is unused; its type alone selects this overload.
WireRecord::RawValues<BlobStatus::Kind> rawValues(BlobStatus::Kind) { return kBlobKinds; }

BlobStatus BlobStatus::decode(const Platform::Json::Value &v)
{
    return {.status = v.get<Kind>(u"status"), .blob = v.opt<QString>(u"blob")};
}

} // namespace Morvane
