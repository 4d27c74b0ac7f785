#pragma once

#include "Morvane/Onboarding/OnboardingModel.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Morvane {

// One control's share of the keyboard presses of the onboarding: `pressed` comes for each press
// (Return or Space) that the model gives to `control`, and only while the control is `active`
// (shown, enabled, not disabled). A click is the control's own affair.
class FocusPress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Morvane::OnboardingModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(Morvane::OnboardingModel::Focus control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using QObject::QObject;

    OnboardingModel *model() const { return m_model; }
    void setModel(OnboardingModel *model);
    OnboardingModel::Focus control() const { return m_control; }
    void setControl(OnboardingModel::Focus control);
    bool active() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void pressed();
    void modelChanged();
    void controlChanged();
    void activeChanged();

private:
    void onPressTick();

    QPointer<OnboardingModel> m_model;
    QMetaObject::Connection m_tick;
    OnboardingModel::Focus m_control = OnboardingModel::Primary;
    bool m_active = true;
};

} // namespace Morvane
