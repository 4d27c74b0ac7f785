#pragma once

// The rules of the proof controls: which face and menu the own proof control shows, what the
// partner's control shows, the captions and the note's length. Pure functions; the views ask
// them through `ProofRules`.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/ProofsCore/ProofPolicy.h"

#include <QString>

#include <optional>

namespace Morvane::ProofControls {

// What activating the own control does.
enum class OwnControl {
    presentMenu, // a proof is present and may be changed: the menu opens
    plainButton, // a proof is present and may not be changed: the proof opens
    addMenu,     // no proof yet: the file chooser opens; the menu holds the other ways
};

// What the own control looks like.
enum class OwnFace {
    photo,  // the proof photo, tilted
    quote,  // a disc with the quote symbol: a note, no photo
    camera, // a disc with the camera symbol: nothing yet
};

struct OwnFaceChoice
{
    OwnControl control = OwnControl::addMenu;
    OwnFace face = OwnFace::camera;
    bool ring = false; // the partner asked: the ink ring around the disc
    QString accessibleName;
    std::optional<QString> accessibleHint; // none: no hint at all (not even an empty one)

    bool operator==(const OwnFaceChoice &) const = default;
};

OwnFaceChoice ownFace(const ProofPolicy::OwnChip &chip, bool canChange, const QString &title,
                      const QString &partnerName);

// The photo entry of the menus: "Foto ändern" with a photo, else "Foto hinzufügen".
QString photoMenuTitle(const ProofPolicy::OwnChip &chip);
// The note entry: "Text bearbeiten" when the item has a note, else "Text schreiben".
QString noteEntry(const PlanItem &item);

// What one removal takes: the photo when the chip has one, the text when it has one.
struct Removal
{
    bool photo = false;
    bool note = false;
    bool operator==(const Removal &) const = default;
};
Removal removal(const ProofPolicy::OwnChip &chip);

// What sits beside one of the partner's items.
enum class PartnerShows {
    nothing,
    thumbnail, // the partner's photo, opening the proof
    requested, // "angefragt"
    ask,       // "Zeig mal"
};
PartnerShows partnerShows(const PlanItem &item, bool canRequest);

// "Nachweis: " + title, the caption of the own proof's sheet and the editor's title.
QString ownCaption(const QString &title);
// "Nachweis von " + name + ": " + title.
QString partnerCaption(const QString &partnerName, const QString &title);
// name + " will’s sehen".
QString requestLine(const QString &partnerName);
// The partner's name on the own cards: the partner's side of the duel, else "Dein Partner".
QString partnerName(const std::optional<TodayResponse> &today);

// The card's room for the chip at its trailing edge.
inline constexpr double chipInset = 52;

// A note holds at most this many characters as the user sees them (grapheme clusters).
inline constexpr int noteLimit = 500;
int noteLength(const QString &text);
// The first `noteLimit` characters; the text itself when it is not longer.
QString cutNote(const QString &text);

} // namespace Morvane::ProofControls
