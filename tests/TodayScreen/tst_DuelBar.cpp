// The duel bar: its nudge button, tiles, note pills and share by table, and the real view under
// the offscreen platform over a Today model: players in slot order, the nudge reaching the
// backend, the partner's pack folding out from the partner's tile, the compact arrangements.
// MORVANE_TODAY_RENDER_DIR=/some/dir keeps the pictures.

#include "tests/support/RingCheck.h"
#include "../Today/TodayHarness.h"
#include "BusTurn.h"

#include "DesignKit/Foundation/MotionCurve.h"
#include "Morvane/TodayScreen/ClipSharing.h"
#include "Morvane/TodayScreen/DuelBarState.h"
#include "Morvane/TodayScreen/DuelShareState.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include "Morvane/TodayScreen/TodayScreenState.h"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked statically, and without these references the linker may drop their
// plugins; an import would then fail only when the component is loaded. A module that is imported
// indirectly needs its line as well.
Q_IMPORT_QML_PLUGIN(Morvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_TodayScreenPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ProofsPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_ComposerPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PackFlowPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_PlanningPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_GuardPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_WeekPlugin)
Q_IMPORT_QML_PLUGIN(Morvane_BrandPlugin)
Q_IMPORT_QML_PLUGIN(DesignKitPlugin)
Q_IMPORT_QML_PLUGIN(DesignTokensPlugin)

using namespace Morvane;
using namespace TodayTest;
using namespace Qt::StringLiterals;

using Kind = DayCard::Kind;
using MaybeNudge = std::optional<NudgeOutcome>;
// Lets the optional types travel through QVariant, as the columns of a test table and QFETCH need.
Q_DECLARE_METATYPE(MaybeNudge)
Q_DECLARE_METATYPE(std::optional<Kind>)

namespace {

const QString kNudge = u"/api/v1/nudge"_s;

// One side of the duel with only these four values set; the rest keeps its defaults. The week's
// points feed the score and the share, today's points the tile's status.
DuelSide side(const QString &name, PlayerSlot slot, qint64 today, qint64 week)
{
    DuelSide s;
    s.name = name;
    s.slot = slot;
    s.today = today;
    s.week = week;
    return s;
}

// One item per entry, with ids from 200 and titles from "Punkt 1". {true, false, false} therefore
// gives the items 200 to 202 with one done, which the tiles show as "1 von 3".
Plan planOf(QList<bool> done)
{
    Plan plan;
    for (int i = 0; i < done.size(); ++i) {
        PlanItem item;
        item.id = 200 + i;
        item.title = u"Punkt %1"_s.arg(i + 1);
        item.done = done.at(i);
        plan.items.append(item);
    }
    return plan;
}

// Kind and plan are independent here, so a caller can also build a card whose kind does not
// usually come with a plan.
DayCard card(Kind kind, bool withPlan = false)
{
    DayCard c;
    c.kind = kind;
    if (withPlan)
        c.plan = planOf({true, false, false});
    return c;
}

// Lena (slot a) against Jonas (slot b); the user's card and the partner's as given.
DuelBar bar(std::optional<Kind> partnerKind, Kind own = Kind::editable, bool duelPartner = true)
{
    // The duel's partner side and the partner record are filled separately, so a test can leave
    // out either one. With partnerKind empty and duelPartner true, Jonas has points in the duel
    // but no card.
    DuelBar b;
    b.duel.me = side(u"Lena"_s, PlayerSlot::a, 4, 12);
    if (duelPartner)
        b.duel.partner = side(u"Jonas"_s, PlayerSlot::b, 6, 14);
    // The user's card gets a plan whatever its kind, so the nudge rows that vary it depend on the
    // kind alone.
    b.me = card(own, true);
    if (partnerKind) {
        TodayPartner partner;
        partner.name = u"Jonas"_s;
        partner.slot = PlayerSlot::b;
        // Only these two kinds show progress or open a pack, so only they get the plan of three.
        partner.card = card(*partnerKind, *partnerKind == Kind::plan || *partnerKind == Kind::closed);
        b.partner = partner;
    }
    return b;
}

} // namespace

