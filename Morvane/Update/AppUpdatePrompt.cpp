/*
 * Runs the store lookup for this build and holds the release it finds until a reader takes it. The
 * first constructor builds the lookup from the compiled-in settings, the second gets bundle and
 * lookup from its caller. start() awaits the lookup and hands its result to setPending(), and
 * takePending() empties the same field through that setter, so both announce the change in one
 * place.
 */
#include "AppUpdatePrompt.h"

#include "AppUpdate/AppUpdateChecker.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <memory>

namespace Morvane {

namespace {

std::optional<QString> setting(const char *value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

AppBundle AppBundle::main() { return {setting(MORVANE_BUNDLE_ID), setting(MORVANE_VERSION)}; }

AppUpdatePrompt::AppUpdatePrompt(QObject *parent)
    : QObject(parent)
    , m_bundle(AppBundle::main())
{
    // Its own network access: the lookup must never carry what the backend's requests carry.
    auto *network = new QNetworkAccessManager(this);
    // Shared because std::function needs a copyable callable; the lambda's copy keeps the checker
    // alive as long as m_check.
    auto checker = std::make_shared<AppUpdate::AppUpdateChecker>(network);
    m_check = [checker](std::optional<QString> bundleID, std::optional<QString> version) {
        return checker->check(std::move(bundleID), std::move(version));
    };
}

AppUpdatePrompt::AppUpdatePrompt(AppBundle bundle, Check check, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_check(std::move(check))
{
}

AppUpdatePrompt::~AppUpdatePrompt() = default;

QVariant AppUpdatePrompt::pending() const
{
    return m_pending ? QVariant::fromValue(*m_pending) : QVariant::fromValue(nullptr);
}

void AppUpdatePrompt::setPending(std::optional<Release> release)
{
    if (release == m_pending)
        return;
    m_pending = std::move(release);
    Q_EMIT pendingChanged();
}

QVariant AppUpdatePrompt::takePending()
{
    // Read first, as setPending() clears the field this is made from.
    const QVariant taken = pending();
    setPending(std::nullopt);
    return taken;
}

void AppUpdatePrompt::setStartFlowFinished(bool finished)
{
    if (finished == m_startFlowFinished)
        return;
    m_startFlowFinished = finished;
    Q_EMIT startFlowFinishedChanged();
}

QCoro::Task<> AppUpdatePrompt::start()
{
    if (m_started)
        co_return;
    // Set before the first suspension, so a call made during the wait already returns above.
    m_started = true;
    Q_EMIT startedChanged();

    // The prompt can be destroyed during the wait; the result is then dropped.
    QPointer<AppUpdatePrompt> self(this);
    QCoro::Task<std::optional<Release>> checking = m_check(m_bundle.identifier, m_bundle.shortVersion);
    std::optional<Release> found = co_await checking;
    if (!self)
        co_return;
    setPending(std::move(found));
}

} // namespace Morvane
