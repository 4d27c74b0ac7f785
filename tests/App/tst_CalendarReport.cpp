// The calendar fingerprints: the rules as tables, the local day keys under far time zones, and
// the upload through the client to the fake backend.

#include "FakeCalendarStore.h"
#include "Morvane/App/Sync/CalendarReport.h"
#include "Platform/SettingsStore.h"
#include "tests/Backend/ClientHarness.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using Platform::AllDayEvent;
using Platform::CalendarAccess;
using Days = QMap<QString, QStringList>;

namespace {

// A title is normalised, hashed and laid under the keys of a window of 15 days, and the window is
// then posted with the user's token. The rules are checked on the static functions with literal
// tables, without store or clock. The zone and upload tests go through a Fixture, which supplies a
// fake store, a settable clock and the access status, and the upload tests add a ClientHarness
// whose backend records what arrives. There the status is set before the report is built and the
// token is saved before report() runs, so a test can tell which of the two held an upload back.
const QString kUrlaub = u"b674b864e1672735408782472341f46a6a80214fca626f746da7e4e12a4b9898"_s;
// Begins with 9 and so sorts before kUrlaub, which begins with b. The row on ascending order
// passes its events in the opposite order.
const QString kAusflug = u"95dc30dc5ed601261386b2ddea47bc90b23c214e3d97c27eaf43ed96bd6bfbaf"_s;

// The first day of the window. The last key is 14 days later, 2026-03-16, and the exclusive end is
// 2026-03-17.
const QDate kToday(2026, 3, 2);

// Runs the same two steps as the report, normalising before hashing, so titles that differ in case
// or outer white space give the same value.
QString print(const QString &title) { return CalendarReport::fingerprint(CalendarReport::normalizedTitle(title)); }

// The 15 keys from kToday, all empty, with `filled` laid over them.
Days window(const Days &filled = {})
{
    Days days;
    // Days without events get a key as well, because the report is expected to carry all 15 and
    // not just those with something on them.
    for (int i = 0; i < CalendarReport::days; ++i)
        days.insert(kToday.addDays(i).toString(Qt::ISODate), {});
    // operator[] would also add a key from outside the window, so `filled` has to stay within the
    // 15 days or the expected map grows.
    for (auto it = filled.cbegin(); it != filled.cend(); ++it)
        days[it.key()] = it.value();
    return days;
}

// The end is exclusive: a length of 1 from 2 March ends on 3 March and covers 2 March alone.
AllDayEvent allDay(const QString &title, QDate first, int length = 1) { return {title, first, first.addDays(length)}; }

struct Fixture
{
    Fixture() : settings(dir.path() + u"/settings.json"_s) {}

    // Sets the status for events before the report is built, and passes a fixed zone in place of
    // the computer's, so the expected day keys hold on any machine.
    CalendarReport report(CalendarAccess::Status status)
    {
        CalendarAccess access(settings);
        access.setStatus(CalendarAccess::Entity::events, status);
        return CalendarReport(store, access, clock, [] { return QTimeZone(QByteArrayLiteral("Europe/Berlin")); });
    }

    // Declared before settings because members are initialised in this order and the settings path
    // needs the folder. Destruction runs the other way, so the folder is removed last.
    QTemporaryDir dir;
    Platform::SettingsStore settings;
    // 09:00 in Berlin is 08:00 UTC on the same date, so the upload tests stay well away from a
    // change of day.
    Platform::TestClock clock{QDateTime(kToday, QTime(9, 0), QTimeZone(QByteArrayLiteral("Europe/Berlin")))};
    // Shared with the report, so a test can still set the events and read the call counts after
    // handing the store over.
    std::shared_ptr<FakeCalendarStore> store = std::make_shared<FakeCalendarStore>();
};

} // namespace

