#pragma once

// Asks the store once whether a newer release of the application exists. Every way of ending
// without an offer writes its own log line; nothing is ever thrown to the caller.

#include "AppUpdate/AppUpdateLog.h"
#include "AppUpdate/StoreRelease.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace AppUpdate {

class AppUpdateChecker
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10'000};
    // A lookup reply is a few kilobytes; a larger one is refused as unreadable.
    static constexpr qint64 maximumReplySize = 256 * 1024;

    struct Options
    {
        // The store's lookup origin; the request goes to its path "/lookup". https, or http on a
        // loopback host (127.0.0.1, ::1, localhost) for tests; any other origin sends nothing.
        QUrl lookupOrigin = builtInLookupOrigin();
        std::function<bool(const QString &bundleID)> isProduction; // isStoreProductionInstall
        std::function<QString()> osVersion;                          // runningOSVersion
        LogSink log;                                                 // systemLog
        std::chrono::milliseconds timeout = defaultTimeout;
    };

    // `network` sends the lookup; give it one that carries no credentials of the backend.
    explicit AppUpdateChecker(QNetworkAccessManager *network);
    AppUpdateChecker(QNetworkAccessManager *network, Options options);

    // The store's release when it is to be offered, else nothing. With `preview` the sample
    // release comes back at once, with no log line and no request.
    QCoro::Task<std::optional<StoreRelease>> check(std::optional<QString> bundleID,
                                                   std::optional<QString> installedVersion,
                                                   bool preview = false) const;

    // The lookup address for `bundleID` ("…/lookup?bundleId=…&country=de"), or nothing when the
    // origin is not one the checker may ask.
    static std::optional<QUrl> lookupURL(const QUrl &origin, const QString &bundleID);

    // The build setting MORVANE_STORE_LOOKUP_URL.
    static QUrl builtInLookupOrigin();

private:
    QPointer<QNetworkAccessManager> m_network;
    Options m_options;
};

} // namespace AppUpdate
