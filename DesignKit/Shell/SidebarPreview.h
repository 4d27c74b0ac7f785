#pragma once

// The collapsed sidebar's floating preview: it opens after the pointer rests within 8 of the window's
// leading edge for 0.15 s, stays while the pointer is on that strip or on the preview, and closes 0.2 s
// after the pointer left both. Escape, a click in the preview and expanding the sidebar close it at once.
// The two waits run on the boot-time clock, injected for tests.

#include "DesignKit/Shell/AppShellMetrics.h"
#include "DesignKit/Controls/DeadlineTimer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace Platform {
class Clock;
}

namespace DesignKit {

class DKSidebarPreview : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed WRITE setSidebarCollapsed NOTIFY sidebarCollapsedChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool pointerInPreview READ pointerInPreview NOTIFY pointerInPreviewChanged)

public:
    static constexpr std::chrono::milliseconds dwell{DKAppShellMetrics::previewDwellMs};
    static constexpr std::chrono::milliseconds grace{DKAppShellMetrics::previewGraceMs};

    // The system's boot-time clock.
    explicit DKSidebarPreview(QObject *parent = nullptr);
    DKSidebarPreview(Platform::Clock &clock, std::unique_ptr<DKDeadlineTimer> dwellTimer,
                     std::unique_ptr<DKDeadlineTimer> graceTimer, QObject *parent = nullptr);
    ~DKSidebarPreview() override;

    bool sidebarCollapsed() const { return m_collapsed; }
    // Expanding resets the preview.
    void setSidebarCollapsed(bool collapsed);
    bool isVisible() const { return m_visible; }
    bool pointerInPreview() const { return m_pointerInPreview; }
    bool dwellPending() const { return m_dwellDeadline.has_value(); }
    bool gracePending() const { return m_graceDeadline.has_value(); }

    // The pointer moved: whether it is now within the leading edge strip (false when it left the window).
    Q_INVOKABLE void pointerReport(bool nearEdge);
    Q_INVOKABLE void pointerEnteredPreview();
    Q_INVOKABLE void pointerLeftPreview();
    // Escape, a click in the preview, the sidebar expanded.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void sidebarCollapsedChanged();
    void visibleChanged();
    void pointerInPreviewChanged();

private:
    void startHideTimer();
    void cancelDwell();
    void cancelGrace();
    void onDwellReached();
    void onGraceReached();
    void setVisible(bool visible);
    void setPointerInPreview(bool inside);

    Platform::Clock &m_clock;
    std::unique_ptr<DKDeadlineTimer> m_dwellTimer;
    std::unique_ptr<DKDeadlineTimer> m_graceTimer;
    std::optional<std::chrono::milliseconds> m_dwellDeadline;
    std::optional<std::chrono::milliseconds> m_graceDeadline;
    bool m_collapsed = false;
    bool m_visible = false;
    bool m_pointerInPreview = false;
};

} // namespace DesignKit
