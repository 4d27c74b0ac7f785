/*
 * Checks the rules that decide which steps a pack shows, in what order, where to move from each,
 * and which texts and footer rows go with them. Most tests come in pairs: a function ending in
 * _data fills a table of rows, and QTest runs the function of the same name once per row, reading
 * the columns with QFETCH. The helpers in the anonymous namespace build a day from letters and a
 * draft from titles, so a row can stay short. Steps usually go through PackSteps::steps() first,
 * and the rule under test then works on that list. The tests share no fixture object, but
 * greeting() changes the time zone of the whole process.
 */
#include "Morvane/PackFlow/PackStep.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace Morvane;

// QTest keeps the cells of a data table by meta-type, so a step and a list of steps have to be
// known there before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(Morvane::PackStep)
Q_DECLARE_METATYPE(QList<Morvane::PackStep>)

namespace {

using S = PackStep;

// A proposal has no title of its own, so the middle member stays empty. The last member is the
// name that the titles insert, as in "Wünschst du dir etwas von Jonas?".
WeekQuestion propose() { return {WeekQuestion::Kind::propose, std::nullopt, u"Jonas"_s}; }
WeekQuestion answer() { return {WeekQuestion::Kind::answer, u"Kochen"_s, u"Jonas"_s}; }

// A day whose catch-up and week questions are named by letters: c catch-up, s/h/w stake, shared
// and wish as proposals.
TodayResponse day(QStringView parts)
{
    // The order of the letters does not matter, and a letter outside c, s, h and w is ignored. The
    // empty string gives a day that has only the name Lena, which the greeting needs.
    TodayResponse d;
    d.me.name = u"Lena"_s;
    if (parts.contains(u'c'))
        d.catchUp = CatchUp{};
    // The week setup is assigned only if at least one of its questions exists. Day "c" therefore
    // leaves weekSetup unset instead of holding an empty setup.
    if (parts.contains(u's') || parts.contains(u'h') || parts.contains(u'w')) {
        WeekSetup setup;
        if (parts.contains(u's'))
            setup.stake = propose();
        if (parts.contains(u'h'))
            setup.shared = propose();
        if (parts.contains(u'w'))
            setup.wish = propose();
        d.weekSetup = setup;
    }
    return d;
}

// The part that ends every step list expected here, whether or not there is a day.
QList<PackStep> mainsAndSummary() { return {S::mainStep(0), S::mainStep(1), S::mainStep(2), S::summaryStep()}; }

// Sets only the three titles. Keep, smaller piece and week answers stay at their defaults until a
// test touches them.
PlanDraft draftOf(QStringList mains)
{
    PlanDraft draft;
    draft.mains = std::move(mains);
    return draft;
}

} // namespace

