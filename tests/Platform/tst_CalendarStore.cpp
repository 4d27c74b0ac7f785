// The calendar store against a real, private Evolution Data Server (run through
// tests/support/with-private-eds): entries written with libecal are read back through our layer;
// sessions without a bus, without EDS or without its calendar factory, and a factory that stops
// answering, give "no calendar store".

#include "PrivateEds.h"
#include "Platform/EdsCalendarStore.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <QCoroTask>

#include <signal.h>

using namespace Platform;
using namespace Qt::StringLiterals;

namespace {

// These two sources are not created by initTestCase(), unlike the four whose uids are kept in
// members.
const QString kTasks = QString::fromLatin1(PrivateEds::builtinTaskList);
const QString kCalendar = QString::fromLatin1(PrivateEds::builtinCalendar);

// Every line passed in must end in \r\n, since END:VTODO follows without a break of its own. An
// empty text is fine.
QByteArray todo(const QByteArray &uid, const QByteArray &lines)
{
    return "BEGIN:VTODO\r\nUID:" + uid + "\r\n" + lines + "END:VTODO\r\n";
}

QByteArray vevent(const QByteArray &uid, const QByteArray &lines)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + lines + "END:VEVENT\r\n";
}

// The three shapes a calendar time can have. A date alone has neither time nor instant, a floating
// time has no instant, and a time with a zone keeps the clock time as written beside its instant:
// 09:00 in New York goes with 14:00 UTC.
CalendarTime dateOnly(QDate date) { return {date, {}, std::nullopt}; }
CalendarTime floating(QDate date, QTime time) { return {date, time, std::nullopt}; }
CalendarTime at(QDate date, QTime time, const QDateTime &instant) { return {date, time, instant}; }

QDateTime utc(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), QTimeZone::utc());
}

// Works on its own copy, so the caller's list keeps its order. std::sort does not keep equal
// elements in order, so the key must tell the entries of a test apart.
template <typename T> QList<T> sorted(QList<T> list, auto key)
{
    std::sort(list.begin(), list.end(), [&key](const T &a, const T &b) { return key(a) < key(b); });
    return list;
}

// Compares code units, not German collation; the task without a summary comes first.
QList<CalendarTask> bySummary(QList<CalendarTask> tasks)
{
    return sorted(std::move(tasks), [](const CalendarTask &t) { return t.summary; });
}

// The start alone is not enough: two expected events start on 5 March and two on 10 March.
QList<AllDayEvent> byStart(QList<AllDayEvent> events)
{
    return sorted(std::move(events), [](const AllDayEvent &e) { return std::make_pair(e.first, e.summary); });
}

// A VTIMEZONE three hours ahead of UTC all year, under a TZID only this calendar knows.
const QByteArray kOwnZone = "BEGIN:VTIMEZONE\r\nTZID:/morvane.test/Plus3\r\nBEGIN:STANDARD\r\n"
                            "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
                            "TZNAME:P3\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

} // namespace

namespace QTest {
// Lets QCOMPARE print a task when lists differ. Qt Test frees the text with delete[], hence
// qstrdup. A missing time prints as "-", a time without an instant as "floating".
template <> char *toString(const CalendarTask &task)
{
    auto time = [](const std::optional<CalendarTime> &t) {
        if (!t)
            return u"-"_s;
        return t->date.toString(Qt::ISODate) + u' ' + t->time.toString(Qt::ISODate) + u' '
               + (t->instant ? t->instant->toUTC().toString(Qt::ISODate) : u"floating"_s);
    };
    return qstrdup(qPrintable(u"%1 due %2 completed %3"_s.arg(task.summary, time(task.due), time(task.completed))));
}
template <> char *toString(const AllDayEvent &event)
{
    return qstrdup(qPrintable(
        u"%1 %2..%3"_s.arg(event.summary, event.first.toString(Qt::ISODate), event.end.toString(Qt::ISODate))));
}
} // namespace QTest

