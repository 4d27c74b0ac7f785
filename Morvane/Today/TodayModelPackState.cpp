// Pack state and the edit-window texts.

#include "TodayModel.h"
#include "TodayModelSupport.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace TodayModelSupport;

// --- Pack state and edit-window texts ---

std::optional<PackAction> TodayModel::packAction() const
{
    // Without a loaded day there is no action, and an editable card yields none here either,
    // because only the kinds none and locked lead to one.
    if (!m_today)
        return std::nullopt;
    if (m_today->state.kind == DayCard::Kind::none)
        return PackAction::setPack;
    if (m_today->state.kind == DayCard::Kind::locked && !jokerCandidates().isEmpty())
        return PackAction::joker;
    return std::nullopt;
}

QList<PlanItem> TodayModel::jokerCandidates() const
{
    QList<PlanItem> open;
    // Unless jokerAvailable is true the list stays empty, which also keeps packAction from
    // offering the joker on a locked day.
    if (!m_today || m_today->jokerAvailable != true)
        return open;
    for (const PlanItem &item : ownPlanItems()) {
        if (!item.done)
            open.append(item);
    }
    return open;
}

bool TodayModel::canEditPack(const QDateTime &now) const
{
    if (!m_today || m_today->state.kind != DayCard::Kind::editable)
        return false;
    const std::optional<QDateTime> &end = m_today->state.editUntilAt;
    // The offset is in seconds, server clock minus local clock, so 2.5 adds 2500 ms to the local
    // time. The end itself is already too late, while an editable card without an end stays
    // editable.
    return !end || now.addMSecs(std::llround(m_serverOffset * 1000)) < *end;
}

std::optional<QString> TodayModel::editWindowLabelAt(const QDateTime &now) const
{
    if (!m_today || m_today->state.kind != DayCard::Kind::editable)
        return std::nullopt;
    const DayCard &card = m_today->state;
    if (card.editUntilAt) {
        const QDateTime serverNow = now.addMSecs(std::llround(m_serverOffset * 1000));
        // The division keeps the fraction, which editCountdownText rounds up.
        return editCountdownText(serverNow.msecsTo(*card.editUntilAt) / 1000.0);
    }
    if (card.editUntil)
        return u"Änderbar bis "_s + *card.editUntil;
    return std::nullopt;
}

QVariant TodayModel::editWindowLabel(const QDateTime &now) const { return optionalValue(editWindowLabelAt(now)); }

std::optional<std::chrono::milliseconds> TodayModel::editWindowSteadyFor(const QDateTime &now) const
{
    // Only a countdown needs a next update; the fixed "Änderbar bis" text has none.
    if (!m_today || m_today->state.kind != DayCard::Kind::editable || !m_today->state.editUntilAt)
        return std::nullopt;
    const QDateTime serverNow = now.addMSecs(std::llround(m_serverOffset * 1000));
    return editCountdownSteadyFor(serverNow.msecsTo(*m_today->state.editUntilAt));
}

// Follows editCountdownText: the seconds change every second within the last 59, the minutes at
// each whole minute before that, and "Noch 1 Min." gives way to "Noch 0:59" at 59 s.
std::optional<std::chrono::milliseconds> TodayModel::editCountdownSteadyFor(qint64 msecsLeft)
{
    if (msecsLeft <= 0)
        return std::nullopt;
    // With 58'400 ms left the text reads 0:59 and holds for 400 ms, until exactly 58'000 remain.
    // Subtracting 1 and adding it back makes a whole second give 1000 instead of 0, so the wait is
    // never empty.
    if (msecsLeft <= 59'000)
        return std::chrono::milliseconds((msecsLeft - 1) % 1000 + 1);
    if (msecsLeft <= 60'000)
        return std::chrono::milliseconds(msecsLeft - 59'000);
    // With 150'000 ms left "Noch 3 Min." holds for 30'000 ms, until two minutes remain.
    return std::chrono::milliseconds((msecsLeft - 1) % 60'000 + 1);
}

QString TodayModel::editCountdownText(double seconds)
{
    // The negated comparison also catches NaN.
    if (!(seconds > 0))
        return u"Pack steht"_s;
    // Rounding up shows 0.2 s as 0:01, so 0:00 never appears, and 61 s as 2 minutes.
    const double whole = std::ceil(seconds);
    if (whole < 60)
        return u"Noch 0:%1 änderbar"_s.arg(int(whole), 2, 10, QChar(u'0'));
    return u"Noch %1 Min. änderbar"_s.arg(QString::number(std::ceil(seconds / 60), 'f', 0));
}

} // namespace Morvane
