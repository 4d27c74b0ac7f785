import QtQuick
import DesignKit

// The live region that speaks DKAnnouncer's announcements in its window: an item that draws nothing,
// with the alert role, whose accessible name is the last announcement, so every change reaches
// assistive technology as a name change. The announcer puts one in each shown window by itself; one
// placed by hand takes that place.
Item {
    id: root

    width: 1
    height: 1

    Accessible.role: Accessible.AlertMessage
    Accessible.name: DKAnnouncer.regionText

    Component.onCompleted: DKAnnouncer.adoptRegion(root)
}
