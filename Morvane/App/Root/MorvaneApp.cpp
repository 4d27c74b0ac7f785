/*
 * Wires the application's long-lived objects together in one constructor and then brings up the
 * main window. The constructor builds the delegate from callbacks, then the client and the
 * session, publishes the session and starts a clean-up that runs on by itself. launch() must
 * follow: it installs the window opener and, from the event loop, waits for the session to be
 * ready before the delegate finishes launching and the tray menu and guard handling are attached.
 * The main window is made on demand by a QML engine that is kept, and is given up once it is
 * hidden.
 */
#include "MorvaneApp.h"

#include "Morvane/App/Root/AppCommands.h"
#include "Morvane/App/Root/AppDelegate.h"
#include "Morvane/App/Root/AppSession.h"
#include "Morvane/App/Root/OnboardingController.h"
#include "Morvane/App/Root/OverlayHost.h"
#include "Morvane/App/Window/LaunchAtLogin.h"
#include "Morvane/App/Window/Motion.h"
#include "Morvane/App/Sync/CalendarReport.h"
#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/App/Legacy/LegacyCleanup.h"
#include "Morvane/App/Sync/PushCoordinator.h"
#include "Morvane/App/Root/ScenePhase.h"
#include "Morvane/App/Legacy/SharedDefaults.h"
#include "Morvane/App/Tray/StatusItem.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/BaseURL.h"
#include "Morvane/Backend/KeychainTokenStore.h"
#include "Morvane/Backend/SecretServiceKeychain.h"
#include "Morvane/Backend/TodaySnapshot.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Brand/Sound.h"
#include "Morvane/Guard/OverlayController.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "Morvane/Proofs/AuthImageProvider.h"
#include "Platform/CalendarAccess.h"
#include "Platform/DesktopNotifications.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/SettingsStore.h"
#include "Platform/Waits.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QTimer>

#include <QCoroSignal>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

Q_LOGGING_CATEGORY(lcWindow, "window", QtInfoMsg)

// The calendar fingerprints as the guard check sends them.
class CalendarFingerprints final : public CalendarReporter
{
public:
    explicit CalendarFingerprints(Platform::SettingsStore &settings)
        : m_report(std::make_shared<Platform::EdsCalendarStore>(), Platform::CalendarAccess(settings))
    {
    }
    QCoro::Task<> report(APIClient *client) override { return m_report.report(client); }

private:
    CalendarReport m_report;
};

// The guard overlay as the delegate drives it.
class ControllerOverlay final : public OverlayHost
{
public:
    // The session is asked once, here. Without one, the model, reminders, client and push parts
    // keep their defaults, and the overlay is still built with the marker and the motion setting.
    ControllerOverlay(AppSession *session, GuardMarker marker)
    {
        OverlayController::Parts parts;
        if (session) {
            parts.model = session->todayModel();
            parts.reminders = session->planReminders();
            parts.client = session->client();
            parts.push = session->push();
        }
        parts.marker = std::move(marker);
        // A function rather than a value: the setting is read each time it is asked for, so a
        // change needs no new overlay.
        parts.reduceMotion = [] { return Motion::reduceMotion(); };
        controller = std::make_unique<OverlayController>(std::move(parts));
    }

    bool isShowing() const override { return controller->isShowing(); }
    bool show(const GuardStatus &status, bool previewsExistingPlan) override
    {
        return controller->show(status, previewsExistingPlan);
    }
    void setOnClosed(std::function<void()> onClosed) override { controller->setOnClosed(std::move(onClosed)); }

    // Public because followGuard() needs the controller itself: setScreenLocked() is not among the
    // OverlayHost methods overridden above.
    std::unique_ptr<OverlayController> controller;
};

