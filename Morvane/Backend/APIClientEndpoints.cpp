// The endpoint catalogue of APIClient: plain calls of the request pipeline.
//
// Each Request is built as a named local before it is awaited (GCC 12 mishandles a braced
// temporary inside a co_await expression).

#include "APIClient.h"

using namespace Qt::StringLiterals;

namespace Morvane {
namespace {

using Method = APIClient::Method;
using Request = APIClient::Request;

// Builds the request without sending it; fields not named here keep their defaults, so it carries
// the token, waits up to 60 s and takes at most 8 MiB of reply. Without `json` it has no body at
// all.
Request post(QString path, std::optional<QJsonObject> json = std::nullopt)
{
    return Request{.method = Method::POST, .path = std::move(path), .json = std::move(json)};
}

Request get(QString path) { return Request{.method = Method::GET, .path = std::move(path)}; }

Request put(QString path, std::optional<QJsonObject> json = std::nullopt)
{
    return Request{.method = Method::PUT, .path = std::move(path), .json = std::move(json)};
}

Request del(QString path) { return Request{.method = Method::DELETE, .path = std::move(path)}; }

// Leaves `json` unset, since an upload is used only when there is no JSON body. The bytes are
// labelled "image/jpeg" without being checked. The method is a parameter because the blob is
// posted while a proof is put.
Request upload(Method method, QString path, QByteArray jpeg)
{
    return Request{.method = method,
                   .path = std::move(path),
                   .upload = APIClient::Upload{std::move(jpeg), QByteArrayLiteral("image/jpeg")}};
}

// The suffix brings its own slash: item 42 with "/done" gives "/api/v1/items/42/done". A number
// can't add a segment, so it needs no pathSegment.
QString itemPath(qint64 itemId, QStringView suffix) { return u"/api/v1/items/"_s + QString::number(itemId) + suffix.toString(); }

} // namespace

QCoro::Task<> APIClient::logoutAll()
{
    Request request = post(u"/api/v1/auth/logout-all"_s);
    // The server is told first, while the token is still stored to authenticate the call. A
    // failure is thrown from here, so the local sign-out below runs only after a 2xx reply.
    co_await sendIgnored(std::move(request));
    co_await signOutLocally();
}

// Hands on the task of sendDay instead of being a coroutine itself. With no co_await expression
// here, the request can be built in place; sendDay takes it by value and so owns it while waiting.
QCoro::Task<TodayResponse> APIClient::today() { return sendDay<TodayResponse>(get(u"/api/v1/today"_s)); }

QCoro::Task<TodayResponse> APIClient::submitPlan(QStringList main, std::optional<WeekPayload> week,
                                                 std::optional<QStringList> keep)
{
    // Encoded before the task is returned, so the running request doesn't refer to this local.
    const PlanBody body{std::move(main), std::move(week), std::move(keep)};
    return sendDay<TodayResponse>(post(u"/api/v1/plan"_s, body.encode()));
}

QCoro::Task<TodayResponse> APIClient::takeDayOff() { return sendDay<TodayResponse>(post(u"/api/v1/frei"_s)); }

QCoro::Task<TodayResponse> APIClient::reportSick(QString since)
{
    return sendDay<TodayResponse>(post(u"/api/v1/sick"_s, SickBody{std::move(since)}.encode()));
}

QCoro::Task<TodayResponse> APIClient::endSick() { return sendDay<TodayResponse>(post(u"/api/v1/sick/end"_s)); }

// Uses sendDecoded because the reply is only a score: passing it through sendDay would replace the
// whole day in "today.json" with a fragment.
QCoro::Task<DayScore> APIClient::markDone(qint64 itemId, bool done, std::optional<DoneSource> source)
{
    return sendDecoded<DayScore>(post(itemPath(itemId, u"/done"), DoneBody::make(done, source).encode()));
}

QCoro::Task<TodayResponse> APIClient::playJoker(qint64 itemId, QString title)
{
    return sendDay<TodayResponse>(post(itemPath(itemId, u"/joker"), JokerBody{std::move(title)}.encode()));
}

// Shares the body type of markDone but gives no source, and the path holds no id.
QCoro::Task<TodayResponse> APIClient::markSharedTaskDone(bool done)
{
    return sendDay<TodayResponse>(post(u"/api/v1/shared-task/done"_s, DoneBody::make(done, std::nullopt).encode()));
}

QCoro::Task<TodayResponse> APIClient::answerSharedTask(bool accept)
{
    return sendDay<TodayResponse>(post(u"/api/v1/shared-task/answer"_s, AnswerBody{accept}.encode()));
}

// A refusal is also a POST to this path, with false in the body; withdrawStake uses a different
// endpoint.
QCoro::Task<TodayResponse> APIClient::answerStake(bool accept)
{
    return sendDay<TodayResponse>(post(u"/api/v1/stake/answer"_s, AnswerBody{accept}.encode()));
}

QCoro::Task<TodayResponse> APIClient::withdrawStake()
{
    return sendDay<TodayResponse>(post(u"/api/v1/stake/withdraw"_s));
}

QCoro::Task<TodayResponse> APIClient::withdrawSharedTask()
{
    return sendDay<TodayResponse>(post(u"/api/v1/shared-task/withdraw"_s));
}

// Stake 7 gives "/api/v1/stake/7/thanks".
QCoro::Task<TodayResponse> APIClient::thankStake(qint64 stakeId)
{
    return sendDay<TodayResponse>(post(u"/api/v1/stake/"_s + QString::number(stakeId) + u"/thanks"_s));
}

// A key that pathSegment refuses (empty, "." or "..") ends the call with APIError::transport
// before anything is sent. As this is a coroutine, the caller gets that error on awaiting the
// task.
QCoro::Task<> APIClient::markReviewSeen(QString weekKey)
{
    // The key goes in as one escaped segment: it can never reach another endpoint.
    Request request = post(u"/api/v1/review/"_s + pathSegment(weekKey) + u"/seen"_s);
    co_await sendIgnored(std::move(request));
}

QCoro::Task<bool> APIClient::nudge()
{
    Request request = post(u"/api/v1/nudge"_s);
    // False is an ordinary answer, returned to the caller; a failed request or an undecodable
    // reply throws instead.
    const NudgeReply reply = co_await sendDecoded<NudgeReply>(std::move(request));
    co_return reply.sent;
}

QCoro::Task<DaySnapshot> APIClient::dayItems() { return sendDecoded<DaySnapshot>(get(u"/api/v1/day-items"_s)); }

QCoro::Task<> APIClient::reportCalendar(QMap<QString, QStringList> days)
{
    return sendIgnored(post(u"/api/v1/calendar"_s, CalendarBody{std::move(days)}.encode()));
}

QCoro::Task<> APIClient::skipGuard()
{
    Request request = post(u"/api/v1/guard/skip"_s);
    request.timeout = std::chrono::seconds(5);
    // Awaits send and not sendDecoded, because an empty body has to pass and would not decode as a
    // record.
    const Reply reply = co_await send(std::move(request));
    // Decoded only as a check, the value is dropped. A body of another shape throws
    // APIError::decoding, although the server has already answered with a 2xx status by then.
    if (!reply.body.isEmpty())
        decodeReply<SkipsBody>(reply.body);
}

QCoro::Task<WeekResponse> APIClient::week() { return sendDecoded<WeekResponse>(get(u"/api/v1/week"_s)); }

QCoro::Task<SettingsResponse> APIClient::settings()
{
    return sendDecoded<SettingsResponse>(get(u"/api/v1/settings"_s));
}

// The result is decoded from the server's reply, not the argument handed back, so callers should
// go on with the returned record.
QCoro::Task<SettingsResponse> APIClient::updateSettings(SettingsResponse settings)
{
    return sendDecoded<SettingsResponse>(put(u"/api/v1/settings"_s, settings.encode()));
}

QCoro::Task<TembroSettings> APIClient::tembroSettings()
{
    return sendDecoded<TembroSettings>(get(u"/api/v1/tembro"_s));
}

// This token travels in the request body. It is separate from the sign-in token in the token
// store, which this method leaves as it is.
QCoro::Task<TembroSettings> APIClient::connectTembro(QString token)
{
    return sendDecoded<TembroSettings>(put(u"/api/v1/tembro/token"_s, TembroTokenBody{std::move(token)}.encode()));
}

// An empty list is sent like any other, not treated as a reason to skip the request.
QCoro::Task<TembroSettings> APIClient::selectTembroProjects(QList<qint64> projectIds)
{
    return sendDecoded<TembroSettings>(
        put(u"/api/v1/tembro/projects"_s, TembroProjectsBody{std::move(projectIds)}.encode()));
}

QCoro::Task<> APIClient::disconnectTembro() { return sendIgnored(del(u"/api/v1/tembro"_s)); }

// An empty token returns normally without a request. The test must stay ahead of pathSegment,
// which would throw for it; "." and ".." still throw there.
QCoro::Task<> APIClient::unregisterPush(QString deviceToken)
{
    // An empty segment would address the whole collection of devices.
    if (deviceToken.isEmpty())
        co_return;
    Request request = del(u"/api/v1/push/apns/"_s + pathSegment(deviceToken));
    co_await sendIgnored(std::move(request));
}

// The reply is decoded as the same type that blobStatus fetches, so callers can treat both results
// alike.
QCoro::Task<BlobStatus> APIClient::generateBlob(QByteArray jpeg)
{
    return sendDecoded<BlobStatus>(upload(Method::POST, u"/api/v1/blob/generate"_s, std::move(jpeg)));
}

QCoro::Task<BlobStatus> APIClient::blobStatus() { return sendDecoded<BlobStatus>(get(u"/api/v1/blob/status"_s)); }

QCoro::Task<> APIClient::deleteBlob() { return sendIgnored(del(u"/api/v1/blob"_s)); }

// Puts to the path that deleteProof deletes, for example "/api/v1/items/42/proof". The reply body
// is dropped, so success shows only as the absence of an exception.
QCoro::Task<> APIClient::uploadProof(qint64 itemId, QByteArray jpeg)
{
    return sendIgnored(upload(Method::PUT, itemPath(itemId, u"/proof"), std::move(jpeg)));
}

QCoro::Task<> APIClient::deleteProof(qint64 itemId) { return sendIgnored(del(itemPath(itemId, u"/proof"))); }

// An empty text is still sent as a PUT; removing the note is the separate DELETE of
// deleteProofNote.
QCoro::Task<> APIClient::saveProofNote(qint64 itemId, QString text)
{
    return sendIgnored(put(itemPath(itemId, u"/proof-note"), ProofNoteBody{std::move(text)}.encode()));
}

QCoro::Task<> APIClient::deleteProofNote(qint64 itemId) { return sendIgnored(del(itemPath(itemId, u"/proof-note"))); }

// The item is named by the path alone, the POST has no body.
QCoro::Task<> APIClient::requestProof(qint64 itemId) { return sendIgnored(post(itemPath(itemId, u"/proof-request"))); }

} // namespace Morvane
