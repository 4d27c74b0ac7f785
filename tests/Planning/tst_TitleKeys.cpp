/*
 * Pins what the title functions return for given texts: two keys for comparing titles, a trimmed
 * title and a cut to 120 characters. Most checks come in pairs: a slot ending in _data fills a
 * table, and Qt Test then runs the slot of the same name once per row, fetching the columns by
 * their names. Rows share no state, so they can be added or reordered freely.
 */
#include "Morvane/PlanningCore/TitleKeys.h"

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

        // Runs of blanks shrink to one space and the ends lose theirs, so both spellings meet in
        // one key.
        QTest::addRow("spacing and case do not count")
            << u"  Steuererklärung   MACHEN  "_s << u"steuererklärung machen"_s;
        QTest::addRow("tabs and line breaks are white space") << u"Oma\t\tanrufen\r\n"_s << u"oma anrufen"_s;
        QTest::addRow("no-break and ideographic spaces are white space")
            << u"Rad\u00A0flicken\u3000heute"_s << u"rad flicken heute"_s;
        QTest::addRow("line and paragraph separators are white space")
            << u"a\u2028b\u2029c\u0085d"_s << u"a b c d"_s;
        QTest::addRow("a zero-width space is no white space") << u"Rad\u200Bflicken"_s << u"rad\u200Bflicken"_s;
        QTest::addRow("punctuation counts") << u"Steuererklärung machen!"_s << u"steuererklärung machen!"_s;
        // A null and an empty QString compare equal; the row accepts either.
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

        // The two inner spaces stay, where wordKey would leave one.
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

    void trimmedTitleRemovesWhiteSpaceAndLineBreaksAtTheEnds()
    {
        // Inner spaces and case survive, unlike in the keys.
        QCOMPARE(Morvane::trimmedTitle(u"\u2003 Oma  anrufen\r\n\t"_s), u"Oma  anrufen"_s);
        QCOMPARE(Morvane::trimmedTitle(u" \n "_s), QString());
    }

    void cutTo120CountsUserPerceivedCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");

        const QString family = u"👨‍👩‍👧"_s; // one character of five code points
        const QString accented = u"e\u0301"_s;  // é as e and a combining accent

        QTest::addRow("short text unchanged") << u"Oma anrufen"_s << u"Oma anrufen"_s;
        QTest::addRow("130 letters") << QString(130, u'x') << QString(120, u'x');
        QTest::addRow("exactly 120") << QString(120, u'x') << QString(120, u'x');
        // One family is 8 UTF-16 units: 968 go in and 960 must stay. Counting units would keep 15
        // families.
        QTest::addRow("emoji are one character each") << family.repeated(121) << family.repeated(120);
        // 260 units go in, 240 stay.
        QTest::addRow("combining accents stay with their letter") << accented.repeated(130) << accented.repeated(120);
    }

    void cutTo120CountsUserPerceivedCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(Morvane::cutTo120(text), cut);
    }
};

QTEST_GUILESS_MAIN(TestTitleKeys)
#include "tst_TitleKeys.moc"