// The onboarding window with the desktop's services: settings, launch at login, the calendar
// opt-in, sounds and fades.
std::unique_ptr<OnboardingController> makeOnboarding(Platform::SettingsStore &standard, std::function<void()> activate)
{
    OnboardingController::Parts parts;
    OnboardingModel::Services &services = parts.services;
    services.reduceMotion = [] { return Motion::reduceMotion(); };
    // The model gets a pointer and the calendar functions below capture the same store by
    // reference, so it has to outlive the controller; the constructor passes the process-wide
    // standard store.
    services.defaults = &standard;
    services.launchAtLoginEnabled = [] { return LaunchAtLogin::isEnabled(); };
    services.setLaunchAtLogin = [](bool on) { return setLaunchAtLogin(on); };
    services.calendarStatus = [&standard] {
        switch (Platform::CalendarAccess(standard).status(Platform::CalendarAccess::Entity::events)) {
        case Platform::CalendarAccess::Status::fullAccess:
            return OnboardingModel::CalendarStatus::fullAccess;
        case Platform::CalendarAccess::Status::denied:
            return OnboardingModel::CalendarStatus::refused;
        case Platform::CalendarAccess::Status::notDetermined:
            break;
        }
        return OnboardingModel::CalendarStatus::notDetermined;
    };
    services.requestCalendar = [&standard] {
        return Platform::CalendarAccess(standard).request(Platform::CalendarAccess::Entity::events);
    };
    services.playSound = [](const QString &name) {
        if (const std::optional<Sound::Kind> kind = Sound::kind(name))
            Sound::shared().play(*kind);
    };
    services.prepareSound = [] { Sound::shared().prepare(); };
    // Copied, not moved: parts.activate takes the same function below.
    services.activate = activate;
    services.waits = &Platform::WaitSource::system();
    parts.activate = activate;
    parts.fadeIn = [](QQuickWindow *window, double duration) {
        // The controller calls this straight after show(). The content is made transparent first,
        // so it does not stand at full opacity before the fade takes over.
        if (window->contentItem())
            window->contentItem()->setOpacity(0);
        Motion::fadeInWindow(window, duration, 0);
    };
    parts.fadeOut = [](QQuickWindow *window, double duration, std::function<void()> completion) {
        // The completion must be passed on: the controller hides and deletes the window and its
        // model in it, so a fade that dropped it would leave both behind.
        Motion::fadeOutWindows({window}, duration, std::move(completion));
    };
    return std::make_unique<OnboardingController>(std::move(parts));
}

} // namespace

std::unique_ptr<APIClient> MorvaneApp::makeClient(QNetworkAccessManager *network)
{
    auto keychain = std::make_shared<SecretServiceKeychain>();
    // The constructor gives the session the same snapshot location, so the two have to be changed
    // together.
    return std::make_unique<APIClient>(configuredBaseURL(), network, std::make_shared<KeychainTokenStore>(keychain),
                                       TodaySnapshot::defaultLocation());
}

// The order of the steps matters. The delegate's parts capture the notification and badge objects,
// so these come first; the client has to exist before the session that takes its pointer; the
// session has to exist before it is published and handed to the command hooks.
MorvaneApp::MorvaneApp(QObject *parent)
    : QObject(parent)
{
    Brand::registerFonts(); // before any view resolves "Nunito"
    Platform::SettingsStore &standard = Platform::SettingsStore::standard();
    // Parented to this object, the notifications and the badge go in QObject's destructor, after
    // the members. The delegate, a member, is thus destroyed while both still exist.
    m_notifications = new Platform::DesktopNotifications(QDBusConnection::sessionBus(), this);
    m_badge = new DockBadge(DockBadge::defaultDesktopEntry(), QDBusConnection::sessionBus(), this);

    // The delegate first, as the platform creates it before the application object's body runs.
    DelegateParts parts;
    parts.calendar = std::make_unique<CalendarFingerprints>(standard);
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame.
    // The pointer is therefore read only before the co_await; ids is a by-value parameter and
    // lives in the frame.
    parts.removeNotifications = [notifications = QPointer(m_notifications)](QStringList ids) -> QCoro::Task<> {
        if (notifications) {
            QCoro::Task<> removing = notifications->remove(std::move(ids));
            co_await removing;
        }
    };
    parts.statusItem = [badge = QPointer(m_badge)](APIClient *client) {
        return AppDelegate::makeStatusItem(client, badge);
    };
    parts.activate = [this] { activate(); };
    parts.onboarding = makeOnboarding(standard, [this] { activate(); });
    // Captures nothing: the delegate supplies the session, which may be null, when it asks for an
    // overlay. followGuard() relies on the concrete type made here.
    parts.overlay = [](AppSession *session, GuardMarker marker) -> std::unique_ptr<OverlayHost> {
        return std::make_unique<ControllerOverlay>(session, std::move(marker));
    };
    m_delegate = std::make_unique<AppDelegate>(std::move(parts));
    // The application keeps running in the tray when its window closes.
    QGuiApplication::setQuitOnLastWindowClosed(m_delegate->applicationShouldTerminateAfterLastWindowClosed());

    // The client is given the address of m_network. That member is declared before m_client, so it
    // is constructed earlier and destroyed later.
    m_client = makeClient(&m_network);

    SessionServices services;
    services.network = &m_network;
    services.push = [](APIClient *client) {
        return std::make_unique<PushCoordinator>(client, &Platform::SettingsStore::standard(),
                                                 std::make_unique<FreedesktopNotificationCenter>(&Platform::SettingsStore::standard()));
    };
    services.sharedSuite = [] { return &sharedDefaults(); };
    m_session = new AppSession(m_client.get(), TodaySnapshot::defaultLocation(), std::move(services), this);

    migrateSharedDefaults();
    AppSession::publish(m_session);
    // The task is not awaited: a QCoro task starts at once and goes on after its handle is
    // dropped, so the constructor continues at the clean-up's first suspension.
    runCleanup();

    AppCommands::Hooks hooks;
    hooks.session = m_session;
    hooks.standard = &standard;
    hooks.isMainWindowOpen = [this] { return isMainWindowOpen(); };
    // Goes through the delegate, so its rule for opening holds for the command too; a direct call
    // of openMainWindow() would bypass it.
    hooks.openMainWindow = [this] { m_delegate->openMainWindowIfAllowed(); };
    hooks.checkForUpdates = [] { DelegateSlots::process().checkForUpdatesAction(); };
    hooks.quit = [] { QCoreApplication::quit(); };
    m_commands = new AppCommands(std::move(hooks), this);

    // Becoming the active application refreshes the session.
    new ScenePhase([session = QPointer(m_session)] {
        if (session)
            session->refreshOnActive();
    }, this);
}

