// The small replies: a tick's score, the Tembro link and the avatar job.

#include "Morvane/Backend/BlobStatus.h"
#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/TembroSettings.h"

#include "RecordTest.h"
#include "TestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

enum Record { tick, tembro, blob };

QByteArray with(const char *fixture, const QString &path, const std::optional<QJsonValue> &value)
{
    return TestSupport::mutated(TestSupport::fixture(QString::fromLatin1(fixture)), path, value);
}

} // namespace

class TestAccountRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesTickReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<DayDone>>("dayDone");

        QTest::addRow("day done") << TestSupport::fixture(u"day-score.json"_s) << std::optional(DayDone{true, true});
        QTest::addRow("without day done") << with("day-score.json", u"dayDone"_s, std::nullopt) << std::optional<DayDone>();
        QTest::addRow("day done null") << with("day-score.json", u"dayDone"_s, QJsonValue::Null) << std::optional<DayDone>();
    }

    void decodesTickReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<DayDone>, dayDone);
        QCOMPARE(Json::decode<DayScore>(json), (DayScore{9, true, dayDone}));
    }

    void decodesTembroLink()
    {
        const TembroSettings expected{
            .connected = true,
            .status = u"unavailable"_s,
            .projects = {{4711, u"Haushalt"_s, true}, {4712, u"Kress & Söhne"_s, false}},
        };
        QCOMPARE(Json::decode<TembroSettings>(TestSupport::fixture(u"tembro.json"_s)), expected);
        QCOMPARE(Json::decode<TembroSettings>(R"({"connected":false,"projects":[]})"), (TembroSettings{false, {}, {}}));
    }

    void decodesAvatarJob_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<BlobStatus::Kind>("kind");
        QTest::addRow("none") << u"none"_s << BlobStatus::Kind::none;
        QTest::addRow("pending") << u"pending"_s << BlobStatus::Kind::pending;
        QTest::addRow("ready") << u"ready"_s << BlobStatus::Kind::ready;
        QTest::addRow("failed") << u"failed"_s << BlobStatus::Kind::failed;
    }

    void decodesAvatarJob()
    {
        QFETCH(QString, text);
        QFETCH(BlobStatus::Kind, kind);
        const auto status = Json::decode<BlobStatus>(with("blob-status.json", u"status"_s, text));
        QCOMPARE(status, (BlobStatus{kind, u"/api/v1/users/7/blob"_s}));
    }

    void decodeTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("failurePath");
        QTest::addColumn<QString>("message");

        const QString missing = u"No value for required key"_s;
        const auto row = [](const char *name, const QByteArray &json, int record, const QString &path, const QString &message) {
            QTest::addRow("%s", name) << json << record << path << message;
        };

        row("tick without volltreffer", with("day-score.json", u"volltreffer"_s, std::nullopt), tick, u"volltreffer"_s, missing);
        row("tick points as text", with("day-score.json", u"points"_s, u"9"_s), tick, u"points"_s, u"Expected an integer"_s);
        row("day done without first", with("day-score.json", u"dayDone.first"_s, std::nullopt), tick, u"dayDone.first"_s, missing);
        row("day done as flag", with("day-score.json", u"dayDone"_s, true), tick, u"dayDone"_s, u"Expected an object"_s);
        row("tick with extra keys", with("day-score.json", u"dayDone.streak"_s, 4), tick, QString(), QString());

        row("tembro without projects", with("tembro.json", u"projects"_s, std::nullopt), tembro, u"projects"_s, missing);
        row("tembro status null", with("tembro.json", u"status"_s, QJsonValue::Null), tembro, QString(), QString());
        row("tembro status of its own", with("tembro.json", u"status"_s, u"rate_limited"_s), tembro, QString(), QString());
        row("project selected as number", with("tembro.json", u"projects[1].selected"_s, 0), tembro, u"projects[1].selected"_s,
            u"Expected a Boolean"_s);
        row("project without id", with("tembro.json", u"projects[0].id"_s, std::nullopt), tembro, u"projects[0].id"_s, missing);
        row("extra key in a project", with("tembro.json", u"projects[0].colour"_s, u"#ff0000"_s), tembro, QString(), QString());

        row("avatar status unknown", with("blob-status.json", u"status"_s, u"done"_s), blob, u"status"_s, u"\"done\""_s);
        row("avatar status capitalised", with("blob-status.json", u"status"_s, u"Ready"_s), blob, u"status"_s, u"\"Ready\""_s);
        row("avatar status empty", with("blob-status.json", u"status"_s, u""_s), blob, u"status"_s, u"\"\""_s);
        row("avatar status missing", with("blob-status.json", u"status"_s, std::nullopt), blob, u"status"_s, missing);
        row("avatar without blob", with("blob-status.json", u"blob"_s, std::nullopt), blob, QString(), QString());
        row("avatar blob as number", with("blob-status.json", u"blob"_s, 7), blob, u"blob"_s, u"Expected a string"_s);
    }

    void decodeTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, record);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);
        switch (record) {
        case tick: RecordTest::checkDecoding<DayScore>(json, failurePath, message); break;
        case tembro: RecordTest::checkDecoding<TembroSettings>(json, failurePath, message); break;
        case blob: RecordTest::checkDecoding<BlobStatus>(json, failurePath, message); break;
        }
    }
};

QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_AccountRecords.moc"
