import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// Swap one open item of a locked pack for a new one. Each presentation starts afresh (the first
// candidate selected, an empty title, the focus in the field); it closes itself once the swap
// went through and stays open, as typed, when it did not.
SheetFrame {
    id: root
    DKSpokenDialog.name: "Joker einsetzen?"

    property TodayModel model
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    objectName: "jokerSheet"

    // Each presentation gets a body of its own, made when the sheet shows and gone when it hides.
    Loader {
        id: body

        width: parent.width
    }

    onVisibleChanged: present()
    Component.onCompleted: present()

    function present(): void {
        if (root.visible)
            body.setSource(Qt.resolvedUrl("JokerSheetBody.qml"), { sheet: root });
        else
            body.source = "";
    }
}
