#pragma once

// The store release offer of one application run: the store is asked once, and what it offers
// waits in `pending` until the main window shows it.

#include "AppUpdate/StoreRelease.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace Morvane {

// What the release check reads of the application's own build: its identifier and its
// user-visible version (absent when the build has none).
struct AppBundle
{
    std::optional<QString> identifier;
    std::optional<QString> shortVersion;

    // MORVANE_BUNDLE_ID and the project's version; an empty setting is none.
    static AppBundle main();
};

// Main thread only. Every property announces only a change.
class AppUpdatePrompt : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session owns the update prompt.")
    // The release found and not yet offered (a storeRelease); null while there is none.
    Q_PROPERTY(QVariant pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY pendingChanged)
    // Set by the root view once its start-up work is done; the main window offers only after it.
    Q_PROPERTY(bool startFlowFinished READ startFlowFinished WRITE setStartFlowFinished NOTIFY startFlowFinishedChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)

public:
    using Release = AppUpdate::StoreRelease;
    // The store check: the release to offer, or nothing. Never throws.
    using Check = std::function<QCoro::Task<std::optional<Release>>(std::optional<QString> bundleID,
                                                                   std::optional<QString> installedVersion)>;

    // Asks the store for this build, through a network access of its own (no backend session).
    explicit AppUpdatePrompt(QObject *parent = nullptr);
    AppUpdatePrompt(AppBundle bundle, Check check, QObject *parent = nullptr);
    ~AppUpdatePrompt() override;

    const std::optional<Release> &pendingRelease() const { return m_pending; }
    QVariant pending() const;
    bool hasPending() const { return m_pending.has_value(); }
    // Equal releases (StoreRelease's equality) announce nothing.
    void setPending(std::optional<Release> release);
    // The pending release, which is then none; null when there was none.
    Q_INVOKABLE QVariant takePending();

    bool startFlowFinished() const { return m_startFlowFinished; }
    void setStartFlowFinished(bool finished);
    bool started() const { return m_started; }

    // Asks the store once per run and keeps what it found in `pending`. A second call, also one
    // made while the first still waits, does nothing. Never fails.
    QCoro::Task<> start();

Q_SIGNALS:
    void pendingChanged();
    void startFlowFinishedChanged();
    void startedChanged();

private:
    AppBundle m_bundle;
    Check m_check;
    std::optional<Release> m_pending;
    bool m_startFlowFinished = false;
    bool m_started = false;
};

} // namespace Morvane
