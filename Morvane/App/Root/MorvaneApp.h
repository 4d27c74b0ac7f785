#pragma once

// The application object: builds the one backend client and the one session, publishes the
// session for the delegate, migrates the shared settings and starts the earlier app's
// clean-up; owns the delegate, the menu commands and the main window "main", which opens only
// through the opener the delegate is handed. Main thread only; one per process.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <QCoroTask>

#include <memory>

class QMenu;
class QQmlEngine;

namespace Platform {
class DesktopNotifications;
}

namespace Morvane {

class APIClient;
class AppCommands;
class AppDelegate;
class AppSession;
class DockBadge;

class MorvaneApp : public QObject
{
    Q_OBJECT

public:
    explicit MorvaneApp(QObject *parent = nullptr);
    ~MorvaneApp() override;

    // The client of this process: the configured base URL, the Secret Service for the token,
    // "Morvane/today.json" for the day.
    static std::unique_ptr<APIClient> makeClient(QNetworkAccessManager *network);

    // Hands the opener to the delegate and lets it finish launching, after the current work.
    void launch();
    // A later start of the application asked this one forward.
    void reopen();

    AppSession *session() const { return m_session; }
    AppDelegate *delegate() const { return m_delegate.get(); }
    AppCommands *commands() const { return m_commands; }
    QQuickWindow *mainWindow() const { return m_window; }
    bool isMainWindowOpen() const;

Q_SIGNALS:
    // The main window was created (its content follows).
    void mainWindowCreated(QQuickWindow *window);

private:
    void openMainWindow();
    void followGuard();
    void activate();
    QCoro::Task<> runCleanup();
    QCoro::Task<> finishLaunching();

    QNetworkAccessManager m_network;
    Platform::DesktopNotifications *m_notifications = nullptr;
    DockBadge *m_badge = nullptr;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<APIClient> m_client;
    AppSession *m_session = nullptr;
    AppCommands *m_commands = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<QMenu> m_trayMenu;
};

} // namespace Morvane
