/*
 * Carries one onboarding flow from open() to close(). open() makes a model and either presents it
 * at once or first waits for a check of the stored sign-in; present() then builds the window
 * around it, sets the presentation state and shows it. Keys come in through an event filter, and
 * the model's end arrives in finish(), which closes the window and reports the end. m_window and
 * m_model are set together in present() and cleared together in close(), before the fade, so they
 * stand for the flow that is up and not for a window still fading out.
 */
#include "OnboardingController.h"

#include "Morvane/Brand/Brand.h"
#include "Morvane/Guard/PresentationFlags.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace Morvane {

namespace {

Q_LOGGING_CATEGORY(lcOnboarding, "onboarding", QtInfoMsg)

constexpr double cancelFade = 0.25;

bool offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

} // namespace

// --- The window ---

OnboardingQuickWindow::OnboardingQuickWindow(QScreen *screen)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setTitle(u"Morvane"_s);
    setColor(Brand::colors(Brand::ColorScheme::Light).playerB);
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
}

bool OnboardingQuickWindow::event(QEvent *event)
{
    // The window manager's close goes through the controller, which fades the window out.
    if (event->type() == QEvent::Close) {
        // Ignored, so the platform does not close the window itself; returning true keeps the base
        // class from handling it too. close() empties the handler, so a second request during the
        // fade does nothing.
        event->ignore();
        if (closeHandler)
            closeHandler();
        return true;
    }
    return QQuickWindow::event(event);
}

// --- The controller ---

OnboardingController::OnboardingController(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_presentation(m_parts.presentation ? m_parts.presentation : &PresentationFlags::process())
{
    // These three parts get the desktop's defaults when left empty and are called untested later.
    // The fades and activate get none here and are tested at each use. With no screen at all the
    // default gives null, which present() handles.
    if (!m_parts.screen) {
        m_parts.screen = [] {
            if (QScreen *primary = QGuiApplication::primaryScreen())
                return primary;
            const QList<QScreen *> all = QGuiApplication::screens();
            return all.isEmpty() ? static_cast<QScreen *>(nullptr) : all.constFirst();
        };
    }
    if (!m_parts.makeWindow)
        m_parts.makeWindow = [](QScreen *screen) -> QQuickWindow * { return new OnboardingQuickWindow(screen); };
    if (!m_parts.buildContent) {
        m_parts.buildContent = [this](QQuickWindow *window, OnboardingModel *model) {
            buildDefaultContent(window, model);
        };
    }
}

// The window goes before the model because its view reads from the model. A window that is already
// fading out is no longer in m_window and is left to the fade's completion. The close and finish
// callbacks are not called from here.
OnboardingController::~OnboardingController()
{
    if (m_model)
        m_model->drop();
    if (m_window) {
        if (m_presentation->onboardingIsUp())
            m_presentation->setOnboardingIsUp(false);
        delete m_window.data();
    }
    delete m_model.data();
}

bool OnboardingController::reduceMotion() const
{
    return m_parts.services.reduceMotion && m_parts.services.reduceMotion();
}

void OnboardingController::bringForward()
{
    if (m_parts.activate)
        m_parts.activate();
    if (m_window) {
        if (!offscreen() && !m_presentation->guardIsUp())
            m_window->raise();
        m_window->requestActivate();
    }
}

void OnboardingController::open(OnboardingStep step, bool loggedOut)
{
    // A request while a flow is up or opening only brings it forward; its step and loggedOut are
    // dropped.
    if (m_window || m_opening) {
        bringForward();
        return;
    }
    auto *model = new OnboardingModel(step, loggedOut, m_parts.services);
    model->setApi(m_api);
    // For example, open(calendar, false) and open(login, true) present at once, while open(login,
    // false) goes through the check.
    if (step != OnboardingStep::login || loggedOut) {
        present(model);
        return;
    }
    // The sign-in page of a first run: a valid stored sign-in goes on to the calendar page.
    m_opening = true;
    // The task starts at once and can end before this call returns. m_opening is therefore set
    // first; set afterwards, it could stay true and block later requests.
    openAfterCheck(model);
}

QCoro::Task<> OnboardingController::openAfterCheck(OnboardingModel *model)
{
    QPointer<OnboardingController> self(this);
    QPointer<OnboardingModel> kept(model);
    QCoro::Task<bool> checking = model->checkSession();
    const bool signedIn = co_await checking;
    // Until present() takes it, the model belongs to this coroutine: no member points to it, so it
    // has to be deleted here when the controller is gone.
    if (!self) {
        delete kept.data();
        co_return;
    }
    // Cleared before the model is tested, so that a vanished model does not leave the controller
    // opening for ever.
    m_opening = false;
    if (!kept)
        co_return;
    if (signedIn)
        kept->go(OnboardingStep::calendar);
    present(kept);
}

// Takes over the model, which has no parent, so each early return has to delete it.
void OnboardingController::present(OnboardingModel *model)
{
    if (m_window) {
        delete model;
        bringForward();
        return;
    }
    QScreen *screen = m_parts.screen();
    if (!screen) {
        // Nothing to show on: nothing is up, so nothing holds the guard checks back.
        qCWarning(lcOnboarding, "The onboarding window has no screen to open on");
        delete model;
        return;
    }
    QQuickWindow *window = m_parts.makeWindow(screen);
    if (!window) {
        delete model;
        return;
    }
    if (auto *own = qobject_cast<OnboardingQuickWindow *>(window)) {
        QPointer<OnboardingController> weak(this);
        own->closeHandler = [weak] {
            if (weak)
                weak->close(cancelFade);
        };
    }
    m_parts.buildContent(window, model);
    m_window = window;
    m_model = model;
    QPointer<OnboardingController> weak(this);
    model->setOnFinish([weak] {
        if (weak)
            weak->finish();
    });
    window->installEventFilter(this);
    qCInfo(lcOnboarding, "The onboarding window opens at page %d", int(model->step()));
    connect(model, &OnboardingModel::stepChanged, this, [model] {
        qCInfo(lcOnboarding, "The onboarding shows page %d", int(model->step()));
    });

    // Set before the window is shown, so it is not visible while the flag is still down.
    m_presentation->setOnboardingIsUp(true);
    m_presentation->setMode(m_presentation->modeForOnboarding(true));

    if (m_parts.activate)
        m_parts.activate();
    window->setGeometry(screen->geometry());
    window->show();
    if (m_presentation->guardIsUp()) {
        if (!offscreen())
            window->lower(); // the overlay stays above
    } else {
        if (!offscreen())
            window->raise();
        window->requestActivate();
    }
    if (m_parts.fadeIn)
        m_parts.fadeIn(window, reduceMotion() ? 0.15 : 0.3);
    model->presented();
}

bool OnboardingController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == m_window)
        return handleKey(static_cast<QKeyEvent *>(event), watched);
    return QObject::eventFilter(watched, event);
}

