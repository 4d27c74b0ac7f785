// The pack flow's derived reads: heading, back link, footer rows, the slot's texts, the
// suggestion chips and the pick sheet's lists, the reveal.

#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/PackFlowStateSupport.h"

#include "Morvane/PackFlow/ScreenReader.h"

#include "Morvane/Backend/WireRecord.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Platform/BlankTrim.h"

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace PackFlowStateSupport;

// Computes what the view shows from the current step, the model's day and draft, the reminders and
// the clock. Nothing is cached here, so a shown value is as fresh as the last change signal that
// made the view read it again. The reads work without a model too, falling back to empty values or
// defaults. The step list built here decides what counts as the first step, and `suggestionsFor`
// is the one source behind both the chips and the pick sheet's lists.
QList<PackStep> PackFlowState::steps() const { return PackSteps::steps(m_model ? m_model->today() : std::nullopt); }

QString PackFlowState::heading() const
{
    return PackSteps::heading(m_step, m_model ? m_model->today() : std::nullopt, m_clock->now());
}

QString PackFlowState::headingAccessibilityLabel() const
{
    return PackSteps::headingAccessibilityLabel(heading(), m_step, steps());
}

QString PackFlowState::backTitle() const
{
    const QList<PackStep> list = steps();
    // On the first step going back means leaving the flow, so without a leave action the title is
    // empty and the link is gone. An empty step list falls through to the plain title.
    if (!list.isEmpty() && list.first() == m_step)
        return m_offersLeave ? u"Zurück zu Heute"_s : QString();
    return u"Zurück"_s;
}

bool PackFlowState::backHasShortcut() const
{
    const QList<PackStep> list = steps();
    // Not the same test as a visible link: on the first step "Zurück zu Heute" may show, yet it
    // has no shortcut.
    return list.isEmpty() || list.first() != m_step;
}

bool PackFlowState::showsDoubleNote() const
{
    // Needs exactly 2 points and the first slot; the later slots do not repeat the note.
    return m_step == PackStep::mainStep(0) && m_model && m_model->today() && m_model->today()->priorityPoints == 2;
}

PackSteps::FooterRows PackFlowState::footerRows() const
{
    if (!m_model)
        return {};
    return PackSteps::footerRows(m_step, m_model->canSkipWeek(), m_offersFrei, m_offersSick, m_model->today());
}

// Disabled while a submit is running; without a model there is none, so the answer is true.
bool PackFlowState::dayActionsEnabled() const { return !m_model || !m_model->isSubmitting(); }

bool PackFlowState::footerVisible() const { return PackSteps::footerVisible(m_widePage, m_fieldFocused, m_weekFocus >= 0); }

// Without a model the view gets the slots of a fresh draft.
QStringList PackFlowState::mains() const { return m_model ? m_model->draft().mains : PlanDraft().mains; }

QString PackFlowState::slotPlaceholder() const
{
    if (!m_step.isMain())
        return QString();
    return PlanDraft::slotLabel(m_step.slot, u"Das schaffe ich heute"_s,
                                m_model ? m_model->draft().smallerPiece : QSet<int>());
}

QVariant PackFlowState::staleSpotValue() const
{
    if (!m_step.isMain() || !m_model)
        return QVariant();
    // The same match on `index` that blocks `continueTapped`, so a main step with a value here
    // cannot be continued.
    for (const StaleSpot &spot : m_model->staleSpots()) {
        if (spot.index == m_step.slot)
            return QVariant::fromValue(spot);
    }
    return QVariant();
}

