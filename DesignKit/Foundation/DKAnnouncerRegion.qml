import QtQuick
import DesignKit

// A hidden live region that speaks DKAnnouncer's announcements: place one in each window.
Item {
    id: root

    width: 1
    height: 1
    opacity: 0

    Accessible.role: DKAnnouncer.lastPriority === DKAnnouncer.High ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: DKAnnouncer.lastAnnouncement
    Accessible.ignored: DKAnnouncer.lastAnnouncement === ""
}
