// The suggestion ranker as tables: which candidates come, in which order, with which reason; the
// search filter, the groups and the secondary line of an entry.

#include "Morvane/PlanningCore/SuggestionRanker.h"

#include <QMetaEnum>
#include <QTest>

using namespace Morvane;
using namespace Qt::StringLiterals;
using Source = Suggestion::Source;

namespace {

// Must stand before kNow, which calls berlin() while the file's constants are being initialised,
// in the order they are written.
const QTimeZone kBerlin(QByteArrayLiteral("Europe/Berlin"));

QDateTime berlin(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), kBerlin);
}

// Wednesday, 4 March 2026, 10:00 in Berlin.
const QDateTime kNow = berlin(2026, 3, 4, 10);

// The titles the search tables look through.
const QStringList kSearched{u"Steuer"_s, u"Ärztin anrufen"_s, u"Arzttermin"_s, u"Straße fegen"_s, u"Keller"_s};

OpenReminder due(const QString &title, const QDateTime &when) { return {title, when}; }
OpenReminder undated(const QString &title) { return {title, std::nullopt}; }

// Gives the enumerator's name as written in the code, such as "laterReminder", so the expected
// rows can name a source in plain text.
QString sourceName(Source source)
{
    return QString::fromLatin1(QMetaEnum::fromType<Source>().valueToKey(int(source)));
}

// "title | source | reason" per suggestion, so a failing row shows the whole list.
QStringList render(const QList<Suggestion> &suggestions)
{
    QStringList out;
    for (const Suggestion &s : suggestions)
        out.append(s.title + u" | "_s + sourceName(s.source) + u" | "_s + s.reason);
    return out;
}

// Each entry gets the same reason, whatever its source. The filter table relies on that: "gestern"
// stands in each reason and in no title.
QList<Suggestion> suggestions(const QStringList &titles, Source source = Source::leftover)
{
    QList<Suggestion> out;
    for (const QString &title : titles)
        out.append({title, source, u"Von gestern übrig"_s});
    return out;
}

QStringList titlesOf(const QList<Suggestion> &list)
{
    QStringList out;
    for (const Suggestion &s : list)
        out.append(s.title);
    return out;
}

} // namespace

