import QtQuick

// A view made from its file the first time it is wanted and kept afterwards, so what the first
// screen does not show costs nothing at start, and a sheet shown once keeps its state and focus.
// `properties` gives the view's initial properties when it is made (live ones through
// `Qt.binding`); the view's signals are reached through `Connections { target: slot.item }`.
//     MVFirstUse {
//         view: "qrc:/qt/qml/Morvane/Brand/ConfirmSheet.qml"
//         wanted: screen.showsConfirm
//         properties: () => ({ parent: page, visible: Qt.binding(() => screen.showsConfirm) })
//     }
Loader {
    id: root

    required property url view
    property bool wanted: false
    property var properties: () => ({})

    active: false
    onWantedChanged: make()
    Component.onCompleted: make()

    function make(): void {
        if (!root.wanted || root.active)
            return;
        const initial = root.properties;
        root.setSource(root.view, initial());
        root.active = true;
    }
}
