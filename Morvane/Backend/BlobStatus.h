#pragma once

// The state of the avatar job: the reply of the avatar requests.

#include "Morvane/Backend/WireRecord.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace Morvane {

struct BlobStatus
{
    Q_GADGET
    Q_PROPERTY(Kind status MEMBER status CONSTANT)
    Q_PROPERTY(QVariant blob READ qmlBlob CONSTANT)

public:
    enum class Kind { none, pending, ready, failed };
    Q_ENUM(Kind)

    Kind status = Kind::none;
    // The finished avatar's reference, not interpreted: the new avatar arrives with the next day reply.
    std::optional<QString> blob;

    bool operator==(const BlobStatus &) const = default;
    static BlobStatus decode(const Platform::Json::Value &v);

    QVariant qmlBlob() const { return WireRecord::toVariant(blob); }
};
WireRecord::RawValues<BlobStatus::Kind> rawValues(BlobStatus::Kind);

} // namespace Morvane
