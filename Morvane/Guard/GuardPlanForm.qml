import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.Guard
import Morvane.Planning
import Morvane.PackFlow

// The guard's summary, the pack flow's last step: the back link, the heading row, the error
// notice and the plan form with the save button and the ways out under it. Wide pages: the form
// fills the page above the buttons and shows the heading row itself; compact and medium pages
// scroll. Every answer goes into the Today model's draft at once; only
// "Pack festlegen" saves, and Return does too unless a text field owns it.
FocusScope {
    id: root

    required property GuardPlanView view
    property mvPlayerPalette playerPalette
    property int widthClass: BrandLayout.Compact
    property var sickOptions: []

    // The pack flow's hooks, when this is the flow's last step.
    property PackFlowHooks hooks: null

    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property var model: view.model
    readonly property bool wide: widthClass === BrandLayout.Wide
    readonly property bool submitting: model ? model.isSubmitting : false
    readonly property bool locked: view.locked

    focus: true
    Keys.onReturnPressed: root.view.submitTapped()
    Keys.onEnterPressed: root.view.submitTapped()

    QQC2.ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: root.wide ? availableHeight : frame.implicitHeight

        MVFollowFocus {
            flickable: scroll.contentItem
        }

        PageFrameModifier {
            id: frame
            width: scroll.availableWidth
            implicitHeight: page.implicitHeight + 2 * BrandLayout.verticalPagePadding
            widthClass: root.widthClass
            pageWidth: root.width

            ColumnLayout {
                id: page
                width: parent.width
                height: root.wide ? Math.max(0, scroll.availableHeight - 2 * BrandLayout.verticalPagePadding)
                                  : implicitHeight
                spacing: root.wide ? 16 : 32

                PackBackLink {
                    objectName: "summaryBack"
                    visible: root.hooks !== null
                    title: "Zurück"
                    shortcut: true
                    action: () => { if (root.hooks) root.hooks.back(); }
                }

                HeadingRow {
                    Layout.fillWidth: true
                    visible: !root.wide
                }

                MVNotice {
                    objectName: "errorNotice"
                    Layout.fillWidth: true
                    visible: root.model !== null && root.model.actionError !== null
                    title: "Das hat nicht geklappt"
                    message: root.model ? root.model.actionError : null
                    tone: MVNotice.Danger
                    widthClass: root.widthClass
                }

                PlanFormView {
                    id: planForm
                    objectName: "planForm"
                    Layout.fillWidth: true
                    Layout.fillHeight: root.wide
                    // Its fields scroll under the buttons, not over them.
                    clip: root.wide
                    Layout.preferredHeight: root.wide ? -1 : implicitHeight
                    model: root.model
                    reminders: root.view.reminders
                    openAttempt: root.view.openAttempt
                    openSettings: null
                    focusesFirstEmpty: true
                    wideHeader: Component { HeadingRow {} }
                    editWeek: root.hooks ? (kind => root.hooks.editWeek(kind)) : null
                    showsSuggestions: false
                    widthClass: root.widthClass
                    playerPalette: root.playerPalette
                    reduceMotion: root.view.reduceMotion
                    onSubmitLast: root.view.submitTapped()
                }

                // Under the form on every page: on wide pages the form scrolls its fields above
                // them, so the save button and the ways out stay on the screen.
                FormActions {
                    Layout.fillWidth: true
                    Layout.maximumWidth: root.wide ? BrandLayout.spanWidth(7, BrandLayout.Wide, page.width) : -1
                    Layout.alignment: Qt.AlignHCenter
                }
            }
        }
    }

    // The field that takes the keyboard scrolls into the form's view (a Flickable does not follow
    // the focus by itself).
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged(): void {
            const item = root.Window.activeFocusItem
            let flick = item ? item.parent : null
            while (flick && !(flick instanceof Flickable))
                flick = flick.parent
            if (!flick || !planForm.contains(planForm.mapFromItem(flick, 0, 0)))
                return
            const flickable = flick as Flickable
            const top = item.mapToItem(flickable.contentItem, 0, 0).y - 16
            const bottom = top + item.height + 32
            if (top < flickable.contentY)
                flickable.contentY = Math.max(0, top)
            else if (bottom > flickable.contentY + flickable.height)
                flickable.contentY = Math.min(Math.max(0, flickable.contentHeight - flickable.height), bottom - flickable.height)
        }
    }

    // "Was packst du heute?", on wide pages with the week's duel beside it.
    component HeadingRow: RowLayout {
        spacing: 16
        SectionTitleModifier {
            objectName: "heading"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBaseline
            text: "Was packst du heute?"
            color: root.colors.ink // qmllint disable unqualified
            widthClass: root.widthClass // qmllint disable unqualified
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DuelLine {
            id: duelLine
            objectName: "duelLine"
            readonly property var day: root.model ? root.model.today : null // qmllint disable unqualified
            visible: root.wide && duelLine.day !== null // qmllint disable unqualified
            Layout.alignment: Qt.AlignBaseline
            Layout.preferredWidth: implicitWidth
            duel: duelLine.day ? duelLine.day.duel : null
        }
    }

    // The save button and the ways out.
    component FormActions: ColumnLayout {
        spacing: 8
        ChunkyButtonStyle {
            objectName: "saveButton"
            Layout.fillWidth: true
            text: root.submitting ? "Speichert …" : "Pack festlegen" // qmllint disable unqualified
            kind: ChunkyButtonStyle.Primary
            playerPalette: root.playerPalette // qmllint disable unqualified
            enabled: !root.locked // qmllint disable unqualified
            onClicked: root.view.submitTapped() // qmllint disable unqualified
        }
        GuardExitOptions {
            Layout.fillWidth: !root.wide // qmllint disable unqualified
            Layout.alignment: Qt.AlignHCenter
            view: root.view // qmllint disable unqualified
            wide: root.wide // qmllint disable unqualified
            playerPalette: root.playerPalette // qmllint disable unqualified
            sickOptions: root.sickOptions // qmllint disable unqualified
        }
    }
}
