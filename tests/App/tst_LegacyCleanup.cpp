/*
 * Runs the two clean-up jobs for the earlier app, run() and runVersuch(), and checks what they
 * delete, what they leave and that a finished job does not run twice. Most tests use a World: a
 * temporary folder tree, two settings files and an environment whose callbacks write to lists
 * instead of reaching the keychain, the notifications or the location service. The last two tests
 * use standardEnvironment(), one with the home and XDG variables pointing to a temporary folder,
 * the other with a fake notification server on the session bus. Each job marks itself done under
 * its own key in the shared settings, which is what later runs go by.
 */
#include "LogCapture.h"
#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/App/Legacy/LegacyCleanup.h"
#include "Morvane/App/Legacy/SharedDefaults.h"
#include "Platform/DesktopNotifications.h"
#include "Platform/SettingsStore.h"
#include "tests/Platform/FakeNotificationServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using LegacyCleanup::KeychainItem;
using Platform::SettingsStore;

namespace {

// Makes the parent folders too and overwrites a file that is already there. QVERIFY2 returns from
// this helper only: the test is marked as failed, but its caller carries on.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("x");
}

} // namespace

// The earlier app's clean-up on a temporary folder tree, with every side effect recorded.
class TestLegacyCleanup : public QObject
{
    Q_OBJECT

    // One user's world: the earlier app's folders, the two suites and the recorded operations.
    struct World
    {
        // Has to stay the first member: the others take their paths from it while they are
        // initialised, and it is destroyed last, so the folder outlives the settings stores in it.
        QTemporaryDir root;
        // This store is passed as .defaults and takes the done flags. The keys to delete are
        // looked for in both stores.
        SettingsStore shared{root.filePath(u"config/shared.json"_s)};
        SettingsStore standard{root.filePath(u"config/standard.json"_s)};
        QString group = root.filePath(u"group"_s);
        QString support = root.filePath(u"support"_s);
        QString documents = root.filePath(u"documents"_s);

        QList<KeychainItem> deletedItems;
        QStringList operations; // notification and location calls, in order

        // The callbacks capture this World, so it has to outlive the environment and must not be
        // moved meanwhile. The coroutines finish without suspending, so a call is already recorded
        // when its task is returned.
        LegacyCleanup::Environment environment()
        {
            return {
                .defaults = &shared,
                .extraDefaults = {&standard},
                .deleteKeychainItem = [this](KeychainItem item) -> QCoro::Task<> {
                    deletedItems.append(item);
                    co_return;
                },
                .appGroupDirectory = group,
                .applicationSupportDirectory = support,
                .documentsDirectory = documents,
                .removeNotifications = [this]() -> QCoro::Task<> {
                    operations.append(u"notifications"_s);
                    co_return;
                },
                .stopLocationMonitoring = [this] { operations.append(u"location"_s); },
                .removeVersuchNotifications = [this]() -> QCoro::Task<> {
                    operations.append(u"versuch-notifications"_s);
                    co_return;
                },
            };
        }

        // Every file of the earlier app, and one that is not its own.
        void populate()
        {
            // Two folders are filled: the group folder with the shared files and the store, the
            // support folder with the Versuch files and, in its Assistant subfolder, the
            // assistant's.
            for (const QString &name : LegacyCleanup::appGroupFiles())
                touch(group + u'/' + name);
            for (const QString &name : LegacyCleanup::assistantFiles())
                touch(support + u"/Assistant/"_s + name);
            for (const QString &name : LegacyCleanup::storeFiles())
                touch(group + u'/' + name);
            for (const QString &name : LegacyCleanup::versuchFiles())
                touch(support + u'/' + name);
            touch(group + u"/keep-me.json"_s);
        }

