/*
 * Relays changes in the session's today, update-prompt and push objects to QML, and decides when a
 * pending release may be offered. setSession() does the wiring; each input of the offer gate leads
 * to gateInputsChanged(), which compares the gate and pending state with the last key. A changed
 * key cancels the running wait and starts runOfferTask(), which after the delay lets
 * presentPendingUpdate() move the release into m_offeredUpdate.
 */
#include "MainTabState.h"

#include "Morvane/App/Root/AppSession.h"
#include "Morvane/Brand/Brand.h"
#include "Platform/Cancellation.h"

using namespace Qt::StringLiterals;

namespace Morvane {

MainTabState::MainTabState(QObject *parent)
    : QObject(parent)
    , m_sleep(&Platform::sleep)
{
}

MainTabState::~MainTabState()
{
    // The waiting coroutine holds its own reference to the token, so it can still read it after
    // this object is gone.
    if (m_offerCancel)
        m_offerCancel->cancel();
}

void MainTabState::setSession(AppSession *session)
{
    if (session == m_session)
        return;
    // Naming this as the receiver also drops the todayChanged lambda, whose context is this.
    // Otherwise a replaced session would keep driving this state.
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
        disconnect(m_session->todayModel(), nullptr, this, nullptr);
        disconnect(m_session->updatePrompt(), nullptr, this, nullptr);
        disconnect(m_session->push(), nullptr, this, nullptr);
    }
    m_session = session;
    if (m_session) {
        connect(m_session, &AppSession::selectedTabChanged, this, &MainTabState::barTitleChanged);
        TodayModel *today = m_session->todayModel();
        connect(today, &TodayModel::todayChanged, this, [this] {
            const QString slot = paletteSlot();
            // A day can change without its slot changing, so QML is told only of a real switch,
            // such as "a" to "b".
            if (slot != m_paletteSlot) {
                m_paletteSlot = slot;
                Q_EMIT paletteSlotChanged();
            }
        });
        connect(today, &TodayModel::dayDoneMomentChanged, this, &MainTabState::celebrationChanged);
        connect(today, &TodayModel::dayDoneMomentChanged, this, &MainTabState::gateInputsChanged);
        connect(m_session->updatePrompt(), &AppUpdatePrompt::startFlowFinishedChanged, this,
                &MainTabState::gateInputsChanged);
        connect(m_session->updatePrompt(), &AppUpdatePrompt::pendingChanged, this, &MainTabState::gateInputsChanged);
        connect(m_session->push(), &PushCoordinator::showsPrimingChanged, this, &MainTabState::gateInputsChanged);
        connect(m_session->push(), &PushCoordinator::showsPrimingChanged, this, &MainTabState::showsPrimingChanged);
        m_paletteSlot = paletteSlot();
    }
    Q_EMIT sessionChanged();
    Q_EMIT barTitleChanged();
    Q_EMIT paletteSlotChanged();
    Q_EMIT celebrationChanged();
    Q_EMIT showsPrimingChanged();
    // The view is shown: the offer task starts for the key as it is now.
    m_offerKeyGate = !updateOfferGate();
    // The key now holds the opposite of the real gate, so the comparison in there finds a change:
    // with the gate closed, false meets true, and a new generation replaces a wait left from the
    // previous session.
    gateInputsChanged();
}

bool MainTabState::showsPriming() const { return m_session && m_session->push()->showsPriming(); }

void MainTabState::allowNotifications()
{
    if (m_session)
        m_session->push()->allowNotifications();
}

void MainTabState::declinePriming()
{
    if (m_session)
        m_session->push()->dismissPriming();
}

void MainTabState::primingClosed()
{
    if (m_session)
        m_session->push()->setShowsPriming(false);
}

QString MainTabState::barTitle() const
{
    return m_session ? title(m_session->selectedTab()) : title(AppTab::heute);
}

QString MainTabState::paletteSlot() const
{
    if (m_session) {
        const auto &today = m_session->todayModel()->today();
        if (today && today->me.slot == PlayerSlot::b)
            return u"b"_s;
    }
    return u"a"_s;
}

QVariant MainTabState::celebration() const
{
    // Shown only once the launch reveal has finished, which it always has.
    return m_session ? m_session->todayModel()->dayDoneMomentValue() : QVariant();
}

