/*
 * Checks how a day score, the partner's name and the plan's items are turned into the content of
 * the day-done celebration. The factory first decides from the score whether there is anything to
 * celebrate and returns an empty optional if not; otherwise it derives the texts, the confetti
 * flag and the ids of the items that can still get a proof. The tests feed it plain values, with
 * no model or backend, and compare the results. Optional and list fields are also read through
 * Qt's meta-object system, the way QML sees them.
 */
#include "Morvane/Today/CelebrationContent.h"

#include <QMetaProperty>
#include <QTest>

using namespace Qt::StringLiterals;
using Morvane::CelebrationContent;
using Morvane::DayDone;
using Morvane::DayScore;
using Morvane::PlanItem;

namespace {

// A score that is certain to give a content, as `first` is set. `partnerNotified` decides whether
// there is a partner line, and it defaults to true.
DayScore firstDone(qint64 points, bool volltreffer, bool partnerNotified = true)
{
    return {.points = points, .volltreffer = volltreffer, .dayDone = DayDone{true, partnerNotified}};
}

// Reads the value as a QML binding would, including the conversion done by the property's getter.
// A name that is not a property gives an invalid QVariant, so a renamed property shows up as a
// failed comparison.
QVariant gadgetProperty(const CelebrationContent &content, const char *name)
{
    const QMetaObject &meta = CelebrationContent::staticMetaObject;
    return meta.property(meta.indexOfProperty(name)).readOnGadget(&content);
}

} // namespace

