#pragma once

// The state and actions of the pack flow: the step on screen, continue and back, editing one
// answer from the summary, the reveal after the host saved, the reactions to a changed day, the
// blocked-advance feedback, the suggestion chips and the pick sheet. `PackFlowView.qml` presents
// it; every answer is written into the Today model's draft, nothing is sent from here.
//
// Main thread only. The view's derived reads (heading, footer rows, back link …) announce
// together through `viewChanged`.

#include "Morvane/Brand/Sound.h"
#include "Morvane/PackFlow/PackStep.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/PlanningCore/SuggestionRanker.h"
#include "Morvane/Today/TodayModel.h"
#include "Platform/Clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace Morvane {

class PackFlowState;

// The Today model and the reminders model as the flow's views know them.
struct PackFlowTodayModelForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::TodayModel)
    QML_ANONYMOUS
};
struct PackFlowRemindersForeign
{
    Q_GADGET
    QML_FOREIGN(Morvane::PlanReminders)
    QML_ANONYMOUS
};

// What the flow hands to the host's summary: back to the last question, the pack was saved, and
// reopen one week question. `saveStarted` and `saveEnded` bracket the host's save, so the flow
// does not take its own change of the day for one made elsewhere.
class PackFlowHooks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pack flow hands out its hooks.")

public:
    explicit PackFlowHooks(PackFlowState *flow);

    Q_INVOKABLE void back();
    Q_INVOKABLE void submitted();
    Q_INVOKABLE void editWeek(int kind);
    Q_INVOKABLE void saveStarted();
    Q_INVOKABLE void saveEnded();

private:
    QPointer<PackFlowState> m_flow;
};

class PackFlowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(Morvane::TodayModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(Morvane::PlanReminders *reminders READ reminders WRITE setReminders NOTIFY remindersChanged)
    Q_PROPERTY(bool guardMode READ guardMode WRITE setGuardMode NOTIFY inputsChanged)
    Q_PROPERTY(bool offersLeave READ offersLeave WRITE setOffersLeave NOTIFY inputsChanged)
    Q_PROPERTY(bool offersFrei READ offersFrei WRITE setOffersFrei NOTIFY inputsChanged)
    Q_PROPERTY(bool offersSick READ offersSick WRITE setOffersSick NOTIFY inputsChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY inputsChanged)
    Q_PROPERTY(bool widePage READ widePage WRITE setWidePage NOTIFY inputsChanged)

    // Stored state.
    Q_PROPERTY(Morvane::PackStep step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString stepKey READ stepKey NOTIFY stepChanged)
    Q_PROPERTY(bool stepChangeAnimated READ stepChangeAnimated NOTIFY stepChanged)
    Q_PROPERTY(bool revealing READ revealing NOTIFY phaseChanged)
    Q_PROPERTY(bool didSubmit READ didSubmitValue NOTIFY phaseChanged)
    Q_PROPERTY(bool savePending READ savePending NOTIFY savePendingChanged)
    Q_PROPERTY(bool editingFromSummary READ editingFromSummary NOTIFY stepChanged)
    Q_PROPERTY(bool attempted READ attempted NOTIFY attemptedChanged)
    Q_PROPERTY(int fieldShakes READ fieldShakes NOTIFY fieldShakesChanged)
    Q_PROPERTY(QVariantMap weekShakes READ weekShakes NOTIFY weekShakesChanged) // "week:stake" → count
    Q_PROPERTY(int slotFeedback READ slotFeedback NOTIFY slotFeedbackChanged)
    Q_PROPERTY(int pickingFor READ pickingFor NOTIFY pickingForChanged) // slot, or -1
    // Keyboard and screen-reader focus: the flow requests, the view reports.
    Q_PROPERTY(bool fieldFocused READ fieldFocused WRITE setFieldFocused NOTIFY fieldFocusedChanged)
    Q_PROPERTY(int weekFocus READ weekFocus WRITE setWeekFocus NOTIFY weekFocusChanged) // WeekKind, or -1
    Q_PROPERTY(int weekVoiceOverFocus READ weekVoiceOverFocus NOTIFY weekVoiceOverFocusChanged)
    Q_PROPERTY(Morvane::PackFlowHooks *hooks READ hooks CONSTANT)

    // Derived reads.
    Q_PROPERTY(QString heading READ heading NOTIFY viewChanged)
    Q_PROPERTY(QString headingAccessibilityLabel READ headingAccessibilityLabel NOTIFY viewChanged)
    Q_PROPERTY(QString backTitle READ backTitle NOTIFY viewChanged) // empty: no link
    Q_PROPERTY(bool backHasShortcut READ backHasShortcut NOTIFY viewChanged)
    Q_PROPERTY(bool showsDoubleNote READ showsDoubleNote NOTIFY viewChanged)
    Q_PROPERTY(bool showsSkipWeek READ showsSkipWeek NOTIFY viewChanged)
    Q_PROPERTY(bool showsOnlyToday READ showsOnlyToday NOTIFY viewChanged)
    Q_PROPERTY(bool showsFrei READ showsFrei NOTIFY viewChanged)
    Q_PROPERTY(bool showsSick READ showsSick NOTIFY viewChanged)
    Q_PROPERTY(bool dayActionsEnabled READ dayActionsEnabled NOTIFY viewChanged)
    Q_PROPERTY(bool footerVisible READ footerVisible NOTIFY viewChanged)
    Q_PROPERTY(QStringList mains READ mains NOTIFY viewChanged)
    Q_PROPERTY(QString slotPlaceholder READ slotPlaceholder NOTIFY viewChanged)
    Q_PROPERTY(QVariant staleSpot READ staleSpotValue NOTIFY viewChanged) // StaleSpot of the slot, or null
    Q_PROPERTY(QVariantList chips READ chips NOTIFY suggestionsChanged)  // Suggestion, at most three
    Q_PROPERTY(QVariantList suggestions READ suggestionsValue NOTIFY suggestionsChanged)
    // The pick sheet's lists: the titles of `suggestions` and their reasons.
    Q_PROPERTY(QStringList suggestionTitles READ suggestionTitles NOTIFY suggestionsChanged)
    Q_PROPERTY(QStringList suggestionReasons READ suggestionReasons NOTIFY suggestionsChanged)
    Q_PROPERTY(QVariantList revealItems READ revealItemsValue NOTIFY viewChanged) // PlanItem
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY viewChanged)
    // A screen reader is listening: the reveal shows every card at once.
    Q_PROPERTY(bool screenReaderActive READ screenReaderActive NOTIFY screenReaderActiveChanged)
    // The day's question of the current week step alone, or null.
    Q_PROPERTY(QVariant currentWeekSetup READ currentWeekSetup NOTIFY viewChanged)

