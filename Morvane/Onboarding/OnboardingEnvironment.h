/*
 * Gives QML objects attached properties for the onboarding values, built on the DesignKit
 * environment. The accessors hold no state of their own: they read, write or reset through the key
 * of their value. News of a change comes back through environmentValueChanged, which emits the
 * property's notify signal.
 */
#pragma once

// The values the onboarding root view hands down to every view inside it:
//   OnboardingEnvironment.metrics       the content size and its scale (1440 by 900 elsewhere)
//   OnboardingEnvironment.contentReady  page content may appear (true elsewhere)
//   OnboardingEnvironment.focusModel    the window's model for keyboard focus (null elsewhere)

#include "DesignKit/Foundation/Environment.h"
#include "Morvane/Onboarding/OnboardingMetrics.h"
#include "Morvane/Onboarding/OnboardingModel.h"

#include <QtQml/qqmlregistration.h>

namespace Morvane {

// QML cannot create this type, only use it attached to an object. Assigning undefined to one of
// the properties calls its RESET function.
class OnboardingEnvironment : public DesignKit::EnvironmentAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached")
    QML_ATTACHED(Morvane::OnboardingEnvironment)
    Q_PROPERTY(Morvane::OnboardingMetrics metrics READ metrics WRITE setMetrics RESET resetMetrics NOTIFY metricsChanged)
    Q_PROPERTY(bool contentReady READ contentReady WRITE setContentReady RESET resetContentReady NOTIFY
                   contentReadyChanged)
    Q_PROPERTY(Morvane::OnboardingModel *focusModel READ focusModel WRITE setFocusModel RESET resetFocusModel NOTIFY
                   focusModelChanged)

public:
    // A further value needs a key here, its accessors and a branch in environmentValueChanged;
    // without that branch, bindings to it would not update.
    static const DesignKit::EnvironmentKey<OnboardingMetrics> &metricsKey();
    static const DesignKit::EnvironmentKey<bool> &contentReadyKey();
    static const DesignKit::EnvironmentKey<OnboardingModel *> &focusModelKey();

    using EnvironmentAttached::EnvironmentAttached;
    // The QML engine calls this when an object first uses the attached type, and keeps the result
    // for later uses on that object.
    static OnboardingEnvironment *qmlAttachedProperties(QObject *object) { return new OnboardingEnvironment(object); }

    OnboardingMetrics metrics() const { return read(metricsKey()); }
    void setMetrics(const OnboardingMetrics &metrics) { write(metricsKey(), metrics); }
    void resetMetrics() { reset(metricsKey()); }
    bool contentReady() const { return read(contentReadyKey()); }
    void setContentReady(bool ready) { write(contentReadyKey(), ready); }
    void resetContentReady() { reset(contentReadyKey()); }
    OnboardingModel *focusModel() const { return read(focusModelKey()); }
    void setFocusModel(OnboardingModel *model) { write(focusModelKey(), model); }
    void resetFocusModel() { reset(focusModelKey()); }

Q_SIGNALS:
    // The setters above do not emit these themselves; environmentValueChanged does.
    void metricsChanged();
    void contentReadyChanged();
    void focusModelChanged();

protected:
    void environmentValueChanged(int key) override;
};

} // namespace Morvane
