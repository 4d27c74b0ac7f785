#pragma once

// A Today model over a real client and the fake backend, with a test clock and waits that the
// test ends by hand:
//
//   TodayHarness h(day());
//   h.serveToday(day(), 300ms);
//   QCoro::Task<> first = h.model->refreshAsync(); // started, not yet finished
//   QCoro::waitFor(first);

#include "../Backend/ClientHarness.h"

#include "Morvane/Today/TodayModel.h"
#include "Platform/Cancellation.h"
#include "TestSupport.h"

#include <QCoroTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

// The edit-window timer's waits: recorded with their delay, ended by `fire` or by cancellation.
class ManualSleep
{
public:
    struct Wait
    {
        std::chrono::milliseconds delay{0};
        std::shared_ptr<Platform::CancelToken> token;
        std::unique_ptr<QTimer> timer;
        bool ended = false;

        bool cancelled() const { return token && token->isCancelled(); }
    };

    Morvane::TodayModel::Sleep sleep()
    {
        return [this](std::chrono::milliseconds delay, std::shared_ptr<Platform::CancelToken> token) {
            return wait(record(delay, std::move(token)));
        };
    }

    int count() const { return int(m_waits.size()); }
    const Wait &at(int i) const { return *m_waits.at(i); }
    std::chrono::milliseconds delay(int i) const { return m_waits.at(i)->delay; }
    void fire(int i) { m_waits.at(i)->timer->start(0); }

private:
    std::shared_ptr<Wait> record(std::chrono::milliseconds delay, std::shared_ptr<Platform::CancelToken> token)
    {
        auto w = std::make_shared<Wait>();
        w->delay = delay;
        w->token = std::move(token);
        w->timer = std::make_unique<QTimer>();
        w->timer->setSingleShot(true);
        w->timer->start(24h); // ends only when fired or cancelled
        if (w->token) {
            QTimer *timer = w->timer.get();
            QObject::connect(w->token.get(), &Platform::CancelToken::cancelled, timer, [timer] { timer->start(0); });
        }
        m_waits.append(w);
        return w;
    }

    static QCoro::Task<> wait(std::shared_ptr<Wait> w)
    {
        if (!w->cancelled())
            co_await *w->timer;
        w->ended = true;
    }

    QList<std::shared_ptr<Wait>> m_waits;
};

namespace TodayTest {

inline const QString kToday = QStringLiteral("/api/v1/today");

// The full fixture day: editable pack of 101, 102 (done) and 103, catch-up 91 (done), 92 (un-ticked).
inline Morvane::TodayResponse day()
{
    return Platform::Json::decode<Morvane::TodayResponse>(TestSupport::fixture(QStringLiteral("today.json")));
}

// A weekend day without a pack, a partner or any of the optional parts.
inline Morvane::TodayResponse minimalDay()
{
    return Platform::Json::decode<Morvane::TodayResponse>(TestSupport::fixture(QStringLiteral("today-minimal.json")));
}

// The fixture day, told apart from others by its suggestions.
inline Morvane::TodayResponse dayMarked(const QString &marker)
{
    Morvane::TodayResponse d = day();
    d.suggestions = {marker};
    return d;
}

inline QByteArray bytesOf(const Morvane::TodayResponse &d) { return Platform::Json::encode(d); }

inline FakeBackend::Reply dayReply(const Morvane::TodayResponse &d, std::chrono::milliseconds delay = 0ms)
{
    FakeBackend::Reply reply = FakeBackend::json(200, bytesOf(d));
    reply.delay = delay;
    return reply;
}

inline FakeBackend::Reply delayed(FakeBackend::Reply reply, std::chrono::milliseconds delay)
{
    reply.delay = delay;
    return reply;
}

inline QJsonObject bodyOf(const FakeBackend::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Answers the listed replies in turn, the last one from then on.
inline FakeBackend::Handler inTurn(QList<FakeBackend::Reply> replies)
{
    auto next = std::make_shared<std::atomic<int>>(0);
    return [replies, next](const FakeBackend::Request &) {
        const int n = next->fetch_add(1);
        return replies.at(std::min<qsizetype>(n, replies.size() - 1));
    };
}

} // namespace TodayTest

struct TodayHarness
{
    explicit TodayHarness(std::optional<Morvane::TodayResponse> seed = std::nullopt,
                          std::optional<QUrl> baseURL = std::nullopt)
        : net(baseURL)
    {
        QCoro::waitFor(net.store->save(QStringLiteral("token-1")));
        model = std::make_unique<Morvane::TodayModel>(&net.client, std::move(seed), clock, sleeps.sleep());
    }

    FakeBackend &backend() { return net.backend; }
    void serveToday(const Morvane::TodayResponse &d, std::chrono::milliseconds delay = 0ms)
    {
        net.backend.on("GET", TodayTest::kToday, TodayTest::dayReply(d, delay));
    }
    int todayRequests() const { return net.backend.count("GET", TodayTest::kToday); }

    // Applies a day as a refresh would.
    void refreshWith(const Morvane::TodayResponse &d)
    {
        serveToday(d);
        QCoro::waitFor(model->refreshAsync());
    }

    Morvane::ClientHarness net;
    // 0.25 s before the fixture day's server time.
    Platform::TestClock clock{QDateTime(QDate(2025, 3, 4), QTime(7, 15), Qt::UTC)};
    ManualSleep sleeps;
    std::unique_ptr<Morvane::TodayModel> model;
};
