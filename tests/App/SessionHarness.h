#pragma once

// A session over a real client and the fake backend, with a test clock, the Today model's waits
// held by hand, the image cache, the shared suite and the notification settings in a temporary
// folder, and fakes for the notification centre and the reminders model:
//
//   SessionHarness h;                                 // signed out, no "today.json"
//   SessionHarness h({.token = true, .snapshot = bytes}); // signed in, the day kept

#include "Morvane/App/Root/AppSession.h"
#include "Morvane/App/Sync/PushCoordinator.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "FakeReminderStore.h"
#include "Morvane/ProofsCore/AuthImageLoader.h"
#include "Platform/SettingsStore.h"
#include "tests/Today/TodayHarness.h"

#include <QCoroSignal>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>

namespace SessionTest {

class FakeCenter final : public Morvane::NotificationCenter
{
public:
    int status = Morvane::PushCoordinator::authorized;
    int queries = 0;

    QCoro::Task<int> authorizationStatus() override
    {
        ++queries;
        co_return status;
    }
    QCoro::Task<> requestAuthorization() override { co_return; }
};

// What is there before the session starts.
struct Start
{
    bool token = false;                 // a session token is stored
    std::optional<QByteArray> snapshot; // the bytes of "today.json"; none: no file
    std::optional<QUrl> baseURL;        // the fake backend's by default
    // How the keyring answers from the start, and whether it can say at all.
    Morvane::InMemoryKeychain::Answers keyringAnswers = Morvane::InMemoryKeychain::Answers::atOnce;
    std::optional<Morvane::KeyringFailure> keyringFailure;
    std::chrono::milliseconds keyringPatience = std::chrono::seconds(3);
};

} // namespace SessionTest

struct SessionHarness
{
    using MakeUpdatePrompt = std::function<std::unique_ptr<Morvane::AppUpdatePrompt>()>;

    explicit SessionHarness(SessionTest::Start start = {}, MakeUpdatePrompt updatePrompt = {})
        : net(start.baseURL)
    {
        if (start.token)
            QCoro::waitFor(net.store->save(QStringLiteral("token-1")));
        if (start.snapshot)
            net.putSnapshot(*start.snapshot);
        net.keychain->answers = start.keyringAnswers;
        net.keychain->unavailable = start.keyringFailure;
        shared = std::make_unique<Platform::SettingsStore>(dir.filePath(QStringLiteral("shared.json")));
        defaults = std::make_unique<Platform::SettingsStore>(dir.filePath(QStringLiteral("standard.json")));

        Morvane::SessionServices services;
        services.clock = &clock;
        services.sleep = sleeps.sleep();
        services.imageDirectory = imageDirectory();
        services.keyringPatience = start.keyringPatience;
        services.push = [this](Morvane::APIClient *client) {
            auto owned = std::make_unique<SessionTest::FakeCenter>();
            center = owned.get();
            return std::make_unique<Morvane::PushCoordinator>(client, defaults.get(), std::move(owned));
        };
        services.planReminders = [this] {
            auto owned = std::make_unique<Morvane::PlanReminders>(reminderStore, *shared, clock);
            reminders = owned.get();
            return owned;
        };
        services.sharedSuite = [this] {
            if (suiteThrows) {
                suiteThrows = false;
                throw std::runtime_error("the shared suite is broken");
            }
            return shared.get();
        };
        // Never the real store: a check that finds nothing unless a test brings its own.
        services.updatePrompt = updatePrompt ? std::move(updatePrompt) : [] {
            return std::make_unique<Morvane::AppUpdatePrompt>(
                Morvane::AppBundle{}, [](std::optional<QString>, std::optional<QString>)
                    -> QCoro::Task<std::optional<Morvane::AppUpdatePrompt::Release>> { co_return std::nullopt; });
        };
        session = std::make_unique<Morvane::AppSession>(&net.client, *net.client.snapshot(), std::move(services));
    }

    QString imageDirectory() const { return dir.filePath(QStringLiteral("images")); }
    // A picture in the disk cache, as an earlier load would have left it.
    void putCachedImage() const
    {
        QDir().mkpath(imageDirectory());
        QFile file(imageDirectory() + QStringLiteral("/cached"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
    }
    bool imageCacheExists() const { return QDir(imageDirectory()).exists(); }

    FakeBackend &backend() { return net.backend; }
    Morvane::TodayModel &today() { return *session->todayModel(); }

    // Waits until the sign-in loop has handled `count` more announcements.
    bool waitForHandled(QSignalSpy &handled, int count)
    {
        while (handled.count() < count) {
            if (!handled.wait())
                return false;
        }
        return true;
    }

    QTemporaryDir dir;
    Morvane::ClientHarness net;
    Platform::TestClock clock{QDateTime(QDate(2025, 3, 4), QTime(7, 15), Qt::UTC)};
    ManualSleep sleeps;
    std::unique_ptr<Platform::SettingsStore> shared;
    bool suiteThrows = false; // the next ask for the shared suite throws
    std::unique_ptr<Platform::SettingsStore> defaults;
    SessionTest::FakeCenter *center = nullptr;
    std::shared_ptr<FakeReminderStore> reminderStore = std::make_shared<FakeReminderStore>();
    Morvane::PlanReminders *reminders = nullptr;
    std::unique_ptr<Morvane::AppSession> session;
};
