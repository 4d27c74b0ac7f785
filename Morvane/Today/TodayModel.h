#pragma once

// The one observable model of the current day. Every screen reads the day through it and changes
// the day through its actions: refreshes, ticks, the plan draft and its submission, day off,
// sickness, joker, week answers, nudges, reviews and proofs.
//
// Main thread only. Every property announces a change only when a write changes its value, except
// `tickGate` and the nudge record, which announce every write. Derived reads (needsPack,
// staleSpots, packAction …) announce when their value changes.
//
// Each asynchronous action comes twice: as a coroutine for C++ (`refreshAsync()`), and as an
// invokable of the same name for QML (`refresh()`) that starts it and returns a task QML may
// follow with `then`.

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Backend/DayScore.h"
#include "Morvane/Backend/TodayResponse.h"
#include "Morvane/GuardCore/GuardPolicy.h"
#include "Morvane/PlanningCore/CompletedReminders.h"
#include "Morvane/PlanningCore/StaleSpot.h"
#include "Morvane/ProofsCore/ProofViewing.h"
#include "Morvane/Today/CelebrationContent.h"
#include "Morvane/Today/NudgeOutcome.h"
#include "Morvane/Today/PartnerTickGate.h"
#include "Morvane/Today/PlanDraft.h"
#include "Morvane/Today/PlanTarget.h"
#include "Platform/Cancellation.h"
#include "Platform/Clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroQmlTask>
#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Morvane {

// The pack button of the Today screen; no button is the absence of a value.
enum class PackAction {
    setPack, // the pack still has to be set
    joker,   // the pack is locked and the joker can swap an open item
};

// A partner proof to open once a day newer than `ticket` has been applied.
struct PendingProof
{
    qint64 itemID = 0; // the partner's plan item
    QDateTime queuedAt;
    qint64 ticket = 0;

    bool operator==(const PendingProof &) const = default;
};

// The outcome of the last nudge and the day it belongs to.
struct NudgeRecord
{
    QString day;
    NudgeOutcome outcome = NudgeOutcome::sent;

    bool operator==(const NudgeRecord &) const = default;
};

