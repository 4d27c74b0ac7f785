#include "AppSession.h"

#include "Morvane/App/Legacy/SharedDefaults.h"
#include "Morvane/App/Sync/LiveSync.h"
#include "Morvane/PlanningCore/EdsReminderStore.h"
#include "Morvane/PlanningCore/ReminderFeed.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Morvane/ProofsCore/AuthPictureLoader.h"
#include "Morvane/TodayScreen/DuelShareState.h"
#include "Platform/CalendarAccess.h"
#include "Platform/Cancellation.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/EdsTaskWatch.h"
#include "Platform/Json.h"
#include "Platform/SettingsStore.h"

#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {
Q_LOGGING_CATEGORY(lcSession, "app.morvane.Morvane.session", QtInfoMsg)
}

namespace {

QPointer<AppSession> &currentSlot()
{
    static QPointer<AppSession> slot;
    return slot;
}

// The day kept in "today.json", or none when the file is missing, unreadable or no day reply.
std::optional<TodayResponse> readSeed(const TodaySnapshot &snapshot)
{
    QFile file(snapshot.fileURL.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return Platform::Json::decode<TodayResponse>(file.readAll());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

AppSession::AppSession(APIClient *client, TodaySnapshot snapshot, Services services, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_services(std::move(services))
{
    if (!m_services.clock)
        m_services.clock = &Platform::Clock::system();
    if (!m_services.sleep)
        m_services.sleep = &Platform::sleep;
    if (!m_services.sharedSuite)
        m_services.sharedSuite = [] { return &sharedDefaults(); };

    // In this order: the update prompt, the image cache, the signed-in state and the seed, then
    // the models that start from them.
    m_updatePrompt = m_services.updatePrompt ? m_services.updatePrompt().release() : new AppUpdatePrompt;
    m_updatePrompt->setParent(this);

    const QString imageDirectory =
        m_services.imageDirectory.isEmpty() ? AuthImageLoader::defaultDirectory() : m_services.imageDirectory;
    QPointer<APIClient> fetcher(client);
    AuthImageLoader::Fetch fetchImage = [fetcher](QString path) -> QCoro::Task<QByteArray> {
        if (!fetcher)
            throw APIError::transport(u"The backend client is gone"_s);
        QCoro::Task<QByteArray> loading = fetcher->imageData(std::move(path));
        co_return co_await loading;
    };
    m_images = new AuthImageLoader(std::move(fetchImage), *m_services.clock, imageDirectory, this);
    m_pictures = new AuthPictureLoader(m_images, this);

    m_todayModel = new TodayModel(client, std::nullopt, *m_services.clock, m_services.sleep, this);

    m_push = m_services.push ? m_services.push(client).release()
                             : new PushCoordinator(client, nullptr, nullptr);
    m_push->setParent(this);

    if (m_services.planReminders) {
        m_planReminders = m_services.planReminders().release();
    } else {
        // Over the calendar store, with the user's opt-in from the standard suite.
        auto store = std::make_shared<EdsReminderStore>(std::make_shared<Platform::EdsCalendarStore>(),
                                                        Platform::CalendarAccess(Platform::SettingsStore::standard()));
        Platform::SettingsStore *shared = m_services.sharedSuite();
        m_planReminders = new PlanReminders(std::move(store), shared ? *shared : sharedDefaults(), *m_services.clock);
        // A change in the chosen task lists reads the reminders again.
        followStoreChanges(*m_planReminders, *new Platform::EdsTaskWatch(m_planReminders));
    }
    m_planReminders->setParent(this);

    QNetworkAccessManager *network = m_services.network;
    if (!network)
        network = new QNetworkAccessManager(this);
    m_liveSync = new LiveSync(client, network, this);

    connect(client, &APIClient::authStates, this, &AppSession::enqueue);
    connect(client, &APIClient::keyringNoticeChanged, this, &AppSession::keyringNoticeChanged);
    start(std::move(snapshot));
}

// Whether anyone is signed in is the keyring's answer, awaited: a locked keyring that asks for
// its password must not hold up the window. Past the patience the window opens with the
// keyring's notice, and the answer is taken when it comes.
QCoro::Task<> AppSession::start(TodaySnapshot snapshot)
{
    QPointer<AppSession> self(this);
    QPointer<APIClient> client(m_client);
    const quint64 handledBefore = m_handled;
    QTimer::singleShot(m_services.keyringPatience, this, [this] {
        if (m_started)
            return;
        qCInfo(lcSession, "The keyring has not answered within %lld ms", qlonglong(m_services.keyringPatience.count()));
        if (m_client)
            m_client->noteKeyringWaiting();
        m_keyringLate = true;
        Q_EMIT readyToShow();
    });
    // Starting the application is the user's doing: the keyring may ask once to be unlocked.
    m_client->tokenStore()->allowUnlock();
    const TokenRead read = co_await client->readToken();
    if (!self)
        co_return;
    // A keyring that cannot say is no sign-out: the user stays signed in, and sees the notice.
    const bool signedIn = read.token.has_value() || read.isUnavailable();
    // An announcement taken up meanwhile knows better than this read.
    if (m_handled == handledBefore) {
        if (signedIn) {
            if (std::optional<TodayResponse> seed = readSeed(snapshot))
                m_todayModel->seed(std::move(*seed));
        }
        setSignedIn(signedIn);
    }
    const bool wasReady = isReadyToShow();
    m_started = true;
    Q_EMIT started();
    if (!wasReady)
        Q_EMIT readyToShow();
}

AppSession::~AppSession() = default;

AppSession *AppSession::current()
{
    return currentSlot().data();
}

void AppSession::publish(AppSession *session)
{
    if (!currentSlot())
        currentSlot() = session;
}

void AppSession::setSelectedTab(AppTab tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    Q_EMIT selectedTabChanged();
}

QString AppSession::selectedTabName() const
{
    return rawValue(m_selectedTab);
}

void AppSession::setSelectedTabName(const QString &name)
{
    if (const auto tab = appTab(name))
        setSelectedTab(*tab);
}

void AppSession::setSignedIn(bool signedIn)
{
    if (signedIn == m_isSignedIn)
        return;
    m_isSignedIn = signedIn;
    Q_EMIT isSignedInChanged();
}

void AppSession::enqueue(AuthState state)
{
    m_announcements.append(state);
    if (!m_following)
        observeAuthStates(this);
}

// One announcement at a time, each to its end: a sign-out waits for the image cache before the
// next announcement is looked at.
QCoro::Task<> AppSession::observeAuthStates(QPointer<AppSession> session)
{
    session->m_following = true;
    while (session && !session->m_announcements.isEmpty()) {
        const AuthState state = session->m_announcements.takeFirst();
        ++session->m_handled;
        // A reaction that throws is logged; the follower goes on with the next announcement.
        try {
            QCoro::Task<> handling = session->handleAuthState(state);
            co_await handling;
        } catch (const std::exception &error) {
            qCWarning(lcSession, "The reaction to a sign-in change failed: %s", error.what());
        } catch (...) {
            qCWarning(lcSession, "The reaction to a sign-in change failed");
        }
        if (session)
            Q_EMIT session->authStateHandled(state);
    }
    if (session)
        session->m_following = false;
}

QCoro::Task<> AppSession::handleAuthState(AuthState state)
{
    if (state == AuthState::signedIn) {
        setSignedIn(true);
        co_return;
    }
    setSignedIn(false);
    if (Platform::SettingsStore *shared = m_services.sharedSuite())
        shared->remove(u"widgetEntry"_s);
    setSelectedTab(AppTab::heute);
    m_todayModel->reset();
    DuelShareState::discardClip();
    QPointer<AuthImageLoader> images(m_images);
    QCoro::Task<> clearing = images->clear();
    co_await clearing;
}

QCoro::Task<> AppSession::updateAuthorization()
{
    QPointer<AppSession> self(this);
    QPointer<PushCoordinator> push(m_push);
    QCoro::Task<int> asking = push->authorizationStatus();
    const int status = co_await asking;
    if (self && push)
        push->setAuthorization(status);
}

QCoro::Task<> AppSession::refreshOnActive()
{
    if (!m_isSignedIn)
        co_return;
    QPointer<AppSession> self(this);
    // Both refreshes run side by side while the notification status is read.
    QCoro::Task<> day = m_todayModel->refreshAsync();
    QCoro::Task<> reminders = m_planReminders->refreshAsync();
    QCoro::Task<> authorization = updateAuthorization();
    co_await authorization;
    co_await day;
    co_await reminders;
    if (!self)
        co_return;
    // Only now: the ticks must see the fresh day and the fresh reminders.
    QCoro::Task<> ticks = m_todayModel->autoTickFromRemindersAsync(*m_planReminders);
    co_await ticks;
}

QCoro::Task<> AppSession::logoutAll()
{
    QPointer<AppSession> self(this);
    // The user's own action: the keyring may ask once to be unlocked for it.
    if (m_client)
        m_client->tokenStore()->allowUnlock();
    QCoro::Task<> unregistering = m_push->unregister();
    co_await unregistering;
    if (!self || !m_client)
        co_return;
    std::exception_ptr failure;
    try {
        // On success the client has signed out locally (once); the sign-in loop does the rest.
        QCoro::Task<> loggingOut = m_client->logoutAll();
        co_await loggingOut;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (self) {
        QCoro::Task<> authorization = updateAuthorization();
        co_await authorization;
    }
    std::rethrow_exception(failure);
}

} // namespace Morvane
