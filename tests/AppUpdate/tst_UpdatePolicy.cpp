/*
 * Checks the decision whether a store release is offered to the user, from the reading of a
 * version text up to the final yes or no. readVersion splits a text into 64-bit numbers or refuses
 * it, isNewer compares two such texts, and shouldOffer combines that with the production flag and
 * the minimum system version. An unreadable app version means no offer, whereas an unreadable
 * system version does not stand in the way of one. The functions are called with plain values, so
 * no reply or network is involved.
 */
#include "AppUpdate/UpdatePolicy.h"

#include <QTest>

using namespace Qt::StringLiterals;
using AppUpdate::StoreRelease;

namespace {

// Date and notes stay empty because the rows below differ in version and minimum system alone.
StoreRelease release(const QString &version, std::optional<QString> minimumOS = std::nullopt)
{
    return StoreRelease{version, std::nullopt, std::nullopt, QUrl(u"https://store.example/de/app/id1"_s), std::move(minimumOS)};
}

} // namespace

class TestUpdatePolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isNewer_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("newer");
        // As text, 1.10 would sort before 1.9; as numbers, 10 is greater than 9.
        QTest::addRow("numbers, not text, are compared") << u"1.10"_s << u"1.9"_s << true;
        QTest::addRow("and the other way round") << u"1.9"_s << u"1.10"_s << false;
        // The shorter version is filled up with zeros, so neither of the two is newer. With 2.0.1
        // against 2, the comparison comes down to 1 against 0 in the third piece.
        QTest::addRow("2.0 against 2: equal") << u"2.0"_s << u"2"_s << false;
        QTest::addRow("2 against 2.0.0: equal") << u"2"_s << u"2.0.0"_s << false;
        QTest::addRow("2.0.1 against 2") << u"2.0.1"_s << u"2"_s << true;
        QTest::addRow("equal") << u"1.4.2"_s << u"1.4.2"_s << false;
        QTest::addRow("older") << u"1.4.1"_s << u"1.4.2"_s << false;
        QTest::addRow("leading zeros") << u"1.010"_s << u"1.9"_s << true;
        QTest::addRow("007 reads as 7") << u"007"_s << u"7"_s << false;
        // Read up to the letter this would be 1.2 and newer than 1.0. The whole text is refused
        // instead, and a refused text on either side gives false.
        QTest::addRow("a letter in a") << u"1.2a"_s << u"1.0"_s << false;
        QTest::addRow("a empty") << QString() << u"1"_s << false;
        // If the empty text counted as zero, 1 would be newer. Empty is unreadable, not 0.
        QTest::addRow("b empty") << u"1"_s << QString() << false;
        QTest::addRow("an empty piece") << u"1..2"_s << u"1"_s << false;
        QTest::addRow("a trailing dot") << u"1."_s << u"0"_s << false;
        QTest::addRow("a leading dot") << u".1"_s << u"0"_s << false;
        QTest::addRow("a negative piece") << u"1.-2"_s << u"1"_s << false;
        // The pieces are 1, 0 and 1 against 1, 0 and 0. A sign is accepted as long as the value is
        // not negative.
        QTest::addRow("minus zero reads as zero") << u"1.-0.1"_s << u"1"_s << true;
        QTest::addRow("a leading plus") << u"+2"_s << u"1"_s << true;
        QTest::addRow("a sign alone") << u"+"_s << u"0"_s << false;
        QTest::addRow("a leading space") << u" 2"_s << u"1"_s << false;
        QTest::addRow("a trailing space") << u"2 "_s << u"1"_s << false;
        QTest::addRow("b with a suffix") << u"1.4"_s << u"1.4 (Beta)"_s << false;
        QTest::addRow("Arabic-Indic digits are no digits") << u"\u0662"_s << u"1"_s << false;
        // The largest qint64 against the one below it: a detour through double would round both to
        // the same number and lose the difference.
        QTest::addRow("the largest piece") << u"9223372036854775807"_s << u"9223372036854775806"_s << true;
        // One more than the largest qint64. The piece must make the text unreadable and not wrap
        // round or be cut to the maximum.
        QTest::addRow("a piece above 64 bits") << u"9223372036854775808"_s << u"1"_s << false;
        QTest::addRow("a piece far above 64 bits") << u"1.99999999999999999999999"_s << u"1"_s << false;
        // This one fits into 64 bits, so the range check alone does not refuse it.
        QTest::addRow("the smallest 64-bit number is still negative") << u"-9223372036854775808"_s << u"0"_s << false;
        QTest::addRow("a long version") << u"1.0.0.0.0.0.1"_s << u"1"_s << true;
    }

    void isNewer()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, newer);
        QCOMPARE(AppUpdate::isNewer(a, b), newer);
    }

    void shouldOffer_data()
    {
        QTest::addColumn<bool>("production");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<StoreRelease>("offered");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("offer");
        // The store version is far ahead and no minimum is set, so the flag is the one reason left
        // to refuse.
        QTest::addRow("not production") << false << u"1.4"_s << release(u"9.0"_s) << u"6.1.0"_s << false;
        QTest::addRow("the same version written longer") << true << u"1.4"_s << release(u"1.4.0"_s) << u"6.1.0"_s << false;
        QTest::addRow("an older store version") << true << u"1.4"_s << release(u"1.3.9"_s) << u"6.1.0"_s << false;
        QTest::addRow("newer, no minimum system") << true << u"1.4"_s << release(u"1.5"_s) << u"6.1.0"_s << true;
        // The minimum is compared by the same rules as app versions: 15.0 is above 14.6.1, while
        // in the next row 15.0 and 15.0.0 are equal and the offer stands.
        QTest::addRow("minimum newer than the running system")
            << true << u"1.4"_s << release(u"1.5"_s, u"15.0"_s) << u"14.6.1"_s << false;
        QTest::addRow("minimum equal to the running system")
            << true << u"1.4"_s << release(u"1.5"_s, u"15.0"_s) << u"15.0.0"_s << true;
        QTest::addRow("minimum older than the running system")
            << true << u"1.4"_s << release(u"1.5"_s, u"5.10"_s) << u"6.1.0"_s << true;
        // System versions that cannot be read let the offer through, here on the store's side and
        // in the next row on the running system's side.
        QTest::addRow("an unreadable minimum never blocks")
            << true << u"1.4"_s << release(u"1.5"_s, u"15.x"_s) << u"14.6.1"_s << true;
        QTest::addRow("an unreadable running system never blocks")
            << true << u"1.4"_s << release(u"1.5"_s, u"15.0"_s) << QString() << true;
        QTest::addRow("an unreadable installed version") << true << u"1.4 (Beta)"_s << release(u"9.0"_s) << u"6.1.0"_s << false;
        QTest::addRow("an unreadable store version") << true << u"1.4"_s << release(u"1.5-beta"_s) << u"6.1.0"_s << false;
        // StoreRelease::parse keeps the version untrimmed, so a text like this can arrive here;
        // the space makes it unreadable.
        QTest::addRow("a store version with white space") << true << u"1.4"_s << release(u" 1.5"_s) << u"6.1.0"_s << false;
    }

    void shouldOffer()
    {
        QFETCH(bool, production);
        QFETCH(QString, installed);
        QFETCH(StoreRelease, offered);
        QFETCH(QString, os);
        QFETCH(bool, offer);
        QCOMPARE(AppUpdate::shouldOffer(production, installed, offered, os), offer);
    }

    void readVersion()
    {
        // The plus sign, the leading zeros and the minus zero all disappear in the numbers. The
        // outer brackets keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(AppUpdate::readVersion(u"+1.007.-0"), (QList<qint64>{1, 7, 0}));
        QCOMPARE(AppUpdate::readVersion(u"9223372036854775807"), QList<qint64>{std::numeric_limits<qint64>::max()});
        QVERIFY(!AppUpdate::readVersion(u"1.2.3."));
    }
};

QTEST_GUILESS_MAIN(TestUpdatePolicy)
#include "tst_UpdatePolicy.moc"
