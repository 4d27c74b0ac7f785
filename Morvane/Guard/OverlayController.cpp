/*
 * Runs one showing of the overlay at a time, from the marker write in show to the callback at the
 * end of finishClose. Windows are disposable and rebuilt by buildWindows, while the single form
 * and its view are carried from one set of windows to the next until the showing ends. Closing has
 * two stages: close changes the state and starts the fade, and finishClose tears down when the
 * fade reports back. The keyboard grab is decided in takeKeyboard alone, from m_showing, m_locked,
 * m_idle and the form's window, so it must run after a change to them.
 */
#include "OverlayController.h"

#include "Morvane/Backend/APIClient.h"
#include "Morvane/Brand/Brand.h"
#include "Morvane/Guard/GuardLog.h"
#include "Morvane/Guard/OverlayFader.h"
#include "Morvane/Guard/OverlayWindow.h"
#include "Morvane/Guard/PresentationFlags.h"
#include "Morvane/Guard/SessionIdle.h"
#include "Morvane/GuardCore/GuardPolicy.h"
#include "Morvane/GuardCore/GuardWatchdog.h"

#include <QCursor>
#include <QEasingCurve>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

// The offscreen platform has no stacking order (and says so on every call).
void raise(QQuickWindow *window)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
}

} // namespace

// The later initialisers read m_parts because `parts` has been moved from by then; m_parts is
// declared first in the class, so it is ready. The body fills most empty members so that other
// methods can call them unchecked. The makers of the form, the pointer view and the watchdog may
// stay empty and are tested where they are used.
OverlayController::OverlayController(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_presentation(m_parts.presentation ? m_parts.presentation : &PresentationFlags::process())
    , m_push(m_parts.push)
    , m_pushLife(m_push ? m_push->primerObject() : nullptr)
{
    if (m_push)
        m_push->onShowsPrimingChanged(this, [this] { updatePriming(); });
    if (!m_parts.fader)
        m_parts.fader = std::make_unique<AnimatedFader>(m_parts.reduceMotion);
    if (!m_parts.screens)
        m_parts.screens = [] { return QGuiApplication::screens(); };
    if (!m_parts.pointer)
        m_parts.pointer = [] { return QCursor::pos(); };
    if (!m_parts.makeWindow) {
        m_parts.makeWindow = [](QScreen *screen) -> QQuickWindow * {
            return new OverlayWindow(screen, Brand::colors(Brand::ColorScheme::Light).bg);
        };
    }
    if (!m_parts.viewServices.reduceMotion)
        m_parts.viewServices.reduceMotion = m_parts.reduceMotion;
    if (!m_parts.idleTime)
        m_parts.idleTime = [] { return SessionIdle::idleTime(); };
    if (!m_parts.idleRelease)
        m_parts.idleRelease = [] { return SessionIdle::releaseAfter(SessionIdle::lockDelay()); };
    m_idlePoll = new QTimer(this);
    m_idlePoll->setInterval(idlePoll);
    // Only connected here; show starts the timer for each showing.
    connect(m_idlePoll, &QTimer::timeout, this, &OverlayController::checkIdle);

    // Screen changes, however many arrive in one turn of the event loop, make one rebuild.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
            // A screen added later needs its own geometry connection, or its resizes would go
            // unnoticed.
            followScreen(screen);
            scheduleScreenChange();
        });
        connect(app, &QGuiApplication::screenRemoved, this, &OverlayController::scheduleScreenChange);
        connect(app, &QGuiApplication::primaryScreenChanged, this, &OverlayController::scheduleScreenChange);
        for (QScreen *screen : QGuiApplication::screens())
            followScreen(screen);
    }
}

OverlayController::~OverlayController()
{
    // The primer going down with the form is no answer.
    m_push = nullptr;
    m_showsPriming = false;
    // Fades stop before their windows go. The form is deleted before the view, because it was
    // built around a pointer to it.
    m_parts.fader->stop();
    removeWindows();
    delete m_form.data();
    delete m_view.data();
}

void OverlayController::followScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &OverlayController::scheduleScreenChange);
}

