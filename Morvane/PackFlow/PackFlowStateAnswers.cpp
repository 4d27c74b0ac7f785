// The pack flow's answers: continue and its feedback when the step is still open, skipping the
// week, the chips, the slot edits and the pick sheet.

#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/PackFlowStateSupport.h"

#include "DesignKit/Controls/Metrics.h"
#include "Morvane/Today/TodayModel.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace PackFlowStateSupport;

// Turns what the user enters or picks into draft changes and decides whether the flow may move on.
// A typed line break, a chip and a closed pick sheet first write the slot into the model's draft
// and then come here, so they meet the same test as the button. That test reads the draft: an open
// step gets feedback and stays, an answered one goes to the following step or back to the summary.
// The pick sheet works in two calls, `pick` storing the title and `pickSheetClosed` moving on.
void PackFlowState::continueTapped()
{
    if (!m_model || m_revealing)
        return;
    const PlanDraft &draft = m_model->draft();
    bool blocked = false;
    if (m_step.isMain()) {
        const bool empty = draft.mains.value(m_step.slot).trimmed().isEmpty();
        const QList<StaleSpot> spots = m_model->staleSpots();
        // A filled slot can still be blocked. With text in slot 1 and a stale spot of index 1 the
        // step stays; a spot of index 0 does not hold it.
        const bool stale = std::any_of(spots.cbegin(), spots.cend(), [&](const StaleSpot &s) { return s.index == m_step.slot; });
        blocked = empty || stale;
    } else if (m_step.isWeek()) {
        blocked = m_model->unansweredWeekKinds().contains(m_step.week);
    }
    if (blocked) {
        blockedAdvanceFeedback();
        return;
    }
    const PackStep target = PackSteps::followingStep(m_step, steps());
    if (m_step.isMain()) {
        play(Sound::Kind::Slot);
        ++m_slotFeedback;
        Q_EMIT slotFeedbackChanged();
        DesignKit::DKFeedbackSink::shared().play(DesignKit::DKFeedback::LightImpact);
    } else {
        play(Sound::Kind::Step);
    }
    // An edit opened from the summary returns there, whatever step would follow in the list.
    goTo(m_editingFromSummary ? PackStep::summaryStep() : target);
}

void PackFlowState::blockedAdvanceFeedback()
{
    setAttempted(true);
    QString announcement;
    if (m_step.isMain()) {
        // Text in the slot means the stale spot is what holds the step, so the field gives up
        // focus and the announcement asks for that decision. An empty slot gets the focus to type
        // in.
        if (const auto title = PackSteps::enteredTitle(m_step, m_model->draft().mains)) {
            setFieldFocused(false);
            announcement = u"Entscheide, was mit "_s + *title + u" passiert."_s;
        } else {
            setFieldFocused(true);
            announcement = u"Noch offen."_s;
        }
        if (!m_reduceMotion) {
            // A counter rather than a flag, so a second blocked try is a new value too. With
            // reduced motion it stands still, but the announcement below still goes out.
            ++m_fieldShakes;
            Q_EMIT fieldShakesChanged();
        }
    } else if (m_step.isWeek()) {
        const WeekKind kind = m_step.week;
        const auto answer = m_model->draft().week.constFind(kind);
        // The week question is still open although a proposal was begun: keyboard focus goes to
        // its field. Without one there is nothing to type into yet, so the screen reader is sent
        // to the question.
        const bool proposing = answer != m_model->draft().week.cend() && answer->choice == WeekAnswerDraft::Choice::set;
        if (proposing) {
            setWeekFocus(int(kind));
        } else {
            setWeekFocus(-1);
            m_weekVoiceOverFocus = int(kind);
            // Emitted without comparing, so a repeated try on the same question asks for the focus
            // again.
            Q_EMIT weekVoiceOverFocusChanged();
        }
        if (!m_reduceMotion) {
            const QString key = weekShakeKey(kind);
            // A missing key reads as 0, so the first blocked try stores 1.
            m_weekShakes[key] = m_weekShakes.value(key).toInt() + 1;
            Q_EMIT weekShakesChanged();
        }
        announcement = PackSteps::weekOpenAnnouncement(kind);
    } else {
        return;
    }
    Q_EMIT announce(announcement);
}

void PackFlowState::skipWeekTapped()
{
    if (!m_model)
        return;
    // Has to come before `unansweredWeekKinds` is read below, so that the next step is chosen from
    // what is open after the skip.
    m_model->skipWeek();
    if (m_editingFromSummary) {
        goTo(PackStep::summaryStep());
        return;
    }
    goTo(PackSteps::nextStep(m_step, steps(), m_model->unansweredWeekKinds()));
}

void PackFlowState::pickSuggestion(const QString &title, int slot)
{
    // A tap that arrives for a slot no longer on screen is dropped, as it would otherwise advance
    // the wrong step.
    if (!m_model || m_step != PackStep::mainStep(slot))
        return;
    m_model->setMain(slot, title);
    Q_EMIT announce(u"Punkt "_s + QString::number(slot + 1) + u": "_s + title);
    continueTapped();
}

void PackFlowState::pickChip(int number)
{
    if (!m_step.isMain() || m_revealing)
        return;
    const QList<Suggestion> chips = chipsFor(m_step.slot);
    // Numbers count from 1: with two chips, 1 takes index 0 and 3 does nothing.
    if (number < 1 || number > chips.size())
        return;
    pickSuggestion(chips.at(number - 1).title, m_step.slot);
}

void PackFlowState::backToToday()
{
    // Checked before the draft is reloaded, so a host without a leave action does not lose the
    // entries.
    if (!m_model || !m_offersLeave)
        return;
    m_model->loadDraft();
    Q_EMIT leaveRequested();
}

void PackFlowState::finishReveal()
{
    if (m_offersLeave)
        Q_EMIT leaveRequested();
}

void PackFlowState::editMain(int slot, const QString &text)
{
    if (!m_model || !PlanDraft::isSlot(slot) || m_model->draft().mains.value(slot) == text)
        return;
    const PackSteps::SlotEdit edit = PackSteps::slotEdit(text);
    // Stored before continuing, because `continueTapped` judges the slot by the draft and not by
    // the field.
    m_model->setMain(slot, edit.text);
    if (edit.continues && m_step == PackStep::mainStep(slot))
        continueTapped();
}

void PackFlowState::openPick(int slot)
{
    if (!PlanDraft::isSlot(slot))
        return;
    setPickingFor(slot);
}

void PackFlowState::pick(const QString &title)
{
    if (!m_model || m_pickingFor < 0)
        return;
    const int slot = m_pickingFor;
    m_model->setMain(slot, title);
    // Kept until the sheet has closed; `setPickingFor` below clears the slot number, so the pair
    // carries it along.
    m_pickedTitle = std::make_pair(title, slot);
    setPickingFor(-1);
}

void PackFlowState::pickSheetClosed()
{
    setPickingFor(-1);
    // Taken and cleared in one go: a second close finds nothing and cannot advance twice. Closing
    // without a pick ends here as well.
    const auto picked = std::exchange(m_pickedTitle, std::nullopt);
    if (!picked || !m_model || m_step != PackStep::mainStep(picked->second))
        return;
    // Written again, so the picked title stands even if the slot was changed between the pick and
    // the close.
    m_model->setMain(picked->second, picked->first);
    Q_EMIT announce(u"Punkt "_s + QString::number(picked->second + 1) + u": "_s + picked->first);
    continueTapped();
}

} // namespace Morvane
