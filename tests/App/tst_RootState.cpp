// What the main window's root view and tab view decide, in C++: the start and release tasks,
// the update offer behind its gate, the celebration, the palette by slot and the bar title.

#include "SessionHarness.h"

#include "Morvane/App/Window/AppRootState.h"
#include "Morvane/App/Window/MainTabState.h"
#include "AppUpdate/StoreRelease.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace SessionTest;
using namespace TodayTest;
using namespace std::chrono_literals;

namespace {

using Release = AppUpdatePrompt::Release;

Release release(const QString &version)
{
    return Release{version, std::nullopt, u"• Neu"_s, QUrl(u"https://"_s + AppUpdate::storeProductHost() + u"/de/app/id1"_s),
                   std::nullopt};
}

// An invalid and a null variant both come back as an empty string, so a comparison with "2.0"
// fails with readable values when nothing is offered, instead of unpacking a Release that is not
// there.
QString versionOf(const QVariant &offered)
{
    return offered.isValid() && !offered.isNull() ? offered.value<Release>().version : QString();
}

// Member order matters here. The factory handed to sessions adds to storeChecks, so the counter is
// declared, and set to 0, before sessions is built. tabs comes last and is therefore destroyed
// first, while the session and the sleeps it works with still exist.
struct RootHarness
{
    // The store check finds nothing and counts how often it is asked.
    explicit RootHarness(Start start = {.token = true})
        : sessions(start, [this]() {
            return std::make_unique<AppUpdatePrompt>(
                AppBundle{}, [this](std::optional<QString>, std::optional<QString>) -> QCoro::Task<std::optional<Release>> {
                    ++storeChecks;
                    co_return std::nullopt;
                });
        })
    {
        // Takes the offer's delay out of real time: a wait of the tab state ends when a test fires
        // it by index, so the state can be checked both before and after.
        tabs.setSleep(offerSleeps.sleep());
    }

    AppSession &session() { return *sessions.session; }
    AppUpdatePrompt &prompt() { return *session().updatePrompt(); }
    TodayModel &today() { return sessions.today(); }

    static CelebrationContent celebration()
    {
        return CelebrationContent{.id = u"day-done"_s, .title = u"Volltreffer!"_s, .pointsLine = u"+3 Punkte"_s};
    }

    int storeChecks = 0;
    SessionHarness sessions;
    ManualSleep offerSleeps;
    MainTabState tabs;
};

} // namespace