MorvaneApp::~MorvaneApp()
{
    // Out of the pointer and unhooked first: the window announces its hiding from inside its
    // destructor, when it is no QQuickWindow any more.
    if (QQuickWindow *window = m_window.data()) {
        m_window = nullptr;
        window->disconnect(this);
        // Deleted in the destructor's body, before the members go: the engine and the session that
        // its QML content uses are still alive.
        delete window;
    }
}

QCoro::Task<> MorvaneApp::runCleanup()
{
    QPointer<MorvaneApp> self(this);
    QCoro::Task<> first = LegacyCleanup::run(LegacyCleanup::standardEnvironment(m_notifications, m_badge));
    co_await first;
    // The application object may have been destroyed during the wait, and the next call reads its
    // members. After the second wait nothing of it is touched, so no check follows there.
    if (!self)
        co_return;
    QCoro::Task<> second = LegacyCleanup::runVersuch(LegacyCleanup::standardEnvironment(m_notifications, m_badge));
    co_await second;
}

void MorvaneApp::launch()
{
    // Installed before finishLaunching() can run, so the delegate has an opener by then. The zero
    // timer below waits for the event loop, and with this object as its context it is dropped if
    // the object is destroyed first.
    AppDelegate::installMainWindowOpener([this] { openMainWindow(); });
    QTimer::singleShot(0, this, [this] { finishLaunching(); });
}

QCoro::Task<> MorvaneApp::finishLaunching()
{
    // The window opens on the right screen once the keyring has said who is signed in, or after
    // a few seconds with the keyring's notice; the answer then changes the screen when it comes.
    QPointer<MorvaneApp> self(this);
    // Tested before waiting, because a signal that has already been sent is not delivered again:
    // awaiting it then could suspend the launch for good.
    if (!m_session->isReadyToShow()) {
        co_await qCoro(m_session, &AppSession::readyToShow);
        if (!self)
            co_return;
    }
    {
        // Comes before the rest: the status item, the overlay and the system events are looked up
        // only once the delegate has launched.
        m_delegate->applicationDidFinishLaunching();
        // Without a menu bar, the tray icon carries the commands.
        if (StatusItem *item = m_delegate->statusItem(); item && item->trayIcon()) {
            // A tray icon does not take ownership of its context menu, so the member keeps the
            // menu alive after this function returns.
            m_trayMenu = std::make_unique<QMenu>();
            m_commands->fillMenu(m_trayMenu.get());
            item->trayIcon()->setContextMenu(m_trayMenu.get());
        }
        followGuard();
    }
}

