pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Brand
import Morvane.Planning
import Morvane.Week

// The one-page way to set the day's pack: three fields for the three things of the day and,
// when the host wants it, the suggestions from which a tap fills the next empty field. Every
// keystroke and every pick goes into the Today model's draft at once; the form never saves (the
// host owns the save button). Raising `openAttempt` makes the form point at the first open
// answer: scrolled to the centre, keyboard focus there, a shake and an announcement.
//
// Compact and medium pages: a plain column; the host scrolls it (the nearest Flickable above the
// form) and shows its buttons itself. Wide pages: the suggestion panel beside the field column,
// both as high as the form, with the host's `actions` at the bottom of the field column.
// Keyboard: Return in a field moves to the next one (in the third it calls `submitLast`);
// Ctrl+1 to Ctrl+3 take the first three suggestions shown.
//     PlanFormView { model: session.todayModel; reminders: session.planReminders
//                    widthClass: page.widthClass; openAttempt: host.openAttempts }
FocusScope {
    id: root

    // The Today model: the day and the draft; every change goes through it.
    property var model: null
    // The reminders model behind the suggestions and the reminders notice, or null.
    property var reminders: null
    // The host's count of saves that found the pack incomplete; only changes count.
    property int openAttempt: 0
    // Opens the place where reminders are connected, or null: then no reminders notice.
    property var openSettings: null
    // The first empty field takes the keyboard focus on appearance (wide pages always do).
    property bool focusesFirstEmpty: false
    // Wide pages only: the host's buttons at the bottom of the field column, and a header at its top.
    property Component actions: null
    property Component wideHeader: null
    // Edits a week answer elsewhere (a function taking a WeekKind), or null. The summary rows it
    // calls for are not built yet: the week questions are answered in place either way.
    property var editWeek: null
    property bool showsSuggestions: true
    // Ctrl+1 … Ctrl+3 are the suggestions' only while this form shows them and has the keyboard;
    // a hidden form registers none.
    readonly property bool takesChipKeys: showsSuggestions && visible && formState.shortcutTitles.length > 0
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // Return in the third field.
    signal submitLast()

    // View state.
    property bool picking: false
    property bool attempted: false
    property alias query: formState.query
    // Shake counters by target key ("main:0", "week:wish").
    readonly property alias shakes: formState.shakes
    // The field with keyboard focus (0 to 2), or -1.
    property int focusField: -1
    // WeekKind of the week question to focus, or -1 (for the week views of the host).
    property int weekFocus: -1
    property int weekVoiceOverFocus: -1

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool wide: widthClass === BrandLayout.Wide
    readonly property real buddySize: 72 * textScale
    readonly property alias formState: formState
    readonly property var slotColors: [colors.buddy1, colors.buddy2, colors.buddy3]
    // The row of a slot and its text field, once built.
    function rowItem(slot: int): Item {
        return fieldRowsView.row(slot)
    }
    function fieldItem(slot: int): Item {
        const row = fieldRowsView.row(slot)
        return row ? row.textField : null
    }

    implicitWidth: wide ? 1100 : compactColumn.implicitWidth
    implicitHeight: wide ? 0 : compactColumn.implicitHeight

    PlanFormState {
        id: formState
        model: root.model
        reminders: root.reminders
        widthClass: root.widthClass
        canOpenSettings: typeof root.openSettings === "function"
    }

    // ---- Actions ----------------------------------------------------------------------------

    function setFocusField(slot: int): void {
        root.focusField = slot
        const wanted = slot >= 0 ? root.fieldItem(slot) : null
        if (wanted) {
            wanted.forceActiveFocus(Qt.OtherFocusReason)
            return
        }
        for (let i = 0; i < 3; ++i) {
            const field = root.fieldItem(i)
            if (field && field.activeFocus)
                field.focus = false
        }
    }

    function takeSuggestion(title: string): void {
        if (!root.model)
            return
        root.model.fillFirstEmptyMain(title)
        root.setFocusField(formState.firstEmptyField)
    }

    function submitField(slot: int): void {
        const next = formState.fieldAfter(slot)
        root.setFocusField(next)
        if (next < 0)
            root.submitLast()
    }

    function focusOnAppear(): void {
        if (root.wide || root.focusesFirstEmpty)
            root.setFocusField(formState.firstEmptyField)
    }

    // Points at the model's first open answer; nothing when the pack is complete.
    function submitOpenItems(): void {
        const answer = formState.openAnswer()
        if (answer === null)
            return
        root.attempted = true
        const row = answer.rowSlot >= 0 ? root.rowItem(answer.rowSlot) : root.weekRow(answer.rowWeek)
        if (row)
            root.scrollToCentre(row)
        if (answer.focusField >= 0) {
            root.setFocusField(answer.focusField)
        } else {
            root.setFocusField(-1)
            root.weekFocus = answer.weekFocus
            root.weekVoiceOverFocus = answer.weekVoiceOverFocus
        }
        if (!root.reduceMotion)
            formState.countShake(answer.scrollKey)
        BrandAnnouncer.announce(answer.message)
    }

    // The row of a week question in the week section shown now, or null.
    function weekRow(kind: int): Item {
        const section = root.wide ? wideWeek : compactWeek
        return section.visible ? formState.findNamed(section, "weekRow" + kind) : null
    }

    // Scrolls the nearest Flickable above `item` so that the item stands in its centre.
    function scrollToCentre(item: Item): void {
        let flick = item.parent
        while (flick && !(flick instanceof Flickable))
            flick = flick.parent
        if (!flick)
            return
        const flickable = flick as Flickable
        const top = item.mapToItem(flickable.contentItem, 0, 0).y
        const target = formState.centredContentY(top, item.height, flickable.height, flickable.contentHeight)
        scrollAnimation.stop()
        if (root.reduceMotion) {
            flickable.contentY = target
        } else {
            scrollAnimation.target = flickable
            scrollAnimation.to = target
            scrollAnimation.start()
        }
    }

    onOpenAttemptChanged: root.submitOpenItems()
    onPickingChanged: {
        if (root.picking) {
            picker.open()
            // The sheet's lists redraw from the refreshed models; failures stay in the models.
            if (root.model)
                root.model.refresh()
            if (root.reminders)
                root.reminders.refresh()
        } else {
            picker.close()
        }
    }
    // Once everything is built.
    Timer {
        interval: 0
        running: true
        onTriggered: root.focusOnAppear()
    }

    NumberAnimation {
        id: scrollAnimation
        property: "contentY"
        duration: 300
        easing: Brand.easeOut
    }

    Repeater {
        model: 3
        Item {
            id: shortcutHolder
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (shortcutHolder.index + 1)
                enabled: root.takesChipKeys && root.activeFocus && formState.shortcutTitles.length > shortcutHolder.index
                onActivated: root.takeSuggestion(formState.shortcutTitles[shortcutHolder.index])
            }
        }
    }

    // ---- Compact and medium pages -------------------------------------------------------------

    Column {
        id: compactColumn
        objectName: "compactColumn"
        visible: !root.wide
        width: root.width
        spacing: 32

        CatchUp {
            visible: !root.wide && formState.showsCatchUp
        }

        Column {
            objectName: "pack"
            width: parent.width
            spacing: 16
            Accessible.role: Accessible.Grouping
            Accessible.name: "Dein Pack"

            CompactSuggestions {
                width: parent.width
                visible: root.showsSuggestions && root.widthClass === BrandLayout.Compact && formState.suggestionCount > 0
            }
            MediumSuggestions {
                width: parent.width
                visible: root.showsSuggestions && root.widthClass === BrandLayout.Medium
            }
            // The field rows stand here on compact and medium pages.
            Item {
                id: compactFieldSlot
                width: parent.width
                height: root.wide ? 0 : fieldRowsView.implicitHeight
            }
        }

        Week {
            id: compactWeek
            visible: !root.wide && formState.showsWeekSection
        }
    }

    // ---- Wide pages ---------------------------------------------------------------------------

    Item {
        objectName: "wideLayout"
        anchors.fill: parent
        visible: root.wide
        Item {
            anchors.fill: parent
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                spacing: 24

                SuggestionPanel {
                    visible: root.wide && root.showsSuggestions
                    width: visible ? BrandLayout.spanWidth(5, BrandLayout.Wide, root.width) : 0
                    height: parent.height
                }

                Flickable {
                    id: fieldScroller
                    objectName: "fieldScroller"
                    width: BrandLayout.spanWidth(7, BrandLayout.Wide, root.width)
                    height: parent.height
                    contentWidth: width
                    contentHeight: wideFields.height
                    clip: false
                    boundsBehavior: Flickable.StopAtBounds
                    QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

                    ColumnLayout {
                        id: wideFields
                        width: fieldScroller.width
                        height: Math.max(implicitHeight, fieldScroller.height)
                        spacing: 16

                        Item { Layout.preferredHeight: 8 } // with the spacing: 24 at the top
                        Loader {
                            Layout.fillWidth: true
                            active: root.wide && root.wideHeader !== null
                            visible: active
                            sourceComponent: root.wideHeader
                        }
                        CatchUp {
                            Layout.fillWidth: true
                            visible: root.wide && formState.showsCatchUp
                        }
                        // The field rows stand here on wide pages.
                        Item {
                            id: wideFieldSlot
                            objectName: "pack"
                            Layout.fillWidth: true
                            Layout.preferredHeight: root.wide ? fieldRowsView.implicitHeight : 0
                            Accessible.role: Accessible.Grouping
                            Accessible.name: "Dein Pack"
                        }
                        Week {
                            id: wideWeek
                            Layout.fillWidth: true
                            visible: root.wide && formState.showsWeekSection
                        }
                        Item {
                            Layout.fillHeight: true
                            Layout.minimumHeight: 16
                        }
                        Loader {
                            objectName: "actions"
                            Layout.fillWidth: true
                            active: root.wide && root.actions !== null
                            visible: active
                            sourceComponent: root.actions
                        }
                        Item { Layout.preferredHeight: 8 }
                    }
                }
            }
        }
    }

    // ---- The three fields ---------------------------------------------------------------------

    // One set of rows, moved into the layout of the page width.
    FieldRows {
        id: fieldRowsView
        parent: root.wide ? wideFieldSlot : compactFieldSlot
        width: parent ? parent.width : 0
    }

    component FieldRows: Column {
        function row(slot) {
            return rows.itemAt(slot)
        }
        spacing: 16
        Repeater {
            id: rows
            model: 3
            FieldRow {}
        }
    }

    component FieldRow: PlanFormFieldRow {
        id: fieldRow
        formState: root.formState
        model: root.model
        shakes: root.shakes
        slotColor: root.slotColors[fieldRow.index]
        colors: root.colors
        colorScheme: root.colorScheme
        textScale: root.textScale
        buddySize: root.buddySize
        wide: root.wide
        reduceMotion: root.reduceMotion
        onFocusRequested: root.setFocusField(fieldRow.index)
        onFieldFocus: active => {
            if (active)
                root.focusField = fieldRow.index
            else if (root.focusField === fieldRow.index)
                root.focusField = -1
        }
        onSubmitted: root.submitField(fieldRow.index)
    }

    // ---- Suggestions: compact list, medium grid, wide panel -----------------------------------

    component CompactSuggestions: Column {
        visible: formState.suggestionCount > 0
        spacing: 16

        StuckHint {}

        Column {
            width: parent.width
            spacing: 8

            MVSectionHeader {
                width: parent.width
                title: "Vorschläge"
                meta: String(formState.suggestionCount)
                prominent: false
                widthClass: root.widthClass
                colorScheme: root.colorScheme
                textScale: root.textScale
            }
            Repeater {
                model: formState.tiles
                SuggestionTile {
                    width: parent.width
                }
            }
            MVTextButton {
                objectName: "allButton"
                title: formState.allButtonText
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.picking = true
            }
        }
    }

    component MediumSuggestions: Column {
        spacing: 16

        Column {
            width: parent.width
            visible: formState.suggestionCount > 0
            spacing: 8

            MVSectionHeader {
                width: parent.width
                title: "Vorschläge"
                meta: String(formState.suggestionCount)
                prominent: true
                widthClass: root.widthClass
                colorScheme: root.colorScheme
                textScale: root.textScale
            }
            StuckHint {}
            Column {
                objectName: "tileGrid"
                width: parent.width
                spacing: 8
                Repeater {
                    model: Math.ceil(formState.tiles.length / 2)
                    Row {
                        id: tileRow
                        required property int index
                        readonly property real half: (width - 8) / 2
                        readonly property real rowHeight: Math.max(left.implicitHeight, right.visible ? right.implicitHeight : 0)
                        width: parent.width
                        spacing: 8
                        SuggestionTile {
                            id: left
                            modelData: formState.tiles[tileRow.index * 2]
                            width: tileRow.half
                            height: tileRow.rowHeight
                        }
                        SuggestionTile {
                            id: right
                            readonly property bool present: tileRow.index * 2 + 1 < formState.tiles.length
                            modelData: present ? formState.tiles[tileRow.index * 2 + 1] : ({})
                            width: tileRow.half
                            height: tileRow.rowHeight
                            visible: present
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            visible: formState.showsRemindersNotice || formState.suggestionCount > 0
            spacing: 0

            MVTextButton {
                objectName: "searchAllButton"
                visible: formState.suggestionCount > 0
                title: "Alle Todos durchsuchen"
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.picking = true
            }
            RemindersNotice {}
        }
    }

    component SuggestionPanel: PlanFormSuggestionPanel {
        formState: root.formState
        openSettings: root.openSettings
        colors: root.colors
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onTake: title => root.takeSuggestion(title)
    }

    // Yesterday's catch-up above the pack.
    component CatchUp: CatchUpSection {
        width: parent ? parent.width : 0
        model: root.model
        catchUp: formState.showsCatchUp ? root.model.today.catchUp : null
        playerPalette: root.playerPalette
        firstLineInset: 10 * root.textScale
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    // The day's week questions below the pack, answered in place.
    component Week: WeekSetupSection {
        width: parent ? parent.width : 0
        model: root.model
        setup: formState.showsWeekSection ? root.model.today.weekSetup : null
        flagged: root.attempted
        shakes: root.shakes
        focusKind: root.weekFocus
        accessibilityFocusKind: root.weekVoiceOverFocus
        showsHeader: true
        playerPalette: root.playerPalette
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onFocusRequested: kind => root.weekFocus = kind
    }

    component StuckHint: PlanFormStuckHint {
        width: parent ? parent.width : 0
        formState: root.formState
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    component RemindersNotice: PlanFormRemindersNotice {
        width: parent ? parent.width : 0
        formState: root.formState
        openSettings: root.openSettings
        colors: root.colors
        textScale: root.textScale
        reduceMotion: root.reduceMotion
    }

    component SuggestionTile: PlanFormSuggestionTile {
        colors: root.colors
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onTake: title => root.takeSuggestion(title)
    }

    component PanelRow: PlanFormPanelRow {
        colors: root.colors
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onTake: title => root.takeSuggestion(title)
    }

    // ---- The picker sheet (compact and medium pages) ------------------------------------------

    PickSheet {
        id: picker
        objectName: "picker"
        title: formState.pickerTitle
        titles: formState.pickerTitles
        sources: formState.pickerSources
        isFull: !formState.hasEmptyField
        alwaysSearches: formState.pickerAlwaysSearches
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onPick: title => {
            if (!root.model)
                return
            root.model.fillFirstEmptyMain(title)
            if (!formState.hasEmptyField)
                root.picking = false
        }
        onClosed: root.picking = false
    }
}
