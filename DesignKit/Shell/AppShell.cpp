/*
 * Holds the shell's sidebar and full-screen state and keeps the sidebar width in the shared
 * settings. A width travels one way: drags and resets go through writeWidth into the store, and
 * readWidth brings the stored value back, announces it and reconsiders the collapse. The caller's
 * collapsed flag and the shown state are kept apart, so running out of room hides the sidebar
 * without touching the flag. Layout code gets the clamped width, while m_storedWidth keeps what
 * the setting held.
 */
#include "DesignKit/Shell/AppShell.h"

#include "DesignKit/Shell/AppShellMetrics.h"
#include "DesignKit/Shell/ShellSettings.h"

#include <cmath>
#include <limits>

namespace DesignKit {

namespace {

// A stored number; a text that reads as one (INI files keep numbers as text); NaN for anything else.
double asWidth(const QVariant &stored)
{
    // A setting that was never written counts as the default width, unlike an unreadable one,
    // which becomes NaN below.
    if (!stored.isValid() || stored.isNull())
        return DKAppShellMetrics::defaultSidebarWidth;
    const int type = stored.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return stored.toDouble();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        bool ok = false;
        const double value = stored.toString().trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

DKAppShellState::DKAppShellState(QObject *parent)
    : DKAppShellState(nullptr, parent)
{
}

DKAppShellState::DKAppShellState(DKSidebarPreview *preview, QObject *parent)
    : QObject(parent)
    , m_preview(preview ? preview : new DKSidebarPreview(this))
    , m_storedWidth(DKAppShellMetrics::defaultSidebarWidth)
{
    // A preview passed in without a parent is adopted and dies with this object; one that has a
    // parent stays with its owner.
    if (!m_preview->parent())
        m_preview->setParent(this);
    connect(&DKShellSettings::shared(), &DKShellSettings::valueChanged, this, [this](const QString &key) {
        // The key is built when the signal arrives, so the connection keeps working after
        // setStorageKey.
        if (key == widthKey())
            readWidth();
    });
    readWidth();
}

DKAppShellState::~DKAppShellState() = default;

void DKAppShellState::setStorageKey(const QString &key)
{
    if (m_storageKey == key)
        return;
    m_storageKey = key;
    Q_EMIT storageKeyChanged();
    readWidth();
}

void DKAppShellState::setSidebarCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    Q_EMIT sidebarCollapsedChanged();
    // The minimum follows the caller's flag, not the shown state, so it is announced here and not
    // in updateCollapsed.
    Q_EMIT minimumWindowWidthChanged();
    updateCollapsed();
}

void DKAppShellState::setAvailableWidth(double width)
{
    // No width yet (the item before its first layout): nothing to collapse for, or the sidebar
    // would slide back in at every start.
    if (width <= 0)
        width = std::numeric_limits<double>::infinity();
    // Infinity equals itself, so repeated widths of zero or less are dropped here as unchanged.
    if (m_availableWidth == width || std::isnan(width))
        return;
    m_availableWidth = width;
    Q_EMIT availableWidthChanged();
    updateCollapsed();
}

void DKAppShellState::updateCollapsed()
{
    // With a 280 sidebar and the panel's 480, a width of 759 collapses and 760 does not. An
    // infinite width never collapses.
    const bool collapsed = m_collapsed || DKAppShellMetrics::collapsesForWidth(m_availableWidth, sidebarWidth());
    if (collapsed == m_shownCollapsed)
        return;
    m_shownCollapsed = collapsed;
    m_preview->setSidebarCollapsed(collapsed);
    Q_EMIT collapsedChanged();
    Q_EMIT contextChanged();
}

void DKAppShellState::setFullScreen(bool fullScreen)
{
    if (m_fullScreen == fullScreen)
        return;
    m_fullScreen = fullScreen;
    Q_EMIT fullScreenChanged();
    Q_EMIT contextChanged();
}

double DKAppShellState::sidebarWidth() const
{
    return DKAppShellMetrics::clampedSidebarWidth(m_storedWidth);
}

double DKAppShellState::minimumWindowWidth() const
{
    return DKAppShellMetrics::minimumWindowWidth(m_collapsed, sidebarWidth());
}

DKShellContext DKAppShellState::context() const
{
    DKShellContext context;
    context.sidebarCollapsed = m_shownCollapsed;
    context.fullScreen = m_fullScreen;
    context.shell = const_cast<DKAppShellState *>(this);
    return context;
}

void DKAppShellState::toggleSidebar()
{
    Q_EMIT toggleRequested();
}

void DKAppShellState::resizeDragChanged(double translation)
{
    if (!std::isfinite(translation))
        return;
    const bool starting = !m_widthAtDragStart;
    // The start stays put for the whole drag, so going back past it lands where the pointer is.
    if (starting)
        m_widthAtDragStart = sidebarWidth();
    // The translation counts from the start of the drag: from 280, +100 gives 320 by clamping, and
    // moving back to +20 gives 300.
    writeWidth(DKAppShellMetrics::draggedSidebarWidth(*m_widthAtDragStart, translation));
    if (starting)
        Q_EMIT resizingChanged();
}

void DKAppShellState::resizeDragEnded()
{
    if (!m_widthAtDragStart)
        return;
    m_widthAtDragStart.reset();
    Q_EMIT resizingChanged();
}

void DKAppShellState::resetWidth()
{
    writeWidth(DKAppShellMetrics::defaultSidebarWidth);
}

void DKAppShellState::readWidth()
{
    const double stored = asWidth(DKShellSettings::shared().value(widthKey()));
    // NaN never equals itself; two unreadable settings are the same.
    if (stored == m_storedWidth || (std::isnan(stored) && std::isnan(m_storedWidth)))
        return;
    // Taken before the new value is stored, since the clamped result may stay the same: going from
    // 350 to 400 changes the stored width, but both clamp to 320.
    const double before = minimumWindowWidth();
    m_storedWidth = stored;
    Q_EMIT widthChanged();
    if (minimumWindowWidth() != before)
        Q_EMIT minimumWindowWidthChanged();
    updateCollapsed();
}

void DKAppShellState::writeWidth(double width)
{
    // If the store announces this write at once, the connection has already run readWidth, and the
    // call below finds nothing new.
    DKShellSettings::shared().setValue(widthKey(), width);
    // A store that does not announce its own writes is read back here.
    readWidth();
}

} // namespace DesignKit
