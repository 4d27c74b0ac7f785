// The server's day keys are days in Berlin, whatever zone the computer is in.

#include "Platform/TimeZones.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The day key rows come in pairs around Berlin's midnight, one in winter at UTC+1 and one in
// summer at UTC+2, so that a fixed offset cannot pass both.
class TestTimeZones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void berlinDayKey_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QString>("key");
        QTest::addRow("winter, 23:59:59 in Berlin")
            << QDateTime(QDate(2026, 3, 2), QTime(22, 59, 59), Qt::UTC) << u"2026-03-02"_s;
        QTest::addRow("winter, midnight in Berlin") << QDateTime(QDate(2026, 3, 2), QTime(23, 0), Qt::UTC)
                                                    << u"2026-03-03"_s;
        QTest::addRow("summer, 23:59 in Berlin") << QDateTime(QDate(2026, 7, 1), QTime(21, 59), Qt::UTC)
                                                 << u"2026-07-01"_s;
        // 22:00 UTC plus two hours is 00:00 on 2 July; with the winter offset it would still be
        // 23:00 on 1 July.
        QTest::addRow("summer, midnight in Berlin") << QDateTime(QDate(2026, 7, 1), QTime(22, 0), Qt::UTC)
                                                    << u"2026-07-02"_s;
        // Kiritimati is at UTC+14: 10:00 there on 3 March is 20:00 UTC and 21:00 in Berlin, both
        // on 2 March.
        QTest::addRow("an instant given in another zone")
            << QDateTime(QDate(2026, 3, 3), QTime(10, 0), QTimeZone(QByteArrayLiteral("Pacific/Kiritimati")))
            << u"2026-03-02"_s;
        QTest::addRow("four-digit year") << QDateTime(QDate(999, 5, 6), QTime(12, 0), Qt::UTC) << u"0999-05-06"_s;
        // An invalid instant gives an empty key, not some default day.
        QTest::addRow("no instant") << QDateTime() << QString();
    }

    void berlinDayKey()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QString, key);
        QCOMPARE(Platform::berlinDayKey(instant), key);
    }

    // The computer's zone is asked anew at every call: a change while the application runs counts.
    void theCurrentZoneIsReadAtEachCall()
    {
        // A null array means the variable was unset, which the restore below tells apart from an
        // empty value.
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", "Pacific/Kiritimati");
        const QByteArray first = Platform::currentTimeZone().id();
        qputenv("TZ", "America/New_York");
        const QByteArray second = Platform::currentTimeZone().id();
        if (before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", before);
        // Compared only after the restore: a failing QCOMPARE returns at once and would leave the
        // changed zone to whatever runs next.
        QCOMPARE(first, QByteArrayLiteral("Pacific/Kiritimati"));
        QCOMPARE(second, QByteArrayLiteral("America/New_York"));
    }
};

QTEST_GUILESS_MAIN(TestTimeZones)
#include "tst_TimeZones.moc"