void OverlayController::scheduleScreenChange()
{
    if (m_screenChangePending)
        return;
    m_screenChangePending = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before the rebuild, so a change that arrives during it schedules another. Of three
        // signals in one turn, the first sets the timer and the other two return above.
        m_screenChangePending = false;
        screenParametersChanged();
    });
}

void OverlayController::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    Q_EMIT isShowingChanged();
    // Runs after m_showing has changed, since the primer's visibility depends on it.
    updatePriming();
}

// --- The notification primer ---

void OverlayController::updatePriming()
{
    const bool shows = m_showing && push() && push()->showsPriming() && m_view
                       && m_view->phase() == GuardPlanView::Phase::form;
    if (m_showsPriming == shows)
        return;
    // Stored before the signal: a popup that closes in response calls primingClosed, which must
    // already find false here, or the close would count as the user's dismissal.
    m_showsPriming = shows;
    Q_EMIT showsPrimingChanged();
}

void OverlayController::allowNotifications()
{
    if (push())
        push()->allowNotifications();
}

void OverlayController::declinePriming()
{
    if (push())
        push()->dismissPriming();
}

void OverlayController::primingClosed()
{
    // A close that follows the flag (the overlay going down, the page changing) is no answer.
    if (m_showsPriming && push())
        push()->setShowsPriming(false);
}

bool OverlayController::formHasSheet() const
{
    if ((m_view && m_view->hasSheet()) || m_showsPriming)
        return true;
    // Every other popup the form shows as well ("Alle Todos", a confirmation): while open, a
    // popup lives in its window's overlay layer.
    const QQuickWindow *window = formWindow();
    const QQuickItem *root = window ? window->contentItem() : nullptr;
    if (!root)
        return false;
    for (const QQuickItem *layer : root->childItems()) {
        // Matched by class name because the layer's type is private to Qt Quick Controls.
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *popup : layer->childItems()) {
            if (popup->isVisible())
                return true;
        }
    }
    return false;
}

// --- Show ---

bool OverlayController::show(const GuardStatus &status, bool previewsExistingPlan)
{
    if (GuardPolicy::isRunningTests())
        return false;
    if (m_showing)
        return false;
    // The last check before any state changes, so a failed write leaves nothing to undo.
    if (!m_parts.marker.write(status.dayKey)) {
        qCCritical(lcGuard, "Guard not shown: the marker could not be written");
        return false;
    }
    // Also makes the finishClose of a fade still running stale. A show during that fade is
    // therefore allowed: it replaces the old form, view and windows itself.
    ++m_generation;
    setShowing(true);
    qCInfo(lcGuard, "Guard showing");

    // Before the view is built: a hang there is watched too.
    m_watchdog.reset(); // a leftover one stops
    if (m_parts.makeWatchdog) {
        m_watchdog = m_parts.makeWatchdog();
    } else {
        m_watchdog = std::make_unique<OverlayWatchdog>(OverlayWatchdog::Mode::endsProcess(
            m_parts.client ? OverlayWatchdog::Report::withoutToken(*m_parts.client) : OverlayWatchdog::Report()));
        // Called after m_showing, m_generation and m_watchdog are set, because the coroutine
        // checks all three and may get its answer without suspending.
        readReportToken(m_generation);
    }
    if (m_watchdog)
        m_watchdog->start();

    // The close callback belongs to this showing: a late call from an earlier one does nothing.
    QPointer<OverlayController> weak(this);
    const int showing = m_generation;
    GuardPlanView::Inputs inputs;
    inputs.model = m_parts.model;
    inputs.reminders = m_parts.reminders;
    inputs.client = m_parts.client;
    inputs.status = status;
    inputs.previewsExistingPlan = previewsExistingPlan;
    inputs.close = [weak, showing] {
        if (weak && weak->m_generation == showing)
            weak->close();
    };
    // Leftovers exist when this show interrupted a closing fade. The form goes first, as it refers
    // to the view.
    delete m_form.data();
    delete m_view.data();
    m_view = new GuardPlanView(std::move(inputs), m_parts.viewServices);
    connect(m_view, &GuardPlanView::phaseChanged, this, &OverlayController::updatePriming);
    m_form = m_parts.makeForm ? m_parts.makeForm(m_view) : makeDefaultForm(m_view);

    m_presentation->setGuardIsUp(true);
    m_presentation->setMode(PresentationFlags::Mode::guarded);

    // The last showing may have ended idle. m_locked is not reset, because setScreenLocked keeps
    // it current while nothing shows as well.
    m_idle = false;
    m_idlePoll->start();
    buildWindows(true);
    if (!m_form) {
        // Nothing to plan with: the guard fails open.
        qCCritical(lcGuard, "Guard closing: the planning screen could not be made");
        close();
        // Still true, because the overlay did go up: the marker is written, and the close just
        // started ends in finishClose, which clears it.
        return true;
    }
    m_view->start();
    return true;
}

