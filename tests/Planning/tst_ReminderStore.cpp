// The reminder store over the calendar store: the permission as the user's opt-in, the order of
// the lists, and reminders written with libecal into a real, private Evolution Data Server (run
// through tests/support/with-private-eds) read back as records.

#include "FakeCalendarStore.h"
#include "Morvane/PlanningCore/EdsReminderStore.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/PlanningCore/ReminderFeed.h"
#include "PrivateEds.h"
#include "Platform/Clock.h"
#include "Platform/EdsCalendarStore.h"
#include "Platform/EdsTaskWatch.h"
#include "Platform/SettingsStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace Morvane;
using namespace Qt::StringLiterals;
using Platform::CalendarAccess;

namespace {

// The list the data server has from the start: no test creates it, yet init() empties it and
// listsSortedByTitle() expects it under the title "Personal".
const QString kPersonal = QString::fromLatin1(PrivateEds::builtinTaskList);
// Fourteen hours ahead of UTC, so a mix-up of zones shows at once: 09:00 on 2 March here is 19:00
// UTC on 1 March, another day altogether.
const QTimeZone kKiritimati(QByteArrayLiteral("Pacific/Kiritimati"));

// `lines` must end in CRLF, or be empty, because END:VTODO is appended right behind it.
QByteArray todo(const QByteArray &uid, const QByteArray &lines)
{
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\n" + lines + "END:VTODO\r\n";
}

QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// For results whose order the tests leave open. The list is taken by value, so the caller's stays
// as it was. Titles must differ, since std::sort may swap equal ones; an empty title comes first.
template <typename T> QList<T> byTitle(QList<T> list)
{
    std::sort(list.begin(), list.end(), [](const T &a, const T &b) { return a.title < b.title; });
    return list;
}

QStringList titles(const QList<ReminderList> &lists)
{
    QStringList out;
    for (const ReminderList &list : lists)
        out.append(list.title);
    return out;
}

} // namespace

namespace QTest {
// QCOMPARE prints failures with this and frees the text with delete[], hence qstrdup. The due date
// is shown in UTC, so equal instants from different zones read the same; an undated reminder shows
// "-".
template <> char *toString(const OpenReminder &reminder)
{
    return qstrdup(qPrintable(reminder.title + u" due "_s
                              + (reminder.due ? reminder.due->toUTC().toString(Qt::ISODateWithMs) : u"-"_s)));
}
template <> char *toString(const CompletedReminder &reminder)
{
    return qstrdup(qPrintable(reminder.title + u" at "_s + reminder.completed.toUTC().toString(Qt::ISODateWithMs)));
}
} // namespace QTest

// Qt Test calls initTestCase() once and init() before each test function and each data row. The
// tests share the settings, the zone and the task lists, so whatever init() does not reset must be
// put back by the test that changed it.
class TestReminderStore : public QObject
{
    Q_OBJECT

    // A store over `calendar`, with the reminders opt-in as given.
    EdsReminderStore store(std::shared_ptr<Platform::CalendarStore> calendar,
                           CalendarAccess::Status status = CalendarAccess::Status::fullAccess)
    {
        // The opt-in is written into m_settings, so another CalendarAccess over the same settings
        // sees it too; requestAccess() reads it back that way.
        CalendarAccess access(*m_settings);
        access.setStatus(CalendarAccess::Entity::reminders, status);
        // The lambda reads m_zone when it is called, not now, so a store already built sees a
        // later change of zone. It captures this, so the store must not outlive the test object.
        return EdsReminderStore(std::move(calendar), access, [this] { return m_zone; });
    }

    EdsReminderStore eds() { return store(std::make_shared<Platform::EdsCalendarStore>()); }

private Q_SLOTS:
    void initTestCase()
    {
        // QFAIL returns from here and Qt Test then runs none of the test functions, so outside the
        // wrapper no list is created or cleared.
        if (!PrivateEds::inside())
            QFAIL("run through tests/support/with-private-eds (ctest does)");
        m_settings = std::make_unique<Platform::SettingsStore>(m_dir.path() + u"/settings.json"_s);
        m_eds = std::make_unique<PrivateEds>();
        // The titles are picked so that plain character order would be wrong: it gives "Liste 10",
        // "Liste 2", "Personal", "einkauf", while listsSortedByTitle() wants "einkauf" first and 2
        // before 10.
        m_ten = m_eds->createTaskList(u"Liste 10"_s);
        m_two = m_eds->createTaskList(u"Liste 2"_s);
        m_shopping = m_eds->createTaskList(u"einkauf"_s);
    }

