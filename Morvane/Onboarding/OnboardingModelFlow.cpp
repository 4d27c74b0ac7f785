// The onboarding's actions: the session check, the sign-in, the calendar's opt-in, launch at
// login, the end of the flow and the intro's fallback.

#include "OnboardingModel.h"

#include "Platform/BlankTrim.h"

#include "Morvane/Backend/APIClient.h"
#include "Platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace Morvane {

// True means that the day could be fetched, which the callers take as being signed in. Any
// exception gives false, so a failed connection counts the same as a missing session.
QCoro::Task<bool> OnboardingModel::checkSession()
{
    QPointer<OnboardingModel> self(this);
    QPointer<APIClient> client(m_api);
    if (!client)
        co_return false;
    std::optional<TodayResponse> day;
    try {
        QCoro::Task<TodayResponse> fetching = client->today();
        day = co_await fetching;
    } catch (...) {
        co_return false;
    }
    // The model may have been deleted or dropped during the request, so this test has to come
    // before the first use of a member.
    if (!self || !self->alive())
        co_return false;
    // A missing or empty name leaves an earlier one in place, and an unchanged name emits nothing.
    if (day->partner && !day->partner->name.isEmpty() && m_partnerName != day->partner->name) {
        m_partnerName = day->partner->name;
        Q_EMIT partnerNameChanged();
    }
    co_return true;
}

QCoro::Task<> OnboardingModel::continueFromHow()
{
    // Busy covers the whole check, so a second press meanwhile starts no second request.
    if (m_busy)
        co_return;
    QPointer<OnboardingModel> self(this);
    setBusy(true);
    QCoro::Task<bool> checking = checkSession();
    const bool signedIn = co_await checking;
    if (!self || !self->alive())
        co_return;
    setBusy(false);
    go(signedIn ? OnboardingStep::calendar : OnboardingStep::login);
}

QString OnboardingModel::trimmedName(const QString &text) { return Platform::trimmedOfSpacesAndTabs(text); }

QCoro::Task<> OnboardingModel::login()
{
    QPointer<APIClient> client(m_api);
    if (!client || m_busy || m_username.isEmpty() || m_password.isEmpty() || !alive())
        co_return;
    QPointer<OnboardingModel> self(this);
    setBusy(true);
    setError(std::nullopt);

    // The outcome is kept in a local because the model may be gone once the request ends; the
    // handlers below therefore touch no member.
    std::optional<QString> failure;
    try {
        QCoro::Task<LoginResponse> request = client->login(trimmedName(m_username), m_password, deviceName());
        co_await request;
    } catch (const APIError &error) {
        failure = error.userMessage();
    } catch (...) {
        failure = APIError::unknownMessage();
    }
    if (!self || !self->alive())
        co_return;

    if (failure) {
        setBusy(false);
        shake();
        setError(failure);
        co_return;
    }
    // Busy stays on through the session check, so the page cannot start a second sign-in.
    setPassword(QString());
    setLoggedOut(false);
    QCoro::Task<bool> checking = checkSession();
    // The result is left aside: the sign-in has succeeded, so the flow goes on to the calendar
    // either way, and a failed check only leaves the partner's name unknown.
    co_await checking;
    if (!self || !self->alive())
        co_return;
    setBusy(false);
    go(OnboardingStep::calendar);
}

// A counter instead of a flag, so two failures in a row, 0 to 1 to 2, are two changes for the
// view.
void OnboardingModel::shake()
{
    // The sign-in page animates the change unless Reduce Motion is on.
    m_shakeCount += 1;
    Q_EMIT shakeCountChanged();
}

