/*
 * Checks that spaces and tabs, and no other white space, are cut from the ends of a text. One
 * table feeds the QString call, the QStringView call and the blank test, which keeps the three in
 * agreement.
 */
#include "Platform/BlankTrim.h"

#include <QTest>

class TestBlankTrim : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trimmed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::addRow("empty") << "" << "";
        QTest::addRow("spaces only") << "   " << "";
        QTest::addRow("tabs and spaces only") << " \t \t" << "";
        QTest::addRow("both ends") << " \tLaufen\t " << "Laufen";
        QTest::addRow("inner blanks stay") << "  Rad  fahren " << "Rad  fahren";
        // QString::trimmed() would remove these and the line breaks below.
        QTest::addRow("no-break space stays") << QStringLiteral("\u00a0Lesen\u00a0") << QStringLiteral("\u00a0Lesen\u00a0");
        QTest::addRow("line break stays") << "\nLesen\n" << "\nLesen\n";
        QTest::addRow("one letter") << "\tx " << "x";
    }

    void trimmed()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Platform::trimmedOfSpacesAndTabs(text), expected);
        QCOMPARE(Platform::trimmedOfSpacesAndTabs(QStringView(text)).toString(), expected);
        // Blank means that nothing is left after trimming, so the empty text counts too.
        QCOMPARE(Platform::isSpacesAndTabsOnly(text), expected.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestBlankTrim)
#include "tst_BlankTrim.moc"
