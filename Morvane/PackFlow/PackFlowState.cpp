#include "Morvane/PackFlow/PackFlowState.h"
#include "Morvane/PackFlow/ScreenReader.h"

#include "DesignKit/Controls/Metrics.h"
#include "Morvane/Planning/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Platform/BlankTrim.h"

#include <QLoggingCategory>
#include <QTimeZone>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Morvane {

// Which step takes the keyboard, for whoever follows a run in the log.
Q_LOGGING_CATEGORY(lcPackFlow, "packflow", QtInfoMsg)

namespace {

// The step task waits this long before it moves the focus, so the new page has been built.
constexpr auto stepFocusDelay = 120ms;

bool validWeekKind(int kind) { return kind >= 0 && kind < int(allWeekKinds.size()); }

QString weekShakeKey(WeekKind kind) { return PlanTarget::weekKind(kind).key(); }

template <typename T> QVariantList variants(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &v : values)
        list.append(QVariant::fromValue(v));
    return list;
}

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

void PackFlowState::setModel(TodayModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        m_lastKind = ownKind();
        m_lastSteps = steps();
        connect(m_model, &TodayModel::todayChanged, this, &PackFlowState::dayChanged);
        connect(m_model, &TodayModel::draftChanged, this, [this] {
            Q_EMIT viewChanged();
            Q_EMIT suggestionsChanged();
        });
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
        connect(m_reminders, &PlanReminders::openChanged, this, &PackFlowState::suggestionsChanged);
        connect(m_reminders, &PlanReminders::laterChanged, this, &PackFlowState::suggestionsChanged);
    }
    Q_EMIT remindersChanged();
    Q_EMIT suggestionsChanged();
}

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
    if (m_fieldFocused == on)
        return;
    m_fieldFocused = on;
    Q_EMIT fieldFocusedChanged();
    Q_EMIT viewChanged();
}

void PackFlowState::setWeekFocus(int kind)
{
    if (!validWeekKind(kind))
        kind = -1;
    if (m_weekFocus == kind)
        return;
    m_weekFocus = kind;
    Q_EMIT weekFocusChanged();
    Q_EMIT viewChanged();
}

// --- Reads ---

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
    if (!list.isEmpty() && list.first() == m_step)
        return m_offersLeave ? u"Zurück zu Heute"_s : QString();
    return u"Zurück"_s;
}

bool PackFlowState::backHasShortcut() const
{
    const QList<PackStep> list = steps();
    return list.isEmpty() || list.first() != m_step;
}

bool PackFlowState::showsDoubleNote() const
{
    return m_step == PackStep::mainStep(0) && m_model && m_model->today() && m_model->today()->priorityPoints == 2;
}

PackSteps::FooterRows PackFlowState::footerRows() const
{
    if (!m_model)
        return {};
    return PackSteps::footerRows(m_step, m_model->canSkipWeek(), m_offersFrei, m_offersSick, m_model->today());
}

bool PackFlowState::dayActionsEnabled() const { return !m_model || !m_model->isSubmitting(); }

bool PackFlowState::footerVisible() const { return PackSteps::footerVisible(m_widePage, m_fieldFocused, m_weekFocus >= 0); }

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
        for (int other = 0; other < mains.size(); ++other) {
            if (other == slot)
                continue;
            // Spaces and tabs only: the ranker compares the rest.
            const QString &title = mains.at(other);
            if (!Platform::isSpacesAndTabsOnly(title))
                input.planned.append(title);
        }
    }
    if (day && day->firstSteps)
        input.firstSteps = *day->firstSteps;
    if (m_reminders) {
        input.reminders = m_reminders->open();
        input.laterReminders = m_reminders->later();
    }
    input.now = m_clock->now();
    input.zone = QTimeZone::systemTimeZone();
    return SuggestionRanker::rank(input);
}

QList<Suggestion> PackFlowState::chipsFor(int slot) const
{
    QList<Suggestion> chips;
    for (const Suggestion &s : suggestionsFor(slot)) {
        if (s.source == Suggestion::Source::laterReminder)
            continue;
        chips.append(s);
        if (chips.size() == 3)
            break;
    }
    return chips;
}