class TodayModel final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session owns the one Today model.")

    // The day and the failures.
    Q_PROPERTY(QVariant today READ todayValue NOTIFY todayChanged)
    Q_PROPERTY(QVariant refreshError READ refreshErrorValue NOTIFY refreshErrorChanged)
    Q_PROPERTY(QVariant actionError READ actionErrorValue NOTIFY actionErrorChanged)
    Q_PROPERTY(QVariant actionFailure READ actionFailureValue NOTIFY actionFailureChanged) // text form
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    // The plan draft.
    Q_PROPERTY(Morvane::PlanDraft draft READ draft NOTIFY draftChanged)
    Q_PROPERTY(bool draftIsDirty READ draftIsDirty NOTIFY draftIsDirtyChanged)
    // Items with a request under way (ids, ascending).
    Q_PROPERTY(QVariantList itemsInFlight READ itemsInFlightValue NOTIFY itemsInFlightChanged)
    Q_PROPERTY(QVariantList proofsInFlight READ proofsInFlightValue NOTIFY proofsInFlightChanged)
    Q_PROPERTY(QVariantList autoTried READ autoTriedValue NOTIFY autoTriedChanged)
    // Event counters: each increment is one event.
    Q_PROPERTY(int successFeedback READ successFeedback NOTIFY successFeedbackChanged)
    Q_PROPERTY(int errorFeedback READ errorFeedback NOTIFY errorFeedbackChanged)
    Q_PROPERTY(int uncheckFeedback READ uncheckFeedback NOTIFY uncheckFeedbackChanged)
    Q_PROPERTY(int savedPlanCount READ savedPlanCount NOTIFY savedPlanCountChanged)
    Q_PROPERTY(int partnerTickCount READ partnerTickCount NOTIFY partnerTickCountChanged)
    Q_PROPERTY(int partnerAllDoneCount READ partnerAllDoneCount NOTIFY partnerAllDoneCountChanged)
    // A day-done celebration waiting to be shown; the screen clears it when it closes.
    Q_PROPERTY(QVariant dayDoneMoment READ dayDoneMomentValue NOTIFY dayDoneMomentChanged)
    Q_PROPERTY(qint64 mutationGeneration READ mutationGeneration NOTIFY mutationGenerationChanged)
    Q_PROPERTY(QStringList seenReviewWeeks READ seenReviewWeeksValue NOTIFY seenReviewWeeksChanged)
    Q_PROPERTY(Morvane::PartnerTickGate tickGate READ tickGate NOTIFY tickGateChanged)
    Q_PROPERTY(qint64 appliedTicket READ appliedTicket NOTIFY appliedTicketChanged)
    Q_PROPERTY(QVariant appliedAt READ appliedAtValue NOTIFY appliedAtChanged)
    Q_PROPERTY(QVariant partnerAllDoneDay READ partnerAllDoneDayValue NOTIFY partnerAllDoneDayChanged)
    Q_PROPERTY(double serverOffset READ serverOffset NOTIFY serverOffsetChanged) // seconds
    Q_PROPERTY(QVariant scheduledEditEnd READ scheduledEditEndValue NOTIFY scheduledEditEndChanged)

    // Derived reads.
    Q_PROPERTY(bool needsPack READ needsPack NOTIFY needsPackChanged)
    Q_PROPERTY(QString partnerName READ partnerName NOTIFY partnerNameChanged)
    Q_PROPERTY(QStringList plannedTitles READ plannedTitles NOTIFY plannedTitlesChanged)
    Q_PROPERTY(QVariantList staleSpots READ staleSpotsValue NOTIFY staleSpotsChanged)
    Q_PROPERTY(QStringList leftoverSuggestions READ leftoverSuggestions NOTIFY leftoverSuggestionsChanged)
    Q_PROPERTY(QStringList tembroSuggestions READ tembroSuggestions NOTIFY tembroSuggestionsChanged)
    Q_PROPERTY(QVariantList unansweredWeekKinds READ unansweredWeekKindsValue NOTIFY unansweredWeekKindsChanged)
    Q_PROPERTY(bool canSkipWeek READ canSkipWeek NOTIFY canSkipWeekChanged)
    Q_PROPERTY(QVariant firstOpenTarget READ firstOpenTargetValue NOTIFY firstOpenTargetChanged)
    Q_PROPERTY(QVariant packAction READ packActionValue NOTIFY packActionChanged)
    Q_PROPERTY(QVariantList jokerCandidates READ jokerCandidatesValue NOTIFY jokerCandidatesChanged)
    Q_PROPERTY(QVariant nudgeOutcome READ nudgeOutcomeValue NOTIFY nudgeOutcomeChanged)
    Q_PROPERTY(QVariant partnerAllDoneLine READ partnerAllDoneLineValue NOTIFY partnerAllDoneLineChanged)
    Q_PROPERTY(bool pendingProofIsReady READ pendingProofIsReady NOTIFY pendingProofIsReadyChanged)
    Q_PROPERTY(QVariant pendingReview READ pendingReviewValue NOTIFY pendingReviewChanged)

