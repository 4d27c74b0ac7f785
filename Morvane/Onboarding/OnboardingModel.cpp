#include "OnboardingModel.h"

#include "Morvane/Backend/APIClient.h"
#include "Platform/BlankTrim.h"
#include "Platform/SettingsStore.h"
#include "Platform/Waits.h"

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {


QVariant optionalText(const std::optional<QString> &text) { return text ? QVariant(*text) : QVariant::fromValue(nullptr); }

} // namespace

QString OnboardingModel::deviceName() { return u"Mac"_s; }

OnboardingModel::OnboardingModel(OnboardingStep step, bool loggedOut, Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_step(step)
    , m_contentReady(step != OnboardingStep::welcome)
    , m_playIntro(step == OnboardingStep::welcome)
    , m_loggedOut(loggedOut)
{
    if (m_services.prepareSound)
        m_services.prepareSound();
}

OnboardingModel::~OnboardingModel() = default;

template <typename F> void OnboardingModel::updatingPrimary(F change)
{
    const bool before = primaryDisabled();
    change();
    if (primaryDisabled() != before)
        Q_EMIT primaryDisabledChanged();
}

void OnboardingModel::setContentReady(bool ready)
{
    if (m_contentReady == ready)
        return;
    m_contentReady = ready;
    Q_EMIT contentReadyChanged();
}

void OnboardingModel::setFocus(std::optional<Focus> focus)
{
    if (m_focus == focus)
        return;
    m_focus = focus;
    Q_EMIT focusChanged();
}

QVariant OnboardingModel::focusValue() const { return m_focus ? QVariant(int(*m_focus)) : QVariant::fromValue(nullptr); }

void OnboardingModel::setFocusValue(const QVariant &value)
{
    bool ok = false;
    const int raw = value.toInt(&ok);
    if (value.isNull() || !ok || raw < Name || raw > Toggle)
        setFocus(std::nullopt);
    else
        setFocus(Focus(raw));
}

QVariant OnboardingModel::pressedValue() const { return m_pressed ? QVariant(int(*m_pressed)) : QVariant::fromValue(nullptr); }

void OnboardingModel::setUsername(const QString &username)
{
    if (m_username == username)
        return;
    updatingPrimary([&] { m_username = username; });
    Q_EMIT usernameChanged();
}

void OnboardingModel::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    updatingPrimary([&] { m_password = password; });
    Q_EMIT passwordChanged();
}

QVariant OnboardingModel::errorValue() const { return optionalText(m_error); }
QVariant OnboardingModel::calendarResultValue() const { return optionalText(m_calendarResult); }
QVariant OnboardingModel::partnerNameValue() const { return optionalText(m_partnerName); }

QStringList OnboardingModel::howRows() const
{
    const QString partner = m_partnerName.value_or(u"dein Partner"_s);
    return {u"Morgens deckt Morvane den Bildschirm ab, bis dein Pack steht."_s,
            u"Ohne Plan starten geht immer, aber "_s + partner + u" bekommt Bescheid."_s,
            u"Habt ihr beide denselben ganztägigen Termin, etwa Urlaub, bleibt der Computer frei."_s};
}

void OnboardingModel::setLaunchAtLogin(bool on)
{
    if (m_launchAtLogin == on)
        return;
    m_launchAtLogin = on;
    Q_EMIT launchAtLoginChanged();
}

void OnboardingModel::setHandingOver(bool handingOver)
{
    if (m_handingOver == handingOver)
        return;
    m_handingOver = handingOver;
    Q_EMIT handingOverChanged();
}

void OnboardingModel::setStep(OnboardingStep step)
{
    if (m_step == step)
        return;
    updatingPrimary([&] { m_step = step; });
    Q_EMIT stepChanged();
}

void OnboardingModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    updatingPrimary([&] { m_busy = busy; });
    Q_EMIT busyChanged();
}

void OnboardingModel::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
    if (m_error)
        Q_EMIT announce(*m_error);
}

void OnboardingModel::setCalendarResult(std::optional<QString> result, bool denied)
{
    const bool deniedChanged = m_calendarDenied != denied;
    const bool resultChanged = m_calendarResult != result;
    m_calendarDenied = denied;
    m_calendarResult = std::move(result);
    if (deniedChanged)
        Q_EMIT calendarDeniedChanged();
    if (resultChanged) {
        Q_EMIT calendarResultChanged();
        if (m_calendarResult)
            Q_EMIT announce(*m_calendarResult);
    }
}

void OnboardingModel::setLoggedOut(bool loggedOut)
{
    if (m_loggedOut == loggedOut)
        return;
    m_loggedOut = loggedOut;
    Q_EMIT loggedOutChanged();
}

void OnboardingModel::sound(const QString &name) const
{
    if (m_services.playSound)
        m_services.playSound(name);
}

void OnboardingModel::playSound(const QString &name) { sound(name); }