class TestRootState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startTaskWhenSignedIn()
    {
        RootHarness h;
        // The 200 ms delay keeps the start task busy with the day after shown() has returned, so
        // the check that follows meets a flow that is still unfinished.
        h.sessions.backend().on("GET", kToday, dayReply(day(), 200ms));
        AppRootState root;
        root.setSession(&h.session());
        QSignalSpy finished(&root, &AppRootState::startTaskFinished);
        root.shown();

        // The flow is marked finished only after the day and the notification status.
        QVERIFY(!h.prompt().startFlowFinished());
        QVERIFY(finished.wait());
        QVERIFY(h.today().today().has_value());
        QCOMPARE(h.sessions.center->queries, 1);
        QCOMPARE(h.session().push()->authorization(), int(PushCoordinator::authorized));
        QVERIFY(h.prompt().startFlowFinished());
        QCOMPARE(h.storeChecks, 1);
    }

    void signedOutThenSigningIn()
    {
        // Start{} leaves out the token that the harness's default start carries. The replies for
        // the day and the login are in place from the beginning, so a request that does not come
        // is due to the signed-out state and not to a missing reply.
        RootHarness h(Start{});
        h.sessions.backend().on("GET", kToday, dayReply(day()));
        h.sessions.backend().on("POST", u"/api/v1/auth/login"_s,
                                FakeBackend::json(200, R"({"token":"token-2","user":{"id":1,"name":"Anna"}})"));
        AppRootState root;
        root.setSession(&h.session());
        QSignalSpy finished(&root, &AppRootState::startTaskFinished);
        root.shown();

        // Signed out: no day, no status, no start flow; the store is asked all the same.
        QVERIFY(!finished.wait(200));
        QCOMPARE(h.sessions.backend().count("GET", kToday), 0);
        QCOMPARE(h.sessions.center->queries, 0);
        QVERIFY(!h.prompt().startFlowFinished());
        QCOMPARE(h.storeChecks, 1);

        // shown() is not called again: the login through the harness's client has to set the start
        // task off by itself, which then fetches the day once.
        const auto signedIn = finish(h.sessions.net.client.login(u"anna"_s, u"morvane"_s, u"Rechner"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QVERIFY(finished.wait());
        QCOMPARE(h.sessions.backend().count("GET", kToday), 1);
        QVERIFY(h.prompt().startFlowFinished());
    }

    void theStoreIsAskedOncePerProcess()
    {
        RootHarness h;
        h.sessions.backend().on("GET", kToday, dayReply(day()));
        // Each root state dies at the end of its pass, while the prompt lives on in the session.
        // Three passes therefore give storeChecks 1, not 3: what remembers the check must be the
        // prompt and not the root state.
        for (int shown = 0; shown < 3; ++shown) {
            AppRootState root;
            root.setSession(&h.session());
            root.shown();
        }
        QCOMPARE(h.storeChecks, 1);
        QVERIFY(h.prompt().started());
    }

    void gate_data()
    {
        // Each closed row differs from the first in a single condition, so a failing row names the
        // condition that the gate ignores.
        QTest::addColumn<bool>("startFlowFinished");
        QTest::addColumn<bool>("celebrating");
        QTest::addColumn<bool>("priming");
        QTest::addColumn<bool>("open");
        QTest::addRow("all clear") << true << false << false << true;
        QTest::addRow("start flow running") << false << false << false << false;
        QTest::addRow("a celebration waits") << true << true << false << false;
        QTest::addRow("the primer shows") << true << false << true << false;
    }

    void gate()
    {
        QFETCH(bool, startFlowFinished);
        QFETCH(bool, celebrating);
        QFETCH(bool, priming);
        QFETCH(bool, open);
        RootHarness h;
        h.tabs.setSession(&h.session());
        h.prompt().setStartFlowFinished(startFlowFinished);
        if (celebrating)
            h.today().setDayDoneMoment(RootHarness::celebration());
        h.session().push()->setShowsPriming(priming);
        QCOMPARE(h.tabs.updateOfferGate(), open);
    }

    void aReleaseIsOfferedHalfASecondAfterTheGateOpens()
    {
        RootHarness h;
        h.tabs.setSession(&h.session());
        h.prompt().setStartFlowFinished(true);
        // The celebration is set before the release arrives. The other way round the gate would be
        // open when setPending() runs and a wait would start at once, as it does in the next test.
        h.today().setDayDoneMoment(RootHarness::celebration());
        h.prompt().setPending(release(u"2.0"_s));
        // The gate is closed: nothing waits, nothing is offered.
        QCOMPARE(h.offerSleeps.count(), 0);

        // Ending the celebration removes the moment from the day's model, and that alone opens the
        // gate: one wait begins, with nothing offered until it has ended.
        h.tabs.continueCelebration();
        QVERIFY(!h.today().dayDoneMoment().has_value());
        QCOMPARE(h.offerSleeps.count(), 1);
        QCOMPARE(h.offerSleeps.delay(0), MainTabState::offerDelay);
        QVERIFY(h.tabs.offeredUpdate().isNull());

        QSignalSpy offered(&h.tabs, &MainTabState::offeredUpdateChanged);
        // Firing ends the wait, but the offer follows through the event loop, so the spy is set up
        // beforehand and waited for.
        h.offerSleeps.fire(0);
        QVERIFY(offered.wait());
        QCOMPARE(versionOf(h.tabs.offeredUpdate()), u"2.0"_s);
        QVERIFY(!h.prompt().hasPending()); // taken

        // Closed: gone for good.
        h.tabs.dismissUpdate();
        QVERIFY(h.tabs.offeredUpdate().isNull());
        QVERIFY(!h.prompt().hasPending());
    }

    void aGateThatClosesWhileWaitingOffersNothing()
    {
        RootHarness h;
        h.tabs.setSession(&h.session());
        h.prompt().setStartFlowFinished(true);
        h.prompt().setPending(release(u"2.0"_s));
        QCOMPARE(h.offerSleeps.count(), 1);

        h.session().push()->setShowsPriming(true);
        QVERIFY(h.offerSleeps.at(0).cancelled());
        // The cancellation is marked at once, while the waiting coroutine comes to its end later,
        // hence the retrying check.
        QTRY_VERIFY(h.offerSleeps.at(0).ended);
        QVERIFY(h.tabs.offeredUpdate().isNull());
        QVERIFY(h.prompt().hasPending()); // still waiting for its turn

        h.session().push()->setShowsPriming(false);
        // Reopening the gate starts a new wait and does not resume the old one. The cancelled
        // sleep stays in the list, so the count goes from 1 to 2 and the new one is fired as index
        // 1.
        QCOMPARE(h.offerSleeps.count(), 2);
        h.offerSleeps.fire(1);
        QTRY_COMPARE(versionOf(h.tabs.offeredUpdate()), u"2.0"_s);
    }

    void presentingWithASheetUpLeavesThePendingRelease()
    {
        RootHarness h;
        h.tabs.setSession(&h.session());
        h.prompt().setStartFlowFinished(true);
        h.prompt().setPending(release(u"2.0"_s));
        h.tabs.presentPendingUpdate();
        QCOMPARE(versionOf(h.tabs.offeredUpdate()), u"2.0"_s);
        h.prompt().setPending(release(u"2.1"_s));
        // 2.0 is still up, so this call must neither replace it nor take 2.1 out of the prompt;
        // otherwise 2.1 would be lost before it was shown.
        h.tabs.presentPendingUpdate();
        QCOMPARE(versionOf(h.tabs.offeredUpdate()), u"2.0"_s);
        QCOMPARE(versionOf(h.prompt().pending()), u"2.1"_s);
    }

    void celebration()
    {
        RootHarness h;
        h.tabs.setSession(&h.session());
        QVERIFY(h.tabs.celebration().isNull());
        QSignalSpy changed(&h.tabs, &MainTabState::celebrationChanged);
        h.today().setDayDoneMoment(RootHarness::celebration());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.tabs.celebration().value<CelebrationContent>().title, u"Volltreffer!"_s);
        h.tabs.continueCelebration();
        QVERIFY(h.tabs.celebration().isNull());
    }

    void paletteBySlot()
    {
        TodayResponse ofB = day();
        ofB.me.slot = PlayerSlot::b;
        // The day comes from the snapshot that the session starts with, so slot b is known without
        // a reply from the backend.
        RootHarness h({.token = true, .snapshot = bytesOf(ofB)});
        h.tabs.setSession(&h.session());
        QCOMPARE(h.tabs.paletteSlot(), u"b"_s);

        QSignalSpy changed(&h.tabs, &MainTabState::paletteSlotChanged);
        h.today().reset(); // no day: player a's
        QCOMPARE(h.tabs.paletteSlot(), u"a"_s);
        QCOMPARE(changed.count(), 1);
    }

    void barTitle()
    {
        RootHarness h;
        h.tabs.setSession(&h.session());
        QCOMPARE(h.tabs.barTitle(), u"Heute"_s);
        h.session().setSelectedTab(AppTab::einstellungen);
        QCOMPARE(h.tabs.barTitle(), u"Einstellungen"_s);
    }
};

QTEST_GUILESS_MAIN(TestRootState)
#include "tst_RootState.moc"
