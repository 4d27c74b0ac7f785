// The token store against a Secret Service that answers late, locks its item or hangs: the
// event loop keeps turning meanwhile, and a locked keyring asks the user only when allowed.
// The service is a small fake of our own on a private bus (FakeSecretService.h).

#include "FakeSecretService.h"
#include "Morvane/Backend/SecretServiceKeychain.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

using namespace Morvane;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FakeSecretService::PromptAnswer)

namespace {

constexpr auto kDelay = 400ms;

KeychainTokenStore makeStore()
{
    return KeychainTokenStore(std::make_shared<SecretServiceKeychain>(u"app.morvane.Morvane.session-fake"_s));
}

} // namespace

class TestSlowSecretService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Before anything in the process reaches for a session bus.
        QVERIFY(m_service.start());
    }

    void init()
    {
        m_service.token.clear();
        m_service.locked = false;
        m_service.delay = 0ms;
        m_service.calls.clear();
        m_service.prompts = 0;
    }

    void theEventLoopTurnsWhileTheKeyringAnswers()
    {
        m_service.token = "tok-slow";
        m_service.delay = kDelay;
        KeychainTokenStore store = makeStore();

        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20ms);
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<std::optional<QString>> reading = store.token();
        QCOMPARE(ticks, 0); // asked, not yet answered
        QCOMPARE(QCoro::waitFor(reading), std::optional(u"tok-slow"_s));

        // Each of the service's answers took kDelay; the loop ran all along.
        QVERIFY2(clock.elapsed() >= 2 * kDelay.count(), qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(ticks >= 2 * kDelay.count() / 20 / 2, qPrintable(QString::number(ticks)));
        QVERIFY(m_service.calls.contains(u"GetSecrets"_s));
    }

    void lockedItemIsUnavailableAndNobodyIsAsked()
    {
        m_service.token = "tok";
        m_service.locked = true;
        KeychainTokenStore store = makeStore();
        // As the timers read: again and again, never a prompt.
        for (int i = 0; i < 3; ++i) {
            const TokenRead read = QCoro::waitFor(store.read());
            QVERIFY(read.isUnavailable());
            QCOMPARE(read.failure->reason, KeyringFailure::Reason::locked);
        }
        QVERIFY(!m_service.calls.contains(u"Unlock"_s));
        QCOMPARE(m_service.prompts, 0);
    }

    void noItemInALockedKeyringIsNone()
    {
        m_service.locked = true;
        KeychainTokenStore store = makeStore();
        QCOMPARE(QCoro::waitFor(store.read()), TokenRead::none());
    }

    void anAllowedUnlockAsksOnce_data()
    {
        QTest::addColumn<FakeSecretService::PromptAnswer>("answer");
        QTest::addColumn<bool>("unlocked");
        QTest::addRow("turned down") << FakeSecretService::PromptAnswer::dismiss << false;
        QTest::addRow("unlocked") << FakeSecretService::PromptAnswer::unlock << true;
    }

    void anAllowedUnlockAsksOnce()
    {
        QFETCH(FakeSecretService::PromptAnswer, answer);
        QFETCH(bool, unlocked);
        m_service.token = "tok-locked";
        m_service.locked = true;
        m_service.promptAnswer = answer;
        KeychainTokenStore store = makeStore();

        store.allowUnlock();
        const TokenRead first = QCoro::waitFor(store.read());
        QCOMPARE(m_service.prompts, 1);
        if (unlocked)
            QCOMPARE(first, TokenRead::of(u"tok-locked"_s));
        else
            QCOMPARE(first.failure->reason, KeyringFailure::Reason::locked);
        // The next reads ask nobody.
        QCOMPARE(QCoro::waitFor(store.read()).token.has_value(), unlocked);
        QCOMPARE(m_service.prompts, 1);
    }

    // Last: the hung calls stay with libsecret until their time-out.
    void aServiceThatHangsHoldsUpNothing()
    {
        m_service.hangs = true;
        KeychainTokenStore store = makeStore();
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<TokenRead> reading = store.read();
        QCoro::Task<> saving = store.save(u"tok"_s);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(eventLoopTurns());
        QVERIFY(!m_service.calls.isEmpty()); // asked, and no answer came
        QVERIFY(!reading.isReady() && !saving.isReady());
    }

private:
    FakeSecretService m_service;
};

QTEST_GUILESS_MAIN(TestSlowSecretService)
#include "tst_SlowSecretService.moc"
