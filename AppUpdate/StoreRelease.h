#pragma once

// A release of the application found in the store, read from the store's lookup reply.

#include "Platform/Json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace AppUpdate {

// The host of the store's product pages (the build setting MORVANE_STORE_PRODUCT_HOST). A store
// address on any other host is no release of ours.
QString storeProductHost();

struct StoreRelease
{
    Q_GADGET
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(QVariant releaseDate READ qmlReleaseDate CONSTANT)
    Q_PROPERTY(QVariant notes READ qmlNotes CONSTANT)
    Q_PROPERTY(QUrl storeURL MEMBER storeURL CONSTANT)
    Q_PROPERTY(QVariant minimumOSVersion READ qmlMinimumOSVersion CONSTANT)
    Q_PROPERTY(QStringList noteItems READ noteItems CONSTANT)

public:
    QString version;                         // as the store gives it, untrimmed; also the identity
    std::optional<QDateTime> releaseDate;    // absent when missing or unparsable
    std::optional<QString> notes;            // verbatim; absent when missing or blank
    QUrl storeURL;                           // https, on storeProductHost()
    std::optional<QString> minimumOSVersion; // dotted version text, unchanged

    // Texts compare as text: canonically equivalent forms (composed "é", "e" + accent) are
    // equal. Dates compare as instants.
    bool operator==(const StoreRelease &other) const;

    // The first release of a lookup reply, or nothing when the reply names no acceptable one
    // (no results, no version, no address, not https, not on the product-page host).
    // Throws Platform::Json::DecodingError when the bytes are no readable reply.
    static std::optional<StoreRelease> parse(const QByteArray &bytes);

    // The notes as bullet items: one per non-blank line, with one leading bullet
    // ("•", "-", "*", "–", "·", "▪") and the white space around it removed.
    QStringList noteItems() const;

    // The sample release of previews: version 99.0 of 14 October 2026 with three notes.
    static const StoreRelease &preview();

    // The lookup reply's shape: "results", a list of result objects whose listed keys are texts.
    struct Item
    {
        std::optional<QString> version;
        std::optional<QString> currentVersionReleaseDate;
        std::optional<QString> releaseNotes;
        std::optional<QString> trackViewUrl;
        std::optional<QString> minimumOsVersion;

        static Item decode(const Platform::Json::Value &value);
        bool operator==(const Item &) const = default;
    };
    struct Response
    {
        std::optional<QList<Item>> results;

        static Response decode(const Platform::Json::Value &value);
        bool operator==(const Response &) const = default;
    };

private:
    QVariant qmlReleaseDate() const;
    QVariant qmlNotes() const;
    QVariant qmlMinimumOSVersion() const;
};

// The store's date form: date, "T", time to the second and a zone ("Z", ±HH:MM or ±HHMM);
// no fractional seconds. Anything else is nothing.
std::optional<QDateTime> parseStoreDate(QStringView text);

} // namespace AppUpdate
