/*
 * Checks how a toast list turns into stacked rows with countdowns, announcements and animations,
 * and how the single toast keeps its own time. init() wires a fresh list into a fresh host with a
 * test clock, a hand-fired timer and a recording announcer; a test then changes the list, moves
 * time and reads back titles, layout or model roles. Time must move before the timer is fired,
 * since its deadline is compared with the clock. Clock and announcer outlive a single test.
 */
#include "DesignKit/Controls/SingleToast.h"
#include "DesignKit/Controls/ToastHost.h"

#include "Platform/Clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace DesignKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A deadline timer that only fires when the test says so; it remembers what it was armed for.
class ManualTimer final : public DKDeadlineTimer
{
public:
    // The deadline is a point on the boot clock, not a span; fireIfDue() compares it with
    // m_clock.boot().
    void arm(std::chrono::milliseconds deadline) override { armed = deadline; }
    void disarm() override { armed.reset(); }
    std::optional<std::chrono::milliseconds> armed;
};

class RecordingAnnouncer final : public DKAnnouncing
{
public:
    void announce(const QString &text) override { texts.append(text); }
    QStringList texts;
};

DKToastItem toast(const QString &title, double duration = DKToastItem::defaultDuration, bool busy = false)
{
    return DKToastItem(QUuid::createUuid(), DKTone::Info, title, std::nullopt, std::nullopt, duration, busy);
}

} // namespace

class TestToastHost : public QObject
{
    Q_OBJECT

    Platform::TestClock m_clock;
    // Borrowed: setTiming() takes over the timer, so this is not to be used once the host is gone.
    ManualTimer *m_timer = nullptr;
    RecordingAnnouncer m_announcer;
    std::unique_ptr<DKToastList> m_list;
    std::unique_ptr<DKToastHostModel> m_host;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Lets time pass awake, then lets the timer fire if its deadline has come.
    void advance(std::chrono::milliseconds by)
    {
        // Fires at most once per call, after the whole step, so deadlines that fall inside one
        // step reach the host as a single signal.
        m_clock.advance(by);
        fireIfDue();
    }
    void fireIfDue()
    {
        // A deadline equal to the present time counts as reached, so 2400 ms end a toast of 2.4 s
        // exactly.
        if (m_timer->armed && *m_timer->armed <= m_clock.boot())
            Q_EMIT m_timer->reached();
    }
    QStringList titles() const
    {
        QStringList out;
        for (const DKToastItem &item : m_list->items())
            out.append(item.title);
        return out;
    }
    QStringList shownTitles() const
    {
        // find() is dereferenced unchecked: this holds while the host shows m_list and the placed
        // ids are still in it.
        QStringList out;
        for (const DKToastRowPlacement &row : m_host->currentLayout().rows)
            out.append(m_list->find(row.id)->title);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // Timing and announcer go in before the list, so even the first toast runs on test time
        // and is recorded. The tester is attached while the host is empty and sees the first
        // insertion.
        m_list = std::make_unique<DKToastList>();
        m_host = std::make_unique<DKToastHostModel>();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_host.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto timer = std::make_unique<ManualTimer>();
        m_timer = timer.get();
        m_host->setTiming(m_clock, std::move(timer));
        m_host->setAnnouncer(&m_announcer);
        m_announcer.texts.clear();
        m_host->setToasts(m_list.get());
    }

    void cleanup()
    {
        m_tester.reset();
        m_host.reset();
        m_list.reset();
    }

