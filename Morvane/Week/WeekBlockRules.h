#pragma once

// The rules of the week card on the Today screen: whether it has anything to show, its chips,
// its attention cards and the titles of its four confirmation dialogs, all from one day reply.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"

#include <QList>
#include <QString>

#include <optional>

namespace Morvane::WeekBlock {

// The card's four confirmation dialogs.
enum class Dialog { none, answer, withdrawStake, withdrawShared, undo };

// A player's avatar data on the card.
struct Figure
{
    QString name;
    PlayerSlot slot = PlayerSlot::a;
    std::optional<QString> photo;
    std::optional<QString> blob; // from the player's side of the duel

    bool operator==(const Figure &) const = default;
};

struct Chip
{
    QString key;
    Figure figure;
    QString bold;
    QString detail;
    Dialog opens = Dialog::none; // a tappable chip opens this dialog; none: a static chip

    bool operator==(const Chip &) const = default;
};

struct Card
{
    enum class Kind { stakeProposal, sharedProposal, sharedTask, owedStake };

    QString key;
    Kind kind = Kind::stakeProposal;
    Figure figure;    // also chooses the card's palette
    QString caption;
    QString text;
    QString button;
    qint64 stakeID = 0; // of an owed stake

    // The proposal cards are coloured only on compact pages; the others at every width.
    bool isProposal() const { return kind == Kind::stakeProposal || kind == Kind::sharedProposal; }

    bool operator==(const Card &) const = default;
};

// Anything for the card at all; a host builds the card only then.
bool hasContent(const TodayResponse &day);
// The settled chips a quiet card shows.
bool hasQuietChips(const TodayResponse &day);
// The chip row has at least one chip.
bool hasChips(const TodayResponse &day, bool quietChipsOnly);
// The attention section has at least one card.
bool needsAttention(const TodayResponse &day);

// "dein Partner" without a partner record.
QString partnerName(const TodayResponse &day);
// The partner's avatar data, the user's own without a partner.
Figure partnerFigure(const TodayResponse &day);
Figure ownFigure(const TodayResponse &day);

QList<Chip> chips(const TodayResponse &day, bool quietChipsOnly);
QList<Card> cards(const TodayResponse &day);

// The title of the answer dialog for a partner's proposal of `kind`; none when there is none.
std::optional<QString> answerTitle(const TodayResponse &day, WeekKind kind);
// The title of a withdraw or take-back dialog; empty when its subject is gone.
QString dialogTitle(const TodayResponse &day, Dialog dialog);

// What a dialog acts on, so a confirmation can tell whether the day changed under it: the
// proposal answered or withdrawn, or the shared task whose done mark is taken back.
struct Subject
{
    std::optional<PendingProposal> proposal;
    std::optional<SharedTask> task;

    bool operator==(const Subject &) const = default;
};
// None when the subject is not in the day (any more) or is no longer one the dialog acts on.
std::optional<Subject> subject(const TodayResponse &day, Dialog dialog, WeekKind kind);

} // namespace Morvane::WeekBlock
