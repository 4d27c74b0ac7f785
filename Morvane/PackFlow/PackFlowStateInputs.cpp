// The pack flow's inputs: the models it follows, the host's options and the focus the view reports.

#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/PackFlowStateSupport.h"

#include "DesignKit/Controls/Metrics.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"

using namespace Qt::StringLiterals;

namespace Morvane {

using namespace PackFlowStateSupport;

// Connects the flow to its models and options and turns their changes into the signals the view
// listens to. Setting the same value again does nothing; a new one is stored first and announced
// after, so a reader reacting to the signal sees the new state. Replacing a model first cuts the
// old one's connections. What feeds the chips also raises `suggestionsChanged`, the rest
// `viewChanged`.
void PackFlowState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    // With no signal and no slot named this removes all connections from the old model to the
    // flow, the lambdas included, since they are connected with `this` as context. Left in place,
    // the old model would go on triggering updates.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        // Both read `m_model`, so they come after the assignment, and before `todayChanged` is
        // connected, so that they describe the new model's day.
        m_lastKind = ownKind();
        m_lastSteps = steps();
        connect(m_model, &TodayModel::todayChanged, this, &PackFlowState::dayChanged);
        connect(m_model, &TodayModel::draftChanged, this, [this] {
            Q_EMIT viewChanged();
            Q_EMIT suggestionsChanged();
        });
        // The loop deduces one type for the list, so a signal with other parameters needs its own
        // `connect`.
        for (auto signal : {&TodayModel::isSubmittingChanged, &TodayModel::staleSpotsChanged,
                            &TodayModel::canSkipWeekChanged, &TodayModel::partnerNameChanged}) {
            connect(m_model, signal, this, &PackFlowState::viewChanged);
        }
        connect(m_model, &TodayModel::savedPlanCountChanged, this,
                [] { DesignKit::DKFeedbackSink::shared().play(DesignKit::DKFeedback::Success); });
    }
    Q_EMIT modelChanged();
    Q_EMIT viewChanged();
    Q_EMIT suggestionsChanged();
}

void PackFlowState::setReminders(PlanReminders *reminders)
{
    if (m_reminders == reminders)
        return;
    if (m_reminders)
        disconnect(m_reminders, nullptr, this, nullptr);
    m_reminders = reminders;
    if (m_reminders) {
        // Signal to signal: `suggestionsFor` reads both lists afresh, so there is nothing to store
        // here.
        connect(m_reminders, &PlanReminders::openChanged, this, &PackFlowState::suggestionsChanged);
        connect(m_reminders, &PlanReminders::laterChanged, this, &PackFlowState::suggestionsChanged);
    }
    Q_EMIT remindersChanged();
    Q_EMIT suggestionsChanged();
}

// Defines one setter per use. Both signals are needed: `inputsChanged` notifies the option itself,
// `viewChanged` the reads derived from it, such as `backTitle` from `m_offersLeave` or
// `footerVisible` from `m_widePage`.
#define MORVANE_INPUT_SETTER(name, member)                                                                             \
    void PackFlowState::name(bool on)                                                                                  \
    {                                                                                                                  \
        if (member == on)                                                                                              \
            return;                                                                                                    \
        member = on;                                                                                                   \
        Q_EMIT inputsChanged();                                                                                        \
        Q_EMIT viewChanged();                                                                                          \
    }
MORVANE_INPUT_SETTER(setGuardMode, m_guardMode)
MORVANE_INPUT_SETTER(setOffersLeave, m_offersLeave)
MORVANE_INPUT_SETTER(setOffersFrei, m_offersFrei)
MORVANE_INPUT_SETTER(setOffersSick, m_offersSick)
MORVANE_INPUT_SETTER(setReduceMotion, m_reduceMotion)
MORVANE_INPUT_SETTER(setWidePage, m_widePage)
#undef MORVANE_INPUT_SETTER

void PackFlowState::setFieldFocused(bool on)
{
    // Called by the view's report and by the blocked-advance feedback. The comparison ends the
    // round trip when the view reports back a focus the flow has just requested.
    if (m_fieldFocused == on)
        return;
    m_fieldFocused = on;
    Q_EMIT fieldFocusedChanged();
    Q_EMIT viewChanged();
}

void PackFlowState::setWeekFocus(int kind)
{
    // Mapped before the comparison, so an invalid kind while nothing is focused counts as no
    // change. `footerVisible` takes 0 and above as a focused week field.
    if (!validWeekKind(kind))
        kind = -1;
    if (m_weekFocus == kind)
        return;
    m_weekFocus = kind;
    Q_EMIT weekFocusChanged();
    Q_EMIT viewChanged();
}

} // namespace Morvane
