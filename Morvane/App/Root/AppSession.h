#pragma once

// The one object that owns the services of the running application: the backend client, the
// image cache, the Today model, the notification coordinator, the reminders model, the live
// stream reader and the update prompt. It follows the client's sign-in announcements, empties
// what belonged to a user who signed out, and refreshes the day whenever the application
// becomes active. Main thread only.

#include "Morvane/App/Sync/PushCoordinator.h"
#include "Morvane/App/Window/AppTab.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/AuthState.h"
#include "Morvane/Backend/TodaySnapshot.h"
#include "Morvane/Brand/PictureLoader.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Morvane/Update/AppUpdatePrompt.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace Platform {
class SettingsStore;
}

namespace Morvane {

class AuthImageLoader;
class LiveSync;

// How the session makes what it owns. Everything left empty is the application's own.
struct SessionServices
{
    Platform::Clock *clock = &Platform::Clock::system();
    TodayModel::Sleep sleep;                     // Platform::sleep
    QString imageDirectory;                      // AuthImageLoader::defaultDirectory()
    QNetworkAccessManager *network = nullptr;    // the live stream's; one of the session's own
    std::function<std::unique_ptr<AppUpdatePrompt>()> updatePrompt; // the store check of this build
    std::function<std::unique_ptr<PushCoordinator>(APIClient *)> push;
    // The reminders model; one over the calendar store and the shared suite by default.
    std::function<std::unique_ptr<PlanReminders>()> planReminders;
    // The shared suite ("widgetEntry", "planReminderListIDs"); sharedDefaults() by default. A
    // suite that gives none skips the removal of "widgetEntry".
    std::function<Platform::SettingsStore *()> sharedSuite;
    // How long launch waits for the keyring before the window shows its notice.
    std::chrono::milliseconds keyringPatience = std::chrono::seconds(3);
};

class AppSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object creates the one session.")
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY isSignedInChanged)
    // The client's notice while the keyring cannot give the token; empty otherwise.
    Q_PROPERTY(QString keyringNotice READ keyringNotice NOTIFY keyringNoticeChanged)
    // The raw value of the selected tab ("heute", "woche", "einstellungen"); other texts are ignored.
    Q_PROPERTY(QString selectedTab READ selectedTabName WRITE setSelectedTabName NOTIFY selectedTabChanged)
    Q_PROPERTY(Morvane::APIClient *client READ client CONSTANT)
    Q_PROPERTY(Morvane::TodayModel *todayModel READ todayModel CONSTANT)
    // The player pictures from the image cache, for every view that shows avatars or blobs.
    Q_PROPERTY(PictureLoader *pictures READ pictures CONSTANT)
    Q_PROPERTY(Morvane::PushCoordinator *push READ push CONSTANT)
    Q_PROPERTY(Morvane::PlanReminders *planReminders READ planReminders CONSTANT)
    Q_PROPERTY(Morvane::AppUpdatePrompt *updatePrompt READ updatePrompt CONSTANT)

public:
    using Services = SessionServices;

    // `client` must outlive the session. Follows `authStates` from here on, and starts reading
    // the keychain (and, when a token is stored, the day in `snapshot` as the seed of the Today
    // model); `hasStarted` tells when that read is done.
    AppSession(APIClient *client, TodaySnapshot snapshot, Services services = {}, QObject *parent = nullptr);
    ~AppSession() override;

    // The session of this process, for the delegate: none until the application object
    // published it, then the same one for good.
    static AppSession *current();
    static void publish(AppSession *session);

    APIClient *client() const { return m_client; }
    AuthImageLoader *images() const { return m_images; }
    PictureLoader *pictures() const { return m_pictures; }
    TodayModel *todayModel() const { return m_todayModel; }
    PushCoordinator *push() const { return m_push; }
    PlanReminders *planReminders() const { return m_planReminders; }
    LiveSync *liveSync() const { return m_liveSync; }
    AppUpdatePrompt *updatePrompt() const { return m_updatePrompt; }

    bool isSignedIn() const { return m_isSignedIn; }
    QString keyringNotice() const { return m_client ? m_client->keyringNotice() : QString(); }
    // The keychain has answered whether anyone is signed in (`started` announces it once).
    // A keyring that could not say keeps the user signed in, with the client's notice.
    bool hasStarted() const { return m_started; }
    // The keyring has answered, or kept launch waiting longer than its patience
    // (`readyToShow` announces it once): the window may open now.
    bool isReadyToShow() const { return m_started || m_keyringLate; }
    AppTab selectedTab() const { return m_selectedTab; }
    // An equal tab does nothing at all.
    void setSelectedTab(AppTab tab);
    QString selectedTabName() const;
    void setSelectedTabName(const QString &rawValue);

    // The day, the reminders and the notification status afresh, then the automatic ticks.
    // Nothing while signed out. Never fails.
    QCoro::Task<> refreshOnActive();
    // Signs out on every device. Throws the client's APIError; the user stays signed in then
    // (unless the failure itself signed out).
    QCoro::Task<> logoutAll();

    // The reaction to one announcement of the client.
    QCoro::Task<> handleAuthState(AuthState state);

    // The notification status as the platform has it now, into `push.authorization`.
    QCoro::Task<> updateAuthorization();

Q_SIGNALS:
    void isSignedInChanged();
    void keyringNoticeChanged();
    void selectedTabChanged();
    // An announcement has been handled to its end (tests follow the sign-in loop with it).
    void authStateHandled(Morvane::AuthState state);
    void started();
    void readyToShow();

private:
    void setSignedIn(bool signedIn);
    QCoro::Task<> start(TodaySnapshot snapshot);
    void enqueue(AuthState state);
    static QCoro::Task<> observeAuthStates(QPointer<AppSession> session);

    QPointer<APIClient> m_client;
    Services m_services;
    AppUpdatePrompt *m_updatePrompt = nullptr;
    AuthImageLoader *m_images = nullptr;
    PictureLoader *m_pictures = nullptr;
    TodayModel *m_todayModel = nullptr;
    PushCoordinator *m_push = nullptr;
    PlanReminders *m_planReminders = nullptr;
    LiveSync *m_liveSync = nullptr;
    bool m_isSignedIn = false;
    AppTab m_selectedTab = AppTab::heute;
    QList<AuthState> m_announcements; // not yet handled, in order
    bool m_following = false;         // the sign-in loop is at work on them
    quint64 m_handled = 0;            // announcements taken up by the loop
    bool m_started = false;
    bool m_keyringLate = false;
};

} // namespace Morvane
