#pragma once

// The state of one opening of the onboarding window: the page, the keyboard focus of its controls,
// the typed credentials, the calendar and launch-at-login answers and the animation flags the
// views read; and the flow's actions. The controller makes one per opening and drops it at the
// close; work still running then (a sign-in, the session check, a wait) ends without effect.
// Main thread only.

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Onboarding/OnboardingStep.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class SettingsStore;
class WaitSource;
} // namespace Platform

namespace Morvane {

enum class OnboardingCalendarStatus { notDetermined, fullAccess, refused };

// What the onboarding model works with; everything left empty does nothing (or answers "off").
struct OnboardingServices
{
    // The desktop's Reduce Motion setting, read at the moment of an action.
    std::function<bool()> reduceMotion;
    // Where "onboardingDone" is stored.
    Platform::SettingsStore *defaults = nullptr;
    // Launch at login: whether the autostart entry is in place, and writing it.
    std::function<bool()> launchAtLoginEnabled;
    std::function<bool(bool)> setLaunchAtLogin;
    // The calendar opt-in for events: its stored state, and asking for it (whether granted).
    std::function<OnboardingCalendarStatus()> calendarStatus;
    std::function<bool()> requestCalendar;
    // Where a refused calendar access can be changed.
    std::function<void()> openCalendarSettings;
    // Interface sounds: "tap", "chime", "pop", "jump".
    std::function<void(const QString &)> playSound;
    // Warms the sound engine; called when the model is made, so the set-up is done before the
    // flow's first sound (and not at all on a start that never shows the onboarding).
    std::function<void()> prepareSound;
    // Brings the application to the front.
    std::function<void()> activate;
    // The waits of the flow (the calendar's 0.9 s, the end's 0.4 s, the intro's fallback).
    Platform::WaitSource *waits = nullptr;
};

class OnboardingModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The onboarding controller makes the model.")
    // The page as its raw value (welcome 0, how 1, login 2, calendar 3, done 4).
    Q_PROPERTY(int step READ stepValue NOTIFY stepChanged)
    Q_PROPERTY(bool contentReady READ contentReady WRITE setContentReady NOTIFY contentReadyChanged)
    Q_PROPERTY(bool leaving READ leaving NOTIFY leavingChanged)
    Q_PROPERTY(double shakeCount READ shakeCount NOTIFY shakeCountChanged)
    // A Focus value, or null for none.
    Q_PROPERTY(QVariant focus READ focusValue WRITE setFocusValue NOTIFY focusChanged)
    Q_PROPERTY(QVariant pressed READ pressedValue NOTIFY pressedChanged)
    Q_PROPERTY(qint64 pressTick READ pressTick NOTIFY pressTickChanged)
    Q_PROPERTY(bool playIntro READ playIntro CONSTANT)
    Q_PROPERTY(bool loggedOut READ loggedOut NOTIFY loggedOutChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QVariant error READ errorValue NOTIFY errorChanged)
    Q_PROPERTY(QVariant calendarResult READ calendarResultValue NOTIFY calendarResultChanged)
    Q_PROPERTY(bool calendarDenied READ calendarDenied NOTIFY calendarDeniedChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool handingOver READ handingOver NOTIFY handingOverChanged)
    Q_PROPERTY(QVariant partnerName READ partnerNameValue NOTIFY partnerNameChanged)
    Q_PROPERTY(bool primaryDisabled READ primaryDisabled NOTIFY primaryDisabledChanged)
    // The three lines of the how page; the second names the partner once known.
    Q_PROPERTY(QStringList howRows READ howRows NOTIFY partnerNameChanged)

public:
    enum Focus { Name, Password, Primary, Secondary, Toggle };
    Q_ENUM(Focus)

    using CalendarStatus = OnboardingCalendarStatus;
    using Services = OnboardingServices;

    static constexpr std::chrono::milliseconds calendarPause{900};
    static constexpr std::chrono::milliseconds leavePause{400};
    // How long the mascots' entrance takes; the welcome page appears after it at the latest.
    static constexpr std::chrono::milliseconds introDuration{4000};

    // Sent as the device's name with the onboarding's sign-in.
    static QString deviceName();

    OnboardingModel(OnboardingStep step, bool loggedOut, Services services = {}, QObject *parent = nullptr);
    ~OnboardingModel() override;

