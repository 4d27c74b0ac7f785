// Signing in and out with APIClient: the token is saved or removed around the server's session.

#include "APIClient.h"
#include "APIClientOutcome.h"

#include "Morvane/Backend/BackendLog.h"

namespace Morvane {

using namespace Qt::StringLiterals;

QCoro::Task<> APIClient::endSession(QString token)
{
    QNetworkRequest request;
    try {
        request = prepare(requestURL(u"/api/v1/auth/logout"_s), std::nullopt);
    } catch (const APIError &) {
        co_return;
    }
    fillHeaders(request, token, m_buildNumber);
    try {
        std::optional<QByteArray> noBody = QByteArray();
        co_await exchange(std::move(request), Method::POST, std::move(noBody), jsonReplyLimit);
    } catch (...) {
        // Nothing more to do: the session ends on the server when it expires.
    }
}

QCoro::Task<LoginResponse> APIClient::login(QString username, QString password, QString deviceName)
{
    const LoginBody body{std::move(username), std::move(password), std::move(deviceName)};
    // Unauthenticated: a 401 here means wrong credentials, an ordinary server failure.
    Request request{
        .method = Method::POST, .path = u"/api/v1/auth/login"_s, .json = body.encode(), .authenticated = false};
    const Reply reply = co_await send(std::move(request));
    LoginResponse response = decodeReply<LoginResponse>(reply.body);
    QPointer<APIClient> self(this);
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    std::optional<APIError> refused;
    try {
        co_await store->save(response.token);
    } catch (const APIError &error) {
        refused = error;
    }
    if (refused) {
        // A session nobody here can use must not stay open on the server.
        qCWarning(lcBackend).noquote() << "The keyring did not take the new token:" << refused->description();
        if (self)
            co_await endSession(response.token);
        throw *refused;
    }
    if (self) {
        setKeyringNotice(QString());
        Q_EMIT authStates(AuthState::signedIn);
    }
    co_return response;
}

QCoro::Task<> APIClient::logout()
{
    QPointer<APIClient> self(this);
    // The user's own action: the keyring may ask once to be unlocked for it.
    m_tokenStore->allowUnlock();
    Request request{.method = Method::POST, .path = u"/api/v1/auth/logout"_s};
    try {
        co_await sendIgnored(std::move(request));
    } catch (const APIError &error) {
        // Not signed in, or the 401 rule has already signed out (or left a newer session alone).
        if (error.kind == APIError::Kind::unauthenticated)
            co_return;
        if (error.kind != APIError::Kind::keyring)
            throw;
        // Without the token the server cannot be told; the user is signed out here all the same.
        qCWarning(lcBackend).noquote() << "Signing out without the server:" << error.description();
    }
    if (self)
        co_await signOutLocally();
}

} // namespace Morvane
