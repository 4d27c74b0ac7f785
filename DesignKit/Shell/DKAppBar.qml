import QtQuick
import QtQuick.Layouts
import DesignKit

// An area's bar laid over the top of its content: the sidebar toggle, the title, an optional count and the
// actions the content publishes (DKPublish.appBarActions). The content starts below the bar.
//
//   DKAppBar {
//       title: "Heute"
//       TodayView { DKPublish.appBarActions: Component { DKButton { text: "Neu" } } }
//   }
Item {
    id: root

    property string title
    // An already formatted text, or undefined for none.
    property var count: undefined
    default property alias content: holder.data

    readonly property bool hasCount: root.count !== undefined && root.count !== null

    DKPublishedValue {
        id: actions

        channel: DKPublishedValue.AppBarActions
        scope: holder
    }

    // First, so assistive technologies read the bar before the content; drawn above it.
    DKBarRow {
        id: bar

        objectName: "bar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
        z: 1
        isAreaBar: true
        DKProbe.name: "bar"

        DKSidebarToggle {
            objectName: "sidebarToggle"
        }

        DKShellText {
            objectName: "barTitle"
            text: root.title
            strong: true
            shellColor: DKShell.colors.textPrimary
            Layout.fillWidth: false
            Layout.maximumWidth: Math.max(0, bar.width)
            Layout.preferredWidth: implicitWidth
            Layout.minimumWidth: 0
            Accessible.role: Accessible.Heading
            Accessible.name: root.title
            DKProbe.name: "title"
        }

        DKShellText {
            objectName: "barCount"
            visible: root.hasCount
            text: root.hasCount ? String(root.count) : ""
            numeric: true
            shellColor: DKShell.colors.textSecondary
            Layout.minimumWidth: implicitWidth
        }

        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
        }

        Loader {
            objectName: "barActions"
            active: actions.present
            visible: active
            sourceComponent: actions.value
            Layout.alignment: Qt.AlignVCenter
            Layout.minimumWidth: implicitWidth
        }
    }

    Item {
        id: holder

        objectName: "barContent"
        anchors.fill: parent
        // 48 below the bar, 56 while the sidebar is collapsed (the bar then lines up with the window buttons).
        anchors.topMargin: bar.height
    }
}