public:
    // Waits the given time, or less once the token is cancelled. The session passes
    // Platform::sleep (the monotonic clock, no slack); tests pass a sleep they control.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds, std::shared_ptr<Platform::CancelToken>)>;

    // Nothing is applied and no timer starts until the first reply: the seed only fills `today`
    // and the draft. `client` and `clock` must outlive the model.
    TodayModel(APIClient *client, std::optional<TodayResponse> seed, Platform::Clock &clock, Sleep sleep,
               QObject *parent = nullptr);
    ~TodayModel() override;

    // --- Stored state ---
    const std::optional<TodayResponse> &today() const { return m_today; }
    const std::optional<QString> &refreshError() const { return m_refreshError; }
    const std::optional<QString> &actionError() const { return m_actionError; }
    const std::optional<GuardPolicy::Failure> &actionFailure() const { return m_actionFailure; }
    bool isSubmitting() const { return m_isSubmitting; }
    const PlanDraft &draft() const { return m_draft; }
    bool draftIsDirty() const { return m_draftIsDirty; }
    const QSet<qint64> &itemsInFlight() const { return m_itemsInFlight; }
    const QSet<qint64> &proofsInFlight() const { return m_proofsInFlight; }
    const QSet<qint64> &autoTried() const { return m_autoTried; }
    int successFeedback() const { return m_successFeedback; }
    int errorFeedback() const { return m_errorFeedback; }
    int uncheckFeedback() const { return m_uncheckFeedback; }
    int savedPlanCount() const { return m_savedPlanCount; }
    const std::optional<CelebrationContent> &dayDoneMoment() const { return m_dayDoneMoment; }
    qint64 mutationGeneration() const { return m_mutationGeneration; }
    const QSet<QString> &seenReviewWeeks() const { return m_seenReviewWeeks; }
    const PartnerTickGate &tickGate() const { return m_tickGate; }
    const std::optional<QDateTime> &appliedAt() const { return m_appliedAt; }
    int partnerTickCount() const { return m_partnerTickCount; }
    int partnerAllDoneCount() const { return m_partnerAllDoneCount; }
    const std::optional<QString> &partnerAllDoneDay() const { return m_partnerAllDoneDay; }
    const std::optional<NudgeRecord> &nudge() const { return m_nudge; }
    double serverOffset() const { return m_serverOffset; }
    const std::optional<QDateTime> &scheduledEditEnd() const { return m_scheduledEditEnd; }
    const std::optional<PendingProof> &pendingProof() const { return m_pendingProof; }
    qint64 appliedTicket() const { return m_appliedTicket; }

    // The celebration sheet clears it when it closes.
    void setDayDoneMoment(std::optional<CelebrationContent> moment);
    Q_INVOKABLE void clearDayDoneMoment() { setDayDoneMoment(std::nullopt); }
    // Queues a partner proof to open after the next reply, e.g. with the current `tickGate.issued`.
    void setPendingProof(std::optional<PendingProof> proof);

    // The cached day of a sign-in found at start, before any reply: fills `today` and the draft
    // as the constructor's seed does. Does nothing once a day is held or a reply was applied.
    void seed(TodayResponse day);

    // --- Refresh, apply, reset ---
    // Loads the whole day. Returns at once while ticks are in flight; a reply (or failure) that
    // arrives after a local change of the day is dropped. Never fails.
    QCoro::Task<> refreshAsync();
    Q_INVOKABLE QCoro::QmlTask refresh();
    // Applies a whole-day reply requested under `ticket`, unless a later-issued one was applied.
    void apply(const TodayResponse &reply, qint64 ticket);
    // Forgets the signed-in user's day. Replies still under way apply nothing afterwards.
    Q_INVOKABLE void reset();
    // Maps the failure of a one-shot action to `actionFailure` and `actionError`.
    void reportActionError(const std::exception_ptr &error);
    // Ends a one-shot action: clears the busy flag, then counts a local change.
    void finishSubmitting();
    // Follows the end of the own card's edit window; called by `apply`.
    void scheduleEditWindow();

    // --- Ticks ---
    QCoro::Task<> toggleItemAsync(qint64 itemID);
    Q_INVOKABLE QCoro::QmlTask toggleItem(qint64 itemID);
    QCoro::Task<> toggleCatchUpItemAsync(qint64 itemID);
    Q_INVOKABLE QCoro::QmlTask toggleCatchUpItem(qint64 itemID);
    QCoro::Task<> toggleSharedTaskAsync();
    Q_INVOKABLE QCoro::QmlTask toggleSharedTask();
    // Ticks the open items whose titles match reminders completed on their day, each at most
    // once, also when runs overlap. `reminders` is asked before the first wait, never after it.
    QCoro::Task<> autoTickFromRemindersAsync(CompletedReminders &reminders);
    // `reminders`: a QObject that implements CompletedReminders; anything else does nothing.
    Q_INVOKABLE QCoro::QmlTask autoTickFromReminders(QObject *reminders);
    // The ids to tick: open own items (while the card is editable or locked) whose title matches
    // one completed today, then open catch-up items (never un-ticked ones) matching one completed
    // on the catch-up day, without the ids already tried.
    static QList<qint64> matchCompletedReminders(const TodayResponse &day, const QStringList &completedToday,
                                                 const QStringList &completedOnCatchUpDay,
                                                 const QSet<qint64> &alreadyTried);

    // --- Plan draft ---
    bool needsPack() const;
    QString partnerName() const; // "dein Partner" without a partner
    QStringList plannedTitles() const;
    QList<StaleSpot> staleSpots() const;
    QStringList leftoverSuggestions() const;
    QStringList tembroSuggestions() const;
    QList<WeekKind> unansweredWeekKinds() const;
    bool canSkipWeek() const;
    std::optional<PlanTarget> firstOpenTarget() const;

    static QList<WeekKind> unansweredWeekKinds(const std::optional<WeekSetup> &setup,
                                               const QMap<WeekKind, WeekAnswerDraft> &answers);
    static std::optional<WeekAnswerState> weekAnswerState(WeekKind kind, const std::optional<WeekSetup> &setup,
                                                          const QMap<WeekKind, WeekAnswerDraft> &answers);

    Q_INVOKABLE void loadDraft();
    Q_INVOKABLE void setMain(int index, const QString &title);
    Q_INVOKABLE void fillFirstEmptyMain(const QString &title);
    Q_INVOKABLE void splitMain(int index);
    Q_INVOKABLE void dropMain(int index);
    Q_INVOKABLE void keepStale(int index);
    Q_INVOKABLE void skipWeek();
    void setWeekChoice(WeekKind kind, WeekAnswerDraft::Choice choice);
    void setWeekText(WeekKind kind, const QString &text);
    // QML passes the enumerations as numbers; values outside them do nothing.
    Q_INVOKABLE void setWeekChoice(int kind, int choice);
    Q_INVOKABLE void setWeekText(int kind, const QString &text);
    Q_INVOKABLE void clearActionError();

    // Sends the draft. Views ask `firstOpenTarget` first; this only requires one filled title.
    QCoro::Task<> submitPlanAsync();
    Q_INVOKABLE QCoro::QmlTask submitPlan();

    // --- Day actions ---
    QCoro::Task<> takeDayOffAsync();
    Q_INVOKABLE QCoro::QmlTask takeDayOff();
    QCoro::Task<> reportSickAsync(QString since);
    Q_INVOKABLE QCoro::QmlTask reportSick(const QString &since);
    QCoro::Task<> endSickAsync();
    Q_INVOKABLE QCoro::QmlTask endSick();
    QCoro::Task<> withdrawStakeAsync();
    Q_INVOKABLE QCoro::QmlTask withdrawStake();
    QCoro::Task<> withdrawSharedTaskAsync();
    Q_INVOKABLE QCoro::QmlTask withdrawSharedTask();
    QCoro::Task<> answerProposalAsync(WeekKind kind, bool accept);
    Q_INVOKABLE QCoro::QmlTask answerProposal(int kind, bool accept);
    QCoro::Task<> thankForStakeAsync(qint64 stakeID);
    Q_INVOKABLE QCoro::QmlTask thankForStake(qint64 stakeID);
    // True when the swap went through and no error text stands.
    QCoro::Task<bool> useJokerAsync(qint64 itemID, QString title);
    Q_INVOKABLE QCoro::QmlTask useJoker(qint64 itemID, const QString &title);
    QCoro::Task<> nudgePartnerAsync();
    Q_INVOKABLE QCoro::QmlTask nudgePartner();
    std::optional<WeekReview> pendingReview() const;
    QCoro::Task<> markReviewSeenAsync();
    Q_INVOKABLE QCoro::QmlTask markReviewSeen();

    // --- Proofs ---
    // `imageBytes`: any picture Qt reads; it is made a JPEG off the main thread.
    QCoro::Task<> uploadProofAsync(QByteArray imageBytes, qint64 itemID);
    Q_INVOKABLE QCoro::QmlTask uploadProof(const QByteArray &imageBytes, qint64 itemID);
    QCoro::Task<> saveProofNoteAsync(qint64 itemID, QString text);
    Q_INVOKABLE QCoro::QmlTask saveProofNote(qint64 itemID, const QString &text);
    QCoro::Task<> removeProofAsync(qint64 itemID, bool image, bool note);
    Q_INVOKABLE QCoro::QmlTask removeProof(qint64 itemID, bool image, bool note);
    QCoro::Task<> requestProofAsync(qint64 partnerItemID);
    Q_INVOKABLE QCoro::QmlTask requestProof(qint64 partnerItemID);

    // --- Partner signals ---
    std::optional<NudgeOutcome> nudgeOutcome() const; // today's
    std::optional<QString> partnerAllDoneLine() const;
    bool pendingProofIsReady() const;
    // The queued partner proof once it can be opened (it is then taken), else nothing.
    std::optional<ProofViewing> takeProofViewing();
    Q_INVOKABLE QVariant takePendingProof(); // a ProofViewing, or null
    // A proof picture that could not be taken (a refused drop, a file too large) shows here.
    Q_INVOKABLE void reportProofProblem(const QString &text);
    // Changes with every sign-in and sign-out: work begun under one sign-in sends nothing under another.
    quint64 signInEpoch() const { return m_signInEpoch; }

    // --- Pack state and edit-window texts ---
    std::optional<PackAction> packAction() const;
    QList<PlanItem> jokerCandidates() const;
    // `now` is the screen's own redraw instant.
    Q_INVOKABLE bool canEditPack(const QDateTime &now) const;
    std::optional<QString> editWindowLabelAt(const QDateTime &now) const;
    Q_INVOKABLE QVariant editWindowLabel(const QDateTime &now) const; // text, or null
    // How long from `now` the label and whether the pack can change stay as they are; none while
    // nothing counts down.
    std::optional<std::chrono::milliseconds> editWindowSteadyFor(const QDateTime &now) const;
    static QString editCountdownText(double seconds);
    // How long the countdown's text stays as it is with `msecsLeft` to go; none once it is over.
    static std::optional<std::chrono::milliseconds> editCountdownSteadyFor(qint64 msecsLeft);

    // --- Values for views (null when absent) ---
    QVariant todayValue() const;
    QVariant refreshErrorValue() const;
    QVariant actionErrorValue() const;
    QVariant actionFailureValue() const;
    QVariantList itemsInFlightValue() const;
    QVariantList proofsInFlightValue() const;
    QVariantList autoTriedValue() const;
    QVariant dayDoneMomentValue() const;
    QStringList seenReviewWeeksValue() const;
    QVariant appliedAtValue() const;
    QVariant partnerAllDoneDayValue() const;
    QVariant scheduledEditEndValue() const;
    QVariantList staleSpotsValue() const;
    QVariantList unansweredWeekKindsValue() const;
    QVariant firstOpenTargetValue() const;
    QVariant packActionValue() const;
    QVariantList jokerCandidatesValue() const;
    QVariant nudgeOutcomeValue() const;
    QVariant partnerAllDoneLineValue() const;
    QVariant pendingReviewValue() const;