// --- Windows ---

void OverlayController::place(QQuickItem *item, QQuickWindow *window)
{
    QQuickItem *content = window->contentItem();
    item->setParentItem(content);
    item->setPosition(QPointF(0, 0));
    // A window not shown yet may have an empty content item; with 0x0 content in a 1920x1080
    // window the item gets 1920x1080. The size is set once and not bound, so a changed screen
    // geometry needs a rebuild.
    item->setSize(content->size().isEmpty() ? QSizeF(window->size()) : content->size());
}

// Replaces all windows, for a first showing (animated) or a screen change (not animated). Needs
// m_form; without it the old windows go and none are made.
void OverlayController::buildWindows(bool animated)
{
    m_parts.fader->stop(); // the fades of what is rebuilt end here
    removeWindows();
    if (!m_form)
        return;

    const QList<QScreen *> screens = m_parts.screens();
    QScreen *primary = nullptr;
    const QPoint pointer = m_parts.pointer();
    // Picks the form's screen. With screens spanning x 0 to 1919 and 1920 to 3839, a pointer at x
    // 2000 selects the second. A pointer on none of them falls back to the primary screen, then to
    // the first in the list.
    for (QScreen *screen : screens) {
        if (screen->geometry().contains(pointer)) {
            primary = screen;
            break;
        }
    }
    // The list may come from a replaced `screens` function, so the primary screen counts only if
    // it is in there.
    if (!primary && screens.contains(QGuiApplication::primaryScreen()))
        primary = QGuiApplication::primaryScreen();
    if (!primary && !screens.isEmpty())
        primary = screens.constFirst();

    for (QScreen *screen : screens) {
        QQuickWindow *window = m_parts.makeWindow(screen);
        // Transparent only when a fade-in follows; a rebuild runs no fade, so it must start
        // opaque.
        window->contentItem()->setOpacity(animated ? 0.0 : 1.0);
        if (screen == primary) {
            place(m_form, window);
        } else if (QQuickItem *pointerView = m_parts.makeSecondary ? m_parts.makeSecondary(this) : makeDefaultSecondary()) {
            pointerView->setParent(window); // goes with its window
            place(pointerView, window);
        }
        // Appended even when no pointer view could be made, so that screen is still covered.
        m_windows.append(window);
    }

    for (QQuickWindow *window : std::as_const(m_windows)) {
        if (auto *overlay = qobject_cast<OverlayWindow *>(window))
            overlay->cover();
        else
            window->show();
        raise(window);
    }
    // Raised once more after all the others, so the form's window ends on top.
    QQuickWindow *key = formWindow() ? formWindow() : (m_windows.isEmpty() ? nullptr : m_windows.constFirst());
    if (key) {
        raise(key);
        key->requestActivate();
    }
    if (m_form && m_form->window())
        m_form->forceActiveFocus();
    // The windows are new and hold no grab yet, so it is decided afresh on every build.
    takeKeyboard();

    if (animated) {
        // Windows start one after another: the offsets are 0, 0.08 and 0.16 for the first three.
        for (qsizetype i = 0; i < m_windows.size(); ++i)
            m_parts.fader->fadeIn(m_windows.at(i), fadeInDuration, double(i) * fadeInStagger);
        if (!(m_parts.reduceMotion && m_parts.reduceMotion()) && m_form && m_form->window())
            scaleIn(m_form);
    }
    Q_EMIT windowsBuilt();
}

