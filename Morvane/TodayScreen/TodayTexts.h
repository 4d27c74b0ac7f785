#pragma once

// The Today page's words: the headline and its points line, the status notices, the week-setup
// and review prompts, the item kickers and the closed day's points. Pure functions of the day.

#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/Backend/WeekAgreements.h"

#include <QList>
#include <QString>

#include <optional>

namespace Morvane::TodayTexts {

// True when the plan has items and every one is done.
bool allDone(const std::optional<Plan> &plan);

// The state of the day in a few words ("Was packst du heute?", "Alles geschafft" ...).
QString headline(const TodayResponse &today);
// "1 Punkt", "0 Punkte", "12 Punkte".
QString pointsText(qint64 points);
// The points of the day under "Alles geschafft"; none under any other headline.
std::optional<QString> headlinePointsLine(const TodayResponse &today);

struct Notice
{
    enum class Tone { warn, danger };
    QString title;
    QString message;
    Tone tone = Tone::warn;

    bool operator==(const Notice &) const = default;
};
// "Gerade offline" for a failed refresh, then "Das hat nicht geklappt" for a failed action.
QList<Notice> statusNotices(const std::optional<QString> &refreshError, const std::optional<QString> &actionError);

// How many of the week's proposals are the partner's and wait for the user's answer (0 to 2).
int pendingPartnerProposals(const TodayResponse &today);
// "<name> hat zwei Vorschläge für diese Woche. …"; none for a count outside 1 to 3.
std::optional<QString> weekSetupPrompt(int count, const QString &name);
// The link to the weekly review.
QString reviewBanner(const WeekReview &review);

// Colour slot of an item by its position: 0, 1, then 2 for all later ones.
int slotForPosition(int position);
// The caption above an item: "Das Wichtigste", "Zählt doppelt", "Joker", "Seit N Tagen",
// those that apply joined by ", "; none when nothing applies. `slot` is 0-based.
std::optional<QString> kicker(int slot, bool joker, bool countsDouble, std::optional<qint64> carriedDay);
// Whether the first item counts double on this day.
bool countsDouble(const std::optional<TodayResponse> &today);

// A closed day's points as rich text: "<b>3 Punkte</b> und ein Volltreffer".
QString closedPointsLine(const ClosedDay &closed);
// The free-day card's text as rich text, the sick text when the user is sick.
QString offDayText(const TodayResponse &today);
// "2 von 3 erledigt".
QString doneSummary(const QList<PlanItem> &items);

} // namespace Morvane::TodayTexts
