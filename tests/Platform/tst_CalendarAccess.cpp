// The calendar opt-ins kept in settings, which stand in for the system's calendar permissions.

#include "Platform/CalendarAccess.h"
#include "Platform/SettingsStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Platform;
using namespace Qt::StringLiterals;
using Entity = CalendarAccess::Entity;
using Status = CalendarAccess::Status;

// Each test opens its own settings store on one file in a temporary folder and looks at it through
// CalendarAccess. The two entities have separate keys, so several tests change one and check that
// the other stays undecided.
class TestCalendarAccess : public QObject
{
    Q_OBJECT

    QString path() const { return m_dir.path() + u"/settings.json"_s; }

private Q_SLOTS:
    // Runs before each test function and each data row, so a choice saved by one cannot reach the
    // next.
    void init()
    {
        QFile::remove(path());
    }

    void keys()
    {
        QCOMPARE(CalendarAccess::key(Entity::events), u"calendar/events"_s);
        QCOMPARE(CalendarAccess::key(Entity::reminders), u"calendar/reminders"_s);
    }

    // Writes raw values past CalendarAccess, to fix how it reads whatever the file may hold.
    void storedValues_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Status>("status");
        // The invalid QVariant stands for "write nothing"; storedValues() then leaves the key out.
        QTest::addRow("absent: not asked yet") << QVariant() << Status::notDetermined;
        QTest::addRow("granted") << QVariant(u"granted"_s) << Status::fullAccess;
        QTest::addRow("denied") << QVariant(u"denied"_s) << Status::denied;
        // The match is exact, case included. Any value present but not recognised reads as a
        // refusal, not as "not asked yet", so request() would not turn it into a grant.
        QTest::addRow("another text is no grant") << QVariant(u"Granted"_s) << Status::denied;
        QTest::addRow("a Boolean is no grant") << QVariant(true) << Status::denied;
        QTest::addRow("an empty text is no grant") << QVariant(QString()) << Status::denied;
    }

    void storedValues()
    {
        QFETCH(QVariant, stored);
        QFETCH(Status, status);
        SettingsStore settings(path());
        if (stored.isValid())
            settings.setValue(CalendarAccess::key(Entity::events), stored);
        QCOMPARE(CalendarAccess(settings).status(Entity::events), status);
        QCOMPARE(CalendarAccess(settings).status(Entity::reminders), Status::notDetermined);
    }

    // request() turns only the undecided state into a grant; otherwise it reports the choice
    // already made. A row with denied therefore returns false and leaves denied in place.
    void requestGrantsOnlyWhatWasNotDecided_data()
    {
        QTest::addColumn<Status>("before");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<Status>("after");
        QTest::addRow("not asked yet: granted") << Status::notDetermined << true << Status::fullAccess;
        QTest::addRow("granted stays") << Status::fullAccess << true << Status::fullAccess;
        QTest::addRow("a refusal stays") << Status::denied << false << Status::denied;
    }

    void requestGrantsOnlyWhatWasNotDecided()
    {
        QFETCH(Status, before);
        QFETCH(bool, granted);
        QFETCH(Status, after);
        {
            // The inner scope ends the first store before the second opens the same file, so the
            // last check depends on what was saved and not on values in memory.
            SettingsStore settings(path());
            CalendarAccess access(settings);
            access.setStatus(Entity::reminders, before);
            QCOMPARE(access.request(Entity::reminders), granted);
            QCOMPARE(access.status(Entity::reminders), after);
            QCOMPARE(access.status(Entity::events), Status::notDetermined);
        }
        // Kept for the next run.
        SettingsStore reopened(path());
        QCOMPARE(CalendarAccess(reopened).status(Entity::reminders), after);
    }

    // Undecided is the absence of the key, not a stored word, so going back to it has to remove
    // the entry.
    void notDeterminedRemovesTheChoice()
    {
        SettingsStore settings(path());
        CalendarAccess access(settings);
        access.setStatus(Entity::events, Status::denied);
        QVERIFY(settings.contains(u"calendar/events"_s));
        access.setStatus(Entity::events, Status::notDetermined);
        QVERIFY(!settings.contains(u"calendar/events"_s));
        QCOMPARE(access.status(Entity::events), Status::notDetermined);
    }

    // Choices go through the settings store, so whoever watches it hears of each.
    void everyChoiceIsAnnounced()
    {
        SettingsStore settings(path());
        CalendarAccess access(settings);
        // Created before the first choice, since a spy records only what is emitted after it is
        // attached.
        QSignalSpy changed(&settings, &SettingsStore::valueChanged);
        QVERIFY(access.request(Entity::reminders));
        access.setStatus(Entity::events, Status::denied);
        access.setStatus(Entity::events, Status::notDetermined);
        // The grant, the refusal and the removal make one signal each; the removal counts as a
        // change too.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.at(0).at(0).toString(), u"calendar/reminders"_s);
        QCOMPARE(changed.at(2).at(0).toString(), u"calendar/events"_s);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCalendarAccess)
#include "tst_CalendarAccess.moc"
