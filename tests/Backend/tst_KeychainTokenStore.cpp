// The token store over its keychain seam (in memory here; the Secret Service has its own test).

#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIError.h"

#include <QTest>

using namespace Morvane;

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Morvane::KeyringFailure::Reason)

class TestKeychainTokenStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A missing item is a normal state for both reading and removing, not an error.
    void noItem()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        QCoro::waitFor(store.remove()); // completes without an item
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
    }

    // Reads back through the store and also looks at the raw item, so a stale value on either side
    // would show.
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
        // A decoder that takes U+FEFF for a byte order mark would drop it from the start. The euro
        // sign needs three bytes in UTF-8 and the emoji four, and the emoji is also two units in a
        // QString.
        const QString token = u"\uFEFFtök€n-😀"_s;
        QCoro::waitFor(store.save(token));
        QCOMPARE(keychain->item, token.toUtf8()); // plain UTF-8, no framing
        QCOMPARE(QCoro::waitFor(store.token()), token);
    }

    void failedAddKeepsWhatWasThere_data()
    {
        QTest::addColumn<qint32>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<KeyringFailure::Reason>("reason");
        // The status decides the reason: -25308 maps to locked and 2 to the general failed. The
        // number itself is kept in the text either way.
        QTest::addRow("locked") << qint32(-25308) << u"Keychain status -25308"_s << KeyringFailure::Reason::locked;
        QTest::addRow("positive") << qint32(2) << u"Keychain status 2"_s << KeyringFailure::Reason::failed;
    }

    // A replacing add that fails replaces nothing.
    void failedAddKeepsWhatWasThere()
    {
        QFETCH(qint32, status);
        QFETCH(QString, text);
        QFETCH(KeyringFailure::Reason, reason);
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCoro::waitFor(store.save(u"old"_s));
        // Set only after "old" is stored, so the first save succeeds and just the replacing one
        // fails.
        keychain->addStatus = status;
        // Caught inside a coroutine: QCoro 0.8's waitFor never returns from a task that throws.
        const auto saving = [](KeychainTokenStore &s) -> QCoro::Task<std::optional<APIError>> {
            // The lambda captures nothing and takes the store by reference, so the coroutine
            // depends only on the store, which outlives it.
            try {
                co_await s.save(u"new"_s);
            } catch (const APIError &e) {
                co_return e;
            }
            co_return std::nullopt;
        };
        // If the save did not throw, the coroutine returns nullopt, and that does not equal the
        // expected error either.
        QCOMPARE(QCoro::waitFor(saving(store)), std::optional(APIError::keyring(KeyringFailure{reason, text})));
        QCOMPARE(QCoro::waitFor(store.token()), u"old"_s);
    }

    // read() tells three cases apart: no item, a token, and a keychain that cannot answer. token()
    // folds the first and last into nullopt, so code that must not mistake a locked keychain for a
    // signed-out user needs read().
    void threeAnswers()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCOMPARE(QCoro::waitFor(store.read()), TokenRead::none());
        keychain->item = "tok";
        QCOMPARE(QCoro::waitFor(store.read()), TokenRead::of(u"tok"_s));
        const KeyringFailure locked{KeyringFailure::Reason::locked, u"The item is locked"_s};
        // The item is still "tok" here; the failure has to take precedence over it.
        keychain->unavailable = locked;
        QCOMPARE(QCoro::waitFor(store.read()), TokenRead::unavailable(locked));
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
    }

    void writesRunInTheOrderTheyWereCalled()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        KeychainTokenStore store(keychain);
        QCoro::waitFor(store.save(u"old"_s));
        // Switched on only after the first save, which would otherwise wait for an answer that
        // nobody gives.
        keychain->answers = InMemoryKeychain::Answers::onDemand;
        // A QCoro task starts running when it is called, so the delete is already pending before
        // the save is requested.
        auto removing = store.remove();
        auto saving = store.save(u"new"_s);
        QCOMPARE(keychain->pending(), 1); // the save waits for the delete
        keychain->answer(0);
        // Once the delete is answered, the save may need a turn of the event loop to go on, hence
        // the retrying comparison. Index 0 then means the save.
        QTRY_COMPARE(keychain->pending(), 1);
        keychain->answer(0);
        QCoro::waitFor(saving);
        // Run the other way round, the delete would have come last and left no item.
        QCOMPARE(keychain->item, QByteArray("new"));
    }

    void itemThatIsNotUtf8ReadsAsNoTokenAndStays()
    {
        auto keychain = std::make_shared<InMemoryKeychain>();
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        keychain->item = QByteArray("\xff\xfe\x00t", 4);
        KeychainTokenStore store(keychain);
        QCOMPARE(QCoro::waitFor(store.token()), std::nullopt);
        // Reading must not clean up what it cannot decode; only the next save replaces it.
        QCOMPARE(keychain->item, QByteArray("\xff\xfe\x00t", 4));
        QCoro::waitFor(store.save(u"fresh"_s));
        QCOMPARE(QCoro::waitFor(store.token()), u"fresh"_s);
    }
};

QTEST_GUILESS_MAIN(TestKeychainTokenStore)
#include "tst_KeychainTokenStore.moc"