void OverlayController::removeWindows()
{
    if (m_form && m_form->parentItem())
        m_form->setParentItem(nullptr); // the form lives on for the next windows
    // The member is emptied before any window is hidden, so code that runs in response finds no
    // window on its way out.
    const QList<QQuickWindow *> windows = std::exchange(m_windows, {});
    for (QQuickWindow *window : windows) {
        if (auto *overlay = qobject_cast<OverlayWindow *>(window))
            overlay->releaseKeyboard();
        window->hide();
        // Deferred, because the call may come from one of these windows' own events. A pointer
        // view is its window's child and goes with it.
        window->deleteLater();
    }
}

void OverlayController::scaleIn(QQuickItem *item)
{
    item->setTransformOrigin(QQuickItem::Center);
    // Owned by the form, not by a window, so it survives a rebuild midway and ends with the form.
    auto *animation = new QPropertyAnimation(item, "scale", item);
    animation->setStartValue(0.97);
    animation->setEndValue(1.0);
    animation->setDuration(350);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.23, 1.0), QPointF(0.32, 1.0), QPointF(1, 1));
    animation->setEasingCurve(curve);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- Keyboard ---

void OverlayController::takeKeyboard()
{
    // Can be called at any time and repeatedly. Windows from a custom maker that are not
    // OverlayWindow are skipped.
    for (QQuickWindow *window : std::as_const(m_windows)) {
        auto *overlay = qobject_cast<OverlayWindow *>(window);
        if (!overlay)
            continue;
        if (window == formWindow() && m_showing && !m_locked && !m_idle)
            overlay->grabKeyboard();
        else
            overlay->releaseKeyboard();
    }
}

void OverlayController::setScreenLocked(bool locked)
{
    if (m_locked == locked)
        return;
    // Recorded even while nothing shows, so an overlay that goes up during a lock does not grab
    // the keyboard.
    m_locked = locked;
    if (m_showing)
        qCInfo(lcGuard, locked ? "Guard lets go of the keyboard for the screen lock" : "Guard takes the keyboard again after unlock");
    takeKeyboard();
}

void OverlayController::checkIdle()
{
    if (!m_showing) {
        m_idlePoll->stop();
        return;
    }
    const std::optional<std::chrono::milliseconds> idle = m_parts.idleTime();
    // No idle time counts as not idle. With a release at 60 s, 59 s keeps the grab and 60 s lets
    // it go; after input the time falls below the limit and the next poll takes it back.
    const bool idleNow = idle && *idle >= m_parts.idleRelease();
    // Only a change goes on, so the log and the grab are not touched at every poll.
    if (idleNow == m_idle)
        return;
    m_idle = idleNow;
    qCInfo(lcGuard, idleNow ? "Guard lets go of the keyboard while the session is idle"
                            : "Guard takes the keyboard again after input");
    takeKeyboard();
}

// --- Close ---

// The watchdog's report needs the token, which the keyring gives when it answers; the
// watchdog runs meanwhile, and a report before the answer goes out without (none is sent).
QCoro::Task<> OverlayController::readReportToken(int showing)
{
    if (!m_parts.client)
        co_return;
    QPointer<OverlayController> self(this);
    const std::shared_ptr<TokenStore> store = m_parts.client->tokenStore();
    const std::optional<QString> token = co_await store->token();
    // The controller is tested first, since the rest is read through it. The generation check
    // keeps a late answer from reaching the watchdog of a newer showing.
    if (!self || !self->m_showing || self->m_generation != showing || !self->m_watchdog)
        co_return;
    self->m_watchdog->setReportToken(token);
}

void OverlayController::close()
{
    if (!m_showing)
        return;
    setShowing(false);
    // Makes the view's close callback stale and gives this fade its own number. If a showing
    // numbered 5 closes as 6 and a new show takes 7, finishClose(6) returns without touching the
    // new overlay.
    const int closing = ++m_generation;
    m_idlePoll->stop();
    takeKeyboard(); // let go at once
    // Ends fade-ins still running; it has to precede fadeOut, or it would stop that one too.
    m_parts.fader->stop();
    QPointer<OverlayController> weak(this);
    m_parts.fader->fadeOut(m_windows, fadeOutDuration, [weak, closing] {
        if (weak)
            weak->finishClose(closing);
    });
}