bool OnboardingController::handleKey(const QKeyEvent *event, const QObject *window)
{
    if (!m_model || m_model->handingOver())
        return false;
    if (window != m_window.data())
        return false;
    // The standard close (Ctrl+W) at every page and in both modes.
    const bool ctrlW = event->key() == Qt::Key_W && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    // Stands before the modifier test below, which would let Ctrl+W through as a Ctrl combination.
    // The keypad bit is masked out of the comparison; Ctrl+Shift+W does not equal Ctrl alone, so
    // ctrlW is false for it.
    if (ctrlW || event->matches(QKeySequence::Close)) {
        close(cancelFade);
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return m_model->pressFocused();
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab; both give
        // moveFocus(false), and a plain Tab gives moveFocus(true).
        m_model->moveFocus(!(event->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        m_model->moveFocus(false);
        return true;
    case Qt::Key_Escape:
        if (m_model->step() == OnboardingStep::calendar) {
            m_model->go(OnboardingStep::done);
            return true;
        }
        // Not a key rule: the window's cancel, which closes only in the signed-out mode.
        cancel();
        return false;
    default:
        return false;
    }
}

void OnboardingController::cancel()
{
    if (m_model && m_model->loggedOut())
        close(cancelFade);
}

void OnboardingController::finish()
{
    if (!m_window || !m_model || m_finished)
        return;
    // Set before close(), which would otherwise see a leaving model and call finish() again.
    // close() resets it to false for the next flow.
    m_finished = true;
    m_model->setHandingOver(true);
    close(reduceMotion() ? 0.2 : 0.3);
    // Runs after m_onClose, which close() has called, and does not wait for the fade to end.
    if (m_onFinished)
        m_onFinished();
}

void OnboardingController::close(double fadeSeconds)
{
    if (!m_window)
        return;
    // The end has begun (its answers are stored): a close now finishes it rather than leave the
    // user without a main window.
    if (m_model && m_model->leaving() && !m_finished) {
        // finish() calls close() again, this time with m_finished set and with its own duration in
        // place of fadeSeconds.
        finish();
        return;
    }
    QPointer<QQuickWindow> window = m_window;
    QPointer<OnboardingModel> model = m_model;
    // Cleared before the fade and the callbacks: a second close() returns at the top, and an
    // open() during the fade builds a new window.
    m_window = nullptr;
    m_model = nullptr;
    m_finished = false;
    window->removeEventFilter(this);
    if (auto *own = qobject_cast<OnboardingQuickWindow *>(window.data()))
        own->closeHandler = nullptr;
    if (model)
        model->drop();

    m_presentation->setOnboardingIsUp(false);
    m_presentation->setMode(m_presentation->modeForOnboarding(false));

    // The window and its model go once the fade has ended.
    auto done = [window, model] {
        if (window) {
            window->hide();
            window->deleteLater();
        }
        if (model)
            model->deleteLater();
    };
    // With reduced motion the duration passed in is replaced: a cancel's 0.25 seconds becomes
    // 0.15. Without a fade function the window is hidden at once.
    if (m_parts.fadeOut)
        m_parts.fadeOut(window, reduceMotion() ? 0.15 : fadeSeconds, done);
    else
        done();
    if (m_onClose)
        m_onClose();
}

void OnboardingController::buildDefaultContent(QQuickWindow *window, OnboardingModel *model)
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
    }
    QQmlComponent component(m_engine.get(), QUrl(u"qrc:/qt/qml/Morvane/Onboarding/OnboardingView.qml"_s));
    QObject *created = component.createWithInitialProperties(
        {{u"model"_s, QVariant::fromValue(model)}, {u"reduceMotion"_s, reduceMotion()}});
    auto *item = qobject_cast<QQuickItem *>(created);
    if (!item) {
        qCCritical(lcOnboarding).noquote() << "The onboarding view could not be made:" << component.errorString();
        delete created;
        return;
    }
    // The QML garbage collector must leave the view alone, since the window deletes it as its
    // QObject parent. setParentItem() sets the separate visual parent, without which the view
    // would not be drawn.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(window);
    item->setParentItem(window->contentItem());
    const auto fill = [window, item] { item->setSize(window->contentItem()->size()); };
    connect(window->contentItem(), &QQuickItem::widthChanged, item, fill);
    connect(window->contentItem(), &QQuickItem::heightChanged, item, fill);
    // The two signals report later changes only, so the present size is applied once here.
    fill();
}

} // namespace Morvane
