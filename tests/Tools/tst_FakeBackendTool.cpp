#include "InMemoryKeychain.h"
#include "Morvane/Backend/APIClient.h"
#include "Morvane/Guard/GuardStatus.h"
#include "tests/Backend/ClientHarness.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

// The local backend of scripts/run, started as its own process and driven by the real client.
class TestFakeBackendTool : public QObject
{
    Q_OBJECT

    QProcess m_process;
    QUrl m_base;

    // One partner's application: its own client and keychain.
    struct Partner
    {
        explicit Partner(const QUrl &base) : client(base, &session, store, std::nullopt) {}

        QNetworkAccessManager session;
        std::shared_ptr<InMemoryKeychain> keychain = std::make_shared<InMemoryKeychain>();
        std::shared_ptr<KeychainTokenStore> store = std::make_shared<KeychainTokenStore>(keychain);
        APIClient client;
    };

    // The lines that arrive on an open event stream.
    struct Listener
    {
        explicit Listener(Partner &partner) : reply(partner.session.get(QCoro::waitFor(partner.client.eventsRequest())))
        {
            QObject::connect(reply.get(), &QIODevice::readyRead, [this] {
                while (reply->canReadLine())
                    lines.append(QString::fromUtf8(reply->readLine()).trimmed());
            });
        }
        bool heard(const QString &line, qsizetype from = 0) const { return lines.indexOf(line, from) >= 0; }

        std::unique_ptr<QNetworkReply> reply;
        QStringList lines;
    };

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
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(FAKE_BACKEND_TOOL), {u"0"_s});
        QVERIFY(m_process.waitForStarted());
        const QRegularExpression listening(u"listening on (http://127\\.0\\.0\\.1:\\d+)"_s);
        QString seen;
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
        m_process.terminate();
        QVERIFY(m_process.waitForFinished(10000));
    }

    void wrongPasswordIsRefused()
    {
        Partner anna(m_base);
        const auto outcome = finish(anna.client.login(u"anna"_s, u"falsch"_s, u"iPhone"_s));
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error->kind, APIError::Kind::server);
        QCOMPARE(outcome.error->status, 401);
        QCOMPARE(outcome.error->message, u"Benutzername oder Passwort stimmt nicht."_s);
        QVERIFY(!QCoro::waitFor(anna.store->token()));
    }

    void aDayOfThePair()
    {
        Partner anna(m_base);
        Partner ben(m_base);
        const auto signedIn = finish(anna.client.login(u"anna"_s, u"morvane"_s, u"iPhone"_s));
        QVERIFY2(signedIn.ok(), signedIn.why());
        QCOMPARE(signedIn.value->user.name, u"Anna"_s);
        QVERIFY(finish(ben.client.login(u"Ben"_s, u"morvane"_s, u"iPhone"_s)).ok());

        // The guard's status before the pack.
        auto guard = finish(anna.client.guardStatus());
        QVERIFY(guard.ok());
        QCOMPARE(guard.value->kind, GuardFetch::Kind::response);
        const auto status = Platform::Json::decode<GuardStatus>(guard.value->body);
        QVERIFY(!status.planned);
        QCOMPARE(status.guardActive, status.weekday);
        QCOMPARE(status.partnerName, std::optional(u"Ben"_s));
        const auto weekday = finish(anna.client.publicDay());
        QCOMPARE(weekday.value, std::optional(status.weekday));

        auto day = finish(anna.client.today());
        QVERIFY2(day.ok(), day.why());
        QCOMPARE(day.value->state.kind, DayCard::Kind::none);
        QCOMPARE(day.value->dayKey, status.dayKey);
        QCOMPARE(day.value->weekend, !status.weekday);
        QCOMPARE(day.value->partner->card.kind, DayCard::Kind::none);

        // Ben listens while Anna plans.
        Listener bensStream(ben);
        QTRY_VERIFY(bensStream.reply->isOpen() && bensStream.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200);
        day = finish(anna.client.submitPlan({u"Steuer abschicken"_s, u"Laufen"_s, u"Oma anrufen"_s}));
        QVERIFY2(day.ok(), day.why());
        QCOMPARE(day.value->state.kind, DayCard::Kind::editable);
        QCOMPARE(day.value->state.plan->items.size(), 3);
        QVERIFY(day.value->state.editUntilAt);
        const QList<qint64> items = ids(*day.value);
        QTRY_VERIFY(bensStream.heard(u"event: day"_s));
        QVERIFY(bensStream.lines.filter(u"data:"_s).size() == 1);

        // Ben has no pack yet: Anna's stays hidden.
        auto bens = finish(ben.client.today());
        QVERIFY(bens.ok());
        QCOMPARE(bens.value->partner->card.kind, DayCard::Kind::hidden);
        QVERIFY(!bens.value->partner->card.plan);

        // A tick, and the summary behind the status item.
        const qsizetype heardBefore = bensStream.lines.size();
        const auto score = finish(anna.client.markDone(items.at(0), true));
        QVERIFY2(score.ok(), score.why());
        QCOMPARE(score.value->points, 2);
        QVERIFY(!score.value->dayDone);
        QTRY_VERIFY(bensStream.heard(u"event: day"_s, heardBefore));
        const auto summary = finish(anna.client.dayItems());
        QVERIFY2(summary.ok(), summary.why());
        QCOMPARE(summary.value->doneCount(), 1);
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
        QCOMPARE(last.value->points, 2 + 1 + 1 + 5);
        QVERIFY(last.value->dayDone && last.value->dayDone->first);
        day = finish(anna.client.today());
        QCOMPARE(day.value->state.kind, DayCard::Kind::closed);
        QCOMPARE(day.value->state.closed->points, 9);

        // A closed day takes no new pack; an unknown item is not there.
        const auto replan = finish(anna.client.submitPlan({u"Noch was"_s}));
        QCOMPARE(replan.error->status, 409);
        QCOMPARE(replan.error->message, u"Dein Pack steht schon."_s);
        QCOMPARE(finish(anna.client.markDone(99999, true)).error->status, 404);

        // Signing out ends that token.
        QVERIFY(finish(anna.client.logout()).ok());
        QVERIFY(!QCoro::waitFor(anna.store->token()));
        QCoro::waitFor(anna.store->save(u"stale-token"_s));
        QCOMPARE(finish(anna.client.today()).error->kind, APIError::Kind::unauthenticated);
    }
};

QTEST_GUILESS_MAIN(TestFakeBackendTool)
#include "tst_FakeBackendTool.moc"
