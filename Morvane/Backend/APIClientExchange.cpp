// The network exchange of APIClient: one request out, its reply in, cut off past the limit.

#include "APIClient.h"
#include "APIClientOutcome.h"

#include <QNetworkAccessManager>

#include <QCoroNetworkReply>

#include <memory>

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

struct DeleteLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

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

} // namespace Morvane
