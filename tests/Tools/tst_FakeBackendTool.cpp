/*
 * Starts the backend as a child process and talks to it over local HTTP, mostly through APIClient.
 * The first two client tests share the process of initTestCase; the others start a ToolProcess of
 * their own, since they need other options or move its clock. Each Partner signs in with its own
 * client, and a Listener collects what the backend pushes to that partner. Pushed lines arrive
 * through the event loop on another connection than the answers, so checks on them wait with the
 * QTRY macros.
 */
#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "tests/Backend/ClientHarness.h"
#include "ToolProcess.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

namespace {

// A client call run to its end; a failure is named in the log.
template <typename T> Outcome<T> called(const char *what, QCoro::Task<T> task)
{
    auto outcome = finish(std::move(task));
    if (!outcome.ok())
        qWarning("%s: %s", what, outcome.why().constData());
    return outcome;
}
// Turns the call's own source text into the name for the log, so a failure in a long row of calls
// shows which one it was.
#define CALLED(call) called(#call, call)

} // namespace

// The local backend of scripts/run, started as its own process and driven by the real client.
class TestFakeBackendTool : public QObject
{
    Q_OBJECT

    QProcess m_process;
    // Stays invalid until initTestCase has read the port from the tool's output, and so ends the
    // loop there.
    QUrl m_base;

    // One partner's application: its own client and keychain.
    struct Partner
    {
        // The client takes a pointer to the session and the store, so it is declared last: members
        // are built in the order of declaration, and the client is destroyed before the session it
        // points to.
        explicit Partner(const QUrl &base) : client(base, &session, store, std::nullopt) {}

        QNetworkAccessManager session;
        // One keychain for each partner, so that Anna's and Ben's tokens stay apart within this
        // one process.
        std::shared_ptr<InMemoryKeychain> keychain = std::make_shared<InMemoryKeychain>();
        std::shared_ptr<KeychainTokenStore> store = std::make_shared<KeychainTokenStore>(keychain);
        APIClient client;
    };

    // The lines that arrive on an open event stream.
    struct Listener
    {
        // The reply belongs to the partner's session as well, so a Listener has to be declared
        // after its Partner and go before it. The other way round, the session would delete the
        // reply first and the unique_ptr would delete it again.
        explicit Listener(Partner &partner) : reply(partner.session.get(QCoro::waitFor(partner.client.eventsRequest())))
        {
            // The lambda holds the address of this Listener, which therefore must stay where it
            // was built.
            QObject::connect(reply.get(), &QIODevice::readyRead, [this] {
                // One signal can bring several lines, or only part of one. The loop takes the full
                // lines and leaves a partial one in the buffer until its end arrives. Blank lines
                // between events are kept as empty strings.
                while (reply->canReadLine())
                    lines.append(QString::fromUtf8(reply->readLine()).trimmed());
            });
        }
        // Matches a whole line, not a part of it. With from set to an earlier lines.size(), only
        // lines that came after that moment count.
        bool heard(const QString &line, qsizetype from = 0) const { return lines.indexOf(line, from) >= 0; }

        std::unique_ptr<QNetworkReply> reply;
        QStringList lines;
    };

    // The ids in the order of the pack, so index 0 is the first title. The day must have a plan,
    // as the optional is read without a check.
    static QList<qint64> ids(const TodayResponse &day)
    {
        QList<qint64> out;
        for (const PlanItem &item : day.state.plan->items)
            out.append(item.id);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Only standard output is searched for the address below, so error output must not be
        // mixed into it.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // A Wednesday, 08:00 in Berlin, before any pack; the partner acts only on demand.
        m_process.start(QStringLiteral(FAKE_BACKEND_TOOL),
                        {u"--test-control"_s, u"--no-pack"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s, u"0"_s});
        // Port 0 lets the system pick a free port, so the real one has to be read from what the
        // tool prints.
        QVERIFY(m_process.waitForStarted());
        const QRegularExpression listening(u"listening on (http://127\\.0\\.0\\.1:\\d+)"_s);
        QString seen;
        // The output may come in several pieces, so it is gathered and the whole text is searched
        // each time. Ten seconds without new output fail the test and show what had come so far.
        while (!m_base.isValid()) {
            QVERIFY2(m_process.waitForReadyRead(10000), qPrintable(seen));
            seen += QString::fromUtf8(m_process.readAllStandardOutput());
            if (const auto match = listening.match(seen); match.hasMatch())
                m_base = QUrl(match.captured(1));
        }
        QVERIFY(seen.contains(u"\"anna\""_s));
    }

