import QtQml
import Morvane.Brand

// Makes a view speak a status text (View.announcing): once when it appears, with the text it has
// then, and again whenever the text changes while it is shown. Changes within one turn of the
// event loop (title and message together) make one announcement.
QtObject {
    id: root

    property string text
    // Whether the view is on screen; a hidden view announces nothing.
    property bool shown: true

    property string _announced
    property bool _appeared: false

    function _post(): void {
        if (!root.shown)
            return
        if (root._appeared && root.text === root._announced)
            return
        root._appeared = true
        root._announced = root.text
        BrandAnnouncer.announce(root.text)
    }

    onTextChanged: Qt.callLater(root._post) // qmllint disable type
    onShownChanged: {
        if (!shown) {
            root._appeared = false
            return
        }
        Qt.callLater(root._post) // qmllint disable type
    }
    Component.onCompleted: Qt.callLater(root._post) // qmllint disable type
}
