#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Morvane {

// The built-in backend origin (the build setting MORVANE_BASE_URL): https, no path, no "/" at the end.
QUrl productionBaseURL();

// `text` as a loopback origin ("http://127.0.0.1:8080", "https://localhost", "http://[::1]:9000"):
// http or https, host 127.0.0.1, ::1 or localhost, any port, nothing else. Otherwise nothing.
std::optional<QUrl> loopbackOrigin(const QString &text);

// `builtIn`, or the override when it is a loopback origin. Any other non-empty override is
// ignored with a warning: the session token must never go to another host.
QUrl resolveBaseURL(const QUrl &builtIn, const QString &override);

// The base URL for this process: productionBaseURL() unless the environment variable
// MORVANE_BASE_URL names a loopback origin. Resolved once.
QUrl configuredBaseURL();

} // namespace Morvane