    void cleanupTestCase()
    {
        // The tool has to end on request: one that is still running after ten seconds fails the
        // run.
        m_process.terminate();
        QVERIFY(m_process.waitForFinished(10000));
    }

    void wrongPasswordIsRefused()
    {
        Partner anna(m_base);
        const auto outcome = finish(anna.client.login(u"anna"_s, u"falsch"_s, u"iPhone"_s));
        QVERIFY(!outcome.ok());
        // A refused login is reported as a server error with its status and message, unlike a
        // refused token later on, which is reported as unauthenticated.
        QCOMPARE(outcome.error->kind, APIError::Kind::server);
        QCOMPARE(outcome.error->status, 401);
        QCOMPARE(outcome.error->message, u"Benutzername oder Passwort stimmt nicht."_s);
        // The failed login must leave no token behind.
        QVERIFY(!QCoro::waitFor(anna.store->token()));
    }

    // The steps build on one another: Ben looks before and after his own pack, and Anna's ticks
    // add up to the points checked at the end.
    void aDayOfThePair()
    {
        Partner anna(m_base);
        Partner ben(m_base);
        const auto signedIn = finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QCOMPARE(signedIn.value->user.name, u"Anna"_s);
        // The capital letter is on purpose: the login name works in either case.
        QVERIFY(finish(ben.client.login(u"Ben"_s, u"morvane"_s, u"iPhone"_s)).ok());

        // The guard's status before the pack.
        auto guard = finish(anna.client.guardStatus());
        // The client hands over the guard's answer as raw bytes, so the test decodes it itself.
        QVERIFY(guard.ok());
        QCOMPARE(guard.value->kind, GuardFetch::Kind::response);
        const auto status = Platform::Json::decode<GuardStatus>(guard.value->body);
        QVERIFY(!status.planned);
        QVERIFY(status.weekday);
        QVERIFY(!status.guardActive); // only with --guard
        QCOMPARE(status.partnerName, std::optional(u"Ben"_s));
        const auto weekday = finish(anna.client.publicDay());
        // The call for the public day must agree with the guard's status on whether this is a
        // weekday.
        QCOMPARE(weekday.value, std::optional(status.weekday));

        auto day = finish(anna.client.today());
        QVERIFY2(day.ok(), day.why());
        QCOMPARE(day.value->state.kind, DayCard::Kind::none);
        QCOMPARE(day.value->dayKey, status.dayKey);
        QCOMPARE(day.value->weekend, !status.weekday);
        QCOMPARE(day.value->partner->card.kind, DayCard::Kind::none);

        // Ben listens while Anna plans.
        Listener bensStream(ben);
        // The stream has to stand before Anna plans; an event sent earlier could be missed, and
        // the wait below would then run out.
        QTRY_VERIFY(bensStream.reply->isOpen() && bensStream.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);
        day = finish(anna.client.submitPlan({u"Steuer abschicken"_s, u"Laufen"_s, u"Oma anrufen"_s}));
        QVERIFY2(day.ok(), day.why());
        QCOMPARE(day.value->state.kind, DayCard::Kind::editable);
        QCOMPARE(day.value->state.plan->items.size(), 3);
        QVERIFY(day.value->state.editUntilAt);
        // Kept for the ticks below, which go by id.
        const QList<qint64> items = ids(*day.value);
        QTRY_VERIFY(bensStream.heard(u"event: day"_s));
        // One pack sends one event, not one for each of its three items.
        QVERIFY(bensStream.lines.filter(u"data:"_s).size() == 1);

        // Ben has no pack yet: Anna's stays hidden.
        auto bens = finish(ben.client.today());
        QVERIFY(bens.ok());
        // The card tells Ben that there is a pack but carries no plan, so its titles do not reach
        // his client.
        QCOMPARE(bens.value->partner->card.kind, DayCard::Kind::hidden);
        QVERIFY(!bens.value->partner->card.plan);

        // A tick, and the summary behind the status item.
        const qsizetype heardBefore = bensStream.lines.size();
        const auto score = finish(anna.client.markDone(items.at(0), true));
        QVERIFY2(score.ok(), score.why());
        // The first tick of the day brings 2 points, the two later ones 1 each.
        QCOMPARE(score.value->points, 2);
        QVERIFY(!score.value->dayDone);
        QTRY_VERIFY(bensStream.heard(u"event: day"_s, heardBefore));
        const auto summary = finish(anna.client.dayItems());
        QVERIFY2(summary.ok(), summary.why());
        QCOMPARE(summary.value->doneCount(), 1);
        // The first item is ticked, so the first open one is the second.
        QCOMPARE(summary.value->firstOpenItem()->id, items.at(1));
        QCOMPARE(summary.value->partner->planned, false);

        guard = finish(anna.client.guardStatus());
        QVERIFY(!Platform::Json::decode<GuardStatus>(guard.value->body).guardActive);
        QVERIFY(Platform::Json::decode<GuardStatus>(guard.value->body).planned);

        // Once Ben's pack stands he sees Anna's, with her tick.
        bens = finish(ben.client.submitPlan({u"Bewerbung schreiben"_s, QString(), QString()}));
        QVERIFY2(bens.ok(), bens.why());
        QCOMPARE(bens.value->state.plan->items.size(), 1);
        QCOMPARE(bens.value->partner->card.kind, DayCard::Kind::plan);
        QCOMPARE(bens.value->partner->card.plan->items.at(0).title, u"Steuer abschicken"_s);
        QVERIFY(bens.value->partner->card.plan->items.at(0).done);
        QCOMPARE(bens.value->stage.kind, Stage::Kind::buddies);

        // The last tick closes the day, once.
        QVERIFY(finish(anna.client.markDone(items.at(1), true)).ok());
        const auto last = finish(anna.client.markDone(items.at(2), true));
        QVERIFY(last.ok());
        QVERIFY(last.value->volltreffer);
        // First tick 2, second 1, third 1, and 5 for the full day, which makes 9; the closed card
        // below shows the same sum.
        QCOMPARE(last.value->points, 2 + 1 + 1 + 5);
        QVERIFY(last.value->dayDone && last.value->dayDone->first);
        day = finish(anna.client.today());
        QCOMPARE(day.value->state.kind, DayCard::Kind::closed);
        QCOMPARE(day.value->state.closed->points, 9);

        // A closed day takes no new pack; an unknown item is not there.
        const auto replan = finish(anna.client.submitPlan({u"Noch was"_s}));
        // The backend answers 409 here just as it does for a locked day, and the client passes on
        // its message.
        QCOMPARE(replan.error->status, 409);
        QCOMPARE(replan.error->message, u"Dein Pack steht schon."_s);
        QCOMPARE(finish(anna.client.markDone(99999, true)).error->status, 404);

        // Signing out ends that token.
        QVERIFY(finish(anna.client.logout()).ok());
        QVERIFY(!QCoro::waitFor(anna.store->token()));
        // Logging out has emptied the store, so a made-up token is saved to give the next call one
        // to send. The backend's refusal then comes back as unauthenticated.
        QCoro::waitFor(anna.store->save(u"stale-token"_s));
        QCOMPARE(finish(anna.client.today()).error->kind, APIError::Kind::unauthenticated);
    }
    // The partner's scripted day reaches the other one's stream step by step, and leaves its
    // traces in the day: his pack and ticks, a proof photo, a request for hers, a stake proposal.
    void partnerScriptPlaysOnTheStream()
    {
        // A process of its own, started without --no-pack, so Anna already has a pack of three
        // that the partner can react to.
        ToolProcess tool;
        QVERIFY(tool.start({u"--test-control"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s}));
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());
        Listener stream(anna);
        QTRY_VERIFY(stream.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);

