#pragma once

#include "Morvane/Backend/APIError.h"
#include "Morvane/Backend/AuthState.h"
#include "Morvane/Backend/ClientRecords.h"
#include "Morvane/Backend/LoginResponse.h"
#include "Morvane/Backend/TodaySnapshot.h"
#include "Morvane/Backend/TokenStore.h"
#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/DaySnapshot.h"
#include "Morvane/Backend/EndpointBodies.h"
#include "Morvane/Backend/SettingsResponse.h"
#include "Morvane/Backend/TembroSettings.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekResponse.h"
#include "Platform/Json.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>


class QNetworkAccessManager;

namespace Morvane {

// The one backend client. A main-thread object: its steps (building a request and reading the
// token, checking a reply with the 401 rule, decoding, writing "today.json", signing out) run
// one at a time between awaits, while requests wait for the network side by side.
//
// A catalogue operation is a few lines on top of the request helpers, e.g.
//   QCoro::Task<TodayResponse> APIClient::takeDayOff()
//   {
//       return sendDay<TodayResponse>({.method = Method::POST, .path = u"/api/v1/frei"_s});
//   }
// Inside a coroutine, build the Request as a named local before `co_await`: GCC 12 mishandles
// a braced temporary in a co_await expression (it corrupted memory here).
class APIClient : public QObject
{
    Q_OBJECT
    // The notice while the keyring cannot give the token (locked, refusing, not answering);
    // empty while it answers.
    Q_PROPERTY(QString keyringNotice READ keyringNotice NOTIFY keyringNoticeChanged)

public:
    enum class Method { GET, POST, PUT, DELETE };

    // A raw request body with its content type (photo uploads: JPEG bytes, "image/jpeg").
    struct Upload
    {
        QByteArray bytes;
        QByteArray contentType;
    };

    struct Request
    {
        Method method = Method::GET;
        QString path;                    // begins with "/", appended to the base URL as it stands
        std::optional<QJsonObject> json; // sent as "application/json"
        std::optional<Upload> upload;    // used when there is no JSON body
        bool authenticated = true;
        std::optional<std::chrono::milliseconds> timeout; // replaces the default of 60 s
        qint64 replyLimit = jsonReplyLimit;               // a longer reply body fails as transport
    };

    // A 2xx reply.
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QList<QNetworkReply::RawHeaderPair> headers;
    };

    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds(60);
    // The longest reply bodies taken in; a longer one is cut off as it arrives.
    static constexpr qint64 jsonReplyLimit = 8 * 1024 * 1024;
    static constexpr qint64 imageReplyLimit = 32 * 1024 * 1024;
    static constexpr std::chrono::milliseconds eventsTimeout = std::chrono::seconds(70);

    // `session` must outlive the client. Nothing is read or announced at creation.
    APIClient(QUrl baseURL, QNetworkAccessManager *session, std::shared_ptr<TokenStore> tokenStore,
              std::optional<TodaySnapshot> snapshot, QObject *parent = nullptr);
    ~APIClient() override;

    const QUrl &baseURL() const { return m_baseURL; }
    // The store is read directly by others (the session, the status item), without the client.
    const std::shared_ptr<TokenStore> &tokenStore() const { return m_tokenStore; }
    const std::optional<TodaySnapshot> &snapshot() const { return m_snapshot; }

    // Reads the token store. Every read through the client updates `keyringNotice`: a keyring
    // that could not answer shows it until a read gets an answer again.
    QCoro::Task<TokenRead> readToken() const;
    QString keyringNotice() const { return m_keyringNotice; }
    // The keyring has not answered for a while (launch shows the window with the notice then).
    void noteKeyringWaiting();

    // Sent as "X-App-Build" when it is non-empty and all ASCII digits. The build setting by default.
    const QString &buildNumber() const { return m_buildNumber; }
    void setBuildNumber(QString buildNumber) { m_buildNumber = std::move(buildNumber); }

    // --- The request pipeline ---

    // Builds, sends and validates one request. Throws APIError.
    QCoro::Task<Reply> send(Request request);
    // send, then decode the body as T (failure: decoding).
    template <typename T> QCoro::Task<T> sendDecoded(Request request);
    // send, dropping the reply body (an empty 2xx body is fine).
    QCoro::Task<> sendIgnored(Request request);
    // A whole-day reply: send, decode as Day, then keep the raw bytes in "today.json" — unless
    // the stored token is no longer the one the request carried (a sign-out or another sign-in
    // happened meanwhile), or a day reply that arrived later has been kept already. The day is
    // returned either way.
    template <typename Day> QCoro::Task<Day> sendDay(Request request);

