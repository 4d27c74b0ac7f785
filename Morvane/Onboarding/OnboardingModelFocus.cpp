// The keyboard of the onboarding's pages: which controls take the focus, in which order, and
// what Return and Space press.

#include "OnboardingModel.h"

namespace Morvane {

bool OnboardingModel::primaryDisabled() const
{
    if (m_busy)
        return true;
    return m_step == OnboardingStep::login && (m_username.isEmpty() || m_password.isEmpty());
}

// The list follows the current state: the login page gives Name, Password while a field is empty,
// and Primary joins once both are filled. A busy welcome page gives an empty list.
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
    // Without this, taking the first or last entry of an empty list would be invalid.
    if (order.isEmpty())
        return;
    const std::optional<Focus> current = currentFocus();
    if (!current) {
        setFocus(forward ? order.constFirst() : order.constLast());
        return;
    }
    const qsizetype n = order.size();
    const qsizetype i = order.indexOf(*current);
    // Wraps at both ends. Adding n before subtracting keeps the index from going negative: with
    // three controls, back from 0 is (0 + 3 - 1) % 3 = 2.
    setFocus(order.at(forward ? (i + 1) % n : (i + n - 1) % n));
}

// Runs no action itself; it only publishes which control was pressed.
bool OnboardingModel::pressFocused()
{
    const std::optional<Focus> current = currentFocus();
    if (!current || *current == Name || *current == Password)
        return false;
    if (m_pressed != current) {
        m_pressed = current;
        Q_EMIT pressedChanged();
    }
    // The tick grows on every press, so pressing the same button twice is still noticed although
    // pressed keeps its value.
    ++m_pressTick;
    Q_EMIT pressTickChanged();
    return true;
}

void OnboardingModel::pressDefault()
{
    // Return can arrive while the button is disabled, so the test is repeated here for all pages.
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

} // namespace Morvane
