// The pick sheet's rows: the search ignores case and accents as German readers expect, the
// search field appears from nine titles on, and a short list of sources never reads past its end.

#include "Morvane/Planning/PickSheetRows.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;

// Runs PickSheetRules over small tables and compares plain values, with no sheet on screen. Two
// slots send titles, optional sources and a query through rows(): one looks for a single row in
// the result, the other compares the ids of the whole result, so order and pairing count too. The
// other two pin the threshold of the search field and the German wording. Sources are an optional
// list, so that no list and an empty list can be tested as separate inputs.
Q_DECLARE_METATYPE(std::optional<QStringList>)

class TestPickSheetRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void searchIgnoresCaseAndAccents_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");

        QTest::addRow("upper case finds an umlaut") << u"Ärztin anrufen"_s << u"ARZT"_s << true;
        QTest::addRow("inside a word") << u"Termin bei der Ärztin"_s << u"rztin"_s << true;
        QTest::addRow("accent in the query") << u"Cafe putzen"_s << u"café"_s << true;
        // Straße has six letters and STRASSE seven, so comparing letter by letter cannot match
        // them: ß has to become ss first.
        QTest::addRow("sharp s") << u"Straße fegen"_s << u"STRASSE"_s << true;
        QTest::addRow("spaces around the query") << u"Steuer machen"_s << u"  steuer\t"_s << true;
        QTest::addRow("a query of spaces finds all") << u"Steuer"_s << u"   "_s << true;
        // Both begin with "arz" once case and accent are gone, then t meets u. A shared beginning
        // is not enough.
        QTest::addRow("different letters") << u"Ärztin"_s << u"Arzu"_s << false;
        // Spaces and tabs around a query go, as above, but a line break stays part of it, and the
        // title has none.
        QTest::addRow("line breaks are not trimmed") << u"Steuer"_s << u"Steuer\n"_s << false;
        QTest::addRow("longer than the title") << u"Ärzt"_s << u"Ärztin"_s << false;
    }
    void searchIgnoresCaseAndAccents()
    {
        QFETCH(QString, title);
        QFETCH(QString, query);
        QFETCH(bool, found);
        // "Zuerst" puts the title under test in second place, so a hit does not depend on being
        // first. Whether "Zuerst" itself survives the query is not looked at.
        const QList<PickSheetRow> rows = PickSheetRules::rows({u"Zuerst"_s, title}, std::nullopt, query);
        const bool shown = rows.contains(PickSheetRow{title, std::nullopt});
        QCOMPARE(shown, found);
    }

    void rowsKeepOrderAndSources_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<std::optional<QStringList>>("sources");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown"); // "source|title"

        const QStringList titles{u"Ärztin"_s, u"Arzttermin"_s, u"Bad putzen"_s};
        QTest::addRow("no sources") << titles << std::optional<QStringList>() << QString()
                                    << QStringList{u"|Ärztin"_s, u"|Arzttermin"_s, u"|Bad putzen"_s};
        QTest::addRow("sources at their positions")
            << titles << std::optional<QStringList>(QStringList{u"a"_s, u"b"_s, u"c"_s}) << u"arzt"_s
            << QStringList{u"a|Ärztin"_s, u"b|Arzttermin"_s};
        // If sources were searched, the first two titles would show as well. The hit keeps "x"
        // from position 2 although it is the only row left, so sources are paired by position in
        // the full list, not in the filtered one.
        QTest::addRow("the source is not searched")
            << titles << std::optional<QStringList>(QStringList{u"putzen"_s, u"putzen"_s, u"x"_s}) << u"putzen"_s
            << QStringList{u"x|Bad putzen"_s};
        // A shorter list of sources: the titles past its end have none.
        QTest::addRow("shorter sources") << titles << std::optional<QStringList>(QStringList{u"a"_s}) << QString()
                                         << QStringList{u"a|Ärztin"_s, u"|Arzttermin"_s, u"|Bad putzen"_s};
        QTest::addRow("empty sources") << titles << std::optional<QStringList>(QStringList()) << u"bad"_s
                                       << QStringList{u"|Bad putzen"_s};
        QTest::addRow("nothing matches") << titles << std::optional<QStringList>() << u"Keller"_s << QStringList();
        // Titles drive the rows: a source without a title makes none.
        QTest::addRow("no titles") << QStringList() << std::optional<QStringList>(QStringList{u"a"_s}) << QString() << QStringList();
    }
    void rowsKeepOrderAndSources()
    {
        QFETCH(QStringList, titles);
        QFETCH(std::optional<QStringList>, sources);
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QStringList ids;
        // An id joins source and title, so one comparison covers order, pairing and the titles
        // themselves.
        for (const PickSheetRow &row : PickSheetRules::rows(titles, sources, query))
            ids.append(row.id());
        QCOMPARE(ids, shown);
    }

    void searchFieldFromNineTitles_data()
    {
        QTest::addColumn<bool>("alwaysSearches");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        QTest::addRow("8 titles") << false << 8 << false;
        QTest::addRow("9 titles") << false << 9 << true;
        // The flag wins over the count, even with nothing to search.
        QTest::addRow("none, always") << true << 0 << true;
    }
    void searchFieldFromNineTitles()
    {
        QFETCH(bool, alwaysSearches);
        QFETCH(int, count);
        QFETCH(bool, shown);
        QCOMPARE(PickSheetRules::showsSearchField(alwaysSearches, count), shown);
    }

    void sublineAndLabels()
    {
        QCOMPARE(PickSheetRules::subline(true, u"Was noch?"_s), u"Alle drei Felder sind schon voll."_s);
        QCOMPARE(PickSheetRules::subline(false, u"Was noch?"_s), u"Was noch?"_s);
        QCOMPARE(PickSheetRules::subline(false, std::nullopt), u"Tippe an, was in dein Pack soll."_s);
        QCOMPARE(PickSheetRules::accessibleLabel({u"Bad"_s, u"Von gestern übrig"_s}), u"Bad, Von gestern übrig"_s);
        QCOMPARE(PickSheetRules::accessibleLabel({u"Bad"_s, std::nullopt}), u"Bad"_s);
    }
};

QTEST_GUILESS_MAIN(TestPickSheetRows)
#include "tst_PickSheetRows.moc"
