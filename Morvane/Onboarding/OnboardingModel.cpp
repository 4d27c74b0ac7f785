/*
 * Keeps the state that the onboarding's pages bind to and reports changes to it through signals.
 * The setters here return early on an equal value, so a view writing back what it just read raises
 * no further signal. Step, busy flag and credentials are changed through updatingPrimary, because
 * the primary button's disabled state is computed from these four and has no field of its own. The
 * flow's coroutines wait through pause, and its false result means that the model must not be
 * touched any more.
 */
#include "OnboardingModel.h"

#include "Platform/Waits.h"

#include <QCoroSignal>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// An empty optional becomes a variant holding nullptr, which QML sees as null; a default-made
// QVariant would arrive there as undefined.
QVariant optionalText(const std::optional<QString> &text) { return text ? QVariant(*text) : QVariant::fromValue(nullptr); }

} // namespace

QString OnboardingModel::deviceName() { return u"Mac"_s; }

// Only a start at welcome hides the content and plays the intro; a start at any later page shows
// its content at once, and presented then has nothing to wait for.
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

// Compares the derived state around the change. On the login page with a name typed, a password
// going from empty to "a" emits once, and from "a" to "ab" not at all.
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
    // Null needs its own test because 0 is a real control, Name. The accepted range is 0 to 4, so
    // 5 or a text that is no number clears the focus.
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
    // Clearing stays silent. As login clears the error before each attempt, the same message is
    // announced again when a second attempt fails alike.
    if (m_error)
        Q_EMIT announce(*m_error);
}

void OnboardingModel::setCalendarResult(std::optional<QString> result, bool denied)
{
    const bool deniedChanged = m_calendarDenied != denied;
    const bool resultChanged = m_calendarResult != result;
    // Both fields are stored before either signal, so a handler of one already reads the matching
    // value of the other.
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
    // The model can be deleted during the wait, so after the co_await only this guarded pointer
    // may be read, and it is tested before alive().
    QPointer<OnboardingModel> self(this);
    if (m_services.waits) {
        Platform::WaitHandle wait = m_services.waits->start(delay, Platform::Wait::Clock::monotonic);
        co_await qCoro(wait.get(), &Platform::Wait::fired);
    }
    co_return self && self->alive();
}

void OnboardingModel::go(OnboardingStep step)
{
    setStep(step);
    // Runs even when setStep returned early, so going to the current page still clears the focus.
    setFocus(std::nullopt);
}

void OnboardingModel::goTo(int step)
{
    if (const std::optional<OnboardingStep> known = onboardingStep(step))
        go(*known);
}

// Cancels nothing: running coroutines go on to their next alive() check and stop there. The flag
// is not set back, so a dropped model stays dropped.
void OnboardingModel::drop() { m_dropped = true; }

} // namespace Morvane