Q_SIGNALS:
    void todayChanged();
    void refreshErrorChanged();
    void actionErrorChanged();
    void actionFailureChanged();
    void isSubmittingChanged();
    void draftChanged();
    void draftIsDirtyChanged();
    void itemsInFlightChanged();
    void proofsInFlightChanged();
    void autoTriedChanged();
    void successFeedbackChanged();
    void errorFeedbackChanged();
    void uncheckFeedbackChanged();
    void savedPlanCountChanged();
    void partnerTickCountChanged();
    void partnerAllDoneCountChanged();
    void dayDoneMomentChanged();
    void mutationGenerationChanged();
    void seenReviewWeeksChanged();
    void tickGateChanged();
    void appliedTicketChanged();
    void appliedAtChanged();
    void partnerAllDoneDayChanged();
    void nudgeChanged();
    void serverOffsetChanged();
    void scheduledEditEndChanged();
    void pendingProofChanged();

    void needsPackChanged();
    void partnerNameChanged();
    void plannedTitlesChanged();
    void staleSpotsChanged();
    void leftoverSuggestionsChanged();
    void tembroSuggestionsChanged();
    void unansweredWeekKindsChanged();
    void canSkipWeekChanged();
    void firstOpenTargetChanged();
    void packActionChanged();
    void jokerCandidatesChanged();
    void nudgeOutcomeChanged();
    void partnerAllDoneLineChanged();
    void pendingProofIsReadyChanged();
    void pendingReviewChanged();

