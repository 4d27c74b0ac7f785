#pragma once

// The reply of the week request behind the week and history screen.

#include "Morvane/Backend/Duel.h"
#include "Morvane/Backend/Score.h"
#include "Morvane/Backend/WireRecord.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane {

// The tally of finished weeks.
struct WeekRecord
{
    Q_GADGET
    Q_PROPERTY(qint64 own MEMBER own CONSTANT)
    Q_PROPERTY(qint64 partner MEMBER partner CONSTANT)
    Q_PROPERTY(qint64 draws MEMBER draws CONSTANT)

public:
    qint64 own = 0;     // weeks won by the user
    qint64 partner = 0; // weeks won by the partner
    qint64 draws = 0;

    bool operator==(const WeekRecord &) const = default;
    static WeekRecord decode(const Platform::Json::Value &v);
};

// One week of the history.
struct WeekRow
{
    Q_GADGET
    Q_PROPERTY(qint64 own MEMBER own CONSTANT)
    Q_PROPERTY(qint64 partner MEMBER partner CONSTANT)
    Q_PROPERTY(QString weekKey MEMBER weekKey CONSTANT)
    Q_PROPERTY(Result result MEMBER result CONSTANT)
    Q_PROPERTY(QVariant unscoredDays READ qmlUnscoredDays CONSTANT)
    Q_PROPERTY(QVariant scored READ qmlScored CONSTANT)

public:
    // Seen from the user; the wire texts are German words ("Sieg", "Niederlage", "Unentschieden", "läuft").
    enum class Result { win, loss, draw, running };
    Q_ENUM(Result)

    qint64 own = 0;
    qint64 partner = 0;
    QString weekKey; // day key of the week's first day
    Result result = Result::running;
    std::optional<qint64> unscoredDays;
    std::optional<bool> scored; // false: a week without scoring

    bool operator==(const WeekRow &) const = default;
    static WeekRow decode(const Platform::Json::Value &v);

    QVariant qmlUnscoredDays() const { return WireRecord::toVariant(unscoredDays); }
    QVariant qmlScored() const { return WireRecord::toVariant(scored); }
};
WireRecord::RawValues<WeekRow::Result> rawValues(WeekRow::Result);

// The summary of the week and history screen.
struct Overview
{
    Q_GADGET
    Q_PROPERTY(QVariant partnerName READ qmlPartnerName CONSTANT)
    Q_PROPERTY(Morvane::Score week MEMBER week CONSTANT)
    Q_PROPERTY(Morvane::Score month MEMBER month CONSTANT)
    Q_PROPERTY(Morvane::Score streak MEMBER streak CONSTANT)
    Q_PROPERTY(QVariant record READ qmlRecord CONSTANT)
    Q_PROPERTY(QVariantList history READ qmlHistory CONSTANT)
    Q_PROPERTY(QVariant unscoredDays READ qmlUnscoredDays CONSTANT)

public:
    std::optional<QString> partnerName;
    Score week;
    Score month;
    Score streak;
    std::optional<WeekRecord> record;
    QList<WeekRow> history; // past weeks; may be empty
    std::optional<QStringList> unscoredDays; // day keys of this week that do not count

    bool operator==(const Overview &) const = default;
    static Overview decode(const Platform::Json::Value &v);

    QVariant qmlPartnerName() const { return WireRecord::toVariant(partnerName); }
    QVariant qmlRecord() const { return WireRecord::toVariant(record); }
    QVariantList qmlHistory() const { return WireRecord::toVariantList(history); }
    QVariant qmlUnscoredDays() const { return WireRecord::toVariant(unscoredDays); }
};

// The reply of GET /api/v1/week.
struct WeekResponse
{
    Q_GADGET
    Q_PROPERTY(Morvane::Overview overview MEMBER overview CONSTANT)
    Q_PROPERTY(Morvane::Duel duel MEMBER duel CONSTANT)

public:
    Overview overview;
    Duel duel;

    bool operator==(const WeekResponse &) const = default;
    static WeekResponse decode(const Platform::Json::Value &v);
};

} // namespace Morvane
