#pragma once

// The onboarding window and its controller. One controller per process: the delegate opens it at
// the welcome page on a first run and at the sign-in page for a signed-out user. While the window
// is up, the keyboard goes through the controller's filter on that window into the model; Ctrl+W
// and the window manager's close both close through the controller. `onboardingIsUp` is set while
// the window is up; the guard overlay stays above it. Main thread only.

#include "Morvane/App/Root/OnboardingHost.h"
#include "Morvane/Onboarding/OnboardingModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>

class QKeyEvent;
class QQmlEngine;
class QScreen;

namespace Morvane {

class PresentationFlags;

// A frameless window over a whole screen that hands the window manager's close to its owner.
class OnboardingQuickWindow : public QQuickWindow
{
    Q_OBJECT

public:
    explicit OnboardingQuickWindow(QScreen *screen);

    std::function<void()> closeHandler;

protected:
    bool event(QEvent *event) override;
};

// What the onboarding controller works with; the defaults are the desktop's.
struct OnboardingControllerParts
{
    // Handed to every model (reduce motion, settings, launch at login, calendar, sounds …).
    OnboardingModel::Services services;
    PresentationFlags *presentation = nullptr;          // PresentationFlags::process()
    std::function<QScreen *()> screen;                  // the primary screen, else the first
    std::function<QQuickWindow *(QScreen *)> makeWindow; // an OnboardingQuickWindow
    // Puts the root view over `model` into the window; the default loads OnboardingView.
    std::function<void(QQuickWindow *, OnboardingModel *)> buildContent;
    // Fades; the defaults show and hide at once.
    std::function<void(QQuickWindow *, double)> fadeIn;
    std::function<void(QQuickWindow *, double, std::function<void()>)> fadeOut;
    std::function<void()> activate;
};

class OnboardingController final : public QObject, public OnboardingHost
{
    Q_OBJECT

public:
    using Parts = OnboardingControllerParts;

    explicit OnboardingController(Parts parts = {}, QObject *parent = nullptr);
    ~OnboardingController() override;

    // OnboardingHost
    bool isUpOrOpening() const override { return m_window || m_opening; }
    void setClient(APIClient *client) override { m_api = client; }
    void setOnClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    void setOnFinished(std::function<void()> onFinished) override { m_onFinished = std::move(onFinished); }
    void open(OnboardingStep step, bool loggedOut) override;

    // Ends the flow: the model's end.
    void finish();
    // Closes the window without ending the flow; nothing when none is up.
    void close(double fadeSeconds);
    // The key rules; whether the key was used.
    bool handleKey(const QKeyEvent *event, const QObject *window);

    QQuickWindow *window() const { return m_window; }
    OnboardingModel *model() const { return m_model; }
    bool isOpening() const { return m_opening; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> openAfterCheck(OnboardingModel *model);
    void present(OnboardingModel *model);
    void bringForward();
    void cancel();
    bool reduceMotion() const;
    void buildDefaultContent(QQuickWindow *window, OnboardingModel *model);

    Parts m_parts;
    PresentationFlags *m_presentation;
    QPointer<APIClient> m_api;
    std::function<void()> m_onClose;
    std::function<void()> m_onFinished;
    QPointer<QQuickWindow> m_window;
    QPointer<OnboardingModel> m_model;
    bool m_opening = false;
    bool m_finished = false;
    std::unique_ptr<QQmlEngine> m_engine;
};

} // namespace Morvane