private:
    // How a one-shot action ended.
    enum class ActionEnd {
        refused,   // another one-shot action was under way: nothing happened
        succeeded, // the request succeeded and its day was applied (or dropped as stale)
        failed,    // the request failed and was reported
        abandoned, // the model was reset or destroyed meanwhile: nothing was applied
    };
    using DayRequest = std::function<QCoro::Task<TodayResponse>(APIClient &)>;
    struct Derived;

    // Whether work begun before a wait may still touch the model: it lives, and the sign-in it
    // began under is still the current one. Take it before the first wait, test it after each.
    class StillOurs
    {
    public:
        explicit StillOurs(TodayModel *model) : m_model(model), m_epoch(model->m_signInEpoch) {}
        explicit operator bool() const { return m_model && m_model->m_signInEpoch == m_epoch; }
        // Alive, whatever the sign-in.
        bool alive() const { return !m_model.isNull(); }

    private:
        QPointer<TodayModel> m_model;
        quint64 m_epoch;
    };
    StillOurs stillOurs() { return StillOurs(this); }

    // Defers every announcement until the outermost scope ends, then makes each once, so that
    // observers see a new state whole (one reply, one reset).
    class OneStep
    {
    public:
        explicit OneStep(TodayModel &model) : m_model(model) { ++m_model.m_stepDepth; }
        ~OneStep();
        OneStep(const OneStep &) = delete;
        OneStep &operator=(const OneStep &) = delete;

    private:
        TodayModel &m_model;
    };

    QCoro::Task<ActionEnd> runOneShot(DayRequest request);
    // A one-shot action of the day; true when its reply was applied and no error text stands.
    QCoro::Task<bool> dayAction(DayRequest request);
    // The opening steps of a one-shot action; the ticket of its request.
    qint64 beginOneShot();
    // The request steps of a proof action get the guard: after each of their waits they send
    // nothing more once the sign-in they began under has ended.
    using ProofSteps = std::function<QCoro::Task<>(APIClient &, StillOurs)>;
    QCoro::Task<> runProofAction(qint64 itemID, ProofSteps steps);
    static QCoro::Task<> uploadProofSteps(QPointer<APIClient> client, StillOurs ours, QByteArray bytes, qint64 itemID);
    static QCoro::Task<> removeProofSteps(QPointer<APIClient> client, StillOurs ours, qint64 itemID, bool image,
                                          bool note);
    QCoro::Task<> toggle(qint64 itemID, bool catchUp);
    static QCoro::Task<> runEditWindowTimer(QPointer<TodayModel> model, QDateTime end, std::chrono::milliseconds delay,
                                            Sleep sleep, std::shared_ptr<Platform::CancelToken> cancel);

    qint64 issueTicket();
    void bumpGeneration();
    void cancelEditWindowTask();
    void markDraftDirty();
    void editDraft(const std::function<void(PlanDraft &)> &change);
    void editToday(const std::function<void(TodayResponse &)> &change);
    const PlanItem *ownItem(qint64 itemID) const;
    QList<PlanItem> ownPlanItems() const;
    std::optional<CelebrationContent> celebrationFor(const DayScore &score) const;
    QDateTime now() const { return m_clock->now(); }

    void setToday(std::optional<TodayResponse> value);
    void setRefreshError(std::optional<QString> value);
    void setActionError(std::optional<QString> value);
    void setActionFailure(std::optional<GuardPolicy::Failure> value);
    void setIsSubmitting(bool value);
    void setDraft(PlanDraft value);
    void setDraftIsDirty(bool value);
    void setItemsInFlight(QSet<qint64> value);
    void setProofsInFlight(QSet<qint64> value);
    void setAutoTried(QSet<qint64> value);
    void setSeenReviewWeeks(QSet<QString> value);
    void setAppliedAt(std::optional<QDateTime> value);
    void setPartnerAllDoneDay(std::optional<QString> value);
    void setNudge(std::optional<NudgeRecord> value);
    void setServerOffset(double value);
    void setScheduledEditEnd(std::optional<QDateTime> value);
    void setAppliedTicket(qint64 value);
    void count(int &counter, void (TodayModel::*changed)());
    // Emits now, or at the end of the current step.
    void announce(void (TodayModel::*changed)());
    // Announces the derived reads whose value changed.
    void announceDerived();

    template <typename T> bool write(T &member, T value, void (TodayModel::*changed)());

    QPointer<APIClient> m_client;
    Platform::Clock *m_clock;
    Sleep m_sleep;

    std::optional<TodayResponse> m_today;
    std::optional<QString> m_refreshError;
    std::optional<QString> m_actionError;
    std::optional<GuardPolicy::Failure> m_actionFailure;
    bool m_isSubmitting = false;
    PlanDraft m_draft;
    bool m_draftIsDirty = false;
    QSet<qint64> m_itemsInFlight;
    QSet<qint64> m_proofsInFlight;
    int m_successFeedback = 0;
    int m_errorFeedback = 0;
    int m_uncheckFeedback = 0;
    int m_savedPlanCount = 0;
    QSet<qint64> m_autoTried;
    std::optional<CelebrationContent> m_dayDoneMoment;
    qint64 m_mutationGeneration = 0;
    QSet<QString> m_seenReviewWeeks;
    PartnerTickGate m_tickGate;
    std::optional<QDateTime> m_appliedAt;
    int m_partnerTickCount = 0;
    int m_partnerAllDoneCount = 0;
    std::optional<QString> m_partnerAllDoneDay;
    std::optional<NudgeRecord> m_nudge;
    double m_serverOffset = 0;
    std::optional<QDateTime> m_scheduledEditEnd;
    std::shared_ptr<Platform::CancelToken> m_editWindowTask; // the running timer's token
    std::optional<PendingProof> m_pendingProof;
    qint64 m_appliedTicket = 0;

    // Bumped by `reset`: work begun before it applies nothing afterwards.
    quint64 m_signInEpoch = 0;
    // One nudge request at a time.
    bool m_nudgeInFlight = false;
    // Announcements held back while a step (`OneStep`) runs, in the order of their first write.
    int m_stepDepth = 0;
    QList<void (TodayModel::*)()> m_held;
    std::unique_ptr<Derived> m_shown; // the derived reads as last announced
};

} // namespace Morvane
