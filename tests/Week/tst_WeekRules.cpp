/*
 * Pins the German texts, the order and the numbers that the week rules derive from server data.
 * Tests start from a decoded fixture or from a day stripped of its week data, change just the
 * fields they are about and compare what the rules return. The dialog tests instead drive one
 * state object through days, presses and choices and count the signals it sends. Helpers return
 * fresh values, so no test sees another's changes; the default locale is shared and is set once
 * before the first test.
 */
#include "Morvane/Week/StageRules.h"
#include "Morvane/Week/WeekBlockRules.h"
#include "Morvane/Week/WeekBlockState.h"
#include "Morvane/Week/WeekScreenRules.h"
#include "Morvane/Week/WeekSummaryRules.h"
#include "TestSupport.h"
#include "tests/Today/TodayHarness.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// The fixture day with no week data at all.
TodayResponse bareDay()
{
    // Starts from the full fixture day, so the names and the partner stay in place and just the
    // week fields are emptied. A test then adds back the one field it is about.
    TodayResponse d = TodayTest::day();
    d.stake.reset();
    d.stakePending.reset();
    d.sharedTask.reset();
    d.sharedTaskPending.reset();
    d.openStakes.reset();
    return d;
}

// The flag decides the side: true gives a chip that waits for the partner, false a card that the
// user has to answer.
PendingProposal proposal(const QString &text, bool mine) { return {text, mine}; }

SharedTask task(bool me, bool partner, bool completed)
{
    // completed is not derived from the two ticks, so callers must pass a consistent set, such as
    // true, true, true.
    SharedTask t;
    t.id = 12;
    t.title = u"Balkon bepflanzen"_s;
    t.createdBy = u"Jonas"_s;
    t.me = me;
    t.partner = partner;
    t.partnerName = u"Jonas"_s;
    t.completed = completed;
    t.bonus = 3;
    return t;
}

OpenStake openStake(qint64 id, bool owedByMe, std::optional<QString> expires)
{
    OpenStake s;
    s.id = id;
    s.weekKey = u"2025-02-17"_s;
    s.source = u"duel"_s;
    s.text = u"Massage"_s;
    s.owedByMe = owedByMe;
    s.partnerName = u"Jonas"_s;
    s.expiresOn = std::move(expires);
    return s;
}

WeekResponse week()
{
    // Decodes the file anew on each call, so a test may change its copy while a second call still
    // gives the untouched values.
    return Platform::Json::decode<WeekResponse>(TestSupport::fixture(u"week.json"_s));
}

// The score is 31 to 27 whatever the result, because the texts must follow the result field: a
// loss row with these numbers still names the partner as winner. An unset scored reads like a
// scored week. The default key is a Monday, so the week runs from 24 February to 2 March.
WeekRow row(WeekRow::Result result, std::optional<bool> scored = std::nullopt, QString key = u"2025-02-24"_s)
{
    WeekRow r;
    r.own = 31;
    r.partner = 27;
    r.weekKey = std::move(key);
    r.result = result;
    r.scored = scored;
    return r;
}

// Keeps the row order, so a comparison checks the sorting as well as the content.
QStringList keys(const KeyedRowsModel *model)
{
    QStringList out;
    for (const KeyedRowsModel::Row &row : model->rows())
        out.append(row.key);
    return out;
}

} // namespace

