// The proof controls' rules: which face and control the own chip shows, what sits beside a
// partner's item, what one removal takes, and the note's cut at 500 characters as seen.

#include "Morvane/ProofsCore/ProofControls.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Morvane;
using namespace Morvane::ProofControls;
using ProofPolicy::OwnChip;

Q_DECLARE_METATYPE(Morvane::ProofPolicy::OwnChip)
Q_DECLARE_METATYPE(Morvane::ProofControls::OwnFaceChoice)
Q_DECLARE_METATYPE(Morvane::ProofControls::PartnerShows)
Q_DECLARE_METATYPE(Morvane::PlanItem)

namespace {

PlanItem item(bool done, std::optional<QString> proof = {}, std::optional<QString> note = {},
              std::optional<bool> requested = {})
{
    PlanItem i;
    i.id = 7;
    i.title = u"Laufen"_s;
    i.done = done;
    i.proof = std::move(proof);
    i.proofNote = std::move(note);
    i.proofRequested = requested;
    return i;
}

OwnFaceChoice face(OwnControl control, OwnFace look, bool ring, QString name, std::optional<QString> hint)
{
    return {control, look, ring, std::move(name), std::move(hint)};
}

} // namespace

class TestProofControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownFace_data()
    {
        QTest::addColumn<OwnChip>("chip");
        QTest::addColumn<bool>("canChange");
        QTest::addColumn<OwnFaceChoice>("expected");
        const QString look = u"Nachweis ansehen: Laufen"_s;
        const QString add = u"Nachweis hinzufügen: Laufen"_s;
        const QString menuHint = u"Ansehen, bearbeiten oder entfernen"_s;
        QTest::addRow("photo, changeable: menu on the photo")
            << OwnChip::present(u"/p"_s, {}) << true << face(OwnControl::presentMenu, OwnFace::photo, false, look, menuHint);
        QTest::addRow("note only, changeable: menu on the quote disc")
            << OwnChip::present({}, u"n"_s) << true << face(OwnControl::presentMenu, OwnFace::quote, false, look, menuHint);
        QTest::addRow("photo, fixed: opens the proof, no hint")
            << OwnChip::present(u"/p"_s, u"n"_s) << false << face(OwnControl::plainButton, OwnFace::photo, false, look, {});
        QTest::addRow("note, fixed") << OwnChip::present({}, u"n"_s) << false
                                     << face(OwnControl::plainButton, OwnFace::quote, false, look, {});
        QTest::addRow("add: camera, empty hint") << OwnChip::add() << true
                                                 << face(OwnControl::addMenu, OwnFace::camera, false, add, QString());
        QTest::addRow("add, fixed card: still the add menu")
            << OwnChip::add() << false << face(OwnControl::addMenu, OwnFace::camera, false, add, QString());
        QTest::addRow("requested: ring and the partner's line")
            << OwnChip::requested() << false
            << face(OwnControl::addMenu, OwnFace::camera, true, add, u"Ben will’s sehen"_s);
    }
    void ownFace()
    {
        QFETCH(OwnChip, chip);
        QFETCH(bool, canChange);
        QFETCH(OwnFaceChoice, expected);
        const OwnFaceChoice got = ProofControls::ownFace(chip, canChange, u"Laufen"_s, u"Ben"_s);
        QCOMPARE(int(got.control), int(expected.control));
        QCOMPARE(int(got.face), int(expected.face));
        QCOMPARE(got.ring, expected.ring);
        QCOMPARE(got.accessibleName, expected.accessibleName);
        QCOMPARE(got.accessibleHint, expected.accessibleHint);
    }

    void menuEntries_data()
    {
        QTest::addColumn<OwnChip>("chip");
        QTest::addColumn<PlanItem>("item");
        QTest::addColumn<QString>("photoTitle");
        QTest::addColumn<QString>("noteTitle");
        QTest::addColumn<bool>("removesPhoto");
        QTest::addColumn<bool>("removesNote");
        QTest::addRow("note only") << OwnChip::present({}, u"n"_s) << item(true, {}, u"n"_s) << u"Foto hinzufügen"_s
                                   << u"Text bearbeiten"_s << false << true;
        QTest::addRow("photo only") << OwnChip::present(u"/p"_s, {}) << item(true, u"/p"_s) << u"Foto ändern"_s
                                    << u"Text schreiben"_s << true << false;
        QTest::addRow("photo and note") << OwnChip::present(u"/p"_s, u"n"_s) << item(true, u"/p"_s, u"n"_s)
                                        << u"Foto ändern"_s << u"Text bearbeiten"_s << true << true;
        QTest::addRow("nothing yet") << OwnChip::add() << item(true) << u"Foto hinzufügen"_s << u"Text schreiben"_s
                                     << false << false;
    }
    void menuEntries()
    {
        QFETCH(OwnChip, chip);
        QFETCH(PlanItem, item);
        QFETCH(QString, photoTitle);
        QFETCH(QString, noteTitle);
        QFETCH(bool, removesPhoto);
        QFETCH(bool, removesNote);
        QCOMPARE(photoMenuTitle(chip), photoTitle);
        QCOMPARE(noteEntry(item), noteTitle);
        QCOMPARE(removal(chip), (Removal{removesPhoto, removesNote}));
    }

    void partnerShows_data()
    {
        QTest::addColumn<PlanItem>("item");
        QTest::addColumn<bool>("canRequest");
        QTest::addColumn<PartnerShows>("expected");
        QTest::addRow("open item, even with a photo and a request")
            << item(false, u"/p"_s, {}, true) << true << PartnerShows::nothing;
        QTest::addRow("photo wins over a request") << item(true, u"/p"_s, {}, true) << true << PartnerShows::thumbnail;
        QTest::addRow("note only: the rows show it") << item(true, {}, u"n"_s) << true << PartnerShows::nothing;
        QTest::addRow("requested") << item(true, {}, {}, true) << true << PartnerShows::requested;
        QTest::addRow("requested, nobody to ask") << item(true, {}, {}, true) << false << PartnerShows::requested;
        QTest::addRow("ask") << item(true, {}, {}, false) << true << PartnerShows::ask;
        QTest::addRow("request absent counts as not asked") << item(true) << true << PartnerShows::ask;
        QTest::addRow("nobody to ask") << item(true) << false << PartnerShows::nothing;
    }
    void partnerShows()
    {
        QFETCH(PlanItem, item);
        QFETCH(bool, canRequest);
        QFETCH(PartnerShows, expected);
        QCOMPARE(int(ProofControls::partnerShows(item, canRequest)), int(expected));
    }

    void texts()
    {
        QCOMPARE(ownCaption(u"Laufen"_s), u"Nachweis: Laufen"_s);
        QCOMPARE(partnerCaption(u"Ben"_s, u"Laufen"_s), u"Nachweis von Ben: Laufen"_s);
        QCOMPARE(requestLine(u"Dein Partner"_s), u"Dein Partner will’s sehen"_s);
        QCOMPARE(partnerName(std::nullopt), u"Dein Partner"_s);
        TodayResponse day;
        QCOMPARE(partnerName(day), u"Dein Partner"_s); // no partner side in the duel yet
        day.duel.partner = DuelSide{};
        day.duel.partner->name = u"Ben"_s;
        QCOMPARE(partnerName(day), u"Ben"_s);
    }

    void noteCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("length");
        const QString accented = u"e\u0301"_s;                         // é as e + combining accent
        const QString family = u"👩\u200D👩\u200D👧"_s;                 // one emoji sequence
        QTest::addRow("600 letters keep 500") << QString(600, u'a') << QString(500, u'a') << 500;
        QTest::addRow("exactly 500 stay") << QString(500, u'b') << QString(500, u'b') << 500;
        QTest::addRow("empty") << QString() << QString() << 0;
        QTest::addRow("accents count once") << accented.repeated(501) << accented.repeated(500) << 500;
        QTest::addRow("emoji sequences count once") << family.repeated(300) << family.repeated(300) << 300;
        QTest::addRow("emoji beyond the limit") << family.repeated(520) << family.repeated(500) << 500;
    }
    void noteCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, length);
        QCOMPARE(cutNote(text), expected);
        QCOMPARE(noteLength(cutNote(text)), length);
    }
};

QTEST_GUILESS_MAIN(TestProofControls)
#include "tst_ProofControls.moc"
