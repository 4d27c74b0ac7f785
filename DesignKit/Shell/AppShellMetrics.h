#pragma once

// The window shell's fixed measures and small pure rules: sidebar widths, bar insets, the window's
// minimum size, the sidebar's count text, the keyboard walk of the panel list and the title bar's
// double-click action. Everything here is free of drawing.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace DesignKit {

// QML: DKAppShellMetrics.barHeight, DKAppShellMetrics.clampedSidebarWidth(w), DKAppShellMetrics.Zoom …
class DKAppShellMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal panelInset READ panelInsetValue CONSTANT)
    Q_PROPERTY(qreal contentPadding READ contentPaddingValue CONSTANT)
    Q_PROPERTY(qreal barHeight READ barHeightValue CONSTANT)
    Q_PROPERTY(qreal toggleInset READ toggleInsetValue CONSTANT)
    Q_PROPERTY(qreal sidebarMinimumWidth READ sidebarMinimumWidthValue CONSTANT)
    Q_PROPERTY(qreal sidebarMaximumWidth READ sidebarMaximumWidthValue CONSTANT)
    Q_PROPERTY(qreal defaultSidebarWidth READ defaultSidebarWidthValue CONSTANT)
    Q_PROPERTY(qreal columnHeaderHeight READ columnHeaderHeightValue CONSTANT)
    Q_PROPERTY(qreal panelMinimumWidth READ panelMinimumWidthValue CONSTANT)
    Q_PROPERTY(qreal windowMinimumHeight READ windowMinimumHeightValue CONSTANT)
    Q_PROPERTY(qreal previewEdgeWidth READ previewEdgeWidthValue CONSTANT)
    Q_PROPERTY(qreal previewInset READ previewInsetValue CONSTANT)
    Q_PROPERTY(qreal titleStripHeight READ titleStripHeightValue CONSTANT)
    Q_PROPERTY(qreal windowButtonSize READ windowButtonSizeValue CONSTANT)
    Q_PROPERTY(qreal windowButtonSpacing READ windowButtonSpacingValue CONSTANT)
    Q_PROPERTY(qreal windowButtonsEdgeInset READ windowButtonsEdgeInsetValue CONSTANT)
    Q_PROPERTY(QString sidebarToggleShortcut READ sidebarToggleShortcutValue CONSTANT)
    Q_PROPERTY(QString searchShortcut READ searchShortcutValue CONSTANT)

