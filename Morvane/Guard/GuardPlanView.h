#pragma once

// The morning gate's own screen, as state and actions: it loads the day under the load limit and
// then either lets the overlay go at once (the day is planned already, or the load failed) or
// offers the pack flow until the pack stands. Besides saving the pack it offers three ways out:
// a day off, a sickness report and, on working days after a short wait, starting without a plan.
// Every failure the user cannot mend in the form lifts the overlay as well (the guard fails open);
// such a close is logged under "guard" and reported as a client event.
//
// The overlay controller makes one per showing and hands it a close callback that belongs to that
// showing; the screen (GuardPlanScreen.qml) reads the properties and calls the invokables. Main
// thread only.

#include "Morvane/GuardCore/GuardPolicy.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "Morvane/PlanningCore/PlanReminders.h"
#include "Morvane/Today/TodayModel.h"
#include "Platform/Cancellation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Morvane {

class APIClient;

class GuardPlanView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The overlay controller makes one per showing.")

    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    // The phase's name ("loading", "form", "success"): QML cannot name lower-case enumerators.
    Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(bool leaving READ leaving NOTIFY leavingChanged)
    Q_PROPERTY(bool skipVisible READ skipVisible NOTIFY skipVisibleChanged)
    Q_PROPERTY(bool skipping READ skipping NOTIFY skippingChanged)
    Q_PROPERTY(bool showsFrei READ showsFrei NOTIFY showsFreiChanged)
    Q_PROPERTY(bool showsSick READ showsSick NOTIFY showsSickChanged)
    Q_PROPERTY(int openAttempt READ openAttempt NOTIFY openAttemptChanged)
    Q_PROPERTY(bool titleFocused READ titleFocused NOTIFY titleFocusedChanged)
    // A save, day off, sickness report or skip of this form is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The form takes no action: it is busy, or the model is submitting a plan of its own.
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
    Q_PROPERTY(Morvane::GuardStatus status READ status CONSTANT)
    Q_PROPERTY(QString skipLabel READ skipLabel CONSTANT)
    Q_PROPERTY(QString skipCaption READ skipCaption CONSTANT) // empty: no caption
    Q_PROPERTY(bool hasTestClose READ hasTestClose CONSTANT)
    Q_PROPERTY(Morvane::TodayModel *model READ model CONSTANT)
    Q_PROPERTY(Morvane::PlanReminders *reminders READ reminders CONSTANT)

public:
    enum class Phase {
        loading, // the day is being loaded
        form,    // the pack flow is offered
        success, // the pack, the day off or the sickness report was saved
    };
    Q_ENUM(Phase)

    // Waits the given time, or less once the token (if any) is cancelled.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds, std::shared_ptr<Platform::CancelToken>)>;

    struct Timing
    {
        std::chrono::milliseconds loadLimit = std::chrono::seconds(15);
        std::chrono::milliseconds skipDelay = std::chrono::seconds(10);  // on working days
        std::chrono::milliseconds skipRetry = std::chrono::seconds(2);
        std::chrono::milliseconds success = std::chrono::milliseconds(2400);
        std::chrono::milliseconds successReduced = std::chrono::milliseconds(1200);
        std::chrono::milliseconds successFade = std::chrono::milliseconds(400);
        // Between tries while the load cannot judge the day yet (ticks in flight, another day).
        std::chrono::milliseconds loadPause = std::chrono::milliseconds(500);
    };

    // What a showing hands the view. `model` and `client` outlive it.
    struct Inputs
    {
        TodayModel *model = nullptr;
        PlanReminders *reminders = nullptr; // none: no reminder refresh
        APIClient *client = nullptr;
        GuardStatus status;
        std::function<void()> close; // the controller's close callback of this showing
        bool previewsExistingPlan = false;
        std::function<void()> testClose; // set: the screen carries a test close button
    };

    // How the view waits, sounds and speaks. Empty members are the application's own.
    struct Services
    {
        Sleep sleep;                              // Platform::sleep
        Timing timing;
        std::function<void()> playPackClose;      // the brand sound "packClose"
        std::function<void(QString)> announce;    // the announcer
        std::function<bool()> reduceMotion;       // off
        // The type of the input event being handled now, for the test close line; "none" when none.
        std::function<QString()> currentEventType;
    };

    static inline const QString reasonPlanned = QStringLiteral("the day is already planned");
    static inline const QString reasonSkipped = QStringLiteral("skipped");
    static inline const QString reasonSaved = QStringLiteral("plan or Frei saved");
    static inline const QString reasonError = QStringLiteral("an error, see the line above");

    explicit GuardPlanView(Inputs inputs);
    GuardPlanView(Inputs inputs, Services services, QObject *parent = nullptr);
    ~GuardPlanView() override;

    // The view was first shown: the load, then the skip timer. Later calls do nothing.
    void start();

    Phase phase() const { return m_phase; }
    QString phaseName() const;
    bool leaving() const { return m_leaving; }
    bool skipVisible() const { return m_skipVisible; }
    bool skipping() const { return m_skipping; }
    bool showsFrei() const { return m_showsFrei; }
    bool showsSick() const { return m_showsSick; }
    int openAttempt() const { return m_openAttempt; }
    bool titleFocused() const { return m_titleFocused; }
    bool busy() const { return m_ownActions > 0 || m_skipping; }
    bool locked() const { return busy() || (m_model && m_model->isSubmitting()); }
    bool didLoad() const { return m_didLoad; }
    bool didStartSkipTimer() const { return m_didStartSkipTimer; }
    bool reduceMotion() const;
    const GuardStatus &status() const { return m_inputs.status; }
    const Inputs &inputs() const { return m_inputs; }
    QString skipLabel() const;
    QString skipCaption() const;
    bool hasTestClose() const { return bool(m_inputs.testClose); }
    TodayModel *model() const { return m_model; }
    PlanReminders *reminders() const { return m_reminders; }
    // A sheet (day-off confirmation or sickness) hangs on the form.
    bool hasSheet() const { return m_showsFrei || m_showsSick; }

    // --- Actions of the screen ---
    // "Ohne Plan starten" / "Heute nicht".
    Q_INVOKABLE void skipTapped();
    // "Pack festlegen", and the plan form's submit from its last field.
    Q_INVOKABLE void submitTapped();
    // "Heute frei" and "Krank melden" open their sheets; a sheet reports its dismissal.
    Q_INVOKABLE void freiTapped();
    Q_INVOKABLE void sickTapped();
    Q_INVOKABLE void sheetDismissed();
    // The confirmation "Heute frei" of the day-off sheet.
    Q_INVOKABLE void takeDayOff();
    // "Krank melden" of the sickness sheet, with the chosen first sick day.
    Q_INVOKABLE void reportSick(const QString &since);
    // "Schließen (Test)".
    Q_INVOKABLE void testCloseTapped();
    // The heading has taken the screen reader's focus.
    Q_INVOKABLE void titleFocusTaken();
    // The pack flow's first step for the current day and draft (the summary when none is open).
    Q_INVOKABLE QString startStep() const;
    // The partner's pack for the success screen (PlanItem), read once when it is built.
    Q_INVOKABLE QVariantList partnerRevealItems() const;

    // --- Steps, public for tests ---
    QCoro::Task<> load();
    QCoro::Task<> startSkipTimer();