void OverlayController::finishClose(int generation)
{
    if (generation != m_generation)
        return; // a show or another close came in between
    removeWindows();
    delete m_form.data();
    if (m_view)
        m_view->deleteLater(); // its close may be on the stack
    // Cleared at once, so planView gives null although the object lives until the event loop gets
    // to it.
    m_view = nullptr;
    m_presentation->setGuardIsUp(false);
    m_presentation->setMode(m_presentation->modeAfterGuard());
    // Kept until here, so the fade-out is watched as well. The marker likewise stays until the
    // windows are gone.
    m_watchdog.reset();
    m_parts.marker.clear();
    // Last, when all state is down, so the callback may call show again. The test covers an empty
    // function passed to setOnClosed.
    if (m_onClosed)
        m_onClosed();
}

// --- Moving the form, screen changes ---

void OverlayController::secondaryClicked(QQuickItem *view)
{
    if (view)
        moveForm(view->window());
}

// Swaps the contents of two windows without rebuilding either. With the form in A and the pointer
// view in B, a click on B puts the view in A and the form in B.
void OverlayController::moveForm(QQuickWindow *window)
{
    QQuickWindow *former = formWindow();
    if (!m_showing || !window || !former || window == former || !m_windows.contains(window))
        return;
    if (formHasSheet())
        return;
    // The clicked window's pointer view goes to the former form window; the form comes here.
    const QList<QQuickItem *> clicked = window->contentItem()->childItems();
    // The clicked window's children were listed before the form moves in, so the form is not among
    // those sent to the former window.
    m_form->setParentItem(nullptr);
    for (QQuickItem *pointerView : clicked)
        place(pointerView, former);
    // Ownership follows the visual move, so a pointer view is deleted with the window it now sits
    // in.
    for (QQuickItem *pointerView : clicked)
        pointerView->setParent(former);
    place(m_form, window);
    raise(window);
    window->requestActivate();
    m_form->forceActiveFocus();
    takeKeyboard();
}

void OverlayController::screenParametersChanged()
{
    if (!m_showing)
        return;
    // An open popup belongs to the layer of a window the rebuild would remove, so the overlay
    // closes instead.
    if (formHasSheet()) {
        qCInfo(lcGuard, "Guard closing: screen change while the form has a sheet open");
        close();
        return;
    }
    buildWindows(false);
}

// --- The views ---

QQmlEngine *OverlayController::engine()
{
    // Made on first use and shared by the form and the pointer views; with custom makers for both
    // it is never created.
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
    }
    return m_engine.get();
}

QQuickItem *OverlayController::makeDefaultForm(GuardPlanView *view)
{
    QQmlComponent component(engine(), QUrl(u"qrc:/qt/qml/Morvane/Guard/GuardPlanScreen.qml"_s));
    QObject *created = component.createWithInitialProperties(
        {{u"view"_s, QVariant::fromValue(view)}, {u"controller"_s, QVariant::fromValue(this)}});
    // Covers both a failed creation and a root object that is no item; deleting a null pointer
    // does nothing.
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        qCCritical(lcGuard).noquote() << "The planning screen could not be made:" << component.errorString();
        delete created;
        return nullptr;
    }
    // Keeps the QML garbage collector away from the item, which the controller deletes itself
    // through m_form.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQuickItem *OverlayController::makeDefaultSecondary()
{
    QQmlComponent component(engine(), QUrl(u"qrc:/qt/qml/Morvane/Guard/OverlaySecondaryView.qml"_s));
    // Reduce Motion is read once, at creation, so a change shows in the pointer views made by the
    // next build.
    QObject *created = component.createWithInitialProperties(
        {{u"controller"_s, QVariant::fromValue(static_cast<QObject *>(this))},
         {u"reduceMotion"_s, bool(m_parts.reduceMotion && m_parts.reduceMotion())}});
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        qCCritical(lcGuard).noquote() << "The pointer view could not be made:" << component.errorString();
        delete created;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

} // namespace Morvane