class TestCelebration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only the first completion of the day is celebrated, however good the day went.
    void onlyTheFirstCompletionCelebrates_data()
    {
        QTest::addColumn<DayScore>("score");
        QTest::addColumn<bool>("celebrates");

        // A missing `dayDone` record counts as not completed, even with a full hit.
        QTest::addRow("no day-done record") << DayScore{.points = 5, .volltreffer = true} << false;
        QTest::addRow("not the first completion, full hit")
            << DayScore{.points = 5, .volltreffer = true, .dayDone = DayDone{false, true}} << false;
        QTest::addRow("not the first completion")
            << DayScore{.points = 2, .volltreffer = false, .dayDone = DayDone{false, false}} << false;
        // Zero points and an uninformed partner don't matter: `first` alone decides.
        QTest::addRow("first completion, partner not told")
            << DayScore{.points = 0, .volltreffer = false, .dayDone = DayDone{true, false}} << true;
        QTest::addRow("first completion") << firstDone(3, false) << true;
    }

    void onlyTheFirstCompletionCelebrates()
    {
        QFETCH(DayScore, score);
        QFETCH(bool, celebrates);

        // The items only affect the proof ids, so an empty list is enough here.
        const auto content = CelebrationContent::dayDone(score, u"Jonas"_s, {});
        QCOMPARE(content.has_value(), celebrates);
        if (content)
            QCOMPARE(content->id, u"day-done"_s);
    }

    void texts_data()
    {
        QTest::addColumn<DayScore>("score");
        QTest::addColumn<QString>("partnerName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pointsLine");
        QTest::addColumn<QVariant>("partnerLine"); // null when absent
        QTest::addColumn<bool>("confetti");
        QTest::addColumn<QString>("announcement");

        // An absent partner line must reach QML as null, not as an empty string or an invalid
        // variant, so that a binding can test for it.
        const QVariant none = QVariant::fromValue(nullptr);
        // Only exactly one point takes the singular; the next row shows that zero is written "+0
        // Punkte".
        QTest::addRow("one point is singular")
            << firstDone(1, false) << u"Jonas"_s << u"Alles geschafft"_s << u"+1 Punkt"_s
            << QVariant(u"Jonas bekommt Bescheid."_s) << false
            << u"Alles geschafft. +1 Punkt. Jonas bekommt Bescheid."_s;
        QTest::addRow("zero points are plural")
            << firstDone(0, false, false) << u"Jonas"_s << u"Alles geschafft"_s << u"+0 Punkte"_s << none << false
            << u"Alles geschafft. +0 Punkte"_s;
        // The announcement joins its parts with ". " whatever the title ends in, hence
        // "Volltreffer!. +3 Punkte". The partner line brings its own full stop; without that line
        // the text ends after the points. The partner's name is used as given, with no capital
        // added at the start of the sentence.
        QTest::addRow("full hit with the fallback name")
            << firstDone(3, true) << u"dein Partner"_s << u"Volltreffer!"_s << u"+3 Punkte"_s
            << QVariant(u"dein Partner bekommt Bescheid."_s) << true
            << u"Volltreffer!. +3 Punkte. dein Partner bekommt Bescheid."_s;
        QTest::addRow("two digits without grouping")
            << firstDone(12, true, false) << u"Jonas"_s << u"Volltreffer!"_s << u"+12 Punkte"_s << none << true
            << u"Volltreffer!. +12 Punkte"_s;
        // No thousands separator is inserted: 1234 stays "+1234" and does not become "+1.234".
        QTest::addRow("a large count is written plainly")
            << firstDone(1234, false, false) << u"Jonas"_s << u"Alles geschafft"_s << u"+1234 Punkte"_s << none
            << false << u"Alles geschafft. +1234 Punkte"_s;
    }

    void texts()
    {
        QFETCH(DayScore, score);
        QFETCH(QString, partnerName);
        QFETCH(QString, title);
        QFETCH(QString, pointsLine);
        QFETCH(QVariant, partnerLine);
        QFETCH(bool, confetti);
        QFETCH(QString, announcement);

        const auto content = CelebrationContent::dayDone(score, partnerName, {});
        QVERIFY(content);
        QCOMPARE(content->title, title);
        QCOMPARE(content->pointsLine, pointsLine);
        // Checked twice on purpose: the property covers the text and its null form, the optional
        // behind it whether the field is set at all.
        QCOMPARE(gadgetProperty(*content, "partnerLine"), partnerLine);
        QCOMPARE(content->partnerLine.has_value(), !partnerLine.isNull());
        QCOMPARE(content->showsConfetti, confetti);
        QCOMPARE(content->announcement(), announcement);
    }

    // Items with a photo or a note are not offered; open items are, and the order is the plan's.
    void proofsAreOfferedForItemsWithoutOne_data()
    {
        QTest::addColumn<QList<PlanItem>>("items");
        QTest::addColumn<QList<qint64>>("offered");

        const PlanItem bare{.id = 101, .title = u"Laufen"_s, .done = true};
        const PlanItem photo{.id = 102, .title = u"Lesen"_s, .done = true, .proof = u"/api/v1/proofs/102"_s};
        const PlanItem note{.id = 103, .title = u"Oma anrufen"_s, .done = true, .proofNote = u"eine Stunde"_s};
        // The optional is set although the string in it is null. What counts is whether a note is
        // present, not whether it has text.
        const PlanItem emptyNote{.id = 104, .title = u"Kochen"_s, .done = true, .proofNote = QString()};
        // A request from the partner is not a proof yet, so the item stays on offer.
        const PlanItem requested{.id = 105, .title = u"Rad"_s, .done = true, .proofRequested = true};
        const PlanItem open{.id = 106, .title = u"Keller"_s, .done = false};

        QTest::addRow("none") << QList<PlanItem>() << QList<qint64>();
        QTest::addRow("photo or note already attached")
            << QList<PlanItem>{photo, bare, note} << QList<qint64>{101};
        QTest::addRow("an empty note is a note") << QList<PlanItem>{emptyNote} << QList<qint64>();
        QTest::addRow("a requested proof is offered") << QList<PlanItem>{requested, photo} << QList<qint64>{105};
        // Item 103 drops out because of its note, and 106 stays although it is open. The rest keep
        // their places in the plan, giving 106 before 101 rather than sorted ids.
        QTest::addRow("done is not asked, plan order kept")
            << QList<PlanItem>{open, note, bare} << QList<qint64>{106, 101};
        QTest::addRow("all carry a proof") << QList<PlanItem>{photo, note} << QList<qint64>();
    }

    void proofsAreOfferedForItemsWithoutOne()
    {
        QFETCH(QList<PlanItem>, items);
        QFETCH(QList<qint64>, offered);

        const auto content = CelebrationContent::dayDone(firstDone(3, true), u"Jonas"_s, items);
        QVERIFY(content);
        QCOMPARE(content->proofItemIDs, offered);
        // The property hands QML a list of variants, so the expected ids are wrapped one by one as
        // qint64 to compare like with like.
        QVariantList asVariants;
        for (const qint64 id : offered)
            asVariants.append(QVariant::fromValue(id));
        QCOMPARE(gadgetProperty(*content, "proofItemIDs").toList(), asVariants);
    }

    // The model stores a celebration only when it differs: every field takes part.
    void equalityCoversEveryField()
    {
        const auto base = CelebrationContent::dayDone(firstDone(3, true), u"Jonas"_s,
                                                      {PlanItem{.id = 101, .title = u"Laufen"_s, .done = true}});
        QVERIFY(base);
        // Only the item's id goes into the content, so another title for item 101 still gives an
        // equal celebration.
        QVERIFY(*base == *CelebrationContent::dayDone(firstDone(3, true), u"Jonas"_s,
                                                      {PlanItem{.id = 101, .title = u"Rennen"_s, .done = true}}));

        // Each copy differs from the base in one field, so a comparison that skips that field
        // fails here. The base has a full hit, a partner line and one offered item, which makes
        // every reset below a real change. A new field needs its own copy and a larger count, as
        // an unchanged copy would equal the base.
        const QList<CelebrationContent> changed = [&] {
            QList<CelebrationContent> out(6, *base);
            out[0].id = u"other"_s;
            out[1].title = u"Alles geschafft"_s;
            out[2].pointsLine = u"+4 Punkte"_s;
            out[3].partnerLine.reset();
            out[4].showsConfetti = false;
            out[5].proofItemIDs.clear();
            return out;
        }();
        for (const CelebrationContent &other : changed)
            QVERIFY(other != *base);
    }
};

QTEST_GUILESS_MAIN(TestCelebration)
#include "tst_Celebration.moc"