QCoro::Task<> OnboardingModel::requestCalendar()
{
    if (!alive())
        co_return;
    QPointer<OnboardingModel> self(this);
    if (m_services.activate)
        m_services.activate();
    // With neither calendar hook set, the status is notDetermined and the request below counts as
    // not granted, so the page shows the refusal.
    const CalendarStatus status = m_services.calendarStatus ? m_services.calendarStatus() : CalendarStatus::notDetermined;
    bool allowed = false;
    switch (status) {
    case CalendarStatus::fullAccess:
        allowed = true;
        break;
    case CalendarStatus::refused:
        allowed = false;
        break;
    case CalendarStatus::notDetermined:
        allowed = m_services.requestCalendar && m_services.requestCalendar();
        break;
    }
    if (!allowed) {
        // The denied flag also changes the page's primary action: pressDefault then opens the
        // settings instead of asking again.
        setCalendarResult(u"Nicht erlaubt. Ändere das in den Systemeinstellungen."_s, true);
        co_return;
    }
    setCalendarResult(u"Erlaubt"_s, false);
    QCoro::Task<bool> waiting = pause(calendarPause);
    if (!co_await waiting)
        co_return;
    // The page may have changed during the 900 ms. Of two overlapping requests, the first moves on
    // to done and the second then finds another step and does nothing. A true result from pause
    // also guarantees that self is not null.
    if (self->m_step == OnboardingStep::calendar)
        self->go(OnboardingStep::done);
}

void OnboardingModel::openCalendarSettings()
{
    if (m_services.openCalendarSettings)
        m_services.openCalendarSettings();
}

void OnboardingModel::prepareLaunchAtLogin()
{
    // Runs once per model, so coming back to the page does not overwrite what the user has set on
    // the switch.
    if (m_launchPrepared)
        return;
    m_launchPrepared = true;
    // Only read here: the entry is written by finish, with the user's answer. After an earlier
    // pass the switch shows the entry as it stands (a choice made in the settings keeps); on a
    // first run it offers launching at login.
    const bool doneBefore = m_services.defaults && m_services.defaults->boolValue(u"onboardingDone"_s, false);
    if (launchEnabledNow())
        setLaunchAtLogin(true);
    else if (doneBefore)
        setLaunchAtLogin(false);
}

void OnboardingModel::finish()
{
    if (m_finishing || m_leaving || m_busy || !alive())
        return;
    // Not reset afterwards, so the sound, the stored flag and the callback happen at most once per
    // model, however often the button is pressed.
    m_finishing = true;
    sound(u"chime"_s);
    if (m_services.defaults)
        m_services.defaults->setValue(u"onboardingDone"_s, true);
    // Writes only on a difference: switch on with no entry adds it, switch on with an entry
    // present leaves it alone.
    if (m_launchAtLogin != launchEnabledNow() && m_services.setLaunchAtLogin)
        m_services.setLaunchAtLogin(m_launchAtLogin);

    // With Reduce Motion there is no leaving animation to wait for, so the callback runs at once
    // and leaving stays false.
    if (reduceMotionNow()) {
        if (m_onFinish)
            m_onFinish();
        return;
    }
    m_leaving = true;
    Q_EMIT leavingChanged();
    // The pointer is passed as a parameter because the coroutine keeps its parameters, while a
    // capture would die with the temporary lambda at the first suspension.
    [](QPointer<OnboardingModel> self) -> QCoro::Task<> {
        QCoro::Task<bool> waiting = self->pause(leavePause);
        if (!co_await waiting)
            co_return;
        if (self->m_onFinish)
            self->m_onFinish();
    }(this);
}

void OnboardingModel::presented()
{
    // Repeated calls start one wait only, and none where the intro is not played or the content
    // already shows.
    if (!m_playIntro || m_contentReady || m_introArmed)
        return;
    m_introArmed = true;
    [](QPointer<OnboardingModel> self) -> QCoro::Task<> {
        QCoro::Task<bool> waiting = self->pause(introDuration);
        if (!co_await waiting)
            co_return;
        // If the content was made ready earlier, the setter finds an equal value and this does
        // nothing.
        self->setContentReady(true);
    }(this);
}

} // namespace Morvane
