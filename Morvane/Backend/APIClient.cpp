#include "APIClient.h"
#include "APIClientOutcome.h"

#include "Morvane/Backend/ErrorBody.h"

#include <QFuture>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QThreadPool>

#include <QCoroFuture>

#include <atomic>

namespace Morvane {

using namespace Qt::StringLiterals;

namespace {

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

} // namespace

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

QDateTime APIClient::decodeServerDate(const Platform::Json::Value &value) { return value.toDate(); }

QString APIClient::pathSegment(QStringView text)
{
    if (text.isEmpty() || text == u"." || text == u"..")
        throw APIError::transport(u"Bad URL segment \""_s + text.toString() + u'"');
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toString()));
}

} // namespace Morvane
