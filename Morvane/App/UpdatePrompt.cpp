/*
 * Holds one release offer and signals when it changes. start() stores the result of check()
 * through setPending(), and takePending() clears the offer by the same setter; the check here
 * finds nothing.
 */
#include "UpdatePrompt.h"

#include <QPointer>

namespace Morvane {

namespace {

// Makes null and invalid values equal, so replacing one by the other signals nothing.
QVariant normalized(const QVariant &release)
{
    return release.isValid() && !release.isNull() ? release : QVariant();
}

} // namespace

UpdatePrompt::UpdatePrompt(QObject *parent)
    : QObject(parent)
{
}

UpdatePrompt::~UpdatePrompt() = default;

void UpdatePrompt::setPending(const QVariant &release)
{
    const QVariant value = normalized(release);
    if (value == m_pending)
        return;
    m_pending = value;
    Q_EMIT pendingChanged();
}

QVariant UpdatePrompt::takePending()
{
    const QVariant taken = m_pending;
    setPending({});
    return taken;
}

void UpdatePrompt::setStartFlowFinished(bool finished)
{
    if (finished == m_startFlowFinished)
        return;
    m_startFlowFinished = finished;
    Q_EMIT startFlowFinishedChanged();
}

QCoro::Task<> UpdatePrompt::start()
{
    if (m_started)
        co_return;
    // Set before the wait, so a second call during the check returns at once.
    m_started = true;
    Q_EMIT startedChanged();
    QPointer<UpdatePrompt> self(this);
    QCoro::Task<QVariant> checking = check();
    const QVariant found = co_await checking;
    if (self)
        setPending(found);
}

QCoro::Task<QVariant> UpdatePrompt::check()
{
    co_return QVariant();
}

} // namespace Morvane
