/*
 * Builds the settings screen's models from a session and runs its load and two sign-outs as
 * coroutines. setSession() comes first: it creates the models, forwards day changes and starts
 * load(), which needs m_model. The sign-outs work on the session and leave their outcome in
 * m_signOutError. Since session and screen can both vanish during a wait, the coroutines hold
 * QPointers and check them before going on.
 */
#include "SettingsScreenState.h"

#include "Morvane/App/Root/AppSession.h"
#include "Morvane/App/Window/LaunchAtLogin.h"
#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/WireRecord.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace Morvane {

SettingsScreenState::SettingsScreenState(QObject *parent) : QObject(parent) {}

SettingsScreenState::~SettingsScreenState() = default;

void SettingsScreenState::setSession(AppSession *session)
{
    // The models are built from one session, so a second one is ignored while the first is alive,
    // and null does not use up the call.
    if (m_session || !session)
        return;
    m_session = session;
    Platform::SettingsStore &store = m_store ? *m_store : Platform::SettingsStore::standard();
    LaunchAtLoginControl launchAtLogin{&setLaunchAtLogin, &LaunchAtLogin::isEnabled};
    if (LaunchAtLogin::inSandbox()) {
        // Only in the sandbox is there a portal whose changes can be followed. The context object
        // bounds the connection: once it is destroyed, onChange is no longer called.
        launchAtLogin.subscribe = [](QObject *context, std::function<void()> onChange) {
            QObject::connect(&LaunchAtLogin::BackgroundPortal::shared(), &LaunchAtLogin::BackgroundPortal::changed,
                             context, std::move(onChange));
        };
    }
    // Parented to this, like the two models below, so they go when the screen state goes.
    m_model = new SettingsModel(session->client(), store, std::move(launchAtLogin), this);
    m_tembro = new TembroSettingsModel(session->client(), this);
    // A made or removed blob shows through the refreshed day. The model outlives no session.
    QPointer<TodayModel> today(session->todayModel());
    m_blob = new BlobModel(
        session->client(),
        [today]() -> QCoro::Task<> {
            // Copied before the wait: the closure may go while the refresh runs.
            QPointer<TodayModel> model = today;
            if (model) {
                QCoro::Task<> refreshing = model->refreshAsync();
                co_await refreshing;
            }
        },
        this);
    // A new blob may come under the old path: the cache forgets it and the views ask again.
    m_blob->setImages(session->images());
    m_pictures = session->pictures();
    connect(session->todayModel(), &TodayModel::todayChanged, this, &SettingsScreenState::dayChanged);
    Q_EMIT sessionChanged();
    // The session may already hold a day, in which case todayChanged need not fire again; this
    // makes QML read the name and blob now.
    Q_EMIT dayChanged();
    load();
}

QString SettingsScreenState::signedInLine() const
{
    if (!m_session || !m_session->todayModel()->today())
        return {};
    return u"Angemeldet als "_s + m_session->todayModel()->today()->me.name + u"."_s;
}

QString SettingsScreenState::userBlob() const
{
    if (!m_session || !m_session->todayModel()->today())
        return {};
    return m_session->todayModel()->today()->duel.me.blob.value_or(QString());
}

QVariant SettingsScreenState::signOutErrorValue() const { return WireRecord::toVariant(m_signOutError); }

void SettingsScreenState::setSignOutError(std::optional<QString> text)
{
    // Two empty values count as equal too, so clearing an error that is not there emits nothing.
    if (m_signOutError == text)
        return;
    m_signOutError = std::move(text);
    Q_EMIT signOutErrorChanged();
}

QString SettingsScreenState::versionLine() const
{
    return versionLine(QStringLiteral(MORVANE_VERSION), QStringLiteral(MORVANE_BUILD_NUMBER));
}

QString SettingsScreenState::versionLine(const QString &version, const QString &build)
{
    // An empty part is replaced on its own: "2.1" with no build gives "Version 2.1 (?)".
    const auto part = [](const QString &text) { return text.isEmpty() ? u"?"_s : text; };
    return u"Version "_s + part(version) + u" ("_s + part(build) + u")"_s;
}

QString SettingsScreenState::signOutFailedText()
{
    return u"Abmelden geht gerade nicht. Prüf die Verbindung und versuch es noch einmal."_s;
}

QString SettingsScreenState::signOutEverywhereText(std::exception_ptr failure)
{
    try {
        // Rethrowing is how the stored exception's type is examined, and it requires a non-null
        // pointer. An APIError supplies its own text; anything else falls through to the general
        // one below.
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        return error.userMessage();
    } catch (...) {
    }
    return u"Das hat nicht geklappt."_s;
}

QCoro::Task<> SettingsScreenState::load()
{
    QPointer<SettingsScreenState> self(this);
    QPointer<AppSession> session(m_session);
    QCoro::Task<> loading = m_model->load();
    co_await loading;
    if (!self || !session)
        co_return;
    QCoro::Task<> authorization = session->updateAuthorization();
    co_await authorization;
}

QCoro::Task<> SettingsScreenState::signOut()
{
    QPointer<SettingsScreenState> self(this);
    QPointer<AppSession> session(m_session);
    if (!session)
        co_return;
    // An error from an earlier attempt disappears before the first wait, not when the new result
    // arrives.
    setSignOutError(std::nullopt);
    QCoro::Task<> unregistering = session->push()->unregister();
    co_await unregistering;
    if (!session || !session->client())
        co_return;
    // C++ does not allow co_await inside a catch block, so the failure is only noted there and
    // handled after it.
    bool failed = false;
    try {
        // A session the backend no longer knows counts as signed out.
        QCoro::Task<> loggingOut = session->client()->logout();
        co_await loggingOut;
    } catch (...) {
        failed = true;
    }
    if (!failed || !session)
        co_return;
    // The push device was unregistered above although the user remains signed in, so the
    // notification status is read again before the error shows.
    QCoro::Task<> authorization = session->updateAuthorization();
    co_await authorization;
    // The screen may have closed during the waits. The session's part of the work still runs then;
    // only the error text is dropped.
    if (self)
        setSignOutError(signOutFailedText());
}

QCoro::Task<> SettingsScreenState::signOutEverywhere()
{
    QPointer<SettingsScreenState> self(this);
    QPointer<AppSession> session(m_session);
    if (!session)
        co_return;
    // Carries the exception out of the catch block, so its text can be chosen once it is known
    // that the screen still exists.
    std::exception_ptr failure;
    try {
        // Unregisters the push device first, and re-reads the notification status on failure.
        QCoro::Task<> loggingOut = session->logoutAll();
        co_await loggingOut;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        setSignOutError(signOutEverywhereText(failure));
}

// Plain void entry points for QML: the returned task is dropped and the coroutine runs on by
// itself, with its failures caught inside.
void SettingsScreenState::startSignOut() { signOut(); }
void SettingsScreenState::startSignOutEverywhere() { signOutEverywhere(); }

} // namespace Morvane