public:
    using SoundPlayer = std::function<void(Sound::Kind)>;

    explicit PackFlowState(QObject *parent = nullptr);
    ~PackFlowState() override;

    // The Berlin greeting and the suggestions read this clock (the system's by default).
    void setClock(Platform::Clock &clock) { m_clock = &clock; }
    // The brand's sound player by default.
    void setSoundPlayer(SoundPlayer player) { m_playSound = std::move(player); }

    TodayModel *model() const { return m_model; }
    void setModel(TodayModel *model);
    PlanReminders *reminders() const { return m_reminders; }
    void setReminders(PlanReminders *reminders);
    bool guardMode() const { return m_guardMode; }
    void setGuardMode(bool on);
    bool offersLeave() const { return m_offersLeave; }
    void setOffersLeave(bool on);
    bool offersFrei() const { return m_offersFrei; }
    void setOffersFrei(bool on);
    bool offersSick() const { return m_offersSick; }
    void setOffersSick(bool on);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    bool widePage() const { return m_widePage; }
    void setWidePage(bool on);

    const PackStep &step() const { return m_step; }
    QString stepKey() const { return m_step.key(); }
    bool stepChangeAnimated() const { return m_animated; }
    bool revealing() const { return m_revealing; }
    bool didSubmitValue() const { return m_didSubmit; }
    bool savePending() const { return m_savePending; }
    bool editingFromSummary() const { return m_editingFromSummary; }
    bool attempted() const { return m_attempted; }
    int fieldShakes() const { return m_fieldShakes; }
    QVariantMap weekShakes() const { return m_weekShakes; }
    int slotFeedback() const { return m_slotFeedback; }
    int pickingFor() const { return m_pickingFor; }
    bool fieldFocused() const { return m_fieldFocused; }
    void setFieldFocused(bool on);
    int weekFocus() const { return m_weekFocus; }
    void setWeekFocus(int kind);
    int weekVoiceOverFocus() const { return m_weekVoiceOverFocus; }
    PackFlowHooks *hooks() const { return m_hooks; }

    QList<PackStep> steps() const;
    QString heading() const;
    QString headingAccessibilityLabel() const;
    QString backTitle() const;
    bool backHasShortcut() const;
    bool showsDoubleNote() const;
    PackSteps::FooterRows footerRows() const;
    bool showsSkipWeek() const { return footerRows().skipWeek; }
    bool showsOnlyToday() const { return footerRows().onlyToday; }
    bool showsFrei() const { return footerRows().frei; }
    bool showsSick() const { return footerRows().sick; }
    bool dayActionsEnabled() const;
    bool footerVisible() const;
    QStringList mains() const;
    QString slotPlaceholder() const;
    QVariant staleSpotValue() const;
    QList<Suggestion> suggestionsFor(int slot) const;
    QList<Suggestion> chipsFor(int slot) const;
    QVariantList chips() const;
    QVariantList suggestionsValue() const;
    QStringList suggestionTitles() const;
    QStringList suggestionReasons() const;
    QList<PlanItem> revealItems() const;
    QVariantList revealItemsValue() const;
    QString partnerName() const;
    bool screenReaderActive() const;
    QVariant currentWeekSetup() const;

    // The host's starting step (a step key); call before `start`. Unknown keys are ignored.
    Q_INVOKABLE void setStartStep(const QString &key);
    void setStartStep(const PackStep &step);
    // The flow comes on screen: clears an action error left from another screen, warms the
    // sound engine and runs the first step task.
    Q_INVOKABLE void start();

    Q_INVOKABLE void goTo(const QString &key);
    void goTo(const PackStep &target);
    Q_INVOKABLE void continueTapped();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void editWeek(int kind);
    Q_INVOKABLE void didSubmit();
    Q_INVOKABLE void saveStarted();
    Q_INVOKABLE void saveEnded();
    Q_INVOKABLE void skipWeekTapped();
    Q_INVOKABLE void pickSuggestion(const QString &title, int slot);
    // "Weiter" on the first step's back link: throws the unsaved draft away, then leaves.
    Q_INVOKABLE void backToToday();
    // "Los geht's" of the reveal.
    Q_INVOKABLE void finishReveal();
    // A change of a slot's text field. Text the draft already holds (the field showing what a
    // chip or the sheet stored) is no edit; a typed line break continues.
    Q_INVOKABLE void editMain(int slot, const QString &text);
    // Ctrl+1 … Ctrl+3: the chip of that number on the current main step.
    Q_INVOKABLE void pickChip(int number);

    // The pick sheet "Alle Todos".
    Q_INVOKABLE void openPick(int slot);
    Q_INVOKABLE void pick(const QString &title);
    Q_INVOKABLE void pickSheetClosed();

