#pragma once

// Lookup replies of the store, built around the configured product-page host.

#include "AppUpdate/StoreRelease.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace StoreReply {

inline QString productPage(const QString &path = QStringLiteral("/de/app/morvane/id6448"))
{
    return QStringLiteral("https://") + AppUpdate::storeProductHost() + path;
}

// One complete result, as the store sends it (with keys the release does not read).
inline QJsonObject result(const QString &version = QStringLiteral("1.5"))
{
    return QJsonObject{
        {QStringLiteral("trackId"), 6448},
        {QStringLiteral("bundleId"), QStringLiteral("app.morvane.Morvane")},
        {QStringLiteral("version"), version},
        {QStringLiteral("currentVersionReleaseDate"), QStringLiteral("2026-03-02T07:15:00Z")},
        {QStringLiteral("releaseNotes"), QStringLiteral("• Neue Wochenansicht\n• Fehler behoben")},
        {QStringLiteral("trackViewUrl"), productPage()},
        {QStringLiteral("minimumOsVersion"), QStringLiteral("5.10")},
    };
}

inline QByteArray reply(const QJsonArray &results)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("resultCount"), results.size()}, {QStringLiteral("results"), results}})
        .toJson(QJsonDocument::Compact);
}

inline QByteArray reply(const QJsonObject &first) { return reply(QJsonArray{first}); }

} // namespace StoreReply
