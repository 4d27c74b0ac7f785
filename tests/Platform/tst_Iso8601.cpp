/*
 * Pins down which date texts parseIso8601() accepts and that formatIso8601() writes them back
 * unchanged. A table feeds one test function: a valid expected date means the text must parse to
 * that instant in UTC, an invalid one means the result must be empty. Accepted texts need a full
 * date, a capital T, seconds and a zone.
 */
#include "Platform/Iso8601.h"

#include <QTest>

class TestIso8601 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: refused

        const QDateTime base(QDate(2026, 3, 2), QTime(7, 15, 0), Qt::UTC);
        QTest::addRow("utc without fraction") << "2026-03-02T07:15:00Z" << base;
        QTest::addRow("utc with milliseconds") << "2026-03-02T07:15:00.250Z" << base.addMSecs(250);
        QTest::addRow("one fraction digit") << "2026-03-02T07:15:00.5Z" << base.addMSecs(500);
        // Digits past the third are cut off, not rounded: .123987 gives 123 ms, where rounding
        // would give 124.
        QTest::addRow("microseconds truncate") << "2026-03-02T07:15:00.123987Z" << base.addMSecs(123);
        // The offset is subtracted to reach UTC: 08:15 at +01:00 is 07:15, and 05:15 at -02:00 is
        // 07:15 too.
        QTest::addRow("offset without colon") << "2026-03-02T08:15:00+0100" << base;
        QTest::addRow("offset with colon") << "2026-03-02T08:15:00+01:00" << base;
        QTest::addRow("negative offset") << "2026-03-02T05:15:00-0200" << base;
        QTest::addRow("leap day") << "2028-02-29T00:00:00Z" << QDateTime(QDate(2028, 2, 29), QTime(0, 0), Qt::UTC);

        QTest::addRow("blank for T") << "2026-03-02 07:15:00Z" << QDateTime();
        QTest::addRow("no zone") << "2026-03-02T07:15:00" << QDateTime();
        QTest::addRow("date only") << "2026-03-02" << QDateTime();
        QTest::addRow("no seconds") << "2026-03-02T07:15Z" << QDateTime();
        QTest::addRow("empty fraction") << "2026-03-02T07:15:00.Z" << QDateTime();
        QTest::addRow("lower-case t") << "2026-03-02t07:15:00Z" << QDateTime();
        QTest::addRow("basic format") << "20260302T071500Z" << QDateTime();
        QTest::addRow("month 13") << "2026-13-02T07:15:00Z" << QDateTime();
        QTest::addRow("february 30") << "2026-02-30T07:15:00Z" << QDateTime();
        // Hour 24 is refused, not rolled over to midnight of the next day.
        QTest::addRow("hour 24") << "2026-03-02T24:00:00Z" << QDateTime();
        QTest::addRow("trailing text") << "2026-03-02T07:15:00Zjunk" << QDateTime();
        QTest::addRow("leading blank") << " 2026-03-02T07:15:00Z" << QDateTime();
        // Unicode-aware digit tests would take these characters for digits; only ASCII digits may
        // pass.
        QTest::addRow("arabic-indic digits") << QStringLiteral("٢٠٢٦-03-02T07:15:00Z") << QDateTime();
        QTest::addRow("empty") << "" << QDateTime();
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = Platform::parseIso8601(text);
        if (!expected.isValid()) {
            // The conditional keeps an empty result from being dereferenced; a text wrongly
            // accepted is reported with the value it produced.
            QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString(Qt::ISODateWithMs) : QString()));
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
        // QDateTime equality compares instants, so a result in local time could pass the line
        // above; the time specification needs its own check.
        QCOMPARE(parsed->timeSpec(), Qt::UTC);
    }

    void formatRoundTrips()
    {
        // One text without a fraction and one with it: the formatter must omit zero milliseconds
        // yet keep all three digits of .250.
        for (const char *text : {"2026-03-02T07:15:00Z", "2026-03-02T07:15:00.250Z"}) {
            const auto parsed = Platform::parseIso8601(QString::fromLatin1(text));
            QVERIFY(parsed);
            QCOMPARE(Platform::formatIso8601(*parsed), QString::fromLatin1(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestIso8601)
#include "tst_Iso8601.moc"
