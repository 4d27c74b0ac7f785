/*
 * Builds the JSON bodies of the small requests and reads two short replies back. Bodies whose
 * fields are all plain values mostly fill a QJsonObject directly, while those with optionals go
 * through ObjectWriter, so that an absent value leaves its key out.
 */
#include "EndpointBodies.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace Morvane {

QString wireText(DoneSource source)
{
    switch (source) {
    case DoneSource::reminders: return u"reminders"_s;
    case DoneSource::tembro: return u"tembro"_s;
    }
    // Reached only by a value outside the enum, since the switch names both sources.
    return {};
}

DoneBody DoneBody::make(bool done, std::optional<DoneSource> source)
{
    DoneBody body{done, std::nullopt, std::nullopt};
    if (source) {
        // Both optionals are set together or not at all: make(true, DoneSource::tembro) gives done
        // true, auto true and source "tembro", make(true, std::nullopt) gives done alone.
        body.isAuto = true;
        body.source = wireText(*source);
    }
    return body;
}

QJsonObject DoneBody::encode() const
{
    return Platform::Json::ObjectWriter().set(u"done"_s, done).set(u"auto"_s, isAuto).set(u"source"_s, source).object();
}

QJsonObject AnswerBody::encode() const { return {{u"accept"_s, accept}}; }

QJsonObject SickBody::encode() const { return {{u"since"_s, since}}; }

QJsonObject JokerBody::encode() const { return {{u"title"_s, title}}; }

QJsonObject CalendarBody::encode() const
{
    QJsonObject object;
    // A day without fingerprints still goes out, as an empty array.
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return {{u"days"_s, object}};
}

QJsonObject ProofNoteBody::encode() const { return {{u"text"_s, text}}; }

QJsonObject TembroTokenBody::encode() const { return {{u"token"_s, token}}; }

QJsonObject TembroProjectsBody::encode() const
{
    return Platform::Json::ObjectWriter().set(u"projectIds"_s, projectIds).object();
}

QJsonObject PlanBody::encode() const
{
    Platform::Json::ObjectWriter writer;
    // main is written even when empty; week and keep only when set, so a keep that is set but
    // empty still sends its key.
    writer.set(u"main"_s, QList<QString>(main));
    if (week)
        writer.set(u"week"_s, QJsonValue(week->encode()));
    if (keep)
        writer.set(u"keep"_s, QList<QString>(*keep));
    return writer.object();
}

NudgeReply NudgeReply::decode(const Platform::Json::Value &value) { return {value.get<bool>(u"sent")}; }

SkipsBody SkipsBody::decode(const Platform::Json::Value &value) { return {value.get<qint64>(u"skips")}; }

} // namespace Morvane
