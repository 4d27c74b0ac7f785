#include "APIClient.h"

#include "Morvane/Backend/BackendLog.h"
#include "Morvane/Backend/ErrorBody.h"

#include <QFuture>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>
#include <QCoroNetworkReply>

#include <atomic>

namespace Morvane {

using namespace Qt::StringLiterals;

namespace {

QByteArray methodWord(APIClient::Method method)
{
    switch (method) {
    case APIClient::Method::GET: return "GET";
    case APIClient::Method::POST: return "POST";
    case APIClient::Method::PUT: return "PUT";
    case APIClient::Method::DELETE: return "DELETE";
    }
    return "GET";
}

bool isAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

struct DeleteLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

// What came back from the network: an HTTP status with its bytes, or a transport failure.
struct APIClient::Outcome
{
    std::optional<int> status;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QString failure; // when there is no status
};

// "today.json" is written with an fsync: on a worker of its own, never on the main thread. One
// thread, so writes land in the order they were queued; a sign-out drops those not yet begun.
struct APIClient::DayFile
{
    QThreadPool writer;
    std::atomic<quint64> generation = 0;

    DayFile() { writer.setMaxThreadCount(1); }
};

APIClient::APIClient(QUrl baseURL, QNetworkAccessManager *session, std::shared_ptr<TokenStore> tokenStore,
                     std::optional<TodaySnapshot> snapshot, QObject *parent)
    : QObject(parent)
    , m_baseURL(std::move(baseURL))
    , m_session(session)
    , m_tokenStore(std::move(tokenStore))
    , m_snapshot(std::move(snapshot))
    , m_buildNumber(QStringLiteral(MORVANE_BUILD_NUMBER))
    , m_dayFile(std::make_shared<DayFile>())
{
}

APIClient::~APIClient() = default;

QUrl APIClient::requestURL(const QUrl &baseURL, const QString &path)
{
    // Plain concatenation: the base URL must not end with "/".
    QUrl url(baseURL.toString() + path, QUrl::StrictMode);
    if (!url.isValid())
        throw APIError::transport(u"Bad URL "_s + path);
    return url;
}

QNetworkRequest APIClient::prepare(const QUrl &url, std::optional<std::chrono::milliseconds> timeout)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(int(timeout.value_or(defaultTimeout).count()));
    // Qt forwards every header on a redirect; the token and the password must not reach another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return request;
}

QCoro::Task<TokenRead> APIClient::readToken() const
{
    // Copies: the client may be gone by the time the keyring answers.
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    QPointer<APIClient> self(const_cast<APIClient *>(this));
    TokenRead read = co_await store->read();
    if (self)
        self->setKeyringNotice(read.failure ? APIError::keyringMessage(read.failure->reason) : QString());
    co_return read;
}

void APIClient::noteKeyringWaiting()
{
    if (m_keyringNotice.isEmpty())
        setKeyringNotice(APIError::keyringMessage(KeyringFailure::Reason::failed));
}

void APIClient::setKeyringNotice(QString notice)
{
    if (notice == m_keyringNotice)
        return;
    m_keyringNotice = std::move(notice);
    Q_EMIT keyringNoticeChanged();
}

QCoro::Task<APIClient::Prepared> APIClient::applyHeaders(QNetworkRequest request, bool authenticated) const
{
    const QString buildNumber = m_buildNumber;
    std::optional<QString> token;
    if (authenticated) {
        const TokenRead read = co_await readToken();
        if (read.failure)
            throw APIError::keyring(*read.failure);
        token = read.token;
        if (!token)
            throw APIError::unauthenticated(APIError::signInMessage());
    }
    fillHeaders(request, token, buildNumber);
    co_return Prepared{std::move(request), std::move(token)};
}

void APIClient::fillHeaders(QNetworkRequest &request, const std::optional<QString> &token, QStringView buildNumber)
{
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("X-App-Features", "partner-day");
    if (!token)
        return;
    request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    request.setRawHeader("X-App-Platform", "macos");
    if (isAsciiDigits(buildNumber))
        request.setRawHeader("X-App-Build", buildNumber.toLatin1());
}

QCoro::Task<APIClient::Reply> APIClient::send(Request request)
{
    Sent sent = co_await transmit(std::move(request));
    co_return std::move(sent.reply);
}

QCoro::Task<> APIClient::sendIgnored(Request request) { co_await transmit(std::move(request)); }

QCoro::Task<APIClient::Sent> APIClient::transmit(Request request)
{
    QPointer<const APIClient> self(this);
    QCoro::Task<Prepared> preparing = applyHeaders(prepare(requestURL(request.path), request.timeout), request.authenticated);
    Prepared prepared = co_await preparing;
    if (!self)
        throw APIError::transport(u"The client was closed"_s);
    QNetworkRequest &http = prepared.request;
    std::optional<QString> token = std::move(prepared.token);
    std::optional<QByteArray> body;
    if (request.json) {
        http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        body = QJsonDocument(*request.json).toJson(QJsonDocument::Compact);
    } else if (request.upload) {
        http.setHeader(QNetworkRequest::ContentTypeHeader, request.upload->contentType);
        body = request.upload->bytes;
    }
    const Outcome outcome = co_await exchange(std::move(http), request.method, std::move(body), request.replyLimit);
    co_await validate(outcome, request.authenticated, token);
    co_return Sent{Reply{*outcome.status, outcome.body, outcome.headers}, std::move(token)};
}

QCoro::Task<APIClient::Outcome> APIClient::exchange(QNetworkRequest request, Method method,
                                                      std::optional<QByteArray> body, qint64 replyLimit)
{
    if (!m_session)
        throw APIError::transport(u"No network session"_s);
    const QByteArray verb = methodWord(method);
    QNetworkReply *raw = nullptr;
    if (method == Method::GET && !body)
        raw = m_session->get(request);
    else if (method == Method::DELETE && !body)
        raw = m_session->deleteResource(request);
    else // an empty body still goes out with "Content-Length: 0", as servers expect of a POST
        raw = m_session->sendCustomRequest(request, verb, body.value_or(QByteArray()));
    std::unique_ptr<QNetworkReply, DeleteLater> reply(raw);
    // A body announced or arriving longer than the limit ends the exchange at once: the rest is
    // never taken in.
    auto tooLong = std::make_shared<bool>(false);
    const auto check = [raw, replyLimit, tooLong] {
        const QVariant announced = raw->header(QNetworkRequest::ContentLengthHeader);
        if (*tooLong || (raw->bytesAvailable() <= replyLimit && announced.toLongLong() <= replyLimit))
            return;
        *tooLong = true;
        raw->abort();
    };
    QObject::connect(raw, &QNetworkReply::metaDataChanged, raw, check);
    QObject::connect(raw, &QIODevice::readyRead, raw, check);

    QPointer<APIClient> self(this);
    co_await reply.get();
    if (!self)
        throw APIError::transport(u"The client was closed"_s);

    Outcome outcome;
    if (*tooLong) {
        outcome.failure = u"The reply is longer than %1 bytes"_s.arg(replyLimit);
        co_return outcome;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Errors below the content range are the network's own (refused, time-out, TLS, aborted);
    // the others only restate an HTTP status, except beside a success: then the body broke off.
    const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
    const bool networkFailure =
        error != QNetworkReply::NoError && (error < QNetworkReply::ContentAccessDenied || success);
    if (networkFailure || !status.isValid()) {
        outcome.failure = error != QNetworkReply::NoError ? reply->errorString() : u"No HTTP response"_s;
        co_return outcome;
    }
    outcome.status = status.toInt();
    outcome.body = reply->readAll();
    outcome.headers = reply->rawHeaderPairs();
    co_return outcome;
}

QCoro::Task<bool> APIClient::stillCurrent(std::optional<QString> tokenSent) const
{
    const TokenRead read = co_await readToken();
    // A keyring that cannot say leaves everything as it is.
    co_return !read.failure && read.token == tokenSent;
}

QCoro::Task<> APIClient::validate(Outcome outcome, bool authenticated, std::optional<QString> tokenSent)
{
    if (!outcome.status)
        throw APIError::transport(outcome.failure);
    const int status = *outcome.status;
    if (status >= 200 && status <= 299)
        co_return;
    const auto errorBody = ErrorBody::fromReply(outcome.body);
    if (status == 401 && authenticated) {
        // Read only now that the reply is in: a 401 to an older token leaves a newer session alone.
        QPointer<APIClient> self(this);
        const bool current = co_await stillCurrent(tokenSent);
        if (self && current)
            co_await signOutLocally();
        throw APIError::unauthenticated(errorBody ? errorBody->message : APIError::signInMessage());
    }
    if (errorBody)
        throw APIError::server(status, errorBody->error, errorBody->message);
    throw APIError::server(status, APIError::unknownCode(), APIError::unknownMessage());
}

QCoro::Task<> APIClient::signOutLocally()
{
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    // Started first, so that every read from here on answers none; not waited for.
    QCoro::Task<> removing = store->remove();
    if (m_snapshot) {
        ++m_dayFile->generation;
        m_snapshot->remove();
        // Once more behind a write that was already under way.
        m_dayFile->writer.start([snapshot = *m_snapshot] { snapshot.remove(); });
    }
    setKeyringNotice(QString());
    Q_EMIT authStates(AuthState::signedOut);
    co_return;
}

QCoro::Task<> APIClient::keepDayReply(QByteArray bytes, std::optional<QString> tokenSent)
{
    if (!m_snapshot)
        co_return;
    const quint64 arrival = ++m_dayArrivals;
    QPointer<APIClient> self(this);
    const bool current = co_await stillCurrent(std::move(tokenSent));
    // After a sign-out or another sign-in this day belongs to nobody signed in now; a reply
    // that arrived later may have been kept while the keyring answered.
    if (!self || !current || arrival < m_dayKept)
        co_return;
    m_dayKept = arrival;
    const std::shared_ptr<DayFile> file = m_dayFile;
    const quint64 generation = file->generation;
    auto written = std::make_shared<QPromise<void>>();
    QFuture<void> done = written->future();
    written->start();
    file->writer.start([file, generation, snapshot = *m_snapshot, bytes = std::move(bytes), written] {
        if (file->generation == generation)
            snapshot.write(bytes); // a failed write is not the caller's problem
        written->finish();
    });
    co_await done;
}

QCoro::Task<> APIClient::endSession(QString token)
{
    QNetworkRequest request;
    try {
        request = prepare(requestURL(u"/api/v1/auth/logout"_s), std::nullopt);
    } catch (const APIError &) {
        co_return;
    }
    fillHeaders(request, token, m_buildNumber);
    try {
        std::optional<QByteArray> noBody = QByteArray();
        co_await exchange(std::move(request), Method::POST, std::move(noBody), jsonReplyLimit);
    } catch (...) {
        // Nothing more to do: the session ends on the server when it expires.
    }
}

QDateTime APIClient::decodeServerDate(const Platform::Json::Value &value) { return value.toDate(); }

QString APIClient::pathSegment(QStringView text)
{
    if (text.isEmpty() || text == u"." || text == u"..")
        throw APIError::transport(u"Bad URL segment \""_s + text.toString() + u'"');
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toString()));
}

