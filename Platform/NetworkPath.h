#pragma once

#include <QNetworkInformation>
#include <QObject>

namespace Platform {

// Whether the network can be used, as the desktop reports it through QNetworkInformation.
// Where no reachability backend loads (no NetworkManager, no GLib monitor), the network
// counts as up, so nothing waits for a network that is never reported.
class NetworkPath : public QObject
{
    Q_OBJECT

public:
    explicit NetworkPath(QObject *parent = nullptr);

    // Loads the backend, then reports the current state once (after the current work on this
    // thread) and every change after it.
    void start();

    bool isOnline() const;

    // Only a network reported as down counts as down: an unknown state counts as up.
    static bool isOnline(QNetworkInformation::Reachability reachability);

Q_SIGNALS:
    void pathChanged(bool online);

private:
    bool m_started = false;
};

} // namespace Platform
