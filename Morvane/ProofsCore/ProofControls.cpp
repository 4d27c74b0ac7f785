/*
 * Maps an item or chip to what its proof controls show and say, and bounds the note's length. Own
 * chips go through `ownFace`, the partner's items through `partnerShows`, where the order of the
 * checks decides. `noteLength` and `cutNote` walk the same grapheme boundaries, so a text that was
 * cut also counts as within the limit.
 */
#include "ProofControls.h"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace Morvane::ProofControls {

using ProofPolicy::OwnChip;

OwnFaceChoice ownFace(const OwnChip &chip, bool canChange, const QString &title, const QString &partnerName)
{
    OwnFaceChoice choice;
    switch (chip.kind) {
    case OwnChip::Kind::present:
        choice.control = canChange ? OwnControl::presentMenu : OwnControl::plainButton;
        // A chip with both photo and note shows the photo; the quote is left for a chip without a
        // path.
        choice.face = chip.path ? OwnFace::photo : OwnFace::quote;
        choice.accessibleName = u"Nachweis ansehen: "_s + title;
        if (canChange)
            choice.accessibleHint = u"Ansehen, bearbeiten oder entfernen"_s;
        break;
    case OwnChip::Kind::add:
    case OwnChip::Kind::requested:
        choice.control = OwnControl::addMenu;
        choice.face = OwnFace::camera;
        choice.ring = chip.kind == OwnChip::Kind::requested;
        choice.accessibleName = u"Nachweis hinzufügen: "_s + title;
        choice.accessibleHint = choice.ring ? requestLine(partnerName) : QString();
        break;
    }
    return choice;
}

QString photoMenuTitle(const OwnChip &chip)
{
    return chip.path ? u"Foto ändern"_s : u"Foto hinzufügen"_s;
}

QString noteEntry(const PlanItem &item)
{
    return item.proofNote ? u"Text bearbeiten"_s : u"Text schreiben"_s;
}

Removal removal(const OwnChip &chip)
{
    return {chip.path.has_value(), chip.note.has_value()};
}

PartnerShows partnerShows(const PlanItem &item, bool canRequest)
{
    if (!item.done)
        return PartnerShows::nothing;
    if (item.proof)
        return PartnerShows::thumbnail;
    if (item.proofNote)
        return PartnerShows::nothing; // the rows show the note line
    // Checked before `canRequest`, so a request already made stays visible when no new one is
    // allowed. An absent flag counts as not requested.
    if (item.proofRequested.value_or(false))
        return PartnerShows::requested;
    return canRequest ? PartnerShows::ask : PartnerShows::nothing;
}

QString ownCaption(const QString &title) { return u"Nachweis: "_s + title; }

QString partnerCaption(const QString &partnerName, const QString &title)
{
    return u"Nachweis von "_s + partnerName + u": "_s + title;
}

QString requestLine(const QString &partnerName) { return partnerName + u" will’s sehen"_s; }

QString partnerName(const std::optional<TodayResponse> &today)
{
    if (today && today->duel.partner)
        return today->duel.partner->name;
    return u"Dein Partner"_s;
}

int noteLength(const QString &text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // Each step lands on the end of one cluster, and -1 after the last ends the loop. An "e" with
    // a combining accent is two code units but counts once.
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

QString cutNote(const QString &text)
{
    if (text.size() <= noteLimit)
        return text; // no more code units than the limit: no more characters either
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int count = 0; count < noteLimit; ++count) {
        const qsizetype next = graphemes.toNextBoundary();
        // More than 500 code units may still be few characters: 300 emoji of two units each make
        // 600 units, step 301 returns -1, and the text stays whole.
        if (next < 0)
            return text;
        end = next;
    }
    // `end` is a cluster boundary, so the cut splits neither a surrogate pair nor a letter from
    // its accent.
    return text.left(end);
}

} // namespace Morvane::ProofControls