QCoro::Task<LoginResponse> APIClient::login(QString username, QString password, QString deviceName)
{
    const LoginBody body{std::move(username), std::move(password), std::move(deviceName)};
    // Unauthenticated: a 401 here means wrong credentials, an ordinary server failure.
    Request request{
        .method = Method::POST, .path = u"/api/v1/auth/login"_s, .json = body.encode(), .authenticated = false};
    const Reply reply = co_await send(std::move(request));
    LoginResponse response = decodeReply<LoginResponse>(reply.body);
    QPointer<APIClient> self(this);
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    std::optional<APIError> refused;
    try {
        co_await store->save(response.token);
    } catch (const APIError &error) {
        refused = error;
    }
    if (refused) {
        // A session nobody here can use must not stay open on the server.
        qCWarning(lcBackend).noquote() << "The keyring did not take the new token:" << refused->description();
        if (self)
            co_await endSession(response.token);
        throw *refused;
    }
    if (self) {
        setKeyringNotice(QString());
        Q_EMIT authStates(AuthState::signedIn);
    }
    co_return response;
}

QCoro::Task<> APIClient::logout()
{
    QPointer<APIClient> self(this);
    // The user's own action: the keyring may ask once to be unlocked for it.
    m_tokenStore->allowUnlock();
    Request request{.method = Method::POST, .path = u"/api/v1/auth/logout"_s};
    try {
        co_await sendIgnored(std::move(request));
    } catch (const APIError &error) {
        // Not signed in, or the 401 rule has already signed out (or left a newer session alone).
        if (error.kind == APIError::Kind::unauthenticated)
            co_return;
        if (error.kind != APIError::Kind::keyring)
            throw;
        // Without the token the server cannot be told; the user is signed out here all the same.
        qCWarning(lcBackend).noquote() << "Signing out without the server:" << error.description();
    }
    if (self)
        co_await signOutLocally();
}

