pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import DesignKit

// The root of an application's main window: a resizable, collapsible sidebar column beside the content
// panel, in a frameless window whose title area, window buttons and resize borders the shell draws itself
// (with system decorations, the window manager's).
// The sidebar width is remembered under `storageKey` + ".sidebarWidth"; while the sidebar is collapsed,
// resting the pointer at the window's leading edge shows it as a floating preview. Everything inside reads
// the shell state through DKShell (sidebarCollapsed, fullScreen, toggleSidebar()).
//
//   DKAppShell {
//       storageKey: "morvane.shell"
//       sidebarCollapsed: settings.sidebarCollapsed
//       onSidebarToggled: collapsed => settings.sidebarCollapsed = collapsed
//       sidebar: Component { Column { DKSidebarBrand { title: "Morvane" } DKSidebarList { … } } }
//       sidebarFooter: Component { DKSidebarButton { title: "Einstellungen"; kitIcon: "gear" } }
//       DKAppBar { anchors.fill: parent; title: "Heute" }
//   }
Item {
    id: root

    // The caller's flag; written here only by the toggle (sidebarToggled follows).
    property bool sidebarCollapsed: false
    property string storageKey
    property Component sidebar
    property Component sidebarFooter
    default property alias content: panel.content

    readonly property alias shellState: shellState
    readonly property alias chrome: chrome
    readonly property real minimumWidth: shellState.minimumWindowWidth
    readonly property real minimumHeight: DKAppShellMetrics.windowMinimumHeight
    readonly property bool previewShown: shellState.collapsed && shellState.preview.visible
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    // Reading it starts the input-modality tracker with the window, so the first key press already counts.
    readonly property bool keyboardInUse: DKInputModalityTracker.keyboard

    signal sidebarToggled(bool collapsed)

    // 1 while the sidebar column is shown, 0 while it is collapsed (by the caller's flag, or by
    // the shell while the window is too narrow for it).
    property real columnShown: shellState.collapsed ? 0 : 1
    property real previewShownProgress: previewShown ? 1 : 0
    Behavior on columnShown { DKAnimation { kind: DKTransitionKind.Section } }
    Behavior on previewShownProgress { DKAnimation { kind: DKTransitionKind.Section } }

    DKShell.context: shellState.context

    DKAppShellState {
        id: shellState

        storageKey: root.storageKey
        sidebarCollapsed: root.sidebarCollapsed
        fullScreen: chrome.fullScreen
        availableWidth: root.width
        onToggleRequested: {
            const collapsed = !root.sidebarCollapsed;
            DKTwoWay.write(root, "sidebarCollapsed", collapsed);
            root.sidebarToggled(collapsed);
        }
    }

    DKWindowChrome {
        id: chrome
    }

    // The window cannot be made smaller than the shell needs.
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "minimumWidth"
        value: root.minimumWidth
    }
    Binding {
        when: root.Window.window !== null
        target: root.Window.window
        property: "minimumHeight"
        value: root.minimumHeight
    }

    Rectangle {
        objectName: "shellBackground"
        anchors.fill: parent
        color: DKShell.colors.surfaceMuted
    }

    Item {
        id: column

        objectName: "sidebarColumn"
        x: root.reduceMotion ? 0 : -(1 - root.columnShown) * width
        width: shellState.sidebarWidth
        height: root.height
        opacity: root.columnShown
        visible: root.columnShown > 0
        enabled: !shellState.collapsed

        Item {
            id: head

            objectName: "sidebarHead"
            x: 8
            y: 8
            width: column.width - 16
            height: DKAppShellMetrics.barHeight
            DKProbe.name: "sidebarHead"

            DKWindowDragArea {
                anchors.fill: parent
            }
        }

        Loader {
            objectName: "sidebarContent"
            x: 8
            y: head.y + head.height
            width: column.width - 16
            height: Math.max(0, footer.y - y)
            sourceComponent: root.sidebar
        }

        Loader {
            id: footer

            objectName: "sidebarFooter"
            x: 8
            y: column.height - 12 - height
            width: column.width - 16
            sourceComponent: root.sidebarFooter
        }

        MouseArea {
            id: resizeHandle

            property real startX: 0
            property bool dragging: false

            objectName: "sidebarResizeHandle"
            anchors.right: parent.right
            width: 8
            height: parent.height
            cursorShape: Qt.SizeHorCursor
            hoverEnabled: true
            Accessible.ignored: true
            onPressed: mouse => {
                // Window coordinates, so the handle moving under the pointer does not disturb the drag.
                startX = mapToItem(null, mouse.x, mouse.y).x;
                dragging = false;
            }
            onPositionChanged: mouse => {
                if (!pressed)
                    return;
                const translation = mapToItem(null, mouse.x, mouse.y).x - startX;
                if (!dragging && Math.abs(translation) < 1)
                    return;
                dragging = true;
                shellState.resizeDragChanged(translation);
            }
            onReleased: {
                if (dragging)
                    shellState.resizeDragEnded();
                dragging = false;
            }
            onCanceled: {
                if (dragging)
                    shellState.resizeDragEnded();
                dragging = false;
            }
            onDoubleClicked: shellState.resetWidth()
        }
    }

    DKAppPanel {
        id: panel

        objectName: "panel"
        x: root.columnShown * shellState.sidebarWidth
        width: root.width - x
        height: root.height
        meetsSidebar: !shellState.collapsed
    }

    Item {
        id: preview

        objectName: "sidebarPreview"
        x: DKAppShellMetrics.previewInset
           - (root.reduceMotion ? 0 : (1 - root.previewShownProgress) * (width + DKAppShellMetrics.previewInset))
        y: 64
        width: shellState.sidebarWidth
        height: Math.max(0, root.height - 64 - DKAppShellMetrics.previewInset)
        opacity: root.previewShownProgress
        visible: root.previewShownProgress > 0
        enabled: root.previewShown

        HoverHandler {
            onHoveredChanged: {
                if (hovered)
                    shellState.preview.pointerEnteredPreview();
                else
                    shellState.preview.pointerLeftPreview();
            }
        }

        Rectangle {
            objectName: "sidebarPreviewBackground"
            anchors.fill: parent
            radius: 10
            color: DKShell.colors.surfaceMuted
            border.width: 1
            border.color: DKShell.increasedContrast ? DKShell.colors.borderControl : DKShell.colors.borderDefault
        }

        Loader {
            objectName: "sidebarPreviewContent"
            x: 8
            y: 8
            width: preview.width - 16
            height: Math.max(0, previewFooter.y - y)
            active: shellState.collapsed
            sourceComponent: root.sidebar
        }

        Loader {
            id: previewFooter

            objectName: "sidebarPreviewFooter"
            x: 8
            y: preview.height - 12 - height
            width: preview.width - 16
            active: shellState.collapsed
            sourceComponent: root.sidebarFooter
        }

        // Above the content, so it sees every click in the preview; it only watches, so the row under the
        // pointer still takes the click.
        Item {
            anchors.fill: parent

            PointHandler {
                acceptedButtons: Qt.LeftButton
                // After the row under the pointer has taken its click.
                onActiveChanged: {
                    if (!active)
                        Qt.callLater(shellState.preview.reset); // qmllint disable type
                }
            }
        }
    }

    HoverHandler {
        id: edge

        function report(): void {
            shellState.preview.pointerReport(edge.hovered && edge.point.position.x <= DKAppShellMetrics.previewEdgeWidth);
        }

        onPointChanged: report()
        onHoveredChanged: report()
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.previewShown
        onActivated: shellState.preview.reset()
    }

    DKWindowButtons {
        objectName: "windowButtons"
        z: 10
        visible: !chrome.fullScreen
        active: chrome.active
        maximized: chrome.maximized
    }

    DKWindowResizeFrame {
        anchors.fill: parent
        z: 20
        // The window manager's frame resizes a window it decorates.
        resizable: !chrome.maximized && !chrome.fullScreen && !DKWindowActions.systemDecorations
    }
}
