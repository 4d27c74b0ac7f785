/*
 * Computes the window shell's measures, list navigation, labels and glyph locations without
 * keeping state of its own. A dragged width ends in clampedSidebarWidth, and bar insets build on
 * windowButtonsRoom. The panel-list variants share one walk over a list of selectable flags.
 * Functions meant for QML wrap those using optionals and return an empty string or -1 where there
 * is no value.
 */
#include "DesignKit/Shell/AppShellMetrics.h"

#include "DesignKit/Foundation/Bundle.h"

#include <QKeySequence>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The window shell's warnings (a broken setting, a value of the wrong kind from QML).
Q_LOGGING_CATEGORY(lcShell, "designkit.shell", QtWarningMsg)

namespace DesignKit {

qreal DKAppShellMetrics::clampedSidebarWidth(qreal width)
{
    // NaN passes every comparison below untouched and would reach the layout; infinity is no width either.
    if (!std::isfinite(width))
        return defaultSidebarWidth;
    if (width <= sidebarMinimumWidth)
        return sidebarMinimumWidth;
    if (width > sidebarMaximumWidth)
        return sidebarMaximumWidth;
    return width;
}

qreal DKAppShellMetrics::draggedSidebarWidth(qreal widthAtDragStart, qreal translation)
{
    // Dragging 100 to the right from 280 gives 380, which clamps to 320.
    return clampedSidebarWidth(widthAtDragStart + translation);
}

qreal DKAppShellMetrics::windowButtonsRoom(int count)
{
    if (count <= 0)
        return 0;
    // Gaps lie only between buttons, hence count - 1. Three buttons take 12 + 72 + 12 + 8 = 104.
    return windowButtonsEdgeInset + count * windowButtonSize + (count - 1) * windowButtonSpacing + 8;
}

qreal DKAppShellMetrics::barLeadingInset(bool isAreaBar, bool sidebarCollapsed, bool fullScreen, int leftButtons)
{
    // With the sidebar shown, or in full screen, the bar needs no room for window buttons on this
    // side and keeps the plain padding.
    if (!isAreaBar || !sidebarCollapsed || fullScreen)
        return contentPadding;
    // With no buttons the room is 0, so the padding acts as the lower limit; a single button
    // already needs 44.
    return std::max(contentPadding, windowButtonsRoom(leftButtons));
}

qreal DKAppShellMetrics::barTrailingInset(bool isAreaBar, bool fullScreen, int rightButtons)
{
    if (!isAreaBar || fullScreen)
        return contentPadding;
    return std::max(contentPadding, windowButtonsRoom(rightButtons));
}

qreal DKAppShellMetrics::barTopInset(bool isAreaBar, bool sidebarCollapsed)
{
    return isAreaBar ? areaBarTopInset(sidebarCollapsed) : 0;
}

std::optional<QString> DKAppShellMetrics::sidebarCountText(std::optional<qint64> count)
{
    if (!count || *count < 1)
        return std::nullopt;
    return QString::number(*count);
}

QString DKAppShellMetrics::countText(const QVariant &count)
{
    if (!count.isValid() || count.isNull())
        return {};
    bool ok = false;
    const double value = count.toDouble(&ok);
    // Only whole numbers are counts; anything else shows nothing.
    if (!ok || !std::isfinite(value) || value != std::floor(value) || std::abs(value) > 9.0e15)
        return {};
    return sidebarCountText(qint64(value)).value_or(QString());
}

std::optional<int> DKAppShellMetrics::panelListTarget(std::optional<int> current, const QList<bool> &selectable,
                                                      int step)
{
    const int count = int(selectable.size());
    // Found before current is looked at: it tells whether there is a target at all and serves as
    // the entry point when current is absent or out of range.
    int first = -1;
    for (int i = 0; i < count; ++i) {
        if (selectable[i]) {
            first = i;
            break;
        }
    }
    if (first < 0)
        return std::nullopt;
    if (!current || *current < 0 || *current >= count)
        return first;
    if (step == 0)
        return current;
    // Only the sign of the step counts. With rows yes, no, yes and current 0, a step of 5 skips
    // row 1 and lands on row 2.
    const int direction = step > 0 ? 1 : -1;
    for (int i = *current + direction; i >= 0 && i < count; i += direction) {
        if (selectable[i])
            return i;
    }
    // No selectable row lies further that way, so the selection stays where it is.
    return current;
}

std::optional<int> DKAppShellMetrics::panelListTarget(std::optional<int> current, int count, int step)
{
    // A negative count is treated as an empty list, which yields no target.
    return panelListTarget(current, QList<bool>(count > 0 ? count : 0, true), step);
}

int DKAppShellMetrics::panelListTargetIndex(int current, const QList<bool> &selectable, int step)
{
    // Negative indexes become an absent current, so the walk starts at the first selectable row.
    const std::optional<int> from = current >= 0 ? std::optional<int>(current) : std::nullopt;
    return panelListTarget(from, selectable, step).value_or(-1);
}

DKAppShellMetrics::DoubleClickAction DKAppShellMetrics::doubleClickAction(const std::optional<QString> &systemSetting)
{
    // An absent setting compares unequal to both strings and falls through to Zoom.
    if (systemSetting == u"minimize"_s)
        return Minimize;
    if (systemSetting == u"none"_s)
        return None;
    return Zoom;
}

QString DKAppShellMetrics::sidebarToggleLabel(bool sidebarCollapsed)
{
    return sidebarCollapsed ? u"Seitenleiste einblenden"_s : u"Seitenleiste ausblenden"_s;
}

QString DKAppShellMetrics::sidebarToggleToolTip(bool sidebarCollapsed)
{
    return sidebarToggleLabel(sidebarCollapsed) + u" ("_s + shortcutText(sidebarToggleShortcutValue()) + u')';
}

QString DKAppShellMetrics::maximizeWindowLabel(bool maximized)
{
    return maximized ? u"Wiederherstellen"_s : u"Maximieren"_s;
}

QUrl DKAppShellMetrics::windowButtonGlyph(const QString &button, bool maximized)
{
    const std::optional<ResourceBundle> &kit = bundle();
    // Unknown names are rejected before the lookup, so a caller cannot reach other icons through
    // this function.
    if (!kit || (button != u"close" && button != u"minimize" && button != u"maximize"))
        return {};
    // The maximised state matters for the maximize button alone; the other names pass through
    // unchanged.
    const QString name = button == u"maximize" && maximized ? u"restore"_s : button;
    const std::optional<QString> path = kit->path(u"window-"_s + name, u"svg"_s, u"Icons"_s);
    if (!path)
        return {};
    // A path beginning with a colon is a Qt resource, and ":/x" must become "qrc:/x" to work as a
    // URL.
    return path->startsWith(u':') ? QUrl(u"qrc"_s + *path) : QUrl::fromLocalFile(*path);
}

QString DKAppShellMetrics::searchToolTip()
{
    return searchLabel() + u" ("_s + shortcutText(searchShortcutValue()) + u')';
}

QString DKAppShellMetrics::shortcutText(const QString &sequence)
{
    // Qt names the keys in English unless translations are loaded; the tooltips are German.
    QString text = QKeySequence(sequence, QKeySequence::PortableText).toString(QKeySequence::PortableText);
    // Each part is translated by itself, so "Ctrl+Meta+S" becomes "Strg+Super+S". A plus key
    // survives too: "Ctrl++" splits into "Ctrl" and two empty parts, which join to "Strg++".
    const QStringList parts = text.split(u'+');
    QStringList named;
    for (const QString &part : parts) {
        if (part == u"Ctrl")
            named.append(u"Strg"_s);
        else if (part == u"Meta")
            named.append(u"Super"_s);
        else if (part == u"Shift")
            named.append(u"Umschalt"_s);
        else
            named.append(part);
    }
    return named.join(u'+');
}

} // namespace DesignKit