// The functions under test are static and get the time and the zone passed in, so nothing here
// depends on the system clock or on the order of the tests.
class TestSuggestionRanker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rank_data()
    {
        // The first six columns follow the order of the fields in SuggestionRanker::Input; the
        // last is the expected list as render() writes it.
        QTest::addColumn<QStringList>("leftovers");
        QTest::addColumn<QList<FirstStep>>("firstSteps");
        QTest::addColumn<QList<OpenReminder>>("reminders");
        QTest::addColumn<QStringList>("tembro");
        QTest::addColumn<QList<OpenReminder>>("laterReminders");
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("ranked");

        using Steps = QList<FirstStep>;
        using Reminders = QList<OpenReminder>;

        QTest::addRow("all sources empty") << QStringList() << Steps() << Reminders() << QStringList() << Reminders()
                                           << QStringList() << QStringList();

        // Each source gives one entry, so the row fixes both the order of the sources and the
        // wording of each reason.
        QTest::addRow("sources in their order, each with its reason")
            << QStringList{u"Keller"_s} << Steps{{u"Keller"_s, u"Eine Kiste packen"_s}}
            << Reminders{due(u"Zahnarzt anrufen"_s, berlin(2026, 3, 4, 15))} << QStringList{u"Rechnung schreiben"_s}
            << Reminders{undated(u"Fenster putzen"_s)} << QStringList()
            << QStringList{u"Keller | leftover | Von gestern übrig"_s,
                           u"Eine Kiste packen | firstStep | Erster Schritt für „Keller“"_s,
                           u"Zahnarzt anrufen | reminder | Erinnerung, heute fällig"_s,
                           u"Rechnung schreiben | tembro | Aus tembro"_s,
                           u"Fenster putzen | laterReminder | Erinnerung, ohne Datum"_s};

        // The planned text becomes the same key as "Steuer" once it is trimmed and its case
        // ignored. With the leftover gone, its first step has nothing to belong to and goes too.
        QTest::addRow("a planned leftover is not offered, and neither is its first step")
            << QStringList{u"Steuer"_s, u"Keller"_s} << Steps{{u"Steuer"_s, u"Belege sammeln"_s}} << Reminders()
            << QStringList() << Reminders() << QStringList{u"  sTEUER \n"_s}
            << QStringList{u"Keller | leftover | Von gestern übrig"_s};

        // "Belege sammeln" is dropped because "Steuer" is no leftover here. The other step matches
        // "Keller" by key, but its reason quotes the step's own spelling, "KELLER", without the
        // tab.
        QTest::addRow("a first step only for an offered leftover, matched by key, its task trimmed in the reason")
            << QStringList{u"Keller"_s} << Steps{{u"Steuer"_s, u"Belege sammeln"_s}, {u" KELLER\t"_s, u"Kiste packen"_s}}
            << Reminders() << QStringList() << Reminders() << QStringList()
            << QStringList{u"Keller | leftover | Von gestern übrig"_s,
                           u"Kiste packen | firstStep | Erster Schritt für „KELLER“"_s};

        // "Belege" is the second leftover and still wins over the step of the first one, so all
        // the leftovers count as taken before a first step is looked at.
        QTest::addRow("a first step that repeats a leftover is left out")
            << QStringList{u"Steuer"_s, u"Belege"_s} << Steps{{u"Steuer"_s, u" belege "_s}} << Reminders()
            << QStringList() << Reminders() << QStringList()
            << QStringList{u"Steuer | leftover | Von gestern übrig"_s, u"Belege | leftover | Von gestern übrig"_s};

        // Four spellings from four sources share one key; the leftover is first in the order of
        // the sources, so its spelling and reason stay.
        QTest::addRow("the same title from two sources stays with the earlier one")
            << QStringList{u"Steuer"_s} << Steps() << Reminders{due(u"steuer "_s, kNow)}
            << QStringList{u"STEUER"_s} << Reminders{undated(u"\tSteuer"_s)} << QStringList()
            << QStringList{u"Steuer | leftover | Von gestern übrig"_s};

        QTest::addRow("the same title twice in one source comes once")
            << QStringList{u"Keller"_s, u"keller "_s} << Steps() << Reminders() << QStringList() << Reminders()
            << QStringList() << QStringList{u"Keller | leftover | Von gestern übrig"_s};

        // The last title writes Ä as A followed by a combining mark (U+0308). It must be composed
        // before the comparison, or it would count as another title.
        QTest::addRow("German case and composed letters make one key")
            << QStringList{u"Äpfel kaufen"_s} << Steps() << Reminders()
            << QStringList{u"ÄPFEL KAUFEN"_s, u"A\u0308pfel kaufen"_s} << Reminders() << QStringList()
            << QStringList{u"Äpfel kaufen | leftover | Von gestern übrig"_s};

        // Blank covers more than the plain space: tabs, line breaks, the em space U+2003 and a
        // null string all give no entry.
        QTest::addRow("titles are trimmed; blank ones give nothing")
            << QStringList{u"  Keller \t"_s, u"   "_s, QString()} << Steps{{u"Keller"_s, u" \n "_s}}
            << Reminders{undated(u"\u2003"_s)} << QStringList{u"\r\n"_s} << Reminders{undated(QString())}
            << QStringList() << QStringList{u"Keller | leftover | Von gestern übrig"_s};

        QTest::addRow("a blank planned field keeps nothing out")
            << QStringList{u"Keller"_s} << Steps() << Reminders() << QStringList() << Reminders()
            << QStringList{u"   "_s, QString()} << QStringList{u"Keller | leftover | Von gestern übrig"_s};

        // The start of today, not the present moment, parts overdue from due today: 23:59:59.999
        // on 3 March is "seit gestern", midnight is "heute", and so is 09:00 although it is
        // already 10:00. From 28 February to 4 March is 4 days, as 2026 has no 29 February.
        QTest::addRow("due reminders: overdue first by due, then today by due, undated last")
            << QStringList() << Steps()
            << Reminders{undated(u"ohne Datum"_s),
                         due(u"später heute"_s, berlin(2026, 3, 4, 18)),
                         due(u"gestern Abend"_s, berlin(2026, 3, 3, 23, 59, 59, 999)),
                         due(u"um Mitternacht"_s, berlin(2026, 3, 4)),
                         due(u"vor vier Tagen"_s, berlin(2026, 2, 28, 23)),
                         due(u"gestern"_s, berlin(2026, 3, 3, 8)),
                         due(u"vor einer Stunde"_s, berlin(2026, 3, 4, 9))}
            << QStringList() << Reminders() << QStringList()
            << QStringList{u"vor vier Tagen | reminder | Erinnerung, seit 4 Tagen fällig"_s,
                           u"gestern | reminder | Erinnerung, seit gestern fällig"_s,
                           u"gestern Abend | reminder | Erinnerung, seit gestern fällig"_s,
                           u"um Mitternacht | reminder | Erinnerung, heute fällig"_s,
                           u"vor einer Stunde | reminder | Erinnerung, heute fällig"_s,
                           u"später heute | reminder | Erinnerung, heute fällig"_s,
                           u"ohne Datum | reminder | Erinnerung, heute fällig"_s};

        // A and B are due at the same instant and C and D have no date, so in both pairs only the
        // order they came in can decide.
        QTest::addRow("an overdue reminder added last still comes first; equal instants keep their order")
            << QStringList() << Steps()
            << Reminders{due(u"A"_s, berlin(2026, 3, 4, 8)), due(u"B"_s, berlin(2026, 3, 4, 8)), undated(u"C"_s),
                         undated(u"D"_s), due(u"E"_s, berlin(2026, 3, 2, 8))}
            << QStringList() << Reminders() << QStringList()
            << QStringList{u"E | reminder | Erinnerung, seit 2 Tagen fällig"_s,
                           u"A | reminder | Erinnerung, heute fällig"_s, u"B | reminder | Erinnerung, heute fällig"_s,
                           u"C | reminder | Erinnerung, heute fällig"_s, u"D | reminder | Erinnerung, heute fällig"_s};

        // Unlike the due reminders these are not sorted: the one for 2027 stays in front of the
        // one for tomorrow.
        QTest::addRow("later reminders keep their order")
            << QStringList() << Steps() << Reminders() << QStringList()
            << Reminders{due(u"Zahnarzt"_s, berlin(2027, 3, 5, 9)), undated(u"Fenster"_s),
                         due(u"Reifen"_s, berlin(2026, 3, 5, 9))}
            << QStringList()
            << QStringList{u"Zahnarzt | laterReminder | Erinnerung, fällig am 5.3.2027"_s,
                           u"Fenster | laterReminder | Erinnerung, ohne Datum"_s,
                           u"Reifen | laterReminder | Erinnerung, fällig am 5.3."_s};
    }

    void rank()
    {
        QFETCH(QStringList, leftovers);
        QFETCH(QList<FirstStep>, firstSteps);
        QFETCH(QList<OpenReminder>, reminders);
        QFETCH(QStringList, tembro);
        QFETCH(QList<OpenReminder>, laterReminders);
        QFETCH(QStringList, planned);
        QFETCH(QStringList, ranked);

        // Filled by position, and several neighbours have the same type, so a swap of two fields
        // in Input could still compile and mix up the sources.
        const SuggestionRanker::Input input{leftovers, firstSteps, reminders, tembro, laterReminders, planned, kNow, kBerlin};
        QCOMPARE(render(SuggestionRanker::rank(input)), ranked);
    }

    void overdueDaysAreCalendarDays()
    {
        // From late on 28 March to 30 March is 2 days, though summer time began in between
        // and fewer than 48 hours passed between the starts of those days.
        const SuggestionRanker::Input input{{}, {}, {due(u"Steuer"_s, berlin(2026, 3, 28, 23, 30))}, {}, {}, {},
                                            berlin(2026, 3, 30, 0, 30), kBerlin};
        // Only 24 hours passed: 25 by the clock from 23:30 to 00:30, less the hour skipped on 29
        // March. Dividing the elapsed time by 24 hours would give 1 day instead of 2.
        QCOMPARE(render(SuggestionRanker::rank(input)),
                 QStringList{u"Steuer | reminder | Erinnerung, seit 2 Tagen fällig"_s});
    }

    void theDayOfADueReminderIsTheUsersDay()
    {
        // 23:30 in Berlin on 3 March is already 4 March in Tokyo, where it is now 4 March.
        const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
        const SuggestionRanker::Input input{{}, {}, {due(u"Steuer"_s, berlin(2026, 3, 3, 23, 30))}, {}, {}, {},
                                            kNow, tokyo};
        // The due time is 07:30 on 4 March in Tokyo. Counted in the zone the due time carries, the
        // reason would be "seit gestern".
        QCOMPARE(render(SuggestionRanker::rank(input)), QStringList{u"Steuer | reminder | Erinnerung, heute fällig"_s});
        // 23:00 on 5 March in Berlin is 07:00 on 6 March in Tokyo, so the date in the text moves
        // on by one as well.
        QCOMPARE(SuggestionRanker::laterReason(due(u"Steuer"_s, berlin(2026, 3, 5, 23)), kNow, tokyo),
                 u"Erinnerung, fällig am 6.3."_s);
    }

    void laterReason_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("due"); // invalid: no due date
        QTest::addColumn<QString>("reason");

        QTest::addRow("no due date") << kNow << QDateTime() << u"Erinnerung, ohne Datum"_s;
        QTest::addRow("this year: no year, no leading zeros")
            << kNow << berlin(2026, 3, 5, 9) << u"Erinnerung, fällig am 5.3."_s;
        QTest::addRow("two-digit day and month") << kNow << berlin(2026, 12, 24) << u"Erinnerung, fällig am 24.12."_s;
        QTest::addRow("next year") << kNow << berlin(2027, 3, 5, 9) << u"Erinnerung, fällig am 5.3.2027"_s;
        // The reminder is due only half an hour after now, yet the year is shown: what counts is
        // whether the calendar year differs, not how far away the date is.
        QTest::addRow("over new year")
            << berlin(2026, 12, 31, 23, 30) << berlin(2027, 1, 1) << u"Erinnerung, fällig am 1.1.2027"_s;
    }

    void laterReason()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, due);
        QFETCH(QString, reason);
        // The table holds a plain QDateTime, so an invalid one stands for no due date and is
        // turned into nullopt here.
        const OpenReminder reminder{u"Zahnarzt"_s, due.isValid() ? std::optional(due) : std::nullopt};
        QCOMPARE(SuggestionRanker::laterReason(reminder, now, kBerlin), reason);
    }

    // A sort needs a strict order: nothing comes before itself, and of two different entries
    // exactly one comes first. A comparison that breaks this makes std::sort undefined.
    void reminderOrderIsAStrictOrder()
    {
        const QDateTime start = berlin(2026, 3, 4);
        // Written in the order expected. The number is the position in the input and decides only
        // between equals: the overdue entry has 4, the highest, and still leads, while 0 comes
        // before 1 for the same due time.
        const QList<SuggestionRanker::PositionedReminder> sorted{
            {4, due(u"überfällig"_s, berlin(2026, 3, 1))}, {0, due(u"heute"_s, berlin(2026, 3, 4, 9))},
            {1, due(u"heute, gleich"_s, berlin(2026, 3, 4, 9))}, {2, undated(u"ohne"_s)}, {3, undated(u"ohne 2"_s)}};
        for (qsizetype i = 0; i < sorted.size(); ++i) {
            QVERIFY(!SuggestionRanker::reminderOrder(sorted[i], sorted[i], start));
            // Each pair is tried both ways round, 10 pairs for the 5 entries, so the order holds
            // for distant entries and not only for neighbours.
            for (qsizetype j = i + 1; j < sorted.size(); ++j) {
                QVERIFY2(SuggestionRanker::reminderOrder(sorted[i], sorted[j], start), qPrintable(sorted[i].second.title));
                QVERIFY(!SuggestionRanker::reminderOrder(sorted[j], sorted[i], start));
            }
        }
    }

    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("kept");

        const QStringList all = kSearched;
        QTest::addRow("empty query") << QString() << all;
        // A query that is blank after trimming filters nothing, the same as an empty one.
        QTest::addRow("a query of spaces") << u"  \t "_s << all;
        QTest::addRow("upper case finds lower case") << u"STEU"_s << QStringList{u"Steuer"_s};
        QTest::addRow("ärzt finds Ärztin") << u"ärzt"_s << QStringList{u"Ärztin anrufen"_s};
        QTest::addRow("ÄRZT finds Ärztin") << u"ÄRZT"_s << QStringList{u"Ärztin anrufen"_s};
        // Case is ignored but the umlaut is not: a and Ä stay different letters, in both
        // directions, as the rows above show.
        QTest::addRow("arzt does not find Ärztin") << u"arzt"_s << QStringList{u"Arzttermin"_s};
        // Here the query holds the letter a and a combining mark, while the title has the single
        // letter Ä; both must be brought to one form first.
        QTest::addRow("a decomposed umlaut is the same letter") << u"a\u0308rzt"_s << QStringList{u"Ärztin anrufen"_s};
        // Lower case alone would not do, as "strasse" and "straße" still differ; ß has to be
        // folded to ss.
        QTest::addRow("sharp s and ss compare equal") << u"STRASSE"_s << QStringList{u"Straße fegen"_s};
        QTest::addRow("the query is trimmed, a match may sit inside") << u" ELLE\n"_s << QStringList{u"Keller"_s};
        QTest::addRow("the reason is not searched") << u"gestern"_s << QStringList();
        // The match may be at the end or inside a word: Steu-er, Arztt-er-min, Kell-er. The other
        // two titles do not contain "er".
        QTest::addRow("several matches keep their order") << u"er"_s
                                                           << QStringList{u"Steuer"_s, u"Arzttermin"_s, u"Keller"_s};
    }

    void filter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, kept);
        QCOMPARE(titlesOf(SuggestionRanker::filter(suggestions(kSearched), query)), kept);
    }

    void groupComesInTheOrderOfTheSources()
    {
        // Shuffled on purpose, with the last group's entry first, so groups made in order of
        // appearance would fail. The two leftovers are apart, so they also have to be gathered.
        const QList<Suggestion> list{
            {u"Fenster"_s, Source::laterReminder, u"Erinnerung, ohne Datum"_s},
            {u"Rechnung"_s, Source::tembro, u"Aus tembro"_s},
            {u"Keller"_s, Source::leftover, u"Von gestern übrig"_s},
            {u"Zahnarzt"_s, Source::reminder, u"Erinnerung, heute fällig"_s},
            {u"Steuer"_s, Source::leftover, u"Von gestern übrig"_s},
            {u"Kiste packen"_s, Source::firstStep, u"Erster Schritt für „Keller“"_s},
        };
        const QList<SuggestionGroup> groups = SuggestionRanker::group(list);

        QStringList shown;
        for (const SuggestionGroup &group : groups) {
            // A source without entries gives no group at all, so a heading without anything below
            // it cannot appear.
            QVERIFY(!group.entries.isEmpty());
            for (const Suggestion &entry : group.entries)
                QCOMPARE(entry.source, group.source);
            shown.append(group.heading + u": "_s + titlesOf(group.entries).join(u", "_s));
        }
        // Within a group the entries keep the order of the list: "Keller" came before "Steuer".
        QCOMPARE(shown, (QStringList{u"Von gestern übrig: Keller, Steuer"_s, u"Erster Schritt: Kiste packen"_s,
                                     u"Erinnerungen: Zahnarzt"_s, u"Aus tembro: Rechnung"_s,
                                     u"Später oder ohne Datum: Fenster"_s}));

        QVERIFY(SuggestionRanker::group({}).isEmpty());
        // One entry gives one group, not one for each source.
        QCOMPARE(SuggestionRanker::group(suggestions({u"A"_s}, Source::tembro)).size(), 1);
    }

    void detail_data()
    {
        QTest::addColumn<Suggestion>("suggestion");
        // A QVariant, so that a row can tell no line at all from a line of text.
        QTest::addColumn<QVariant>("line"); // null: no line

        const QVariant none;
        // The double space and the capital do not matter. Two tasks in detail() match, with 4 and
        // 9 days, and the first one gives the line.
        QTest::addRow("a stale leftover, matched by words, the first stale task counts")
            << Suggestion{u"Steuer  machen"_s, Source::leftover, u"Von gestern übrig"_s}
            << QVariant(u"seit 4 Tagen offen"_s);
        QTest::addRow("punctuation counts for the stale match")
            << Suggestion{u"Steuer machen!"_s, Source::leftover, u"Von gestern übrig"_s} << none;
        QTest::addRow("a leftover that matches no stale task")
            << Suggestion{u"Keller"_s, Source::leftover, u"Von gestern übrig"_s} << none;
        // The heading of the group already says "Erster Schritt", so only the rest of the reason
        // is shown.
        QTest::addRow("a first step")
            << Suggestion{u"Kiste packen"_s, Source::firstStep, u"Erster Schritt für „Keller“"_s}
            << QVariant(u"für „Keller“"_s);
        // The opening words are cut only if they are there; any other reason comes through as it
        // is.
        QTest::addRow("a first step with another reason keeps it whole")
            << Suggestion{u"Kiste packen"_s, Source::firstStep, u"Zuerst"_s} << QVariant(u"Zuerst"_s);
        // As with the first steps, the opening "Erinnerung, " is cut off; this holds for later
        // reminders too.
        QTest::addRow("a reminder due today")
            << Suggestion{u"Zahnarzt"_s, Source::reminder, u"Erinnerung, heute fällig"_s} << QVariant(u"heute fällig"_s);
        QTest::addRow("an overdue reminder")
            << Suggestion{u"Zahnarzt"_s, Source::reminder, u"Erinnerung, seit 3 Tagen fällig"_s}
            << QVariant(u"seit 3 Tagen fällig"_s);
        QTest::addRow("a later reminder")
            << Suggestion{u"Reifen"_s, Source::laterReminder, u"Erinnerung, fällig am 5.3."_s}
            << QVariant(u"fällig am 5.3."_s);
        QTest::addRow("an undated reminder")
            << Suggestion{u"Fenster"_s, Source::laterReminder, u"Erinnerung, ohne Datum"_s} << QVariant(u"ohne Datum"_s);
        // The title would match the stale task with 4 days, but only leftovers are looked up
        // there. Its reason is not shown either, so there is no line.
        QTest::addRow("a task-service entry, even one named like a stale task")
            << Suggestion{u"Steuer machen"_s, Source::tembro, u"Aus tembro"_s} << none;
    }

    void detail()
    {
        QFETCH(Suggestion, suggestion);
        QFETCH(QVariant, line);
        // The last two tasks differ in case alone and share a key; their order decides that the
        // table expects 4 days and not 9.
        const QList<StaleTask> stale{{u"Keller aufräumen"_s, 2}, {u"steuer machen"_s, 4}, {u"STEUER MACHEN"_s, 9}};
        const std::optional<QString> shown = SuggestionRanker::detail(suggestion, stale);
        // Checks first whether there is a line at all, so a missing line is not mistaken for an
        // empty one, and the value is read only if it exists.
        QCOMPARE(shown.has_value(), !line.isNull());
        if (shown)
            QCOMPARE(*shown, line.toString());
    }
};

QTEST_GUILESS_MAIN(TestSuggestionRanker)
#include "tst_SuggestionRanker.moc"
