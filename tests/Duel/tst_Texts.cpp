/*
 * Checks the German texts of the duel: day keys and week ranges, the leader and evening lines, and
 * what DuelBar says about each side. Most tests are tables, where a _data() slot lists inputs with
 * the exact wording and the slot of the same name builds the object and compares. Small builders
 * make the sides, plans and cards that the rows share. The default locale is state common to the
 * whole process: initTestCase() sets it to German, and the one test that changes it sets it back.
 */
#include "Morvane/Duel/DuelBar.h"
#include "Morvane/Duel/DuelTexts.h"
#include "Morvane/Settings/SickCopy.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

using namespace Morvane;

// QTest::addColumn() takes only types known to Qt's meta-object system, so these two must be
// declared before the tables below use them as columns.
Q_DECLARE_METATYPE(std::optional<Morvane::DayCard>)
Q_DECLARE_METATYPE(Morvane::DuelBar)

namespace {

// Today's points and skips default to 0, so a row spells out only the numbers its text depends on.
DuelSide side(const QString &name, PlayerSlot slot, qint64 week, qint64 today = 0, qint64 skips = 0)
{
    DuelSide s;
    s.name = name;
    s.slot = slot;
    s.week = week;
    s.today = today;
    s.skips = skips;
    return s;
}

// Ids count up from 1 in the order of the list. An empty list still gives a plan, one without
// items, which is a different input from a card that has no plan at all.
Plan plan(std::initializer_list<std::pair<const char *, bool>> items)
{
    Plan p;
    qint64 id = 1;
    for (const auto &[title, done] : items) {
        PlanItem item;
        item.id = id++;
        item.title = QString::fromUtf8(title);
        item.done = done;
        p.items.append(item);
    }
    return p;
}

// Without a second argument the card carries no plan. Kind and plan are set independently, so a
// row can pair a hidden card with a plan and check that the plan stays out of the text.
DayCard card(DayCard::Kind kind, std::optional<Plan> p = std::nullopt)
{
    DayCard c;
    c.kind = kind;
    c.plan = std::move(p);
    return c;
}

} // namespace

