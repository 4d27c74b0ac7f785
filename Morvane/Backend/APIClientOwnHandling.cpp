// The requests of APIClient with their own handling: the public day, the guard check, client
// events, images and the event stream's request.

#include "APIClient.h"
#include "APIClientOutcome.h"

namespace Morvane {

using namespace Qt::StringLiterals;

QCoro::Task<bool> APIClient::publicDay()
{
    // Without authentication no stored token is needed, so this also works while nobody is signed
    // in.
    Request request{.method = Method::GET, .path = u"/api/day"_s, .authenticated = false};
    const auto day = co_await sendDecoded<PublicDay>(std::move(request));
    co_return day.weekday;
}

// Runs the pipeline's steps itself instead of awaiting send, which would throw: here each outcome
// has to become a GuardFetch, and a status such as 503 goes back with its body.
QCoro::Task<GuardFetch> APIClient::guardStatus()
{
    QNetworkRequest request;
    std::optional<QString> token;
    try {
        request = prepare(requestURL(u"/api/v1/guard"_s), std::nullopt);
    } catch (const APIError &) {
        co_return GuardFetch::transport();
    }
    // The client may be destroyed during an await, so members are used afterwards only once this
    // pointer has been tested.
    QPointer<APIClient> self(this);
    try {
        Prepared prepared = co_await applyHeaders(std::move(request), true);
        request = std::move(prepared.request);
        // Kept for the 401 case, where it is compared with the token stored by then.
        token = std::move(prepared.token);
    } catch (const APIError &error) {
        // A keyring that cannot say is no sign-out: the check is tried again later.
        if (error.kind == APIError::Kind::keyring)
            co_return GuardFetch::transport();
        co_return GuardFetch::unauthenticated();
    }
    if (!self)
        co_return GuardFetch::transport();

    Outcome outcome;
    try {
        // Must be no body rather than an empty one: exchange sends a plain GET only when the
        // optional is unset.
        std::optional<QByteArray> noBody;
        outcome = co_await exchange(std::move(request), Method::GET, std::move(noBody), jsonReplyLimit);
    } catch (...) {
        co_return GuardFetch::transport();
    }
    if (!outcome.status)
        co_return GuardFetch::transport();
    if (*outcome.status == 401) {
        // If another sign-in replaced the token while the request was under way, the 401 concerns
        // the old one and the new session stays. The result is unauthenticated either way.
        const bool current = co_await stillCurrent(token);
        if (self && current)
            co_await signOutLocally();
        co_return GuardFetch::unauthenticated();
    }
    co_return GuardFetch::response(*outcome.status, std::move(outcome.body));
}

QCoro::Task<> APIClient::clientEvent(ClientEventKind kind, std::optional<std::chrono::milliseconds> timeout)
{
    Request request{.method = Method::POST,
                    .path = u"/api/v1/client-event"_s,
                    .json = ClientEventBody{wireText(kind)}.encode(),
                    .timeout = timeout};
    co_await sendIgnored(std::move(request));
}

// For "/api/v1/avatar/7" the rest is "7" and passes; for "/api/v1/avatar/../guard" it is
// "../guard", whose first segment is refused.
bool APIClient::isImagePath(QStringView path)
{
    std::optional<QStringView> rest;
    for (const QStringView prefix : {u"/api/v1/avatar/", u"/api/v1/proofs/"}) {
        if (path.startsWith(prefix))
            rest = path.sliced(prefix.size());
    }
    if (!rest)
        return false;
    if (rest->contains(u'?') || rest->contains(u'#'))
        return false;
    // An encoded "/" or "." could be decoded into a step out of the folder on the way.
    if (rest->contains(u"%2f", Qt::CaseInsensitive) || rest->contains(u"%2e", Qt::CaseInsensitive))
        return false;
    // Whole segments are compared, so a name like "a..b" is still allowed.
    for (const QStringView segment : rest->tokenize(u'/')) {
        if (segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

QCoro::Task<QByteArray> APIClient::imageData(QString path)
{
    if (!isImagePath(path))
        throw APIError::server(400, u"invalid_path"_s, u"Ungültige Anfrage."_s);
    // Images get the 32 MiB limit, as the default of 8 MiB is meant for JSON.
    Request request{.method = Method::GET, .path = std::move(path), .replyLimit = imageReplyLimit};
    Reply reply = co_await send(std::move(request));
    co_return std::move(reply.body);
}

QCoro::Task<QNetworkRequest> APIClient::eventsRequest() const
{
    QCoro::Task<Prepared> preparing = applyHeaders(prepare(requestURL(u"/api/v1/events"_s), eventsTimeout), true);
    Prepared prepared = co_await preparing;
    // Set after the common headers, so this value stands whatever they contain.
    prepared.request.setRawHeader("Accept", "text/event-stream");
    co_return std::move(prepared.request);
}

} // namespace Morvane
