#pragma once

// The small reply forms every route group uses.

#include "Pair.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace FakeBackendTool {

inline QByteArray bytes(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// An error reply with the backend's error body; `message` is German and shown to the user.
Reply failure(int status, const QString &code, const QString &message);

inline Reply ok(QByteArray body, QList<int> changedFor = {}, QString change = {})
{
    Reply reply;
    reply.body = std::move(body);
    reply.changedFor = std::move(changedFor);
    reply.change = std::move(change);
    return reply;
}

// A change whose reply is ignored by the client.
inline Reply noContent(QList<int> changedFor = {}, QString change = {})
{
    Reply reply = ok({}, std::move(changedFor), std::move(change));
    reply.status = 204;
    return reply;
}

} // namespace FakeBackendTool

namespace FakeBackendTool {

// An uploaded photo that is no JPEG or too large gets its error reply; a good one none.
std::optional<Reply> refusedPhoto(const Request &request);

} // namespace FakeBackendTool

namespace FakeBackendTool {

// Open tasks of the chosen Tembro projects.
QStringList tembroTasks(const QList<qint64> &selected);

} // namespace FakeBackendTool