    OnboardingStep step() const { return m_step; }
    int stepValue() const { return int(m_step); }
    bool contentReady() const { return m_contentReady; }
    void setContentReady(bool ready);
    bool leaving() const { return m_leaving; }
    double shakeCount() const { return m_shakeCount; }
    std::optional<Focus> focus() const { return m_focus; }
    void setFocus(std::optional<Focus> focus);
    QVariant focusValue() const;
    void setFocusValue(const QVariant &value);
    std::optional<Focus> pressed() const { return m_pressed; }
    QVariant pressedValue() const;
    qint64 pressTick() const { return m_pressTick; }
    bool playIntro() const { return m_playIntro; }
    bool loggedOut() const { return m_loggedOut; }
    const QString &username() const { return m_username; }
    void setUsername(const QString &username);
    const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    bool busy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    QVariant errorValue() const;
    const std::optional<QString> &calendarResult() const { return m_calendarResult; }
    QVariant calendarResultValue() const;
    bool calendarDenied() const { return m_calendarDenied; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool on);
    bool handingOver() const { return m_handingOver; }
    void setHandingOver(bool handingOver);
    const std::optional<QString> &partnerName() const { return m_partnerName; }
    QVariant partnerNameValue() const;
    QStringList howRows() const;

    APIClient *api() const { return m_api.data(); }
    void setApi(APIClient *api) { m_api = api; }
    void setOnFinish(std::function<void()> onFinish) { m_onFinish = std::move(onFinish); }

    // The primary button is disabled: while busy, and on the sign-in page while a field is empty.
    bool primaryDisabled() const;
    // The keyboard order of the page's controls, without the primary button while it is disabled.
    QList<Focus> focusOrder() const;
    // The focus, cleared first when it names a control that is not in the order.
    std::optional<Focus> currentFocus();

    Q_INVOKABLE void moveFocus(bool forward);
    // Presses the focused button or switch; false when none has the focus (a text field's key).
    Q_INVOKABLE bool pressFocused();
    void go(OnboardingStep step);
    // go() with a raw value (a page's button); other values do nothing.
    Q_INVOKABLE void goTo(int step);
    QCoro::Task<> continueFromHow();
    QCoro::Task<bool> checkSession();
    QCoro::Task<> login();
    void shake();
    QCoro::Task<> requestCalendar();
    Q_INVOKABLE void prepareLaunchAtLogin();
    Q_INVOKABLE void finish();
    // The page's primary action (its button, or Return where no control takes it); nothing while
    // the button is disabled.
    Q_INVOKABLE void pressDefault();

    // The pages' buttons: each starts the task and returns.
    Q_INVOKABLE void startContinueFromHow() { continueFromHow(); }
    Q_INVOKABLE void startLogin() { login(); }
    Q_INVOKABLE void startRequestCalendar() { requestCalendar(); }
    Q_INVOKABLE void openCalendarSettings();
    // A click (not a keyboard press): plays "tap".
    Q_INVOKABLE void playSound(const QString &name);

    // The window is on screen: on a first run the welcome page appears after the intro's
    // duration at the latest, also where the mascots' animation cannot run.
    void presented();
    // The controller let go of the model: nothing still running acts any more.
    void drop();
    bool dropped() const { return m_dropped; }

    // `text` without spaces and tabs at both ends (line breaks stay).
    static QString trimmedName(const QString &text);

Q_SIGNALS:
    void stepChanged();
    void contentReadyChanged();
    void leavingChanged();
    void shakeCountChanged();
    void focusChanged();
    void pressedChanged();
    void pressTickChanged();
    void loggedOutChanged();
    void usernameChanged();
    void passwordChanged();
    void busyChanged();
    void errorChanged();
    void calendarResultChanged();
    void calendarDeniedChanged();
    void launchAtLoginChanged();
    void handingOverChanged();
    void partnerNameChanged();
    void primaryDisabledChanged();
    // A new error or calendar result, for assistive technologies.
    void announce(const QString &text);

private:
    template <typename F> void updatingPrimary(F change);
    void setStep(OnboardingStep step);
    void setBusy(bool busy);
    void setError(std::optional<QString> error);
    void setCalendarResult(std::optional<QString> result, bool denied);
    void setLoggedOut(bool loggedOut);
    bool reduceMotionNow() const { return m_services.reduceMotion && m_services.reduceMotion(); }
    bool launchEnabledNow() const { return m_services.launchAtLoginEnabled && m_services.launchAtLoginEnabled(); }
    void sound(const QString &name) const;
    // Waits `delay` through the wait source (at once without one); false when the model was
    // deleted or dropped meanwhile.
    QCoro::Task<bool> pause(std::chrono::milliseconds delay);
    bool alive() const { return !m_dropped; }

    Services m_services;
    OnboardingStep m_step;
    bool m_contentReady;
    bool m_leaving = false;
    double m_shakeCount = 0;
    std::optional<Focus> m_focus;
    std::optional<Focus> m_pressed;
    qint64 m_pressTick = 0;
    const bool m_playIntro;
    bool m_loggedOut;
    QString m_username;
    QString m_password;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<QString> m_calendarResult;
    bool m_calendarDenied = false;
    bool m_launchAtLogin = true;
    bool m_handingOver = false;
    std::optional<QString> m_partnerName;
    QPointer<APIClient> m_api;
    std::function<void()> m_onFinish = [] {};
    bool m_launchPrepared = false;
    bool m_finishing = false;
    bool m_dropped = false;
    bool m_introArmed = false;
};

} // namespace Morvane
