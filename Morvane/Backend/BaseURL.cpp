/*
 * Settles which backend origin the process talks to. configuredBaseURL() hands the built-in URL
 * and the environment text to resolveBaseURL(), which lets loopbackOrigin() judge the text and
 * keeps the built-in URL when it is refused.
 */
#include "BaseURL.h"

#include "Morvane/Backend/BackendLog.h"

namespace Morvane {

QUrl productionBaseURL()
{
    static const QUrl url(QStringLiteral(MORVANE_BASE_URL), QUrl::StrictMode);
    return url;
}

std::optional<QUrl> loopbackOrigin(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !(url.scheme() == u"http" || url.scheme() == u"https"))
        return std::nullopt;
    const QString host = url.host();
    if (host != u"127.0.0.1" && host != u"::1" && host != u"localhost")
        return std::nullopt;
    if (!url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    // Rebuilt from its parts, so the text is the canonical origin.
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(host);
    // Without a port in the text this passes -1, which leaves the port unset.
    origin.setPort(url.port());
    return origin;
}

QUrl resolveBaseURL(const QUrl &builtIn, const QString &override)
{
    if (override.isEmpty())
        return builtIn;
    if (const auto origin = loopbackOrigin(override))
        return *origin;
    // The value itself is not logged: it may carry credentials.
    qCWarning(lcBackend, "MORVANE_BASE_URL ignored: only a loopback origin (127.0.0.1, ::1 or localhost) may replace the built-in backend");
    return builtIn;
}

QUrl configuredBaseURL()
{
    // The environment is read at the first call; later changes have no effect.
    static const QUrl url = resolveBaseURL(productionBaseURL(), qEnvironmentVariable("MORVANE_BASE_URL"));
    return url;
}

} // namespace Morvane
