#pragma once

// The update sheet's texts and the release as QML sees it (`storeRelease`).

#include "AppUpdate/StoreRelease.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqml.h>

namespace Morvane {

// StoreRelease as the QML value type `storeRelease`: version, releaseDate, notes, storeURL,
// minimumOSVersion (absent ones read as null) and noteItems.
struct StoreReleaseForeign
{
    Q_GADGET
    QML_FOREIGN(AppUpdate::StoreRelease)
    QML_VALUE_TYPE(storeRelease)
};

class UpdateSheetTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString updateButton READ updateButton CONSTANT)
    Q_PROPERTY(QString closeButton READ closeButton CONSTANT)

public:
    explicit UpdateSheetTexts(QObject *parent = nullptr);

    static QString title() { return QStringLiteral("Update verfügbar"); }
    static QString updateButton() { return QStringLiteral("Aktualisieren"); }
    static QString closeButton() { return QStringLiteral("Schließen"); }

    // "Version " and the release's version.
    Q_INVOKABLE static QString versionLine(const AppUpdate::StoreRelease &release);
    // The release date as a German long date without time ("14. Oktober 2026") in the local
    // zone; empty when the release has none.
    Q_INVOKABLE static QString dateLine(const AppUpdate::StoreRelease &release);
    static QString dateLine(const AppUpdate::StoreRelease &release, const QTimeZone &zone);
    // What assistive technologies read for the heading block: version, title and date.
    Q_INVOKABLE static QString headingSummary(const AppUpdate::StoreRelease &release);
};

} // namespace Morvane
