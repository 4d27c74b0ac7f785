/*
 * Checks how the settings record is read from JSON and written back. Qt Test runs a slot once per
 * row of the function with the same name plus _data. Apart from the record with the required keys
 * alone, inputs come from one fixture with at most a single key changed, so a failing row points
 * at that key.
 */
#include "Morvane/Backend/SettingsResponse.h"

#include "RecordTest.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

namespace {

QByteArray base() { return TestSupport::fixture(u"settings.json"_s); }
// std::nullopt takes the key out, while QJsonValue::Null passed to with() keeps the key and gives
// it a null. The tables need both, since a missing key and a null one take different paths.
QByteArray without(const QString &path) { return TestSupport::mutated(base(), path, std::nullopt); }
QByteArray with(const QString &path, const QJsonValue &value) { return TestSupport::mutated(base(), path, value); }

QByteArray requiredAlone()
{
    return QByteArray(R"({"morningAt":"07:30","eveningAt":"20:30","email":"lena@example.org"})");
}

} // namespace

class TestSettingsResponse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryField()
    {
        const SettingsResponse expected{
            .morningAt = u"07:30"_s,
            .eveningAt = u"20:30"_s,
            .email = u"lena@example.org"_s,
            .morningReminder = true,
            .eveningReminder = false,
            .focusReminder = true,
            .focusAt = u"14:15"_s,
        };
        QCOMPARE(Json::decode<SettingsResponse>(base()), expected);
    }

    void decodeTable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failurePath");
        QTest::addColumn<QString>("message");

        const QString missing = u"No value for required key"_s;
        // Rows with an empty path and message are the inputs that must decode; the others name the
        // key at fault.
        QTest::addRow("required keys alone") << requiredAlone() << QString() << QString();
        QTest::addRow("optional flag null") << with(u"eveningReminder"_s, QJsonValue::Null) << QString() << QString();
        QTest::addRow("extra key") << with(u"timezone"_s, u"Europe/Berlin"_s) << QString() << QString();
        QTest::addRow("email missing") << without(u"email"_s) << u"email"_s << missing;
        QTest::addRow("morning time null") << with(u"morningAt"_s, QJsonValue::Null) << u"morningAt"_s << u"null"_s;
        // A 1 must not pass for true: flags take JSON Booleans only.
        QTest::addRow("number for a flag") << with(u"focusReminder"_s, 1) << u"focusReminder"_s << u"Expected a Boolean"_s;
        QTest::addRow("number for a time") << with(u"focusAt"_s, 1315) << u"focusAt"_s << u"Expected a string"_s;
    }

    void decodeTable()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        QFETCH(QString, message);
        RecordTest::checkDecoding<SettingsResponse>(json, failurePath, message);
    }

    // The update sends the record back: exactly the keys that are present, never a null.
    void encodesThePresentKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        QTest::addRow("every key") << base() << base();
        QTest::addRow("required keys alone") << requiredAlone() << requiredAlone();
        QTest::addRow("one flag absent") << without(u"morningReminder"_s) << without(u"morningReminder"_s);
        // Decoding turns the null into an absent value, so the encoded record has no focusAt key
        // at all.
        QTest::addRow("null left out") << with(u"focusAt"_s, QJsonValue::Null) << without(u"focusAt"_s);
    }

    void encodesThePresentKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const auto settings = Json::decode<SettingsResponse>(json);
        // Compared as objects, so key order and white space in the JSON text don't matter.
        QCOMPARE(settings.encode(), QJsonDocument::fromJson(expected).object());
        // The round trip also catches a value that is written in a form the decoder reads
        // differently.
        QCOMPARE(Json::decode<SettingsResponse>(Json::encode(settings)), settings);
    }
};

QTEST_GUILESS_MAIN(TestSettingsResponse)
#include "tst_SettingsResponse.moc"