// Three kinds of test: the static functions of DuelBarState fed from bar(), a DuelBarState on a
// simulated clock, and the QML view in a window over a model with a fake backend.
class TestDuelBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nudgeButton_data()
    {
        QTest::addColumn<std::optional<Kind>>("partnerKind");
        QTest::addColumn<Kind>("own");
        QTest::addColumn<bool>("duelPartner");
        QTest::addColumn<bool>("canNudge");
        QTest::addColumn<MaybeNudge>("outcome");
        QTest::addColumn<QString>("label"); // "" for no button
        QTest::addColumn<bool>("enabled");

        // A partner who exists but has no pack. This differs from the empty optional further down,
        // which means that there is no partner record at all. It is typed because a row's values
        // must match the column types exactly.
        const std::optional<Kind> none = Kind::none;
        QTest::newRow("offered") << none << Kind::editable << true << true << MaybeNudge() << u"Anstupsen"_s << true;
        QTest::newRow("locked pack") << none << Kind::locked << true << true << MaybeNudge() << u"Anstupsen"_s << true;
        // Sent and not needed are final and disable the button. Quiet hours and failed leave it
        // enabled, so the user can try again.
        QTest::newRow("sent") << none << Kind::plan << true << true << MaybeNudge(NudgeOutcome::sent) << u"Angestupst"_s << false;
        QTest::newRow("not needed") << none << Kind::editable << true << true << MaybeNudge(NudgeOutcome::notNeeded)
                                    << u"Plant schon"_s << false;
        QTest::newRow("quiet hours") << none << Kind::editable << true << true << MaybeNudge(NudgeOutcome::quietHours)
                                     << u"Gerade nicht"_s << true;
        QTest::newRow("failed") << none << Kind::editable << true << true << MaybeNudge(NudgeOutcome::failed)
                                << u"Nicht gesendet"_s << true;
        // The partner's pack wins over an earlier outcome: the button goes away and does not stay
        // as "Angestupst".
        QTest::newRow("partner planned") << std::optional(Kind::plan) << Kind::editable << true << true
                                         << MaybeNudge(NudgeOutcome::sent) << QString() << false;
        QTest::newRow("partner off") << std::optional(Kind::frei) << Kind::editable << true << true << MaybeNudge()
                                     << QString() << false;
        // The user must have packed too: with these cards there is no button, though the partner
        // is without a pack. addRow formats the kind into the name to keep the rows apart.
        for (Kind own : {Kind::none, Kind::hidden, Kind::frei, Kind::closed})
            QTest::addRow("own card %d", int(own)) << none << own << true << true << MaybeNudge() << QString() << false;
        // The button needs all three: the partner record, the partner's side in the duel and an
        // action to call. Each of these rows takes one away.
        QTest::newRow("no partner record") << std::optional<Kind>() << Kind::editable << true << true << MaybeNudge()
                                           << QString() << false;
        QTest::newRow("no partner side") << none << Kind::editable << false << true << MaybeNudge() << QString() << false;
        QTest::newRow("no action") << none << Kind::editable << true << false << MaybeNudge() << QString() << false;
    }

    void nudgeButton()
    {
        QFETCH(std::optional<Kind>, partnerKind);
        QFETCH(Kind, own);
        QFETCH(bool, duelPartner);
        QFETCH(bool, canNudge);
        QFETCH(MaybeNudge, outcome);
        QFETCH(QString, label);
        QFETCH(bool, enabled);

        const std::optional<DuelBarState::Nudge> nudge =
            DuelBarState::nudgeButton(bar(partnerKind, own, duelPartner), outcome, canNudge);
        // An empty label in the table stands for no button, so the optional must be empty exactly
        // then.
        QCOMPARE(nudge.has_value(), !label.isEmpty());
        if (!nudge)
            return;
        QCOMPARE(nudge->label, label);
        QCOMPARE(nudge->enabled, enabled);
        // The accessible name stays the same and the outcome is given as the value, which is empty
        // until there is one.
        QCOMPARE(nudge->value, outcome ? label : QString());
        QCOMPARE(nudge->accessibleName, u"Jonas anstupsen"_s);
    }

    void partnerTile_data()
    {
        QTest::addColumn<std::optional<Kind>>("partnerKind");
        QTest::addColumn<bool>("sick");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("isButton");

        QTest::newRow("no pack") << std::optional(Kind::none) << false << u"noch kein Pack"_s << false;
        // The same card kind reads "heute frei" or "krank"; the sick mark alone makes the
        // difference.
        QTest::newRow("day off") << std::optional(Kind::frei) << false << u"heute frei"_s << false;
        QTest::newRow("sick") << std::optional(Kind::frei) << true << u"krank"_s << false;
        QTest::newRow("hidden") << std::optional(Kind::hidden) << false << u"erst packen"_s << false;
        // The status comes from the plan in bar(), one of three done, and in the closed row from
        // Jonas's 6 points of today. Only these two cards have something to unfold, hence the
        // button.
        QTest::newRow("plan") << std::optional(Kind::plan) << false << u"1 von 3"_s << true;
        QTest::newRow("closed") << std::optional(Kind::closed) << false << u"fertig, heute 6"_s << true;
        // Without a partner record the side is nobody's partner: no button, no highlight.
        QTest::newRow("no partner record") << std::optional<Kind>() << false << u"heute 6"_s << false;
    }

    void partnerTile()
    {
        QFETCH(std::optional<Kind>, partnerKind);
        QFETCH(bool, sick);
        QFETCH(QString, status);
        QFETCH(bool, isButton);

        DuelBar b = bar(partnerKind);
        // Dereferences the partner record, so a sick row needs a partner kind.
        if (sick)
            b.partner->card.sick = SickMark{u"2025-03-04"_s};
        const QVariantMap tile = DuelBarState::tile(b, *b.duel.partner);
        QCOMPARE(tile.value(u"status"_s).toString(), status);
        QCOMPARE(tile.value(u"isButton"_s).toBool(), isButton);
        // Follows the partner record and not the duel side, which is present in every row.
        QCOMPARE(tile.value(u"isPartner"_s).toBool(), partnerKind.has_value());
        QCOMPARE(tile.value(u"accessibleName"_s).toString(), u"Jonas, "_s + status);
    }

    // The partner tile's highlight on a clock the test drives: each pulse lights it and waits
    // 1.5 s of its own; the first wait to end puts it out, a later pulse cuts no wait short.
    void highlightTiming()
    {
        // A wait the state has asked for. The QPointer turns null when its context is destroyed,
        // which lets advanceTo see that the callback must no longer run.
        struct PendingWait
        {
            std::chrono::milliseconds due;
            QPointer<QObject> context;
            std::function<void()> done;
        };
        std::chrono::milliseconds now{0};
        QList<PendingWait> waits;
        // Moves the clock and runs what has fallen due. The time is set first, so that a wait
        // started from a callback counts from the new moment.
        const auto advanceTo = [&](std::chrono::milliseconds to) {
            now = to;
            for (qsizetype i = 0; i < waits.size();) {
                if (waits[i].due <= now) {
                    // Taken out before it is called, because the callback may append to the list
                    // and move its elements. The index stays put, since the next wait has moved
                    // into this place.
                    const PendingWait wait = waits.takeAt(i);
                    if (wait.context)
                        wait.done();
                } else {
                    ++i;
                }
            }
        };

        TodayHarness h(day());
        DuelBarState state;
        QList<std::chrono::milliseconds> asked;
        // Replaces the real timer, and is set before the model so that no pulse can start a wait
        // on real time.
        state.setWait([&](std::chrono::milliseconds time, QObject *context, std::function<void()> done) {
            asked.append(time);
            waits.append({now + time, context, std::move(done)});
        });
        state.setModel(h.model.get());
        // Connected after the model is set, so only the changes caused by the pulses below are
        // counted.
        QSignalSpy changes(&state, &DuelBarState::highlightedChanged);
        QVERIFY(!state.highlighted()); // the bar is first shown dark

        // The model's signal is emitted by hand: the pulse hangs on the signal, and no new day has
        // to be served for it.
        Q_EMIT h.model->partnerTickCountChanged();
        QVERIFY(state.highlighted());
        advanceTo(1000ms);
        QVERIFY(state.highlighted());
        Q_EMIT h.model->partnerAllDoneCountChanged(); // a second pulse a second later
        // Both pulses asked for a full wait of their own: one pulse at 0 ms is due at 1500 ms, the
        // other at 1000 ms is due at 2500 ms.
        QCOMPARE(asked, (QList<std::chrono::milliseconds>{1500ms, 1500ms}));
        advanceTo(1499ms);
        QVERIFY(state.highlighted());
        advanceTo(1500ms); // the first pulse's wait ends
        QVERIFY(!state.highlighted());
        // The second pulse's wait is still pending, although the highlight is already out.
        QCOMPARE(waits.size(), 1);
        advanceTo(2500ms); // the second one's as well, and it stays dark
        QVERIFY(!state.highlighted());
        // One change on and one off. Neither the pulse that came while it was lit nor the wait
        // that ended in the dark may signal again.
        QCOMPARE(changes.count(), 2);

        // A wait that ends after the bar is gone touches nothing.
        auto gone = std::make_unique<DuelBarState>();
        gone->setWait([&](std::chrono::milliseconds time, QObject *context, std::function<void()> done) {
            waits.append({now + time, context, std::move(done)});
        });
        gone->setModel(h.model.get());
        Q_EMIT h.model->partnerTickCountChanged();
        // Destroys the context while its wait is pending. advanceTo then drops the wait without
        // calling it; a call would reach into the deleted state.
        gone.reset();
        advanceTo(5000ms);
        QVERIFY(waits.isEmpty());
    }

    void tileStreakAndFigure()
    {
        DuelBar b = bar(Kind::none);
        // The 12 belongs on Lena's tile and the 0 on Jonas's, so each tile must pick its own
        // number from the score.
        b.streak = Score{12, 0};
        b.duel.me.blob = u"/blob/7"_s;
        b.duel.me.photo = u"/photo/7"_s;
        const QVariantMap mine = DuelBarState::tile(b, b.duel.me);
        QCOMPARE(mine.value(u"streak"_s).toInt(), 12);
        QCOMPARE(mine.value(u"blob"_s).toString(), u"/blob/7"_s);
        QCOMPARE(mine.value(u"status"_s).toString(), u"1 von 3"_s);
        QCOMPARE(mine.value(u"isPartner"_s).toBool(), false);
        QCOMPARE(DuelBarState::tile(b, *b.duel.partner).value(u"streak"_s).toInt(), 0);
    }

    void notes_data()
    {
        QTest::addColumn<bool>("holiday");
        QTest::addColumn<qint64>("skips");
        QTest::addColumn<bool>("allDone");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("none") << false << qint64(0) << false << QStringList{};
        QTest::newRow("holiday alone") << true << qint64(0) << false << QStringList{u"Heute Feiertag, gemeinsam frei"_s};
        // The three notes can appear together, and their order is fixed: the finished pack, then
        // the starts without a plan, then the holiday.
        QTest::newRow("all, in order") << true << qint64(3) << true
                                       << QStringList{u"Jonas hat alle drei geschafft."_s,
                                                      u"3-mal ohne Plan gestartet"_s,
                                                      u"Heute Feiertag, gemeinsam frei"_s};
    }

    void notes()
    {
        QFETCH(bool, holiday);
        QFETCH(qint64, skips);
        QFETCH(bool, allDone);
        QFETCH(QStringList, texts);

        DuelBar b = bar(Kind::plan);
        b.duel.dayOff = holiday;
        b.duel.partner->skips = skips;
        // The sentence is passed in ready made, and its presence alone decides whether the note is
        // shown.
        if (allDone)
            b.partnerAllDoneLine = u"Jonas hat alle drei geschafft."_s;
        QStringList shown;
        for (const QVariant &note : DuelBarState::notes(b))
            shown.append(note.toMap().value(u"text"_s).toString());
        QCOMPARE(shown, texts);
        // The skip note comes second behind the finished pack and first without it. Its short text
        // does not say who is meant, so the accessible name puts Jonas in a full sentence.
        if (skips > 0)
            QCOMPARE(DuelBarState::notes(b).at(allDone ? 1 : 0).toMap().value(u"accessibleName"_s).toString(),
                     u"Jonas ist 3-mal ohne Plan gestartet"_s);
    }

    void share_data()
    {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<double>("share");

        // The sum is 0 here and cannot be divided by, so the middle is a case of its own.
        // Otherwise it is left / (left + right), as in 30 / 40 = 0.75.
        QTest::newRow("both 0: the middle") << qint64(0) << qint64(0) << 0.5;
        QTest::newRow("left only") << qint64(12) << qint64(0) << 1.0;
        QTest::newRow("30 to 10") << qint64(30) << qint64(10) << 0.75;
    }

    void share()
    {
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        QFETCH(double, share);
        // The list holds the left side first. Today's points are 0 on both, so the share can only
        // come from the week.
        QCOMPARE(DuelBarState::share({side(u"A"_s, PlayerSlot::a, 0, left), side(u"B"_s, PlayerSlot::b, 0, right)}), share);
    }

    // Compact pages fall back from rows to stacked tiles to the score above them, each at the
    // first width where the tiles, the score block and 16 between no longer fit.
    void arrangement_data()
    {
        using A = DuelBarState::Arrangement;
        QTest::addColumn<bool>("hasRight");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("expected");
        // Tiles of 100 in a row and 60 stacked, a block of 40: rows need 256, stacked 176.
        QTest::addRow("alone") << false << true << 100.0 << int(A::Alone);
        // Rows need 100 + 40 + 100 + 16 = 256 and stacked tiles 60 + 40 + 60 + 16 = 176. An exact
        // fit still counts as fitting, so the fallback starts just below each number.
        QTest::addRow("rows fit") << true << true << 256.0 << int(A::InRows);
        QTest::addRow("rows miss by one") << true << true << 255.0 << int(A::Stacked);
        QTest::addRow("stacked fit") << true << true << 176.0 << int(A::Stacked);
        QTest::addRow("stacked miss") << true << true << 175.9 << int(A::ScoreAbove);
        // Width matters only on compact pages; 50 would be too little for every arrangement but
        // the score above.
        QTest::addRow("wide pages keep rows") << true << false << 50.0 << int(A::InRows);
    }

    void arrangement()
    {
        QFETCH(bool, hasRight);
        QFETCH(bool, compact);
        QFETCH(double, width);
        QFETCH(int, expected);
        // The tile's width when laid out in a row, then when stacked. Both sides get the same, so
        // the thresholds stay easy to add up.
        const DuelBarState::RowWidths tile{100, 60};
        QCOMPARE(int(DuelBarState::arrangement(hasRight, compact, width, 40, tile, tile)), expected);
    }

    void scorePixelSize_data()
    {
        QTest::addColumn<double>("natural");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("size");
        QTest::addRow("room enough") << 200.0 << 300.0 << 40;
        // The factor is width / natural, kept between 0.5 and 1: 150 / 200 = 0.75 makes 30 of 40.
        // For 20 / 200 = 0.1 the lower bound holds and gives 20.
        QTest::addRow("three quarters") << 200.0 << 150.0 << 30;
        // 299 / 300 * 40 is 39.87. Rounding up to 40 would make the line wider than its room
        // again.
        QTest::addRow("rounded down") << 300.0 << 299.0 << 39;
        QTest::addRow("never under half") << 200.0 << 20.0 << 20;
        // A natural width of 0 must not be divided by; the line keeps its full size until it has
        // been measured.
        QTest::addRow("not measured yet") << 0.0 << 20.0 << 40;
    }

    void scorePixelSize()
    {
        QFETCH(double, natural);
        QFETCH(double, width);
        QFETCH(int, size);
        QCOMPARE(DuelBarState::scorePixelSize(40, DuelBarState::scoreFactor(natural, width)), size);
        // Half of 1 would round down to 0, which is no valid pixel size for a font, so the result
        // stops at 1.
        QCOMPARE(DuelBarState::scorePixelSize(1, DuelBarState::scoreFactor(10, 1)), 1);
    }

    // The real bar over a Today model.
    void view_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("slotB");
        QTest::addColumn<int>("arrangement");

        // The last column is the number the QML item reports: 1 for rows, 2 for stacked tiles, 3
        // for the score above them. Bar treats widths under 600 as compact, so 560 is a compact
        // page that still has room for rows.
        QTest::newRow("medium") << 800 << false << 1;
        QTest::newRow("compact, wide enough for rows") << 560 << false << 1;
        QTest::newRow("compact, user in slot b") << 420 << true << 2;
        QTest::newRow("compact, narrow") << 240 << false << 3;
    }

    void view()
    {
        QFETCH(int, width);
        QFETCH(bool, slotB);
        QFETCH(int, arrangement);

        TodayResponse d = day();
        // The fixture's partner has a pack; without one the nudge button is offered.
        d.partner->card = card(Kind::none);
        // The slot is held in three places, and they have to agree: the user's side, the partner's
        // side and the partner record.
        if (slotB) {
            d.duel.me.slot = PlayerSlot::b;
            d.duel.partner->slot = PlayerSlot::a;
            d.partner->slot = PlayerSlot::a;
        }
        TodayHarness h(d);
        // The answer is registered before the view exists, so it is there when the button is
        // clicked.
        h.backend().on("POST", kNudge, FakeBackend::json(200, QByteArray(R"({"sent":true})")));
        h.serveToday(d);

        Bar view(h.model.get(), width);
        QVERIFY(view.root());
        QQuickItem *left = view.find(u"leftTile"_s);
        QQuickItem *right = view.find(u"rightTile"_s);
        QVERIFY(left && right);
        // Slot a stands on the left whoever the user is, so with the user in slot b Lena moves to
        // the right tile.
        QCOMPARE(left->property("tile").toMap().value(u"slot"_s).toString(), u"a"_s);
        QCOMPARE(right->property("tile").toMap().value(u"name"_s).toString(), slotB ? u"Lena"_s : u"Jonas"_s);
        QCOMPARE(view.find(u"scoreRow"_s)->property("arrangement").toInt(), arrangement);
        // Half a pixel is allowed for fractional layout. With the score above, this order from
        // left to right is not required.
        QVERIFY(left->x() + left->width() <= right->x() + 0.5 || arrangement == 3);
        view.save(QString::fromUtf8(QTest::currentDataTag()));

        // The partner has no pack: the nudge goes out once and the button then rests.
        QQuickItem *nudge = view.find(u"nudgeButton"_s);
        QVERIFY(nudge && nudge->isVisible());
        QCOMPARE(nudge->property("text").toString(), u"Anstupsen"_s);
        // Emits the button's signal directly, so the test needs no mouse position and does not
        // depend on where the button lies.
        QMetaObject::invokeMethod(nudge, "clicked");
        // The answer comes through the event loop, so the text is polled and not read at once.
        QTRY_COMPARE(nudge->property("text").toString(), u"Angestupst"_s);
        QCOMPARE(nudge->isEnabled(), false);
        QCOMPARE(h.backend().count("POST", kNudge), 1);
    }

    // What moves when a new day arrives, read at the moment the bar has taken it: the share
    // border's spring, the mascot's fade from 85 %, the score counting only when the week's sum
    // changes, the status rolling only when today's points change. Under reduce motion only the
    // fade remains; everything else stands at its new value at once.
    void motion_data()
    {
        QTest::addColumn<bool>("reduceMotion");
        QTest::newRow("motion") << false;
        QTest::newRow("reduce motion") << true;
    }
    void motion()
    {
        QFETCH(bool, reduceMotion);
        TodayResponse d = day(); // Lena 12 : Jonas 14, no cheering
        TodayHarness h(d);
        Bar view(h.model.get(), 800);
        QVERIFY(view.root());
        // Set before the new day arrives, because the choice between moving and jumping is made
        // when the values change.
        view.root()->setProperty("reduceMotion", reduceMotion);
        QQuickItem *mascot = view.find(u"cheerMascotSide"_s);
        QQuickItem *border = view.find(u"shareBorder"_s);
        QQuickItem *leftWeek = view.find(u"leftWeek"_s);
        QQuickItem *status = view.find(u"tileStatus"_s, u"rightTile"_s);
        QQuickItem *leaving = view.find(u"tileStatusBefore"_s, u"rightTile"_s);
        QVERIFY(mascot && border && leftWeek && status && leaving);
        QVERIFY(!mascot->isVisible());
        const double split = border->property("split").toDouble();
        // Lena's 12 of 12 + 14 points, about 0.46. The border starts from this value when it
        // springs.
        QCOMPARE(split, 12.0 / 26);
        const QString statusBefore = status->property("text").toString();

        // What the bar shows at the instant of the change. The split starts at 0, which neither
        // run expects, so a signal that never came would fail the first comparison.
        struct Moment
        {
            double split = 0, opacity = 0, scale = 0;
            int counting = -1;
            bool rolls = false;
            QString leaving;
        } moment;
        // Qt calls directly connected slots in the order they were connected. Connected after the
        // bar was built, this one runs behind those already there and before the event loop can
        // advance an animation.
        QMetaObject::Connection taken = connect(h.model.get(), &TodayModel::todayChanged, this, [&] {
            moment = {border->property("split").toDouble(), mascot->opacity(), mascot->scale(),
                      leftWeek->property("curve").value<DesignKit::DKMotionCurve>().kind(),
                      leaving->isVisible(), leaving->property("text").toString()};
        });

        // Lena gains 10 points and the day cheers; Jonas's points of today move.
        d.duel.me.week = 22;
        d.duel.partner->today = 7;
        d.stage.kind = Stage::Kind::cheer;
        h.refreshWith(d);
        // With motion the border is still at 12 / 26 at this moment and only starts towards 22 /
        // 36, about 0.61. Under reduce motion it is already there.
        QCOMPARE(moment.split, reduceMotion ? 22.0 / 36 : split);
        QCOMPARE(moment.opacity, 0.0); // a fade, under reduce motion too
        QCOMPARE(moment.scale, reduceMotion ? 1.0 : 0.85);
        // The curve's kind tells whether the number will count up, without having to catch it
        // halfway.
        QCOMPARE(moment.counting, int(reduceMotion ? DesignKit::DKMotionCurve::None : DesignKit::DKMotionCurve::Spring));
        // The status holds its new text already, while a second item carries the old one out. That
        // item is visible only while the text rolls.
        QCOMPARE(moment.rolls, !reduceMotion && status->property("text").toString() != statusBefore);
        if (moment.rolls)
            QCOMPARE(moment.leaving, statusBefore);
        // Both runs must end in the same picture, however they got there.
        QTRY_COMPARE(mascot->opacity(), 1.0);
        QTRY_COMPARE(mascot->scale(), 1.0);
        QTRY_COMPARE(border->property("split").toDouble(), 22.0 / 36);
        QTRY_VERIFY(!leaving->isVisible());
        QCOMPARE(leftWeek->property("text").toString(), u"22"_s);

        // The same sum shared otherwise: the numbers change at once.
        d.duel.me.week = 21;
        d.duel.partner->week = 15;
        h.refreshWith(d);
        QCOMPARE(moment.counting, int(DesignKit::DKMotionCurve::None));
        QCOMPARE(leftWeek->property("text").toString(), u"21"_s);
        // The lambda refers to locals of this function, but its context is the test object, which
        // outlives them.
        disconnect(taken);
    }

    // On a card too narrow for it the score line shrinks, to half its size at most.
    void scoreLineShrinks()
    {
        TodayResponse d = day();
        // Six digits on each side make the line too wide for the narrow card, while the wide one
        // still shows it in full.
        d.duel.me.week = 123456;
        d.duel.partner->week = 654321;
        TodayHarness h(d);
        Bar wide(h.model.get(), 800);
        // Both bars read the same model, so only the room differs; after the margins this one has
        // 118 pixels.
        Bar narrow(h.model.get(), 150);
        QQuickItem *full = wide.find(u"scoreLine"_s);
        QQuickItem *shrunk = narrow.find(u"scoreLine"_s);
        QVERIFY(full && shrunk);
        QCOMPARE(full->property("factor").toDouble(), 1.0);
        const double factor = shrunk->property("factor").toDouble();
        // At least half, and really smaller than 1: a line that is left unshrunk fails as well.
        QVERIFY2(factor >= 0.5 && factor < 1, qPrintable(QString::number(factor)));
        QVERIFY(shrunk->width() < full->width() * 1.5);
        narrow.save(u"narrow-score"_s);
    }

    void partnerPackFoldsOut()
    {
        TodayResponse d = day(); // Jonas has closed his day with a plan of three
        TodayHarness h(d);
        Bar view(h.model.get(), 800);
        QVERIFY(view.root());
        QQuickItem *rows = view.find(u"partnerRows"_s);
        // Looked up inside the right tile, so that an item of the same name in the other tile
        // cannot be taken for it.
        QQuickItem *button = view.find(u"tileButton"_s, u"rightTile"_s);
        QVERIFY(rows && button);
        QVERIFY(!rows->isVisible());
        // Jonas has a pack, so there is nothing to nudge him for. The item stays in the tree and
        // is only hidden, which is why find() still returns it.
        QVERIFY(!view.find(u"nudgeButton"_s)->isVisible());
        QVERIFY(button->isVisible());
        // Keyboard focus shows on the partner's tile: its part of the frame differs with it.
        view.window().requestActivate();
        // Focus is active only in an active window, so the comparison would show nothing without
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&view.window()));
        QQuickItem *tile = view.find(u"rightTile"_s);
        const QImage unfocused = framePart(&view.window(), tile);
        // The reason matters: controls draw their focus frame for keyboard focus and not for a
        // mouse click. The short wait lets the new frame settle before it is grabbed.
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(100);
        QVERIFY(framePart(&view.window(), tile) != unfocused);
        button->setFocus(false);
        QTest::qWait(100);
        // The tile has to return to exactly the first picture, which also shows that the
        // difference came from the focus and not from something still moving.
        QCOMPARE(framePart(&view.window(), tile), unfocused);
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(rows->isVisible());
        QVERIFY(view.root()->property("expanded").toBool());
        view.save(u"unfolded"_s);
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(!rows->isVisible());

        // The plan goes away: no pack, no button, whatever was unfolded.
        QMetaObject::invokeMethod(button, "clicked");
        // Sent right after the click that unfolds the rows, without waiting for it, so the pack
        // disappears while the bar is open or opening.
        d.partner->card = card(Kind::none);
        h.refreshWith(d);
        QTRY_VERIFY(!rows->isVisible());
        QVERIFY(!button->isVisible());
    }

    // A long title wraps beside the partner's proof control, which stays on the row; its "Zeig
    // mal" asks for the item's exact id, also one beyond 32 bits.
    void partnerRowKeepsItsControl()
    {
        TodayResponse d = day();
        // Above 2^32 = 4'294'967'296; cut to 32 bits it would become 705'032'906, and the request
        // would go to another item.
        const qint64 bigID = 5'000'000'202;
        // A reference into d, so the id and title have to be changed before d is handed to the
        // harness.
        PlanItem &asked = d.partner->card.plan->items[1];
        asked.id = bigID;
        asked.title = u"Zahnarzt anrufen und gleich den nächsten Termin für die Kontrolle im Herbst ausmachen"_s;
        TodayHarness h(d);
        // The backend answers and counts by path, so a shortened or rounded id would miss this
        // one.
        const QString path = u"/api/v1/items/5000000202/proof-request"_s;
        h.backend().on("POST", path, FakeBackend::json(204, "{}"));
        h.serveToday(d);
        Bar view(h.model.get(), 420);
        QVERIFY(view.root());
        QMetaObject::invokeMethod(view.find(u"tileButton"_s, u"rightTile"_s), "clicked");
        QQuickItem *row = nullptr;
        // Searched again on each try, because the row may come into being only when the pack
        // unfolds. Its object name carries the id, which checks that number on the QML side too.
        QTRY_VERIFY((row = view.find(u"partnerRow-5000000202"_s)) && row->isVisible());
        QTest::qWait(100); // the fold settles
        // Searched from the row, since another row may have a control of the same name.
        QQuickItem *control = Bar::findIn(row, u"partnerProofControl"_s);
        QVERIFY(control && control->isVisible());
        // Converts the control's box to the row's coordinates, so that its edges can be checked
        // against 0 and the row's width, with half a pixel for rounding.
        const QRectF onRow = control->mapRectToItem(row, QRectF(0, 0, control->width(), control->height()));
        QVERIFY2(onRow.left() >= 0 && onRow.right() <= row->width() + 0.5,
                 qPrintable(u"%1..%2 of %3"_s.arg(onRow.left()).arg(onRow.right()).arg(row->width())));
        QVERIFY(Bar::findIn(row, u"title"_s)->height() > control->height() / 2); // wrapped, not cut
        view.save(u"long-partner-title"_s);

        // invokeMethod returns false if the control has no such method, so a renamed one fails
        // here and not as a timeout below.
        QVERIFY(QMetaObject::invokeMethod(control, "activate"));
        QTRY_COMPARE(h.backend().count("POST", path), 1);
    }

    void withoutPartner()
    {
        TodayResponse d = day();
        // Both have to go: the side in the duel gives the right tile its content, the record gives
        // the partner's card.
        d.duel.partner.reset();
        d.partner.reset();
        TodayHarness h(d);
        Bar view(h.model.get(), 420);
        QVERIFY(view.root());
        QVERIFY(!view.find(u"rightTile"_s)->isVisible());
        QVERIFY(!view.find(u"scoreBlock"_s)->isVisible());
        QVERIFY(!view.find(u"shareBorder"_s)->isVisible());
        QVERIFY(!view.find(u"nudgeButton"_s)->isVisible());
        // 0 is the arrangement of a user alone: one tile, without a score block or a share border.
        QCOMPARE(view.find(u"scoreRow"_s)->property("arrangement").toInt(), 0);
        view.save(u"alone"_s);
    }

    // The share button builds a real clip into the cache folder and opens its sheet inside the
    // window; without a portal "Speichern unter …" is not offered.
    void shareButtonOpensTheSheet()
    {
        TodayHarness h(day());
        // The same window and model setup, with the share button as the component in place of the
        // bar.
        Bar view(h.model.get(), 420, "DuelShareButton");
        QVERIFY(view.root());
        QQuickItem *button = view.find(u"shareButton"_s);
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), u"Duell teilen"_s);
        QMetaObject::invokeMethod(button, "clicked");
        // Read straight after the click, without the event loop running: the label changes and the
        // button locks at once, so a second click cannot start another build.
        QVERIFY(button->property("text").toString().startsWith(u"Video wird gebaut … "_s));
        QCOMPARE(button->isEnabled(), false);
        // The sheet is made with the first clip.
        QObject *sheet = nullptr;
        // A popup is no visual child of the button, so it is looked up as a QObject and not with
        // find(). Building a real video takes time, hence up to four minutes.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = view.root()->findChild<QObject *>(u"shareSheet"_s)) && sheet->property("visible").toBool(),
                                 240000);
        QCOMPARE(button->property("text").toString(), u"Duell teilen"_s);
        // A floor to tell a real clip from an empty or barely started file.
        QVERIFY(QFileInfo(DuelShareState::clipFile()).size() > 1000);
        // The sheet's contents lie in the window's overlay, outside the root item, so the search
        // starts from the window.
        QQuickItem *overlay = view.window().contentItem(); // the overlay is one of its children
        QTRY_VERIFY(view.findIn(overlay, u"showInFolder"_s) && view.findIn(overlay, u"showInFolder"_s)->isVisible());
        QVERIFY(view.findIn(overlay, u"openWith"_s)->isVisible());
        QVERIFY(TestSupport::sessionBusAnsweredEarlierCalls()); // the bus has told which services run
        // The portal depends on the desktop the test runs on, so "saveAs" is checked only where
        // there is none.
        if (!QDBusConnection::sessionBus().interface()->isServiceRegistered(ClipSharing::portalService).value())
            QVERIFY(!view.findIn(overlay, u"saveAs"_s)->isVisible());
        view.save(u"share-sheet"_s);
        QMetaObject::invokeMethod(sheet, "close");
        // Polled, as closing may take a transition before the sheet is gone.
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QVERIFY(button->isEnabled());
    }