    void init()
    {
        // Drops the opt-ins of the test before. Without this the events opt-in set in
        // accessIsTheRemindersOptIn() would still be there when requestAccess() expects it
        // undetermined.
        for (const QString &key : m_settings->keys())
            m_settings->remove(key);
        // The lists live for the whole run and only their tasks go, which lets tests reuse UIDs
        // such as "untitled" and "ten".
        for (const QString &uid : {kPersonal, m_ten, m_two, m_shopping})
            m_eds->clear(uid);
    }

    void accessIsTheRemindersOptIn_data()
    {
        QTest::addColumn<CalendarAccess::Status>("status");
        QTest::addColumn<ReminderAccess>("access");
        QTest::addRow("not asked yet") << CalendarAccess::Status::notDetermined << ReminderAccess::notDetermined;
        QTest::addRow("granted") << CalendarAccess::Status::fullAccess << ReminderAccess::granted;
        QTest::addRow("refused") << CalendarAccess::Status::denied << ReminderAccess::denied;
    }

    void accessIsTheRemindersOptIn()
    {
        QFETCH(CalendarAccess::Status, status);
        QFETCH(ReminderAccess, access);
        CalendarAccess opt(*m_settings);
        // Events are granted in each row, so an answer taken from the wrong entity would fail the
        // undecided and the refused row.
        opt.setStatus(CalendarAccess::Entity::events, CalendarAccess::Status::fullAccess);
        opt.setStatus(CalendarAccess::Entity::reminders, status);
        const EdsReminderStore reminders(std::make_shared<FakeCalendarStore>(), opt);
        QCOMPARE(reminders.access(), access);
        // Read afresh every time.
        opt.setStatus(CalendarAccess::Entity::reminders, CalendarAccess::Status::notDetermined);
        // The same store object must give the new answer, although the status changed after it was
        // built.
        QCOMPARE(reminders.access(), ReminderAccess::notDetermined);
    }

    void requestAccess_data()
    {
        QTest::addColumn<CalendarAccess::Status>("status");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<ReminderAccess>("after");
        QTest::addRow("not asked yet") << CalendarAccess::Status::notDetermined << true << ReminderAccess::granted;
        QTest::addRow("granted") << CalendarAccess::Status::fullAccess << true << ReminderAccess::granted;
        // A refusal stands: asking again returns false and leaves the status denied.
        QTest::addRow("refused") << CalendarAccess::Status::denied << false << ReminderAccess::denied;
    }

    void requestAccess()
    {
        QFETCH(CalendarAccess::Status, status);
        QFETCH(bool, granted);
        QFETCH(ReminderAccess, after);
        EdsReminderStore reminders = store(std::make_shared<FakeCalendarStore>(), status);
        // waitFor() runs an event loop until the coroutine is done, so the test can stay an
        // ordinary function.
        QCOMPARE(QCoro::waitFor(reminders.requestAccess()), granted);
        QCOMPARE(reminders.access(), after);
        // Asking for reminders must not opt the user in to calendar events as well.
        QCOMPARE(CalendarAccess(*m_settings).status(CalendarAccess::Entity::events),
                 CalendarAccess::Status::notDetermined);
    }