        // The change that each step must report, in order. The three ticks match the three items
        // of Ben's pack.
        const QStringList script{u"plan"_s, u"tick"_s, u"proof"_s, u"proof_request"_s,
                                 u"tick"_s, u"nudge"_s, u"stake"_s, u"tick"_s};
        for (qsizetype step = 0; step < script.size(); ++step) {
            QCOMPARE(tool.send("POST", u"/test/partner/step"_s).status, 200);
            // The answer to the step and its event travel on different connections, so the event
            // may come later. The exact count also shows that a step sends one event and no more.
            QTRY_COMPARE(stream.lines.filter(u"data:"_s).size(), step + 1);
            // Drops the five characters of "data:" and then the space, which leaves the JSON.
            const QString data = stream.lines.filter(u"data:"_s).last().mid(5).trimmed();
            const QJsonObject event = QJsonDocument::fromJson(data.toUtf8()).object();
            QCOMPARE(event.value(u"change"_s).toString(), script.at(step));
            QCOMPARE(event.value(u"dayKey"_s).toString(), u"2026-03-04"_s);
            QCOMPARE(stream.lines.at(stream.lines.indexOf(stream.lines.filter(u"data:"_s).last()) - 1), u"event: day"_s);
        }
        // After eight steps the script is used up, and a further step is refused.
        QCOMPARE(tool.send("POST", u"/test/partner/step"_s).status, 409);

