// The token store over its keychain seam (in memory here; the Secret Service has its own test).

#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIError.h"

#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;

class TestKeychainTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noItem()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        QCoro::waitFor(store.remove()); // completes without an item
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
    }

    void secondSaveReplacesTheFirst()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCoro::waitFor(store.save(u"first"_s));
        QCoro::waitFor(store.save(u"second"_s));
        QCOMPARE(QCoro::waitFor(store.token()), u"second"_s);
        QCOMPARE(keychain->item, QByteArray("second"));
    }

    void tokenComesBackByteForByte()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        const QString token = u"\uFEFFtök€n-😀"_s;
        QCoro::waitFor(store.save(token));
        QCOMPARE(keychain->item, token.toUtf8()); // plain UTF-8, no framing
        QCOMPARE(QCoro::waitFor(store.token()), token);
    }

    void failedAddLeavesNoItem_data()
    {
        QTest::addColumn<qint32>("status");
        QTest::addColumn<QString>("text");
        QTest::addRow("negative") << qint32(-25308) << u"Keychain status -25308"_s;
        QTest::addRow("positive") << qint32(2) << u"Keychain status 2"_s;
    }

    void failedAddLeavesNoItem()
    {
        QFETCH(qint32, status);
        QFETCH(QString, text);
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCoro::waitFor(store.save(u"old"_s));
        keychain->addStatus = status;
        // Caught inside a coroutine: QCoro 0.8's waitFor never returns from a task that throws.
        const auto saving = [](KeychainTokenStore &s) -> QCoro::Task<std::optional<APIError>> {
            try {
                co_await s.save(u"new"_s);
            } catch (const APIError &e) {
                co_return e;
            }
            co_return std::nullopt;
        };
        QCOMPARE(QCoro::waitFor(saving(store)), std::optional(APIError::transport(text)));
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        QCOMPARE(keychain->item, std::nullopt);
    }

    void itemThatIsNotUtf8ReadsAsNoTokenAndStays()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        keychain->item = QByteArray("\xff\xfe\x00t", 4);
        KeychainTokenStore store(keychain);
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        QCOMPARE(keychain->item, QByteArray("\xff\xfe\x00t", 4));
        QCoro::waitFor(store.save(u"fresh"_s));
        QCOMPARE(QCoro::waitFor(store.token()), u"fresh"_s);
    }
};

QTEST_GUILESS_MAIN(TestKeychainTokenStore)
#include "tst_KeychainTokenStore.moc"
