// The plan form's rules: which suggestions a page width shows, the picker's texts, the stuck
// hint, the fields' texts, where an open answer is pointed at, and the small views' words
// (stale row, duel line, shake).

#include "Morvane/Planning/DuelLineRules.h"
#include "Morvane/Planning/PlanFormRules.h"
#include "Morvane/Planning/PlanFormState.h"
#include "Morvane/Planning/PlanningQml.h"
#include "Morvane/Planning/StaleDecisionTexts.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using WidthClass = Brand::Layout::WidthClass;
using Source = Suggestion::Source;

namespace {

// "l" leftover, "f" first step, "r" reminder, "t" task service, "x" later reminder.
QList<Suggestion> suggestions(const QString &sources)
{
    // Titles are the letter plus its position in the input: "lxf" gives l0, x1, f2. Expected lists
    // therefore show by the gaps in their numbers which entries were dropped, and repeated letters
    // still give distinct titles.
    QList<Suggestion> list;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QChar c = sources[i];
        // Any letter other than l, f, r and t falls through to a later reminder, so a mistyped
        // letter fails no check here.
        const Source s = c == u'l'   ? Source::leftover
                         : c == u'f' ? Source::firstStep
                         : c == u'r' ? Source::reminder
                         : c == u't' ? Source::tembro
                                     : Source::laterReminder;
        list.append({QString(c) + QString::number(i), s, u"Grund"_s});
    }
    return list;
}

QStringList titles(const QList<Suggestion> &list)
{
    QStringList result;
    for (const Suggestion &s : list)
        result.append(s.title);
    return result;
}

// The draft of the open-answer cases: a stale title in the second field, `weekChoice` (or none)
// for the target's week kind.
PlanDraft openDraft(const PlanTarget &target, const QVariant &weekChoice)
{
    PlanDraft draft;
    // The two leading spaces are deliberate: the stale case expects them unchanged in its message.
    // The fields around it stay empty.
    draft.mains = {QString(), u"  Steuer"_s, QString()};
    // An invalid variant leaves the week map without an entry, which is a different state from an
    // entry with a choice. The inserted answer has an empty text, so the choice `set` means
    // proposing without saying what.
    if (weekChoice.isValid())
        draft.week.insert(target.week, {WeekAnswerDraft::Choice(weekChoice.toInt()), QString()});
    return draft;
}

DuelSide side(const QString &name, PlayerSlot slot, qint64 today, qint64 week)
{
    DuelSide s;
    s.name = name;
    s.slot = slot;
    s.today = today;
    s.week = week;
    return s;
}

} // namespace

