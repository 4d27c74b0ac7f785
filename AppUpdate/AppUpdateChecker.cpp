/*
 * Runs one store lookup as a coroutine. Tests of the identifiers, the install kind and the address
 * come before the request, so a check that fails them sends nothing. The reply is then bounded by
 * time and size, judged by error and status, parsed by StoreRelease::parse and weighed by
 * shouldOffer. After the wait the coroutine works only on its own copies, not on the members.
 */
#include "AppUpdateChecker.h"

#include "AppUpdate/StoreInstall.h"
#include "AppUpdate/UpdatePolicy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <QCoroNetworkReply>

#include <memory>

using namespace Qt::StringLiterals;

namespace AppUpdate {

namespace {

// Deleter for the reply's unique_ptr. The coroutine can resume from inside one of the reply's own
// signals, where deleting the sender directly would crash, so deletion is left to the event loop.
struct DeleteLater
{
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

bool isLoopbackHost(const QString &host) { return host == u"127.0.0.1" || host == u"::1" || host == u"localhost"; }

// Errors below the content range are the network's own (refused, time-out, TLS, aborted).
bool isNetworkFailure(QNetworkReply::NetworkError error)
{
    // Proxy errors (101 to 199) also lie below ContentAccessDenied (201) and count as network
    // failures. A 404 arrives as error 203, does not count, and is judged by its status instead.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QUrl AppUpdateChecker::builtInLookupOrigin()
{
    // Strict parsing turns a malformed setting into an invalid address, which lookupURL then
    // refuses.
    static const QUrl origin(QStringLiteral(MORVANE_STORE_LOOKUP_URL), QUrl::StrictMode);
    return origin;
}

std::optional<QUrl> AppUpdateChecker::lookupURL(const QUrl &origin, const QString &bundleID)
{
    if (!origin.isValid() || origin.host().isEmpty() || !origin.userInfo().isEmpty() || origin.hasQuery()
        || origin.hasFragment() || !(origin.path().isEmpty() || origin.path() == u"/"))
        return std::nullopt;
    const bool secure = origin.scheme() == u"https";
    if (!secure && !(origin.scheme() == u"http" && isLoopbackHost(origin.host())))
        return std::nullopt;
    QUrl url = origin;
    url.setPath(u"/lookup"_s);
    // Encoded by hand so that "&", "=" and "+" in the identifier stay inside its value.
    url.setQuery(u"bundleId="_s + QString::fromLatin1(QUrl::toPercentEncoding(bundleID)) + u"&country=de"_s,
                 QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

AppUpdateChecker::AppUpdateChecker(QNetworkAccessManager *network)
    : AppUpdateChecker(network, Options())
{
}

AppUpdateChecker::AppUpdateChecker(QNetworkAccessManager *network, Options options)
    : m_network(network)
    , m_options(std::move(options))
{
    // Empty functions are filled in here because check() calls them untested, and calling an empty
    // std::function throws. The lambda selects the one-argument overload.
    if (!m_options.isProduction)
        m_options.isProduction = [](const QString &bundleID) { return isStoreProductionInstall(bundleID); };
    if (!m_options.osVersion)
        m_options.osVersion = &runningOSVersion;
    if (!m_options.log)
        m_options.log = &systemLog;
}

QCoro::Task<std::optional<StoreRelease>> AppUpdateChecker::check(std::optional<QString> bundleID,
                                                                 std::optional<QString> installedVersion,
                                                                 bool preview) const
{
    if (preview)
        co_return StoreRelease::preview();

    // Everything this call needs, copied before the first wait: the checker may be gone after it.
    const Options options = m_options;
    const QPointer<QNetworkAccessManager> network = m_network;
    const Logger log(bundleID.value_or(u"AppUpdate"_s), options.log);

    if (!bundleID || !installedVersion) {
        log.error(u"Update check failed: missing bundle identifier or version"_s);
        co_return std::nullopt;
    }
    if (!options.isProduction(*bundleID)) {
        log.info(u"Update check skipped: not production"_s);
        co_return std::nullopt;
    }
    const auto url = lookupURL(options.lookupOrigin, *bundleID);
    if (!url)
        co_return std::nullopt;
    if (!network) {
        log.error(u"Update check failed: network error"_s);
        co_return std::nullopt;
    }

    QNetworkRequest request(*url);
    // The answer must be current, so no cached reply is used, and none is saved for later
    // requests.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // This limits the time without any transfer, not the total duration. When it expires Qt aborts
    // the reply, which ends below as a network error.
    request.setTransferTimeout(int(options.timeout.count()));
    // Only the lookup's own answer counts: a redirect is an unexpected status, never followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply, DeleteLater> reply(network->get(request));
    // A reply past the limit is cut off as it arrives rather than read whole.
    auto tooLarge = std::make_shared<bool>(false);
    // The total is -1 while the length is unknown, so then only the received count can trip the
    // limit of 262144 bytes. The flag is set before abort(), because abort() emits finished at
    // once and can resume the coroutine, which reads the flag.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [raw = reply.get(), tooLarge](qint64 received, qint64 total) {
                         if (!*tooLarge && (received > maximumReplySize || total > maximumReplySize)) {
                             *tooLarge = true;
                             raw->abort();
                         }
                     });
    QNetworkReply *finished = co_await reply.get();
    // A null result means the reply is already destroyed, so the unique_ptr has to let go of it
    // without running its deleter on a dangling pointer.
    if (!finished) {
        // The network went away with its reply (the application is ending).
        reply.release();
        log.error(u"Update check failed: network error"_s);
        co_return std::nullopt;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Cutting off an oversized reply also reports a cancelled operation, which is in the network
    // range. The flag is tested first so that such a reply is logged as unreadable.
    if (!*tooLarge && (isNetworkFailure(error) || (!status.isValid() && error != QNetworkReply::NoError))) {
        log.error(u"Update check failed: network error"_s);
        co_return std::nullopt;
    }
    if (!status.isValid() || status.toInt() != 200) {
        log.error(u"Update check failed: unexpected HTTP status"_s);
        co_return std::nullopt;
    }
    // Reading one byte past the limit tells a body of exactly 262144 bytes, which is accepted,
    // from a longer one.
    const QByteArray body = *tooLarge ? QByteArray() : reply->read(maximumReplySize + 1);
    const QString osVersion = options.osVersion();

    std::optional<StoreRelease> release;
    try {
        if (*tooLarge || body.size() > maximumReplySize)
            throw Platform::Json::DecodingError{QString(), u"The reply is larger than a lookup reply can be"_s};
        release = StoreRelease::parse(body);
    } catch (const Platform::Json::DecodingError &) {
        log.error(u"Update check failed: unreadable response"_s);
        co_return std::nullopt;
    }

    // The production test was passed before the request, hence the constant true. A refused
    // release and a reply without one both end in the "No update" line.
    if (release && !shouldOffer(true, *installedVersion, *release, osVersion))
        release.reset();
    if (release)
        log.info(u"Update available: %1, installed %2"_s.arg(release->version, *installedVersion));
    else
        log.info(u"No update, installed %1"_s.arg(*installedVersion));
    co_return release;
}

} // namespace AppUpdate