        bool exists(const QString &path) const { return QFileInfo::exists(path); }
        // True only while every store file is there, so a false result means that at least one is
        // gone, not that all are.
        bool storeLeft() const
        {
            for (const QString &name : LegacyCleanup::storeFiles()) {
                if (!exists(group + u'/' + name))
                    return false;
            }
            return true;
        }
        // Looks at the group and assistant files only. The store and the Versuch files follow
        // rules of their own and are checked separately.
        bool othersGone() const
        {
            for (const QString &name : LegacyCleanup::appGroupFiles()) {
                if (exists(group + u'/' + name))
                    return false;
            }
            for (const QString &name : LegacyCleanup::assistantFiles()) {
                if (exists(support + u"/Assistant/"_s + name))
                    return false;
            }
            return true;
        }
    };

private Q_SLOTS:
    void fullRunWithAnArchive()
    {
        World w;
        w.populate();
        // One entry in Archiv is what permits the store to be deleted; without this line the store
        // checks below would fail.
        touch(w.documents + u"/Archiv/2024.pdf"_s);
        // The keys go into both stores, with a number in one and a bool in the other, since
        // removal has to go by the key and not by the value.
        for (const QString &key : LegacyCleanup::removedKeys()) {
            w.shared.setValue(key, 1);
            w.standard.setValue(key, true);
        }
        // These two keys are not in the table and have to survive, one in each store.
        w.standard.setValue(u"onboardingDone"_s, true);
        w.shared.setValue(u"planReminderListIDs"_s, QStringList{u"a"_s});

        QCoro::waitFor(LegacyCleanup::run(w.environment()));

        QCOMPARE(w.deletedItems, LegacyCleanup::keychainItems());
        // The second item is the one tied to an access group. Its value is optional, hence the
        // comparison with an optional.
        QCOMPARE(w.deletedItems.at(1).accessGroup, std::optional(Legacy::appGroupID.toString()));
        // The order counts, and the Versuch callback must not be among the calls.
        QCOMPARE(w.operations, (QStringList{u"notifications"_s, u"location"_s}));
        QVERIFY(w.othersGone());
        QVERIFY(!w.exists(w.group + u"/Almery.store"_s));
        QVERIFY(!w.exists(w.group + u"/Almery.store-wal"_s));
        QVERIFY(w.exists(w.group + u"/keep-me.json"_s));
        QVERIFY(w.exists(w.documents + u"/Archiv/2024.pdf"_s)); // the archive itself is only looked at
        QVERIFY(w.exists(w.support + u"/Experiment.json"_s));   // the Versuch job's, not this one's
        for (const QString &key : LegacyCleanup::removedKeys()) {
            QVERIFY2(!w.shared.contains(key), qPrintable(key));
            QVERIFY2(!w.standard.contains(key), qPrintable(key));
        }
        QVERIFY(w.standard.contains(u"onboardingDone"_s));
        QVERIFY(w.shared.contains(u"planReminderListIDs"_s));
        QCOMPARE(w.shared.value(u"legacyCleanupDone"_s), QVariant(true));
        // The done flag goes to the shared store alone, even though keys are removed from both.
        QVERIFY(!w.standard.contains(u"legacyCleanupDone"_s));
        // Pins the size of the table. The loops above go through the same list, so they would
        // still pass if a key had dropped out of it.
        QCOMPARE(LegacyCleanup::removedKeys().size(), 59);
    }

    void storeStaysWithoutArchiveAndStaysForGood()
    {
        World w;
        w.populate();
        // There is neither an Archiv folder nor an archive flag here, so the job keeps the store
        // but still marks itself done.
        QCoro::waitFor(LegacyCleanup::run(w.environment()));
        QVERIFY(w.othersGone());
        QVERIFY(w.storeLeft());
        QVERIFY(w.shared.boolValue(u"legacyCleanupDone"_s));

        // An archive made later changes nothing: the job does not run again.
        touch(w.documents + u"/Archiv/later.pdf"_s);
        // Emptied so that anything in the lists afterwards must come from the second run.
        w.deletedItems.clear();
        w.operations.clear();
        QCoro::waitFor(LegacyCleanup::run(w.environment()));
        QVERIFY(w.storeLeft());
        QVERIFY(w.deletedItems.isEmpty());
        QVERIFY(w.operations.isEmpty());
    }

    void archiveCondition_data()
    {
        QTest::addColumn<QString>("archiveEntry"); // empty: no Archiv folder
        QTest::addColumn<bool>("archiveFlag");
        QTest::addColumn<bool>("storeRemoved");

        QTest::addRow("one file in Archiv") << u"Archiv/a.pdf"_s << false << true;
        // A hidden entry counts as well, so the folder has to be listed with hidden files
        // included.
        QTest::addRow("only a hidden entry") << u"Archiv/.DS_Store"_s << false << true;
        // The trailing slash tells the test to make just the folder. An empty one does not count
        // as an archive.
        QTest::addRow("empty Archiv folder") << u"Archiv/"_s << false << false;
        // The flag permits the removal by itself, without a folder.
        QTest::addRow("no Archiv, archive flag set") << QString() << true << true;
        QTest::addRow("no Archiv, no flag") << QString() << false << false;
    }

