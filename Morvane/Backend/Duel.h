#pragma once

// The duel of the week, as the day reply and the week reply carry it.

#include "Morvane/Backend/WireRecord.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane {

// Which of the two player colour sets and figures a player uses ("a" or "b").
enum class PlayerSlot { a, b };
WireRecord::RawValues<PlayerSlot> rawValues(PlayerSlot);

struct DuelSide
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(Morvane::PlayerSlot slot MEMBER slot CONSTANT)
    Q_PROPERTY(QVariant photo READ qmlPhoto CONSTANT)
    Q_PROPERTY(QVariant blob READ qmlBlob CONSTANT)
    Q_PROPERTY(qint64 today MEMBER today CONSTANT)
    Q_PROPERTY(qint64 week MEMBER week CONSTANT)
    Q_PROPERTY(qint64 skips MEMBER skips CONSTANT)

public:
    QString name;
    PlayerSlot slot = PlayerSlot::a;
    std::optional<QString> photo;
    std::optional<QString> blob;
    qint64 today = 0;
    qint64 week = 0;
    qint64 skips = 0; // days of this week started without a plan

    bool operator==(const DuelSide &) const = default;
    static DuelSide decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlPhoto() const { return WireRecord::toVariant(photo); }
    QVariant qmlBlob() const { return WireRecord::toVariant(blob); }
};

// The days of the week that count for neither player.
struct UnscoredDays
{
    Q_GADGET
    Q_PROPERTY(QStringList days MEMBER days CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool meSick MEMBER meSick CONSTANT)
    Q_PROPERTY(bool partnerSick MEMBER partnerSick CONSTANT)

public:
    QStringList days;
    bool today = false;
    bool meSick = false;
    bool partnerSick = false;

    bool operator==(const UnscoredDays &) const = default;
    static UnscoredDays decode(const Platform::Json::Value &v);
    QJsonObject encode() const;
};

struct Duel
{
    Q_GADGET
    Q_PROPERTY(Morvane::DuelSide me MEMBER me CONSTANT)
    Q_PROPERTY(QVariant partner READ qmlPartner CONSTANT)
    Q_PROPERTY(bool dayOff MEMBER dayOff CONSTANT)
    Q_PROPERTY(QVariant unscored READ qmlUnscored CONSTANT)

public:
    DuelSide me;
    std::optional<DuelSide> partner; // absent without a partner
    bool dayOff = false;             // a day off for both
    std::optional<UnscoredDays> unscored;

    bool operator==(const Duel &) const = default;
    static Duel decode(const Platform::Json::Value &v);
    QJsonObject encode() const;

    QVariant qmlPartner() const { return WireRecord::toVariant(partner); }
    QVariant qmlUnscored() const { return WireRecord::toVariant(unscored); }
};

} // namespace Morvane