public:
    enum DoubleClickAction { Zoom, Minimize, None };
    Q_ENUM(DoubleClickAction)

    // Points.
    static constexpr qreal panelInset = 8;
    static constexpr qreal contentPadding = 16;
    static constexpr qreal barHeight = 48;
    static constexpr qreal toggleInset = 10;
    static constexpr qreal sidebarMinimumWidth = 200;
    static constexpr qreal sidebarMaximumWidth = 320;
    static constexpr qreal defaultSidebarWidth = 280;
    static constexpr qreal columnHeaderHeight = 48;
    static constexpr qreal panelMinimumWidth = 480;
    static constexpr qreal windowMinimumHeight = 360;
    static constexpr qreal previewEdgeWidth = 8;
    static constexpr int previewDwellMs = 150;
    static constexpr int previewGraceMs = 200;
    static constexpr qreal previewInset = 8;
    // The strip along the window's top edge in which the window buttons sit, centred 32 below the top.
    static constexpr qreal titleStripHeight = 56;

    using QObject::QObject;

    // 200...320; a width that is not a finite number (a broken setting) gives the default 280.
    Q_INVOKABLE static qreal clampedSidebarWidth(qreal width);
    // A resize drag: the width at the drag's start moved by the drag's horizontal translation, clamped.
    Q_INVOKABLE static qreal draggedSidebarWidth(qreal widthAtDragStart, qreal translation);
    // The window buttons: 24-point circles, 6 apart, the outer one 12 from the window's edge, centred 32
    // below its top.
    static constexpr qreal windowButtonSize = 24;
    static constexpr qreal windowButtonSpacing = 6;
    static constexpr qreal windowButtonsEdgeInset = 12;
    // The room `count` window buttons take at a window edge, with 8 to what follows them; 0 for none.
    Q_INVOKABLE static qreal windowButtonsRoom(int count);
    Q_INVOKABLE static qreal areaBarTopInset(bool sidebarCollapsed) { return sidebarCollapsed ? 8 : 0; }
    // Insets of a bar row: an area bar leaves room for the window buttons on its left while the sidebar is
    // collapsed (`leftButtons` of them sit there) and for those on the right always; a column header and a
    // full-screen window never do.
    Q_INVOKABLE static qreal barLeadingInset(bool isAreaBar, bool sidebarCollapsed, bool fullScreen, int leftButtons);
    Q_INVOKABLE static qreal barTrailingInset(bool isAreaBar, bool fullScreen, int rightButtons);
    Q_INVOKABLE static qreal barTopInset(bool isAreaBar, bool sidebarCollapsed);
    // The width is taken as given (callers pass the clamped width).
    Q_INVOKABLE static qreal minimumWindowWidth(bool sidebarCollapsed, qreal sidebarWidth)
    {
        return sidebarCollapsed ? panelMinimumWidth : sidebarWidth + panelMinimumWidth;
    }
    // A window too narrow for the shown sidebar and the panel's minimum beside it: the shell
    // collapses the sidebar by itself (the caller's flag stays as it is) until there is room.
    Q_INVOKABLE static bool collapsesForWidth(qreal windowWidth, qreal sidebarWidth)
    {
        return windowWidth < sidebarWidth + panelMinimumWidth;
    }
    // Absent below 1; else the count in plain decimal digits.
    static std::optional<QString> sidebarCountText(std::optional<qint64> count);
    // QML: an integer or undefined in, a string or "" (absent) out.
    Q_INVOKABLE static QString countText(const QVariant &count);

    // The keyboard walk of the panel list: from `current` one step at a time in the step's direction to the
    // next selectable row; first selectable row when nothing valid is current; no wrap-around.
    static std::optional<int> panelListTarget(std::optional<int> current, const QList<bool> &selectable, int step);
    static std::optional<int> panelListTarget(std::optional<int> current, int count, int step);
    // QML: current -1 for none; -1 back for no target.
    Q_INVOKABLE static int panelListTargetIndex(int current, const QList<bool> &selectable, int step);

    // The desktop's title-bar double-click setting (GNOME's action-double-click-titlebar): exactly "minimize"
    // minimises, exactly "none" does nothing, anything else and no setting maximise.
    static DoubleClickAction doubleClickAction(const std::optional<QString> &systemSetting);

    // Shortcuts as Qt key sequences (Ctrl stands for the Command key of other desktops).
    static QString sidebarToggleShortcutValue() { return QStringLiteral("Ctrl+Meta+S"); }
    static QString searchShortcutValue() { return QStringLiteral("Ctrl+F"); }

    // Fixed texts.
    Q_INVOKABLE static QString sidebarToggleLabel(bool sidebarCollapsed);
    Q_INVOKABLE static QString sidebarToggleToolTip(bool sidebarCollapsed);
    Q_INVOKABLE static QString searchLabel() { return QStringLiteral("Suchen"); }
    Q_INVOKABLE static QString searchToolTip();
    Q_INVOKABLE static QString clearSearchLabel() { return QStringLiteral("Suche löschen"); }
    Q_INVOKABLE static QString closePreviewLabel() { return QStringLiteral("Seitenleiste schließen"); }
    Q_INVOKABLE static QString closeWindowLabel() { return QStringLiteral("Schließen"); }
    Q_INVOKABLE static QString minimizeWindowLabel() { return QStringLiteral("Minimieren"); }
    Q_INVOKABLE static QString maximizeWindowLabel(bool maximized);
    // The glyph of a window button ("close", "minimize", "maximize"; restore while maximised) in the kit's
    // bundle; empty for anything else.
    Q_INVOKABLE static QUrl windowButtonGlyph(const QString &button, bool maximized);
    // A shortcut as the tooltips show it, with the German key names ("Strg+F").
    Q_INVOKABLE static QString shortcutText(const QString &sequence);

    static qreal panelInsetValue() { return panelInset; }
    static qreal contentPaddingValue() { return contentPadding; }
    static qreal barHeightValue() { return barHeight; }
    static qreal toggleInsetValue() { return toggleInset; }
    static qreal sidebarMinimumWidthValue() { return sidebarMinimumWidth; }
    static qreal sidebarMaximumWidthValue() { return sidebarMaximumWidth; }
    static qreal defaultSidebarWidthValue() { return defaultSidebarWidth; }
    static qreal columnHeaderHeightValue() { return columnHeaderHeight; }
    static qreal panelMinimumWidthValue() { return panelMinimumWidth; }
    static qreal windowMinimumHeightValue() { return windowMinimumHeight; }
    static qreal previewEdgeWidthValue() { return previewEdgeWidth; }
    static qreal previewInsetValue() { return previewInset; }
    static qreal titleStripHeightValue() { return titleStripHeight; }
    static qreal windowButtonSizeValue() { return windowButtonSize; }
    static qreal windowButtonSpacingValue() { return windowButtonSpacing; }
    static qreal windowButtonsEdgeInsetValue() { return windowButtonsEdgeInset; }
};

} // namespace DesignKit