Q_SIGNALS:
    void phaseChanged();
    void leavingChanged();
    void skipVisibleChanged();
    void skippingChanged();
    void showsFreiChanged();
    void showsSickChanged();
    void openAttemptChanged();
    void titleFocusedChanged();
    void busyChanged();
    void lockedChanged();

private:
    // What a close needs; copied into tasks that may outlive the view.
    struct Exit
    {
        QPointer<APIClient> client;
        std::function<void()> close;

        void closeWith(const QString &reason) const;
        void closeOnError(GuardPolicy::Failure failure, GuardPolicy::Call call) const;
    };

    QCoro::Task<> refreshUntilJudged(std::shared_ptr<bool> decided);
    void judgeLoad(bool inTime);
    QCoro::Task<> submit();
    QCoro::Task<> runDayAction(std::function<QCoro::Task<>()> action);
    void afterDayOff();
    void failOpen();
    static QCoro::Task<> skip(Exit exit, Sleep sleep, std::chrono::milliseconds retry);
    static QCoro::Task<> finishAfterSuccess(QPointer<GuardPlanView> view, Exit exit, Sleep sleep, Timing timing,
                                            bool reduceMotion);
    void enterSuccess();
    void dayChanged();
    bool ownDayIsStatusDay() const;
    Exit exit() const { return {m_client, m_inputs.close}; }
    void beginOwnAction();
    void endOwnAction();
    void announce(const QString &text) const;

    void setPhase(Phase phase);
    void setLeaving(bool value);
    void setSkipVisible(bool value);
    void setSkipping(bool value);
    void setShowsFrei(bool value);
    void setShowsSick(bool value);
    void setTitleFocused(bool value);

    Inputs m_inputs;
    Services m_services;
    QPointer<TodayModel> m_model;
    QPointer<PlanReminders> m_reminders;
    QPointer<APIClient> m_client;
    // Cancels the view's own tasks (the load's pauses, the skip timer) when it goes away.
    std::shared_ptr<Platform::CancelToken> m_viewTasks = std::make_shared<Platform::CancelToken>();

    Phase m_phase = Phase::loading;
    bool m_leaving = false;
    bool m_skipVisible = false;
    bool m_skipping = false;
    bool m_showsFrei = false;
    bool m_showsSick = false;
    int m_openAttempt = 0;
    bool m_didLoad = false;
    bool m_didStartSkipTimer = false;
    bool m_titleFocused = false;
    bool m_started = false;
    int m_ownActions = 0; // save, day off and sickness reports under way
};

} // namespace Morvane
