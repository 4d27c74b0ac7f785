/*
 * Puts items into the session's Secret Service directly through libsecret, deletes them with
 * LegacyCleanup::deleteKeychainItem() and counts what is left. Items are told apart by service,
 * account and, where present, access group, so the tests check that a deletion takes neither too
 * little nor too much. The log is captured as well, because neither a deletion that works nor an
 * item that is missing may write a line.
 */
#include "LogCapture.h"
#include "Morvane/App/Legacy/LegacyCleanup.h"
#include "Morvane/App/Legacy/SharedDefaults.h"

#include <QDBusConnection>
#include <QTest>

#include <libsecret/secret.h>

using namespace Qt::StringLiterals;
using namespace Morvane;
using LegacyCleanup::KeychainItem;

namespace {

// The earlier app's items as it kept them: its own schema, service, account and access group.
const SecretSchema *schema()
{
    // Static, so the pointer handed out stays valid. The entry with a null name ends the attribute
    // list.
    static const SecretSchema s = {
        "app.almery.Almery",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"accessGroup", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &s;
}

// Attributes are passed as pairs of name and value, ended by nullptr. Without a group the
// attribute is left out rather than stored empty, so such an item really has no access group.
bool store(const QString &service, const QString &account, const QString &group)
{
    GError *error = nullptr;
    const gboolean ok = group.isEmpty()
                            ? secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "legacy", "secret",
                                                         nullptr, &error, "service", qPrintable(service), "account",
                                                         qPrintable(account), nullptr)
                            : secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "legacy", "secret",
                                                         nullptr, &error, "service", qPrintable(service), "account",
                                                         qPrintable(account), "accessGroup", qPrintable(group), nullptr);
    // libsecret hands over ownership of the error, so it has to be freed here. The caller learns
    // of the failure from the result.
    if (error)
        g_error_free(error);
    return ok;
}

// Gives -1 when the search itself fails, so that a broken service is not taken for "no items".
int count(const QString &service, const QString &account)
{
    GError *error = nullptr;
    // SECRET_SEARCH_ALL is needed to get more than the first match. The access group is not part
    // of the search, so items of every group are counted.
    GList *found = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error, "service",
                                               qPrintable(service), "account", qPrintable(account), nullptr);
    if (error) {
        g_error_free(error);
        return -1;
    }
    const int n = int(g_list_length(found));
    // The caller owns both the list and its items: this drops one reference per item and frees the
    // list, so the length is taken before.
    g_list_free_full(found, g_object_unref);
    return n;
}

} // namespace

// Deleting the earlier app's items from the real Secret Service of the test session.
class TestLegacyKeychain : public QObject
{
    Q_OBJECT

    const QString claude = Legacy::bundleID.toString() + u".claude"_s;
    const QString applock = Legacy::bundleID.toString() + u".applock"_s;

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping in initTestCase() skips all tests of the class.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("No session bus (run through scripts/test)");
    }

    void tableItemsAreDeletedOthersStay()
    {
        QVERIFY(store(claude, u"apiKey"_s, QString()));
        QVERIFY(store(applock, u"lastBackgroundedAt"_s, Legacy::appGroupID.toString()));
        QVERIFY(store(applock, u"lastBackgroundedAt"_s, u"another.group"_s));
        QVERIFY(store(claude, u"otherAccount"_s, QString()));
        // Service and account are the same, but the groups differ, so the second item stands
        // beside the first instead of replacing it.
        QCOMPARE(count(applock, u"lastBackgroundedAt"_s), 2);

        LogCapture log("app.almery.Almery.data");
        const QList<KeychainItem> items = LegacyCleanup::keychainItems();
        QCoro::waitFor(LegacyCleanup::deleteKeychainItem(items.at(0)));
        QCOMPARE(count(claude, u"apiKey"_s), 0);
        // The item names a group, so the count goes from 2 to 1 and the item of "another.group"
        // stays. The next deletion names none and takes that one too, from 1 to 0.
        QCoro::waitFor(LegacyCleanup::deleteKeychainItem(items.at(1))); // its group only
        QCOMPARE(count(applock, u"lastBackgroundedAt"_s), 1);
        QCoro::waitFor(LegacyCleanup::deleteKeychainItem(items.at(2))); // any group
        QCOMPARE(count(applock, u"lastBackgroundedAt"_s), 0);
        QCOMPARE(count(claude, u"otherAccount"_s), 1);
        QVERIFY(log.lines.isEmpty());
    }

    void missingItemWritesNoLogLine()
    {
        // A user who never had the item is the normal case, so finding nothing to delete is not an
        // error.
        LogCapture log("app.almery.Almery.data");
        QCoro::waitFor(LegacyCleanup::deleteKeychainItem(LegacyCleanup::versuchKeychainItem()));
        QVERIFY(log.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLegacyKeychain)
#include "tst_LegacyKeychain.moc"
