#include "Morvane/Planning/TitleKeys.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTitleKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordKey_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");

        QTest::addRow("spacing and case do not count")
            << u"  Steuererklärung   MACHEN  "_s << u"steuererklärung machen"_s;
        QTest::addRow("tabs and line breaks are white space") << u"Oma\t\tanrufen\r\n"_s << u"oma anrufen"_s;
        QTest::addRow("no-break and ideographic spaces are white space")
            << u"Rad\u00A0flicken\u3000heute"_s << u"rad flicken heute"_s;
        QTest::addRow("line and paragraph separators are white space")
            << u"a\u2028b\u2029c\u0085d"_s << u"a b c d"_s;
        QTest::addRow("a zero-width space is no white space") << u"Rad\u200Bflicken"_s << u"rad\u200Bflicken"_s;
        QTest::addRow("punctuation counts") << u"Steuererklärung machen!"_s << u"steuererklärung machen!"_s;
        QTest::addRow("blank gives an empty key") << u" \t\n "_s << QString();
        QTest::addRow("empty stays empty") << QString() << QString();
        QTest::addRow("capital sharp s lower-cases") << u"GROẞ"_s << u"groß"_s;
    }

    void wordKey()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QCOMPARE(Morvane::wordKey(title), key);
    }

    void suggestionKey_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");

        QTest::addRow("trims the ends only") << u"  Fahrrad  Flicken \n"_s << u"fahrrad  flicken"_s;
        QTest::addRow("German lower case") << u"ÄPFEL ÜBEN"_s << u"äpfel üben"_s;
        QTest::addRow("blank gives an empty key") << u" \t\r\n"_s << QString();
    }

    void suggestionKey()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QCOMPARE(Morvane::suggestionKey(title), key);
    }
};

QTEST_GUILESS_MAIN(TestTitleKeys)
#include "tst_TitleKeys.moc"
