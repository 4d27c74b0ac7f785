/*
 * Decides whether a showing of the overlay closes at once, offers the form or ends after a save.
 * start() runs load(), which lets refreshUntilJudged() poll the model under a deadline and hands
 * the outcome to judgeLoad(). While the form shows, changes of the model arrive in dayChanged(),
 * which can close the overlay too. These closes go through an Exit, whose copied callback and
 * guarded client pointer let a task finish after the view is gone.
 */
#include "GuardPlanView.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Brand/Sound.h"
#include "Morvane/Guard/GuardLog.h"
#include "Morvane/GuardCore/GuardDeadline.h"
#include "Morvane/PackFlow/PackStep.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"

#include "DesignKit/Foundation/Announcer.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// closeOnError() does not wait for this task, so an exception has to end here instead of
// travelling to a caller.
QCoro::Task<> sendEvent(QPointer<APIClient> client, ClientEventKind kind)
{
    if (!client)
        co_return;
    try {
        QCoro::Task<> sending = client->clientEvent(kind);
        co_await sending;
    } catch (...) {
        // A client event that cannot be sent is dropped.
    }
}

QCoro::Task<> refreshReminders(QPointer<PlanReminders> reminders)
{
    if (!reminders)
        co_return;
    QCoro::Task<> refreshing = reminders->refreshAsync();
    co_await refreshing;
}

} // namespace

void GuardPlanView::Exit::closeWith(const QString &reason) const
{
    qCInfo(lcGuard, "Guard closing: %s", qUtf8Printable(reason));
    if (close)
        close();
}

void GuardPlanView::Exit::closeOnError(GuardPolicy::Failure failure, GuardPolicy::Call call) const
{
    // Logged before closeWith(), because reasonError points the reader to the line above. The
    // client event is started but not awaited, so the close does not wait for the reply.
    qCCritical(lcGuard, "Guard closed on error: %s during %s", qUtf8Printable(failure.text()),
               qUtf8Printable(GuardPolicy::text(call)));
    sendEvent(client, failure.kind == GuardPolicy::Failure::Kind::decoding ? ClientEventKind::guardDecodeFailed
                                                                           : ClientEventKind::guardClosedOnError);
    closeWith(reasonError);
}

GuardPlanView::GuardPlanView(Inputs inputs) : GuardPlanView(std::move(inputs), Services()) {}

