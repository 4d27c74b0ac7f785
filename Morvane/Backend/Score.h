#pragma once

#include "Platform/Json.h"

#include <QJsonObject>
#include <QMetaType>

namespace Morvane {

// A pair of counts: the user's (`own`) and the partner's.
struct Score
{
    Q_GADGET
    Q_PROPERTY(qint64 own MEMBER own CONSTANT)
    Q_PROPERTY(qint64 partner MEMBER partner CONSTANT)

public:
    qint64 own = 0;
    qint64 partner = 0;

    bool operator==(const Score &) const = default;
    static Score decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

} // namespace Morvane