QList<Suggestion> PackFlowState::suggestionsFor(int slot) const
{
    SuggestionRanker::Input input;
    std::optional<TodayResponse> day = m_model ? m_model->today() : std::nullopt;
    if (m_model) {
        input.leftovers = m_model->leftoverSuggestions();
        input.tembro = m_model->tembroSuggestions();
        const QStringList mains = m_model->draft().mains;
        // The slot's own title is left out, so it does not count as planned elsewhere. With mains
        // "A", "", "B" and slot 0, `planned` holds just "B".
        for (int other = 0; other < mains.size(); ++other) {
            if (other == slot)
                continue;
            // Spaces and tabs only: the ranker compares the rest.
            const QString &title = mains.at(other);
            if (!Platform::isSpacesAndTabsOnly(title))
                input.planned.append(title);
        }
    }
    // Both levels are optional: there may be no day yet, or a day without first steps.
    if (day && day->firstSteps)
        input.firstSteps = *day->firstSteps;
    if (m_reminders) {
        input.reminders = m_reminders->open();
        input.laterReminders = m_reminders->later();
    }
    // The time comes from the flow's clock but the zone from the system, so a clock given to
    // `setClock` moves the first and not the second.
    input.now = m_clock->now();
    input.zone = QTimeZone::systemTimeZone();
    return SuggestionRanker::rank(input);
}

QList<Suggestion> PackFlowState::chipsFor(int slot) const
{
    QList<Suggestion> chips;
    for (const Suggestion &s : suggestionsFor(slot)) {
        // Skipped before counting, so later reminders take no chip's place. A ranking of later, A,
        // B, later, C, D gives A, B, C. The pick sheet's list keeps them.
        if (s.source == Suggestion::Source::laterReminder)
            continue;
        chips.append(s);
        if (chips.size() == 3)
            break;
    }
    return chips;
}

QVariantList PackFlowState::chips() const { return m_step.isMain() ? WireRecord::toVariantList(chipsFor(m_step.slot)) : QVariantList(); }

QVariantList PackFlowState::suggestionsValue() const
{
    // An open sheet wins over the step: picking for slot 2 while slot 0 is on screen lists the
    // suggestions for slot 2. With neither, -1 gives an empty list.
    const int slot = m_pickingFor >= 0 ? m_pickingFor : (m_step.isMain() ? m_step.slot : -1);
    return slot >= 0 ? WireRecord::toVariantList(suggestionsFor(slot)) : QVariantList();
}

QStringList PackFlowState::suggestionTitles() const
{
    QStringList titles;
    // Keeps the order and drops nothing, as does `suggestionReasons`, so one index means the same
    // suggestion in both lists while the inputs are unchanged. Filtering one of them would pair
    // titles with wrong reasons.
    for (const QVariant &v : suggestionsValue())
        titles.append(v.value<Suggestion>().title);
    return titles;
}

QStringList PackFlowState::suggestionReasons() const
{
    QStringList reasons;
    for (const QVariant &v : suggestionsValue())
        reasons.append(v.value<Suggestion>().reason);
    return reasons;
}

QList<PlanItem> PackFlowState::revealItems() const
{
    return PackSteps::partnerRevealItems(m_model ? m_model->today() : std::nullopt);
}

QVariantList PackFlowState::revealItemsValue() const { return WireRecord::toVariantList(revealItems()); }

bool PackFlowState::screenReaderActive() const { return ScreenReader::shared().isActive(); }

QString PackFlowState::partnerName() const { return m_model ? m_model->partnerName() : u"dein Partner"_s; }

QVariant PackFlowState::currentWeekSetup() const
{
    if (!m_step.isWeek() || !m_model || !m_model->today() || !m_model->today()->weekSetup)
        return QVariant();
    const WeekSetup &day = *m_model->today()->weekSetup;
    // Starts empty and receives one question, so the view cannot show the other two of the day on
    // this step. If the day lacks that question, the field stays empty but the result is not null.
    WeekSetup only;
    switch (m_step.week) {
    case WeekKind::stake:
        only.stake = day.stake;
        break;
    case WeekKind::shared:
        only.shared = day.shared;
        break;
    case WeekKind::wish:
        only.wish = day.wish;
        break;
    }
    return QVariant::fromValue(only);
}

std::optional<DayCard::Kind> PackFlowState::ownKind() const
{
    // No day is its own value, distinct from any kind; `setModel` stores it as the starting point
    // when the model has not loaded a day.
    if (!m_model || !m_model->today())
        return std::nullopt;
    return m_model->today()->state.kind;
}

} // namespace Morvane