QVariantList PackFlowState::chips() const { return m_step.isMain() ? variants(chipsFor(m_step.slot)) : QVariantList(); }

QVariantList PackFlowState::suggestionsValue() const
{
    const int slot = m_pickingFor >= 0 ? m_pickingFor : (m_step.isMain() ? m_step.slot : -1);
    return slot >= 0 ? variants(suggestionsFor(slot)) : QVariantList();
}

QStringList PackFlowState::suggestionTitles() const
{
    QStringList titles;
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

QVariantList PackFlowState::revealItemsValue() const { return variants(revealItems()); }

bool PackFlowState::screenReaderActive() const { return ScreenReader::shared().isActive(); }

QString PackFlowState::partnerName() const { return m_model ? m_model->partnerName() : u"dein Partner"_s; }

QVariant PackFlowState::currentWeekSetup() const
{
    if (!m_step.isWeek() || !m_model || !m_model->today() || !m_model->today()->weekSetup)
        return QVariant();
    const WeekSetup &day = *m_model->today()->weekSetup;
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
    if (!m_model || !m_model->today())
        return std::nullopt;
    return m_model->today()->state.kind;
}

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

void PackFlowState::continueTapped()
{
    if (!m_model || m_revealing)
        return;
    const PlanDraft &draft = m_model->draft();
    bool blocked = false;
    if (m_step.isMain()) {
        const bool empty = draft.mains.value(m_step.slot).trimmed().isEmpty();
        const QList<StaleSpot> spots = m_model->staleSpots();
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
    goTo(m_editingFromSummary ? PackStep::summaryStep() : target);
}

void PackFlowState::blockedAdvanceFeedback()
{
    setAttempted(true);
    QString announcement;
    if (m_step.isMain()) {
        if (const auto title = PackSteps::enteredTitle(m_step, m_model->draft().mains)) {
            setFieldFocused(false);
            announcement = u"Entscheide, was mit "_s + *title + u" passiert."_s;
        } else {
            setFieldFocused(true);
            announcement = u"Noch offen."_s;
        }
        if (!m_reduceMotion) {
            ++m_fieldShakes;
            Q_EMIT fieldShakesChanged();
        }
    } else if (m_step.isWeek()) {
        const WeekKind kind = m_step.week;
        const auto answer = m_model->draft().week.constFind(kind);
        const bool proposing = answer != m_model->draft().week.cend() && answer->choice == WeekAnswerDraft::Choice::set;
        if (proposing) {
            setWeekFocus(int(kind));
        } else {
            setWeekFocus(-1);
            m_weekVoiceOverFocus = int(kind);
            Q_EMIT weekVoiceOverFocusChanged();
        }
        if (!m_reduceMotion) {
            const QString key = weekShakeKey(kind);
            m_weekShakes[key] = m_weekShakes.value(key).toInt() + 1;
            Q_EMIT weekShakesChanged();
        }
        announcement = PackSteps::weekOpenAnnouncement(kind);
    } else {
        return;
    }
    Q_EMIT announce(announcement);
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

void PackFlowState::skipWeekTapped()
{
    if (!m_model)
        return;
    m_model->skipWeek();
    if (m_editingFromSummary) {
        goTo(PackStep::summaryStep());
        return;
    }
    goTo(PackSteps::nextStep(m_step, steps(), m_model->unansweredWeekKinds()));
}

void PackFlowState::pickSuggestion(const QString &title, int slot)
{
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
    if (number < 1 || number > chips.size())
        return;
    pickSuggestion(chips.at(number - 1).title, m_step.slot);
}

void PackFlowState::backToToday()
{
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
    m_pickedTitle = std::make_pair(title, slot);
    setPickingFor(-1);
}

void PackFlowState::pickSheetClosed()
{
    setPickingFor(-1);
    const auto picked = std::exchange(m_pickedTitle, std::nullopt);
    if (!picked || !m_model || m_step != PackStep::mainStep(picked->second))
        return;
    m_model->setMain(picked->second, picked->first);
    Q_EMIT announce(u"Punkt "_s + QString::number(picked->second + 1) + u": "_s + picked->first);
    continueTapped();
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
