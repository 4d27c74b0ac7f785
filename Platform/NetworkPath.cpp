/*
 * Reduces QNetworkInformation's reachability to one online flag. The first report and each later
 * change pass through the same static test, so they cannot disagree.
 */
#include "NetworkPath.h"

#include <QTimer>

namespace Platform {

NetworkPath::NetworkPath(QObject *parent) : QObject(parent) {}

void NetworkPath::start()
{
    if (m_started)
        return;
    m_started = true;
    // NetworkManager's backend is preferred where it runs; the GLib one works without it.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) { Q_EMIT pathChanged(isOnline(reachability)); });
    }
    // Sent even without a backend. A receiver connected right after start() still gets it, and the
    // state is read when the timer fires, not here.
    QTimer::singleShot(0, this, [this] { Q_EMIT pathChanged(isOnline()); });
}

bool NetworkPath::isOnline() const
{
    const auto *info = QNetworkInformation::instance();
    return !info || isOnline(info->reachability());
}

bool NetworkPath::isOnline(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace Platform