// The slots call rule functions with plain values and need neither window nor QML engine;
// countShake() alone builds a PlanFormState, since counting needs an object. Enums travel through
// the tables as int and are cast back in the test. Where a rule may return nothing, the number
// columns write -1 for it, because 0 is a real field.
class TestPlanFormRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesByWidth_data()
    {
        QTest::addColumn<QString>("sources");
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("shortcuts");

        // 9 suggestions, 3 of them later reminders: the first 5 of the other 6.
        QTest::addRow("compact, 9 with 3 later") << u"lxfrxtxrl"_s << int(WidthClass::Compact)
                                                << QStringList{u"l0"_s, u"f2"_s, u"r3"_s, u"t5"_s, u"r7"_s}
                                                << QStringList{u"l0"_s, u"f2"_s, u"r3"_s};
        // No later reminders here, so all seven qualify and the medium limit of six cuts off t6.
        // The compact limit in the row above is five.
        QTest::addRow("medium, 7 none later") << u"llfrrtt"_s << int(WidthClass::Medium)
                                             << QStringList{u"l0"_s, u"l1"_s, u"f2"_s, u"r3"_s, u"r4"_s, u"t5"_s}
                                             << QStringList{u"l0"_s, u"l1"_s, u"f2"_s};
        // Below the limit everything is shown, in the order given; the shortcuts still stop at
        // three.
        QTest::addRow("medium, 5") << u"lfrtt"_s << int(WidthClass::Medium)
                                  << QStringList{u"l0"_s, u"f1"_s, u"r2"_s, u"t3"_s, u"t4"_s}
                                  << QStringList{u"l0"_s, u"f1"_s, u"r2"_s};
        // Later reminders do not move up when nothing else is there: the tiles stay empty, and so
        // do the shortcuts.
        QTest::addRow("only later reminders") << u"xx"_s << int(WidthClass::Compact) << QStringList() << QStringList();
        // Wide pages list everything in the panel; the shortcuts take its first rows.
        QTest::addRow("wide") << u"xlr"_s << int(WidthClass::Wide) << QStringList()
                              << QStringList{u"x0"_s, u"l1"_s, u"r2"_s};
    }
    void tilesByWidth()
    {
        QFETCH(QString, sources);
        QFETCH(int, widthClass);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, shortcuts);
        const QList<Suggestion> list = suggestions(sources);
        QCOMPARE(titles(PlanFormRules::tiles(list, WidthClass(widthClass))), tiles);
        // On compact and medium pages the expected shortcuts are the first three tiles, so a later
        // reminder gets none there; on wide pages x0 does get one. Both list parameters receive
        // the same list.
        QCOMPARE(titles(PlanFormRules::shortcutTargets(list, list, WidthClass(widthClass))), shortcuts);
    }

    void pickerTexts()
    {
        QCOMPARE(PlanFormRules::allButtonText(9), u"Alle 9"_s);
        // The number is written without a thousands separator, where German formatting would give
        // 1.234.
        QCOMPARE(PlanFormRules::allButtonText(1234), u"Alle 1234"_s);
        QCOMPARE(PlanFormRules::pickerTitle(WidthClass::Compact), u"Vorschläge"_s);
        QCOMPARE(PlanFormRules::pickerTitle(WidthClass::Medium), u"Alle Todos"_s);
        // Two different empty states: with nothing to offer the text invites typing, with three
        // entries and none left it reports a failed search. As soon as one row is left there is no
        // text at all, rather than an empty one.
        QCOMPARE(PlanFormRules::panelEmptyText(0, 0), u"Heute steht nichts an. Tippe dein Pack einfach ein."_s);
        QCOMPARE(PlanFormRules::panelEmptyText(3, 0), u"Nichts gefunden."_s);
        QCOMPARE(PlanFormRules::panelEmptyText(3, 1), std::nullopt);
    }

    void stuckHint_data()
    {
        QTest::addColumn<QString>("sources");
        QTest::addColumn<bool>("hasHint");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<bool>("shown");

        const QStringList empty{QString(), QString(), QString()};
        QTest::addRow("leftover and hint") << u"lr"_s << true << empty << true;
        // A first step and a reminder do not count as leftovers, so the hint has nothing to refer
        // to.
        QTest::addRow("no leftover") << u"fr"_s << true << empty << false;
        QTest::addRow("no hint") << u"lr"_s << false << empty << false;
        // White space around a planned title is dropped for this comparison, the line break
        // included.
        QTest::addRow("planned, white space ignored")
            << u"l"_s << true << QStringList{QString(), u"  Steuer\n"_s, QString()} << false;
        // A different first letter makes it another title, so the hint stays. This is stricter
        // than the search in the suggestions, which ignores case.
        QTest::addRow("case counts") << u"l"_s << true << QStringList{u"steuer"_s, QString(), QString()} << true;
        QTest::addRow("a part of the title is not planned")
            << u"l"_s << true << QStringList{u"Steu"_s, QString(), QString()} << true;
    }
    void stuckHint()
    {
        QFETCH(QString, sources);
        QFETCH(bool, hasHint);
        QFETCH(QStringList, mains);
        QFETCH(bool, shown);
        // The leftover is called l0, and "Steuer" occurs nowhere but in the quotes of the hint's
        // first text. The planned titles are thus compared with the title the hint names, not with
        // the suggestion's own.
        const std::optional<StuckHint> hint =
            hasHint ? std::optional(StuckHint{u"„Steuer“ liegt seit Tagen"_s, u"Fang klein an."_s}) : std::nullopt;
        QCOMPARE(PlanFormRules::showsStuckHint(suggestions(sources), hint, mains), shown);
    }

    void remindersNotice_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("canOpenSettings");
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<bool>("shown");
        // Permission alone is not enough: with no list selected there is still something to set
        // up, so the notice is wanted.
        QTest::addRow("granted, no list") << true << QStringList() << true << int(WidthClass::Medium) << true;
        // A list selected earlier does not help once access is denied.
        QTest::addRow("denied") << false << QStringList{u"L"_s} << true << int(WidthClass::Wide) << true;
        QTest::addRow("connected") << true << QStringList{u"L"_s} << true << int(WidthClass::Wide) << false;
        // Without a way to open the settings the notice would lead nowhere. The width is medium,
        // so it is not the width that hides it.
        QTest::addRow("no settings") << false << QStringList() << false << int(WidthClass::Medium) << false;
        QTest::addRow("never on compact") << false << QStringList() << true << int(WidthClass::Compact) << false;
    }
    void remindersNotice()
    {
        QFETCH(bool, granted);
        QFETCH(QStringList, selected);
        QFETCH(bool, canOpenSettings);
        QFETCH(int, widthClass);
        QFETCH(bool, shown);
        // The decision falls in two steps: permission, lists and settings say whether the notice
        // is wanted, then the width can still suppress it. The last row is wanted by the first
        // step and is hidden by the second.
        const bool wanted = PlanFormRules::remindersNoticeWanted(granted, selected, canOpenSettings);
        QCOMPARE(PlanFormRules::showsRemindersNotice(WidthClass(widthClass), wanted), shown);
    }

    void fields()
    {
        // Spaces and tabs alone leave a field empty, so the second field is found before the
        // third.
        QCOMPARE(PlanFormRules::firstEmptyField({u"A"_s, u" \t"_s, QString()}), 1);
        QCOMPARE(PlanFormRules::firstEmptyField({u"A"_s, u"\n"_s, QString()}), 2); // a line break is text
        QCOMPARE(PlanFormRules::firstEmptyField({u"A"_s, u"B"_s, u"C"_s}), std::nullopt);
        // Blank fields drop out, but the titles that stay keep their outer spaces: blankness is
        // tested on a trimmed text, and the stored one is passed on.
        QCOMPARE(PlanFormRules::planned({u" A "_s, u"  "_s, u"C"_s}), (QStringList{u" A "_s, u"C"_s}));
        // The addition about counting double needs both the first field and a factor of 2. A
        // factor of 1, no factor, or the third field with 2 give the plain label.
        QCOMPARE(PlanFormRules::fieldLabel(0, 2), u"Wichtigstes (Pflichtfeld), zählt doppelt"_s);
        QCOMPARE(PlanFormRules::fieldLabel(0, 1), u"Wichtigstes (Pflichtfeld)"_s);
        QCOMPARE(PlanFormRules::fieldLabel(0, std::nullopt), u"Wichtigstes (Pflichtfeld)"_s);
        QCOMPARE(PlanFormRules::fieldLabel(2, 2), u"Drittes"_s);
        QCOMPARE(PlanFormRules::placeholder(1, {}), u"Und dann?"_s);
        // The second argument lists field positions; a field found in it asks for a smaller piece
        // instead of its usual placeholder.
        QCOMPARE(PlanFormRules::placeholder(1, {1}), u"Kleineres Stück davon"_s);
        QCOMPARE(PlanFormRules::buddyPose(true, QString()), u"point"_s);
        QCOMPARE(PlanFormRules::buddyPose(false, QString()), u"waiting"_s);
        // A single space already changes the pose, so this text is checked for being empty and not
        // for being blank, unlike firstEmptyField().
        QCOMPARE(PlanFormRules::buddyPose(false, u" "_s), u"thumbs"_s);
    }

    void openAnswer_data()
    {
        QTest::addColumn<PlanTarget>("target");
        QTest::addColumn<QVariant>("weekChoice"); // the draft's choice for the week kind, or none
        QTest::addColumn<QString>("scrollKey");
        // In each row exactly one of the three focus columns is set: a title field, the text field
        // of a week question, or the screen reader's focus on a week question.
        QTest::addColumn<int>("focusField");
        QTest::addColumn<int>("weekFocus");
        QTest::addColumn<int>("weekVoiceOverFocus");
        QTest::addColumn<QString>("message");

        QTest::addRow("blank pack") << PlanTarget::mainSlot(0) << QVariant() << u"main:0"_s << 0 << -1 << -1
                                    << u"Noch offen."_s;
        // The stale row lies under its field: the field's row is scrolled to; the title as stored.
        QTest::addRow("stale") << PlanTarget::staleSlot(1) << QVariant() << u"main:1"_s << 1 << -1 << -1
                               << u"„  Steuer“ wartet auf eine Entscheidung."_s;
        // `set` is the choice that leads to keyboard focus in the question, as what is missing is
        // its text.
        QTest::addRow("week, proposing without text")
            << PlanTarget::weekKind(WeekKind::shared) << QVariant(int(WeekAnswerDraft::Choice::set)) << u"week:shared"_s
            << -1 << int(WeekKind::shared) << -1 << u"Noch offen: Gemeinsamer Task"_s;
        QTest::addRow("week, nothing chosen") << PlanTarget::weekKind(WeekKind::shared) << QVariant() << u"week:shared"_s
                                              << -1 << -1 << int(WeekKind::shared) << u"Noch offen: Gemeinsamer Task"_s;
        // Having chosen something is not enough for keyboard focus: `accept` is treated like no
        // choice, and the screen reader's focus goes to the question.
        QTest::addRow("week, another choice")
            << PlanTarget::weekKind(WeekKind::stake) << QVariant(int(WeekAnswerDraft::Choice::accept)) << u"week:stake"_s
            << -1 << -1 << int(WeekKind::stake) << u"Noch offen: Einsatz"_s;
        QTest::addRow("wish") << PlanTarget::weekKind(WeekKind::wish) << QVariant() << u"week:wish"_s << -1 << -1
                              << int(WeekKind::wish) << u"Noch offen: Wunsch"_s;
    }
    void openAnswer()
    {
        QFETCH(PlanTarget, target);
        QFETCH(QVariant, weekChoice);
        QFETCH(QString, scrollKey);
        QFETCH(int, focusField);
        QFETCH(int, weekFocus);
        QFETCH(int, weekVoiceOverFocus);
        QFETCH(QString, message);

        const PlanFormRules::OpenAnswer answer = PlanFormRules::openAnswer(target, openDraft(target, weekChoice));
        // Works for the optional field number and the optional week kind alike, turning the enum
        // into an int. It asks whether a value is present, so field 0 is not mistaken for none.
        auto orNone = [](const auto &v) { return v ? int(*v) : -1; };
        QCOMPARE(answer.scrollKey(), scrollKey);
        QCOMPARE(orNone(answer.focusField), focusField);
        QCOMPARE(orNone(answer.weekFocus), weekFocus);
        QCOMPARE(orNone(answer.weekVoiceOverFocus), weekVoiceOverFocus);
        QCOMPARE(answer.message, message);
    }

    // The row the form scrolls to: the field's row for a field or its stale title, else the week
    // question's row.
    void answerRow_data()
    {
        // The same targets as in openAnswer(), now followed one step further, through the map that
        // answerMap() makes of the answer. Of rowSlot and rowWeek one holds the row and the other
        // is -1.
        QTest::addColumn<PlanTarget>("target");
        QTest::addColumn<QVariant>("weekChoice");
        QTest::addColumn<int>("rowSlot");
        QTest::addColumn<int>("rowWeek");

        QTest::addRow("blank field") << PlanTarget::mainSlot(2) << QVariant() << 2 << -1;
        QTest::addRow("stale title") << PlanTarget::staleSlot(1) << QVariant() << 1 << -1;
        QTest::addRow("week, proposing")
            << PlanTarget::weekKind(WeekKind::wish) << QVariant(int(WeekAnswerDraft::Choice::set)) << -1 << int(WeekKind::wish);
        QTest::addRow("week, nothing chosen") << PlanTarget::weekKind(WeekKind::shared) << QVariant() << -1
                                              << int(WeekKind::shared);
    }
    void answerRow()
    {
        QFETCH(PlanTarget, target);
        QFETCH(QVariant, weekChoice);
        QFETCH(int, rowSlot);
        QFETCH(int, rowWeek);

        const QVariantMap map = PlanFormState::answerMap(PlanFormRules::openAnswer(target, openDraft(target, weekChoice)));
        // A key absent from the map would read as 0, which is the first field. Expecting -1
        // therefore also proves that the map states the absence.
        QCOMPARE(map.value(u"rowSlot"_s).toInt(), rowSlot);
        QCOMPARE(map.value(u"rowWeek"_s).toInt(), rowWeek);
    }

    void slotOfKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("slot");
        QTest::addRow("first field") << u"main:0"_s << 0;
        QTest::addRow("third field") << u"main:2"_s << 2;
        QTest::addRow("week question") << u"week:wish"_s << -1;
        // The prefix fits but no digits follow; the result must be -1 and not the 0 a failed
        // number conversion returns.
        QTest::addRow("no number") << u"main:"_s << -1;
        // Begins with "main" but lacks the colon, so the prefix has to be checked as a whole.
        QTest::addRow("not a key") << u"mainly"_s << -1;
    }
    void slotOfKey()
    {
        QFETCH(QString, key);
        QFETCH(int, slot);
        QCOMPARE(PlanFormState::slotOfKey(key), slot);
    }

    // Return moves to the next field; after the third the form submits.
    void fieldAfter()
    {
        QCOMPARE(PlanFormState::fieldAfter(0), 1);
        QCOMPARE(PlanFormState::fieldAfter(1), 2);
        QCOMPARE(PlanFormState::fieldAfter(2), -1);
    }

    void centredContentY_data()
    {
        QTest::addColumn<double>("itemTop");
        QTest::addColumn<double>("itemHeight");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("contentY");
        // The item's middle is 500 + 50 = 550; half the view is 200, so the content starts at 350.
        QTest::addRow("middle") << 500.0 << 100.0 << 400.0 << 2000.0 << 350.0;
        // The middle is 100, and 100 - 200 would scroll above the start, so the result is held at
        // 0.
        QTest::addRow("near the top") << 50.0 << 100.0 << 400.0 << 2000.0 << 0.0;
        // Centring asks for 1950 - 200 = 1750, but the last full view starts at 2000 - 400 = 1600.
        QTest::addRow("near the end") << 1900.0 << 100.0 << 400.0 << 2000.0 << 1600.0;
        // The upper limit is 300 - 400 = -100 here, below the lower one. The lower limit of 0 must
        // win, or short content would be pushed down.
        QTest::addRow("content shorter than the view") << 100.0 << 50.0 << 400.0 << 300.0 << 0.0;
    }
    void centredContentY()
    {
        QFETCH(double, itemTop);
        QFETCH(double, itemHeight);
        QFETCH(double, viewHeight);
        QFETCH(double, contentHeight);
        QFETCH(double, contentY);
        QCOMPARE(PlanFormState::centredContentY(itemTop, itemHeight, viewHeight, contentHeight), contentY);
    }

    // Each count is announced and adds one to its key alone.
    void countShake()
    {
        PlanFormState state;
        // Connected before the first count, since a spy records nothing that was emitted earlier.
        QSignalSpy changed(&state, &PlanFormState::shakesChanged);
        state.countShake(u"main:0"_s);
        state.countShake(u"week:wish"_s);
        state.countShake(u"main:0"_s);
        QCOMPARE(changed.size(), 3);
        // Keys come into being with their first count, so fields never shaken have no entry.
        QCOMPARE(state.shakes(), (QVariantMap{{u"main:0"_s, 2}, {u"week:wish"_s, 1}}));
    }

    void staleRowWords()
    {
        using StaleDecisionTexts::Answer;
        QCOMPARE(StaleDecisionTexts::question(1), u"Seit 1 Tagen offen. Was machst du damit?"_s);
        // The button labels carry the title, while the question above leaves it out and gives the
        // number of days alone.
        QCOMPARE(StaleDecisionTexts::buttonLabel(Answer::split, u"Steuer"_s), u"„Steuer“ aufteilen"_s);
        QCOMPARE(StaleDecisionTexts::buttonLabel(Answer::drop, u"Steuer"_s), u"„Steuer“ streichen"_s);
        QCOMPARE(StaleDecisionTexts::buttonLabel(Answer::keep, u"Steuer"_s), u"„Steuer“ behalten"_s);
        QCOMPARE(StaleDecisionTexts::announcement(u"Steuer"_s, 4),
                 u"„Steuer“ ist seit 4 Tagen offen. Aufteilen, streichen oder behalten?"_s);
    }

    void duelLine_data()
    {
        QTest::addColumn<Duel>("duel");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<QString>("weekScore");
        QTest::addColumn<QString>("label");

        Duel pair;
        pair.me = side(u"X"_s, PlayerSlot::a, 3, 12);
        pair.partner = side(u"Y"_s, PlayerSlot::b, 2, 9);
        // The pills take today's points, the week score the week's. The spoken label says "zu" in
        // place of the colon and joins both parts into one text.
        QTest::addRow("two sides") << pair << QStringList{u"X 3"_s, u"Y 2"_s} << u"Woche 12 : 9"_s
                                   << u"X 3, Y 2. Woche 12 zu 9"_s;
        // Without a partner there is nothing to compare: the week score is empty, and the label
        // drops its second sentence instead of ending in a blank one.
        Duel alone;
        alone.me = side(u"X"_s, PlayerSlot::a, 3, 12);
        QTest::addRow("alone") << alone << QStringList{u"X 3"_s} << QString() << u"X 3"_s;
        // The user in slot b comes second.
        Duel second;
        second.me = side(u"Ben"_s, PlayerSlot::b, 0, 1234567);
        // Sides are ordered by slot, not by who is using the app. The week score turns with them
        // to 0 : 1234567, and its digits are not grouped.
        second.partner = side(u"Anna"_s, PlayerSlot::a, 5, 0);
        QTest::addRow("user in slot b") << second << QStringList{u"Anna 5"_s, u"Ben 0"_s} << u"Woche 0 : 1234567"_s
                                        << u"Anna 5, Ben 0. Woche 0 zu 1234567"_s;
    }
    void duelLine()
    {
        QFETCH(Duel, duel);
        QFETCH(QStringList, pills);
        QFETCH(QString, weekScore);
        QFETCH(QString, label);
        // The order is settled once, here. Pills, week score and label all take this list, so they
        // cannot disagree about who comes first.
        const QList<DuelSide> sides = DuelLineRules::sides(duel);
        QStringList texts;
        for (const DuelSide &s : sides)
            texts.append(DuelLineRules::pillText(s));
        QCOMPARE(texts, pills);
        QCOMPARE(DuelLineRules::weekScore(sides), weekScore);
        QCOMPARE(DuelLineRules::accessibleLabel(sides), label);
    }

    void shakeOffset_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("offset");
        QTest::addRow("0") << 0.0 << 0.0;
        QTest::addRow("1") << 1.0 << 0.0;
        QTest::addRow("2") << 2.0 << 0.0;
        // The expected values fit 8 · sin(6π · progress), three full swings for each whole step.
        // At 1/12 the angle is π/2, which gives 8; at 3/12 it is 3π/2, which gives -8; at 0.5 it
        // is 3π, back at rest.
        QTest::addRow("1/12") << 1.0 / 12 << 8.0;
        // Only the fraction counts, so a second run from 1 to 2 moves like the first one. At every
        // whole number the offset is 0 and the row rests in place.
        QTest::addRow("1 + 1/12") << 1.0 + 1.0 / 12 << 8.0;
        QTest::addRow("3/12") << 3.0 / 12 << -8.0;
        QTest::addRow("0.5") << 0.5 << 0.0;
    }
    void shakeOffset()
    {
        QFETCH(double, progress);
        QFETCH(double, offset);
        // A fixed tolerance, because QCOMPARE compares doubles relative to their size and next to
        // an expected 0 accepts hardly anything but 0 itself. Sines of multiples of π leave a tiny
        // remainder.
        QVERIFY2(std::abs(PlanningRules::shakeOffset(progress) - offset) < 1e-9,
                 qPrintable(QString::number(PlanningRules::shakeOffset(progress))));
    }
};

// No window is opened, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPlanFormRules)
#include "tst_PlanFormRules.moc"
