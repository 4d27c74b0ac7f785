/*
 * Decides when the preview shows, from pointer reports and two deadline timers. Resting on the
 * edge strip starts the dwell wait, whose end shows the preview; leaving the strip or the preview
 * starts the grace wait, whose end hides it. A set deadline is what marks a wait as pending, and
 * the timers merely wake the object to check it against the clock. Expanding the sidebar cancels
 * both waits and hides the preview.
 */
#include "DesignKit/Shell/SidebarPreview.h"

#include "Platform/Clock.h"

namespace DesignKit {

DKSidebarPreview::DKSidebarPreview(QObject *parent)
    : DKSidebarPreview(Platform::Clock::system(), std::make_unique<DKBootDeadlineTimer>(),
                       std::make_unique<DKBootDeadlineTimer>(), parent)
{
}

DKSidebarPreview::DKSidebarPreview(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> dwellTimer,
                                   std::unique_ptr<DKDeadlineTimer> graceTimer, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_dwellTimer(std::move(dwellTimer))
    , m_graceTimer(std::move(graceTimer))
{
    connect(m_dwellTimer.get(), &DKDeadlineTimer::reached, this, &DKSidebarPreview::onDwellReached);
    connect(m_graceTimer.get(), &DKDeadlineTimer::reached, this, &DKSidebarPreview::onGraceReached);
}

DKSidebarPreview::~DKSidebarPreview() = default;

void DKSidebarPreview::setSidebarCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT sidebarCollapsedChanged();
    if (!collapsed)
        reset();
}

void DKSidebarPreview::pointerReport(bool nearEdge)
{
    if (!m_collapsed)
        return;
    if (nearEdge) {
        cancelGrace();
        // Further reports from the strip do not push the deadline back: with a dwell of 150 ms, a
        // first report at 1000 fixes it at 1150, even if another comes at 1100.
        if (m_visible || m_dwellDeadline)
            return;
        m_dwellDeadline = m_clock.boot() + dwell;
        m_dwellTimer->arm(*m_dwellDeadline);
        return;
    }
    cancelDwell();
    // Moving off the strip onto the preview must not start the hide wait.
    if (m_visible && !m_pointerInPreview)
        startHideTimer();
}

void DKSidebarPreview::pointerEnteredPreview()
{
    setPointerInPreview(true);
    cancelGrace();
}

void DKSidebarPreview::pointerLeftPreview()
{
    setPointerInPreview(false);
    startHideTimer();
}

void DKSidebarPreview::reset()
{
    cancelDwell();
    cancelGrace();
    // A flag left set would keep pointerReport() from starting the hide wait the next time the
    // preview is open.
    setPointerInPreview(false);
    setVisible(false);
}

void DKSidebarPreview::startHideTimer()
{
    // A wait already running keeps its first deadline, so repeated reports away from the strip
    // cannot delay the hiding.
    if (m_graceDeadline)
        return;
    m_graceDeadline = m_clock.boot() + grace;
    m_graceTimer->arm(*m_graceDeadline);
}

void DKSidebarPreview::cancelDwell()
{
    if (!m_dwellDeadline)
        return;
    m_dwellDeadline.reset();
    m_dwellTimer->disarm();
}

void DKSidebarPreview::cancelGrace()
{
    if (!m_graceDeadline)
        return;
    m_graceDeadline.reset();
    m_graceTimer->disarm();
}

void DKSidebarPreview::onDwellReached()
{
    // A wake-up for a wait that was cancelled, or one that came early, changes nothing.
    if (!m_dwellDeadline)
        return;
    // Woken at 1140 for a deadline of 1150, it arms the timer again for the same deadline instead
    // of starting a new wait.
    if (m_clock.boot() < *m_dwellDeadline) {
        m_dwellTimer->arm(*m_dwellDeadline);
        return;
    }
    m_dwellDeadline.reset();
    // The preview shows only while the sidebar is collapsed.
    if (m_collapsed)
        setVisible(true);
}

void DKSidebarPreview::onGraceReached()
{
    // Returning to the strip or the preview clears the deadline, so a late wake-up leaves the
    // preview open.
    if (!m_graceDeadline)
        return;
    if (m_clock.boot() < *m_graceDeadline) {
        m_graceTimer->arm(*m_graceDeadline);
        return;
    }
    m_graceDeadline.reset();
    setVisible(false);
}

void DKSidebarPreview::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}

void DKSidebarPreview::setPointerInPreview(bool inside)
{
    if (m_pointerInPreview == inside)
        return;
    m_pointerInPreview = inside;
    Q_EMIT pointerInPreviewChanged();
}

} // namespace DesignKit