private:
    // Hosts one QML item in a window of its own, together with the screen state and the engine it
    // needs. The tests look up items by object name and act on them through properties and
    // methods.
    class Bar
    {
    public:
        // The type is the name of a QML type in the TodayScreen module; it goes into a small
        // source text with margins of 16. If that fails to load, root() is null, so a test checks
        // it first.
        Bar(TodayModel *model, int width, const char *type = "DuelBarView")
        {
            m_engine.addImportPath(u"qrc:/qt/qml"_s);
            m_window.resize(width, 600);
            m_window.setColor(Qt::white);
            m_screen.setModel(model);
            QQmlComponent component(&m_engine);
            component.setData(QByteArray("import QtQuick\nimport Morvane.TodayScreen\n") + type + " { x: 16; y: 16 }\n",
                              QUrl(u"qrc:/duel-bar-test.qml"_s));
            // Created inside the window, as the page creates it: the share sheet's popup finds
            // the window's overlay at once.
            QObject *object = component.beginCreate(m_engine.rootContext());
            // Creation is split so that the properties and the parent are set between beginCreate
            // and completeCreate. Bindings and completion handlers then see the screen, the width
            // and the window from the start.
            m_root = qobject_cast<QQuickItem *>(object);
            if (!m_root) {
                qWarning().noquote() << component.errorString();
                delete object;
                return;
            }
            // 32 is the margin of 16 on both sides, so a window of 420 gives the item 388. The
            // width class is 1 from 600 on and 0, the compact one, below.
            component.setInitialProperties(object, {{u"screen"_s, QVariant::fromValue(&m_screen)},
                                                    {u"width"_s, width - 32},
                                                    {u"widthClass"_s, width >= 600 ? 1 : 0}});
            // Two separate parents: the QObject parent owns the item and deletes it with the
            // window, the visual parent puts it on screen.
            m_root->setParent(&m_window);
            m_root->setParentItem(m_window.contentItem());
            component.completeCreate();
            m_window.show();
            // In a constructor a failed QVERIFY records the failure and returns, but the calling
            // test goes on.
            QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        }

        QQuickItem *root() const { return m_root; }
        QQuickWindow &window() { return m_window; }
        static QQuickItem *findIn(QQuickItem *scope, const QString &name) { return search(scope, name); }
        // The item of that name, inside the one named `within` when given.
        QQuickItem *find(const QString &name, const QString &within = {}) const
        {
            // The outer item is found first and then searched. If it does not exist the result is
            // null, just as for a missing name. The root itself is never matched, only what lies
            // below it.
            QQuickItem *scope = within.isEmpty() ? m_root : find(within);
            return scope ? search(scope, name) : nullptr;
        }

        void save(const QString &name)
        {
            const QString dir = qEnvironmentVariable("MORVANE_TODAY_RENDER_DIR");
            if (dir.isEmpty())
                return;
            // Lets running animations and pending frames settle before the picture is taken.
            QTest::qWait(100);
            QDir().mkpath(dir);
            // Spaces become hyphens and commas go, so the row "compact, user in slot b" is saved
            // as duel-bar-compact-user-in-slot-b.png.
            m_window.grabWindow().save(dir + u"/duel-bar-"_s + QString(name).replace(u' ', u'-').remove(u',') + u".png"_s);
        }

    private:
        // Depth first: a child is tested, then everything below it, before its next sibling. With
        // duplicate names the first in that order wins. The item passed in must not be null.
        static QQuickItem *search(QQuickItem *item, const QString &name)
        {
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == name)
                    return child;
                if (QQuickItem *found = search(child, name))
                    return found;
            }
            return nullptr;
        }

        TodayScreenState m_screen; // outlives the view that reads it
        // Members are destroyed from the last to the first: the window takes the QML item with it
        // while the engine still lives, and the engine goes before the screen state.
        QQmlEngine m_engine;
        QQuickWindow m_window;
        // Owned by the window through its QObject parent and not deleted here; null when the
        // component could not be created.
        QQuickItem *m_root = nullptr;
    };
};

QTEST_MAIN(TestDuelBar)
#include "tst_DuelBar.moc"