    // A request with the common headers, and the token it carries (none when not authenticated).
    struct Prepared
    {
        QNetworkRequest request;
        std::optional<QString> token;
    };
    // Reads the token (awaited) and sets the common headers. Throws APIError::unauthenticated
    // when authenticated and no token is stored, APIError::keyring when the keyring cannot say.
    QCoro::Task<Prepared> applyHeaders(QNetworkRequest request, bool authenticated) const;

    // The steps of building a request from plain values, for a thread that cannot reach the
    // client (the overlay watchdog reports from copies while the main thread hangs).
    // `path` appended to `baseURL` as it stands; throws APIError::transport for a bad URL.
    static QUrl requestURL(const QUrl &baseURL, const QString &path);
    // The transfer time-out (default 60 s) and the same-origin redirect rule.
    static QNetworkRequest prepare(const QUrl &url, std::optional<std::chrono::milliseconds> timeout);
    // The fixed headers, and with a token those of an authenticated request.
    static void fillHeaders(QNetworkRequest &request, const std::optional<QString> &token, QStringView buildNumber);

    // Removes "today.json" and announces signedOut at once, while the keyring's delete of the
    // token finishes behind (reads answer none meanwhile). Every call announces.
    QCoro::Task<> signOutLocally();

    // The date step of every reply and of "today.json" (strict ISO 8601, UTC instants).
    // Throws Platform::Json::DecodingError with "Not an ISO 8601 date: " and the text.
    static QDateTime decodeServerDate(const Platform::Json::Value &value);

    // The bytes as T; a failure becomes APIError::decoding with the coding path.
    template <typename T> static T decodeReply(const QByteArray &bytes);

    // Text that goes into a request path (a week key, a device token), percent-encoded as one
    // segment so it can never change which endpoint is called. An empty, "." or ".." text
    // throws APIError::transport.
    static QString pathSegment(QStringView text);

    // --- Sign-in and the requests with their own handling ---

