import QtQuick
import DesignKit

// A kit button that swaps its title for a spinner while its work runs. While loading it takes no
// clicks at all and keeps its size; `clicked` is emitted only while it is not loading.
Item {
    id: root

    property string title
    property bool isLoading: false
    property alias kind: button.kind
    readonly property alias button: button

    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    DKButton {
        id: button

        anchors.fill: parent
        text: root.title
        showsSpinner: root.isLoading
        // The button itself takes the focus, so it is what assistive technology hears.
        Accessible.name: root.title
        onClicked: if (!root.isLoading) root.clicked()
    }

    // While loading, pointer presses and hover stop here.
    MouseArea {
        anchors.fill: parent
        visible: root.isLoading
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
    }
}
