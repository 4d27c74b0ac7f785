import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The weekly review as a sheet: the review card in the sheet's scroll view.
SheetFrame {
    id: root
    DKSpokenDialog.name: "Deine Woche"

    property var review: null
    property string dayKey
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1

    signal dismiss()

    objectName: "reviewSheet"
    maximumWidth: 728

    // Each presentation gets a card of its own, made when the sheet shows and gone when it hides.
    Loader {
        id: body

        width: parent.width
    }

    onVisibleChanged: present()
    Component.onCompleted: present()

    function present(): void {
        if (root.visible)
            body.setSource(Qt.resolvedUrl("ReviewSheetBody.qml"), { sheet: root });
        else
            body.source = "";
    }
}