Q_SIGNALS:
    void modelChanged();
    void remindersChanged();
    void inputsChanged();
    void stepChanged();
    void phaseChanged();
    void savePendingChanged();
    void attemptedChanged();
    void fieldShakesChanged();
    void weekShakesChanged();
    void slotFeedbackChanged();
    void pickingForChanged();
    void fieldFocusedChanged();
    void weekFocusChanged();
    void weekVoiceOverFocusChanged();
    void viewChanged();
    void suggestionsChanged();
    // The view moves the screen reader to the heading.
    void questionFocusRequested();
    // A text for assistive technologies.
    void announce(const QString &text);
    // The host's leave action.
    void leaveRequested();
    void screenReaderActiveChanged();

private:
    void setStep(const PackStep &step, bool animated);
    void runStepTask();
    void stepTaskEnded();
    void blockedAdvanceFeedback();
    void dayChanged();
    void checkOwnKind();
    void play(Sound::Kind kind);
    void setAttempted(bool on);
    void setPickingFor(int slot);
    std::optional<DayCard::Kind> ownKind() const;

    QPointer<TodayModel> m_model;
    QPointer<PlanReminders> m_reminders;
    Platform::Clock *m_clock;
    SoundPlayer m_playSound;
    PackFlowHooks *m_hooks;
    QTimer m_stepTask;

    bool m_guardMode = false;
    bool m_offersLeave = false;
    bool m_offersFrei = false;
    bool m_offersSick = false;
    bool m_reduceMotion = false;
    bool m_widePage = false;

    PackStep m_step = PackStep::mainStep(0);
    bool m_animated = false;
    bool m_started = false;
    bool m_revealing = false;
    bool m_didSubmit = false;
    bool m_savePending = false;
    bool m_kindChangedWhileSaving = false;
    bool m_editingFromSummary = false;
    bool m_attempted = false;
    int m_fieldShakes = 0;
    QVariantMap m_weekShakes;
    int m_slotFeedback = 0;
    int m_pickingFor = -1;
    std::optional<std::pair<QString, int>> m_pickedTitle;
    bool m_fieldFocused = false;
    int m_weekFocus = -1;
    int m_weekVoiceOverFocus = -1;

    std::optional<DayCard::Kind> m_lastKind;
    QList<PackStep> m_lastSteps;
};

} // namespace Morvane
