// The reminders model over a fake reminder store: the permission, the chosen lists kept in a real
// settings file, the split into `open` and `later` at the user's own day boundary, the completed
// titles of a Berlin day, overlapping refreshes, and what views and the Today model see of it.

#include "FakeCalendarStore.h"
#include "FakeReminderStore.h"
#include "Morvane/PlanningCore/EdsReminderStore.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Platform/Clock.h"
#include "Platform/SettingsStore.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

using namespace Morvane;
using namespace Qt::StringLiterals;

namespace {

// These two zones put the same instant on different dates for part of each day. At kNow it is
// 23:30 on 2 March in New York but 05:30 on 3 March in Berlin, so a result computed in the wrong
// zone lands on the wrong day and fails its test.
const QTimeZone kNewYork(QByteArrayLiteral("America/New_York"));
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

// The numbers are wall-clock time in the given zone, so at(kBerlin, 2026, 3, 29) is local midnight
// there, whatever the UTC offset is on that day.
QDateTime at(const QTimeZone &zone, int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), zone);
}

// 23:30 on Monday 2 March 2026 in New York, already Tuesday morning in Berlin.
const QDateTime kNow = at(kNewYork, 2026, 3, 2, 23, 30);
// The first instant that no longer counts as today for the New York user, 30 minutes after kNow.
// Like kNow it is built from kNewYork, so it has to stay below the zones: globals in one file are
// initialised from top to bottom.
const QDateTime kTomorrow = at(kNewYork, 2026, 3, 3);

// A reminder without a due date carries std::nullopt rather than an invalid QDateTime, and that is
// what sends it to `later`.
OpenReminder due(const QString &title, const QDateTime &when) { return {title, when}; }
OpenReminder undated(const QString &title) { return {title, std::nullopt}; }

// Keeps the order of the input, so comparing the result with a list checks the sorting as well as
// the contents.
QStringList titles(const QList<OpenReminder> &reminders)
{
    QStringList out;
    for (const OpenReminder &reminder : reminders)
        out.append(reminder.title);
    return out;
}

// The range is half open: numbered("heute ", 0, 50) gives "heute 0" up to "heute 49", fifty
// titles.
QStringList numbered(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i)
        out.append(prefix + QString::number(i));
    return out;
}

// The model over a fake store, with the shared suite in a file of its own.
struct Fixture
{
    // The order of the fields matters. The directory comes first and so is removed last, and the
    // model comes last and so is destroyed before the settings and the clock it was given.
    QTemporaryDir dir;
    std::shared_ptr<FakeReminderStore> store = std::make_shared<FakeReminderStore>();
    Platform::TestClock clock{kNow};
    std::unique_ptr<Platform::SettingsStore> defaults;
    std::unique_ptr<PlanReminders> model;

    // Runs in the body, after `dir` exists, because the path of the settings file depends on it.
    // Each fixture has its own directory, so no selection leaks from one test into another.
    Fixture() { defaults = std::make_unique<Platform::SettingsStore>(settingsFile()); }

    QString settingsFile() const { return dir.filePath(u"shared.json"_s); }

    // Call this only after the fake store and the settings are filled: the model takes the
    // permission and the stored selection in its constructor. A second call replaces the model and
    // invalidates references to the earlier one. The user's zone is New York here.
    PlanReminders &make()
    {
        model = std::make_unique<PlanReminders>(store, *defaults, clock, [] { return kNewYork; });
        return *model;
    }

    // Two lists, both chosen.
    PlanReminders &withChosenLists()
    {
        // Replaces any lists a test has set before, but leaves openNow and completedNow alone. The
        // model comes back unrefreshed, so its lists and reminders stay empty until refresh() is
        // called.
        store->remindersLists = {{u"work"_s, u"Arbeit"_s}, {u"home"_s, u"Zuhause"_s}};
        defaults->setValue(PlanReminders::selectionKey(), QStringList{u"work"_s, u"home"_s});
        return make();
    }

    // Blocks until the refresh has run to its end, so tests can compare right afterwards. It needs
    // a model, so make() or withChosenLists() must come first. Tests that hold a fetch call
    // refreshAsync() themselves, as waiting here would never return.
    void refresh() { QCoro::waitFor(model->refreshAsync()); }

    // What a fresh start would read from the file.
    QVariant storedSelection() const
    {
        // Opens a second SettingsStore on the same file instead of asking `defaults`, so a value
        // that had only reached the memory of the first store would not be found.
        return Platform::SettingsStore(settingsFile()).value(PlanReminders::selectionKey());
    }
};

// Which of the model's properties announced a change, in a fixed order.
class Announcements
{
public:
    // The spies count from here on. Create the object after the setup refresh to leave the setup's
    // signals out, or before it to see them.
    explicit Announcements(PlanReminders &model)
        : m_access(&model, &PlanReminders::accessChanged), m_lists(&model, &PlanReminders::listsChanged),
          m_selected(&model, &PlanReminders::selectedIDsChanged), m_open(&model, &PlanReminders::openChanged),
          m_later(&model, &PlanReminders::laterChanged)
    {
    }

    // The names of the properties that announced since the last call.
    QStringList take()
    {
        QStringList out;
        // The order of this array is the order of the result, whatever order the signals came in.
        // Expected lists therefore have to name access, lists, selectedIDs, open and later in this
        // sequence.
        const std::pair<const char *, QSignalSpy *> spies[] = {
            {"access", &m_access}, {"lists", &m_lists}, {"selectedIDs", &m_selected}, {"open", &m_open}, {"later", &m_later}};
        for (const auto &[name, spy] : spies) {
            // A single signal gives the bare name and repeated ones add their number, so three
            // changes of the selection read "selectedIDs x3". A needless second signal thus fails
            // a comparison instead of passing unseen.
            if (!spy->isEmpty())
                out.append(QString::fromLatin1(name) + (spy->size() > 1 ? u" x"_s + QString::number(spy->size()) : QString()));
            // Empties the spy so that the next take() reports only what happens after this one.
            spy->clear();
        }
        return out;
    }

private:
    QSignalSpy m_access, m_lists, m_selected, m_open, m_later;
};

} // namespace

