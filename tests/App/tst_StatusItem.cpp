/*
 * Checks the tray item from the pure rules up to the drawn picture. The data-driven rule tests
 * feed DaySnapshot values to DaySummary and MenuIcon and compare badge, title, tint position and
 * label. The others use Rig, which joins a StatusItem to a fake backend, an in-memory keychain and
 * a clock set by hand: a test serves a reply, refreshes, and reads what the item and the dock
 * badge show. Two questions stand behind several of them: whether a failed refresh keeps or clears
 * the last day, and whether a kept day is still today in Berlin.
 */
#include "Morvane/App/Tray/DaySummary.h"
#include "Morvane/App/Tray/DockBadge.h"
#include "Morvane/App/Tray/MenuIcon.h"
#include "Morvane/App/Tray/StatusItem.h"
#include "Platform/Clock.h"
#include "Platform/TimeZones.h"
#include "TestSupport.h"
#include "FakeBackend.h"
#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using MenuIcon::Tint;

namespace {

// Matches Rig's default clock: 09:00 UTC on 2 March is 10:00 in Berlin, the same day.
const QString today = u"2026-03-02"_s;

DaySnapshot snapshot(QString state, QList<bool> done, QString dayKey = today)
{
    DaySnapshot s;
    s.state = std::move(state);
    s.dayKey = std::move(dayKey);
    // Ids count up from 101. Braced initializers run in order, so the title carries the id just
    // raised: {true, false} gives "Ding 101", done, and "Ding 102", open.
    qint64 id = 100;
    for (const bool d : done)
        s.items.append(DaySnapshot::Item{.id = ++id, .title = u"Ding %1"_s.arg(id), .done = d});
    return s;
}

// "editable" stands for any day with a pack.
using Rows = QList<bool>;

} // namespace