// The step rules, the headings and the footer rows, without any view.
class TestPackSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepList_data()
    {
        QTest::addColumn<std::optional<TodayResponse>>("day");
        QTest::addColumn<QList<PackStep>>("expected");
        // Without a day there is nothing to catch up on and no week question, yet the pack can
        // still be filled in: three mains and the summary remain.
        QTest::addRow("no day") << std::optional<TodayResponse>() << mainsAndSummary();
        // Pins the full order: catch-up, then stake, shared and wish, then the mains, then the
        // summary.
        QTest::addRow("everything") << std::optional(day(u"cshw"))
                                    << QList<PackStep>{S::catchUpStep(), S::weekStep(WeekKind::stake),
                                                       S::weekStep(WeekKind::shared), S::weekStep(WeekKind::wish),
                                                       S::mainStep(0), S::mainStep(1), S::mainStep(2), S::summaryStep()};
        QTest::addRow("wish only") << std::optional(day(u"w"))
                                   << QList<PackStep>{S::weekStep(WeekKind::wish), S::mainStep(0), S::mainStep(1),
                                                      S::mainStep(2), S::summaryStep()};
        // A catch-up without items still has its step.
        QTest::addRow("empty catch-up") << std::optional(day(u"c"))
                                        << QList<PackStep>{S::catchUpStep(), S::mainStep(0), S::mainStep(1),
                                                           S::mainStep(2), S::summaryStep()};
    }
    void stepList()
    {
        QFETCH(std::optional<TodayResponse>, day);
        QFETCH(QList<PackStep>, expected);
        QCOMPARE(PackSteps::steps(day), expected);
    }

    void firstIncompleteStep_data()
    {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<QString>("touch"); // k kept title, p smaller piece, s stake answered "none"
        QTest::addColumn<PackStep>("expected");
        const QStringList empty{QString(), QString(), QString()};
        // An untouched draft starts at the head of the list, here the catch-up, even though the
        // stake is open too.
        QTest::addRow("fresh with catch-up") << u"cs"_s << empty << QString() << S::catchUpStep();
        // One space plays two parts. It counts as a touch, so the catch-up is passed over, but it
        // does not fill the slot, so main 0 is still the first incomplete step.
        QTest::addRow("a space is a touch") << u"c"_s << QStringList{u" "_s, QString(), QString()} << QString()
                                            << S::mainStep(0);
        QTest::addRow("kept title is a touch") << u"c"_s << empty << u"k"_s << S::mainStep(0);
        QTest::addRow("smaller piece is a touch") << u"c"_s << empty << u"p"_s << S::mainStep(0);
        // Answering the stake with "none" is both a touch and a complete answer. Catch-up and
        // stake are passed over, and the first empty main is next.
        QTest::addRow("week answer is a touch") << u"cs"_s << empty << u"s"_s << S::mainStep(0);
        // The title "a" is the touch that passes the catch-up. The unanswered stake then wins over
        // the empty mains 1 and 2 because it stands earlier in the list.
        QTest::addRow("open stake first") << u"cs"_s << QStringList{u"a"_s, QString(), QString()} << QString()
                                          << S::weekStep(WeekKind::stake);
        // A tab alone leaves main 1 incomplete, although main 2 is already filled. The search
        // stops at the first gap, not after the last entry.
        QTest::addRow("second main empty") << u""_s << QStringList{u"a"_s, u"\t"_s, u"c"_s} << QString() << S::mainStep(1);
        QTest::addRow("all done") << u"cs"_s << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"s"_s << S::summaryStep();
    }
    void firstIncompleteStep()
    {
        QFETCH(QString, parts);
        QFETCH(QStringList, mains);
        QFETCH(QString, touch);
        QFETCH(PackStep, expected);
        const TodayResponse d = day(parts);
        PlanDraft draft = draftOf(mains);
        if (touch.contains(u'k'))
            draft.keep = {u"Laufen"_s};
        if (touch.contains(u'p'))
            draft.smallerPiece = {1};
        // The choice "none" with an empty text still puts an entry into the week map, so the
        // question counts as answered.
        if (touch.contains(u's'))
            draft.week[WeekKind::stake] = WeekAnswerDraft{WeekAnswerDraft::Choice::none, QString()};
        QCOMPARE(PackSteps::firstIncompleteStep(PackSteps::steps(d), draft, d.weekSetup), expected);
        // With no steps to search, the result falls back to the summary, whatever the draft holds.
        QCOMPARE(PackSteps::firstIncompleteStep({}, draft, d.weekSetup), S::summaryStep());
    }

    void nextStepSkipsAnsweredWeekQuestions()
    {
        // The list is stake, shared, wish, main 0 to 2, summary. The third argument of nextStep
        // names the week questions that are still open.
        const QList<PackStep> list = PackSteps::steps(day(u"shw"));
        // Shared is not among the open kinds, so the move from stake jumps over it to wish. With
        // no open kind at all, as in the next check, it lands on main 0.
        QCOMPARE(PackSteps::nextStep(S::weekStep(WeekKind::stake), list, {WeekKind::wish}), S::weekStep(WeekKind::wish));
        QCOMPARE(PackSteps::nextStep(S::weekStep(WeekKind::stake), list, {}), S::mainStep(0));
        // A main step comes back unchanged: here nextStep does not advance to main 2. Use
        // followingStep for the plain neighbour in the list.
        QCOMPARE(PackSteps::nextStep(S::mainStep(1), list, {}), S::mainStep(1));
        QCOMPARE(PackSteps::nextStep(S::catchUpStep(), list, {}), S::catchUpStep()); // not in the list
    }

    void previousStep_data()
    {
        QTest::addColumn<PackStep>("current");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<std::optional<PackStep>>("expected");
        // Going back from the summary leads to the first blank main, so the gap can be filled. In
        // a, blank, c that is main 1; with no gap it is main 2, the direct neighbour.
        QTest::addRow("summary, second empty") << S::summaryStep() << QStringList{u"a"_s, u" "_s, u"c"_s}
                                               << std::optional(S::mainStep(1));
        QTest::addRow("summary, all filled") << S::summaryStep() << QStringList{u"a"_s, u"b"_s, u"c"_s}
                                             << std::optional(S::mainStep(2));
        // The list used below is catch-up, wish, main 0 to 2, summary, so the neighbour before
        // main 0 is the wish. The titles play no part here and may be an empty list.
        QTest::addRow("main 0 after week") << S::mainStep(0) << QStringList{} << std::optional(S::weekStep(WeekKind::wish));
        // Both the first step and a step that the list lacks have no previous step, so the result
        // is empty in either case.
        QTest::addRow("first of the list") << S::catchUpStep() << QStringList{} << std::optional<PackStep>();
        QTest::addRow("not in the list") << S::weekStep(WeekKind::stake) << QStringList{} << std::optional<PackStep>();
    }
    void previousStep()
    {
        QFETCH(PackStep, current);
        QFETCH(QStringList, mains);
        QFETCH(std::optional<PackStep>, expected);
        QCOMPARE(PackSteps::previousStep(current, PackSteps::steps(day(u"cw")), mains), expected);
    }

    void nearestStep_data()
    {
        QTest::addColumn<PackStep>("current");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<PackStep>("expected");
        // The current step is gone from a refreshed list. The replacement is the first remaining
        // step that comes later in the fixed order: after shared that is wish, and the stake
        // before it is not considered.
        QTest::addRow("vanished shared, wish left") << S::weekStep(WeekKind::shared) << u"sw"_s << S::weekStep(WeekKind::wish);
        QTest::addRow("vanished shared, none later") << S::weekStep(WeekKind::shared) << u"s"_s << S::mainStep(0);
        QTest::addRow("vanished catch-up") << S::catchUpStep() << u"h"_s << S::weekStep(WeekKind::shared);
        QTest::addRow("vanished catch-up, no week") << S::catchUpStep() << u""_s << S::mainStep(0);
        // A step that is still in the list is kept, however many steps stand before it.
        QTest::addRow("main stays") << S::mainStep(1) << u"cshw"_s << S::mainStep(1);
        // Catch-up and stake are both available, but they come before wish, so the result is main
        // 0.
        QTest::addRow("vanished wish never goes back") << S::weekStep(WeekKind::wish) << u"cs"_s << S::mainStep(0);
    }
    void nearestStep()
    {
        QFETCH(PackStep, current);
        QFETCH(QString, parts);
        QFETCH(PackStep, expected);
        QCOMPARE(PackSteps::nearestStep(current, PackSteps::steps(day(parts))), expected);
    }

    void followingStep()
    {
        // followingStep takes the next entry without asking what is answered: after stake comes
        // shared, where nextStep may jump over it.
        const QList<PackStep> list = PackSteps::steps(day(u"shw"));
        QCOMPARE(PackSteps::followingStep(S::weekStep(WeekKind::stake), list), S::weekStep(WeekKind::shared));
        QCOMPARE(PackSteps::followingStep(S::weekStep(WeekKind::wish), list), S::mainStep(0));
        QCOMPARE(PackSteps::followingStep(S::mainStep(2), list), S::summaryStep());
        // The summary is the end and follows itself. A step missing from the list also leads to
        // the summary, whereas nextStep returns such a step unchanged.
        QCOMPARE(PackSteps::followingStep(S::summaryStep(), list), S::summaryStep());
        QCOMPARE(PackSteps::followingStep(S::catchUpStep(), list), S::summaryStep());
    }

    void weekQuestionTitle_data()
    {
        // The kind travels through the table as an int and is cast back to WeekKind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::optional<WeekQuestion>>("question");
        QTest::addColumn<QString>("expected");
        // Without a question the title is a neutral one that names neither the kind nor the
        // partner.
        QTest::addRow("none") << int(WeekKind::shared) << std::optional<WeekQuestion>() << u"Noch etwas für diese Woche?"_s;
        QTest::addRow("stake propose") << int(WeekKind::stake) << std::optional(propose()) << u"Spielt ihr diese Woche um etwas?"_s;
        // For stake and shared, an answer names the partner who made the suggestion, while a
        // proposal asks without a name.
        QTest::addRow("stake answer") << int(WeekKind::stake) << std::optional(answer()) << u"Jonas schlägt einen Einsatz vor."_s;
        QTest::addRow("shared propose") << int(WeekKind::shared) << std::optional(propose())
                                        << u"Macht ihr diese Woche etwas zusammen?"_s;
        QTest::addRow("shared answer") << int(WeekKind::shared) << std::optional(answer())
                                       << u"Jonas schlägt einen gemeinsamen Task vor."_s;
        // The wish has the partner's name in a proposal too: headings() expects the same sentence
        // for day "w".
        QTest::addRow("wish answer") << int(WeekKind::wish) << std::optional(answer()) << u"Wünschst du dir etwas von Jonas?"_s;
    }
    void weekQuestionTitle()
    {
        QFETCH(int, kind);
        QFETCH(std::optional<WeekQuestion>, question);
        QFETCH(QString, expected);
        QCOMPARE(PackSteps::weekQuestionTitle(WeekKind(kind), question), expected);
    }

    void enteredTitle()
    {
        const QStringList mains{u"  "_s, u" Laufen "_s, QString()};
        // Blank text counts as no title and gives an empty optional. A real title is returned as
        // typed, with its outer spaces, so callers must not expect it trimmed.
        QCOMPARE(PackSteps::enteredTitle(S::mainStep(0), mains), std::nullopt);
        QCOMPARE(PackSteps::enteredTitle(S::mainStep(1), mains), std::optional(u" Laufen "_s));
        // A step other than a main has no slot to read, so it has no title either.
        QCOMPARE(PackSteps::enteredTitle(S::summaryStep(), mains), std::nullopt);
    }

    void partnerRevealItems_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("partner");
        QTest::addColumn<QStringList>("expected");
        // Plan and closed reveal the items; frei and locked reveal none. The test gives the card
        // the same plan in all four cases, so the kind alone makes the difference.
        QTest::addRow("plan") << int(DayCard::Kind::plan) << true << QStringList{u"Laufen"_s, u" "_s};
        QTest::addRow("closed") << int(DayCard::Kind::closed) << true << QStringList{u"Laufen"_s, u" "_s};
        QTest::addRow("frei") << int(DayCard::Kind::frei) << true << QStringList{};
        QTest::addRow("locked") << int(DayCard::Kind::locked) << true << QStringList{};
        QTest::addRow("no partner") << int(DayCard::Kind::plan) << false << QStringList{};
    }
    void partnerRevealItems()
    {
        QFETCH(int, kind);
        QFETCH(bool, partner);
        QFETCH(QStringList, expected);
        TodayResponse d = day(u"");
        if (partner) {
            TodayPartner p;
            p.card.kind = DayCard::Kind(kind);
            Plan plan;
            // The item with an empty title is dropped, but the one holding a single space stays.
            // This filter tests for empty, not for blank, unlike enteredTitle.
            plan.items = {PlanItem{.id = 1, .title = u"Laufen"_s}, PlanItem{.id = 2, .title = QString()},
                          PlanItem{.id = 3, .title = u" "_s}};
            p.card.plan = plan;
            d.partner = p;
        }
        QStringList titles;
        for (const PlanItem &item : PackSteps::partnerRevealItems(d))
            titles.append(item.title);
        QCOMPARE(titles, expected);
        QVERIFY(PackSteps::partnerRevealItems(std::nullopt).isEmpty());
    }

    // The greeting follows Berlin's clock, whatever the local zone.
    void greeting_data()
    {
        QTest::addColumn<QTime>("berlin");
        QTest::addColumn<QString>("expected");
        // The times sit on both sides of each limit: "Moin" starts at 04:00 sharp and ends just
        // before 11:00.
        QTest::addRow("03:59") << QTime(3, 59) << u"Hallo"_s;
        QTest::addRow("04:00") << QTime(4, 0) << u"Moin"_s;
        QTest::addRow("10:59") << QTime(10, 59) << u"Moin"_s;
        QTest::addRow("11:00") << QTime(11, 0) << u"Hallo"_s;
    }
    void greeting()
    {
        QFETCH(QTime, berlin);
        QFETCH(QString, expected);
        // Has to be set before toLocalTime() below. In July Los Angeles is nine hours behind
        // Berlin, so 04:00 in Berlin is 19:00 on the day before there, and a rule reading the
        // local hour would answer "Hallo". The variable stays set for the rest of the process.
        qputenv("TZ", "America/Los_Angeles");
        const QDateTime instant(QDate(2026, 7, 14), berlin, QTimeZone("Europe/Berlin"));
        // The same instant is passed once in local time and once, in heading, in Berlin time. Both
        // must give the same greeting.
        QCOMPARE(PackSteps::greeting(instant.toLocalTime()), expected);
        QCOMPARE(PackSteps::heading(S::mainStep(0), day(u""), instant),
                 expected + u" Lena. Was ist heute das Wichtigste?"_s);
        // Without a day the name is empty, and the space in front of it stays.
        QCOMPARE(PackSteps::heading(S::mainStep(0), std::nullopt, instant), expected + u" . Was ist heute das Wichtigste?"_s);
    }

    void headings()
    {
        // Any time will do, because the headings checked here carry no greeting; that belongs to
        // main 0.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QCOMPARE(PackSteps::heading(S::mainStep(1), std::nullopt, now), u"Und danach?"_s);
        QCOMPARE(PackSteps::heading(S::mainStep(2), std::nullopt, now), u"Und als Drittes?"_s);
        QCOMPARE(PackSteps::heading(S::catchUpStep(), std::nullopt, now), u"Wie lief gestern?"_s);
        QCOMPARE(PackSteps::heading(S::summaryStep(), std::nullopt, now), u"Dein Pack"_s);
        // The heading of a week step comes from the day's own question. Without a day there is no
        // question, and the neutral title takes its place.
        QCOMPARE(PackSteps::heading(S::weekStep(WeekKind::wish), day(u"w"), now), u"Wünschst du dir etwas von Jonas?"_s);
        QCOMPARE(PackSteps::heading(S::weekStep(WeekKind::wish), std::nullopt, now), u"Noch etwas für diese Woche?"_s);
    }

    void headingAccessibilityLabel()
    {
        // Five steps: catch-up, main 0 to 2, summary. Main 1 has index 2 and is counted from one,
        // hence "Schritt 3 von 5".
        const QList<PackStep> list = PackSteps::steps(day(u"c"));
        QCOMPARE(PackSteps::headingAccessibilityLabel(u"Und danach?"_s, S::mainStep(1), list), u"Und danach? Schritt 3 von 5"_s);
        // A step that the list lacks is read out as step 1, so the label never shows a zero.
        QCOMPARE(PackSteps::headingAccessibilityLabel(u"X"_s, S::weekStep(WeekKind::wish), list), u"X Schritt 1 von 5"_s);
    }

    void footerRows_data()
    {
        QTest::addColumn<PackStep>("step");
        QTest::addColumn<bool>("canSkipWeek");
        QTest::addColumn<bool>("frei");
        QTest::addColumn<bool>("sick");
        QTest::addColumn<bool>("sickDays");
        QTest::addColumn<QString>("rows"); // w skip week, o only today, f frei, k sick
        // A week step offers only the skip row, and only if there is something to skip. The frei
        // and sick flags have no effect on it.
        QTest::addRow("week, skippable") << S::weekStep(WeekKind::stake) << true << true << true << true << u"w"_s;
        QTest::addRow("week, nothing to skip") << S::weekStep(WeekKind::shared) << false << true << true << true << u""_s;
        // Main 1 and main 2 offer "only today" whatever the flags say; the next row has them all
        // off.
        QTest::addRow("main 1") << S::mainStep(1) << true << true << true << true << u"o"_s;
        QTest::addRow("main 2") << S::mainStep(2) << false << false << false << false << u"o"_s;
        // The sick row needs three things at once: sick, frei and sick days in the day's options.
        // Taking away the sick days leaves "f", and taking away frei leaves nothing, even with
        // sick still on.
        QTest::addRow("main 0, composer") << S::mainStep(0) << true << true << true << true << u"fk"_s;
        QTest::addRow("main 0, no sick days") << S::mainStep(0) << true << true << true << false << u"f"_s;
        QTest::addRow("main 0, sick without frei") << S::mainStep(0) << true << false << true << true << u""_s;
        QTest::addRow("main 0, guard") << S::mainStep(0) << true << false << false << true << u""_s;
        QTest::addRow("catch-up") << S::catchUpStep() << true << true << true << true << u""_s;
        QTest::addRow("summary") << S::summaryStep() << true << true << true << true << u""_s;
    }
    void footerRows()
    {
        QFETCH(PackStep, step);
        QFETCH(bool, canSkipWeek);
        QFETCH(bool, frei);
        QFETCH(bool, sick);
        QFETCH(bool, sickDays);
        QFETCH(QString, rows);
        TodayResponse d = day(u"");
        // One date in sickOptions is enough to count as having sick days. Otherwise the field
        // keeps its default.
        if (sickDays)
            d.sickOptions = QStringList{u"2026-07-14"_s};
        // The flags are filled by position, in the order of the letters w, o, f, k, so reordering
        // the members of FooterRows would change what a row expects.
        const PackSteps::FooterRows expected{rows.contains(u'w'), rows.contains(u'o'), rows.contains(u'f'), rows.contains(u'k')};
        QCOMPARE(PackSteps::footerRows(step, canSkipWeek, frei, sick, d), expected);
        // Without a day there are no sick days.
        QVERIFY(!PackSteps::footerRows(step, canSkipWeek, frei, sick, std::nullopt).sick);
    }

    void footerVisibility_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("field");
        QTest::addColumn<bool>("week");
        QTest::addColumn<bool>("visible");
        // In the compact layout the footer gives way while either kind of field is in use. In the
        // wide layout it stays, even with both.
        QTest::addRow("compact idle") << false << false << false << true;
        QTest::addRow("compact typing") << false << true << false << false;
        QTest::addRow("compact week field") << false << false << true << false;
        QTest::addRow("wide typing") << true << true << true << true;
    }
    void footerVisibility()
    {
        QFETCH(bool, wide);
        QFETCH(bool, field);
        QFETCH(bool, week);
        QFETCH(bool, visible);
        QCOMPARE(PackSteps::footerVisible(wide, field, week), visible);
    }

    void slotEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("continues");
        // Text without a line break keeps its outer spaces, so a space typed between two words is
        // not lost while typing.
        QTest::addRow("plain") << u" Laufen "_s << u" Laufen "_s << false;
        // A line break means the entry is finished: it becomes a space, the text is trimmed, and
        // continues is set. That is why "\tLaufen \n" is stored as "Laufen".
        QTest::addRow("pasted two lines") << u"Laufen\ngehen"_s << u"Laufen gehen"_s << true;
        QTest::addRow("return typed") << u"\tLaufen \n"_s << u"Laufen"_s << true;
        // Carriage return and line feed count as one break and give one space, not two.
        QTest::addRow("windows break") << u"a\r\nb"_s << u"a b"_s << true;
        QTest::addRow("tab typed") << u"Laufen\t"_s << u"Laufen "_s << false;
        // Tabs turn into spaces one for one, so two tabs leave two spaces, and a tab alone does
        // not continue.
        QTest::addRow("tabs pasted") << u"a\tb\t\tc"_s << u"a b  c"_s << false;
    }
    void slotEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, continues);
        const PackSteps::SlotEdit edit = PackSteps::slotEdit(typed);
        QCOMPARE(edit.text, stored);
        QCOMPARE(edit.continues, continues);
    }

    void keysRoundTrip()
    {
        // This day yields each kind of step, with all three week kinds and all three mains, so
        // every key form is read back.
        for (const PackStep &step : PackSteps::steps(day(u"cshw")))
            QCOMPARE(PackStep::fromKey(step.key()), std::optional(step));
        // The mains run from 0 to 2. An index beyond that, or an unknown week name, gives an empty
        // optional instead of a step.
        QCOMPARE(PackStep::fromKey(u"main:3"), std::nullopt);
        QCOMPARE(PackStep::fromKey(u"week:sun"), std::nullopt);
        // Payloads of other cases do not count.
        QCOMPARE((PackStep{PackStep::Kind::summary, 2, WeekKind::wish}), PackStep::summaryStep());
    }
};

// No window is needed, so the tests run on a core application without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPackSteps)
#include "tst_PackSteps.moc"