QCoro::Task<bool> OnboardingModel::pause(std::chrono::milliseconds delay)
{
    QPointer<OnboardingModel> self(this);
    if (m_services.waits) {
        Platform::WaitHandle wait = m_services.waits->start(delay, Platform::Wait::Clock::monotonic);
        co_await qCoro(wait.get(), &Platform::Wait::fired);
    }
    co_return self && self->alive();
}

bool OnboardingModel::primaryDisabled() const
{
    if (m_busy)
        return true;
    return m_step == OnboardingStep::login && (m_username.isEmpty() || m_password.isEmpty());
}

QList<OnboardingModel::Focus> OnboardingModel::focusOrder() const
{
    QList<Focus> order;
    switch (m_step) {
    case OnboardingStep::welcome:
    case OnboardingStep::how:
        order = {Primary};
        break;
    case OnboardingStep::login:
        order = {Name, Password, Primary};
        break;
    case OnboardingStep::calendar:
        order = {Primary, Secondary};
        break;
    case OnboardingStep::done:
        order = {Toggle, Primary};
        break;
    }
    if (primaryDisabled())
        order.removeAll(Primary);
    return order;
}

std::optional<OnboardingModel::Focus> OnboardingModel::currentFocus()
{
    if (m_focus && !focusOrder().contains(*m_focus))
        setFocus(std::nullopt);
    return m_focus;
}

void OnboardingModel::moveFocus(bool forward)
{
    const QList<Focus> order = focusOrder();
    if (order.isEmpty())
        return;
    const std::optional<Focus> current = currentFocus();
    if (!current) {
        setFocus(forward ? order.constFirst() : order.constLast());
        return;
    }
    const qsizetype n = order.size();
    const qsizetype i = order.indexOf(*current);
    setFocus(order.at(forward ? (i + 1) % n : (i + n - 1) % n));
}

bool OnboardingModel::pressFocused()
{
    const std::optional<Focus> current = currentFocus();
    if (!current || *current == Name || *current == Password)
        return false;
    if (m_pressed != current) {
        m_pressed = current;
        Q_EMIT pressedChanged();
    }
    ++m_pressTick;
    Q_EMIT pressTickChanged();
    return true;
}

void OnboardingModel::go(OnboardingStep step)
{
    setStep(step);
    setFocus(std::nullopt);
}

void OnboardingModel::goTo(int step)
{
    if (const std::optional<OnboardingStep> known = onboardingStep(step))
        go(*known);
}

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
    if (!self || !self->alive())
        co_return false;
    if (day->partner && !day->partner->name.isEmpty() && m_partnerName != day->partner->name) {
        m_partnerName = day->partner->name;
        Q_EMIT partnerNameChanged();
    }
    co_return true;
}

QCoro::Task<> OnboardingModel::continueFromHow()
{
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
    co_await checking;
    if (!self || !self->alive())
        co_return;
    setBusy(false);
    go(OnboardingStep::calendar);
}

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
        setCalendarResult(u"Nicht erlaubt. Ändere das in den Systemeinstellungen."_s, true);
        co_return;
    }
    setCalendarResult(u"Erlaubt"_s, false);
    QCoro::Task<bool> waiting = pause(calendarPause);
    if (!co_await waiting)
        co_return;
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
    m_finishing = true;
    sound(u"chime"_s);
    if (m_services.defaults)
        m_services.defaults->setValue(u"onboardingDone"_s, true);
    if (m_launchAtLogin != launchEnabledNow() && m_services.setLaunchAtLogin)
        m_services.setLaunchAtLogin(m_launchAtLogin);

    if (reduceMotionNow()) {
        if (m_onFinish)
            m_onFinish();
        return;
    }
    m_leaving = true;
    Q_EMIT leavingChanged();
    [](QPointer<OnboardingModel> self) -> QCoro::Task<> {
        QCoro::Task<bool> waiting = self->pause(leavePause);
        if (!co_await waiting)
            co_return;
        if (self->m_onFinish)
            self->m_onFinish();
    }(this);
}

void OnboardingModel::pressDefault()
{
    if (primaryDisabled() || !alive())
        return;
    switch (m_step) {
    case OnboardingStep::welcome:
        go(OnboardingStep::how);
        break;
    case OnboardingStep::how:
        continueFromHow();
        break;
    case OnboardingStep::login:
        login();
        break;
    case OnboardingStep::calendar:
        if (m_calendarDenied)
            openCalendarSettings();
        else
            requestCalendar();
        break;
    case OnboardingStep::done:
        finish();
        break;
    }
}

void OnboardingModel::presented()
{
    if (!m_playIntro || m_contentReady || m_introArmed)
        return;
    m_introArmed = true;
    [](QPointer<OnboardingModel> self) -> QCoro::Task<> {
        QCoro::Task<bool> waiting = self->pause(introDuration);
        if (!co_await waiting)
            co_return;
        self->setContentReady(true);
    }(this);
}

void OnboardingModel::drop() { m_dropped = true; }

} // namespace Morvane