// While the guard is up the tray icon is hidden, and a screen lock gets the keyboard.
void MorvaneApp::followGuard()
{
    connect(&PresentationFlags::process(), &PresentationFlags::modeChanged, this, [this](PresentationFlags::Mode mode) {
        // The item is looked up at each change instead of being captured, so a missing one is
        // skipped and a replaced one is found.
        if (StatusItem *item = m_delegate->statusItem(); item && item->trayIcon())
            item->trayIcon()->setVisible(PresentationFlags::showsTray(mode));
    });
    // The cast gives null for a null overlay and for another kind of host. The method then ends
    // with only the tray connection made, and screen locks are not followed.
    auto *overlay = dynamic_cast<ControllerOverlay *>(m_delegate->overlay());
    Platform::SystemEvents *events = m_delegate->systemEvents();
    if (!overlay || !events)
        return;
    // The connections below do not end with the controller, so it can go first; the pointer then
    // turns null and the handlers do nothing.
    QPointer<OverlayController> controller(overlay->controller.get());
    connect(events, &Platform::SystemEvents::lockRequested, this, [controller] {
        if (controller)
            controller->setScreenLocked(true);
    });
    connect(events, &Platform::SystemEvents::lockEnded, this, [controller] {
        if (controller)
            controller->setScreenLocked(false);
    });
}

void MorvaneApp::reopen()
{
    m_delegate->applicationShouldHandleReopen();
}

bool MorvaneApp::isMainWindowOpen() const
{
    // Both tests count: between the assignment in openMainWindow() and its show() the pointer can
    // be set while the window is not visible yet.
    return m_window && m_window->isVisible();
}

// The opener of the window "main": one window, made when it is first opened and again after it
// was closed.
void MorvaneApp::openMainWindow()
{
    if (!m_window) {
        // The engine outlives the windows, so its import path and image provider are set once, and
        // a window opened again reuses it.
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            m_engine->addImportPath(u"qrc:/qt/qml"_s); // where the modules of static libraries live
            AuthImageProvider::install(m_engine.get(), m_session->images());
        }
        QQmlComponent component(m_engine.get(), QUrl(u"qrc:/qt/qml/Morvane/App/MainWindow.qml"_s));
        QObject *created = component.createWithInitialProperties(
            {{u"session"_s, QVariant::fromValue(m_session)}, {u"commands"_s, QVariant::fromValue(m_commands)}});
        auto *window = qobject_cast<QQuickWindow *>(created);
        // Covers a component that failed and a root object that is no window; in the first case
        // created is null and deleting it does nothing. m_window stays null, so the next request
        // tries again.
        if (!window) {
            qCCritical(lcWindow).noquote() << "The main window could not be made:" << component.errorString();
            delete created;
            return;
        }
        m_window = window;
        connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
            // Closing hides the window, and hiding gives it up. The pointer is cleared at once, so
            // a request made before the deferred deletion runs builds a new window; the comparison
            // keeps an older window's late signal from dropping a newer one. deleteLater() is
            // needed because the window is still emitting this signal.
            if (!visible && window == m_window) {
                m_window = nullptr;
                window->deleteLater();
            }
        });
        // The window is the context, so the connection ends with it; otherwise a second opening
        // would log each change twice.
        connect(m_session, &AppSession::isSignedInChanged, window, [this] {
            qCInfo(lcWindow) << (m_session->isSignedIn() ? "The main window shows the tabs"
                                                         : "The main window shows the sign-in screen");
        });
        qCInfo(lcWindow) << (m_session->isSignedIn() ? "The main window opens on the tabs"
                                                     : "The main window opens on the sign-in screen");
        // Start-up is measured to this line (bench/startup.cpp).
        connect(
            window, &QQuickWindow::frameSwapped, this,
            [] { qCInfo(lcWindow) << "The main window's first frame is on the screen"; }, Qt::SingleShotConnection);
        // What start-up freed (compiling and loading the views, the first replies) stays resident
        // in the allocator's arenas until it is handed back; once the window has settled, hand
        // it back (about 2 MiB, measured with bench_memory).
        connect(
            window, &QQuickWindow::frameSwapped, this, [] { QTimer::singleShot(std::chrono::seconds(3), [] { malloc_trim(0); }); },
            Qt::SingleShotConnection);
        // Sent before the show() below, when mainWindow() already returns the new window. Bringing
        // an existing window forward does not send it again.
        Q_EMIT mainWindowCreated(window);
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

// Unlike openMainWindow(), this never creates a window. The delegate and the onboarding can call
// it while no main window exists, and it then does nothing.
void MorvaneApp::activate()
{
    if (m_window) {
        m_window->raise();
        m_window->requestActivate();
    }
}


} // namespace Morvane