    // POST "/api/v1/auth/login" without authentication; saves the token, then announces signedIn.
    // A token the keyring does not take ends that server session again (a logout with it), and
    // the keyring's APIError is thrown.
    QCoro::Task<LoginResponse> login(QString username, QString password, QString deviceName);
    // POST "/api/v1/auth/logout", then signs out locally. May ask once to unlock the keyring; a
    // keyring that still cannot give the token signs out here all the same. An unauthenticated
    // failure returns normally.
    QCoro::Task<> logout();
    // GET "/api/day" without authentication: whether today is a working day.
    QCoro::Task<bool> publicDay();
    // GET "/api/v1/guard". Never throws.
    QCoro::Task<GuardFetch> guardStatus();
    // POST "/api/v1/client-event"; `timeout` replaces the default.
    QCoro::Task<> clientEvent(ClientEventKind kind, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // GET of an avatar or proof image; any other path fails as server 400 "invalid_path", unsent.
    QCoro::Task<QByteArray> imageData(QString path);
    // The live stream's request (GET "/api/v1/events"), prepared but not sent.
    QCoro::Task<QNetworkRequest> eventsRequest() const;

    // --- The endpoint catalogue: one request each, with a fixed way of treating the reply ---
    // Day-changing calls return the whole day and keep it in "today.json".

    // POST "/api/v1/auth/logout-all", then signs out locally. Every failure is thrown.
    QCoro::Task<> logoutAll();
    QCoro::Task<TodayResponse> today();
    QCoro::Task<TodayResponse> submitPlan(QStringList main, std::optional<WeekPayload> week = std::nullopt,
                                          std::optional<QStringList> keep = std::nullopt);
    QCoro::Task<TodayResponse> takeDayOff();
    QCoro::Task<TodayResponse> reportSick(QString since);
    QCoro::Task<TodayResponse> endSick();
    // A tick; not kept in "today.json" (the caller fetches the whole day afterwards).
    QCoro::Task<DayScore> markDone(qint64 itemId, bool done, std::optional<DoneSource> source = std::nullopt);
    QCoro::Task<TodayResponse> playJoker(qint64 itemId, QString title);
    QCoro::Task<TodayResponse> markSharedTaskDone(bool done);
    QCoro::Task<TodayResponse> answerSharedTask(bool accept);
    QCoro::Task<TodayResponse> answerStake(bool accept);
    QCoro::Task<TodayResponse> withdrawStake();
    QCoro::Task<TodayResponse> withdrawSharedTask();
    QCoro::Task<TodayResponse> thankStake(qint64 stakeId);
    QCoro::Task<> markReviewSeen(QString weekKey);
    // Whether the partner was nudged.
    QCoro::Task<bool> nudge();
    QCoro::Task<DaySnapshot> dayItems();
    QCoro::Task<> reportCalendar(QMap<QString, QStringList> days);
    // 5 s time-out; an empty reply body is accepted, any other must be a skips record.
    QCoro::Task<> skipGuard();
    QCoro::Task<WeekResponse> week();
    QCoro::Task<SettingsResponse> settings();
    QCoro::Task<SettingsResponse> updateSettings(SettingsResponse settings);
    QCoro::Task<TembroSettings> tembroSettings();
    QCoro::Task<TembroSettings> connectTembro(QString token);
    QCoro::Task<TembroSettings> selectTembroProjects(QList<qint64> projectIds);
    QCoro::Task<> disconnectTembro();
    QCoro::Task<> unregisterPush(QString deviceToken);
    QCoro::Task<BlobStatus> generateBlob(QByteArray jpeg);
    QCoro::Task<BlobStatus> blobStatus();
    QCoro::Task<> deleteBlob();
    QCoro::Task<> uploadProof(qint64 itemId, QByteArray jpeg);
    QCoro::Task<> deleteProof(qint64 itemId);
    QCoro::Task<> saveProofNote(qint64 itemId, QString text);
    QCoro::Task<> deleteProofNote(qint64 itemId);
    QCoro::Task<> requestProof(qint64 itemId);

Q_SIGNALS:
    // The sign-in state announcements, in order; none is dropped.
    void authStates(AuthState state);
    void keyringNoticeChanged();

private:
    struct Sent
    {
        Reply reply;
        std::optional<QString> token; // the token the request carried
    };
    struct Outcome; // APIClientOutcome.h
    struct DayFile;

    // Whether imageData may fetch `path`: under "/api/v1/avatar/" or "/api/v1/proofs/", with no
    // dot segment, no encoded slash or dot (Qt would resolve them before sending), no query and
    // no fragment.
    static bool isImagePath(QStringView path);

    QUrl requestURL(const QString &path) const { return requestURL(m_baseURL, path); }
    QCoro::Task<Sent> transmit(Request request);
    QCoro::Task<Outcome> exchange(QNetworkRequest request, Method method, std::optional<QByteArray> body,
                                  qint64 replyLimit);
    QCoro::Task<> validate(Outcome outcome, bool authenticated, std::optional<QString> tokenSent);
    // True when the stored token is still the one a request carried.
    QCoro::Task<bool> stillCurrent(std::optional<QString> tokenSent) const;
    QCoro::Task<> keepDayReply(QByteArray bytes, std::optional<QString> tokenSent);
    // POST "/api/v1/auth/logout" with this token, whatever the store holds; never fails.
    QCoro::Task<> endSession(QString token);
    void setKeyringNotice(QString notice);

    QUrl m_baseURL;
    QPointer<QNetworkAccessManager> m_session;
    std::shared_ptr<TokenStore> m_tokenStore;
    std::optional<TodaySnapshot> m_snapshot;
    QString m_buildNumber;
    // Day replies in the order they arrived, and the last one kept in "today.json".
    quint64 m_dayArrivals = 0;
    quint64 m_dayKept = 0;
    // Where "today.json" is written, off the main thread, one write after the other.
    std::shared_ptr<DayFile> m_dayFile;
    QString m_keyringNotice;
};

template <typename T> T APIClient::decodeReply(const QByteArray &bytes)
{
    try {
        return Platform::Json::decode<T>(bytes);
    } catch (const Platform::Json::DecodingError &e) {
        throw APIError::decoding(e.description());
    }
}

template <typename T> QCoro::Task<T> APIClient::sendDecoded(Request request)
{
    const Reply reply = co_await send(std::move(request));
    co_return decodeReply<T>(reply.body);
}

template <typename Day> QCoro::Task<Day> APIClient::sendDay(Request request)
{
    const Sent sent = co_await transmit(std::move(request));
    Day day = decodeReply<Day>(sent.reply.body);
    // The file always holds one whole reply, the last to arrive.
    co_await keepDayReply(sent.reply.body, sent.token);
    co_return day;
}

} // namespace Morvane
