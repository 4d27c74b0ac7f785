pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// The window's close, minimise and maximise buttons, drawn by the shell on the side and in the order the
// desktop puts them (DKWindowActions.leftButtons and rightButtons): 24-point circles, 6 apart, the outer one
// 12 from the window's edge, centred 32 below its top. Their glyphs always show; the circle darkens under
// the pointer and while pressed, and the kit's focus ring shows under keyboard focus. Spans its parent's
// width; only the buttons take the pointer.
Item {
    id: root

    property bool active: true
    property bool maximized: false

    width: parent ? parent.width : 0
    y: DKAppShellMetrics.titleStripHeight - 24 - height / 2
    height: DKAppShellMetrics.windowButtonSize

    component WindowButton: QQC2.AbstractButton {
        id: button

        required property string modelData
        property bool windowActive: true
        property bool windowMaximized: false

        objectName: "window-" + modelData
        width: DKAppShellMetrics.windowButtonSize
        height: DKAppShellMetrics.windowButtonSize
        focusPolicy: Qt.TabFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (enabled) clicked()
        Accessible.name: modelData === "close" ? DKAppShellMetrics.closeWindowLabel()
                       : modelData === "minimize" ? DKAppShellMetrics.minimizeWindowLabel()
                       : DKAppShellMetrics.maximizeWindowLabel(windowMaximized)
        onClicked: {
            if (modelData === "close")
                DKWindowActions.close(button);
            else if (modelData === "minimize")
                DKWindowActions.minimize(button);
            else
                DKWindowActions.toggleMaximized(button);
        }

        background: Rectangle {
            radius: DKAppShellMetrics.windowButtonSize / 2
            readonly property real strength: button.pressed ? 0.2 : button.hovered ? 0.13 : 0.07
            color: DKShell.dark ? Qt.rgba(1, 1, 1, strength * 1.3) : Qt.rgba(0, 0, 0, strength)

            DKFocusRing {
                focused: button.activeFocus
                cornerRadius: DKAppShellMetrics.windowButtonSize / 2
            }
        }
        contentItem: Item {
            DKTemplateImage {
                objectName: "windowButtonGlyph"
                anchors.centerIn: parent
                width: 16
                height: 16
                source: DKAppShellMetrics.windowButtonGlyph(button.modelData, button.windowMaximized)
                color: button.windowActive ? DKShell.colors.textPrimary : DKShell.colors.textSecondary
            }
        }
    }

    Row {
        objectName: "leftWindowButtons"
        x: DKAppShellMetrics.windowButtonsEdgeInset
        spacing: DKAppShellMetrics.windowButtonSpacing

        Repeater {
            model: DKWindowActions.leftButtons
            delegate: WindowButton {
                windowActive: root.active
                windowMaximized: root.maximized
            }
        }
    }

    Row {
        objectName: "rightWindowButtons"
        x: root.width - DKAppShellMetrics.windowButtonsEdgeInset - width
        spacing: DKAppShellMetrics.windowButtonSpacing

        Repeater {
            model: DKWindowActions.rightButtons
            delegate: WindowButton {
                windowActive: root.active
                windowMaximized: root.maximized
            }
        }
    }
}
