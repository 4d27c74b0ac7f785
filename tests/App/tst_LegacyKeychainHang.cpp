// The earlier app's keychain clean-up against a Secret Service that never answers (a fake of our
// own on a private bus): the first launch must not wait for it.

#include "FakeSecretService.h"
#include "Morvane/App/Legacy/LegacyCleanup.h"

#include <QElapsedTimer>
#include <QTest>

#include <vector>

using namespace Morvane;

class TestLegacyKeychainHang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_service.hangs = true;
        QVERIFY(m_service.start());
    }

    void deletesHoldUpNothing()
    {
        QElapsedTimer clock;
        clock.start();
        std::vector<QCoro::Task<>> deleting;
        for (const LegacyCleanup::KeychainItem &item : LegacyCleanup::keychainItems())
            deleting.push_back(LegacyCleanup::deleteKeychainItem(item));
        deleting.push_back(LegacyCleanup::deleteKeychainItem(LegacyCleanup::versuchKeychainItem()));
        // Asked, not answered: the calls returned at once and the event loop turns.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(eventLoopTurns());
        QTRY_VERIFY(!m_service.calls.isEmpty());
        for (const QCoro::Task<> &task : deleting)
            QVERIFY(!task.isReady());
    }

private:
    FakeSecretService m_service;
};

QTEST_GUILESS_MAIN(TestLegacyKeychainHang)
#include "tst_LegacyKeychainHang.moc"