// Several slots bear the name of the function they test and hide it inside the class, hence the
// calls qualified with Morvane:: or DuelBar::.
class TestTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots and runs none of them if it fails. The zone
    // has to come from the environment the test is started in. At this offset a local midnight of
    // 16 December is 10:00 UTC on the 15th, so a mix-up of local time and UTC changes the date.
    void initTestCase()
    {
        // The process sits fourteen hours east of UTC; every date below must still be the key's.
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 14 * 3600);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // A key is exactly four, two and two ASCII digits with hyphens, and must name a day that
    // exists. An invalid QDateTime in the start column means that no date is expected.
    void dayKeyDate_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDateTime>("start");
        QTest::addRow("plain") << u"2026-12-16"_qs << QDateTime(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
        QTest::addRow("leap day") << u"2028-02-29"_qs << QDateTime(QDate(2028, 2, 29), QTime(0, 0), Qt::UTC);
        QTest::addRow("empty") << QString() << QDateTime();
        QTest::addRow("full stops") << u"2026.12.16"_qs << QDateTime();
        QTest::addRow("with time") << u"2026-12-16T00:00:00Z"_qs << QDateTime();
        QTest::addRow("no such day") << u"2026-02-30"_qs << QDateTime();
        QTest::addRow("month 13") << u"2026-13-01"_qs << QDateTime();
        QTest::addRow("short fields") << u"2026-1-6"_qs << QDateTime();
        QTest::addRow("trailing blank") << u"2026-12-16 "_qs << QDateTime();
        // In a regular expression, $ also matches just before a final line end, so this key is a
        // case apart from the trailing blank.
        QTest::addRow("trailing line end") << u"2026-12-16\n"_qs << QDateTime();
        // The year is written in full-width digits, which Unicode counts as digits but a key does
        // not accept.
        QTest::addRow("other digits") << u"２０２６-12-16"_qs << QDateTime();
    }
    void dayKeyDate()
    {
        QFETCH(QString, key);
        QFETCH(QDateTime, start);
        const std::optional<QDateTime> got = Morvane::dayKeyDate(key);
        QCOMPARE(got.has_value(), start.isValid());
        if (got) {
            QCOMPARE(*got, start);
            // QDateTime compares instants, so the same moment expressed in another zone would pass
            // the line above. The offset is therefore checked on its own.
            QCOMPARE(got->offsetFromUtc(), 0);
        }
    }

    // The range ends six days after the key and leaves out the year: 14.12. gives 20.12., and
    // 28.12. runs over into 3.1.
    void dateTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("longDay");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("spokenRange");
        QTest::addRow("mid December") << u"2026-12-14"_qs << u"14. Dezember 2026"_qs << u"14.12.–20.12."_qs
                                      << u"14.12. bis 20.12."_qs;
        QTest::addRow("turn of the year") << u"2026-12-28"_qs << u"28. Dezember 2026"_qs << u"28.12.–3.1."_qs
                                          << u"28.12. bis 3.1."_qs;
        // This week contains 25 October 2026, when European clocks go back an hour. The end must
        // still be six calendar days on, the 28th.
        QTest::addRow("over a clock change") << u"2026-10-22"_qs << u"22. Oktober 2026"_qs << u"22.10.–28.10."_qs
                                             << u"22.10. bis 28.10."_qs;
        QTest::addRow("empty") << QString() << QString() << QString() << QString();
        // Text that is no day key comes back unchanged from all three calls, with no separator
        // added.
        QTest::addRow("full stops") << u"16.12.2026"_qs << u"16.12.2026"_qs << u"16.12.2026"_qs << u"16.12.2026"_qs;
    }
    void dateTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, longDay);
        QFETCH(QString, range);
        QFETCH(QString, spokenRange);
        QCOMPARE(longDayText(key), longDay);
        QCOMPARE(weekRangeText(key, u"–"_qs), range);
        QCOMPARE(weekRangeText(key, u" bis "_qs), spokenRange);
    }

    // The texts follow the locale the user has now, not the one of the first call.
    void dateTextsFollowTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(longDayText(u"2026-12-16"_qs), u"December 16, 2026"_qs);
        QCOMPARE(weekRangeText(u"2026-12-14"_qs, u"–"_qs), u"12/14–12/20"_qs);
        // Switching back shows that nothing was kept from the English calls, and restores the
        // locale that initTestCase() set for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(longDayText(u"2026-12-16"_qs), u"16. Dezember 2026"_qs);
    }

    void weekLeaderLine_data()
    {
        QTest::addColumn<Duel>("duel");
        QTest::addColumn<QString>("line");
        // Leaving out the second number gives a duel without a partner, where the line states the
        // user's own points instead of a comparison.
        auto duel = [](qint64 own, std::optional<qint64> other) {
            Duel d;
            d.me = side(u"Mia"_qs, PlayerSlot::a, own);
            if (other)
                d.partner = side(u"Ben"_qs, PlayerSlot::b, *other);
            return d;
        };
        QTest::addRow("alone, 0") << duel(0, {}) << u"Woche: 0 Punkte"_qs;
        QTest::addRow("alone, 1") << duel(1, {}) << u"Woche: 1 Punkt"_qs;
        QTest::addRow("alone, 2") << duel(2, {}) << u"Woche: 2 Punkte"_qs;
        // The number is written without a thousands separator, although the German locale would
        // group it as 12.345.
        QTest::addRow("alone, no grouping") << duel(12345, {}) << u"Woche: 12345 Punkte"_qs;
        QTest::addRow("draw") << duel(10, 10) << u"Gleichstand in der Woche."_qs;
        QTest::addRow("own lead") << duel(8, 5) << u"Du führst die Woche mit 3."_qs;
        QTest::addRow("partner leads") << duel(7, 12) << u"Ben führt die Woche mit 5."_qs;
        // The lead is the difference, also below zero: 1 - (-2) = 3.
        QTest::addRow("negative points") << duel(-2, 1) << u"Ben führt die Woche mit 3."_qs;
    }
    void weekLeaderLine()
    {
        QFETCH(Duel, duel);
        QFETCH(QString, line);
        QCOMPARE(Morvane::weekLeaderLine(duel), line);
    }

    // In these rows a closed or frei card brings the leader line whatever its plan. An editable or
    // locked one brings it only once its plan has items and all are done.
    void eveningLines_data()
    {
        QTest::addColumn<DayCard>("state");
        QTest::addColumn<QStringList>("lines");
        using K = DayCard::Kind;
        const QString leader = u"Du führst die Woche mit 2."_qs;
        const Plan allDone = plan({{"Laufen", true}, {"Lesen", true}});
        const Plan someOpen = plan({{"Laufen", false}, {"Lesen", true}, {"Kochen", false}});
        QTest::addRow("closed, all done") << card(K::closed, allDone) << QStringList{leader};
        // Only the first open item is named: Laufen appears, while Kochen, also open, does not.
        QTest::addRow("closed, first open named")
            << card(K::closed, someOpen) << QStringList{leader, u"Morgen noch offen: Laufen"_qs};
        QTest::addRow("closed, no plan") << card(K::closed) << QStringList{leader};
        QTest::addRow("frei without plan") << card(K::frei) << QStringList{leader};
        QTest::addRow("editable, all done") << card(K::editable, allDone) << QStringList{leader};
        QTest::addRow("locked, all done") << card(K::locked, allDone) << QStringList{leader};
        QTest::addRow("locked, something open") << card(K::locked, someOpen) << QStringList{};
        // A plan without items does not count as all done, though no item in it is open.
        QTest::addRow("editable, empty plan") << card(K::editable, plan({})) << QStringList{};
        QTest::addRow("editable, no plan") << card(K::editable) << QStringList{};
        QTest::addRow("none") << card(K::none) << QStringList{};
        QTest::addRow("hidden") << card(K::hidden, allDone) << QStringList{};
        QTest::addRow("plan") << card(K::plan, allDone) << QStringList{};
    }
    void eveningLines()
    {
        QFETCH(DayCard, state);
        QFETCH(QStringList, lines);
        TodayResponse today;
        today.state = state;
        // 9 against 7 gives the lead of 2 that the leader line in the table expects.
        today.duel.me = side(u"Mia"_qs, PlayerSlot::a, 9);
        today.duel.partner = side(u"Ben"_qs, PlayerSlot::b, 7);
        QCOMPARE(Morvane::eveningLines(today), lines);
    }

    void dayStatus_data()
    {
        QTest::addColumn<std::optional<DayCard>>("card");
        QTest::addColumn<qint64>("today");
        QTest::addColumn<QString>("status");
        using K = DayCard::Kind;
        // A sick day is a frei card with a mark, and the mark wins: the status reads krank, not
        // heute frei.
        DayCard sick = card(K::frei);
        sick.sick = SickMark{};
        // The << of a row checks each value's type against its column at run time, so cards are
        // wrapped in std::optional and numbers written as qint64.
        QTest::addRow("no card") << std::optional<DayCard>() << qint64(0) << u"heute 0"_qs;
        // The 4 points do not show while the card is hidden.
        QTest::addRow("hidden") << std::optional(card(K::hidden)) << qint64(4) << u"erst packen"_qs;
        QTest::addRow("none") << std::optional(card(K::none)) << qint64(0) << u"noch kein Pack"_qs;
        QTest::addRow("sick") << std::optional(sick) << qint64(0) << u"krank"_qs;
        QTest::addRow("frei") << std::optional(card(K::frei)) << qint64(0) << u"heute frei"_qs;
        QTest::addRow("plan, 2 of 3")
            << std::optional(card(K::plan, plan({{"a", true}, {"b", false}, {"c", true}}))) << qint64(2)
            << u"2 von 3"_qs;
        // A missing plan counts as 0 of 0 instead of dropping the status.
        QTest::addRow("editable without plan") << std::optional(card(K::editable)) << qint64(0) << u"0 von 0"_qs;
        QTest::addRow("locked, all done")
            << std::optional(card(K::locked, plan({{"a", true}}))) << qint64(1) << u"1 von 1"_qs;
        QTest::addRow("closed") << std::optional(card(K::closed)) << qint64(5) << u"fertig, heute 5"_qs;
    }
    void dayStatus()
    {
        // From here on card is the fetched value and hides the helper of that name.
        QFETCH(std::optional<DayCard>, card);
        QFETCH(qint64, today);
        QFETCH(QString, status);
        QCOMPARE(DuelBar::dayStatus(card, today), status);
    }

    // Only exactly 1 has a wording without a number; 0 takes the counted form like 3.
    void skipText_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::addRow("once") << qint64(1) << u"ohne Plan gestartet"_qs;
        QTest::addRow("three times") << qint64(3) << u"3-mal ohne Plan gestartet"_qs;
        QTest::addRow("never") << qint64(0) << u"0-mal ohne Plan gestartet"_qs;
    }
    void skipText()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(DuelBar::skipText(n), text);
    }

    // Slot a stands left; the partner counts only with a partner record.
    void sidesAndPartner()
    {
        DuelBar bar;
        bar.duel.me = side(u"Mia"_qs, PlayerSlot::b, 3);
        bar.duel.partner = side(u"Ben"_qs, PlayerSlot::a, 5);
        QCOMPARE(bar.sides().left.name, u"Ben"_qs);
        QCOMPARE(bar.sides().right->name, u"Mia"_qs);
        // The duel already names Ben as partner here, but there is no partner record yet.
        QVERIFY(!bar.isPartnerSide(*bar.duel.partner));

        bar.partner = TodayPartner{};
        // The card holds a plan from the start, yet partnerPlan() withholds it while the kind is
        // hidden. Changing only the kind to closed releases it.
        bar.partner->card = card(DayCard::Kind::hidden, plan({{"a", true}}));
        QVERIFY(bar.isPartnerSide(*bar.duel.partner));
        QVERIFY(!bar.isPartnerSide(bar.duel.me));
        QVERIFY(!bar.partnerPlan());
        bar.partner->card.kind = DayCard::Kind::closed;
        QCOMPARE(bar.partnerPlan(), bar.partner->card.plan);

        // With the partner gone the user stands left even from slot b, and the right side is
        // empty.
        bar.duel.partner.reset();
        QCOMPARE(bar.sides().left.name, u"Mia"_qs);
        QVERIFY(!bar.sides().right);

        QCOMPARE(bar.streakDays(bar.duel.me), 0);
        // The first number is the user's and the second the partner's, whatever their slots: Mia
        // is in slot b and still gets 4.
        bar.streak = Score{4, 2};
        QCOMPARE(bar.streakDays(bar.duel.me), 4);
        QCOMPARE(bar.streakDays(side(u"Ben"_qs, PlayerSlot::a, 0)), 2);
    }

    // The visible form uses short day names and full stops. The spoken one uses full day names, a
    // comma after the sick notice and no full stop at the end.
    void unscoredLine_data()
    {
        QTest::addColumn<UnscoredDays>("unscored");
        QTest::addColumn<bool>("withPartner");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("spoken");
        auto days = [](QStringList keys, bool today, bool partnerSick) {
            UnscoredDays u;
            u.days = keys;
            u.today = today;
            u.partnerSick = partnerSick;
            return u;
        };
        // 2026-12-14 is a Monday.
        QTest::addRow("two days")
            << days({u"2026-12-14"_qs, u"2026-12-15"_qs}, false, false) << true
            << u"Ohne Wertung diese Woche: Mo, Di."_qs << u"Ohne Wertung diese Woche: Montag, Dienstag"_qs;
        // A single day that is today reads Heute. With three days, as in the next row, the days
        // are listed by name even though today is among them.
        QTest::addRow("partner sick today")
            << days({u"2026-12-20"_qs}, true, true) << true << u"Ben ist krank. Heute zählt im Duell nicht."_qs
            << u"Ben ist krank, Heute zählt im Duell nicht"_qs;
        QTest::addRow("partner sick three days")
            << days({u"2026-12-14"_qs, u"2026-12-15"_qs, u"2026-12-16"_qs}, true, true) << true
            << u"Ben ist krank. Mo, Di und Mi zählen im Duell nicht."_qs
            << u"Ben ist krank, Montag, Dienstag und Mittwoch zählen im Duell nicht"_qs;
        QTest::addRow("no partner side")
            << days({u"2026-12-19"_qs}, false, true) << false
            << u"Dein Partner ist krank. Sa zählen im Duell nicht."_qs
            << u"Dein Partner ist krank, Samstag zählen im Duell nicht"_qs;
        // A key that names no day is shown as it stands, and the valid key beside it still becomes
        // a day name.
        QTest::addRow("key that names no day")
            << days({u"2026-02-30"_qs, u"2026-12-13"_qs}, false, false) << true
            << u"Ohne Wertung diese Woche: 2026-02-30, So."_qs << u"Ohne Wertung diese Woche: 2026-02-30, Sonntag"_qs;
        // Without days there is no line, even with both flags set.
        QTest::addRow("no days") << days({}, true, true) << true << QString() << QString();
    }
    void unscoredLine()
    {
        QFETCH(UnscoredDays, unscored);
        QFETCH(bool, withPartner);
        QFETCH(QString, visible);
        QFETCH(QString, spoken);
        DuelBar bar;
        bar.duel.me = side(u"Mia"_qs, PlayerSlot::a, 0);
        if (withPartner)
            bar.duel.partner = side(u"Ben"_qs, PlayerSlot::b, 0);
        QVERIFY(!bar.unscoredLine(false));
        bar.duel.unscored = unscored;
        QCOMPARE(bar.unscoredLine(false).value_or(QString()), visible);
        QCOMPARE(bar.unscoredLine(true).value_or(QString()), spoken);
        // value_or() makes a missing line and an empty one look alike in the comparisons above, so
        // this tells them apart: where no text is expected, there must be no value.
        QCOMPARE(bar.unscoredLine(false).has_value(), !visible.isEmpty());
    }

    void summary_data()
    {
        QTest::addColumn<DuelBar>("bar");
        QTest::addColumn<QString>("summary");
        using K = DayCard::Kind;

        // The base that three of the rows below copy and alter. At 10 to 10 nobody is named as
        // leading, and without a partner record Ben's part falls back to his points today.
        DuelBar two;
        two.duel.me = side(u"Mia"_qs, PlayerSlot::a, 10, 2);
        two.duel.partner = side(u"Ben"_qs, PlayerSlot::b, 10, 3);
        two.me = card(K::plan, plan({{"a", true}, {"b", false}}));
        QTest::addRow("draw, no partner record")
            << two << u"Woche: Mia 10, Ben 10. Mia, 1 von 2. Ben heute 3"_qs;

        // The scores follow the slots, so Ben comes first, but the user's own status still
        // precedes the partner's.
        DuelBar slotB = two;
        slotB.duel.me.slot = PlayerSlot::b;
        slotB.duel.me.week = 4;
        slotB.duel.partner->slot = PlayerSlot::a;
        slotB.partner = TodayPartner{};
        slotB.partner->card = card(K::hidden);
        QTest::addRow("user in slot b")
            << slotB << u"Woche: Ben 10, Mia 4, Ben führt. Mia, 1 von 2. Ben, erst packen"_qs;

        // Once the partner's plan can be shown, the summary leaves out his status; only Mia's 1
        // von 2 remains.
        DuelBar shownPlan = two;
        shownPlan.duel.me.week = 12;
        shownPlan.partner = TodayPartner{};
        shownPlan.partner->card = card(K::plan, plan({{"x", true}}));
        QTest::addRow("partner plan shown")
            << shownPlan << u"Woche: Mia 12, Ben 10, Mia führt. Mia, 1 von 2"_qs;

        // Without a partner the week carries no name and no leader, and today's points follow it
        // directly. A streak of 1 takes the singular Tag.
        DuelBar alone;
        alone.duel.me = side(u"Mia"_qs, PlayerSlot::a, 7, 2);
        alone.me = card(K::closed);
        alone.streak = Score{1, 0};
        QTest::addRow("alone") << alone << u"Woche 7, heute 2. Mia Serie von 1 Tag"_qs;

        // Fixes the order of the parts. Mia's streak of 0 is left out while Ben's 5 is read, the
        // unscored days come in their spoken form, and the full stop that partnerAllDoneLine
        // brings along is not doubled.
        DuelBar full = two;
        full.duel.me.slot = PlayerSlot::b;
        full.duel.partner->slot = PlayerSlot::a;
        full.duel.partner->skips = 1;
        full.duel.dayOff = true;
        full.duel.unscored = UnscoredDays{{u"2026-12-14"_qs}, false, false, false};
        full.streak = Score{0, 5};
        full.cheer = true;
        full.partnerAllDoneLine = u"Ben hat alle drei geschafft."_qs;
        QTest::addRow("every part")
            << full
            << u"Woche: Ben 10, Mia 10. Mia, 1 von 2. Ben heute 3. Ben Serie von 5 Tagen. Volltreffer. "
               "Ben hat alle drei geschafft. Ohne Wertung diese Woche: Montag. Ben ist ohne Plan gestartet. "
               "Heute Feiertag, gemeinsam frei"_qs;
    }
    void summary()
    {
        QFETCH(DuelBar, bar);
        QFETCH(QString, summary);
        QCOMPARE(bar.summary(), summary);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestTexts)
#include "tst_Texts.moc"
