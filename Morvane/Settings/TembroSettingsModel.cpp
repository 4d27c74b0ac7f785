/*
 * Holds the tembro settings, the typed token, a busy flag and an error text, and updates them
 * through calls to the backend client. Each action wraps its client call in a lambda and hands it
 * to run(), which lets one call through at a time, stores the reply or the error text and reports
 * success. The setters signal real changes only, so an identical reply causes no settingsChanged.
 * The start functions launch these coroutines from ordinary code.
 */
#include "Morvane/Settings/TembroSettingsModel.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/WireRecord.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// Spaces, tabs and line breaks at both ends.
QString trimmedToken(const QString &text) { return text.trimmed(); }

} // namespace

TembroSettingsModel::TembroSettingsModel(APIClient *client, QObject *parent) : QObject(parent), m_client(client) {}

QVariant TembroSettingsModel::settingsValue() const { return WireRecord::toVariant(m_settings); }
QVariant TembroSettingsModel::errorMessageValue() const { return WireRecord::toVariant(m_errorMessage); }

void TembroSettingsModel::setToken(const QString &token)
{
    if (m_token == token)
        return;
    m_token = token;
    Q_EMIT tokenChanged();
}

void TembroSettingsModel::setSettings(std::optional<TembroSettings> settings)
{
    if (m_settings == settings)
        return;
    m_settings = std::move(settings);
    Q_EMIT settingsChanged();
}

void TembroSettingsModel::setBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    Q_EMIT isBusyChanged();
}

void TembroSettingsModel::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

std::optional<QString> TembroSettingsModel::errorText(std::exception_ptr failure)
{
    try {
        // Rethrowing is the way to find out the type of a stored exception; whatever isn't an
        // APIError ends at the general sentence below.
        std::rethrow_exception(failure);
    } catch (const APIError &error) {
        // No text for this kind, which makes run() clear any message shown before.
        if (error.kind == APIError::Kind::unauthenticated)
            return std::nullopt;
        return error.userMessage();
    } catch (...) {
    }
    return u"Das hat nicht geklappt."_s;
}

QCoro::Task<bool> TembroSettingsModel::run(Call call)
{
    // A call made while another is running is dropped, not queued, and the caller sees it as
    // false.
    if (m_isBusy || !m_client)
        co_return false;
    // The model can be destroyed while the call is awaited; this pointer then turns null.
    QPointer<TembroSettingsModel> self(this);
    setBusy(true);
    std::optional<TembroSettings> reply;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<TembroSettings>> calling = call(m_client);
        reply = co_await calling;
    } catch (...) {
        // Stored rather than handled here, so that the check on `self` below covers success and
        // failure alike.
        failure = std::current_exception();
    }
    // Has to come before any use of a member, since the coroutine may resume after the model is
    // gone.
    if (!self)
        co_return false;
    if (failure) {
        // A failed call leaves the last settings in place and changes just the message.
        setErrorMessage(errorText(failure));
    } else {
        setSettings(std::move(reply));
        setErrorMessage(std::nullopt);
    }
    // Cleared last, so listeners to isBusyChanged find the result already stored. Until then, an
    // action started from settingsChanged is still dropped as busy.
    setBusy(false);
    co_return !failure;
}

QCoro::Task<> TembroSettingsModel::load()
{
    co_await run([](APIClient *client) -> QCoro::Task<std::optional<TembroSettings>> {
        QCoro::Task<TembroSettings> asking = client->tembroSettings();
        co_return co_await asking;
    });
}

// Within this class the name hides QObject::connect, so a signal connection here has to be written
// with the QObject prefix.
QCoro::Task<> TembroSettingsModel::connect()
{
    // Both forms are needed: with " abc " typed, "abc" is sent, while the field is later compared
    // with the untrimmed text.
    const QString typed = m_token;
    const QString sent = trimmedToken(typed);
    if (sent.isEmpty())
        co_return;
    QPointer<TembroSettingsModel> self(this);
    QCoro::Task<bool> running = run(std::bind_front(
        [](QString token, APIClient *client) -> QCoro::Task<std::optional<TembroSettings>> {
            QCoro::Task<TembroSettings> linking = client->connectTembro(std::move(token));
            co_return co_await linking;
        },
        sent));
    const bool linked = co_await running;
    // Only this call's own success empties the field, and only of the text it sent: a refused
    // call, a dropped one (busy) or new typing meanwhile keep what is there.
    if (self && linked && m_token == typed)
        setToken(QString());
}

QCoro::Task<> TembroSettingsModel::disconnect()
{
    // If the client call throws, the made-up reply is never reached and the old settings stay.
    co_await run([](APIClient *client) -> QCoro::Task<std::optional<TembroSettings>> {
        QCoro::Task<> unlinking = client->disconnectTembro();
        co_await unlinking;
        // The reply's body says nothing: the link is gone.
        co_return TembroSettings{.connected = false, .status = std::nullopt, .projects = {}};
    });
}

QCoro::Task<> TembroSettingsModel::selectAllProjects()
{
    if (!m_settings)
        co_return;
    const bool anySelected = std::any_of(m_settings->projects.cbegin(), m_settings->projects.cend(),
                                         [](const TembroProject &p) { return p.selected; });
    // With nothing selected, the empty list sent below would change nothing, so the request is
    // spared.
    if (!anySelected)
        co_return;
    co_await run([](APIClient *client) -> QCoro::Task<std::optional<TembroSettings>> {
        QCoro::Task<TembroSettings> choosing = client->selectTembroProjects({});
        co_return co_await choosing;
    });
}

QList<qint64> TembroSettingsModel::choiceAfter(const TembroSettings &settings, qint64 projectId, bool on)
{
    QList<qint64> ids;
    // The project is left out first and added back if switched on, so it can't appear twice. With
    // 3 and 5 selected, switching 3 on gives 5, 3, and switching 5 off gives 3.
    for (const TembroProject &project : settings.projects)
        if (project.selected && project.id != projectId)
            ids.append(project.id);
    if (on)
        ids.append(projectId);
    return ids;
}

QCoro::Task<> TembroSettingsModel::setProject(qint64 projectId, bool on)
{
    // The request carries the complete new choice, not the one change, so it needs loaded settings
    // to start from.
    if (!m_settings)
        co_return;
    // A coroutine lambda's captures die with the closure: the ids travel as a parameter.
    QCoro::Task<bool> running = run(std::bind_front(
        [](QList<qint64> ids, APIClient *client) -> QCoro::Task<std::optional<TembroSettings>> {
            QCoro::Task<TembroSettings> choosing = client->selectTembroProjects(std::move(ids));
            co_return co_await choosing;
        },
        choiceAfter(*m_settings, projectId, on)));
    co_await running;
}

// These four don't wait: a QCoro task starts running when called and continues after its returned
// handle is dropped. The outcome shows in the model's properties and their signals.
void TembroSettingsModel::startLoad() { load(); }
void TembroSettingsModel::startConnect() { connect(); }
void TembroSettingsModel::startDisconnect() { disconnect(); }
void TembroSettingsModel::startSelectAllProjects() { selectAllProjects(); }

void TembroSettingsModel::startSetProjectAt(int row, bool on)
{
    // A row is a position in the current settings, which may have become shorter since the view
    // drew it; it is turned into a project id before anything is sent.
    if (!m_settings || row < 0 || row >= m_settings->projects.size())
        return;
    setProject(m_settings->projects.at(row).id, on);
}

} // namespace Morvane