// Tests write entries through PrivateEds and read them back through a store of their own. The
// sources are created once and live through the whole run; their entries are cleared before each
// test, so tests may reuse uids and run in any order.
class TestCalendarStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so none of them meets a null m_eds.
    void initTestCase()
    {
        // Must come before PrivateEds is made: QFAIL returns from this function, so nothing is
        // created outside the wrapper.
        if (!PrivateEds::inside())
            QFAIL("run through tests/support/with-private-eds (ctest does)");
        m_eds = std::make_unique<PrivateEds>();
        m_shopping = m_eds->createTaskList(u"Einkauf"_s);
        // Created with false, this list and the calendar "Alt" are the disabled sources that reads
        // must leave out.
        m_hidden = m_eds->createTaskList(u"Versteckt"_s, false);
        m_family = m_eds->createCalendar(u"Familie"_s);
        m_hiddenCalendar = m_eds->createCalendar(u"Alt"_s, false);
        // Added once, not in init(); the task "Eigene Zone" refers to this zone by its TZID.
        m_eds->addTimezone(kTasks, kOwnZone);
    }

    void init()
    {
        // Also runs before each data row. A source added to initTestCase() belongs in this list as
        // well, or its entries leak into later tests.
        for (const QString &uid : {kTasks, m_shopping, m_hidden, kCalendar, m_family, m_hiddenCalendar})
            m_eds->clear(uid);
    }

    // Kiritimati is 14 hours ahead of UTC, so reading a time in the wrong zone lands on another
    // day: midnight there on 2 March is 10:00 UTC on 1 March.
    void toInstant_data()
    {
        QTest::addColumn<CalendarTime>("time");
        QTest::addColumn<QDateTime>("instant");
        const QTimeZone kiritimati(QByteArrayLiteral("Pacific/Kiritimati"));
        QTest::addRow("a date alone is its first moment there")
            << dateOnly(QDate(2026, 3, 2)) << QDateTime(QDate(2026, 3, 2), QTime(0, 0), kiritimati);
        QTest::addRow("a floating time is read there")
            << floating(QDate(2026, 3, 2), QTime(9, 30)) << QDateTime(QDate(2026, 3, 2), QTime(9, 30), kiritimati);
        // Read in the given zone, 09:30 would be 19:30 UTC on the day before; the stored instant
        // wins.
        QTest::addRow("a value with its own zone keeps its instant")
            << at(QDate(2026, 3, 2), QTime(9, 30), utc(2026, 3, 2, 9, 30)) << utc(2026, 3, 2, 9, 30);
        QTest::addRow("no date, no instant") << CalendarTime{} << QDateTime();
    }

    void toInstant()
    {
        QFETCH(CalendarTime, time);
        QFETCH(QDateTime, instant);
        const QDateTime formed = time.toInstant(QTimeZone(QByteArrayLiteral("Pacific/Kiritimati")));
        // Validity comes first, as an invalid result has no instant to compare.
        QCOMPARE(formed.isValid(), instant.isValid());
        if (instant.isValid())
            QCOMPARE(formed.toUTC(), instant.toUTC());
    }

    void taskListsAreTheEnabledOnes()
    {
        EdsCalendarStore store;
        const std::optional<QList<TaskList>> lists = QCoro::waitFor(store.taskLists());
        QVERIFY(lists);
        // Both sides are sorted by uid, so the test does not depend on the order of the answer.
        // The disabled list and the calendars must be missing.
        QCOMPARE(sorted(*lists, [](const TaskList &l) { return l.uid; }),
                 sorted(QList<TaskList>{{kTasks, u"Personal"_s}, {m_shopping, u"Einkauf"_s}},
                        [](const TaskList &l) { return l.uid; }));
    }

    // Nine tasks go in and seven come out: the two with STATUS:COMPLETED are not open, whether or
    // not they carry a completion time.
    void openTasksWithTheirDueTimes()
    {
        m_eds->add(kTasks, todo("date", "SUMMARY:Steuer\r\nDUE;VALUE=DATE:20260302\r\n"));
        m_eds->add(kTasks, todo("utc", "SUMMARY:Anrufen\r\nDUE:20260302T081500Z\r\n"));
        // New York is still on winter time on 2 March, five hours behind UTC, so 09:00 is 14:00
        // UTC.
        m_eds->add(kTasks, todo("named", "SUMMARY:New York\r\nDUE;TZID=America/New_York:20260302T090000\r\n"));
        // Three hours ahead of UTC, so 09:00 is 06:00 UTC. The offset comes from the VTIMEZONE
        // added to this list.
        m_eds->add(kTasks, todo("own", "SUMMARY:Eigene Zone\r\nDUE;TZID=/morvane.test/Plus3:20260302T090000\r\n"));
        m_eds->add(kTasks, todo("floating", "SUMMARY:Schwebend\r\nDUE:20260302T090000\r\n"));
        m_eds->add(kTasks, todo("undated", "SUMMARY:Irgendwann\r\n"));
        // A task without a summary is still reported, with an empty one.
        m_eds->add(kTasks, todo("untitled", "DUE;VALUE=DATE:20260303\r\n"));
        m_eds->add(kTasks, todo("done", "SUMMARY:Erledigt\r\nCOMPLETED:20260301T100000Z\r\nSTATUS:COMPLETED\r\n"));
        m_eds->add(kTasks, todo("status", "SUMMARY:Nur Status\r\nSTATUS:COMPLETED\r\n"));

        EdsCalendarStore store;
        const std::optional<QList<CalendarTask>> tasks = QCoro::waitFor(store.openTasks({kTasks}));
        QVERIFY(tasks);
        const QDate day(2026, 3, 2);
        // Written in the order bySummary() gives, since QCOMPARE compares lists position by
        // position.
        const QList<CalendarTask> expected{
            {QString(), dateOnly(QDate(2026, 3, 3)), std::nullopt},
            {u"Anrufen"_s, at(day, QTime(8, 15), utc(2026, 3, 2, 8, 15)), std::nullopt},
            {u"Eigene Zone"_s, at(day, QTime(9, 0), utc(2026, 3, 2, 6, 0)), std::nullopt},
            {u"Irgendwann"_s, std::nullopt, std::nullopt},
            {u"New York"_s, at(day, QTime(9, 0), utc(2026, 3, 2, 14, 0)), std::nullopt},
            {u"Schwebend"_s, floating(day, QTime(9, 0)), std::nullopt},
            {u"Steuer"_s, dateOnly(day), std::nullopt},
        };
        QCOMPARE(bySummary(*tasks), expected);
    }

    void tasksOnlyOfTheListsNamed()
    {
        m_eds->add(kTasks, todo("p", "SUMMARY:Persönlich\r\n"));
        m_eds->add(m_shopping, todo("s", "SUMMARY:Milch\r\n"));
        m_eds->add(m_hidden, todo("h", "SUMMARY:Versteckt\r\n"));
        m_eds->add(kCalendar, vevent("e", "SUMMARY:Termin\r\nDTSTART;VALUE=DATE:20260302\r\n"));

        EdsCalendarStore store;
        auto summaries = [&store](QStringList uids) {
            const std::optional<QList<CalendarTask>> tasks = QCoro::waitFor(store.openTasks(std::move(uids)));
            QStringList out;
            // A missing store shows up as the entry "no store". Without it, std::nullopt would
            // pass for an empty answer in the checks that expect no tasks.
            for (const CalendarTask &task : tasks.value_or(QList<CalendarTask>{{u"no store"_s, {}, {}}}))
                out.append(task.summary);
            out.sort();
            return out;
        };
        QCOMPARE(summaries({m_shopping}), QStringList{u"Milch"_s});
        // An unknown uid does not spoil the rest, and a list named twice gives its task once.
        QCOMPARE(summaries({u"no-such-list"_s, m_shopping, m_shopping}), QStringList{u"Milch"_s});
        QCOMPARE(summaries({kTasks, m_shopping}), (QStringList{u"Milch"_s, u"Persönlich"_s}));
        // A disabled list, an event calendar and an unknown uid add nothing, yet the answer is an
        // empty list and not "no store".
        QCOMPARE(summaries({m_hidden, kCalendar, u"no-such-list"_s}), QStringList());
        QCOMPARE(summaries({}), QStringList());
    }

    // The span includes its start and excludes its end. Berlin is one hour ahead of UTC here, so
    // the day runs from 23:00 UTC on 1 March to 23:00 UTC on 2 March: 22:59:59 is out, 23:00:00 is
    // in, and 23:00:00 a day later is out.
    void completedWithinTheSpan()
    {
        m_eds->add(kTasks, todo("before", "SUMMARY:Davor\r\nCOMPLETED:20260301T225959Z\r\n"));
        // No STATUS here: a completion time alone makes a task completed.
        m_eds->add(kTasks, todo("start", "SUMMARY:Um Mitternacht\r\nCOMPLETED:20260301T230000Z\r\n"));
        m_eds->add(kTasks, todo("inside", "SUMMARY:Mittags\r\nCOMPLETED:20260302T110000Z\r\nSTATUS:COMPLETED\r\n"));
        m_eds->add(kTasks, todo("end", "SUMMARY:Nächste Mitternacht\r\nCOMPLETED:20260302T230000Z\r\n"));
        // Completed, but without a time it cannot be placed in a span, so it is left out.
        m_eds->add(kTasks, todo("status", "SUMMARY:Ohne Datum\r\nSTATUS:COMPLETED\r\n"));
        m_eds->add(kTasks, todo("open", "SUMMARY:Offen\r\n"));
        m_eds->add(m_shopping, todo("other", "SUMMARY:Andere Liste\r\nCOMPLETED:20260302T110000Z\r\n"));

        EdsCalendarStore store;
        // The Berlin day of 2026-03-02.
        const std::optional<QList<CalendarTask>> tasks =
            QCoro::waitFor(store.completedTasks({kTasks}, utc(2026, 3, 1, 23), utc(2026, 3, 2, 23)));
        QVERIFY(tasks);
        const QList<CalendarTask> expected{
            {u"Mittags"_s, std::nullopt, at(QDate(2026, 3, 2), QTime(11, 0), utc(2026, 3, 2, 11))},
            {u"Um Mitternacht"_s, std::nullopt, at(QDate(2026, 3, 1), QTime(23, 0), utc(2026, 3, 1, 23))},
        };
        QCOMPARE(bySummary(*tasks), expected);
    }

    // Completion times here are whole seconds while the bounds carry milliseconds. Cutting the
    // bounds down to seconds would give wrong results; rounding both up keeps the half-open span
    // exact.
    void completedSpanBoundsFinerThanSeconds()
    {
        m_eds->add(kTasks, todo("a", "SUMMARY:Zehn\r\nCOMPLETED:20260302T100000Z\r\n"));
        m_eds->add(kTasks, todo("b", "SUMMARY:Elf\r\nCOMPLETED:20260302T110000Z\r\n"));

        EdsCalendarStore store;
        auto summaries = [&store](QDateTime from, QDateTime to) {
            const std::optional<QList<CalendarTask>> tasks = QCoro::waitFor(store.completedTasks({kTasks}, from, to));
            QStringList out;
            for (const CalendarTask &task : tasks.value_or(QList<CalendarTask>{{u"no store"_s, {}, {}}}))
                out.append(task.summary);
            out.sort();
            return out;
        };
        // 10:00:00 lies before the start by a millisecond and 11:00:00 before the end by one. With
        // the milliseconds cut off, the answer would be "Zehn" instead.
        QCOMPARE(summaries(utc(2026, 3, 2, 10, 0, 0, 1), utc(2026, 3, 2, 11, 0, 0, 1)), QStringList{u"Elf"_s});
        // The reverse case: 10:00:00 is just inside the start, and 11:00:00 is past the end.
        QCOMPARE(summaries(utc(2026, 3, 2, 9, 59, 59, 999), utc(2026, 3, 2, 10, 59, 59, 999)), QStringList{u"Zehn"_s});
    }

    // An event counts if it overlaps the days from 2 March up to, but not including, 17 March. It
    // is reported with its full dates, not clipped to the span, and its end is the day after its
    // last one.
    void allDayEventsOfEveryEnabledCalendar()
    {
        // Began a day before the span and must still come back as 1 to 4 March.
        m_eds->add(kCalendar, vevent("holiday", "SUMMARY:Urlaub\r\nDTSTART;VALUE=DATE:20260301\r\n"
                                                "DTEND;VALUE=DATE:20260304\r\n"));
        // With neither DTEND nor DURATION, an event on a date lasts that one day, so the end is 7
        // March.
        m_eds->add(kCalendar, vevent("one-day", "SUMMARY:Ohne Ende\r\nDTSTART;VALUE=DATE:20260306\r\n"));
        m_eds->add(kCalendar, vevent("duration", "SUMMARY:Zwei Tage\r\nDTSTART;VALUE=DATE:20260310\r\nDURATION:P2D\r\n"));
        // Covers whole days, but its start has a time of day, so it is no all-day event.
        m_eds->add(kCalendar, vevent("timed", "SUMMARY:Lang, aber mit Uhrzeit\r\nDTSTART:20260302T000000Z\r\n"
                                              "DTEND:20260310T000000Z\r\n"));
        m_eds->add(kCalendar, vevent("untitled", "DTSTART;VALUE=DATE:20260305\r\n"));
        // Starts in 2020; its yearly rule has to be expanded to find 5 March 2026.
        m_eds->add(kCalendar, vevent("birthday", "SUMMARY:Geburtstag\r\nDTSTART;VALUE=DATE:20200305\r\n"
                                                 "RRULE:FREQ=YEARLY\r\n"));
        // The rule gives 2, 9 and 16 March. EXDATE drops the 16th and the next entry moves the
        // 9th, which leaves the 2nd under this summary.
        m_eds->add(kCalendar, vevent("weekly", "SUMMARY:Sport\r\nDTSTART;VALUE=DATE:20260302\r\nDURATION:P1D\r\n"
                                               "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE;VALUE=DATE:20260316\r\n"));
        // Shares the UID of the series; RECURRENCE-ID names the occurrence it replaces. The 9th
        // must vanish and the 10th appear.
        m_eds->add(kCalendar, vevent("weekly", "SUMMARY:Sport verschoben\r\nRECURRENCE-ID;VALUE=DATE:20260309\r\n"
                                               "DTSTART;VALUE=DATE:20260310\r\nDTEND;VALUE=DATE:20260311\r\n"));
        // DTEND is the first day after the event, so this one ends just as the span begins and is
        // out.
        m_eds->add(kCalendar, vevent("before", "SUMMARY:Vorbei\r\nDTSTART;VALUE=DATE:20260226\r\n"
                                               "DTEND;VALUE=DATE:20260302\r\n"));
        // Starts on the excluded end day, so it is out by one day.
        m_eds->add(kCalendar, vevent("after", "SUMMARY:Später\r\nDTSTART;VALUE=DATE:20260317\r\n"));
        // Comes from a second enabled calendar, although the read names none. It starts on the
        // last day of the span and keeps its end of 20 March.
        m_eds->add(m_family, vevent("family", "SUMMARY:Oma kommt\r\nDTSTART;VALUE=DATE:20260316\r\n"
                                              "DTEND;VALUE=DATE:20260320\r\n"));
        m_eds->add(m_hiddenCalendar, vevent("hidden", "SUMMARY:Versteckt\r\nDTSTART;VALUE=DATE:20260302\r\n"));

        EdsCalendarStore store;
        const std::optional<QList<AllDayEvent>> events =
            QCoro::waitFor(store.allDayEvents(QDate(2026, 3, 2), QDate(2026, 3, 17)));
        QVERIFY(events);
        const QList<AllDayEvent> expected = byStart({
            {u"Urlaub"_s, QDate(2026, 3, 1), QDate(2026, 3, 4)},
            {u"Sport"_s, QDate(2026, 3, 2), QDate(2026, 3, 3)},
            {QString(), QDate(2026, 3, 5), QDate(2026, 3, 6)},
            {u"Geburtstag"_s, QDate(2026, 3, 5), QDate(2026, 3, 6)},
            {u"Ohne Ende"_s, QDate(2026, 3, 6), QDate(2026, 3, 7)},
            {u"Sport verschoben"_s, QDate(2026, 3, 10), QDate(2026, 3, 11)},
            {u"Zwei Tage"_s, QDate(2026, 3, 10), QDate(2026, 3, 12)},
            {u"Oma kommt"_s, QDate(2026, 3, 16), QDate(2026, 3, 20)},
        });
        QCOMPARE(byStart(*events), expected);
    }

    // A row uses one of two ways: a bus address for the probe itself, or options for a wrapper
    // that starts the probe in a session of its own.
    void sessionsWithoutAStore_data()
    {
        QTest::addColumn<QStringList>("wrapperOptions");
        QTest::addColumn<QString>("busAddress");
        QTest::addRow("no session bus") << QStringList() << u"unix:path=/nonexistent/morvane-test-bus"_s;
        QTest::addRow("a bus without EDS") << QStringList{u"--without-eds"_s} << QString();
        QTest::addRow("a registry without calendar factory") << QStringList{u"--without-factory"_s} << QString();
    }

    void sessionsWithoutAStore()
    {
        QFETCH(QStringList, wrapperOptions);
        QFETCH(QString, busAddress);

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The changed environment goes to the probe alone; this process stays on its own bus. The
        // other rows need no address, as the wrapper is started anew with their options.
        if (!busAddress.isEmpty()) {
            env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
            probe.setProcessEnvironment(env);
            probe.start(QStringLiteral(CALENDAR_PROBE), {});
        } else {
            probe.start(QStringLiteral(MORVANE_SOURCE_DIR "/tests/support/with-private-eds"),
                        wrapperOptions + QStringList{QStringLiteral(CALENDAR_PROBE)});
        }
        // The probe waits up to 10 minutes per call: finishing at all shows the fallback itself.
        QVERIFY2(probe.waitForFinished(120'000), "the probe hung");
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The first four lines are the answers in the order the probe asks.
        QCOMPARE(lines.mid(0, 4), (QStringList{u"taskLists none"_s, u"openTasks none"_s, u"completedTasks none"_s,
                                              u"allDayEvents none"_s}));
        // The fifth line holds the elapsed time. It is logged, not checked; value() gives an empty
        // text if the line is missing.
        qInfo("%s", qPrintable(lines.value(4)));
    }

    // A stopped process stays alive but does not answer, so unlike in the sessions above the
    // time-out has to end the wait.
    void aFactoryThatStopsAnsweringIsNoStore()
    {
        m_eds->add(kCalendar, vevent("holiday", "SUMMARY:Urlaub\r\nDTSTART;VALUE=DATE:20260302\r\n"));
        EdsCalendarStore patient;
        // This read has to come first: it shows that the factory runs and answers, so there are
        // processes to stop.
        QVERIFY(QCoro::waitFor(patient.allDayEvents(QDate(2026, 3, 2), QDate(2026, 3, 3))));

        const QList<qint64> factory = PrivateEds::calendarProcesses();
        QVERIFY(!factory.isEmpty());
        for (qint64 pid : factory)
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        // A failed QCOMPARE returns at once. Without this guard the factory would stay stopped and
        // hold up the tests that follow.
        auto resume = qScopeGuard([&factory] {
            for (qint64 pid : factory)
                ::kill(pid_t(pid), SIGCONT);
        });

        // The short limit keeps the test quick; nothing will answer while the factory is stopped.
        EdsCalendarStore hasty(std::chrono::milliseconds(300));
        QCOMPARE(QCoro::waitFor(hasty.allDayEvents(QDate(2026, 3, 2), QDate(2026, 3, 3))), std::nullopt);
        QCOMPARE(QCoro::waitFor(hasty.openTasks({kTasks})), std::nullopt);

        // From here the processes are resumed by hand, so that the result of each kill() can be
        // checked.
        resume.dismiss();
        for (qint64 pid : factory)
            QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        // The store opened before the stop must read again afterwards: a silent factory is a
        // passing state, not a final one.
        const std::optional<QList<AllDayEvent>> again =
            QCoro::waitFor(patient.allDayEvents(QDate(2026, 3, 2), QDate(2026, 3, 3)));
        QVERIFY(again);
        QCOMPARE(again->size(), 1);
    }

private:
    // Empty until initTestCase() has checked the session, hence a pointer rather than a plain
    // member.
    std::unique_ptr<PrivateEds> m_eds;
    // The uids returned when the sources were created; tests address lists and calendars by these,
    // not by their titles.
    QString m_shopping;
    QString m_hidden;
    QString m_family;
    QString m_hiddenCalendar;
};

QTEST_GUILESS_MAIN(TestCalendarStore)
#include "tst_CalendarStore.moc"