namespace QTest {
// QCOMPARE uses this to print reminders when a comparison fails. The text has to come from qstrdup
// because Qt Test frees it with delete[]. The due time is shown in UTC with milliseconds, so two
// values that are one millisecond apart, or the same instant in two zones, can be told apart or
// recognised.
template <> char *toString(const OpenReminder &reminder)
{
    return qstrdup(qPrintable(reminder.title + u" due "_s
                              + (reminder.due ? reminder.due->toUTC().toString(Qt::ISODateWithMs) : u"-"_s)));
}
} // namespace QTest

// Qt Test runs each slot by itself and calls a slot once for each row of the `_data` slot of the
// same name. The slots share no members: each builds the store, settings and model it needs.
class TestPlanReminders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An invalid QVariant stands for a key that was never written. A stored value counts only if
    // it is an array made up of texts; otherwise the selection starts empty.
    void constructionReadsThePermissionAndTheStoredSelection_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("selected");

        QTest::addRow("absent key") << QVariant() << QStringList();
        // Reading neither sorts nor removes duplicates: b, a, b comes out as it was stored.
        QTest::addRow("array of texts, in order")
            << QVariant(QStringList{u"b"_s, u"a"_s, u"b"_s}) << QStringList{u"b"_s, u"a"_s, u"b"_s};
        QTest::addRow("a text is no array") << QVariant(u"work"_s) << QStringList();
        // One wrong element rejects the whole array: the result is empty, not "work" alone.
        QTest::addRow("an array holding a number") << QVariant(QVariantList{u"work"_s, 7}) << QStringList();
        QTest::addRow("a map") << QVariant(QVariantMap{{u"work"_s, true}}) << QStringList();
    }

    void constructionReadsThePermissionAndTheStoredSelection()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, selected);

        Fixture f;
        // Writing an invalid QVariant would not be the same as leaving the key absent, so the row
        // without a value skips the write.
        if (stored.isValid())
            f.defaults->setValue(PlanReminders::selectionKey(), stored);
        // The store has a list and a reminder to offer, so the empty fields below show that
        // construction fetched nothing, while the permission is known at once.
        f.store->accessNow = ReminderAccess::denied;
        f.store->remindersLists = {{u"work"_s, u"Arbeit"_s}};
        f.store->openNow = {undated(u"Steuer"_s)};
        PlanReminders &model = f.make();

        QCOMPARE(model.access(), ReminderAccess::denied);
        QCOMPARE(model.selectedIDs(), selected);
        QVERIFY(model.lists().isEmpty());
        QVERIFY(model.open().isEmpty());
        QVERIFY(model.later().isEmpty());
        QCOMPARE(f.store->reads(), 0); // nothing is read before the first refresh
    }

    void withoutAccessEverythingEmptiesAndTheSelectionStays_data()
    {
        QTest::addColumn<ReminderAccess>("access");
        QTest::addRow("not determined") << ReminderAccess::notDetermined;
        QTest::addRow("denied") << ReminderAccess::denied;
    }

    void withoutAccessEverythingEmptiesAndTheSelectionStays()
    {
        QFETCH(ReminderAccess, access);

        Fixture f;
        // Both kinds are present so that both fields have something to lose: "Steuer" is due
        // before kTomorrow and goes to `open`, "Keller" has no date and goes to `later`.
        f.store->openNow = {due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        PlanReminders &model = f.withChosenLists();
        f.refresh();
        QCOMPARE(model.lists().size(), 2);
        QCOMPARE(titles(model.open()), QStringList{u"Steuer"_s});
        QCOMPARE(titles(model.later()), QStringList{u"Keller"_s});

        f.store->accessNow = access;
        // Taken after the first refresh, so the comparison below shows that the second one gave up
        // on the permission alone, without asking the store for lists or reminders.
        const qsizetype readsBefore = f.store->reads();
        Announcements announced(model);
        f.refresh();

        QCOMPARE(model.access(), access);
        QVERIFY(!model.accessGranted());
        QVERIFY(model.lists().isEmpty());
        QVERIFY(model.open().isEmpty());
        QVERIFY(model.later().isEmpty());
        QCOMPARE(model.selectedIDs(), (QStringList{u"work"_s, u"home"_s}));
        QCOMPARE(f.store->reads(), readsBefore);
        // selectedIDs is missing from this list on purpose of the rule that losing access does not
        // touch the choice, neither in the model nor in the file. Once access returns, the same
        // lists can be read again.
        QCOMPARE(announced.take(), (QStringList{u"access"_s, u"lists"_s, u"open"_s, u"later"_s}));
        QCOMPARE(f.storedSelection().toStringList(), (QStringList{u"work"_s, u"home"_s}));
    }

    void onlyChosenListsThatStillExistAreFetched_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("fetched"); // empty: no fetch at all

        QTest::addRow("nothing chosen") << QStringList() << QStringList();
        QTest::addRow("every chosen list deleted") << QStringList{u"gone"_s, u"old"_s} << QStringList();
        QTest::addRow("deleted ones skipped, the order of choosing kept")
            << QStringList{u"home"_s, u"gone"_s, u"work"_s} << QStringList{u"home"_s, u"work"_s};
    }

    // The ids passed to the store are the chosen ones that are also among the lists just read, in
    // the order of choosing: home, gone, work becomes home, work. If none is left, the fetch is
    // skipped instead of being made with an empty list of ids.
    void onlyChosenListsThatStillExistAreFetched()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, fetched);

        Fixture f;
        f.store->remindersLists = {{u"work"_s, u"Arbeit"_s}, {u"home"_s, u"Zuhause"_s}};
        f.store->openNow = {due(u"Steuer"_s, kNow)};
        f.defaults->setValue(PlanReminders::selectionKey(), selected);
        PlanReminders &model = f.make();
        f.refresh();

        // The lists are published even when none is chosen, since they are what the user chooses
        // from.
        QCOMPARE(model.lists(), f.store->remindersLists);
        // openReads has one entry of ids for each fetch. An empty outer list therefore means no
        // fetch, and a list holding `fetched` means exactly one.
        QCOMPARE(f.store->openReads, fetched.isEmpty() ? QList<QStringList>() : QList<QStringList>{fetched});
        QCOMPARE(titles(model.open()), fetched.isEmpty() ? QStringList() : QStringList{u"Steuer"_s});
        QVERIFY(model.later().isEmpty());
        QCOMPARE(model.selectedIDs(), selected); // deleted lists stay chosen
    }

    void openAndLaterSplitAtTheStartOfTheUsersTomorrow()
    {
        Fixture f;
        // The store's order is mixed, so the expected order below can only come from the model's
        // own sorting.
        f.store->openNow = {
            undated(u"ohne Datum 1"_s),
            due(u"nächste Woche"_s, kNow.addDays(7)),
            due(u"morgen früh"_s, kTomorrow),                         // the first instant of tomorrow
            due(u"vor einer Stunde"_s, kNow.addSecs(-3600)),
            due(u"gestern"_s, kNow.addDays(-1)),
            due(u"kurz vor Mitternacht"_s, kTomorrow.addMSecs(-1)),
            due(u"Berliner Vormittag"_s, at(kBerlin, 2026, 3, 3, 10)), // Berlin's today, New York's tomorrow
            due(u"zugleich fällig"_s, kNow.addDays(7)),
            undated(u"ohne Datum 2"_s),
        };
        PlanReminders &model = f.withChosenLists();
        f.refresh();

        // Anything due before kTomorrow counts as open, overdue reminders included, earliest
        // first. One millisecond before midnight is still today; midnight itself is not.
        QCOMPARE(titles(model.open()),
                 (QStringList{u"gestern"_s, u"vor einer Stunde"_s, u"kurz vor Mitternacht"_s}));
        // Dated reminders come first by due time: 00:00, then 10:00 in Berlin, which is 04:00 in
        // New York, then next week. The two due at the same instant and the two undated ones keep
        // the store's order, so the sort has to be stable.
        QCOMPARE(titles(model.later()), (QStringList{u"morgen früh"_s, u"Berliner Vormittag"_s, u"nächste Woche"_s,
                                                     u"zugleich fällig"_s, u"ohne Datum 1"_s, u"ohne Datum 2"_s}));
        QCOMPARE(model.later().constFirst().due, std::optional(kTomorrow));
    }

    void theBoundaryFollowsTheClockAndTheZoneOfEachRefresh()
    {
        Fixture f;
        f.store->openNow = {due(u"Zahnarzt"_s, at(kNewYork, 2026, 3, 3, 9))};
        PlanReminders &model = f.withChosenLists();
        f.refresh();
        QCOMPARE(titles(model.later()), QStringList{u"Zahnarzt"_s});

        // The clock now shows 00:30 on 3 March, so the boundary moves to 4 March and the 09:00
        // appointment becomes due today. The stored reminder has not changed; a boundary
        // remembered from the first refresh would leave it in `later`.
        f.clock.advance(std::chrono::hours(1)); // past midnight in New York
        f.refresh();
        QCOMPARE(titles(model.open()), QStringList{u"Zahnarzt"_s});
        QVERIFY(model.later().isEmpty());

        // Where the day begins later, it is still Monday.
        PlanReminders inHonolulu(f.store, *f.defaults, f.clock, [] { return QTimeZone("Pacific/Honolulu"); });
        // The same instant is 19:30 on 2 March in Honolulu. Tomorrow begins there at 10:00 UTC on
        // 3 March, and the appointment at 14:00 UTC falls after it.
        QCoro::waitFor(inHonolulu.refreshAsync());
        QCOMPARE(titles(inHonolulu.later()), QStringList{u"Zahnarzt"_s});
    }

    // An invalid zone or an invalid current time gives no day boundary to split at. Both functions
    // then return nothing, and even undated reminders are left out.
    void withoutATomorrowBothListsAreEmpty()
    {
        const QList<OpenReminder> reminders{due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        QVERIFY(PlanReminders::dueByToday(reminders, kNow, QTimeZone()).isEmpty());
        QVERIFY(PlanReminders::laterOrUndated(reminders, kNow, QTimeZone()).isEmpty());
        QVERIFY(PlanReminders::dueByToday(reminders, QDateTime(), kNewYork).isEmpty());
    }

    void titlesAreTrimmedCutAndListedOnce_data()
    {
        QTest::addColumn<QList<OpenReminder>>("fetched");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("later");

        // Both titles begin with the same 120 letters and differ only beyond them, so they become
        // equal once cut.
        const QString long130 = QString(120, u'a') + QString(10, u'b');
        const QString long125 = QString(120, u'a') + QString(5, u'c');

        // Dropping is decided after trimming, so spaces, a tab with a line break and a null string
        // all count as having no title.
        QTest::addRow("a title of spaces is dropped")
            << QList<OpenReminder>{due(u"   "_s, kNow), undated(u"\t\n"_s), undated(QString())} << QStringList()
            << QStringList();
        // U+2003, the em space, is trimmed like an ordinary space.
        QTest::addRow("surrounding white space and line breaks are trimmed")
            << QList<OpenReminder>{due(u"  Steuer \n"_s, kNow), undated(u"\u2003Keller\t"_s)}
            << QStringList{u"Steuer"_s} << QStringList{u"Keller"_s};
        // Cutting comes before the comparison of titles. Done the other way round, two identical
        // entries would show.
        QTest::addRow("a long title is cut to 120; what differs after that is the same title")
            << QList<OpenReminder>{undated(long130), undated(long125)} << QStringList()
            << QStringList{QString(120, u'a')};
        // The undated one comes first from the store, yet the one due today wins: `open` takes its
        // titles first and `later` leaves those out.
        QTest::addRow("a title due today keeps the undated one out of later")
            << QList<OpenReminder>{undated(u"Steuer"_s), due(u"Steuer"_s, kNow)} << QStringList{u"Steuer"_s}
            << QStringList();
        QTest::addRow("the same title twice in later: the earlier due one stays")
            << QList<OpenReminder>{due(u"Keller"_s, kNow.addDays(5)), due(u"Keller"_s, kNow.addDays(2)),
                                   undated(u"Keller"_s)}
            << QStringList() << QStringList{u"Keller"_s};
        QTest::addRow("case counts")
            << QList<OpenReminder>{due(u"Steuer"_s, kNow), due(u"steuer"_s, kNow)}
            << QStringList{u"Steuer"_s, u"steuer"_s} << QStringList();
        // Ä is one code point in the first title and A followed by U+0308 in the second. QString
        // compares code units and would call them different, so titles have to be compared in a
        // normalised form.
        QTest::addRow("composed and decomposed letters are the same title")
            << QList<OpenReminder>{due(u"Ärztin"_s, kNow), undated(u"A\u0308rztin"_s)} << QStringList{u"Ärztin"_s}
            << QStringList();
    }

    void titlesAreTrimmedCutAndListedOnce()
    {
        QFETCH(QList<OpenReminder>, fetched);
        QFETCH(QStringList, open);
        QFETCH(QStringList, later);

        Fixture f;
        f.store->openNow = fetched;
        PlanReminders &model = f.withChosenLists();
        f.refresh();
        QCOMPARE(titles(model.open()), open);
        QCOMPARE(titles(model.later()), later);
    }

    void theCapOfFiftyCountsAfterDeduplication()
    {
        // Sixty due today, an hour apart: the 50 earliest stay; a title cut from `open` still keeps
        // its undated twin out of `later`.
        Fixture f;
        QList<OpenReminder> fetched;
        // Number i is due 60 - i hours before kNow, so "heute 0" is the oldest at 60 hours and
        // "heute 59" the newest at one hour. They are added newest first, which means that cutting
        // before sorting would keep the wrong fifty.
        for (int i = 59; i >= 0; --i)
            fetched.append(due(u"heute "_s + QString::number(i), kNow.addSecs(-3600 * (60 - i))));
        fetched.append(due(u"heute 0"_s, kNow)); // a duplicate does not use a place
        // "heute 55" falls outside the fifty that `open` shows. It must still be dropped from
        // `later`, so titles are compared against everything due by today and not just against
        // what survived the cap.
        fetched.append(undated(u"heute 55"_s));
        fetched.append(undated(u"ohne Datum"_s));
        f.store->openNow = fetched;
        PlanReminders &model = f.withChosenLists();
        f.refresh();

        // Sorted by due time the numbers run from 0 to 59, and the cap keeps 0 to 49.
        QCOMPARE(titles(model.open()), numbered(u"heute "_s, 0, 50));
        QCOMPARE(titles(model.later()), QStringList{u"ohne Datum"_s});
    }

    void theCapCutsTheUndatedReminders()
    {
        Fixture f;
        // The undated reminder comes first from the store but sorts behind the fifty dated ones,
        // which fill `later` by themselves.
        QList<OpenReminder> fetched{undated(u"ohne Datum"_s)};
        // The added seconds give each reminder its own due time, so the expected order follows
        // from the dates alone.
        for (int i = 0; i < 50; ++i)
            fetched.append(due(u"nächste Woche "_s + QString::number(i), kNow.addDays(7).addSecs(i)));
        f.store->openNow = fetched;
        PlanReminders &model = f.withChosenLists();
        f.refresh();

        QVERIFY(model.open().isEmpty());
        QCOMPARE(titles(model.later()), numbered(u"nächste Woche "_s, 0, 50));
    }

    void aRefreshAnnouncesOnlyWhatChanged()
    {
        Fixture f;
        f.store->openNow = {due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        PlanReminders &model = f.withChosenLists();
        Announcements announced(model);

        // Lists, open and later go from empty to filled. The access is not announced because the
        // constructor had already read the same value.
        f.refresh();
        QCOMPARE(announced.take(), (QStringList{u"lists"_s, u"open"_s, u"later"_s}));

        // A second refresh reads everything again but finds equal values, so no signal goes out
        // and bound views have nothing to do.
        f.refresh();
        QCOMPARE(announced.take(), QStringList());

        // A trimmed title that comes out the same, and a later one that changes.
        f.store->openNow = {due(u" Steuer "_s, kNow), undated(u"Keller aufräumen"_s)};
        f.refresh();
        QCOMPARE(announced.take(), QStringList{u"later"_s});

        // The new list is not chosen, so it changes the offered lists but adds nothing to what is
        // fetched.
        f.store->remindersLists.append({u"new"_s, u"Neu"_s});
        f.refresh();
        QCOMPARE(announced.take(), QStringList{u"lists"_s});

        // The same due instant in another zone is the same reminder.
        f.store->openNow = {due(u"Steuer"_s, kNow.toUTC()), undated(u"Keller aufräumen"_s)};
        // QDateTime compares instants, so 23:30 in New York equals 04:30 UTC on the next day.
        f.refresh();
        QCOMPARE(announced.take(), QStringList());
    }

    void choosingAListMovesItToTheEndAndIsStored()
    {
        Fixture f;
        // The stored array names "a" twice, which reading keeps. It takes a setSelected() call for
        // that id to clean it up.
        f.defaults->setValue(PlanReminders::selectionKey(), QStringList{u"a"_s, u"b"_s, u"a"_s});
        PlanReminders &model = f.make();
        Announcements announced(model);

        // Choosing "c" appends it and leaves the duplicate "a" alone, as only the id in question
        // is touched.
        model.setSelected(u"c"_s, true);
        QCOMPARE(model.selectedIDs(), (QStringList{u"a"_s, u"b"_s, u"a"_s, u"c"_s}));
        // The selection is compared with the file after each call: setSelected() must have stored
        // it by the time it returns.
        QCOMPARE(f.storedSelection().toStringList(), model.selectedIDs());

        // From a, b, a, c both "a" entries are removed, leaving b, c, and one "a" is appended.
        model.setSelected(u"a"_s, true); // every occurrence goes, one comes back at the end
        QCOMPARE(model.selectedIDs(), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        QCOMPARE(f.storedSelection().toStringList(), model.selectedIDs());

        model.setSelected(u"b"_s, false);
        QCOMPARE(model.selectedIDs(), (QStringList{u"c"_s, u"a"_s}));
        QCOMPARE(f.storedSelection().toStringList(), model.selectedIDs());
        // Three calls, three signals: removing and appending "a" is announced as one change.
        QCOMPARE(announced.take(), QStringList{u"selectedIDs x3"_s});

        // Choosing the last list again, or dropping one never chosen, changes nothing.
        model.setSelected(u"a"_s, true);
        model.setSelected(u"zzz"_s, false);
        QCOMPARE(model.selectedIDs(), (QStringList{u"c"_s, u"a"_s}));
        QCOMPARE(announced.take(), QStringList());

        model.setSelected(u"c"_s, false);
        model.setSelected(u"a"_s, false);
        QCOMPARE(f.storedSelection(), QVariant(QVariantList())); // an empty array, not a missing key
        QCOMPARE(f.store->reads(), 0);                            // choosing starts no refresh
    }

    void aStoredSelectionThatWasNoArrayIsReplacedWhole()
    {
        Fixture f;
        // The text is read as an empty selection, so choosing "home" stores an array with "home"
        // alone; the old "work" is not carried over into it.
        f.defaults->setValue(PlanReminders::selectionKey(), u"work"_s);
        PlanReminders &model = f.make();
        model.setSelected(u"home"_s, true);
        QCOMPARE(f.storedSelection().toStringList(), QStringList{u"home"_s});
    }

    // A key is split at its hyphens, empty pieces and plain words are ignored, and exactly three
    // numbers that form a real date must remain. An invalid start marks the rows that must give no
    // span.
    void dayInterval_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDateTime>("start"); // invalid: no span
        QTest::addColumn<qint64>("hours");

        QTest::addRow("a day key") << u"2026-03-02"_s << at(kBerlin, 2026, 3, 2) << qint64(24);
        QTest::addRow("without leading zeros") << u"2026-3-2"_s << at(kBerlin, 2026, 3, 2) << qint64(24);
        QTest::addRow("empty pieces are dropped") << u"-2026--03-02-"_s << at(kBerlin, 2026, 3, 2) << qint64(24);
        QTest::addRow("pieces that are no numbers are dropped")
            << u"Tag-2026-03-02"_s << at(kBerlin, 2026, 3, 2) << qint64(24);
        // Berlin skips an hour on this day and repeats one on 25 October. The end is therefore the
        // next local midnight, not the start plus 24 hours.
        QTest::addRow("spring forward: 23 hours") << u"2026-03-29"_s << at(kBerlin, 2026, 3, 29) << qint64(23);
        QTest::addRow("fall back: 25 hours") << u"2026-10-25"_s << at(kBerlin, 2026, 10, 25) << qint64(25);
        QTest::addRow("empty") << QString() << QDateTime() << qint64(0);
        QTest::addRow("two numbers") << u"2026-03"_s << QDateTime() << qint64(0);
        QTest::addRow("four numbers") << u"2026-03-02-01"_s << QDateTime() << qint64(0);
        QTest::addRow("not a date") << u"2026-02-30"_s << QDateTime() << qint64(0);
        QTest::addRow("space inside a piece") << u"2026- 03-02"_s << QDateTime() << qint64(0);
        QTest::addRow("a number too large") << u"99999999999-03-02"_s << QDateTime() << qint64(0);
        // Unlike the word "Tag" above, this piece is not ignored. Without it a valid 2026-03-02
        // would be left, yet the key has to be refused as a whole.
        QTest::addRow("a number beyond 64 bits before a key")
            << u"99999999999999999999-2026-03-02"_s << QDateTime() << qint64(0);
        QTest::addRow("other digits than 0 to 9") << u"٢٠٢٦-03-02"_s << QDateTime() << qint64(0);
    }

    void dayInterval()
    {
        QFETCH(QString, key);
        QFETCH(QDateTime, start);
        QFETCH(qint64, hours);

        // New York is passed, but the expected starts are midnights in Berlin: the day 2026-03-02
        // begins at 23:00 UTC on 1 March, six hours before it does in New York.
        const std::optional<PlanReminders::Span> span = PlanReminders::dayInterval(key, kNewYork);
        if (!start.isValid()) {
            QVERIFY(!span);
            return;
        }
        QVERIFY(span);
        QCOMPARE(span->start, start);
        // secsTo() counts elapsed seconds, so a clock change within the day shows up as 23 or 25
        // hours.
        QCOMPARE(span->start.secsTo(span->end), hours * 3600);
    }

    void completedWithinKeepsTheSpanTheOrderAndEachTitleOnce()
    {
        const QDateTime start = at(kBerlin, 2026, 3, 2);
        const QDateTime end = at(kBerlin, 2026, 3, 3);
        // Sorted by completion time, the half-open span from start to end keeps midnight, Steuer
        // at one, Keller and "Auch um drei" at three, and the long title one second before the
        // end. The title of spaces at two is dropped, and so is the second Steuer at five.
        const QList<CompletedReminder> completed{
            {u"Keller"_s, start.addSecs(3 * 3600)},
            {u"Um Mitternacht"_s, start},                    // the first instant counts
            {u"Folgende Mitternacht"_s, end},                // the end does not
            {u"Gestern"_s, start.addMSecs(-1)},
            {u" Steuer "_s, start.addSecs(3600)},
            {u"Steuer"_s, start.addSecs(5 * 3600)},          // once, at its earlier place
            {u"   "_s, start.addSecs(2 * 3600)},
            {QString(130, u'x'), end.addSecs(-1)},
            {u"Auch um drei"_s, start.addSecs(3 * 3600)},    // equal instants keep their order
        };
        QCOMPARE(PlanReminders::completedWithin(completed, start, end),
                 (QStringList{u"Um Mitternacht"_s, u"Steuer"_s, u"Keller"_s, u"Auch um drei"_s, QString(120, u'x')}));

        QList<CompletedReminder> many;
        // One minute apart, the last at 01:19, so all eighty lie within the day. The limit of
        // fifty for open reminders does not apply here.
        for (int i = 0; i < 80; ++i)
            many.append({u"Punkt "_s + QString::number(i), start.addSecs(60 * i)});
        QCOMPARE(PlanReminders::completedWithin(many, start, end).size(), 80); // no cap
    }

    void completedTitlesReadTheBerlinDayOfTheChosenLists()
    {
        Fixture f;
        // "Keller" comes first from the store although it was completed an hour after "Steuer",
        // and "Davor" was completed one minute before the Berlin day begins.
        f.store->completedNow = {{u"Keller"_s, at(kBerlin, 2026, 3, 2, 9)},
                                 {u"Steuer"_s, at(kBerlin, 2026, 3, 2, 8)},
                                 {u"Davor"_s, at(kBerlin, 2026, 3, 1, 23, 59)}};
        PlanReminders &model = f.withChosenLists();
        // Lists are read afresh, not taken from the last refresh; a deleted one is skipped.
        f.store->remindersLists = {{u"home"_s, u"Zuhause"_s}, {u"extra"_s, u"Extra"_s}};
        QVERIFY(model.lists().isEmpty());

        // No refresh has run, so the model's own lists are still empty. The call has to ask the
        // store for the current ones, or it would find no chosen list at all.
        const QStringList done = QCoro::waitFor(model.completedTitles(u"2026-03-02"_s));

        QCOMPARE(done, (QStringList{u"Steuer"_s, u"Keller"_s}));
        QCOMPARE(f.store->completedReads.size(), 1);
        // Of the chosen work and home only home still exists. "extra" exists but was never chosen,
        // so it is not asked for.
        QCOMPARE(f.store->completedReads[0].ids, QStringList{u"home"_s});
        QCOMPARE(f.store->completedReads[0].from, at(kBerlin, 2026, 3, 2));
        QCOMPARE(f.store->completedReads[0].to, at(kBerlin, 2026, 3, 3));
        QVERIFY(model.lists().isEmpty()); // it writes no field
    }

    void completedTitlesWithoutAnythingToReadAskNothing_data()
    {
        QTest::addColumn<ReminderAccess>("access");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("selected");
        // Tells how far a call gets. Access and key are checked first and stop it before the store
        // is asked; finding out whether a chosen list still exists costs one read of the lists.
        QTest::addColumn<int>("listReads");

        const QStringList chosen{u"work"_s};
        QTest::addRow("no access") << ReminderAccess::denied << u"2026-03-02"_s << chosen << 0;
        QTest::addRow("access not asked yet") << ReminderAccess::notDetermined << u"2026-03-02"_s << chosen << 0;
        QTest::addRow("the empty key (no catch-up day)") << ReminderAccess::granted << QString() << chosen << 0;
        QTest::addRow("a key that is no day") << ReminderAccess::granted << u"2026-03"_s << chosen << 0;
        QTest::addRow("nothing chosen") << ReminderAccess::granted << u"2026-03-02"_s << QStringList() << 1;
        QTest::addRow("only deleted lists chosen")
            << ReminderAccess::granted << u"2026-03-02"_s << QStringList{u"gone"_s} << 1;
    }

    void completedTitlesWithoutAnythingToReadAskNothing()
    {
        QFETCH(ReminderAccess, access);
        QFETCH(QString, key);
        QFETCH(QStringList, selected);
        QFETCH(int, listReads);

        Fixture f;
        f.store->accessNow = access;
        f.store->remindersLists = {{u"work"_s, u"Arbeit"_s}};
        f.store->completedNow = {{u"Keller"_s, at(kBerlin, 2026, 3, 2, 9)}};
        f.defaults->setValue(PlanReminders::selectionKey(), selected);
        PlanReminders &model = f.make();

        QCOMPARE(QCoro::waitFor(model.completedTitles(key)), QStringList());
        QCOMPARE(f.store->listReads, listReads);
        QVERIFY(f.store->completedReads.isEmpty());
    }

    void overlappingRefreshesLeaveWhatTheLastStartedFetched()
    {
        // A change of the store while a refresh waits for its fetch starts a second refresh; the
        // first resumes last and puts nothing back.
        Fixture f;
        f.store->openNow = {due(u"erste"_s, kNow)};
        PlanReminders &model = f.withChosenLists();
        QPromise<void> release;
        // The promise must be started before its future can hold anything up. The fetch then waits
        // until release.finish().
        release.start();
        f.store->holdOpen = release.future();
        // A QCoro task starts running when it is called, not when it is awaited. By the time this
        // line returns, the first refresh has read the lists and is waiting in its fetch, which
        // the next comparison shows.
        QCoro::Task<> first = model.refreshAsync();
        QCOMPARE(f.store->openReads.size(), 1);

        // Clears the hold for later fetches only; the first refresh keeps waiting for the future
        // it already has.
        f.store->holdOpen.reset();
        f.store->openNow = {due(u"zweite"_s, kNow)};
        // This gives no task to wait for. With nothing held, the refresh it starts is over when
        // the call returns, so its result can be compared at once.
        model.storeChanged();
        QCOMPARE(titles(model.open()), QStringList{u"zweite"_s});
        QVERIFY(!first.isReady());

        // Created after the second refresh, so it counts only what the first one does when it
        // resumes.
        QSignalSpy open(&model, &PlanReminders::openChanged);
        // The first refresh now resumes with "erste". It has to notice that a newer one was
        // started and drop its result, or the older title would replace "zweite".
        release.finish();
        QCoro::waitFor(first);
        QCOMPARE(titles(model.open()), QStringList{u"zweite"_s});
        QCOMPARE(open.count(), 0);
        QCOMPARE(f.store->listReads, 2);
        QCOMPARE(f.store->openReads.size(), 2);
    }

    // The user said yes, but no store answers: nothing can be read, which is no access (not an
    // empty store). The access changes only once the store has answered, and comes back with it.
    void aStoreThatDoesNotAnswerIsNoAccess()
    {
        Fixture f;
        f.store->openNow = {due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        PlanReminders &model = f.withChosenLists();
        f.refresh();
        QCOMPARE(model.access(), ReminderAccess::granted);

        f.store->reachable = false;
        QPromise<void> release;
        release.start();
        // Holds the answer about the lists, so the state between asking and answering can be
        // looked at.
        f.store->holdLists = release.future();
        Announcements announced(model);
        QCoro::Task<> refreshing = model.refreshAsync();
        // While the answer is pending the old access, lists and reminders stay. Clearing them at
        // the start would make views flicker on each refresh.
        QCOMPARE(model.access(), ReminderAccess::granted);
        QCOMPARE(model.lists().size(), 2);
        QCOMPARE(announced.take(), QStringList());
        release.finish();
        QCoro::waitFor(refreshing);
        // The store still reports the user's permission, but an unanswered read overrides it. The
        // model's access therefore means that reminders can be read, not just that reading is
        // allowed.
        QCOMPARE(model.access(), ReminderAccess::denied);
        QVERIFY(!model.accessGranted());
        QVERIFY(model.lists().isEmpty());
        QVERIFY(model.open().isEmpty());
        QVERIFY(model.later().isEmpty());
        QCOMPARE(announced.take(), (QStringList{u"access"_s, u"lists"_s, u"open"_s, u"later"_s}));
        QCOMPARE(model.selectedIDs(), (QStringList{u"work"_s, u"home"_s}));
        // The titles of a completed day follow the same rule: an unreachable store gives an empty
        // list rather than an error.
        QCOMPARE(QCoro::waitFor(model.completedTitles(u"2026-03-02"_s)), QStringList());

        f.store->holdLists.reset();
        f.store->reachable = true;
        // One successful refresh restores everything, because the selection was kept throughout.
        f.refresh();
        QCOMPARE(model.access(), ReminderAccess::granted);
        QCOMPARE(model.lists().size(), 2);
        QCOMPARE(titles(model.open()), QStringList{u"Steuer"_s});
    }

    void accessWithdrawnDuringARefreshKeepsEverythingEmpty()
    {
        Fixture f;
        f.store->openNow = {due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        PlanReminders &model = f.withChosenLists();
        QPromise<void> release;
        release.start();
        f.store->holdOpen = release.future();
        QCoro::Task<> waiting = model.refreshAsync();
        // The lists are published before the fetch of the reminders is over, so the refresh below
        // has something to clear.
        QCOMPARE(model.lists().size(), 2);

        f.store->holdOpen.reset();
        f.store->accessNow = ReminderAccess::denied;
        f.refresh();
        // The first refresh resumes with two reminders read while access was still granted. The
        // later refresh found access denied, and it is the later one that counts, so these are
        // dropped.
        release.finish();
        QCoro::waitFor(waiting);

        QCOMPARE(model.access(), ReminderAccess::denied);
        QVERIFY(model.lists().isEmpty());
        QVERIFY(model.open().isEmpty());
        QVERIFY(model.later().isEmpty());
    }

    void aModelGoneDuringAFetchIsLeftAlone()
    {
        Fixture f;
        f.store->openNow = {due(u"Steuer"_s, kNow)};
        f.store->completedNow = {{u"Keller"_s, at(kBerlin, 2026, 3, 2, 9)}};
        f.withChosenLists();
        QPromise<void> release;
        release.start();
        f.store->holdOpen = release.future();
        // Both holds share one promise, so a single finish() releases the refresh and the reading
        // of the completed titles alike.
        f.store->holdLists = release.future();
        QCoro::Task<> refreshing = f.model->refreshAsync();
        QCoro::Task<QStringList> completed = f.model->completedTitles(u"2026-03-02"_s);
        // Both coroutines are suspended at this point. The store lives on in the fixture, but the
        // model is gone, so neither may touch its members after resuming.
        f.model.reset();

        release.finish();
        QCoro::waitFor(refreshing);
        // The caller still gets its answer. All that is needed after the wait, such as the chosen
        // ids, must have been taken from the model before it.
        QCOMPARE(QCoro::waitFor(completed), QStringList{u"Keller"_s});
    }

    void withoutACalendarStoreThereIsNothingToRead()
    {
        // The real reminder store over a desktop without a calendar store: the user's yes, but
        // every read comes back empty.
        QTemporaryDir dir;
        // The permission and the selection live in two separate files here, as the permission
        // belongs to CalendarAccess and not to the model.
        Platform::SettingsStore settings(dir.filePath(u"access.json"_s));
        Platform::CalendarAccess access(settings);
        access.setStatus(Platform::CalendarAccess::Entity::reminders, Platform::CalendarAccess::Status::fullAccess);
        auto calendar = std::make_shared<FakeCalendarStore>();
        // std::nullopt means that the calendar store gave no answer, which differs from an empty
        // list, the answer of a store that has no lists.
        calendar->lists = std::nullopt;
        calendar->tasks = std::nullopt;
        Platform::SettingsStore defaults(dir.filePath(u"shared.json"_s));
        defaults.setValue(PlanReminders::selectionKey(), QStringList{u"system-task-list"_s});
        Platform::TestClock clock(kNow);
        PlanReminders model(std::make_shared<EdsReminderStore>(calendar, access, [] { return kNewYork; }), defaults, clock,
                            [] { return kNewYork; });

        // Before the first refresh the model has only the user's permission to go by. That nothing
        // answers is found out by the refresh, which then turns the access to denied.
        QVERIFY(model.accessGranted());
        QCoro::waitFor(model.refreshAsync());
        QCOMPARE(model.access(), ReminderAccess::denied); // nothing can be read: no access
        QVERIFY(model.lists().isEmpty());
        QVERIFY(model.open().isEmpty());
        QVERIFY(model.later().isEmpty());
        QCOMPARE(QCoro::waitFor(model.completedTitles(u"2026-03-02"_s)), QStringList());
        QCOMPARE(model.selectedIDs(), QStringList{u"system-task-list"_s});
    }

    void viewsAndTheTodayModelReachIt()
    {
        Fixture f;
        f.store->openNow = {due(u"Steuer"_s, kNow), undated(u"Keller"_s)};
        PlanReminders &model = f.withChosenLists();
        f.refresh();

        QObject *asObject = &model;
        // Code that holds a plain QObject pointer can reach the CompletedReminders side of the
        // model this way. The result must be the address static_cast gives, which can differ from
        // that of the QObject.
        QCOMPARE(qobject_cast<CompletedReminders *>(asObject), static_cast<CompletedReminders *>(&model));

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The properties are bindings, so they also test the change signals. `due === null` is
        // strict: a missing date has to arrive in QML as null, since undefined would wrongly add
        // the '@'.
        component.setData(QByteArrayLiteral("import QtQml\n"
                                            "QtObject {\n"
                                            "  property QtObject reminders\n"
                                            "  readonly property int access: reminders.access\n"
                                            "  readonly property bool granted: reminders.accessGranted\n"
                                            "  readonly property var lists: reminders.lists.map(l => l.id + ':' + l.title)\n"
                                            "  readonly property string chosen: reminders.selectedIDs.join(',')\n"
                                            "  readonly property var open: reminders.open.map(r => r.title + (r.due === null ? '' : '@'))\n"
                                            "  readonly property var later: reminders.later.map(r => r.title + (r.due === null ? '' : '@'))\n"
                                            "}\n"),
                          QUrl(u"qrc:/reminders.qml"_s));
        // The model is passed as an initial property so that it is set before the bindings are
        // first evaluated. Set afterwards, they would first run against null and fail with type
        // errors.
        std::unique_ptr<QObject> view(component.createWithInitialProperties({{u"reminders"_s, QVariant::fromValue(asObject)}}));
        QVERIFY2(view, qPrintable(component.errorString()));

        QCOMPARE(view->property("access").toInt(), int(ReminderAccess::granted));
        QCOMPARE(view->property("granted").toBool(), true);
        QCOMPARE(view->property("lists").toStringList(), (QStringList{u"work:Arbeit"_s, u"home:Zuhause"_s}));
        QCOMPARE(view->property("chosen").toString(), u"work,home"_s);
        QCOMPARE(view->property("open").toStringList(), QStringList{u"Steuer@"_s});
        QCOMPARE(view->property("later").toStringList(), QStringList{u"Keller"_s});

        // The same view object is read again after the refresh. Its values can change only if the
        // model announces its new access and its emptied `open`.
        f.store->accessNow = ReminderAccess::denied;
        f.refresh();
        QCOMPARE(view->property("access").toInt(), int(ReminderAccess::denied));
        QCOMPARE(view->property("granted").toBool(), false);
        QCOMPARE(view->property("open").toStringList(), QStringList());
    }
};

// No test needs a window, so this main() creates a QCoreApplication, which runs without a display
// and still provides the event loop that QCoro::waitFor() relies on.
QTEST_GUILESS_MAIN(TestPlanReminders)
#include "tst_PlanReminders.moc"