    void sortedByTitle_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("sorted");
        const QLocale german(QLocale::German);
        QTest::addRow("digits by their value") << german << QStringList{u"Liste 10"_s, u"Liste 2"_s}
                                               << QStringList{u"Liste 2"_s, u"Liste 10"_s};
        // Ignoring case alone is not enough here: digit by digit, "liste 10" would come before
        // "Liste 2", since 1 is less than 2.
        QTest::addRow("digits by their value in the C locale too")
            << QLocale::c() << QStringList{u"liste 10"_s, u"Liste 2"_s} << QStringList{u"Liste 2"_s, u"liste 10"_s};
        QTest::addRow("case ignored") << german << QStringList{u"zuhause"_s, u"Arbeit"_s, u"einkauf"_s}
                                      << QStringList{u"Arbeit"_s, u"einkauf"_s, u"zuhause"_s};
        // By character code Ä (U+00C4) comes after Z, so a plain comparison would put "Ärzte"
        // last.
        QTest::addRow("umlauts among their letters") << german << QStringList{u"Zoo"_s, u"Ärzte"_s, u"Bad"_s}
                                                     << QStringList{u"Ärzte"_s, u"Bad"_s, u"Zoo"_s};
        // This row and the next hold the same titles in mirrored order. A sort that broke ties by
        // the spelling would pass one and fail the other; only a stable one passes both.
        QTest::addRow("equal titles keep their order, one way")
            << german << QStringList{u"Liste"_s, u"LISTE"_s, u"Abc"_s} << QStringList{u"Abc"_s, u"Liste"_s, u"LISTE"_s};
        QTest::addRow("equal titles keep their order, the other way")
            << german << QStringList{u"LISTE"_s, u"Liste"_s, u"Abc"_s} << QStringList{u"Abc"_s, u"LISTE"_s, u"Liste"_s};
    }

    void sortedByTitle()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, sorted);
        QList<ReminderList> lists;
        // The id is made from the title, so the last loop can tell that each id moved together
        // with its title.
        for (const QString &title : titles)
            lists.append(ReminderList{u"id-"_s + title, title});
        const QList<ReminderList> result = EdsReminderStore::sortedByTitle(lists, locale);
        // The :: is needed because QFETCH declares a local variable named titles, which hides the
        // helper function.
        QCOMPARE(::titles(result), sorted);
        for (const ReminderList &list : result)
            QCOMPARE(list.id, u"id-"_s + list.title);
    }

    void nothingIsReadWithoutAccess_data()
    {
        QTest::addColumn<CalendarAccess::Status>("status");
        QTest::addRow("not asked yet") << CalendarAccess::Status::notDetermined;
        QTest::addRow("refused") << CalendarAccess::Status::denied;
    }

    void nothingIsReadWithoutAccess()
    {
        QFETCH(CalendarAccess::Status, status);
        auto calendar = std::make_shared<FakeCalendarStore>();
        // The fake has a list and a task to give, so empty answers below come from the missing
        // permission and not from an empty calendar.
        calendar->lists = QList<Platform::TaskList>{{kPersonal, u"Personal"_s}};
        calendar->tasks = QList<Platform::CalendarTask>{{u"Milch"_s, std::nullopt, std::nullopt}};
        EdsReminderStore reminders = store(calendar, status);

        const std::optional<QList<ReminderList>> lists = QCoro::waitFor(reminders.lists());
        // Without access the answer is an empty list, not nullopt; nullopt is what
        // noCalendarStoreGivesEmptyAnswers() gets when the calendar store has no answer.
        QVERIFY(lists);
        QVERIFY(lists->isEmpty());
        QCOMPARE(QCoro::waitFor(reminders.openReminders({kPersonal})), QList<OpenReminder>());
        QCOMPARE(QCoro::waitFor(reminders.completedReminders({kPersonal}, utc(2026, 3, 1), utc(2026, 3, 2))),
                 QList<CompletedReminder>());
        // Zero calls show that the permission is checked before the calendar store is touched, not
        // by dropping the results afterwards.
        QCOMPARE(calendar->calls, 0);
    }

    void noIdsFetchNothing()
    {
        auto calendar = std::make_shared<FakeCalendarStore>();
        // Access is full by default, so here it is the empty list of ids alone that keeps the
        // calendar store from being called.
        EdsReminderStore reminders = store(calendar);
        QCOMPARE(QCoro::waitFor(reminders.openReminders({})), QList<OpenReminder>());
        QCOMPARE(QCoro::waitFor(reminders.completedReminders({}, utc(2026, 3, 1), utc(2026, 3, 2))),
                 QList<CompletedReminder>());
        QCOMPARE(calendar->calls, 0);
    }

    void noCalendarStoreGivesEmptyAnswers()
    {
        auto calendar = std::make_shared<FakeCalendarStore>();
        // nullopt is the fake's way of having no answer. lists() passes it on, while the two
        // reminder reads turn it into an empty list.
        calendar->lists = std::nullopt;
        calendar->tasks = std::nullopt;
        EdsReminderStore reminders = store(calendar);
        QVERIFY(!QCoro::waitFor(reminders.lists())); // none: not even an empty list

        QCOMPARE(QCoro::waitFor(reminders.openReminders({kPersonal})), QList<OpenReminder>());
        QCOMPARE(QCoro::waitFor(reminders.completedReminders({kPersonal}, utc(2026, 3, 1), utc(2026, 3, 2))),
                 QList<CompletedReminder>());
    }

    void listsSortedByTitle()
    {
        EdsReminderStore reminders = eds();
        const QList<ReminderList> lists = QCoro::waitFor(reminders.lists()).value();
        QCOMPARE(titles(lists), (QStringList{u"einkauf"_s, u"Liste 2"_s, u"Liste 10"_s, u"Personal"_s}));
        // The ids are checked at two places, so that a list sorted by title but paired with the
        // wrong id is noticed.
        QCOMPARE(lists.at(1).id, m_two);
        QCOMPARE(lists.at(3).id, kPersonal);
    }

    void openRemindersOfTheListsNamed()
    {
        // A due date without a time becomes midnight at the start of that day in the user's zone.
        m_eds->add(kPersonal, todo("date", "SUMMARY:Steuer\r\nDUE;VALUE=DATE:20260302\r\n"));
        m_eds->add(kPersonal, todo("utc", "SUMMARY:Anrufen\r\nDUE:20260302T081500Z\r\n"));
        m_eds->add(kPersonal, todo("floating", "SUMMARY:Schwebend\r\nDUE:20260302T090000\r\n"));
        m_eds->add(kPersonal, todo("undated", "SUMMARY:Irgendwann\r\n"));
        // A task without a summary is kept, with an empty title.
        m_eds->add(kPersonal, todo("untitled", "DUE:20260303T120000Z\r\n"));
        // COMPLETED alone, without a STATUS line, is enough to keep a task out of the open ones.
        m_eds->add(kPersonal, todo("done", "SUMMARY:Erledigt\r\nCOMPLETED:20260301T100000Z\r\n"));
        m_eds->add(m_two, todo("two", "SUMMARY:Zwei\r\n"));
        // This list is not asked for below, so "Zehn" must be missing from the result.
        m_eds->add(m_ten, todo("ten", "SUMMARY:Zehn\r\n"));

        EdsReminderStore reminders = eds();
        // An unknown list id comes first on purpose: it must not stop the lists after it from
        // being read.
        const QList<OpenReminder> open =
            QCoro::waitFor(reminders.openReminders({u"no-such-list"_s, kPersonal, m_two}));
        // Dates without a zone of their own are read in the user's zone (here UTC+14).
        const QList<OpenReminder> expected{
            {QString(), utc(2026, 3, 3, 12)},
            {u"Anrufen"_s, utc(2026, 3, 2, 8, 15)},
            {u"Irgendwann"_s, std::nullopt},
            {u"Schwebend"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 0), kKiritimati)},
            {u"Steuer"_s, QDateTime(QDate(2026, 3, 2), QTime(0, 0), kKiritimati)},
            {u"Zwei"_s, std::nullopt},
        };
        QCOMPARE(byTitle(open), expected);
    }

    // The user's zone is asked at each read: a change of zone counts from the next read on.
    void theZoneIsReadAtEachRead()
    {
        auto calendar = std::make_shared<FakeCalendarStore>();
        Platform::CalendarTask task;
        task.summary = u"Schwebend"_s;
        // The missing third value means a time without a zone, so 09:00 depends on the user's
        // zone: 19:00 UTC on 1 March in Kiritimati, 14:00 UTC on 2 March in New York.
        task.due = Platform::CalendarTime{QDate(2026, 3, 2), QTime(9, 0), std::nullopt};
        calendar->tasks = QList<Platform::CalendarTask>{task};
        EdsReminderStore reminders = store(calendar);
        const QList<OpenReminder> here = QCoro::waitFor(reminders.openReminders({kPersonal}));
        m_zone = QTimeZone(QByteArrayLiteral("America/New_York"));
        const QList<OpenReminder> there = QCoro::waitFor(reminders.openReminders({kPersonal}));
        // Put back before the checks, because a failing QCOMPARE returns at once and init() does
        // not reset the zone for the next test.
        m_zone = kKiritimati;
        QCOMPARE(here.size(), 1);
        QCOMPARE(there.size(), 1);
        QCOMPARE(here.constFirst().due, std::optional(QDateTime(QDate(2026, 3, 2), QTime(9, 0), kKiritimati)));
        QCOMPARE(there.constFirst().due,
                 std::optional(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone(QByteArrayLiteral("America/New_York")))));
    }

    // The reminders model follows the chosen list: a task another program adds there shows up
    // without anyone asking for a refresh.
    void theModelFollowsChangesOfTheChosenList()
    {
        Platform::SettingsStore shared(m_dir.path() + u"/shared.json"_s);
        // The choice is stored before the model is built, so the watch has m_two to follow as soon
        // as the two are connected.
        shared.setValue(PlanReminders::selectionKey(), QStringList{m_two});
        Platform::TestClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0), kKiritimati));
        PlanReminders model(std::make_shared<EdsReminderStore>(eds()), shared, clock, [] { return kKiritimati; });
        Platform::EdsTaskWatch watch;
        // The spy is set up before the watch is told what to follow, so it is listening from the
        // start.
        QSignalSpy ready(&watch, &Platform::EdsTaskWatch::ready);
        followStoreChanges(model, watch);
        QCOMPARE(watch.watched(), QStringList{m_two});
        // A loaded machine makes the data server slow to report; the waits end on the signal.
        QVERIFY(ready.wait(30000));

        QSignalSpy later(&model, &PlanReminders::laterChanged);
        // Added only after ready, so the task reaches the model as a change reported by the watch.
        m_eds->add(m_two, todo("fresh", "SUMMARY:Frisch notiert\r\n"));
        QVERIFY(later.wait(30000));
        // The new task has no due date and still appears among the later reminders.
        QCOMPARE(model.later().size(), 1);
        QCOMPARE(model.later().constFirst().title, u"Frisch notiert"_s);
    }

    void completedRemindersWithinTheSpan()
    {
        // The span asked for runs from 23:00 UTC on 1 March to 23:00 UTC on 2 March. Its start
        // belongs to it and its end does not: 22:59:59 is out, 23:00:00 is in, and 23:00:00 a day
        // later is out.
        m_eds->add(kPersonal, todo("before", "SUMMARY:Davor\r\nCOMPLETED:20260301T225959Z\r\n"));
        m_eds->add(kPersonal, todo("start", "SUMMARY:Um Mitternacht\r\nCOMPLETED:20260301T230000Z\r\n"));
        m_eds->add(kPersonal, todo("noon", "SUMMARY:Mittags\r\nCOMPLETED:20260302T110000Z\r\nSTATUS:COMPLETED\r\n"));
        m_eds->add(kPersonal, todo("end", "SUMMARY:Nächste Mitternacht\r\nCOMPLETED:20260302T230000Z\r\n"));
        // Completed by status but without a time, so it cannot be placed in the span and is left
        // out.
        m_eds->add(kPersonal, todo("status", "SUMMARY:Ohne Datum\r\nSTATUS:COMPLETED\r\n"));
        m_eds->add(kPersonal, todo("untitled", "COMPLETED:20260302T120000Z\r\n"));
        m_eds->add(m_shopping, todo("shopping", "SUMMARY:Milch\r\nCOMPLETED:20260302T100000Z\r\n"));
        m_eds->add(m_ten, todo("ten", "SUMMARY:Andere Liste\r\nCOMPLETED:20260302T100000Z\r\n"));

        EdsReminderStore reminders = eds();
        const QList<CompletedReminder> completed =
            QCoro::waitFor(reminders.completedReminders({kPersonal, m_shopping}, utc(2026, 3, 1, 23), utc(2026, 3, 2, 23)));
        const QList<CompletedReminder> expected{
            {QString(), utc(2026, 3, 2, 12)},
            {u"Milch"_s, utc(2026, 3, 2, 10)},
            {u"Mittags"_s, utc(2026, 3, 2, 11)},
            {u"Um Mitternacht"_s, utc(2026, 3, 1, 23)},
        };
        QCOMPARE(byTitle(completed), expected);
    }

private:
    // Declared before the settings and thus destroyed after them, so the directory is still there
    // while the settings object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<Platform::SettingsStore> m_settings;
    QTimeZone m_zone = kKiritimati; // the user's zone as the store asks for it
    std::unique_ptr<PrivateEds> m_eds;
    // The ids createTaskList() returned for "Liste 10", "Liste 2" and "einkauf", not the titles.
    QString m_ten;
    QString m_two;
    QString m_shopping;
};

QTEST_GUILESS_MAIN(TestReminderStore)
#include "tst_ReminderStore.moc"