QCoro::Task<bool> APIClient::publicDay()
{
    Request request{.method = Method::GET, .path = u"/api/day"_s, .authenticated = false};
    const auto day = co_await sendDecoded<PublicDay>(std::move(request));
    co_return day.weekday;
}

QCoro::Task<GuardFetch> APIClient::guardStatus()
{
    QNetworkRequest request;
    std::optional<QString> token;
    try {
        request = prepare(requestURL(u"/api/v1/guard"_s), std::nullopt);
    } catch (const APIError &) {
        co_return GuardFetch::transport();
    }
    QPointer<APIClient> self(this);
    try {
        Prepared prepared = co_await applyHeaders(std::move(request), true);
        request = std::move(prepared.request);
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
        std::optional<QByteArray> noBody;
        outcome = co_await exchange(std::move(request), Method::GET, std::move(noBody), jsonReplyLimit);
    } catch (...) {
        co_return GuardFetch::transport();
    }
    if (!outcome.status)
        co_return GuardFetch::transport();
    if (*outcome.status == 401) {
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
    Request request{.method = Method::GET, .path = std::move(path), .replyLimit = imageReplyLimit};
    Reply reply = co_await send(std::move(request));
    co_return std::move(reply.body);
}

QCoro::Task<QNetworkRequest> APIClient::eventsRequest() const
{
    QCoro::Task<Prepared> preparing = applyHeaders(prepare(requestURL(u"/api/v1/events"_s), eventsTimeout), true);
    Prepared prepared = co_await preparing;
    prepared.request.setRawHeader("Accept", "text/event-stream");
    co_return std::move(prepared.request);
}

} // namespace Morvane
