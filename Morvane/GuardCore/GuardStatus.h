#pragma once

// The backend's answer to "GET /api/v1/guard". Decoded only, never sent.

#include "Platform/Json.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace Morvane {

struct GuardStatus
{
    Q_GADGET
    Q_PROPERTY(QString dayKey MEMBER dayKey CONSTANT)
    Q_PROPERTY(bool weekday MEMBER weekday CONSTANT)
    Q_PROPERTY(bool planned MEMBER planned CONSTANT)
    Q_PROPERTY(bool frei MEMBER frei CONSTANT)
    Q_PROPERTY(bool dayOff MEMBER dayOff CONSTANT)
    Q_PROPERTY(bool guardActive MEMBER guardActive CONSTANT)
    Q_PROPERTY(qint64 skips MEMBER skips CONSTANT)
    Q_PROPERTY(QVariant partnerName READ partnerNameValue CONSTANT)

public:
    QString dayKey;           // the day the answer is about; goes into the crash marker
    bool weekday = false;     // false at the weekend, where planning is voluntary
    bool planned = false;
    bool frei = false;
    bool dayOff = false;
    bool guardActive = false; // the overlay is to cover the screens now
    qint64 skips = 0;
    std::optional<QString> partnerName; // null on the wire when there is no partner

    bool operator==(const GuardStatus &) const = default;

    // Every key is required; `partnerName` may be null but not missing.
    static GuardStatus decode(const Platform::Json::Value &v);

    QVariant partnerNameValue() const; // null when absent
};

} // namespace Morvane