        // What the backend stores, as tests read it.
        const auto stored = tool.send("GET", u"/test/today/1"_s);
        QCOMPARE(stored.status, 200);
        const QJsonObject partnerDay = QJsonDocument::fromJson(stored.body).object();
        QCOMPARE(partnerDay.value(u"dayKey"_s).toString(), u"2026-03-04"_s);
        QCOMPARE(partnerDay.value(u"submitted"_s), QJsonValue(true));
        const QJsonArray partnerItems = partnerDay.value(u"items"_s).toArray();
        QCOMPARE(partnerItems.size(), 3);
        QCOMPARE(partnerItems.at(0)[u"title"_s].toString(), u"Bewerbung schreiben"_s);
        QVERIFY(std::all_of(partnerItems.begin(), partnerItems.end(), [](const QJsonValue &i) { return i[u"done"_s].toBool(); }));
        QCOMPARE(QJsonDocument::fromJson(tool.send("GET", u"/test/today/0"_s).body)[u"items"_s].toArray().size(), 3);
        QCOMPARE(tool.send("GET", u"/test/today/2"_s).status, 404);

        const auto day = finish(anna.client.today());
        QVERIFY2(day.ok(), day.why());
        const DayCard &ben = day.value->partner->card;
        // Three ticks on three items have closed Ben's day; a closed card still carries its plan.
        QCOMPARE(ben.kind, DayCard::Kind::closed);
        QCOMPARE(ben.plan->items.size(), 3);
        QVERIFY(ben.plan->items.at(0).proof && ben.plan->items.at(0).proofNote);
        // The proposal is Ben's, so from Anna's side it is pending but not hers.
        QVERIFY(day.value->stakePending && !day.value->stakePending->mine);
        QCOMPARE(day.value->weekSetup, std::nullopt); // Anna's pack stands: no week questions now
        // A missing proofRequested counts as no request. The day is const, so begin and end refer
        // to the same list without a copy being made.
        const auto requested = std::find_if(day.value->state.plan->items.begin(), day.value->state.plan->items.end(),
                                            [](const PlanItem &i) { return i.proofRequested.value_or(false); });
        QVERIFY(requested != day.value->state.plan->items.end());
        // Ben asks for proof of something Anna has already ticked.
        QVERIFY(requested->done);

