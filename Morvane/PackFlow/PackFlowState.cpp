// The pack flow: its hooks, its steps and the focus task each step change runs, going back, the
// host's save, and the reactions to a changed day.

#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/PackFlowStateSupport.h"
#include "Morvane/PackFlow/ScreenReader.h"

#include "DesignKit/Controls/Metrics.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Platform/BlankTrim.h"

#include <QLoggingCategory>

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Morvane {

using namespace PackFlowStateSupport;

Q_LOGGING_CATEGORY(lcPackFlow, "packflow", QtInfoMsg)

namespace {

// The step task waits this long before it moves the focus, so the new page has been built.
constexpr auto stepFocusDelay = 120ms;

} // namespace

// --- Hooks ---

PackFlowHooks::PackFlowHooks(PackFlowState *flow) : QObject(flow), m_flow(flow) {}

void PackFlowHooks::back()
{
    if (m_flow)
        m_flow->goBack();
}

void PackFlowHooks::submitted()
{
    if (m_flow)
        m_flow->didSubmit();
}

void PackFlowHooks::editWeek(int kind)
{
    if (m_flow)
        m_flow->editWeek(kind);
}

void PackFlowHooks::saveStarted()
{
    if (m_flow)
        m_flow->saveStarted();
}

void PackFlowHooks::saveEnded()
{
    if (m_flow)
        m_flow->saveEnded();
}

// --- Flow ---

PackFlowState::PackFlowState(QObject *parent)
    : QObject(parent)
    , m_clock(&Platform::Clock::system())
    , m_playSound([](Sound::Kind kind) { Sound::shared().play(kind); })
    , m_hooks(new PackFlowHooks(this))
{
    m_stepTask.setSingleShot(true);
    m_stepTask.setInterval(stepFocusDelay);
    // A timer owned by the flow: once the flow is gone, a pending wait ends with nothing.
    connect(&m_stepTask, &QTimer::timeout, this, &PackFlowState::stepTaskEnded);
    connect(&ScreenReader::shared(), &ScreenReader::activeChanged, this, &PackFlowState::screenReaderActiveChanged);
}

PackFlowState::~PackFlowState() = default;

// --- Actions ---

void PackFlowState::setStartStep(const QString &key)
{
    if (const auto step = PackStep::fromKey(key))
        setStartStep(*step);
}

void PackFlowState::setStartStep(const PackStep &step)
{
    if (m_started)
        return;
    m_step = step;
    Q_EMIT stepChanged();
    Q_EMIT viewChanged();
    Q_EMIT suggestionsChanged();
}

void PackFlowState::start()
{
    if (m_started)
        return;
    m_started = true;
    if (m_model) {
        m_model->clearActionError();
        m_lastKind = ownKind();
        m_lastSteps = steps();
    }
    Sound::shared().prepare();
    runStepTask();
}

void PackFlowState::setStep(const PackStep &step, bool animated)
{
    m_animated = animated && !m_reduceMotion;
    if (m_step == step) {
        // The same step again still runs the step task, as any step change does.
        runStepTask();
        Q_EMIT stepChanged();
        return;
    }
    m_step = step;
    Q_EMIT stepChanged();
    Q_EMIT viewChanged();
    Q_EMIT suggestionsChanged();
    runStepTask();
}

void PackFlowState::runStepTask()
{
    setAttempted(false);
    m_stepTask.start(); // a newer step change restarts the wait
}

void PackFlowState::stepTaskEnded()
{
    setFieldFocused(m_step.isMain());
    Q_EMIT questionFocusRequested();
    qCInfo(lcPackFlow, "pack flow is at step %s", qUtf8Printable(m_step.key()));
}

void PackFlowState::goTo(const QString &key)
{
    if (const auto step = PackStep::fromKey(key))
        goTo(*step);
}

void PackFlowState::goTo(const PackStep &target)
{
    if (target.kind == PackStep::Kind::summary)
        m_editingFromSummary = false;
    setStep(target, true);
}

void PackFlowState::goBack()
{
    if (m_editingFromSummary) {
        m_editingFromSummary = false;
        setStep(PackStep::summaryStep(), true);
        return;
    }
    const auto target = PackSteps::previousStep(m_step, steps(), mains());
    if (target)
        goTo(*target);
}

void PackFlowState::editWeek(int kind)
{
    if (!validWeekKind(kind))
        return;
    m_editingFromSummary = true;
    setStep(PackStep::weekStep(WeekKind(kind)), true);
}

void PackFlowState::didSubmit()
{
    m_savePending = false;
    m_kindChangedWhileSaving = false;
    Q_EMIT savePendingChanged();
    m_didSubmit = true;
    play(Sound::Kind::PackClose);
    if (!revealItems().isEmpty()) {
        m_revealing = true;
        Q_EMIT phaseChanged();
        return;
    }
    Q_EMIT phaseChanged();
    if (m_offersLeave)
        Q_EMIT leaveRequested();
}

void PackFlowState::saveStarted()
{
    if (m_savePending)
        return;
    m_savePending = true;
    m_kindChangedWhileSaving = false;
    Q_EMIT savePendingChanged();
}

void PackFlowState::saveEnded()
{
    if (!m_savePending)
        return;
    m_savePending = false;
    Q_EMIT savePendingChanged();
    // A save that did not lead to `submitted`: a change of the day seen meanwhile counts now.
    if (std::exchange(m_kindChangedWhileSaving, false))
        checkOwnKind();
}

void PackFlowState::setPickingFor(int slot)
{
    if (m_pickingFor == slot)
        return;
    m_pickingFor = slot;
    Q_EMIT pickingForChanged();
    Q_EMIT suggestionsChanged();
}

void PackFlowState::setAttempted(bool on)
{
    if (m_attempted == on)
        return;
    m_attempted = on;
    Q_EMIT attemptedChanged();
}

void PackFlowState::play(Sound::Kind kind)
{
    if (m_playSound)
        m_playSound(kind);
}

// --- Reactions to the day ---

void PackFlowState::dayChanged()
{
    Q_EMIT viewChanged();
    Q_EMIT suggestionsChanged();
    if (!m_started)
        return;
    const std::optional<DayCard::Kind> kind = ownKind();
    if (kind != m_lastKind) {
        m_lastKind = kind;
        if (m_savePending)
            m_kindChangedWhileSaving = true; // our own save: `submitted` decides what follows
        else
            checkOwnKind();
    }
    const QList<PackStep> list = steps();
    if (list != m_lastSteps) {
        m_lastSteps = list;
        const PackStep nearest = PackSteps::nearestStep(m_step, list);
        if (nearest != m_step)
            setStep(nearest, false);
    }
}

void PackFlowState::checkOwnKind()
{
    if (!m_model || !m_offersLeave || m_didSubmit || m_savePending || m_model->needsPack())
        return;
    m_model->loadDraft();
    Q_EMIT leaveRequested();
}

} // namespace Morvane
