#pragma once

// Puts the guard up and takes it down. `show` writes the crash marker, starts the watchdog and
// covers every screen with an overlay window: the planning screen on the screen under the
// pointer, the pointer view ("Dein Pack wartet auf dem anderen Bildschirm.") on the others. It
// follows screen changes (several in one turn of the event loop make one rebuild), moves the
// form to another screen when that screen is clicked (the same item, so nothing typed is lost),
// and when the planning view asks to close, fades everything out, clears the marker and calls
// `onClosed`. The form's window holds the keyboard on X11, except while the screen locks and
// while the session is idle (so that a screen locker can lock).
//
// While the session's notification primer is due and the planning page shows, the primer is a
// popup of the form's window as well: under the guard nothing else of the application can be
// seen. Like the planning view's sheets, it keeps the form where it is.
//
// Every show and every close bumps `generation`; a close, a fade or a close callback that
// belongs to an earlier showing does nothing to a newer one. Main thread only; it lives as long
// as the delegate.

#include <QtQml/qqmlregistration.h>
#include "Morvane/Guard/GuardPlanView.h"
#include "Morvane/Guard/NotificationPrimer.h"
#include "Morvane/Guard/OverlayFader.h"
#include "Morvane/GuardCore/GuardMarker.h"
#include "Morvane/GuardCore/GuardStatus.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>

#include <functional>
#include <memory>

class QQmlEngine;
class QScreen;

namespace Morvane {

class APIClient;
class PlanReminders;
class PresentationFlags;
class TodayModel;

class OverlayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the one overlay.")
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY isShowingChanged)
    // The notification primer is shown over the planning page.
    Q_PROPERTY(bool showsPriming READ showsPriming NOTIFY showsPrimingChanged)

public:
    // What the controller works with. Empty members are the application's own; the session's
    // pieces must outlive it.
    struct Parts
    {
        TodayModel *model = nullptr;
        PlanReminders *reminders = nullptr;
        APIClient *client = nullptr; // also the watchdog's reporter
        NotificationPrimer *push = nullptr; // the notification primer's flag and answers; none: no primer
        GuardMarker marker;
        PresentationFlags *presentation = nullptr; // PresentationFlags::process()
        // One window per screen; an OverlayWindow in the brand's background colour.
        std::function<QQuickWindow *(QScreen *)> makeWindow;
        // The planning screen for a view (GuardPlanScreen.qml), and the pointer view of the other
        // screens (OverlaySecondaryView.qml), whose click calls `secondaryClicked`.
        std::function<QQuickItem *(GuardPlanView *)> makeForm;
        std::function<QQuickItem *(OverlayController *)> makeSecondary;
        std::function<QList<QScreen *>()> screens;   // QGuiApplication::screens()
        std::function<QPoint()> pointer;             // QCursor::pos()
        // Default: one that reports through `client` and ends the process, started before the
        // view is built; the report's token is handed to it once the keyring answers.
        std::function<std::unique_ptr<OverlayWatchdog>()> makeWatchdog;
        std::unique_ptr<OverlayFader> fader;         // animated, Reduce Motion from `reduceMotion`
        std::function<bool()> reduceMotion;          // off
        GuardPlanView::Services viewServices;        // handed to each planning view
        // The session's idle time (SessionIdle::idleTime; none: never idle) and the idle time at
        // which the form's window lets go of the keyboard for a screen locker (at 60 s, or
        // before the session's lock delay), asked once a second while up.
        std::function<std::optional<std::chrono::milliseconds>()> idleTime;
        std::function<std::chrono::milliseconds()> idleRelease;
    };

    explicit OverlayController(Parts parts, QObject *parent = nullptr);
    ~OverlayController() override;

    // True when the overlay went up: not under tests, not while showing, and only when the
    // marker was written.
    bool show(const GuardStatus &status, bool previewsExistingPlan = false);
    // Starts taking the overlay down; nothing unless showing.
    void close();
    bool isShowing() const { return m_showing; }
    int generation() const { return m_generation; }
    // Called once the overlay is fully down.
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

    // The screen lock asks for the keyboard (logind's Lock, the screen saver turning on): the
    // grab is let go, and taken again on unlock.
    void setScreenLocked(bool locked);
    // The session has been idle past `idleRelease`: the grab is let go, so that an X locker can
    // lock; the next input takes it again while the overlay is up.
    bool isIdle() const { return m_idle; }
    static constexpr std::chrono::milliseconds idlePoll = std::chrono::seconds(1);

    // A click on a pointer view: the form moves to that view's window.
    Q_INVOKABLE void secondaryClicked(QQuickItem *view);
    // The form moves to `window`, unless not showing, the window is no overlay window or holds
    // the form already, or the form has a sheet open.
    void moveForm(QQuickWindow *window);
    // Rebuilds the windows for the current screens, or closes when the form has a sheet open.
    void screenParametersChanged();

    // Up, on the planning page, and the session's primer is due.
    bool showsPriming() const { return m_showsPriming; }
    // The primer's answers: "Benachrichtigungen erlauben" and "Nicht jetzt" go to the
    // coordinator; a close while the primer is still due is the user's dismissal.
    Q_INVOKABLE void allowNotifications();
    Q_INVOKABLE void declinePriming();
    Q_INVOKABLE void primingClosed();

    // --- State, for the delegate and tests ---
    const QList<QQuickWindow *> &windows() const { return m_windows; }
    QQuickItem *formItem() const { return m_form; }
    GuardPlanView *planView() const { return m_view; }
    QQuickWindow *formWindow() const { return m_form ? m_form->window() : nullptr; }
    OverlayWatchdog *watchdog() const { return m_watchdog.get(); }

    static constexpr double fadeInDuration = 0.45;
    static constexpr double fadeInStagger = 0.08;
    static constexpr double fadeOutDuration = 0.25;

Q_SIGNALS:
    void isShowingChanged();
    void showsPrimingChanged();
    // The windows were (re)built; tests follow it.
    void windowsBuilt();

private:
    QCoro::Task<> readReportToken(int showing);
    void buildWindows(bool animated);
    void removeWindows();
    void finishClose(int generation);
    void scaleIn(QQuickItem *item);
    void scheduleScreenChange();
    void followScreen(QScreen *screen);
    void place(QQuickItem *item, QQuickWindow *window);
    void takeKeyboard();
    void checkIdle();
    void setShowing(bool showing);
    void updatePriming();
    // A sheet of the planning view, the primer or any other popup hangs on the form.
    bool formHasSheet() const;
    QQuickItem *makeDefaultForm(GuardPlanView *view);
    QQuickItem *makeDefaultSecondary();
    QQmlEngine *engine();

    Parts m_parts;
    PresentationFlags *m_presentation;
    QList<QQuickWindow *> m_windows;
    QPointer<GuardPlanView> m_view;
    QPointer<QQuickItem> m_form;
    std::unique_ptr<OverlayWatchdog> m_watchdog;
    std::unique_ptr<QQmlEngine> m_engine;
    // The primer while it lives.
    NotificationPrimer *push() const { return m_pushLife ? m_push : nullptr; }
    NotificationPrimer *m_push;
    QPointer<QObject> m_pushLife;
    bool m_showing = false;
    bool m_showsPriming = false;
    int m_generation = 0;
    bool m_screenChangePending = false;
    bool m_locked = false;
    bool m_idle = false;
    QTimer *m_idlePoll = nullptr;
    std::function<void()> m_onClosed = [] {};
};

} // namespace Morvane
