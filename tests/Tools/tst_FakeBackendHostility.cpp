// The hostile answers of the local backend: they must really go wrong in every way the soak
// relies on, never end the session (401), and stay playable again from their seed.

#include "Hostility.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

using namespace FakeBackendTool;

// Each slot builds its own generator from a fixed seed, so the slots do not depend on each other's
// order and a failure comes back on the next run.
class TestFakeBackendHostility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindComesAndNeverA401()
    {
        Hostility hostility(7);
        Reply reply;
        reply.body = R"({"dayKey":"2026-03-02","items":[{"id":1,"title":"Laufen","done":false}],"points":3})";
        QSet<int> kinds;
        bool parsed = false;
        // The kinds come at random, so the loop draws often and gathers them in a set. A kind that
        // never turns up leaves the count below seven.
        for (int i = 0; i < 2000; ++i) {
            const Mischief m = hostility.spoil(reply);
            kinds.insert(int(m.kind));
            QVERIFY(m.status != 401);
            switch (m.kind) {
            case Mischief::Kind::Truncate:
                QVERIFY(m.body.size() < reply.body.size());
                break;
            case Mischief::Kind::Oversize:
                QVERIFY(m.body.size() > Hostility::clientReplyLimit);
                if (!parsed) { // parsing 8 MB once is enough
                    // The oversized body still parses as an array, so its size is the only thing
                    // wrong with it.
                    QVERIFY(QJsonDocument::fromJson(m.body).isArray());
                    parsed = true;
                }
                break;
            case Mischief::Kind::Drip:
                // A piece size of zero would send nothing; the body itself must stay whole.
                QVERIFY(m.dripPieceBytes > 0);
                QCOMPARE(m.body, reply.body);
                break;
            default:
                break;
            }
        }
        QCOMPARE(kinds.size(), 7);
        // Without this, a run that never drew an oversized body would skip the parse unnoticed.
        QVERIFY(parsed);

        QSet<int> streamKinds;
        for (int i = 0; i < 2000; ++i) {
            const StreamMischief m = hostility.spoilStream("2026-03-02");
            streamKinds.insert(int(m.kind));
            if (m.kind == StreamMischief::Kind::LongLine)
                QVERIFY(qsizetype(m.chunk.size()) > Hostility::clientLineLimit);
        }
        QCOMPARE(streamKinds.size(), 6);
    }

    void theSameSeedPlaysTheSameRun()
    {
        // Both generators are called in step. One extra draw in either would shift all its later
        // answers, which is why many rounds are compared.
        Hostility a(42), b(42);
        Reply reply;
        reply.body = R"({"a":[1,2,{"b":"c"}],"d":true})";
        for (int i = 0; i < 200; ++i) {
            const Mischief x = a.spoil(reply), y = b.spoil(reply);
            QCOMPARE(int(x.kind), int(y.kind));
            QCOMPARE(x.status, y.status);
            QCOMPARE(x.body, y.body);
        }
    }

    void wrongTypesKeepsJsonAndLeavesOtherTextAlone()
    {
        std::mt19937 random(3);
        const QByteArray json = R"({"a":[1,2,{"b":"c"}],"d":true,"e":null,"f":{"g":1.5}})";
        bool changed = false;
        // Each round spoils the original text again, while the generator moves on.
        for (int i = 0; i < 50; ++i) {
            const QByteArray spoiled = Hostility::wrongTypes(json, random);
            QJsonParseError error;
            QJsonDocument::fromJson(spoiled, &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
            changed = changed || spoiled != json;
        }
        // One draw may leave the text as it was; one change in fifty is enough.
        QVERIFY(changed);
        QCOMPARE(Hostility::wrongTypes("not json {", random), QByteArray("not json {"));
        QCOMPARE(Hostility::wrongTypes("", random), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestFakeBackendHostility)
#include "tst_FakeBackendHostility.moc"
