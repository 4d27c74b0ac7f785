/*
 * Turns the day's data into the German phrases of the page, with no state kept between calls. The
 * headline is chosen first by the kind of day and then by progress, and the points line under it
 * depends on which headline came out. The number of open partner proposals feeds the week-setup
 * prompt, which yields nothing for zero. Where a phrase may not apply, an empty optional tells the
 * caller to show nothing.
 */
#include "Morvane/TodayScreen/TodayTexts.h"

#include "Morvane/Settings/SickCopy.h"
#include "Morvane/TodayScreen/RichText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Morvane::TodayTexts {

bool allDone(const std::optional<Plan> &plan)
{
    // An empty plan has to be refused here: all_of is true for an empty range, so a day without
    // items would read as finished.
    if (!plan || plan->items.isEmpty())
        return false;
    return std::all_of(plan->items.cbegin(), plan->items.cend(), [](const PlanItem &item) { return item.done; });
}

QString headline(const TodayResponse &today)
{
    const DayCard &card = today.state;
    using Kind = DayCard::Kind;
    // Has to come before the plain free-day test below, which would also match a sick day and hide
    // this text.
    if (card.kind == Kind::frei && card.sick)
        return u"Gute Besserung"_s;
    if (card.kind == Kind::none)
        return u"Was packst du heute?"_s;
    if (card.kind == Kind::frei)
        return u"Heute ist frei"_s;
    if (card.kind == Kind::closed)
        return u"Heute ist durch"_s;
    // Only editable and locked days get here with this praise; a closed day has already returned,
    // even if all its items are done.
    if ((card.kind == Kind::editable || card.kind == Kind::locked) && allDone(card.plan))
        return u"Alles geschafft"_s;
    return u"Dein Pack für heute"_s;
}

QString pointsText(qint64 points)
{
    return QString::number(points) + (points == 1 ? u" Punkt"_s : u" Punkte"_s);
}

std::optional<QString> headlinePointsLine(const TodayResponse &today)
{
    // Compares the wording itself, so this literal and the one in headline() must change together
    // or the points line disappears.
    if (headline(today) != u"Alles geschafft"_s)
        return std::nullopt;
    return pointsText(today.duel.me.today);
}

QList<Notice> statusNotices(const std::optional<QString> &refreshError, const std::optional<QString> &actionError)
{
    QList<Notice> notices;
    // The message is continued with a second sentence, so the error text needs its own closing
    // punctuation.
    if (refreshError)
        notices.append({u"Gerade offline"_s, *refreshError + u" Du siehst den letzten Stand."_s, Notice::Tone::warn});
    if (actionError)
        notices.append({u"Das hat nicht geklappt"_s, *actionError, Notice::Tone::danger});
    return notices;
}

int pendingPartnerProposals(const TodayResponse &today)
{
    int count = 0;
    if (today.stakePending && !today.stakePending->mine)
        ++count;
    if (today.sharedTaskPending && !today.sharedTaskPending->mine)
        ++count;
    return count;
}

std::optional<QString> weekSetupPrompt(int count, const QString &name)
{
    QString phrase;
    switch (count) {
    case 1: phrase = u"einen Vorschlag"_s; break;
    case 2: phrase = u"zwei Vorschläge"_s; break;
    case 3: phrase = u"drei Vorschläge"_s; break;
    default: return std::nullopt;
    }
    // The pronoun follows the count: "ihn" for one proposal, "sie" for two or three.
    return name + u" hat "_s + phrase + u" für diese Woche. Du beantwortest "_s + (count == 1 ? u"ihn"_s : u"sie"_s)
        + u" beim Packen."_s;
}

QString reviewBanner(const WeekReview &review)
{
    if (!review.partnerName)
        return u"Dein Rückblick auf letzte Woche ist da. Ansehen"_s;
    // Own points come first even when they are lower: 3 own and 5 partner points read "3 zu 5".
    return u"Letzte Woche: "_s + QString::number(review.points.own) + u" zu "_s + QString::number(review.points.partner)
        + u". Rückblick ansehen"_s;
}

int slotForPosition(int position) { return std::clamp(position, 0, 2); }

std::optional<QString> kicker(int slot, bool joker, bool countsDouble, std::optional<qint64> carriedDay)
{
    QStringList parts;
    if (slot == 0)
        parts.append(u"Das Wichtigste"_s);
    // The double mark is dropped for later slots whatever the caller passes. Slot 0 with
    // countsDouble and carriedDay 3 gives "Das Wichtigste, Zählt doppelt, Seit 3 Tagen".
    if (slot == 0 && countsDouble)
        parts.append(u"Zählt doppelt"_s);
    if (joker)
        parts.append(u"Joker"_s);
    if (carriedDay)
        parts.append(u"Seit "_s + QString::number(*carriedDay) + u" Tagen"_s);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(u", "_s);
}

bool countsDouble(const std::optional<TodayResponse> &today)
{
    // Only a value of exactly 2 counts; a missing day or missing points give false.
    return today && today->priorityPoints && *today->priorityPoints == 2;
}

QString closedPointsLine(const ClosedDay &closed)
{
    return RichText::bold(pointsText(closed.points)) + (closed.volltreffer ? u" und ein Volltreffer"_s : QString());
}

QString offDayText(const TodayResponse &today)
{
    if (today.state.sick)
        return RichText::fromMarkdown(SickCopy::sickBanner(today.state.sick->since, today.dayKey));
    return RichText::bold(u"Heute ist frei."_s) + u" Der Tag zählt nicht für die Serie."_s;
}

QString doneSummary(const QList<PlanItem> &items)
{
    const auto done = std::count_if(items.cbegin(), items.cend(), [](const PlanItem &item) { return item.done; });
    return QString::number(done) + u" von "_s + QString::number(items.size()) + u" erledigt"_s;
}

} // namespace Morvane::TodayTexts
