/*
 * Holds what was typed and runs one sign-in at a time against the backend client. Setters announce
 * real changes only, and those that feed canSubmit pass through updating(). login() marks the
 * model busy, awaits the request and turns a failure into the message on show.
 */
#include "LoginModel.h"

#include "Morvane/Backend/WireRecord.h"
#include "Platform/BlankTrim.h"

using namespace Qt::StringLiterals;

namespace Morvane {

QString LoginModel::deviceName() { return u"iPhone"_s; }

LoginModel::LoginModel(QObject *parent) : QObject(parent) {}

// canSubmit is computed, not stored, so a flip is found by asking before and after the change.
// With a password set and no sign-in running, a name going from "" to "a" emits, from "a" to "ab"
// does not.
template <typename F> void LoginModel::updating(F change)
{
    const bool before = canSubmit();
    change();
    if (canSubmit() != before)
        Q_EMIT canSubmitChanged();
}

void LoginModel::setClient(APIClient *client)
{
    if (m_client == client)
        return;
    m_client = client;
    Q_EMIT clientChanged();
}

void LoginModel::setUsername(const QString &username)
{
    if (m_username == username)
        return;
    updating([&] { m_username = username; });
    Q_EMIT usernameChanged();
}

void LoginModel::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    updating([&] { m_password = password; });
    Q_EMIT passwordChanged();
}

QVariant LoginModel::errorMessageValue() const { return WireRecord::toVariant(m_errorMessage); }

void LoginModel::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    // The view's notice speaks the text when it appears and when it changes.
    Q_EMIT errorMessageChanged();
}

void LoginModel::setBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    updating([&] { m_isBusy = busy; });
    Q_EMIT isBusyChanged();
}

QString LoginModel::trimmedName(const QString &text) { return Platform::trimmedOfSpacesAndTabs(text); }

// The password is taken as typed: a single space is enough, while a name of spaces is not.
bool LoginModel::canSubmit() const { return !trimmedName(m_username).isEmpty() && !m_password.isEmpty() && !m_isBusy; }

QCoro::Task<> LoginModel::login(APIClient *client)
{
    if (!canSubmit())
        co_return;
    // Set before the first suspension, so a second call during the request fails canSubmit and
    // returns.
    setBusy(true);
    setErrorMessage(std::nullopt);

    // The model can be destroyed while the reply is awaited; `self` is then null, and no member
    // may be touched until it has been checked.
    QPointer<LoginModel> self(this);
    QPointer<APIClient> target(client);
    std::optional<QString> failure;
    if (!target) {
        failure = APIError::unknownMessage();
    } else {
        try {
            QCoro::Task<LoginResponse> request = target->login(trimmedName(m_username), m_password, deviceName());
            co_await request;
        } catch (const APIError &error) {
            failure = error.userMessage();
        } catch (...) {
            failure = APIError::unknownMessage();
        }
    }
    if (!self)
        co_return;
    // The message is in place before busy ends, so a view reacting to isBusy already finds it.
    if (failure)
        setErrorMessage(failure);
    setBusy(false);
}

void LoginModel::submit()
{
    // A task of its own; the model checks that it still exists when the reply comes.
    login(m_client.data());
}

} // namespace Morvane
