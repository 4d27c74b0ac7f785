/*
 * Checks the German sentences that SickCopy builds about sick days and about days that don't count
 * in the duel. The inputs are plain date keys such as 2024-05-06, and what the functions return is
 * compared word for word, punctuation included. One thread runs through the tables: a key that is
 * no date is not an error but stands in the sentence where the weekday would be. The functions get
 * the current day as an argument or take it from their input, so the fixed dates of 2024 keep
 * working. One test changes the process time zone; the others share nothing but the constant keys.
 */
#include "Morvane/Settings/SickCopy.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace Morvane::SickCopy;

using OptionalText = std::optional<QString>;
// Lets an optional text be a table column, so a row can tell "no line" from a line of text.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// 2024-05-06 is a Monday.
const QString monday = u"2024-05-06"_s;
// The three keys are consecutive days. Tests that need a "today" use Wednesday, with Monday and
// Tuesday as the days before it.
const QString tuesday = u"2024-05-07"_s;
const QString wednesday = u"2024-05-08"_s;

} // namespace

// Qt Test pairs slots by name: it calls x_data() first, then runs x() once for each row added
// there. A slot without a _data partner runs once.
class TestSickTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The index runs from 0 for Sunday to 6 for Saturday. A key is cut at its hyphens, pieces that
    // are empty or no number are dropped, and exactly three numbers forming a real date must
    // remain.
    void weekdayIndex_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected"); // -1: none

        QTest::addRow("a Monday") << u"2024-01-01"_s << 1;
        QTest::addRow("a Sunday") << u"2024-03-03"_s << 0;
        QTest::addRow("a Saturday") << u"2024-05-11"_s << 6;
        // 29 February 2024 was a Thursday, hence 4. The same day in 2023 does not exist and has no
        // index, as a row below shows.
        QTest::addRow("leap day") << u"2024-02-29"_s << 4;
        QTest::addRow("empty pieces dropped") << u"2024--05--06"_s << 1;
        QTest::addRow("two numbers") << u"2024-05"_s << -1;
        QTest::addRow("empty") << QString() << -1;
        QTest::addRow("four numbers") << u"2024-05-06-01"_s << -1;
        // Without the x the numbers 2024, 5 and 6 remain, which is a Monday.
        QTest::addRow("a piece that is no number is dropped") << u"2024-x-05-06"_s << 1;
        QTest::addRow("no such day") << u"2023-02-29"_s << -1;
        QTest::addRow("month out of range") << u"2024-13-01"_s << -1;
        // Dropping the last piece would leave two numbers and also give -1, so this row alone
        // can't tell dropping from failing. The next two rows can.
        QTest::addRow("a number too large for the calendar") << u"2024-05-99999999999"_s << -1;
        // Too large for its type fails the text, rather than leaving three other numbers.
        QTest::addRow("a number too large before a date") << u"99999999999-2024-05-06"_s << -1;
        // Dropping the last piece would leave 2024-05-06 and give 1, so -1 shows that the whole
        // key fails.
        QTest::addRow("a fourth number too large") << u"2024-05-06-99999999999"_s << -1;
    }

    void weekdayIndex()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        // The qualifier is needed: inside the class the plain name means this slot, not the
        // function under test.
        const auto index = SickCopy::weekdayIndex(key);
        // -1 lies outside 0 to 6, so it can't be mistaken for a weekday.
        QCOMPARE(index.value_or(-1), expected);
    }

    // The weekday is that of the calendar date, whatever zone the process runs in.
    void weekdayIndexIgnoresTheLocalZone()
    {
        const QByteArray saved = qgetenv("TZ");
        // These zones lie 14 hours ahead of UTC and 11 hours behind it. Local midnight of 1
        // January in the first, or UTC midnight seen from the second, still falls on Sunday 31
        // December, so a detour through a time zone would give 0 instead of 1.
        for (const char *zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "UTC"}) {
            qputenv("TZ", zone);
            // Makes the C library read the changed variable again; it may otherwise keep using the
            // zone it already knows.
            tzset();
            QCOMPARE(SickCopy::weekdayIndex(u"2024-01-01"_s), std::optional(1));
        }
        qputenv("TZ", saved);
        tzset();
    }

    void dayList_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("und");
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<QString>("expected");

        const QStringList three{monday, tuesday, wednesday};
        QTest::addRow("und, short") << three << true << false << u"Mo, Di und Mi"_s;
        // With Join::commas the last day gets a comma as well, never "und".
        QTest::addRow("commas, long") << three << false << true << u"Montag, Dienstag, Mittwoch"_s;
        QTest::addRow("two with und") << QStringList{monday, tuesday} << true << true << u"Montag und Dienstag"_s;
        QTest::addRow("one stands alone") << QStringList{monday} << true << true << u"Montag"_s;
        QTest::addRow("none") << QStringList{} << true << false << QString();
        // "bald" has no weekday, so the key serves as its own name and is joined like the others.
        QTest::addRow("a malformed key stands unchanged") << QStringList{monday, u"bald"_s} << true << false << u"Mo und bald"_s;
    }

    void dayList()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, und);
        QFETCH(bool, longNames);
        QFETCH(QString, expected);
        // The table holds plain bools, turned into the enums here. The names long_ and short_ end
        // in an underscore because the bare words are C++ keywords.
        QCOMPARE(SickCopy::dayList(keys, und ? Join::und : Join::commas, longNames ? Names::long_ : Names::short_), expected);
    }

    // While the partner is sick the line names them and joins the days with "und"; otherwise it is
    // a comma list without the partner. Standalone text uses short day names and ends in a full
    // stop, inline text uses long names and has none.
    void unscoredDaysLine_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<bool>("today");
        QTest::addColumn<bool>("partnerSick");
        QTest::addColumn<OptionalText>("name");
        QTest::addColumn<bool>("inlined");
        QTest::addColumn<OptionalText>("expected");

        // Serves both as a missing name, which becomes "Dein Partner", and as the result when
        // there is no line.
        const OptionalText none;
        const QStringList monTue{monday, tuesday};
        QTest::addRow("no days") << QStringList{} << true << true << none << false << none;
        QTest::addRow("sick today, standalone") << QStringList{wednesday} << true << true << none << false
                                                << OptionalText(u"Dein Partner ist krank. Heute zählt im Duell nicht."_s);
        QTest::addRow("sick today, inline") << QStringList{wednesday} << true << true << none << true
                                            << OptionalText(u"Dein Partner ist krank, Heute zählt im Duell nicht"_s);
        QTest::addRow("sick today, named") << QStringList{wednesday} << true << true << OptionalText(u"Ben"_s) << false
                                           << OptionalText(u"Ben ist krank. Heute zählt im Duell nicht."_s);
        QTest::addRow("sick since Monday, standalone") << monTue << false << true << none << false
                                                       << OptionalText(u"Dein Partner ist krank. Mo und Di zählen im Duell nicht."_s);
        QTest::addRow("sick since Monday, inline") << monTue << false << true << none << true
                                                   << OptionalText(u"Dein Partner ist krank, Montag und Dienstag zählen im Duell nicht"_s);
        // "Heute" needs the flag and a single day. With Monday and Tuesday given, the flag changes
        // nothing.
        QTest::addRow("today flag with two days uses the list") << monTue << true << true << OptionalText(u"Ben"_s) << false
                                                                << OptionalText(u"Ben ist krank. Mo und Di zählen im Duell nicht."_s);
        QTest::addRow("not sick, standalone") << monTue << false << false << OptionalText(u"Ben"_s) << false
                                              << OptionalText(u"Ohne Wertung diese Woche: Mo, Di."_s);
        QTest::addRow("not sick, inline") << monTue << true << false << none << true
                                          << OptionalText(u"Ohne Wertung diese Woche: Montag, Dienstag"_s);
        QTest::addRow("malformed key") << QStringList{u"x"_s} << false << false << none << true
                                       << OptionalText(u"Ohne Wertung diese Woche: x"_s);
    }

    void unscoredDaysLine()
    {
        QFETCH(QStringList, days);
        QFETCH(bool, today);
        QFETCH(bool, partnerSick);
        QFETCH(OptionalText, name);
        QFETCH(bool, inlined);
        QFETCH(OptionalText, expected);
        QCOMPARE(SickCopy::unscoredDaysLine(days, today, partnerSick, name, inlined ? Placement::inline_ : Placement::standalone),
                 expected);
    }

    // The last option reads "Erst heute" whatever its weekday, because rows() takes the end of the
    // list as today. The others become "Seit" and the long name.
    void rows_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<Row>>("expected");

        QTest::addRow("three") << QStringList{monday, tuesday, wednesday}
                               << QList<Row>{{monday, u"Seit Montag"_s}, {tuesday, u"Seit Dienstag"_s}, {wednesday, u"Erst heute"_s}};
        QTest::addRow("one") << QStringList{wednesday} << QList<Row>{{wednesday, u"Erst heute"_s}};
        QTest::addRow("none") << QStringList{} << QList<Row>{};
        QTest::addRow("malformed key") << QStringList{u"gestern"_s, wednesday}
                                       << QList<Row>{{u"gestern"_s, u"Seit gestern"_s}, {wednesday, u"Erst heute"_s}};
    }

    void rows()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<Row>, expected);
        QCOMPARE(SickCopy::rows(options), expected);
    }

    // The note covers the days from the selected option to the end of the list: Tuesday out of
    // three gives "Di und Mi". If only the last one is left, it says "Heute".
    void sheetFootnote_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expected");

        const QStringList three{monday, tuesday, wednesday};
        QTest::addRow("from Monday") << three << monday << u"Mo, Di und Mi zählen dann im Duell nicht."_s;
        QTest::addRow("from Tuesday") << three << tuesday << u"Di und Mi zählen dann im Duell nicht."_s;
        QTest::addRow("today") << three << wednesday << u"Heute zählt dann im Duell nicht."_s;
        // This is a valid date and a Wednesday too, so the choice is matched by its key and not by
        // its weekday.
        QTest::addRow("not offered") << three << u"2024-05-01"_s << QString();
        QTest::addRow("single option") << QStringList{wednesday} << wednesday << u"Heute zählt dann im Duell nicht."_s;
        QTest::addRow("no options, nothing selected") << QStringList{} << QString() << QString();
    }

    void sheetFootnote()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, selected);
        QFETCH(QString, expected);
        QCOMPARE(SickCopy::sheetFootnote(options, selected), expected);
    }

    // Equal keys give the "Heute" sentence; different ones give "Seit" and the long name of the
    // first day. The double asterisks are part of the returned text.
    void sickBanner_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("expected");

        QTest::addRow("since today") << wednesday << wednesday
                                     << u"**Du bist krank.** Deine Serie bleibt. Heute zählt im Duell für keinen von euch."_s;
        QTest::addRow("since Monday")
            << monday << wednesday
            << u"**Du bist krank.** Deine Serie bleibt. Seit Montag zählen die Tage im Duell für keinen von euch."_s;
        QTest::addRow("malformed since")
            << u"neulich"_s << wednesday
            << u"**Du bist krank.** Deine Serie bleibt. Seit neulich zählen die Tage im Duell für keinen von euch."_s;
    }

    void sickBanner()
    {
        QFETCH(QString, since);
        QFETCH(QString, today);
        QFETCH(QString, expected);
        QCOMPARE(SickCopy::sickBanner(since, today), expected);
    }
};

// Generates main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSickTexts)
#include "tst_SickTexts.moc"