// The week card's, summary rows', week screen's, history's and duel stage's rules.
class TestWeekRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected texts contain German weekday names and dates. With a fixed default locale they
    // do not depend on the settings of the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // --- Week card ---

    void predicates_data()
    {
        // content means that the card has something to show. quietChips are the settled chips,
        // chips are those plus the ones waiting for the partner, and attention means a card that
        // asks the user to act. In the rows below content is true exactly when chips or attention
        // is, and quietChips is never true without chips.
        QTest::addColumn<TodayResponse>("day");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("quietChips");
        QTest::addColumn<bool>("chips");
        QTest::addColumn<bool>("attention");

        QTest::addRow("nothing") << bareDay() << false << false << false << false;
        TodayResponse d = bareDay();
        d.stake = Stake{1, u"Kino"_s, true, false, u"Jonas"_s};
        QTest::addRow("stake not accepted") << d << false << false << false << false;
        // A row stores a copy of the day, so changing d afterwards leaves the rows above alone.
        d.stake->accepted = true;
        QTest::addRow("accepted stake") << d << true << true << true << false;
        d = bareDay();
        d.stakePending = proposal(u"Abwasch"_s, true);
        QTest::addRow("own stake proposal") << d << true << false << true << false;
        d.stakePending = proposal(u"Abwasch"_s, false);
        QTest::addRow("partner's stake proposal") << d << true << false << false << true;
        d = bareDay();
        d.sharedTaskPending = proposal(u"Keller"_s, false);
        QTest::addRow("partner's shared proposal") << d << true << false << false << true;
        d = bareDay();
        // The missing tick decides where the task goes: mine makes a card, the partner's a waiting
        // chip, and a completed task becomes a settled chip.
        d.sharedTask = task(false, true, false);
        QTest::addRow("shared task open for me") << d << true << false << false << true;
        d.sharedTask = task(true, false, false);
        QTest::addRow("shared task done by me") << d << true << false << true << false;
        d.sharedTask = task(true, true, true);
        QTest::addRow("shared task completed") << d << true << true << true << false;
        d = bareDay();
        // An empty list must behave like the absent list of bareDay().
        d.openStakes = QList<OpenStake>{};
        QTest::addRow("empty open stakes") << d << false << false << false << false;
        // What the user owes is a reminder and stays in quiet mode; what is owed to the user asks
        // for an action and so becomes a card.
        d.openStakes = QList<OpenStake>{openStake(31, true, u"2025-03-09"_s)};
        QTest::addRow("a stake I owe") << d << true << true << true << false;
        d.openStakes = QList<OpenStake>{openStake(35, false, std::nullopt)};
        QTest::addRow("a stake owed to me") << d << true << false << false << true;
    }
    void predicates()
    {
        QFETCH(TodayResponse, day);
        QFETCH(bool, content);
        QFETCH(bool, quietChips);
        QFETCH(bool, chips);
        QFETCH(bool, attention);
        QCOMPARE(WeekBlock::hasContent(day), content);
        QCOMPARE(WeekBlock::hasQuietChips(day), quietChips);
        QCOMPARE(WeekBlock::hasChips(day, false), chips);
        // Quiet mode must leave exactly the settled chips, so both ways to ask have to agree.
        QCOMPARE(WeekBlock::hasChips(day, true), quietChips);
        QCOMPARE(WeekBlock::needsAttention(day), attention);
        // The lists agree with the predicates.
        QCOMPARE(!WeekBlock::chips(day, false).isEmpty(), chips);
        QCOMPARE(!WeekBlock::chips(day, true).isEmpty(), quietChips);
        QCOMPARE(!WeekBlock::cards(day).isEmpty(), attention);
    }

    void chipsAndCardsOfTheFixture()
    {
        // Accepted stake, own stake proposal, partner's shared proposal, shared task open for me,
        // one stake I owe (until Sunday the 9th) and one owed to me.
        const TodayResponse d = TodayTest::day();
        const QList<WeekBlock::Chip> chips = WeekBlock::chips(d, false);
        // The fixture's six entries split in half: the user's own proposal, the accepted stake and
        // the user's debt are chips, and the three that wait for the user are cards.
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.at(0).bold, u"Einsatz"_s);
        QCOMPARE(chips.at(0).detail, u"wartet auf Jonas"_s);
        QCOMPARE(chips.at(0).opens, WeekBlock::Dialog::withdrawStake);
        // Joined before the comparison: the sentence as read counts, not the word at which the
        // bold part ends.
        QCOMPARE(chips.at(1).bold + u' ' + chips.at(1).detail, u"Einsatz: Kinoabend zahlen"_s);
        QCOMPARE(chips.at(2).bold, u"Du löst bis Sonntag ein:"_s);
        QCOMPARE(chips.at(2).figure.name, u"Lena"_s); // the own figure
        QCOMPARE(chips.at(2).opens, WeekBlock::Dialog::none);

        const QList<WeekBlock::Card> cards = WeekBlock::cards(d);
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0).caption, u"Jonas schlägt einen gemeinsamen Task vor"_s);
        QCOMPARE(cards.at(0).button, u"Jetzt antworten"_s);
        QCOMPARE(cards.at(1).caption, u"Gemeinsamer Task, +3 für jeden. Jonas: erledigt"_s);
        QCOMPARE(cards.at(1).figure.slot, PlayerSlot::a); // own palette
        QCOMPARE(cards.at(2).caption, u"Jonas löst bis Sonntag ein"_s);
        // A press on this card sends the same id with the thanks.
        QCOMPARE(cards.at(2).stakeID, qint64(35));
        QCOMPARE(cards.at(2).figure.slot, PlayerSlot::b); // partner palette

        // Quiet: only the settled chips.
        const QList<WeekBlock::Chip> quiet = WeekBlock::chips(d, true);
        // The waiting proposal drops out, 3 - 1 = 2, and the accepted stake moves to the front.
        QCOMPARE(quiet.size(), 2);
        QCOMPARE(quiet.at(0).key, u"stake"_s);
    }

    void withoutPartner()
    {
        TodayResponse d = bareDay();
        d.partner.reset();
        d.stakePending = proposal(u"Abwasch"_s, true);
        d.sharedTask = task(true, false, false);
        // Differs from the fallback name, so the last check can tell which source the chip used.
        d.sharedTask->partnerName = u"Jo"_s;
        // With no partner record the rules use a fixed phrase, which goes into the sentences as it
        // is.
        QCOMPARE(WeekBlock::partnerName(d), u"dein Partner"_s);
        const QList<WeekBlock::Chip> chips = WeekBlock::chips(d, false);
        QCOMPARE(chips.at(0).detail, u"wartet auf dein Partner"_s);
        QCOMPARE(chips.at(0).figure, WeekBlock::ownFigure(d));
        // The shared task's chip uses the name of its own record.
        QCOMPARE(chips.at(1).detail, u"erledigt, Jo noch offen"_s);
    }

    void dialogTitles_data()
    {
        QTest::addColumn<int>("dialog");
        // The kind is read just for the answer dialog; the other rows pass 0 as a filler. Both
        // enums travel as int and so need no metatype of their own.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addRow("withdraw stake") << int(WeekBlock::Dialog::withdrawStake) << 0
                                        << u"Eine Woche abwaschen. Wartet auf Jonas."_s;
        QTest::addRow("withdraw shared") << int(WeekBlock::Dialog::withdrawShared) << 0
                                         << u"Zusammen neu kochen. Wartet auf Jonas."_s;
        QTest::addRow("take back") << int(WeekBlock::Dialog::undo) << 0
                                   << u"Balkon bepflanzen. Du hast ihn erledigt, Jonas ist noch offen."_s;
        QTest::addRow("answer stake") << int(WeekBlock::Dialog::answer) << int(WeekKind::stake)
                                      << u"Einsatz: Eine Woche abwaschen"_s;
        QTest::addRow("answer shared") << int(WeekBlock::Dialog::answer) << int(WeekKind::shared)
                                       << u"Gemeinsamer Task: Zusammen neu kochen"_s;
    }
    void dialogTitles()
    {
        QFETCH(int, dialog);
        QFETCH(int, kind);
        QFETCH(QString, title);
        TodayResponse d = TodayTest::day();
        if (WeekBlock::Dialog(dialog) == WeekBlock::Dialog::answer) {
            // The fixture's stake proposal is the user's own and has no answer title, so it is
            // turned into one from the partner. The shared proposal already comes from the
            // partner.
            d.stakePending->mine = false;
            QVERIFY(!WeekBlock::answerTitle(TodayTest::day(), WeekKind::stake)); // an own proposal is not answered
        }
        if (WeekBlock::Dialog(dialog) == WeekBlock::Dialog::answer)
            QCOMPARE(WeekBlock::answerTitle(d, WeekKind(kind)), title);
        else
            QCOMPARE(WeekBlock::dialogTitle(d, WeekBlock::Dialog(dialog)), title);
        // Gone subjects give empty titles.
        if (WeekBlock::Dialog(dialog) != WeekBlock::Dialog::answer)
            QCOMPARE(WeekBlock::dialogTitle(bareDay(), WeekBlock::Dialog(dialog)), QString());
    }

    // The dialog is tied to the subject it was opened for. setToday() closes it when that subject
    // has changed, so a late tap cannot confirm something the user has not read. All steps run on
    // one state, which makes the signal counts cumulative: answers stays at 1 from the first
    // confirmation to the end.
    void dialogActsOnWhatItShowed()
    {
        TodayResponse d = bareDay();
        d.stakePending = proposal(u"Abwasch"_s, false);
        d.sharedTask = task(true, false, false);
        WeekBlockState state;
        state.setToday(d);
        QSignalSpy answers(&state, &WeekBlockState::answerRequested);
        QSignalSpy toggles(&state, &WeekBlockState::toggleSharedRequested);

        // An unchanged day keeps the dialog; a confirmation acts once.
        state.pressCard(u"stakeProposal"_s);
        QCOMPARE(state.dialog(), int(WeekBlockState::AnswerDialog));
        QCOMPARE(state.dialogTitle(), u"Einsatz: Abwasch"_s);
        // Suggestions are not part of what this dialog asks about, so a changed list must not
        // close it.
        TodayResponse same = d;
        same.suggestions = {u"andere"_s};
        state.setToday(same);
        QCOMPARE(state.dialog(), int(WeekBlockState::AnswerDialog));
        // Index 1 is the refusal, so the signal carries the kind and false. The choice also closes
        // the dialog.
        state.choose(1);
        QCOMPARE(state.dialog(), int(WeekBlockState::NoDialog));
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0), (QVariantList{int(WeekKind::stake), false}));

        // The partner replaced the proposal while the dialog was up: it closes, nothing is sent.
        state.pressCard(u"stakeProposal"_s);
        d.stakePending = proposal(u"Fenster putzen"_s, false);
        state.setToday(d);
        QCOMPARE(state.dialog(), int(WeekBlockState::NoDialog));
        // With no dialog open a choice has nothing to act on, so the count stays at 1.
        state.choose(0);
        QCOMPARE(answers.count(), 1);

        // Another device unticked the shared task under the take-back dialog.
        state.pressChip(u"shared"_s);
        QCOMPARE(state.dialog(), int(WeekBlockState::UndoDialog));
        // The dialog offered to take back a tick that is now gone; a toggle sent at this point
        // would set it again.
        d.sharedTask = task(false, false, false);
        state.setToday(d);
        QCOMPARE(state.dialog(), int(WeekBlockState::NoDialog));
        QCOMPARE(toggles.count(), 0);

        // While busy nothing opens; "Abbrechen" acts on nothing.
        state.setBusy(true);
        // The same press opens the dialog once busy is off, so the flag alone stops it here.
        state.pressCard(u"stakeProposal"_s);
        QCOMPARE(state.dialog(), int(WeekBlockState::NoDialog));
        state.setBusy(false);
        state.pressCard(u"stakeProposal"_s);
        state.choose(2);
        QCOMPARE(answers.count(), 1);
    }

    // Thanks and the tick on the shared task go out with the press itself. Withdrawing a proposal
    // takes a second step, so its signal comes from choose() and not from the chip.
    void cardsActAtOnce()
    {
        WeekBlockState state;
        state.setToday(TodayTest::day());
        QSignalSpy thanks(&state, &WeekBlockState::thanksRequested);
        QSignalSpy toggles(&state, &WeekBlockState::toggleSharedRequested);
        QSignalSpy withdrawals(&state, &WeekBlockState::withdrawStakeRequested);
        // The key of an open stake contains its id, which keeps several of them apart. The stake
        // that the user owes is missing here because it is a chip.
        QCOMPARE(keys(state.cards()), (QStringList{u"sharedProposal"_s, u"sharedTask"_s, u"owed:35"_s}));
        state.pressCard(u"owed:35"_s);
        QCOMPARE(thanks.count(), 1);
        QCOMPARE(thanks.at(0).at(0).toLongLong(), qint64(35));
        state.pressCard(u"sharedTask"_s);
        QCOMPARE(toggles.count(), 1);
        state.pressChip(u"stakePending"_s);
        QCOMPARE(state.dialogButtons().size(), 2);
        // Index 0 confirms the withdrawal.
        state.choose(0);
        QCOMPARE(withdrawals.count(), 1);
        // A quiet card opens nothing.
        state.setQuietChipsOnly(true);
        state.pressChip(u"stakePending"_s);
        QCOMPARE(state.dialog(), int(WeekBlockState::NoDialog));
        // The day still holds three cards; quiet mode hides them and leaves the day as it is.
        QCOMPARE(keys(state.cards()), QStringList());
    }

    // --- Summary rows ---

    void summaryRows_data()
    {
        // Kind, choice and look travel as int, so the table needs no metatypes for them. A null
        // choice stands for a question that has no entry in the answers.
        QTest::addColumn<int>("questionKind");
        QTest::addColumn<QVariant>("choice"); // WeekAnswerDraft::Choice as int, or null
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("look");
        using C = WeekAnswerDraft::Choice;
        const int propose = int(WeekQuestion::Kind::propose);
        const int answer = int(WeekQuestion::Kind::answer);
        QTest::addRow("no answer") << propose << QVariant() << QString() << QString() << u"Offen"_s << int(WeekSummary::Look::open);
        // Text made of spaces and a line break counts as no answer. The next row shows that a real
        // text loses the spaces at its ends.
        QTest::addRow("set, blank") << propose << QVariant(int(C::set)) << u"  \n"_s << QString() << u"Offen"_s
                                    << int(WeekSummary::Look::open);
        QTest::addRow("set") << propose << QVariant(int(C::set)) << u" Kochen "_s << QString() << u"Kochen"_s
                             << int(WeekSummary::Look::filled);
        QTest::addRow("none") << propose << QVariant(int(C::none)) << QString() << QString() << u"Ohne"_s
                              << int(WeekSummary::Look::muted);
        // Accepting shows what was accepted, so the label comes from the proposal and not from the
        // draft's text. Without a proposal text a fixed word takes its place.
        QTest::addRow("accepted") << answer << QVariant(int(C::accept)) << QString() << u"Kino"_s << u"Kino"_s
                                  << int(WeekSummary::Look::filled);
        QTest::addRow("accepted without text") << answer << QVariant(int(C::accept)) << QString() << QString()
                                               << u"Angenommen"_s << int(WeekSummary::Look::filled);
        QTest::addRow("declined") << answer << QVariant(int(C::decline)) << QString() << u"Kino"_s << u"Abgelehnt"_s
                                  << int(WeekSummary::Look::muted);
    }
    void summaryRows()
    {
        QFETCH(int, questionKind);
        QFETCH(QVariant, choice);
        QFETCH(QString, text);
        QFETCH(QString, proposal);
        QFETCH(QString, label);
        QFETCH(int, look);
        WeekSetup setup;
        // Just the wish is asked, so exactly one row may come out. A blank proposal cell of the
        // table becomes an unset proposal.
        setup.wish = WeekQuestion{WeekQuestion::Kind(questionKind),
                                  proposal.isEmpty() ? std::nullopt : std::optional<QString>(proposal), u"Jonas"_s};
        QMap<WeekKind, WeekAnswerDraft> answers;
        if (!choice.isNull())
            answers.insert(WeekKind::wish, WeekAnswerDraft{WeekAnswerDraft::Choice(choice.toInt()), text});
        const QList<WeekSummary::Row> rows = WeekSummary::rows(setup, answers);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).label, label);
        QCOMPARE(int(rows.at(0).look), look);
        QCOMPARE(rows.at(0).accessibleName(), u"Wunsch: "_s + label);
    }

    // --- Week screen ---

    void unscoredNote_data()
    {
        QTest::addColumn<QVariant>("days"); // QStringList or null
        QTest::addColumn<int>("sick");      // 0 none, 1 me, 2 partner, 3 both, -1 no unscored record
        QTest::addColumn<bool>("partnerName");
        QTest::addColumn<QVariant>("note");
        const QString tail = u". Ab drei gemeinsamen Tagen zählt die Woche."_s;
        // Without days there is no note, even when someone is sick, and an empty list gives the
        // same result.
        QTest::addRow("no days") << QVariant() << 2 << true << QVariant();
        QTest::addRow("empty days") << QVariant(QStringList{}) << 1 << true << QVariant();
        QTest::addRow("a Saturday, no record") << QVariant(QStringList{u"2025-03-08"_s}) << -1 << true
                                               << QVariant(u"Ohne Wertung: Sa"_s + tail);
        // The partner's name is absent here, which shows that it plays no part when just the user
        // is sick.
        QTest::addRow("me sick") << QVariant(QStringList{u"2025-03-03"_s, u"2025-03-04"_s}) << 1 << false
                                 << QVariant(u"Ohne Wertung: Mo, Di, weil du krank bist"_s + tail);
        QTest::addRow("both sick") << QVariant(QStringList{u"2025-03-03"_s}) << 3 << true
                                   << QVariant(u"Ohne Wertung: Mo, weil ihr beide krank seid"_s + tail);
        QTest::addRow("partner sick") << QVariant(QStringList{u"2025-03-03"_s}) << 2 << true
                                      << QVariant(u"Ohne Wertung: Mo, weil Jonas krank ist"_s + tail);
        QTest::addRow("partner sick, no name") << QVariant(QStringList{u"2025-03-03"_s}) << 2 << false
                                               << QVariant(u"Ohne Wertung: Mo, weil dein Partner krank ist"_s + tail);
        // A key that is no full date is printed as it stands, and the other one is still
        // translated. Sick 0 keeps the record but marks nobody, so the reason drops out.
        QTest::addRow("malformed key") << QVariant(QStringList{u"2025-03"_s, u"2025-03-04"_s}) << 0 << true
                                       << QVariant(u"Ohne Wertung: 2025-03, Di"_s + tail);
    }
    void unscoredNote()
    {
        QFETCH(QVariant, days);
        QFETCH(int, sick);
        QFETCH(bool, partnerName);
        QFETCH(QVariant, note);
        WeekResponse w = week();
        // A null cell means an absent field, while an empty list stays a list; the conversion
        // keeps the two cases apart.
        w.overview.unscoredDays = days.isNull() ? std::nullopt : std::optional<QStringList>(days.toStringList());
        if (sick < 0)
            w.duel.unscored.reset();
        else {
            // The number is a bit mask: 3 & 1 is 1 and 3 & 2 is 2, so both flags turn true, while
            // 2 sets just the partner's. The fixture must contain the record, as it is changed in
            // place.
            w.duel.unscored->meSick = sick & 1;
            w.duel.unscored->partnerSick = sick & 2;
        }
        if (!partnerName)
            w.overview.partnerName.reset();
        const std::optional<QString> shown = WeekScreen::unscoredNote(w, false);
        QCOMPARE(shown ? QVariant(*shown) : QVariant(), note);
        // The row with these two days also tests the long weekday names. The 30 characters are 14
        // for the opening, 8 for Montag with its comma and space, and 8 for Dienstag.
        if (days.toStringList() == QStringList{u"2025-03-03"_s, u"2025-03-04"_s})
            QCOMPARE(WeekScreen::unscoredNote(w, true)->left(30), u"Ohne Wertung: Montag, Dienstag"_s);
    }

    void streaks_data()
    {
        // Just 1 takes the singular; 0 goes with the plural like 4.
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("label");
        QTest::addRow("none") << qint64(0) << u"Lena: 0 Tage in Folge"_s;
        QTest::addRow("one") << qint64(1) << u"Lena: 1 Tag in Folge"_s;
        QTest::addRow("four") << qint64(4) << u"Lena: 4 Tage in Folge"_s;
    }
    void streaks()
    {
        QFETCH(qint64, days);
        QFETCH(QString, label);
        WeekResponse w = week();
        w.overview.streak.own = days;
        QCOMPARE(WeekScreen::streakTiles(w).at(0).accessibleName(), label);
        QCOMPARE(WeekScreen::streakTiles(w).size(), 2);
        // The partner's tile depends on the name, so without it 2 tiles become 1.
        w.overview.partnerName.reset();
        QCOMPARE(WeekScreen::streakTiles(w).size(), 1);
    }

    void sidesBySlot()
    {
        WeekResponse w = week();
        // The user's score comes first, then the partner's. With the fixture's slots the user
        // stands on the left and the bar reads 5, 9.
        w.overview.month = Score{5, 9};
        QCOMPARE(WeekScreen::monthBar(w), (WeekScreen::Bar{u"Monat"_s, 5, 9}));
        // Sides follow the slot and not who the user is, so both slots are swapped to keep them
        // distinct. The same score then reads 9, 5.
        w.duel.me.slot = PlayerSlot::b;
        w.duel.partner->slot = PlayerSlot::a;
        QCOMPARE(WeekScreen::monthBar(w), (WeekScreen::Bar{u"Monat"_s, 9, 5}));
        QCOMPARE(WeekScreen::sides(w.duel).left->name, u"Jonas"_s);
        // The record and the rows put the partner left too.
        const WeekScreen::RecordSides r = WeekScreen::recordSides(WeekScreen::record(w.overview), w.duel, u"Jonas"_s);
        QCOMPARE(r.leftName, u"Jonas"_s);
        // The fixture's record is 6 wins, 4 losses and 1 draw from the user's view, so the
        // partner's count is 4.
        QCOMPARE(r.leftCount, qint64(4));
        // The false puts the partner on the left. The result is still the user's win: the swap
        // changes the order of names and scores, not the winner.
        const WeekScreen::RowTexts texts = WeekScreen::rowTexts(row(WeekRow::Result::win), u"Lena"_s, false, u"Jonas"_s);
        QCOMPARE(texts.leftScore, qint64(27));
        QCOMPARE(texts.accessibleName, u"24.2. bis 2.3.: Jonas 27, Lena 31, Lena gewinnt"_s);
    }

    // --- History ---

    void recordFallback()
    {
        Overview o = week().overview;
        // With the server's record gone the counts come from the history: 2 wins, 1 loss and 1
        // draw. The running week is left out, so 4 of the 5 rows are finished.
        o.record.reset();
        o.history = {row(WeekRow::Result::win), row(WeekRow::Result::win), row(WeekRow::Result::loss),
                     row(WeekRow::Result::draw), row(WeekRow::Result::running)};
        const WeekRecord r = WeekScreen::record(o);
        QCOMPARE(r, (WeekRecord{2, 1, 1}));
        QCOMPARE(WeekScreen::finishedWeeks(o).size(), 4);
        const Duel duel = week().duel;
        QCOMPARE(WeekScreen::recordLabel(r, duel, u"Jonas"_s), u"Bilanz: Lena 2, Jonas 1, 1 unentschieden"_s);
        // With 0 draws the label leaves that part out instead of reading a zero.
        QCOMPARE(WeekScreen::recordLabel(WeekRecord{3, 0, 0}, duel, u"Jonas"_s), u"Bilanz: Lena 3, Jonas 0"_s);
        // The server's record wins over counting.
        QCOMPARE(WeekScreen::record(week().overview), (WeekRecord{6, 4, 1}));
        o.partnerName.reset();
        // The history falls back to a different word than the week card does.
        QCOMPARE(WeekScreen::historyPartnerName(o), u"Partner"_s);
    }

    void weekRows_data()
    {
        QTest::addColumn<WeekRow>("row");
        // The range is the short form with a dash; the label is the accessible name, which says
        // "bis" in its place.
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("label");
        QTest::addRow("win") << row(WeekRow::Result::win) << u"24.2.–2.3."_s << u"24.2. bis 2.3.: Lena 31, Jonas 27, Lena gewinnt"_s;
        QTest::addRow("loss") << row(WeekRow::Result::loss) << u"24.2.–2.3."_s << u"24.2. bis 2.3.: Lena 31, Jonas 27, Jonas gewinnt"_s;
        QTest::addRow("draw, counted") << row(WeekRow::Result::draw, true) << u"24.2.–2.3."_s
                                       << u"24.2. bis 2.3.: Lena 31, Jonas 27, unentschieden"_s;
        // A week without scoring names no winner, although its result is a win.
        QTest::addRow("not scored") << row(WeekRow::Result::win, false) << u"24.2.–2.3."_s
                                    << u"24.2. bis 2.3.: Lena 31, Jonas 27, ohne Wertung"_s;
        // This key cannot be turned into dates, so it takes the place of the range in both texts.
        QTest::addRow("invalid week key") << row(WeekRow::Result::draw, std::nullopt, u"Woche 9"_s) << u"Woche 9"_s
                                          << u"Woche 9: Lena 31, Jonas 27, unentschieden"_s;
    }
    void weekRows()
    {
        QFETCH(WeekRow, row);
        QFETCH(QString, range);
        QFETCH(QString, label);
        // The true puts the user on the left. The fetched row hides the helper function of the
        // same name.
        const WeekScreen::RowTexts texts = WeekScreen::rowTexts(row, u"Lena"_s, true, u"Jonas"_s);
        QCOMPARE(texts.range, range);
        QCOMPARE(texts.accessibleName, label);
    }

    // --- Duel stage ---

    void share_data()
    {
        // Negative points count as 0 before the division. 30:10 gives 30 / 40 = 0.75 and 2:-6
        // gives 2 / 2 = 1. Where no points remain, as in 0:0 or -3:-5, the share is one half.
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<double>("share");
        QTest::addRow("0:0") << qint64(0) << qint64(0) << 0.5;
        QTest::addRow("30:10") << qint64(30) << qint64(10) << 0.75;
        QTest::addRow("0:7") << qint64(0) << qint64(7) << 0.0;
        QTest::addRow("both negative") << qint64(-3) << qint64(-5) << 0.5;
        // The raw sum is 0 here, so dividing by it without the clamp would not give a finite
        // number.
        QTest::addRow("negative against positive") << qint64(-4) << qint64(4) << 0.0;
        QTest::addRow("negative sum") << qint64(2) << qint64(-6) << 1.0;
    }
    void share()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        QFETCH(double, share);
        const double got = WeekScreen::share(left, right);
        QVERIFY(std::isfinite(got));
        QCOMPARE(got, share);
    }

    void stageLayout()
    {
        StageRulesQml rules;
        Duel duel = week().duel;
        // The duel and the extra bar go in as variants, the form in which QML passes them. The
        // bar's sides are already placed, so 58 and 61 are read out in that order.
        QVariantMap stage = rules.layout(QVariant::fromValue(duel), StageRulesQml::Week, u"Punkte diese Woche"_s,
                                         QVariantMap{{u"label"_s, u"Monat"_s}, {u"left"_s, 58}, {u"right"_s, 61}});
        QCOMPARE(stage.value(u"accessibleName"_s).toString(),
                 u"Lena 12 Punkte diese Woche, Jonas 14 Punkte diese Woche, Monat 58 : 61"_s);
        // No partner, the user in slot b: the left place stays empty, the week bar counts it 0.
        duel.partner.reset();
        duel.me.slot = PlayerSlot::b;
        // An invalid variant means no extra bar, so the spoken text ends with the week's score.
        // The figure shows the 4 points of today while the caption keeps the 12 of the week.
        stage = rules.layout(QVariant::fromValue(duel), StageRulesQml::Today, u"Punkte"_s, QVariant());
        QVERIFY(stage.value(u"left"_s).isNull());
        QCOMPARE(stage.value(u"right"_s).toMap().value(u"points"_s).toLongLong(), qint64(4));
        QCOMPARE(stage.value(u"caption"_s).toString(), u"Woche 0 : 12"_s);
        // The empty left place counts as 0, so the share is 0 / (0 + 12) = 0 and not the half of
        // an undecided duel.
        QCOMPARE(stage.value(u"share"_s).toDouble(), 0.0);
        QCOMPARE(stage.value(u"accessibleName"_s).toString(), u"Lena 4 Punkte, Woche 0 : 12"_s);
    }
};

QTEST_MAIN(TestWeekRules)
#include "tst_WeekRules.moc"
