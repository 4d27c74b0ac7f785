#pragma once

// The small request and reply records of the endpoint catalogue. Request bodies are only
// encoded (absent optionals left out); the two replies are only decoded, every key required.

#include "Morvane/Backend/WeekAgreements.h"
#include "Platform/Json.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace Morvane {

// The origin of an automatic tick.
enum class DoneSource { reminders, tembro };

// "reminders", "tembro".
QString wireText(DoneSource source);

struct DoneBody
{
    bool done = false;
    std::optional<bool> isAuto; // "auto"
    std::optional<QString> source;

    // A tick by hand carries `done` alone; an automatic one also `auto` true and its source.
    static DoneBody make(bool done, std::optional<DoneSource> source);

    bool operator==(const DoneBody &) const = default;
    QJsonObject encode() const;
};

struct AnswerBody
{
    bool accept = false;
    bool operator==(const AnswerBody &) const = default;
    QJsonObject encode() const;
};

struct SickBody
{
    QString since; // day key of the first sick day
    bool operator==(const SickBody &) const = default;
    QJsonObject encode() const;
};

struct JokerBody
{
    QString title;
    bool operator==(const JokerBody &) const = default;
    QJsonObject encode() const;
};

struct CalendarBody
{
    QMap<QString, QStringList> days; // day key -> fingerprints of that day's all-day events
    bool operator==(const CalendarBody &) const = default;
    QJsonObject encode() const;
};

struct ProofNoteBody
{
    QString text;
    bool operator==(const ProofNoteBody &) const = default;
    QJsonObject encode() const;
};

struct TembroTokenBody
{
    QString token;
    bool operator==(const TembroTokenBody &) const = default;
    QJsonObject encode() const;
};

struct TembroProjectsBody
{
    QList<qint64> projectIds;
    bool operator==(const TembroProjectsBody &) const = default;
    QJsonObject encode() const;
};

struct PlanBody
{
    QStringList main;
    std::optional<WeekPayload> week;
    std::optional<QStringList> keep;

    bool operator==(const PlanBody &) const = default;
    QJsonObject encode() const;
};

// Reply of the nudge.
struct NudgeReply
{
    bool sent = false;
    bool operator==(const NudgeReply &) const = default;
    static NudgeReply decode(const Platform::Json::Value &value);
};

// Reply of the guard skip, despite its name; only checked, never passed on.
struct SkipsBody
{
    qint64 skips = 0;
    bool operator==(const SkipsBody &) const = default;
    static SkipsBody decode(const Platform::Json::Value &value);
};

} // namespace Morvane
