/*
 * Passes the model's press tick on as `pressed` only when the tick comes while this control is
 * active and is the one the model names.
 */
#include "Morvane/Onboarding/FocusPress.h"

namespace Morvane {

void FocusPress::setModel(OnboardingModel *model)
{
    if (m_model == model)
        return;
    // The old model may live on; without this its ticks would still arrive here.
    disconnect(m_tick);
    m_model = model;
    if (model)
        m_tick = connect(model, &OnboardingModel::pressTickChanged, this, &FocusPress::onPressTick);
    Q_EMIT modelChanged();
}

void FocusPress::setControl(OnboardingModel::Focus control)
{
    if (m_control == control)
        return;
    m_control = control;
    Q_EMIT controlChanged();
}

void FocusPress::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT activeChanged();
}

void FocusPress::onPressTick()
{
    if (m_active && m_model && m_model->pressed() == m_control)
        Q_EMIT pressed();
}

} // namespace Morvane