// m_inputs is declared ahead of the members that read it, so they are set from the moved-in copy
// and not from the emptied parameter. The skip button is visible from the start at weekends and
// begins hidden on working days.
GuardPlanView::GuardPlanView(Inputs inputs, Services services, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_services(std::move(services))
    , m_model(m_inputs.model)
    , m_reminders(m_inputs.reminders)
    , m_client(m_inputs.client)
    , m_skipVisible(!m_inputs.status.weekday)
{
    // Filled in here because the tasks call sleep without a check; reduceMotion() and announce()
    // handle their own unset members.
    if (!m_services.sleep)
        m_services.sleep = &Platform::sleep;
    if (m_model) {
        connect(m_model, &TodayModel::todayChanged, this, &GuardPlanView::dayChanged);
        connect(m_model, &TodayModel::isSubmittingChanged, this, &GuardPlanView::lockedChanged);
    }
    // locked() is derived from busy() and the model's submitting state, so a change of either is
    // passed on as lockedChanged.
    connect(this, &GuardPlanView::busyChanged, this, &GuardPlanView::lockedChanged);
}

GuardPlanView::~GuardPlanView()
{
    // refreshUntilJudged() holds its own share of the token, so it can still read the cancellation
    // after the view is destroyed.
    m_viewTasks->cancel();
}

void GuardPlanView::start()
{
    if (m_started)
        return;
    m_started = true;
    // The task is not awaited, so the skip timer starts without waiting for the load to finish.
    load();
    startSkipTimer();
}

bool GuardPlanView::reduceMotion() const
{
    return m_services.reduceMotion && m_services.reduceMotion();
}

QString GuardPlanView::phaseName() const
{
    switch (m_phase) {
    case Phase::loading:
        return u"loading"_s;
    case Phase::form:
        return u"form"_s;
    case Phase::success:
        return u"success"_s;
    }
    return {};
}

QString GuardPlanView::skipLabel() const
{
    return m_inputs.status.weekday ? u"Ohne Plan starten"_s : u"Heute nicht"_s;
}

QString GuardPlanView::skipCaption() const
{
    if (!m_inputs.status.weekday)
        return u"Wochenende ist freiwillig."_s;
    if (m_inputs.status.partnerName)
        return *m_inputs.status.partnerName + u" bekommt Bescheid."_s;
    return {};
}

void GuardPlanView::announce(const QString &text) const
{
    if (m_services.announce)
        m_services.announce(text);
    else if (auto *announcer = DesignKit::DKAnnouncer::instance())
        announcer->announce(text);
}

// --- Load ---

QCoro::Task<> GuardPlanView::load()
{
    if (m_didLoad)
        co_return;
    m_didLoad = true;
    QPointer<GuardPlanView> self(this);
    // Shared on the heap, because a refresh that lost against the limit may still read the flag
    // after load() has returned.
    auto decided = std::make_shared<bool>(false);
    QCoro::Task<bool> loading = GuardDeadline::run(m_services.timing.loadLimit, refreshUntilJudged(decided));
    const bool inTime = co_await loading;
    *decided = true; // a refresh still trying after the limit stops
    if (!self)
        co_return;
    judgeLoad(inTime);
}

// The load judges the day it asked for: a refresh that came back at once because ticks were in
// flight, or that left a day other than the guard's, says nothing about today's plan, so it
// tries again until it has today's outcome (an error, no day, or today's day).
QCoro::Task<> GuardPlanView::refreshUntilJudged(std::shared_ptr<bool> decided)
{
    QPointer<GuardPlanView> self(this);
    QPointer<TodayModel> model(m_model);
    // Copied from the view up front, so that a pause under way does not depend on members of a
    // view that has gone.
    const Sleep sleep = m_services.sleep;
    const auto pause = m_services.timing.loadPause;
    const std::shared_ptr<Platform::CancelToken> token = m_viewTasks;
    while (self && model && !*decided && !token->isCancelled()) {
        // Goes back to the loop condition after each pause. With the default timing, a 500 ms
        // pause fits about 30 times into the 15 s limit.
        if (!model->itemsInFlight().isEmpty()) {
            QCoro::Task<> waiting = sleep(pause, token);
            co_await waiting;
            continue;
        }
        QCoro::Task<> refreshing = model->refreshAsync();
        co_await refreshing;
        // Has to come straight after the wait, since ownDayIsStatusDay() below reads members of
        // this view.
        if (!self || !model || *decided)
            co_return;
        if (model->refreshError() || !model->today() || ownDayIsStatusDay())
            co_return;
        QCoro::Task<> waiting = sleep(pause, token);
        co_await waiting;
    }
}

bool GuardPlanView::ownDayIsStatusDay() const
{
    return m_model && m_model->today() && m_model->today()->dayKey == m_inputs.status.dayKey;
}

void GuardPlanView::judgeLoad(bool inTime)
{
    const auto failed = [this] { exit().closeOnError(GuardPolicy::Failure::transport(), GuardPolicy::Call::guardRefresh); };
    // A timeout, a lost model, a refresh error and a missing day all end as a transport failure.
    // The order matters: m_model is tested before it is used, and past this point today() holds a
    // day.
    if (!inTime || !m_model || m_model->refreshError() || !m_model->today()) {
        failed();
        return;
    }
    if (!ownDayIsStatusDay()) {
        failed(); // only reachable when the model went away mid-load
        return;
    }
    // A day of kind `none` gets the form. Any other kind closes the overlay as planned, unless
    // this showing previews an existing plan.
    if (m_model->today()->state.kind == DayCard::Kind::none || m_inputs.previewsExistingPlan) {
        setPhase(Phase::form);
        setTitleFocused(true);
        refreshReminders(m_reminders);
        return;
    }
    exit().closeWith(reasonPlanned);
}

// A pack set elsewhere (the other device, the partner's app, the composer) while the form shows
// lifts the overlay, unless the change is this form's own.
void GuardPlanView::dayChanged()
{
    // During loading judgeLoad() decides, and in the success phase finishAfterSuccess() closes; a
    // close from here would cut the success screen short.
    if (m_phase != Phase::form || m_inputs.previewsExistingPlan || busy())
        return;
    // ownDayIsStatusDay() goes first because it also proves that the model and its day exist,
    // which the second test relies on.
    if (!ownDayIsStatusDay() || m_model->today()->state.kind == DayCard::Kind::none)
        return;
    exit().closeWith(reasonPlanned);
}

// --- Success ---

void GuardPlanView::enterSuccess()
{
    setPhase(Phase::success);
    announce(u"Plan steht. Los geht's."_s);
    finishAfterSuccess(this, exit(), m_services.sleep, m_services.timing, reduceMotion());
}

// Static and fed with copies, so the close does not depend on the view. By default it comes after
// 2400 + 400 = 2800 ms, or after 1200 ms with reduced motion. The null token means that destroying
// the view does not shorten the waits.
QCoro::Task<> GuardPlanView::finishAfterSuccess(QPointer<GuardPlanView> view, Exit exit, Sleep sleep, Timing timing,
                                                bool reduceMotion)
{
    // The close always follows; the close callback of a showing that is over does nothing.
    if (reduceMotion) {
        QCoro::Task<> waiting = sleep(timing.successReduced, nullptr);
        co_await waiting;
    } else {
        QCoro::Task<> waiting = sleep(timing.success, nullptr);
        co_await waiting;
        if (view)
            view->setLeaving(true); // the screen fades out over the same time
        QCoro::Task<> fading = sleep(timing.successFade, nullptr);
        co_await fading;
    }
    exit.closeWith(reasonSaved);
}

// --- Test close ---

void GuardPlanView::testCloseTapped()
{
    if (!m_inputs.testClose)
        return;
    const QString event = m_services.currentEventType ? m_services.currentEventType() : u"none"_s;
    // A missing event source and an empty answer both appear as "none" in the log.
    qCInfo(lcGuard, "Guard closing: test close button (%s)", qUtf8Printable(event.isEmpty() ? u"none"_s : event));
    m_inputs.testClose();
}

void GuardPlanView::titleFocusTaken() { setTitleFocused(false); }

QString GuardPlanView::startStep() const
{
    if (!m_model)
        return PackStep::summaryStep().key();
    // `day` may be empty, so the week setup is read only when there is one.
    const auto &day = m_model->today();
    return PackSteps::firstIncompleteStep(PackSteps::steps(day), m_model->draft(), day ? day->weekSetup : std::nullopt)
        .key();
}

QVariantList GuardPlanView::partnerRevealItems() const
{
    QVariantList items;
    if (!m_model)
        return items;
    for (const PlanItem &item : PackSteps::partnerRevealItems(m_model->today()))
        items.append(QVariant::fromValue(item));
    return items;
}

// --- State ---

void GuardPlanView::beginOwnAction()
{
    // Only a change of the combined state is signalled: going from one action to two stays silent.
    // Each call needs its endOwnAction(), or the form stays busy.
    const bool wasBusy = busy();
    ++m_ownActions;
    if (busy() != wasBusy)
        Q_EMIT busyChanged();
}

void GuardPlanView::endOwnAction()
{
    const bool wasBusy = busy();
    --m_ownActions;
    if (busy() != wasBusy)
        Q_EMIT busyChanged();
}

void GuardPlanView::setPhase(Phase phase)
{
    // Relies on the declared order loading, form, success; reordering the enumerators would change
    // which moves are allowed.
    if (phase <= m_phase)
        return; // the phase only moves forward
    m_phase = phase;
    Q_EMIT phaseChanged();
}

// Fits flags that feed no other property. m_skipping is part of busy(), so setSkipping() is
// written out below.
#define MORVANE_SETTER(name, member, signal)                                                                           \
    void GuardPlanView::name(bool value)                                                                               \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT signal();                                                                                               \
    }

MORVANE_SETTER(setLeaving, m_leaving, leavingChanged)
MORVANE_SETTER(setSkipVisible, m_skipVisible, skipVisibleChanged)
MORVANE_SETTER(setShowsFrei, m_showsFrei, showsFreiChanged)
MORVANE_SETTER(setShowsSick, m_showsSick, showsSickChanged)
MORVANE_SETTER(setTitleFocused, m_titleFocused, titleFocusedChanged)

#undef MORVANE_SETTER

void GuardPlanView::setSkipping(bool value)
{
    if (m_skipping == value)
        return;
    // Read before the flag changes. If a save is already under way, busy() stays true and only
    // skippingChanged goes out.
    const bool wasBusy = busy();
    m_skipping = value;
    Q_EMIT skippingChanged();
    if (busy() != wasBusy)
        Q_EMIT busyChanged();
}

} // namespace Morvane
