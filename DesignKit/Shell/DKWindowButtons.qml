pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// The window's close, minimise and maximise buttons, drawn by the shell: three 14-point circles from 20
// points in, their centres 32 below the window's top edge. Coloured while the window is active, grey
// otherwise; their symbols show while the pointer is over the group.
Item {
    id: root

    property bool active: true
    property bool maximized: false

    readonly property bool groupHovered: hover.hovered

    // The buttons' centres lie at x = 27, 47 and 67, 24 above the title strip's lower edge; each takes a
    // 20-point square.
    x: 17
    y: DKAppShellMetrics.titleStripHeight - 24 - height / 2
    width: 60
    height: 20

    HoverHandler {
        id: hover
    }

    Row {
        Repeater {
            model: [
                { name: "close", glyph: "windowClose", fill: "#ff5f57", edge: "#e2463f" },
                { name: "minimize", glyph: "windowMinimize", fill: "#febc2e", edge: "#e1a116" },
                { name: "maximize", glyph: "windowMaximize", fill: "#28c840", edge: "#1aab29" }
            ]

            QQC2.AbstractButton {
                id: button

                required property var modelData
                required property int index

                objectName: "window-" + modelData.name
                width: 20
                height: 20
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: index === 0 ? DKAppShellMetrics.closeWindowLabel()
                               : index === 1 ? DKAppShellMetrics.minimizeWindowLabel()
                               : DKAppShellMetrics.maximizeWindowLabel(root.maximized)
                onClicked: {
                    if (index === 0)
                        DKWindowActions.close(button);
                    else if (index === 1)
                        DKWindowActions.minimize(button);
                    else
                        DKWindowActions.toggleMaximized(button);
                }

                background: null
                contentItem: Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        radius: 7
                        readonly property color grey: DKShell.dark ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(0, 0, 0, 0.16)
                        readonly property bool coloured: root.active || root.groupHovered
                        color: coloured ? button.modelData.fill : grey
                        border.width: coloured ? 0.5 : 0
                        border.color: button.modelData.edge
                        // Darker while pressed.
                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: Qt.rgba(0, 0, 0, button.pressed ? 0.18 : 0)
                        }

                        DKShellIconStandIn {
                            anchors.centerIn: parent
                            size: 10
                            lineWidth: 1.2
                            name: button.index === 2 && root.maximized ? "windowRestore" : button.modelData.glyph
                            color: Qt.rgba(0, 0, 0, 0.55)
                            visible: root.groupHovered
                        }
                    }
                }
            }
        }
    }
}
