import QtQuick
import DesignKit

// A transparent surface that moves the window when dragged and, on a double click, does what the desktop's
// title-bar setting says (maximise or restore by default). The shell lays one behind every bar and behind
// the strip at the top of the sidebar.
Item {
    id: root

    Accessible.ignored: true

    DragHandler {
        target: null
        onActiveChanged: {
            if (active)
                DKWindowActions.startMove(root);
        }
    }

    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        onDoubleTapped: DKWindowActions.titleBarDoubleClicked(root)
    }
}