bool MainTabState::updateOfferGate() const
{
    if (!m_session)
        return false;
    const bool launchRevealFinished = true;
    return launchRevealFinished && m_session->updatePrompt()->startFlowFinished()
        && !m_session->todayModel()->dayDoneMoment().has_value() && !m_session->push()->showsPriming();
}

DesignKit::DKShellPalette MainTabState::shellPalette()
{
    const Brand::ShellPalette &light = Brand::colors(Brand::ColorScheme::Light).shellPalette;
    const Brand::ShellPalette &dark = Brand::colors(Brand::ColorScheme::Dark).shellPalette;
    using C = DesignKit::DKDynamicColor;
    // The arguments share one type, so two swapped by mistake would still compile. Within each
    // pair, light comes first.
    return DesignKit::DKShellPalette(
        C(light.surfaceMuted, dark.surfaceMuted), C(light.surfaceElevated, dark.surfaceElevated),
        C(light.surfaceInset, dark.surfaceInset), C(light.surfaceField, dark.surfaceField),
        C(light.borderDefault, dark.borderDefault), C(light.borderControl, dark.borderControl),
        C(light.borderControlRest, dark.borderControlRest),
        C(light.buttonGhostFillHoverOnMuted, dark.buttonGhostFillHoverOnMuted), C(light.textPrimary, dark.textPrimary),
        C(light.textSecondary, dark.textSecondary), C(light.textMuted, dark.textMuted),
        C(light.textAccentDisplay, dark.textAccentDisplay));
}

void MainTabState::continueCelebration()
{
    if (m_session)
        m_session->todayModel()->clearDayDoneMoment();
}

void MainTabState::dismissUpdate()
{
    // An invalid QVariant means no sheet, which lets a later presentPendingUpdate() pass its own
    // check.
    setOfferedUpdate({});
}

void MainTabState::setOfferedUpdate(const QVariant &release)
{
    if (release == m_offeredUpdate)
        return;
    m_offeredUpdate = release;
    Q_EMIT offeredUpdateChanged();
}

void MainTabState::presentPendingUpdate()
{
    // This also covers a missing session, for which the gate is closed, so m_session can be used
    // below.
    if (!updateOfferGate())
        return;
    if (m_offeredUpdate.isValid() && !m_offeredUpdate.isNull())
        return; // a sheet is up
    // Taken only after both checks, so that a release which cannot be shown yet stays pending.
    const QVariant taken = m_session->updatePrompt()->takePending();
    if (taken.isValid() && !taken.isNull())
        setOfferedUpdate(taken);
}

// The offer task is keyed by (gate open, a release pending): a change of either starts it anew.
void MainTabState::gateInputsChanged()
{
    const bool gate = updateOfferGate();
    if (gate != m_gate) {
        m_gate = gate;
        Q_EMIT updateOfferGateChanged();
    }
    const bool pending = m_session && m_session->updatePrompt()->hasPending();
    // From (closed, pending) to (open, pending) the wait starts; a further signal that leaves both
    // values alone returns here, so the delay already running is not stretched.
    if (gate == m_offerKeyGate && pending == m_offerKeyPending)
        return;
    m_offerKeyGate = gate;
    m_offerKeyPending = pending;
    if (m_offerCancel)
        m_offerCancel->cancel();
    m_offerCancel = std::make_shared<Platform::CancelToken>();
    // Runs at once up to its first wait and reads the key and m_offerCancel, so both must be set
    // before. The task goes on after its handle is dropped.
    runOfferTask(++m_offerGeneration);
}

QCoro::Task<> MainTabState::runOfferTask(quint64 generation)
{
    if (!m_offerKeyGate || !m_offerKeyPending)
        co_return;
    QPointer<MainTabState> self(this);
    std::shared_ptr<Platform::CancelToken> cancel = m_offerCancel;
    QCoro::Task<> waiting = m_sleep(offerDelay, cancel);
    co_await waiting;
    // self comes first, since no member may be read once the object is deleted. If the gate opens,
    // then closes 200 ms into the wait, the generation has moved from 1 to 2 and the first task
    // leaves without offering.
    if (!self || cancel->isCancelled() || self->m_offerGeneration != generation)
        co_return;
    presentPendingUpdate();
}

} // namespace Morvane