Q_DECLARE_METATYPE(std::optional<Morvane::DaySnapshot>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

// The status item's rules, and the item itself over the fake backend.
class TestStatusItem : public QObject
{
    Q_OBJECT

    // The item over a client of the fake backend, with a clock at `now`.
    struct Rig
    {
        // Members are built in declaration order: the backend before the client that needs its
        // address, and client, badge and clock before the item, which gets pointers to the first
        // two and reads the clock through the lambda.
        explicit Rig(QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC))
            : clock(std::move(now)),
              client(backend->baseUrl(), &session, store, std::nullopt),
              badge(DockBadge::defaultDesktopEntry(), QDBusConnection::sessionBus()),
              item(&client, &badge, [this] { return Platform::berlinDayKey(clock.now()); })
        {
            QCoro::waitFor(store->save(u"token-1"_s));
            item.install();
        }

        void serve(const QByteArray &body, int status = 200)
        {
            backend->on("GET", u"/api/v1/day-items"_s, FakeBackend::json(status, body));
        }
        // With a day key other than today's the snapshot would be hidden, whatever it holds; the
        // fixture therefore gets today's.
        void serveToday() { serve(TestSupport::mutated(TestSupport::fixture(u"day-items.json"_s), u"dayKey"_s, QJsonValue(today))); }
        void refresh() { QCoro::waitFor(item.refresh()); }

        // Held by pointer so that a test can shut the backend down by resetting it while the
        // client lives on.
        std::unique_ptr<FakeBackend> backend = std::make_unique<FakeBackend>();
        QNetworkAccessManager session;
        // Shared with the token store, so a test can take the token away or lock the keyring
        // without going through the client.
        std::shared_ptr<InMemoryKeychain> keychain = std::make_shared<InMemoryKeychain>();
        std::shared_ptr<KeychainTokenStore> store = std::make_shared<KeychainTokenStore>(keychain);
        Platform::TestClock clock;
        APIClient client;
        DockBadge badge;
        StatusItem item;
    };

private Q_SLOTS:
    void summary_data()
    {
        // badge counts the open things, title reads done/total, and position is the place of the
        // first open thing counted from 1. An empty position stands for the plain, untinted icon.
        QTest::addColumn<std::optional<DaySnapshot>>("day");
        QTest::addColumn<std::optional<QString>>("badge");
        QTest::addColumn<QString>("title");
        QTest::addColumn<std::optional<qint64>>("position");
        QTest::addColumn<QString>("label");

        const std::optional<QString> none;
        const std::optional<qint64> plain;
        const QString morvane = u"Morvane"_s;
        QTest::addRow("no snapshot yet") << std::optional<DaySnapshot>() << none << QString() << plain << morvane;
        QTest::addRow("yesterday's snapshot")
            << std::optional(snapshot(u"editable"_s, Rows{false, false}, u"2026-03-01"_s)) << none << QString()
            << plain << morvane;
        QTest::addRow("day off") << std::optional(snapshot(u"frei"_s, Rows{false, true})) << none << QString()
                                 << plain << morvane;
        // The state outweighs the items: with "none" the badge reads "Plan" even though two things
        // are listed. The next row reaches the same badge through an empty list.
        QTest::addRow("no pack yet, items listed")
            << std::optional(snapshot(u"none"_s, Rows{false, false})) << std::optional(u"Plan"_s) << QString()
            << plain << morvane;
        QTest::addRow("pack without items") << std::optional(snapshot(u"locked"_s, Rows{}))
                                            << std::optional(u"Plan"_s) << QString() << plain << morvane;
        // Three things with the first done: two are open, so the badge is "2", the title "1/3",
        // and the first open thing has position 2.
        QTest::addRow("first done") << std::optional(snapshot(u"editable"_s, Rows{true, false, false}))
                                    << std::optional(u"2"_s) << u"1/3"_s << std::optional<qint64>(2)
                                    << u"Morvane, 1 von 3 erledigt"_s;
        QTest::addRow("none done") << std::optional(snapshot(u"locked"_s, Rows{false, false, false}))
                                   << std::optional(u"3"_s) << u"0/3"_s << std::optional<qint64>(1)
                                   << u"Morvane, 0 von 3 erledigt"_s;
        QTest::addRow("only the third open") << std::optional(snapshot(u"editable"_s, Rows{true, true, false}))
                                             << std::optional(u"1"_s) << u"2/3"_s << std::optional<qint64>(3)
                                             << u"Morvane, 2 von 3 erledigt"_s;
        // Nothing open means no badge and no tint, but the label still gives the count.
        QTest::addRow("all done") << std::optional(snapshot(u"closed"_s, Rows{true, true, true})) << none
                                  << QString(QChar(0x2713)) << plain << u"Morvane, 3 von 3 erledigt"_s;
        QTest::addRow("fourth open of four")
            << std::optional(snapshot(u"locked"_s, Rows{true, true, true, false})) << std::optional(u"1"_s)
            << u"3/4"_s << std::optional<qint64>(4) << u"Morvane, 3 von 4 erledigt"_s;
    }

    void summary()
    {
        QFETCH(std::optional<DaySnapshot>, day);
        QFETCH(std::optional<QString>, badge);
        QFETCH(QString, title);
        QFETCH(std::optional<qint64>, position);
        QFETCH(QString, label);

        QCOMPARE(DaySummary::badgeText(day, today), badge);
        const MenuIcon::StatusTitle shown = MenuIcon::statusTitle(day, today);
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.openPosition, position);
        QCOMPARE(shown.accessibilityLabel, label);
    }

    void tintByPosition_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<Tint>("tint");
        QTest::addRow("first") << qint64(1) << Tint::buddy1;
        QTest::addRow("second") << qint64(2) << Tint::buddy2;
        QTest::addRow("third") << qint64(3) << Tint::buddy3;
        // Positions past the third keep the third tint, so a long list does not run out of
        // colours.
        QTest::addRow("fifth") << qint64(5) << Tint::buddy3;
    }

    void tintByPosition()
    {
        QFETCH(qint64, position);
        QFETCH(Tint, tint);
        QCOMPARE(MenuIcon::tintFor(position), tint);
    }

    void itemShowsTheLoadedDay()
    {
        Rig rig;
        QCOMPARE(rig.item.shownTitle().accessibilityLabel, u"Morvane"_s);
        QVERIFY(!rig.item.shownTint());

        rig.serveToday();
        rig.refresh();
        QVERIFY(rig.item.lastDay());
        // The fixture: the second of three done, so the first is open.
        QCOMPARE(rig.item.shownTitle().title, u"1/3"_s);
        QCOMPARE(rig.item.shownTint(), std::optional(Tint::buddy1));
        QCOMPARE(rig.badge.label(), std::optional(u"2"_s));
        QCOMPARE(rig.item.trayIcon()->toolTip(), u"Morvane, 1 von 3 erledigt"_s);
        QVERIFY(rig.item.shownImage().width() > MenuIcon::pixelSize); // the title is drawn after the icon
        QVERIFY(!rig.item.trayIcon()->icon().isNull());
    }

    void tintedIconCarriesTheColourOfTheFirstOpenThing()
    {
        Rig rig;
        rig.item.setTints({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
        QByteArray body = TestSupport::mutated(TestSupport::fixture(u"day-items.json"_s), u"dayKey"_s, QJsonValue(today));
        body = TestSupport::mutated(body, u"items[0].done"_s, QJsonValue(true)); // now the third is open
        rig.serve(body);
        rig.refresh();
        QCOMPARE(rig.item.shownTint(), std::optional(Tint::buddy3));

        // Every visible pixel of the icon part is blue.
        const QImage image = rig.item.shownImage();
        int painted = 0;
        for (int y = 0; y < MenuIcon::pixelSize; ++y) {
            for (int x = 0; x < MenuIcon::pixelSize; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only fully opaque pixels are compared; partly transparent ones at the edges may
                // not hold the exact colour.
                if (c.alpha() == 255) {
                    ++painted;
                    QCOMPARE(c.rgb(), QColor(Qt::blue).rgb());
                }
            }
        }
        // Guards the loop above, which an empty picture would pass without a single comparison.
        QVERIFY(painted > 20);
    }

    // The plain icon and the "✓" are drawn light for the panel, not in the windows' black text.
    void plainIconAndTitleAreDrawnForThePanel()
    {
        QPalette windows = QGuiApplication::palette();
        // With black window text, a drawing that takes its colour from the palette fails the
        // lightness check below.
        windows.setColor(QPalette::WindowText, Qt::black);
        QGuiApplication::setPalette(windows);
        Rig rig;
        QByteArray body = TestSupport::mutated(TestSupport::fixture(u"day-items.json"_s), u"dayKey"_s, QJsonValue(today));
        // The fixture has the second thing done; with the first and third done as well nothing is
        // open, so the tick and the plain icon appear.
        body = TestSupport::mutated(body, u"items[0].done"_s, QJsonValue(true));
        body = TestSupport::mutated(body, u"items[2].done"_s, QJsonValue(true));
        rig.serve(body);
        rig.refresh();
        QCOMPARE(rig.item.shownTitle().title, QString(QChar(0x2713)));
        QVERIFY(!rig.item.shownTint());
        const QImage image = rig.item.shownImage();
        int icon = 0;
        int title = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 200)
                    continue;
                QVERIFY2(c.lightness() > 200, qPrintable(u"%1,%2: %3"_s.arg(x).arg(y).arg(c.name())));
                // The icon takes up the columns left of pixelSize and the title is drawn to its
                // right, so one scan counts both, and each can be shown to be there at all.
                ++(x < MenuIcon::pixelSize ? icon : title);
            }
        }
        QVERIFY(icon > 20);
        QVERIFY(title > 5);
    }

    void summaryDisappearsAfterMidnightInBerlin()
    {
        // Berlin is one hour ahead of UTC in early March, so 22:59 UTC is 23:59 there, a minute
        // before the day changes.
        Rig rig(QDateTime(QDate(2026, 3, 2), QTime(22, 59), Qt::UTC));
        rig.serveToday();
        rig.refresh();
        QCOMPARE(rig.badge.label(), std::optional(u"2"_s));

        rig.clock.advance(std::chrono::minutes(1)); // 00:00 on 3 March in Berlin
        // The refresh fails, so no new day replaces the old one: the summary has to go because of
        // the day key alone.
        rig.backend->on("GET", u"/api/v1/day-items"_s, FakeBackend::error(503, u"down"_s, u"Wartung"_s));
        rig.refresh();
        QVERIFY(rig.item.lastDay()); // kept …
        QCOMPARE(rig.badge.label(), std::optional<QString>()); // … but no longer shown
        QCOMPARE(rig.item.shownTitle().title, QString());
        QVERIFY(!rig.item.shownTint());
    }

    void failuresKeepOrClearTheSummary_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("kept");

        const QByteArray fixture = TestSupport::fixture(u"day-items.json"_s);
        // With openStakes taken out the reply still has status 200 and fails in decoding. That and
        // the 500 say nothing about the session; the 401 does, and of the three rows it alone
        // clears the day.
        QTest::addRow("reply that does not decode")
            << 200 << TestSupport::mutated(fixture, u"openStakes"_s, std::nullopt) << true;
        QTest::addRow("server failure") << 500 << QByteArray("{}") << true;
        QTest::addRow("rejected session") << 401 << QByteArray("{}") << false;
    }

    void failuresKeepOrClearTheSummary()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, kept);

        Rig rig;
        rig.serveToday();
        rig.refresh();
        const auto before = rig.item.lastDay();
        QVERIFY(before);

        rig.serve(body, status);
        rig.refresh();
        QCOMPARE(rig.item.lastDay().has_value(), kept);
        if (kept)
            QCOMPARE(*rig.item.lastDay(), *before);
        QCOMPARE(rig.badge.label(), kept ? std::optional(u"2"_s) : std::optional<QString>());
    }

    void networkDownKeepsTheSummary()
    {
        Rig rig;
        rig.serveToday();
        rig.refresh();
        const auto before = rig.item.lastDay();
        QVERIFY(before);

        rig.backend.reset(); // nothing listens on the port any more
        rig.refresh();
        QCOMPARE(rig.item.lastDay(), before);
        QCOMPARE(rig.badge.label(), std::optional(u"2"_s));
        QCOMPARE(rig.item.shownTitle().title, u"1/3"_s);
    }

    void missingTokenClearsTheSummary()
    {
        Rig rig;
        rig.serveToday();
        rig.refresh();
        QVERIFY(rig.item.lastDay());

        // The token goes while the request is under way (the request has carried it already):
        // the reply arrives, and the summary is cleared all the same. The keyring answers when
        // told, so the token goes on this thread, between the two reads.
        auto keychain = rig.keychain;
        // With answers on demand both keychain reads stop until the test lets them go on, which
        // fixes the order: first read with the token, reply, token removed, second read without
        // it.
        keychain->answers = InMemoryKeychain::Answers::onDemand;
        QCoro::Task<> refreshing = rig.item.refresh();
        QCOMPARE(keychain->pending(), 1); // the request's token
        keychain->answer(0);
        QTRY_COMPARE(keychain->pending(), 1); // the reply is in: the token is read again
        keychain->item.reset();
        keychain->answer(0);
        QCoro::waitFor(refreshing);
        // Back to immediate answers, or the refresh at the end would wait for an answer that no
        // one gives.
        keychain->answers = InMemoryKeychain::Answers::atOnce;
        QVERIFY(!rig.item.lastDay());
        QCOMPARE(rig.badge.label(), std::optional<QString>());
        QCOMPARE(rig.item.shownTitle().accessibilityLabel, u"Morvane"_s);

        // Signed out: the request fails before it is sent, and the summary stays cleared.
        rig.refresh();
        QVERIFY(!rig.item.lastDay());
    }

    void lockedKeyringKeepsTheSummary()
    {
        Rig rig;
        rig.serveToday();
        rig.refresh();
        QVERIFY(rig.item.lastDay());
        // A locked keyring gives a failure and not an empty answer. Treating the two alike would
        // clear the day whenever the keyring is locked, as a missing token does in the test
        // before.
        rig.keychain->unavailable = KeyringFailure{KeyringFailure::Reason::locked, u"locked"_s};
        rig.refresh();
        QVERIFY(rig.item.lastDay()); // not signed out: the keyring only cannot say
    }

    void clicksAreReported()
    {
        Rig rig;
        QSignalSpy clicked(&rig.item, &StatusItem::clicked);
        // The tray icon's signal is emitted by hand, so no real click is needed; a plain click and
        // a request for the context menu each count as one.
        Q_EMIT rig.item.trayIcon()->activated(QSystemTrayIcon::Trigger);
        Q_EMIT rig.item.trayIcon()->activated(QSystemTrayIcon::Context);
        QCOMPARE(clicked.count(), 2);
    }
};

QTEST_MAIN(TestStatusItem)
#include "tst_StatusItem.moc"