    void showsTheLastThreeAndTheOldestWaits()
    {
        const DKToastItem a = toast(u"A"_s, 3), b = toast(u"B"_s, 2.4), c = toast(u"C"_s, 5), d = toast(u"D"_s, 6);
        // The three places go to the end of the list, so A, the oldest, waits. The front is the
        // oldest toast shown, not the newest.
        m_list->setItems({a, b, c, d});
        QCOMPARE(shownTitles(), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
        QCOMPARE(m_host->currentLayout().rows[0].position, 0); // B in front
        QVERIFY(!m_host->remaining(a.id)); // A waits without a countdown
        QCOMPARE(m_announcer.texts, (QStringList{u"B"_s, u"C"_s, u"D"_s}));

        // B's 2.4 s are over; C has 2.6 s and D 3.6 s left. A takes the free place and, being
        // earliest in the list, comes in at the front.
        advance(2400ms);
        QCOMPARE(titles(), (QStringList{u"A"_s, u"C"_s, u"D"_s}));
        QCOMPARE(shownTitles(), (QStringList{u"A"_s, u"C"_s, u"D"_s}));
        QCOMPARE(*m_host->remaining(a.id), 3.0); // its full duration
        QCOMPARE(m_announcer.texts.last(), u"A"_s);

        // Pushed out again and back: a fresh countdown and a fresh announcement each time.
        advance(1000ms);
        // One second later A is down to 2 s. E pushes it out, which drops the countdown instead of
        // pausing it, so after E's removal A starts again at 3 s and is spoken a second time.
        const DKToastItem e = toast(u"E"_s, 10);
        m_list->append(e);
        QVERIFY(!m_host->remaining(a.id));
        m_list->remove(e.id);
        QCOMPARE(*m_host->remaining(a.id), 3.0);
        QCOMPARE(m_announcer.texts.count(u"A"_s), 2);
    }

    void collapsedAndExpandedGeometry()
    {
        const DKToastItem a = toast(u"A"_s), b = toast(u"B"_s), c = toast(u"C"_s), d = toast(u"D"_s);
        m_list->setItems({a, b, c, d});
        // Collapsed, the stack is as high as its front toast plus 8 for each toast behind: 60 + 2
        // * 8 = 76.
        m_host->setMeasuredHeight(b.id, 60);
        m_host->setMeasuredHeight(c.id, 80);
        m_host->setMeasuredHeight(d.id, 70);
        m_host->setMeasuredHeight(a.id, 90); // not shown: not stored

        const DKToastStackLayout &collapsed = m_host->currentLayout();
        QVERIFY(!collapsed.expanded);
        QCOMPARE(collapsed.height, 76.0);
        QCOMPARE(collapsed.rows.size(), 3);
        const QList<qreal> lifts{0, 8, 16}, scales{1, 0.95, 0.9};
        const QList<int> z{3, 2, 1};
        for (int p = 0; p < 3; ++p) {
            const DKToastRowPlacement &row = collapsed.rows[p];
            QCOMPARE(row.lift, lifts[p]);
            QCOMPARE(row.offset, -lifts[p]);
            QCOMPARE(row.scale, scales[p]);
            QCOMPARE(row.z, z[p]);
            QCOMPARE(row.clickable, p == 0);
            // The rows behind take on the front toast's 60, so the taller C does not stick out;
            // the front row keeps its own height.
            QCOMPARE(row.framedHeight, p == 0 ? std::nullopt : std::optional<qreal>(60));
            QCOMPARE(row.opacity, 1.0);
        }

        // Expanded, the rows keep their own heights with gaps of 8: 60 + 80 + 70 + 2 * 8 = 226. C
        // is lifted by 60 + 8 = 68, D by 68 + 80 + 8 = 156.
        m_host->setHovering(true);
        const DKToastStackLayout &expanded = m_host->currentLayout();
        QVERIFY(expanded.expanded);
        QCOMPARE(expanded.height, 226.0);
        const QList<qreal> spread{0, 68, 156};
        for (int p = 0; p < 3; ++p) {
            const DKToastRowPlacement &row = expanded.rows[p];
            QCOMPARE(row.lift, spread[p]);
            QCOMPARE(row.scale, 1.0);
            QVERIFY(row.clickable);
            QVERIFY(!row.framedHeight);
            QVERIFY(!row.running);
        }
        // Expanding follows the pointer at once.
        QVERIFY(!m_host->animation().animated());
    }

    void unmeasuredToastsCountAs56()
    {
        m_list->setItems({toast(u"A"_s), toast(u"B"_s)});
        QCOMPARE(m_host->stackHeight(), 56.0 + 8);
        m_host->setHovering(true);
        QCOMPARE(m_host->stackHeight(), 56.0 + 56 + 8);
        QCOMPARE(m_host->currentLayout().rows[1].lift, 64.0);
    }

    void hoverPausesAndResumes()
    {
        const DKToastItem a = toast(u"A"_s, 2.4), b = toast(u"B"_s, 4);
        m_list->setItems({a, b});
        // Leaves A 1.4 s and B 3 s. The hover freezes both and disarms the timer, so the minute
        // that follows costs nothing.
        advance(1000ms);
        m_host->setHovering(true);
        QVERIFY(!m_timer->armed);
        advance(60s);
        QCOMPARE(titles(), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(*m_host->remaining(a.id), 1.4);
        QCOMPARE(*m_host->remaining(b.id), 3.0);

        m_host->setHovering(false);
        // 1300 ms leave A 0.1 s, and 100 ms more end it. B then has 3 - 1.4 = 1.6 s, so it
        // outlives the next 1500 ms by 0.1 s.
        advance(1300ms);
        QCOMPARE(titles().size(), 2);
        advance(100ms);
        QCOMPARE(titles(), QStringList{u"B"_s});
        advance(1500ms); // B had 3 s left when the pointer left
        QCOMPARE(titles(), QStringList{u"B"_s});
        advance(100ms);
        QVERIFY(titles().isEmpty());
    }

    void hoverOverOneToastPausesWithoutExpanding()
    {
        const DKToastItem a = toast(u"A"_s);
        m_list->append(a);
        m_host->setHovering(true);
        QVERIFY(!m_host->expanded());
        QVERIFY(!m_host->currentLayout().rows[0].running);
        advance(10s);
        QCOMPARE(m_list->count(), 1);
    }

    // A busy toast has no deadline, so its 2.4 s are not used up while it works. They start in
    // full when the replacement clears isBusy: the toast is still there after 2399 ms and goes
    // with one more.
    void busyToastNeverExpires()
    {
        DKToastItem a = toast(u"Lädt"_s, 2.4, true);
        m_list->append(a);
        advance(500ms);
        QVERIFY(!m_timer->armed);
        advance(std::chrono::hours(5));
        QCOMPARE(m_list->count(), 1);

        a.isBusy = false;
        a.title = u"Fertig"_s;
        m_list->replace(a);
        QCOMPARE(*m_host->remaining(a.id), 2.4);
        QCOMPARE(m_announcer.texts, QStringList{u"Lädt"_s}); // replacing is no new toast
        advance(2399ms);
        QCOMPARE(m_list->count(), 1);
        advance(1ms);
        QCOMPARE(m_list->count(), 0);
    }

    void timeAsleepCounts()
    {
        m_list->append(toast(u"A"_s, 2.4));
        // Moves the clock alone, without firing. Boot time goes on during sleep, so the hour
        // asleep passes a deadline 2.4 s ahead.
        m_clock.advance(1000ms);
        m_clock.sleep(std::chrono::hours(1));
        fireIfDue();
        QCOMPARE(m_list->count(), 0);
    }

    void actions()
    {
        int performed = 0;
        const DKToastItem dismissing(QUuid::createUuid(), DKTone::Danger, u"Gelöscht"_s, std::nullopt,
                                     DKToastAction(u"Rückgängig"_s, true, [&] {
                                         ++performed;
                                         // The action runs before the toast goes.
                                         QCOMPARE(m_list->count(), 2);
                                     }));
        const DKToastItem staying(QUuid::createUuid(), DKTone::Info, u"Neu"_s, std::nullopt,
                                  DKToastAction(u"Ansehen"_s, false, [&] { ++performed; }));
        m_list->setItems({dismissing, staying});
        m_host->clickAction(dismissing.id);
        QCOMPARE(performed, 1);
        QCOMPARE(titles(), QStringList{u"Neu"_s});

        m_host->clickAction(staying.id);
        QCOMPARE(performed, 2);
        QCOMPARE(m_list->count(), 1);
        advance(6000ms);
        QCOMPARE(m_list->count(), 0);
    }

    // With reduced motion the rows behind are hidden by opacity alone: full size and no offset, so
    // nothing shrinks or slides. Hovering shows them at their spread places.
    void reduceMotionShowsOnlyTheFrontToastCollapsed()
    {
        m_host->setReduceMotion(true);
        m_list->setItems({toast(u"A"_s), toast(u"B"_s), toast(u"C"_s)});
        const auto &rows = m_host->currentLayout().rows;
        QCOMPARE(rows[0].opacity, 1.0);
        for (int p = 1; p < 3; ++p) {
            QCOMPARE(rows[p].opacity, 0.0);
            QCOMPARE(rows[p].scale, 1.0);
            QCOMPARE(rows[p].offset, 0.0);
        }
        m_host->setHovering(true);
        for (const auto &row : m_host->currentLayout().rows) {
            QCOMPARE(row.opacity, 1.0);
            QCOMPARE(row.offset, -row.lift);
        }
    }

    void listChangeAnimations()
    {
        // The two numbers are the length now and the length before: growing or equal enters,
        // shrinking exits. Reduced motion has its own curve, here for a drop from 3 to 1.
        QCOMPARE(DKToastStack::listAnimation(true, 1, 3), DKCurveTiming::standard(0.15));
        QCOMPARE(DKToastStack::listAnimation(false, 3, 2), DKCurveTiming::enter(0.2));
        QCOMPARE(DKToastStack::listAnimation(false, 2, 2), DKCurveTiming::enter(0.2));
        QCOMPARE(DKToastStack::listAnimation(false, 1, 2), DKCurveTiming::exit(0.15));

        // The length the list has when the host comes on screen is not recorded: the first removal
        // still enters.
        auto list = std::make_unique<DKToastList>();
        const DKToastItem a = toast(u"A"_s), b = toast(u"B"_s);
        list->setItems({a, b});
        // The host has not noted these two toasts, so the drop to one does not count as shrinking.
        // It does note the one left, and the drop to none exits.
        m_host->setToasts(list.get());
        list->remove(a.id);
        QCOMPARE(m_host->animation(), DKCurveTiming::enter(0.2));
        list->remove(b.id);
        QCOMPARE(m_host->animation(), DKCurveTiming::exit(0.15));
        list->append(a);
        QCOMPARE(m_host->animation(), DKCurveTiming::enter(0.2));
        DKToastItem renamed = a;
        renamed.title = u"A2"_s;
        list->replace(renamed); // same ids: nothing to animate
        QVERIFY(!m_host->animation().animated());
        // The local list ends with this function, so the host gets m_list back first.
        m_host->setToasts(m_list.get());
    }

    void forgetsTheHeightOfAToastThatIsGone()
    {
        const DKToastItem a = toast(u"A"_s), b = toast(u"B"_s);
        m_list->setItems({a, b});
        m_host->setMeasuredHeight(a.id, 60);
        m_host->setMeasuredHeight(b.id, 70);
        m_list->remove(a.id); // by the caller
        QVERIFY(!m_host->measuredHeights().contains(a.id));
        advance(2400ms); // by expiry
        QVERIFY(m_host->measuredHeights().isEmpty());
    }

    void rowsFollowTheShownToasts()
    {
        m_list->setItems({toast(u"A"_s), toast(u"B"_s)});
        QCOMPARE(m_host->rowCount(), 2);
        const QModelIndex front = m_host->index(0);
        QCOMPARE(front.data(DKToastHostModel::TitleRole).toString(), u"A"_s);
        QCOMPARE(front.data(DKToastHostModel::ClickableRole).toBool(), true);
        QCOMPARE(m_host->index(1).data(DKToastHostModel::ScaleRole).toReal(), 0.95);
        QCOMPARE(m_host->index(1).data(DKToastHostModel::FramedHeightRole).toReal(), 56.0);

        // A row that leaves stays for its exit animation, out of reach.
        m_list->remove(m_list->items()[0].id);
        // Here the host did note the two toasts, as they came in through a list it already had, so
        // the first removal exits.
        QCOMPARE(m_host->animation(), DKCurveTiming::exit(0.15));
        QCOMPARE(m_host->rowCount(), 2);
        const QModelIndex leaving = m_host->index(0);
        QVERIFY(leaving.data(DKToastHostModel::LeavingRole).toBool());
        QVERIFY(!leaving.data(DKToastHostModel::ClickableRole).toBool());
        QCOMPARE(leaving.data(DKToastHostModel::OpacityRole).toReal(), 0.0);
        // The test clock stands still: the row goes through the event loop after its exit
        // animation, so this polls in real time.
        QTRY_COMPARE(m_host->rowCount(), 1);
        QCOMPARE(m_host->index(0).data(DKToastHostModel::TitleRole).toString(), u"B"_s);
    }

    void viewsMeasureRowsAsTheyComeIn()
    {
        // A view measures each row while the host is still inserting it.
        QObject context;
        // Runs inside setItems(), so setMeasuredHeight() enters the host again in the middle of
        // its own update. The height must be stored without replacing the animation of the
        // insertion. The context object ends the connection with the test.
        connect(m_host.get(), &QAbstractItemModel::rowsInserted, &context, [&](const QModelIndex &, int first, int last) {
            for (int r = first; r <= last; ++r)
                m_host->setMeasuredHeight(m_host->index(r).data(DKToastHostModel::IdRole).toString(), 40);
        });
        m_list->setItems({toast(u"A"_s), toast(u"B"_s)});
        QCOMPARE(m_host->stackHeight(), 48.0);
        QCOMPARE(m_host->index(1).data(DKToastHostModel::FramedHeightRole).toReal(), 40.0);
        // The insertion keeps its animation.
        QCOMPARE(m_host->animation(), DKCurveTiming::enter(0.2));
    }

    void oddDurations_data()
    {
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<bool>("goneAtOnce");
        // Not above zero, or not a number, gives a deadline that is already due. Infinity and
        // 1e300 s, more than 64-bit milliseconds can hold, arm nothing, so the toast stays. 3.2e9
        // s are 3.2e12 ms, about 101 years, and still fit.
        QTest::addRow("zero") << 0.0 << true << true;
        QTest::addRow("negative") << -5.0 << true << true;
        QTest::addRow("not a number") << std::nan("") << true << true;
        QTest::addRow("infinite") << std::numeric_limits<double>::infinity() << false << false;
        QTest::addRow("beyond the clock") << 1e300 << false << false;
        QTest::addRow("a century") << 3.2e9 << true << false;
    }

    void oddDurations()
    {
        QFETCH(double, duration);
        m_list->append(toast(u"A"_s, duration));
        // Checked before anything fires: even a toast without time to live arms the timer and
        // leaves through it.
        QTEST(m_timer->armed.has_value(), "armed");
        fireIfDue();
        QTEST(m_list->count() == 0, "goneAtOnce");
    }

    void bootTimerFires()
    {
        DKBootDeadlineTimer timer;
        QSignalSpy reached(&timer, &DKDeadlineTimer::reached);
        timer.arm(Platform::Clock::system().boot() + 30ms);
        QVERIFY(reached.wait(5000));
        QCOMPARE(reached.count(), 1);

        // wait() counts signals from its own start, so even a past deadline has to come through
        // the event loop; one emitted inside arm() would be missed.
        timer.arm(Platform::Clock::system().boot() - 10ms); // already past: at once
        QVERIFY(reached.wait(5000));
        timer.arm(Platform::Clock::system().boot() + 20ms);
        timer.disarm();
        QVERIFY(!reached.wait(200));
    }

    void singleToast()
    {
        DKSingleToastModel single;
        auto timer = std::make_unique<ManualTimer>();
        ManualTimer *manual = timer.get();
        single.setTiming(m_clock, std::move(timer));
        single.setAnnouncer(&m_announcer);
        single.setDuration(2);
        const auto fire = [&] {
            if (manual->armed && *manual->armed <= m_clock.boot())
                Q_EMIT manual->reached();
        };

        single.setMessage(u"Gespeichert"_s);
        QCOMPARE(single.animation(), DKCurveTiming::enter(0.2));
        // The deadline stays 2 s after the first call: 1500 ms, the repeated text, then 500 ms
        // reach it.
        m_clock.advance(1500ms);
        single.setMessage(u"Gespeichert"_s); // the same text does not restart
        m_clock.advance(500ms);
        fire();
        QVERIFY(single.message().isEmpty());
        QCOMPARE(single.animation(), DKCurveTiming::exit(0.15));

        single.setMessage(u"Eins"_s);
        // Zwei sets its own deadline of 2 s, so after 1500 ms nothing is due, and 500 ms asleep
        // make up the rest.
        m_clock.advance(1500ms);
        single.setMessage(u"Zwei"_s); // a new text restarts
        m_clock.advance(1500ms);
        fire();
        QCOMPARE(single.message(), u"Zwei"_s);
        m_clock.sleep(500ms);
        fire();
        QVERIFY(single.message().isEmpty());
        QCOMPARE(m_announcer.texts, (QStringList{u"Gespeichert"_s, u"Eins"_s, u"Zwei"_s}));

        // Clearing has to disarm the timer, or the old deadline could end a later message too
        // early.
        single.setMessage(u"Weg"_s);
        single.setMessage(QString()); // cleared by hand
        QVERIFY(!manual->armed);
    }
};

QTEST_GUILESS_MAIN(TestToastHost)
#include "tst_ToastHost.moc"
