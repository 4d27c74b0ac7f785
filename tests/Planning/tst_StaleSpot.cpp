/*
 * Checks how StaleSpot::find() matches the texts of the plan's fields against a list of stale
 * tasks. Each row of find_data() gives the tasks, the field texts, the titles kept and the titles
 * already planned; find() passes them on and compares the result as text made by render(). Spots
 * are expected in field order, each with the index of its field. The last test compares the spot
 * itself, since it is about the task being handed through unchanged. The tests share only
 * constants, so their order does not matter.
 */
#include "Morvane/PlanningCore/StaleSpot.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::StaleSpot;
using Morvane::StaleTask;

namespace {

// "index:title/day" per spot, so a failing row shows what was found.
QStringList render(const QList<StaleSpot> &spots)
{
    QStringList out;
    for (const StaleSpot &spot : spots)
        out.append(u"%1:%2/%3"_s.arg(spot.index).arg(spot.task.title).arg(spot.task.day));
    return out;
}

// The two counts differ, so the number at the end of a rendered spot also tells which task was
// matched.
const StaleTask tax{u"Steuererklärung machen"_s, 5};
const StaleTask basement{u"Keller aufräumen"_s, 3};

} // namespace

class TestStaleSpot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void find_data()
    {
        QTest::addColumn<QList<StaleTask>>("tasks");
        QTest::addColumn<QStringList>("mains");
        QTest::addColumn<QStringList>("keep");
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<QStringList>("spots");

        const QList<StaleTask> both{tax, basement};

        // Both sides are compared by a key: trimmed, inner spaces reduced to one, case ignored.
        // The spot still shows the task's own spelling.
        QTest::addRow("spacing and case do not count")
            << both << QStringList{u"  steuererklärung   MACHEN "_s, u""_s, u""_s} << QStringList() << QStringList()
            << QStringList{u"0:Steuererklärung machen/5"_s};
        QTest::addRow("punctuation counts")
            << both << QStringList{u"Steuererklärung machen!"_s, u""_s, u""_s} << QStringList() << QStringList()
            << QStringList();
        QTest::addRow("a field that only contains the title is no match")
            << both << QStringList{u"Steuererklärung machen lassen"_s} << QStringList() << QStringList()
            << QStringList();
        QTest::addRow("spots keep the field's position")
            << both << QStringList{u"Oma anrufen"_s, u"Keller   aufräumen"_s, u"steuererklärung machen"_s}
            << QStringList() << QStringList()
            << QStringList{u"1:Keller aufräumen/3"_s, u"2:Steuererklärung machen/5"_s};
        // Kept titles go through the same key, so capitals and a double space still match. The
        // other field keeps index 1; skipped fields do not move it up.
        QTest::addRow("a kept title is never asked about again")
            << both << QStringList{u"Steuererklärung machen"_s, u"Keller aufräumen"_s}
            << QStringList{u"STEUERERKLÄRUNG  machen"_s} << QStringList() << QStringList{u"1:Keller aufräumen/3"_s};
        QTest::addRow("a title in today's saved plan is never asked about")
            << both << QStringList{u"Steuererklärung machen"_s, u"Keller aufräumen"_s} << QStringList()
            << QStringList{u"keller aufräumen"_s} << QStringList{u"0:Steuererklärung machen/5"_s};
        QTest::addRow("keeping another title skips nothing")
            << both << QStringList{u"Keller aufräumen"_s} << QStringList{u"Steuererklärung machen"_s}
            << QStringList{u"Oma anrufen"_s} << QStringList{u"0:Keller aufräumen/3"_s};
        QTest::addRow("two fields with one stale task give two spots")
            << both << QStringList{u"Keller aufräumen"_s, u"Oma anrufen"_s, u"keller aufräumen"_s} << QStringList()
            << QStringList() << QStringList{u"0:Keller aufräumen/3"_s, u"2:Keller aufräumen/3"_s};
        // All three tasks share one key. The first wins with its 9 days, and its double space
        // survives because the title is not tidied up for the result.
        QTest::addRow("the first stale task of a key wins")
            << QList<StaleTask>{{u"Keller  aufräumen"_s, 9}, basement, {u"keller aufräumen"_s, 1}}
            << QStringList{u"Keller aufräumen"_s} << QStringList() << QStringList()
            << QStringList{u"0:Keller  aufräumen/9"_s};
        // Without a rule for blanks, the blank task and the blank fields would share the empty key
        // and match.
        QTest::addRow("blank fields give no spot, not even for a blank stale task")
            << QList<StaleTask>{{u"  "_s, 2}, tax} << QStringList{u""_s, u" \t "_s, u"\n"_s} << QStringList()
            << QStringList() << QStringList();
        QTest::addRow("no stale tasks") << QList<StaleTask>() << QStringList{u"Keller aufräumen"_s} << QStringList()
                                        << QStringList() << QStringList();
        QTest::addRow("no fields") << both << QStringList() << QStringList{u"Keller aufräumen"_s}
                                   << QStringList() << QStringList();
    }

    void find()
    {
        QFETCH(QList<StaleTask>, tasks);
        QFETCH(QStringList, mains);
        QFETCH(QStringList, keep);
        QFETCH(QStringList, planned);
        QFETCH(QStringList, spots);

        QCOMPARE(render(StaleSpot::find(tasks, mains, keep, planned)), spots);
    }

    // The spot carries the server's task unchanged, so the row shows its title and count as sent.
    void spotCarriesTheServersTask()
    {
        const StaleTask sent{u"  Keller AUFRÄUMEN"_s, 1};
        const QList<StaleSpot> spots = StaleSpot::find({sent}, {u"keller aufräumen"_s}, {}, {});
        QCOMPARE(spots.size(), 1);
        QVERIFY(spots.first() == (StaleSpot{.index = 0, .task = sent}));
        // Only the count differs here, which shows that the comparison above looks at the day as
        // well as the title.
        QVERIFY(spots.first() != (StaleSpot{.index = 0, .task = {sent.title, 2}}));
    }
};

QTEST_GUILESS_MAIN(TestStaleSpot)
#include "tst_StaleSpot.moc"