        const auto photo = finish(anna.client.imageData(*ben.plan->items.at(0).proof));
        QVERIFY2(photo.ok(), photo.why());
        // Naming the format makes the decoding fail on anything but a JPEG.
        QVERIFY(!QImage::fromData(*photo.value, "JPEG").isNull());
    }

    void dayRollsOverAtFourInBerlin_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("lastSecond"); // 03:59:59 in Berlin
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Berlin is one hour ahead of UTC in winter and two in summer, so 04:00 there is 03:00 UTC
        // in this row and 02:00 UTC in the next. A turn at a fixed UTC hour would fail one of
        // them.
        QTest::addRow("winter time") << u"2026-03-04T02:30:00Z"_s << u"2026-03-04T02:59:59Z"_s << u"2026-03-03"_s
                                     << u"2026-03-04"_s;
        QTest::addRow("summer time") << u"2026-07-01T01:30:00Z"_s << u"2026-07-01T01:59:59Z"_s << u"2026-06-30"_s
                                     << u"2026-07-01"_s;
    }

    // The day turns at 04:00 Berlin time; what was yesterday stays in the past.
    void dayRollsOverAtFourInBerlin()
    {
        QFETCH(QString, start);
        QFETCH(QString, lastSecond);
        QFETCH(QString, before);
        QFETCH(QString, after);
        ToolProcess tool;
        QVERIFY(tool.start({u"--test-control"_s, u"--now"_s, start}));
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());

        // Sets the backend's clock to the given time and returns the HTTP status, so each jump can
        // be checked in one line.
        const auto clock = [&](const QString &now) {
            return tool.send("POST", u"/test/clock"_s, QJsonDocument(QJsonObject{{u"now"_s, now}}).toJson()).status;
        };
        QCOMPARE(clock(lastSecond), 200);
        const auto late = finish(anna.client.today());
        QVERIFY2(late.ok(), late.why());
        QCOMPARE(late.value->dayKey, before);
        // The date in Berlin is already the next one, but the day is still the old one, with its
        // pack locked.
        QCOMPARE(late.value->state.kind, DayCard::Kind::locked);
        // Read before the turn, to be compared with the same overview after it.
        const auto weekBefore = finish(anna.client.week());
        QVERIFY2(weekBefore.ok(), weekBefore.why());

        // Opened between the two jumps, so the event it hears comes from the turn itself.
        Listener stream(anna);
        QTRY_VERIFY(stream.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);
        // The string ends in Z and is parsed as UTC, so one second later is written with a Z
        // again.
        QCOMPARE(clock(QDateTime::fromString(lastSecond, Qt::ISODate).addSecs(1).toString(Qt::ISODate)), 200);
        QTRY_VERIFY(stream.heard(u"event: day"_s));

        const auto morning = finish(anna.client.today());
        QVERIFY2(morning.ok(), morning.why());
        QCOMPARE(morning.value->dayKey, after);
        QCOMPARE(morning.value->state.kind, DayCard::Kind::none);
        // Yesterday's open items are still there: to catch up and to plan again.
        QVERIFY(morning.value->catchUp);
        QCOMPARE(morning.value->catchUp->dayKey, before);
        // The expected list is made from the pack read a second before the turn: the same ids,
        // titles, ticks and carried days, nothing unticked, and no source for a tick.
        QCOMPARE(morning.value->catchUp->items, late.value->state.plan ? [&] {
            QList<CatchUp::Item> items;
            for (const PlanItem &i : late.value->state.plan->items)
                items.append(CatchUp::Item{.id = i.id, .title = i.title, .done = i.done, .unticked = false,
                                           .doneSource = std::nullopt, .carriedDay = i.carriedDay});
            return items;
        }() : QList<CatchUp::Item>());
        QVERIFY(morning.value->suggestions.contains(late.value->state.plan->items.at(0).title));
        const auto weekAfter = finish(anna.client.week());
        QVERIFY2(weekAfter.ok(), weekAfter.why());
        // On a Monday the turn would also begin a new week, and the two overviews could differ.
        // Both rows end on a Wednesday, so the comparison runs. The first history entry is left
        // out of it.
        if (QDate::fromString(after, Qt::ISODate).dayOfWeek() != 1) {
            QCOMPARE(weekAfter.value->overview.history.mid(1), weekBefore.value->overview.history.mid(1));
            QCOMPARE(weekAfter.value->overview.week.own, weekBefore.value->overview.week.own);
        }
    }

    // Without the control path the partner keeps to his clock: at noon his morning is done.
    void partnerActsByTheClock()
    {
        ToolProcess tool;
        // 11:00 UTC is 12:00 in Berlin.
        QVERIFY(tool.start({u"--now"_s, u"2026-03-04T11:00:00Z"_s}));
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());
        std::optional<DayCard> ben;
        // The comma first stores the fresh card and then tests it, so each try of the macro asks
        // the backend again until Ben's plan is there.
        QTRY_VERIFY((ben = finish(anna.client.today()).value->partner->card, ben->plan.has_value()));
        QCOMPARE(ben->kind, DayCard::Kind::plan);
        QCOMPARE(ben->plan->items.size(), 3);
        QVERIFY(ben->plan->items.at(0).done && ben->plan->items.at(0).proof);
        QVERIFY(!ben->plan->items.at(1).done); // his next tick is due at 13:40
    }

    // The avatar job runs on the backend's clock; the finished blob shows in the day and loads.
    void blobJobFinishesOnTheClock()
    {
        ToolProcess tool;
        QVERIFY(tool.start({u"--test-control"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s}));
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());
        // The picture is made in memory, so the test needs no image file.
        QImage selfie(40, 40, QImage::Format_RGB32);
        selfie.fill(Qt::yellow);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        // The buffer has to be open for writing before the image is saved, or the JPEG stays
        // empty.
        buffer.open(QIODevice::WriteOnly);
        selfie.save(&buffer, "JPEG");

        auto status = finish(anna.client.generateBlob(jpeg));
        QVERIFY2(status.ok(), status.why());
        QCOMPARE(status.value->status, BlobStatus::Kind::pending);
        // While the job is pending, the day must not show a picture yet.
        QVERIFY(!finish(anna.client.today()).value->me.blob);

        // Moves the clock on from where it stands instead of setting a time; five seconds are
        // enough for the job to finish.
        QCOMPARE(tool.send("POST", u"/test/clock"_s, R"({"advanceSeconds":5})").status, 200);
        status = finish(anna.client.blobStatus());
        QCOMPARE(status.value->status, BlobStatus::Kind::ready);
        const auto day = finish(anna.client.today());
        QVERIFY(day.value->me.blob);
        // The duel shows the same picture as Anna's own entry.
        QCOMPARE(day.value->duel.me.blob, day.value->me.blob);
        const auto picture = finish(anna.client.imageData(*day.value->me.blob));
        QVERIFY2(picture.ok(), picture.why());
        // The upload was a JPEG, but the finished picture is a PNG.
        QVERIFY(!QImage::fromData(*picture.value, "PNG").isNull());

        QVERIFY(finish(anna.client.deleteBlob()).ok());
        QCOMPARE(finish(anna.client.blobStatus()).value->status, BlobStatus::Kind::none);
        QVERIFY(!finish(anna.client.today()).value->me.blob);
    }

    // Without the control path the day turns by the running clock, and the streams hear it.
    void dayTurnsByItselfOnTheStream()
    {
        ToolProcess tool;
        // The turn is three real seconds away, and the stream has to be open before it comes.
        QVERIFY(tool.start({u"--now"_s, u"2026-03-04T02:59:57Z"_s})); // 03:59:57 in Berlin
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());
        Listener stream(anna);
        QTRY_VERIFY(stream.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);
        // The whole line is compared as text, so the order of the keys and the missing spaces
        // count too.
        const QString turned = u"data: {\"change\":\"new_day\",\"dayKey\":\"2026-03-04\"}"_s;
        // The default wait of five seconds would leave little room on a slow machine, as three of
        // them may pass before the turn.
        QTRY_VERIFY_WITH_TIMEOUT(stream.heard(turned), 15000);
        QCOMPARE(finish(anna.client.today()).value->dayKey, u"2026-03-04"_s);
    }

    // Every call of the client, with the bodies its own encoders write, passes the backend's
    // strict reading.
    void everyClientCallIsUnderstood()
    {
        ToolProcess tool;
        QVERIFY(tool.start({u"--test-control"_s, u"--no-pack"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s}));
        Partner anna(tool.base());
        Partner ben(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"Mac"_s)).ok());
        QVERIFY(finish(ben.client.login(u"ben"_s, u"morvane"_s, u"Mac"_s)).ok());
        QVERIFY(CALLED(anna.client.skipGuard()).ok());
        QVERIFY(CALLED(anna.client.clientEvent(ClientEventKind::guardMarker)).ok());
        QVERIFY(CALLED(anna.client.reportCalendar({{u"2026-03-04"_s, {QString(64, u'0')}}})).ok());
        auto day = CALLED(anna.client.today());
        // Even with --no-pack the backend starts with items from an earlier day, and one of them
        // is ticked here with its source.
        QVERIFY(day.value->catchUp);
        QVERIFY(CALLED(anna.client.markDone(day.value->catchUp->items.first().id, true, DoneSource::reminders)).ok());
        // The shared task is left out here; it gets its turn on the Monday further down.
        const WeekPayload week{.stake = WeekAnswerPayload{u"set"_s, u"Kino"_s},
                               .shared = std::nullopt,
                               .wish = WeekAnswerPayload{u"set"_s, u"Pizza"_s}};
        day = CALLED(anna.client.submitPlan({u"Laufen"_s, u"Lesen"_s}, week, QStringList()));
        QVERIFY(day.ok());
        QVERIFY(day.value->stakePending && day.value->stakePending->mine);
        // Takes Anna's own proposal back; the one she answers further down is Ben's.
        QVERIFY(CALLED(anna.client.withdrawStake()).ok());
        QVERIFY(CALLED(anna.client.markSharedTaskDone(true)).ok());
        // The first item goes through the tick and the proof calls, the second is used for the
        // joker.
        const qint64 first = ids(*day.value).at(0);
        QVERIFY(CALLED(anna.client.markDone(first, true)).ok());
        QVERIFY(CALLED(anna.client.playJoker(ids(*day.value).at(1), u"Kurz lesen"_s)).ok());
        // The space after \xE0 ends the escape. With the letter a right behind it, the compiler
        // would read that as another hex digit.
        QVERIFY(CALLED(anna.client.uploadProof(first, QByteArray("\xFF\xD8\xFF\xE0 a photo"))).ok());
        // The note and the photo are removed in the reverse order of their arrival, each by its
        // own call.
        QVERIFY(CALLED(anna.client.saveProofNote(first, u"Bitte schön"_s)).ok());
        QVERIFY(CALLED(anna.client.deleteProofNote(first)).ok());
        QVERIFY(CALLED(anna.client.deleteProof(first)).ok());

        // One step fewer than the whole script, so it stops right after the stake that Anna
        // answers next.
        for (int step = 0; step < 7; ++step) // Ben's pack, two ticks, a proof, a nudge and his stake
            QCOMPARE(tool.send("POST", u"/test/partner/step"_s).status, 200);
        day = CALLED(anna.client.answerStake(true));
        QVERIFY(day.ok() && day.value->stake && day.value->stake->accepted);
        // The script gives Ben's first item its proof, so the request goes to his second one.
        QVERIFY(CALLED(anna.client.requestProof(day.value->partner->card.plan->items.at(1).id)).ok());
        // The value is compared as well: the call must succeed and also report true.
        QCOMPARE(CALLED(anna.client.nudge()).value, std::optional(true));
        QVERIFY(CALLED(anna.client.markReviewSeen(day.value->review->weekKey)).ok());
        const auto bens = CALLED(ben.client.today());
        QVERIFY(bens.ok() && bens.value->openStakes);
        QVERIFY(CALLED(ben.client.thankStake(bens.value->openStakes->first().id)).ok());

        QVERIFY(CALLED(anna.client.updateSettings(SettingsResponse{u"06:30"_s, u"21:15"_s, u"anna@example.org"_s, true,
                                                                   false, std::nullopt, u"13:00"_s}))
                    .ok());
        QVERIFY(CALLED(anna.client.connectTembro(u"token"_s)).ok());
        // The project with id 102 is the second in the list that comes back.
        QCOMPARE(CALLED(anna.client.selectTembroProjects({102})).value->projects.at(1).selected, true);
        QVERIFY(CALLED(anna.client.disconnectTembro()).ok());
        QVERIFY(CALLED(anna.client.unregisterPush(u"a1b2c3"_s)).ok());
        QVERIFY(CALLED(anna.client.reportSick(u"2026-03-04"_s)).ok());
        QVERIFY(CALLED(anna.client.endSick()).ok());

        // Next Monday: Ben proposes a shared task with his pack, Anna answers it and takes the day off.
        QCOMPARE(tool.send("POST", u"/test/clock"_s, R"({"now":"2026-03-09T07:00:00Z"})").status, 200);
        const WeekPayload shared{.stake = std::nullopt, .shared = WeekAnswerPayload{u"set"_s, u"Garage"_s}, .wish = std::nullopt};
        QVERIFY(CALLED(ben.client.submitPlan({u"Garage ausmessen"_s}, shared)).ok());
        day = CALLED(anna.client.answerSharedTask(true));
        QVERIFY(day.ok() && day.value->sharedTask && day.value->sharedTask->title == u"Garage");
        QVERIFY(CALLED(anna.client.takeDayOff()).ok());
        // This ends the session the other calls rely on, so it has to come last.
        QVERIFY(CALLED(anna.client.logoutAll()).ok());
    }

    // Titles alone cannot tell these items apart, so the ids must stay distinct and be handed on
    // one by one.
    void equalTitlesKeepDistinctIds()
    {
        ToolProcess tool;
        QVERIFY(tool.start({u"--test-control"_s, u"--no-pack"_s, u"--now"_s, u"2026-03-04T07:00:00Z"_s}));
        Partner anna(tool.base());
        QVERIFY(finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s)).ok());
        auto day = finish(anna.client.submitPlan({u"Laufen"_s, u"Laufen"_s, u"Laufen"_s}));
        QVERIFY2(day.ok(), day.why());
        const QList<qint64> first = ids(*day.value);
        QCOMPARE(QSet<qint64>(first.begin(), first.end()).size(), 3);

        // Within the edit window: each kept title keeps one of the old ids, never the same one twice.
        day = finish(anna.client.submitPlan({u"Laufen"_s, u"Lesen"_s, u"Laufen"_s}));
        QVERIFY2(day.ok(), day.why());
        const QList<qint64> second = ids(*day.value);
        QCOMPARE(QSet<qint64>(second.begin(), second.end()).size(), 3);
        QCOMPARE(second.at(0), first.at(0));
        QCOMPARE(second.at(2), first.at(1));
        QVERIFY(!first.contains(second.at(1)));
        // If the two equal titles shared an id, this tick would show on both; only the third item
        // may have it.
        QVERIFY(finish(anna.client.markDone(second.at(2), true)).ok());
        day = finish(anna.client.today());
        QCOMPARE(day.value->state.plan->items.at(0).done, false);
        QCOMPARE(day.value->state.plan->items.at(2).done, true);
    }

    // Each row is one request that ends the guard. An empty body means that the call needs none.
    void guardEndsWith_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("a pack") << QByteArray("POST") << u"/api/v1/plan"_s << QByteArray(R"({"main":["Laufen"]})");
        QTest::addRow("a skip") << QByteArray("POST") << u"/api/v1/guard/skip"_s << QByteArray();
        QTest::addRow("a day off") << QByteArray("POST") << u"/api/v1/frei"_s << QByteArray();
        // The sickness starts on the Saturday to which the tool's clock is set.
        QTest::addRow("sickness") << QByteArray("POST") << u"/api/v1/sick"_s << QByteArray(R"({"since":"2026-03-07"})");
    }

    // --guard: the guard covers even a Saturday until one of these.
    void guardEndsWith()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        ToolProcess tool;
        QVERIFY(tool.start({u"--guard"_s, u"--test-control"_s, u"--now"_s, u"2026-03-07T09:00:00Z"_s}));
        // The requests are sent by hand with a token and not through the client, because their
        // method, path and body come from the row.
        const QByteArray token = tool.signIn(u"anna"_s);
        // Asks the backend anew at each use, so the checks before and after the request see the
        // state of that moment.
        const auto guard = [&] {
            return Platform::Json::decode<GuardStatus>(tool.send("GET", u"/api/v1/guard"_s, {}, token).body);
        };
        QVERIFY(!guard().weekday);
        // Has to hold before the request, or the last check would pass without the request having
        // done anything.
        QVERIFY(guard().guardActive);
        const auto answer = tool.send(method, path, body, token);
        QVERIFY2(answer.status == 200, answer.body.constData());
        QVERIFY(!guard().guardActive);
    }
};

// The tests need an event loop for the network and the child process but no window; QImage works
// without a GUI application.
QTEST_GUILESS_MAIN(TestFakeBackendTool)
#include "tst_FakeBackendTool.moc"