    void archiveCondition()
    {
        QFETCH(QString, archiveEntry);
        QFETCH(bool, archiveFlag);
        QFETCH(bool, storeRemoved);

        World w;
        w.populate();
        // Three cases: "Archiv/" makes an empty folder, "Archiv/a.pdf" makes the folder and a file
        // in it, and an empty string makes nothing.
        if (archiveEntry.endsWith(u'/'))
            QDir().mkpath(w.documents + u'/' + archiveEntry);
        else if (!archiveEntry.isEmpty())
            touch(w.documents + u'/' + archiveEntry);
        if (archiveFlag)
            w.shared.setValue(u"legacyArchiveDone"_s, true);

        QCoro::waitFor(LegacyCleanup::run(w.environment()));
        // Whatever happens to the store, the other files go: the archive condition protects the
        // store alone.
        QCOMPARE(!w.storeLeft(), storeRemoved);
        QVERIFY(w.othersGone());
    }

    void fileThatCannotBeRemovedIsLoggedAndTheRestGoes()
    {
        World w;
        w.populate();
        // A folder with content under the name of one of the files: it cannot be removed as a file.
        QFile::remove(w.support + u"/Assistant/feedback.json"_s);
        // touch() makes feedback.json a folder here in order to place "inner" in it. The real file
        // had to go first, because a folder cannot be made where a file stands.
        touch(w.support + u"/Assistant/feedback.json/inner"_s);

        LogCapture log("app.almery.Almery.data");
        QCoro::waitFor(LegacyCleanup::run(w.environment()));

        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines.first().type, QtCriticalMsg);
        QVERIFY2(log.lines.first().text.startsWith(u"Legacy file feedback.json could not be removed: "_s),
                 qPrintable(log.lines.first().text));
        // Other files from the same folder are gone, so one failed removal does not end the loop.
        QVERIFY(!w.exists(w.support + u"/Assistant/day-log.json"_s));
        QVERIFY(!w.exists(w.support + u"/Assistant/briefing-budget.json"_s));
        // Marked done in spite of the failure, so the file that stayed is not tried again at the
        // next start.
        QVERIFY(w.shared.boolValue(u"legacyCleanupDone"_s));
    }

    void versuchJob()
    {
        World w;
        w.populate();
        for (const QString &key : LegacyCleanup::versuchKeys()) {
            w.shared.setValue(key, u"x"_s);
            w.standard.setValue(key, u"x"_s);
        }
        w.shared.setValue(u"faceIDLock"_s, true); // the other job's key

        QCoro::waitFor(LegacyCleanup::runVersuch(w.environment()));
        QCOMPARE(w.deletedItems, QList<KeychainItem>{LegacyCleanup::versuchKeychainItem()});
        QCOMPARE(w.deletedItems.first().service, Legacy::bundleID.toString() + u".hevy"_s);
        QCOMPARE(w.operations, QStringList{u"versuch-notifications"_s});
        QVERIFY(!w.exists(w.support + u"/Experiment.json"_s));
        QVERIFY(!w.exists(w.support + u"/HevyCache.json"_s));
        // The Versuch job leaves the store alone, and this World has no archive either.
        QVERIFY(w.storeLeft());
        for (const QString &key : LegacyCleanup::versuchKeys()) {
            QVERIFY(!w.shared.contains(key));
            QVERIFY(!w.standard.contains(key));
        }
        QVERIFY(w.shared.contains(u"faceIDLock"_s));
        // A key separate from legacyCleanupDone, so that either job can be finished while the
        // other is still due.
        QVERIFY(w.shared.boolValue(u"legacyVersuchCleanupDone"_s));

        // Cleared before the second run, which has to stop at the done flag and make no calls.
        w.operations.clear();
        QCoro::waitFor(LegacyCleanup::runVersuch(w.environment()));
        QVERIFY(w.operations.isEmpty());
    }

    // The application's own environment looks only in folders named after the earlier app:
    // files of the same names in folders every program shares stay.
    void standardFoldersAreTheEarlierAppsOwn()
    {
        QTemporaryDir home;
        // Set before any path is asked for: QStandardPaths builds its folders from these
        // variables, and without them the jobs below would work on the real home folder.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(u"data"_s)));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_s)));

        const LegacyCleanup::Folders folders = LegacyCleanup::Folders::standard();
        const QString data = home.filePath(u"data"_s);
        QCOMPARE(folders.appGroup, data + u'/' + Legacy::appGroupID.toString());
        QCOMPARE(folders.applicationSupport, data + u"/Almery"_s);
        QCOMPARE(folders.documents, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/Almery"_s);
        QCOMPARE(legacyStoreURL(), folders.appGroup + u"/Almery.store"_s);

        // Same names where other programs keep their files.
        touch(data + u"/Experiment.json"_s);
        touch(data + u"/Visits.json"_s);
        touch(data + u"/Assistant/day-log.json"_s);
        // An archive in the plain Documents folder and a store in the plain data folder. A job
        // that used those shared folders would see a reason to delete the store there.
        touch(home.filePath(u"Documents/Archiv/x"_s));
        touch(data + u"/Almery.store"_s);
        // The earlier app's own.
        touch(folders.applicationSupport + u"/Experiment.json"_s);
        touch(folders.appGroup + u"/Visits.json"_s);
        touch(folders.applicationSupport + u"/Assistant/day-log.json"_s);

        // Both pointers are null, for notifications and badge, and the jobs still have to run
        // through to their done flags.
        LegacyCleanup::Environment env = LegacyCleanup::standardEnvironment(nullptr, nullptr);
        QCOMPARE(env.appGroupDirectory, folders.appGroup);
        QCOMPARE(env.applicationSupportDirectory, folders.applicationSupport);
        QCOMPARE(env.documentsDirectory, folders.documents);
        env.deleteKeychainItem = [](KeychainItem) -> QCoro::Task<> { co_return; }; // not the real keychain here
        QCoro::waitFor(LegacyCleanup::run(env));
        // An environment of its own for the second job, so its keychain callback has to be
        // replaced again.
        LegacyCleanup::Environment versuch = LegacyCleanup::standardEnvironment(nullptr, nullptr);
        versuch.deleteKeychainItem = [](KeychainItem) -> QCoro::Task<> { co_return; };
        QCoro::waitFor(LegacyCleanup::runVersuch(versuch));

        QVERIFY(!QFileInfo::exists(folders.applicationSupport + u"/Experiment.json"_s));
        QVERIFY(!QFileInfo::exists(folders.appGroup + u"/Visits.json"_s));
        QVERIFY(!QFileInfo::exists(folders.applicationSupport + u"/Assistant/day-log.json"_s));
        QVERIFY(QFileInfo::exists(data + u"/Experiment.json"_s));
        QVERIFY(QFileInfo::exists(data + u"/Visits.json"_s));
        QVERIFY(QFileInfo::exists(data + u"/Assistant/day-log.json"_s));
        QVERIFY(QFileInfo::exists(data + u"/Almery.store"_s));
        // The standard environment keeps its flags in sharedDefaults(), which stands in the place
        // of World's shared store.
        QVERIFY(sharedDefaults().boolValue(u"legacyCleanupDone"_s));
        QVERIFY(sharedDefaults().boolValue(u"legacyVersuchCleanupDone"_s));
    }

    // "All notifications" are this application's own: another program's stay on the desktop.
    void standardNotificationRemovalTouchesOnlyOurOwn()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run through scripts/test)");
        FakeNotificationServer server;
        QVERIFY(server.start());
        // Two notifications of other programs. The second has a name that begins with "versuch-",
        // so a removal going by that prefix across the whole desktop would be caught.
        const uint foreign = server.addForeign(u"Kalender"_s);
        const uint foreignVersuch = server.addForeign(u"versuch-app"_s);

        Platform::DesktopNotifications notifications;
        // The identifiers decide which removal takes them: "versuch-morning" goes with the Versuch
        // call, "evening-close" only with the general one.
        QVERIFY(QCoro::waitFor(notifications.show(u"versuch-morning"_s, u"A"_s, QString())));
        QVERIFY(QCoro::waitFor(notifications.show(u"evening-close"_s, u"B"_s, QString())));
        DockBadge badge(u"app.morvane.Test-Cleanup"_s);
        badge.setLabel(u"3"_s);

        // The environment works on these two objects through pointers, so both have to outlive it.
        auto env = LegacyCleanup::standardEnvironment(&notifications, &badge);
        QCoro::waitFor(env.removeVersuchNotifications());
        QCOMPARE(notifications.deliveredIdentifiers(), QStringList{u"evening-close"_s});
        QCOMPARE(badge.label(), std::optional(u"3"_s)); // the Versuch removal leaves the badge

        QCoro::waitFor(env.removeNotifications());
        QVERIFY(notifications.deliveredIdentifiers().isEmpty());
        // The general removal takes the badge away altogether: its label is an empty optional, not
        // an empty string.
        QCOMPARE(badge.label(), std::optional<QString>());
        QVERIFY(server.shown.contains(foreign));
        QVERIFY(server.shown.contains(foreignVersuch));
        // Exactly the two foreign ones are left on the server, so our own were closed there and
        // not merely forgotten here.
        QCOMPARE(server.shown.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLegacyCleanup)
#include "tst_LegacyCleanup.moc"
