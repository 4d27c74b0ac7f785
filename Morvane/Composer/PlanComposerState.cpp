/*
 * Works out the composer's texts, buttons and choice of view on demand from the Today model, the
 * hooks and a flag that stays set once the flow has begun. Changes in the model are folded into
 * viewChanged, on which QML reads the values again. Saving awaits the model, tells the hooks how
 * it ended, and asks the host to close only where no flow takes over.
 */
#include "Morvane/Composer/PlanComposerState.h"

#include "Morvane/PackFlow/PackStep.h"

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {
// An already finished task, for actions that must return one although there is no model.
QCoro::Task<> nothing() { co_return; }
} // namespace

PlanComposerState::PlanComposerState(QObject *parent) : QObject(parent) {}

void PlanComposerState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    // Without this the previous model would go on triggering updates here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &TodayModel::needsPackChanged, this, &PlanComposerState::followNeedsPack);
        for (auto signal : {&TodayModel::todayChanged, &TodayModel::isSubmittingChanged, &TodayModel::canSkipWeekChanged,
                            &TodayModel::draftChanged}) {
            connect(m_model, signal, this, &PlanComposerState::viewChanged);
        }
    }
    // The new model may need a pack already, in which case no change signal would come.
    followNeedsPack();
    Q_EMIT modelChanged();
    Q_EMIT viewChanged();
}

void PlanComposerState::setFlowHooks(PackFlowHooks *hooks)
{
    if (m_hooks == hooks)
        return;
    m_hooks = hooks;
    Q_EMIT flowHooksChanged();
    Q_EMIT viewChanged();
}

// Once the day needed a pack the outer composer keeps the flow, so its reveal can follow.
void PlanComposerState::followNeedsPack()
{
    if (m_model && m_model->needsPack() && !isSummary() && !m_startedFlow) {
        m_startedFlow = true;
        Q_EMIT viewChanged();
    }
}

// The flag keeps the flow on screen after a save has turned needsPack() false.
bool PlanComposerState::showsFlow() const
{
    if (isSummary())
        return false;
    return m_startedFlow || (m_model && m_model->needsPack());
}

QString PlanComposerState::startStep() const
{
    if (!m_model)
        return PackStep::mainStep(0).key();
    const auto &day = m_model->today();
    return PackSteps::firstIncompleteStep(PackSteps::steps(day), m_model->draft(), day ? day->weekSetup : std::nullopt).key();
}

QString PlanComposerState::title() const
{
    return isSummary() || (m_model && m_model->needsPack()) ? u"Was packst du heute?"_s : u"Pack ändern"_s;
}

QString PlanComposerState::saveTitle() const
{
    if (m_model && m_model->isSubmitting())
        return u"Speichert …"_s;
    return isSummary() || (m_model && m_model->needsPack()) ? u"Pack festlegen"_s : u"Speichern"_s;
}

QString PlanComposerState::backTitle() const { return isSummary() ? u"Zurück"_s : u"Zurück zu Heute"_s; }

bool PlanComposerState::showsWeekOff() const { return !isSummary() && m_model && m_model->canSkipWeek(); }

bool PlanComposerState::showsDayOff() const { return isSummary() || (m_model && m_model->needsPack()); }

bool PlanComposerState::showsSick() const { return showsDayOff() && !sickOptions().isEmpty(); }

bool PlanComposerState::buttonsEnabled() const { return !m_model || !m_model->isSubmitting(); }

// A missing model, day or list all give an empty list, which also hides the sickness button
// through showsSick().
QStringList PlanComposerState::sickOptions() const
{
    if (!m_model || !m_model->today() || !m_model->today()->sickOptions)
        return {};
    return *m_model->today()->sickOptions;
}

QCoro::Task<> PlanComposerState::submitAsync()
{
    // The own flag stops a second save from this composer, the model's flag one that was begun
    // elsewhere.
    if (!m_model || m_submitting || m_model->isSubmitting())
        co_return;
    // Counting up makes each press a change that QML notices, even when the same answer is still
    // open.
    if (m_model->firstOpenTarget()) {
        ++m_openAttempt;
        Q_EMIT openAttemptChanged();
        co_return;
    }
    // Each of these objects may be destroyed while the save is awaited. The local guards live in
    // the coroutine and can still be tested then, while members can't be touched until `self` has
    // been checked.
    QPointer<PlanComposerState> self(this);
    QPointer<TodayModel> model = m_model;
    QPointer<PackFlowHooks> hooks = m_hooks;
    const int savedBefore = model->savedPlanCount();
    m_submitting = true;
    // The flow must not take this save's new day for a change made elsewhere.
    if (hooks)
        hooks->saveStarted();
    co_await model->submitPlanAsync();
    // Success is read from the counter: 2 before and 3 after means saved. A model that has gone
    // counts as not saved.
    const bool saved = model && model->savedPlanCount() > savedBefore;
    // The flow hears the outcome even when this summary went away meanwhile.
    if (hooks) {
        if (saved)
            hooks->submitted();
        else
            hooks->saveEnded();
    }
    if (!self)
        co_return;
    m_submitting = false;
    if (saved && !hooks && !isSummary())
        Q_EMIT closeRequested();
}

QCoro::QmlTask PlanComposerState::submit() { return submitAsync(); }

void PlanComposerState::backTapped()
{
    if (isSummary()) {
        m_hooks->back();
        return;
    }
    if (m_model)
        m_model->loadDraft();
    Q_EMIT closeRequested();
}

void PlanComposerState::leave() { Q_EMIT closeRequested(); }

void PlanComposerState::skipWeek()
{
    // buttonsEnabled() is true without a model, so the pointer needs its own test.
    if (m_model && buttonsEnabled())
        m_model->skipWeek();
}

QCoro::QmlTask PlanComposerState::takeDayOff()
{
    if (!m_model)
        return nothing();
    return m_model->takeDayOff();
}

QCoro::QmlTask PlanComposerState::reportSick(const QString &since)
{
    if (!m_model)
        return nothing();
    return m_model->reportSick(since);
}

void PlanComposerState::formShown()
{
    if (m_model)
        m_model->clearActionError();
}

} // namespace Morvane