// The tests that need a Fixture or a ClientHarness build their own, so counts of calls and
// requests start at zero in each.
class TestCalendarReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rules are: trim white space at both ends, lower-case the rest, leave inner spacing
    // alone. A change to any of them changes the fingerprints of the titles it touches.
    void normalizedTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("normalized");
        QTest::addRow("lower-cased") << u"URLAUB"_s << u"urlaub"_s;
        QTest::addRow("leading blanks and a trailing newline") << u"   Urlaub\n"_s << u"urlaub"_s;
        QTest::addRow("tabs, returns, no-break and line separators")
            << u"\t\u00A0Urlaub\r\n\u2028"_s << u"urlaub"_s;
        QTest::addRow("inner spacing stays") << u" Tag  der Arbeit "_s << u"tag  der arbeit"_s;
        // U+200B is a format character in Unicode, not white space, so trimming leaves it and the
        // title gets a different fingerprint from plain Urlaub.
        QTest::addRow("a zero-width space is no white space") << u"\u200BUrlaub"_s << u"\u200Burlaub"_s;
        // The capital ẞ becomes the single letter ß, not ss.
        QTest::addRow("umlauts and sharp s") << u"STRAẞENFEST Ärger"_s << u"straßenfest ärger"_s;
        // Lower-casing does not depend on the locale: İ becomes i followed by the combining dot
        // U+0307, two characters from one.
        QTest::addRow("dotted capital I keeps its dot") << u"İstanbul"_s << u"i\u0307stanbul"_s;
        // QString compares null and empty as equal, so either result passes. Titles that end up
        // empty are left out of the report, as a row of the fingerprints table checks.
        QTest::addRow("blank becomes empty") << u" \t\n "_s << QString();
    }

    void normalizedTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, normalized);
        QCOMPARE(CalendarReport::normalizedTitle(title), normalized);
    }

    void fingerprintIsLowerCaseHexSha256OfUtf8()
    {
        QCOMPARE(CalendarReport::fingerprint(u"urlaub"_s), kUrlaub);
        // The ß takes two bytes in UTF-8 but one in Latin-1, so this case pins the encoding. The
        // pure ASCII title above would hash the same with both.
        QCOMPARE(CalendarReport::fingerprint(u"straße"_s),
                 u"787f4770613d3824cbc89b6d5da90a123e41b07b90b45ea3738c216b14616140"_s);
        QCOMPARE(print(u"  URLAUB\n"_s), kUrlaub);
    }

    // The expected column names just the days that have fingerprints; window() fills in the empty
    // ones.
    void fingerprints_data()
    {
        QTest::addColumn<QList<AllDayEvent>>("events");
        QTest::addColumn<Days>("expected");

        const QString today = kToday.toString(Qt::ISODate);
        const QString tomorrow = kToday.addDays(1).toString(Qt::ISODate);
        const QString last = kToday.addDays(14).toString(Qt::ISODate);

        QTest::addRow("no events: 15 empty days") << QList<AllDayEvent>() << window();
        QTest::addRow("case and surrounding white space give one fingerprint")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday), allDay(u"  URLAUB\n"_s, kToday)}
            << window({{today, {kUrlaub}}});
        QTest::addRow("two titles on a day, ascending")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday), allDay(u"Betriebsausflug"_s, kToday)}
            << window({{today, {kAusflug, kUrlaub}}});
        // Runs from 1 March to the exclusive end on 4 March and so covers the 1st, 2nd and 3rd.
        // The 1st lies before the window and is dropped, the other two count.
        QTest::addRow("three days from yesterday count today and tomorrow")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday.addDays(-1), 3)}
            << window({{today, {kUrlaub}}, {tomorrow, {kUrlaub}}});
        QTest::addRow("an event past the window stops at its last day")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday.addDays(14), 10)} << window({{last, {kUrlaub}}});
        // Both events miss the window by one day. The first begins on 27 February and has its
        // exclusive end on today, so its last day is yesterday; the second begins on 17 March, the
        // day after the last key.
        QTest::addRow("events outside the window count nowhere")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday.addDays(-3), 3), allDay(u"Urlaub"_s, kToday.addDays(15))}
            << window();
        QTest::addRow("blank and empty titles count nowhere")
            << QList<AllDayEvent>{allDay(u" \n\t"_s, kToday), allDay(QString(), kToday)} << window();
        // The first event covers 2 and 3 March, the second 3 and 4 March. On the 3rd both give the
        // same fingerprint, which is kept once.
        QTest::addRow("the same title on overlapping events counts once a day")
            << QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday, 2), allDay(u"urlaub"_s, kToday.addDays(1), 2)}
            << window({{today, {kUrlaub}}, {tomorrow, {kUrlaub}}, {kToday.addDays(2).toString(Qt::ISODate), {kUrlaub}}});
        QTest::addRow("an event that ends where it begins covers no day")
            << QList<AllDayEvent>{AllDayEvent{u"Urlaub"_s, kToday, kToday}} << window();

        // Sixty different titles on one day exceed the limit of 50 fingerprints a day.
        QList<AllDayEvent> sixty;
        QStringList prints;
        for (int i = 0; i < 60; ++i) {
            sixty.append(allDay(u"Termin %1"_s.arg(i), kToday.addDays(3)));
            prints.append(print(u"Termin %1"_s.arg(i)));
        }
        // The expected list is sorted before it is cut. Cutting first would keep the fingerprints
        // of the first 50 events instead of the 50 smallest values.
        std::sort(prints.begin(), prints.end());
        QTest::addRow("sixty on a day: the 50 smallest, ascending")
            << sixty << window({{kToday.addDays(3).toString(Qt::ISODate), prints.mid(0, 50)}});
    }

    void fingerprints()
    {
        QFETCH(QList<AllDayEvent>, events);
        QFETCH(Days, expected);
        // Today is passed in, so these rows depend on neither a clock nor a zone.
        const Days days = CalendarReport::fingerprints(events, kToday);
        QCOMPARE(days.size(), CalendarReport::days);
        QCOMPARE(days, expected);
    }

    // The instants are given in UTC and the expected date is the local one. 11:00 UTC on 2 March
    // is 01:00 on the 3rd in Kiritimati, 08:00 UTC is 21:00 on the 1st in Pago Pago, and 23:30 UTC
    // on the 1st is 00:30 on the 2nd in Berlin.
    void dayKeysFollowThisComputersZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("today");

        // Not used for Kiritimati, where 08:00 UTC is 22:00 on the same date and would show no
        // difference.
        const QDateTime morningUtc(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc());
        QTest::addRow("Kiritimati, UTC+14: already tomorrow")
            << QByteArrayLiteral("Pacific/Kiritimati") << QDateTime(QDate(2026, 3, 2), QTime(11, 0), QTimeZone::utc())
            << QDate(2026, 3, 3);
        QTest::addRow("Pago Pago, UTC-11: still yesterday")
            << QByteArrayLiteral("Pacific/Pago_Pago") << morningUtc << QDate(2026, 3, 1);
        QTest::addRow("Berlin just after midnight") << QByteArrayLiteral("Europe/Berlin")
                                                    << QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc())
                                                    << QDate(2026, 3, 2);
    }

    // Checks that one local date decides everything: today(), the first and last key, and the
    // range asked of the store.
    void dayKeysFollowThisComputersZone()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, now);
        QFETCH(QDate, today);

        Fixture f;
        f.clock.setNow(now);
        f.store->events = QList<AllDayEvent>{allDay(u"Urlaub"_s, today)};
        CalendarAccess access(f.settings);
        CalendarReport report(f.store, access, f.clock, [zone] { return QTimeZone(zone); });

        QCOMPARE(report.today(), today);
        // fingerprints() is called directly and no access status is set in this test. The opt-in
        // is tested on report() further down.
        const std::optional<Days> days = QCoro::waitFor(report.fingerprints());
        QVERIFY(days);
        QCOMPARE(days->firstKey(), today.toString(Qt::ISODate));
        QCOMPARE(days->lastKey(), today.addDays(14).toString(Qt::ISODate));
        QCOMPARE(days->value(today.toString(Qt::ISODate)), QStringList{kUrlaub});
        // The store is asked once, for a range whose end is exclusive: 15 days after today, one
        // past the last key.
        QCOMPARE(f.store->askedDays, (QList<QPair<QDate, QDate>>{{today, today.addDays(15)}}));
    }

    // The computer's zone is read at each report, so a change of zone while the application
    // runs counts from the next one.
    void theComputersZoneIsReadAtEachUse()
    {
        Fixture f;
        // In Berlin this instant is 00:30 on 2 March, in Pago Pago 12:30 on 1 March, so the two
        // zones give different dates without moving the clock.
        f.clock.setNow(QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc()));
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // No zone function is passed here, so the report falls back to the zone of the computer,
        // which TZ controls.
        CalendarReport report(f.store, CalendarAccess(f.settings), f.clock);
        const QDate first = report.today();
        qputenv("TZ", "Pacific/Pago_Pago");
        const QDate second = report.today();
        // A null array means that TZ was not set, which differs from set but empty. It is restored
        // before the comparisons because a failing QCOMPARE returns at once and would leave the
        // changed zone to the tests that follow.
        if (before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        QCOMPARE(first, QDate(2026, 3, 2));
        QCOMPARE(second, QDate(2026, 3, 1));
    }

    void nothingReadOrSentWithoutTheOptIn_data()
    {
        QTest::addColumn<CalendarAccess::Status>("status");
        QTest::addRow("not determined") << CalendarAccess::Status::notDetermined;
        QTest::addRow("denied") << CalendarAccess::Status::denied;
    }

    // A token is saved and the store has an event, so nothing but the status can hold the upload
    // back. The store must not even be read, which is why its calls are counted too.
    void nothingReadOrSentWithoutTheOptIn()
    {
        QFETCH(CalendarAccess::Status, status);
        Fixture f;
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"token"_s));
        f.store->events = QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday)};

        CalendarReport report = f.report(status);
        QCoro::waitFor(report.report(&h.client));

        QCOMPARE(f.store->calls, 0);
        QCOMPARE(h.backend.requests().size(), 0);
    }

    void reportPostsTheWindow()
    {
        Fixture f;
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"token"_s));
        h.backend.on("POST", u"/api/v1/calendar"_s, FakeBackend::json(204, {}));
        // Covers 1 and 2 March, so of the days in the window today alone carries a fingerprint.
        f.store->events = QList<AllDayEvent>{allDay(u"Urlaub"_s, kToday.addDays(-1), 2)};

        CalendarReport report = f.report(CalendarAccess::Status::fullAccess);
        QCoro::waitFor(report.report(&h.client));

        const QList<FakeBackend::Request> sent = h.backend.requests("POST", u"/api/v1/calendar"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), QByteArrayLiteral("Bearer token"));
        const QJsonObject days = QJsonDocument::fromJson(sent.first().body).object().value(u"days"_s).toObject();
        // The size has to be checked as well: value() on a missing key also yields an empty array,
        // so the comparisons of empty days below would not notice a day that was left out.
        QCOMPARE(days.size(), 15);
        QCOMPARE(days.value(u"2026-03-02"_s).toArray(), QJsonArray{kUrlaub});
        QCOMPARE(days.value(u"2026-03-03"_s).toArray(), QJsonArray());
        QCOMPARE(days.value(u"2026-03-16"_s).toArray(), QJsonArray());
    }

    // No events is still a result, and the 15 empty days are posted. An empty list therefore
    // differs from having no calendar store, which sends nothing.
    void emptyWindowIsStillSent()
    {
        Fixture f;
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"token"_s));
        h.backend.on("POST", u"/api/v1/calendar"_s, FakeBackend::json(204, {}));

        CalendarReport report = f.report(CalendarAccess::Status::fullAccess);
        QCoro::waitFor(report.report(&h.client));

        const QList<FakeBackend::Request> sent = h.backend.requests("POST", u"/api/v1/calendar"_s);
        QCOMPARE(sent.size(), 1);
        const QJsonObject days = QJsonDocument::fromJson(sent.first().body).object().value(u"days"_s).toObject();
        QCOMPARE(days.size(), 15);
        for (const QJsonValue &day : days)
            QCOMPARE(day.toArray(), QJsonArray());
    }

    // nullopt stands for no store to read. The store is asked once, and without an answer no
    // window is posted, not even an empty one.
    void noCalendarStoreSendsNothing()
    {
        Fixture f;
        ClientHarness h;
        QCoro::waitFor(h.store->save(u"token"_s));
        f.store->events = std::nullopt;

        CalendarReport report = f.report(CalendarAccess::Status::fullAccess);
        QCoro::waitFor(report.report(&h.client));

        QCOMPARE(f.store->calls, 1);
        QCOMPARE(h.backend.requests().size(), 0);
    }

    // In the signed-out row the status plays no part, since no request reaches the backend.
    void failedUploadIsDropped_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");
        QTest::addRow("server error") << true << 500;
        QTest::addRow("rejected token") << true << 401;
        QTest::addRow("signed out") << false << 204;
    }

    void failedUploadIsDropped()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        Fixture f;
        ClientHarness h;
        if (signedIn)
            QCoro::waitFor(h.store->save(u"token"_s));
        h.backend.on("POST", u"/api/v1/calendar"_s, FakeBackend::error(status, u"nope"_s, u"Nein."_s));

        CalendarReport report = f.report(CalendarAccess::Status::fullAccess);
        // waitFor() rethrows what the coroutine throws, so an error escaping from report() would
        // fail the test here.
        QCoro::waitFor(report.report(&h.client)); // returns normally

        // Exactly one request after an error means that the upload is not tried again. Without a
        // token the client sends none.
        QCOMPARE(h.backend.count("POST", u"/api/v1/calendar"_s), signedIn ? 1 : 0);
    }
};

// No GUI is needed, but QCoro::waitFor() and the network calls depend on the event loop of the
// application object created here.
QTEST_GUILESS_MAIN(TestCalendarReport)
#include "tst_CalendarReport.moc"
