// The edit-window timer: at the window's end the day is reloaded once, and once more 2 s later
// while the same end is still scheduled. Waits are ended by hand, so nothing here takes time.

#include "TodayHarness.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace TodayTest;

namespace {

// The fixture's window ends at 08:00:00; its server time is 07:15:00.250, the clock's 07:15:00.
constexpr std::chrono::milliseconds kUntilEnd = 44min + 59s + 750ms;

TodayResponse endingAt(const QDateTime &end)
{
    TodayResponse d = day();
    d.state.editUntilAt = end;
    return d;
}

TodayResponse locked()
{
    TodayResponse d = day();
    d.state.kind = DayCard::Kind::locked;
    return d;
}

QDateTime fixtureEnd() { return QDateTime(QDate(2025, 3, 4), QTime(8, 0), Qt::UTC); }

} // namespace

class TestEditWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theEndReloadsTheDayTwice()
    {
        TodayHarness h;
        h.refreshWith(day());
        QCOMPARE(h.sleeps.count(), 1);
        QCOMPARE(h.sleeps.delay(0), kUntilEnd); // by server time
        QCOMPARE(h.model->scheduledEditEnd(), std::optional(fixtureEnd()));

        // The reload still shows the same open window: a second one follows 2 s later.
        h.sleeps.fire(0);
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.count() == 2; }));
        QCOMPARE(h.todayRequests(), 2);
        QCOMPARE(h.sleeps.delay(1), 2s);

        h.serveToday(locked());
        h.sleeps.fire(1);
        QVERIFY(FakeBackend::waitFor([&] { return h.todayRequests() == 3; }));
        QVERIFY(FakeBackend::waitFor([&] { return h.model->scheduledEditEnd() == std::nullopt; }));
        QCOMPARE(h.sleeps.count(), 2); // and then the timer ends
    }

    void theSameEndStartsOneTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        TodayResponse again = day();
        again.suggestions.append(u"Noch was"_s);
        h.refreshWith(again);
        QCOMPARE(h.sleeps.count(), 1);
        QVERIFY(!h.sleeps.at(0).cancelled());
    }

    void aMovedEndCancelsTheTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        h.refreshWith(endingAt(fixtureEnd().addSecs(600)));

        QCOMPARE(h.sleeps.count(), 2);
        QVERIFY(h.sleeps.at(0).cancelled());
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.at(0).ended; }));
        QCOMPARE(h.sleeps.delay(1), kUntilEnd + 10min);
        QCOMPARE(h.todayRequests(), 2); // the cancelled timer reloaded nothing
    }

    void anEndPastByServerTimeStartsNothing_data()
    {
        QTest::addColumn<QDateTime>("end");
        // The server's clock is 0.25 s ahead of ours.
        QTest::addRow("a minute ago") << QDateTime(QDate(2025, 3, 4), QTime(7, 14), Qt::UTC);
        QTest::addRow("right now by server time") << QDateTime(QDate(2025, 3, 4), QTime(7, 15, 0, 250), Qt::UTC);
        QTest::addRow("ahead by our clock, past by the server's")
            << QDateTime(QDate(2025, 3, 4), QTime(7, 15, 0, 100), Qt::UTC);
    }

    void anEndPastByServerTimeStartsNothing()
    {
        QFETCH(QDateTime, end);
        TodayHarness h;
        h.refreshWith(endingAt(end));
        QCOMPARE(h.sleeps.count(), 0);
        QCOMPARE(h.model->scheduledEditEnd(), std::optional(end));
        h.refreshWith(endingAt(end)); // later replies with this end start none either
        QCOMPARE(h.sleeps.count(), 0);
    }

    void aLockedCardCancelsTheTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        h.refreshWith(locked());
        QVERIFY(h.sleeps.at(0).cancelled());
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.at(0).ended; }));
        QCOMPARE(h.todayRequests(), 2);
        QCOMPARE(h.model->scheduledEditEnd(), std::nullopt);
    }

    // The first reload shows the pack locked: no second reload.
    void aLockedReloadEndsTheTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        h.serveToday(locked());
        h.sleeps.fire(0);
        QVERIFY(FakeBackend::waitFor([&] { return h.model->scheduledEditEnd() == std::nullopt; }));
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.count() == 2 && h.sleeps.at(1).ended; }));
        QVERIFY(h.sleeps.at(1).cancelled()); // the 2 s wait ended at once, without a reload
        QCOMPARE(h.todayRequests(), 2);
    }

    void resetCancelsTheTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        h.model->reset();
        QVERIFY(h.sleeps.at(0).cancelled());
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.at(0).ended; }));
        QCOMPARE(h.todayRequests(), 1);
    }

    // The timer holds the model weakly: a model gone by the window's end reloads nothing.
    void aDroppedModelEndsTheTimer()
    {
        TodayHarness h;
        h.refreshWith(day());
        h.model.reset();
        QVERIFY(FakeBackend::waitFor([&] { return h.sleeps.at(0).ended; }));
        QCOMPARE(h.todayRequests(), 1);
    }
};

QTEST_GUILESS_MAIN(TestEditWindow)
#include "tst_EditWindow.moc"
