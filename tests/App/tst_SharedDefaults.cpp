/*
 * Checks which keys migrateSharedDefaults() copies from the standard suite to the shared one, and
 * what LegacyCleanup then makes of the result. Each test fills a fresh pair of file-backed stores,
 * runs the migration and reads the stores back; where the log is captured, it shows whether a copy
 * was really made. A listed key is copied when the shared suite lacks it, so a second run changes
 * nothing. The last test chains both steps, as the clean-up finds its done flag in the shared
 * suite.
 */
#include "LogCapture.h"
#include "Morvane/App/Legacy/LegacyCleanup.h"
#include "Morvane/App/Legacy/SharedDefaults.h"
#include "Platform/SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using Platform::SettingsStore;

// The migration of the earlier app's keys into the shared suite, on real files.
class TestSharedDefaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_round = 0;

    struct Suites
    {
        SettingsStore standard;
        SettingsStore shared;
    };
    std::unique_ptr<Suites> suites()
    {
        // A new number per call gives each test and each data row two files that do not exist yet,
        // in the one temporary folder.
        ++m_round;
        return std::unique_ptr<Suites>(new Suites{
            SettingsStore(m_dir.filePath(u"standard-%1.json"_s.arg(m_round))),
            SettingsStore(m_dir.filePath(u"shared-%1.json"_s.arg(m_round))),
        });
    }

private Q_SLOTS:
    void keyOnlyInTheStandardSuiteIsCopiedWithItsKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addRow("number") << u"healthSyncTotalSamples"_s << QVariant(qint64(1234));
        QTest::addRow("boolean") << u"legacyCleanupDone"_s << QVariant(true);
        QTest::addRow("text") << u"healthSyncLastError"_s << QVariant(u"timeout"_s);
        QTest::addRow("fraction") << u"healthSyncDailyThrough"_s << QVariant(0.5);
        QTest::addRow("map") << u"healthSyncDailyThroughByStream"_s
                             << QVariant(QVariantMap{{u"steps"_s, qint64(3)}});
    }

    void keyOnlyInTheStandardSuiteIsCopiedWithItsKind()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        auto s = suites();
        s->standard.setValue(key, value);

        LogCapture log("app.almery.Almery.data");
        migrateSharedDefaults(s->standard, s->shared);

        const QVariant copied = s->shared.value(key);
        QCOMPARE(copied, s->standard.value(key));
        // QVariant equality converts between number types, so a number copied as another kind
        // could pass the comparison above; the type is checked on its own.
        QCOMPARE(copied.metaType(), s->standard.value(key).metaType());
        QVERIFY(s->standard.contains(key)); // the standard suite keeps it
        QCOMPARE(log.texts(), QStringList{u"Migrated UserDefaults key "_s + key + u" to shared store"_s});
        QCOMPARE(log.lines.first().type, QtInfoMsg);
    }

    void sharedValueWinsAndNothingIsLogged()
    {
        auto s = suites();
        s->standard.setValue(u"accountDeletionPending"_s, true);
        // Being present is what counts here: a migration that tested the shared value for truth
        // would take this false for a missing key and overwrite it.
        s->shared.setValue(u"accountDeletionPending"_s, false);
        LogCapture log("app.almery.Almery.data");
        migrateSharedDefaults(s->standard, s->shared);
        QCOMPARE(s->shared.value(u"accountDeletionPending"_s), QVariant(false));
        QVERIFY(log.lines.isEmpty());
    }

    void onlyTheThirteenKeysMove()
    {
        auto s = suites();
        s->standard.setValue(u"onboardingDone"_s, true);
        s->standard.setValue(u"faceIDLock"_s, true);
        migrateSharedDefaults(s->standard, s->shared);
        QVERIFY(s->shared.keys().isEmpty());
        QCOMPARE(migratedKeys().size(), 13);
    }

    void migrationIsIdempotent()
    {
        auto s = suites();
        // Each key gets its own length as its value. "healthSyncEnabled" has 17 characters, so
        // after the second run the shared suite must still hold 17, although the standard suite
        // says false by then.
        for (const QString &key : migratedKeys())
            s->standard.setValue(key, key.size());
        migrateSharedDefaults(s->standard, s->shared);
        s->standard.setValue(u"healthSyncEnabled"_s, false); // changed later in the old place
        LogCapture log("app.almery.Almery.data");
        migrateSharedDefaults(s->standard, s->shared);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(s->shared.value(u"healthSyncEnabled"_s), QVariant(qint64(17)));
    }

    void flagOnlyInTheStandardSuiteStopsTheCleanUp()
    {
        auto s = suites();
        s->standard.setValue(u"legacyCleanupDone"_s, true);
        s->standard.setValue(u"faceIDLock"_s, true);
        migrateSharedDefaults(s->standard, s->shared);

        int keychainCalls = 0;
        // The flag is in the shared suite only through the migration. If the clean-up ran all the
        // same, the keychain counter would rise and faceIDLock would vanish from the extra suite.
        LegacyCleanup::Environment env{
            .defaults = &s->shared,
            .extraDefaults = {&s->standard},
            .deleteKeychainItem = [&](LegacyCleanup::KeychainItem) -> QCoro::Task<> {
                ++keychainCalls;
                co_return;
            },
        };
        QCoro::waitFor(LegacyCleanup::run(env));
        QCOMPARE(keychainCalls, 0);
        QVERIFY(s->standard.contains(u"faceIDLock"_s));
    }
};

QTEST_GUILESS_MAIN(TestSharedDefaults)
#include "tst_SharedDefaults.moc"
