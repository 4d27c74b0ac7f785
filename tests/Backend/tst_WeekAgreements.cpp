/*
 * Checks three small rules of the week agreements: the weekday name an open stake gives for its
 * expiry date, when a week setup counts as empty, and the JSON written for the user's answers.
 * Each rule has a table of inputs and a slot that applies it to one row. The weekday is always a
 * name, as dates that cannot be read fall back to "Sonntag".
 */
#include "Morvane/Backend/WeekAgreements.h"


#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
namespace Json = Platform::Json;

class TestWeekAgreements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expiryWeekday_data()
    {
        QTest::addColumn<std::optional<QString>>("expiresOn");
        QTest::addColumn<QString>("weekday");

        // An absent date takes the same fallback as an unreadable one. Sunday's own name equals
        // that fallback, so the other days are the ones that show a date was really read.
        QTest::addRow("absent") << std::optional<QString>() << u"Sonntag"_s;
        // One week, Monday to Sunday, so every place of the name list is reached.
        QTest::addRow("Monday") << std::optional(u"2025-03-03"_s) << u"Montag"_s;
        QTest::addRow("Tuesday") << std::optional(u"2025-03-04"_s) << u"Dienstag"_s;
        QTest::addRow("Wednesday") << std::optional(u"2025-03-05"_s) << u"Mittwoch"_s;
        QTest::addRow("Thursday") << std::optional(u"2025-03-06"_s) << u"Donnerstag"_s;
        QTest::addRow("Friday") << std::optional(u"2025-03-07"_s) << u"Freitag"_s;
        QTest::addRow("Saturday") << std::optional(u"2025-03-08"_s) << u"Samstag"_s;
        QTest::addRow("Sunday") << std::optional(u"2025-03-09"_s) << u"Sonntag"_s;
        QTest::addRow("leap day") << std::optional(u"2024-02-29"_s) << u"Donnerstag"_s;
        QTest::addRow("no leading zeros") << std::optional(u"2025-3-4"_s) << u"Dienstag"_s;
        // Splitting at the hyphens gives 2025, nothing, 03, 04 and nothing; without the empty
        // pieces, the three numbers of 4 March remain.
        QTest::addRow("empty pieces dropped") << std::optional(u"2025--03-04-"_s) << u"Dienstag"_s;
        // A piece that is no number does not count, so three numbers are left and the date stands.
        // With 01 in its place there are four, and the fallback applies.
        QTest::addRow("fourth piece not a number") << std::optional(u"2025-03-04-x"_s) << u"Dienstag"_s;
        QTest::addRow("four numbers") << std::optional(u"2025-03-04-01"_s) << u"Sonntag"_s;
        QTest::addRow("one piece") << std::optional(u"2025/03/04"_s) << u"Sonntag"_s;
        QTest::addRow("two numbers") << std::optional(u"2025-03"_s) << u"Sonntag"_s;
        QTest::addRow("empty") << std::optional(QString()) << u"Sonntag"_s;
        QTest::addRow("blank inside a piece") << std::optional(u"2025-03-04 "_s) << u"Sonntag"_s;
        // Three numbers are not enough: they must also form a real day, and 30 February is not
        // moved on to March.
        QTest::addRow("no such day") << std::optional(u"2025-02-30"_s) << u"Sonntag"_s;
        QTest::addRow("no such month") << std::optional(u"2025-13-01"_s) << u"Sonntag"_s;
        // The year is too large for a 32-bit int and must end in the fallback, not in a wrapped
        // number.
        QTest::addRow("year beyond range") << std::optional(u"99999999999-03-04"_s) << u"Sonntag"_s;
    }

    void expiryWeekday()
    {
        QFETCH(std::optional<QString>, expiresOn);
        QFETCH(QString, weekday);
        OpenStake stake;
        stake.expiresOn = expiresOn;
        QCOMPARE(stake.expiryWeekday(), weekday);
    }

    void weekSetupIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("empty");

        // Missing keys and nulls both leave the three questions without a value, and one question
        // present is enough to make the setup not empty.
        QTest::addRow("no keys") << QByteArray("{}") << true;
        QTest::addRow("all null") << QByteArray(R"({"stake":null,"shared":null,"wish":null})") << true;
        QTest::addRow("wish alone") << QByteArray(R"({"wish":{"kind":"propose","partnerName":"Jonas"}})") << false;
        QTest::addRow("stake alone") << QByteArray(R"({"stake":{"kind":"answer","text":"Kino","partnerName":"Jonas"}})") << false;
    }

    void weekSetupIsEmpty()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, empty);
        QCOMPARE(Json::decode<WeekSetup>(json).isEmpty(), empty);
    }

    void writesAnswers_data()
    {
        QTest::addColumn<WeekPayload>("payload");
        QTest::addColumn<QByteArray>("json");

        QTest::addRow("no answers") << WeekPayload{} << QByteArray("{}");
        // Questions without an answer are left out of the JSON, and so is the text of an answer
        // that has none; neither is written as null.
        QTest::addRow("accept alone") << WeekPayload{.shared = WeekAnswerPayload{u"accept"_s}}
                                      << QByteArray(R"({"shared":{"choice":"accept"}})");
        QTest::addRow("proposal with text")
            << WeekPayload{.stake = WeekAnswerPayload{u"set"_s, u"Kinoabend zahlen"_s}}
            << QByteArray(R"({"stake":{"choice":"set","text":"Kinoabend zahlen"}})");
        // The values are positional: stake "none", shared "decline", wish "set". In the JSON
        // shared comes first, because keys are written in sorted order.
        QTest::addRow("all three")
            << WeekPayload{WeekAnswerPayload{u"none"_s}, WeekAnswerPayload{u"decline"_s}, WeekAnswerPayload{u"set"_s, u"Ausschlafen"_s}}
            << QByteArray(R"({"shared":{"choice":"decline"},"stake":{"choice":"none"},"wish":{"choice":"set","text":"Ausschlafen"}})");
    }

    void writesAnswers()
    {
        QFETCH(WeekPayload, payload);
        QFETCH(QByteArray, json);
        // Compares the raw bytes, so key order and the compact form without spaces are part of
        // what is checked.
        QCOMPARE(Json::encode(payload), json);
    }
};

QTEST_GUILESS_MAIN(TestWeekAgreements)
#include "tst_WeekAgreements.moc"
