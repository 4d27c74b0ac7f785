pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand
import Morvane.Planning
import Morvane.TodayScreen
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
    property var shakes: ({})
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
        if (slot < 2) {
            root.setFocusField(slot + 1)
        } else {
            root.setFocusField(-1)
            root.submitLast()
        }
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
        const key = answer.scrollKey
        const slot = key.startsWith("main:") ? Number(key.slice(5)) : -1
        const row = slot >= 0 ? root.rowItem(slot) : root.weekRow(answer.weekFocus >= 0 ? answer.weekFocus
                                                                                       : answer.weekVoiceOverFocus)
        if (row)
            root.scrollToCentre(row)
        if (answer.focusField >= 0) {
            root.setFocusField(answer.focusField)
        } else {
            root.setFocusField(-1)
            root.weekFocus = answer.weekFocus
            root.weekVoiceOverFocus = answer.weekVoiceOverFocus
        }
        if (!root.reduceMotion) {
            const counters = Object.assign({}, root.shakes)
            counters[key] = (counters[key] ?? 0) + 1
            root.shakes = counters
        }
        BrandAnnouncer.announce(answer.message)
    }

    // The row of a week question in the week section shown now, or null.
    function weekRow(kind: int): Item {
        const section = root.wide ? wideWeek : compactWeek
        return section.visible ? root.findNamed(section, "weekRow" + kind) : null
    }
    function findNamed(item: Item, name: string): Item {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                return child
            const found = root.findNamed(child, name)
            if (found)
                return found
        }
        return null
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
        const maxY = Math.max(0, flickable.contentHeight - flickable.height)
        const target = Math.min(maxY, Math.max(0, top + item.height / 2 - flickable.height / 2))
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

    component FieldRow: Column {
        id: fieldRow

        required property int index
        readonly property int slot: index
        readonly property string key: "main:" + slot
        readonly property color slotColor: root.slotColors[slot]
        readonly property color edgeColor: PlanningRules.mixed(slotColor, root.colors.black, 0.65)
        readonly property string staleTitle: formState.staleTitles[fieldRow.slot] ?? ""

        objectName: "fieldRow" + slot
        width: parent ? parent.width : 0
        spacing: 8
        readonly property Item textField: field

        CardModifier {
            id: card
            objectName: "fieldCard" + fieldRow.slot
            width: parent.width
            height: implicitHeight
            fill: fieldRow.slotColor
            edge: fieldRow.edgeColor
            colorScheme: root.colorScheme
            transform: ShakeEffect {
                progress: root.shakes[fieldRow.key] ?? 0
                Behavior on progress {
                    enabled: !root.reduceMotion
                    NumberAnimation { duration: 400; easing.type: Easing.Linear }
                }
            }

            TapHandler {
                onTapped: eventPoint => {
                    root.setFocusField(fieldRow.slot)
                    FocusHelpers.focusNearestTextField(card, eventPoint.position)
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            RowLayout {
                width: parent.width
                spacing: 12

                Item {
                    Layout.preferredWidth: root.buddySize
                    Layout.preferredHeight: root.buddySize
                    Layout.alignment: Qt.AlignVCenter

                    BuddyImage {
                        id: buddy
                        objectName: "buddy" + fieldRow.slot
                        anchors.centerIn: parent
                        slot: [Brand.One, Brand.Two, Brand.Three][fieldRow.slot]
                        pose: shownPose
                        size: 72
                        textScale: root.textScale
                        breathes: false
                        reduceMotion: root.reduceMotion

                        readonly property string wantedPose: formState.buddyPose(field.activeFocus,
                                                                                 formState.mains[fieldRow.slot] ?? "")
                        property string shownPose: wantedPose
                        // A new pose is a new picture: the old one fades out, the new one in.
                        onWantedPoseChanged: poseFade.restart()
                        SequentialAnimation {
                            id: poseFade
                            NumberAnimation { target: buddy; property: "opacity"; to: 0; duration: 75; easing: Brand.easeOut }
                            PropertyAction { target: buddy; property: "shownPose"; value: buddy.wantedPose }
                            NumberAnimation { target: buddy; property: "opacity"; to: 1; duration: 75; easing: Brand.easeOut }
                        }
                    }
                }

                PlainFieldModifier {
                    id: box
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(root.wide ? root.buddySize : 56, field.implicitHeight)
                    Layout.alignment: Qt.AlignVCenter
                    focusGiven: true
                    focused: field.activeFocus
                    field: field
                    activate: () => root.setFocusField(fieldRow.slot)

                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        color: root.colors.white
                        border.width: field.activeFocus ? 4 : 2
                        border.color: root.colors.inkOnColor
                    }

                    QQC2.TextField {
                        id: field
                        objectName: "field" + fieldRow.slot
                        anchors.fill: parent
                        leftPadding: 16
                        rightPadding: 16
                        verticalAlignment: TextInput.AlignVCenter
                        background: null
                        placeholderText: formState.placeholders[fieldRow.slot] ?? ""
                        placeholderTextColor: PlanningRules.mixed(root.colors.inkOnColor, root.colors.white, 0.45)
                        text: formState.mains[fieldRow.slot] ?? ""
                        font: Brand.font(root.wide ? Brand.Title3Bold : Brand.BodyBold, root.textScale)
                        color: root.colors.inkOnColor
                        selectionColor: fieldRow.edgeColor
                        selectedTextColor: root.colors.white
                        Accessible.name: formState.fieldLabels[fieldRow.slot] ?? ""

                        onTextEdited: {
                            if (!root.model)
                                return
                            root.model.setMain(fieldRow.slot, text)
                            // The model keeps at most 120 characters; show what it kept.
                            if (text !== formState.mains[fieldRow.slot])
                                text = Qt.binding(() => formState.mains[fieldRow.slot] ?? "")
                        }
                        onActiveFocusChanged: {
                            if (activeFocus)
                                root.focusField = fieldRow.slot
                            else if (root.focusField === fieldRow.slot)
                                root.focusField = -1
                        }
                        // The field owns Return: it moves on and never saves.
                        Keys.onReturnPressed: event => {
                            event.accepted = true
                            root.submitField(fieldRow.slot)
                        }
                        Keys.onEnterPressed: event => {
                            event.accepted = true
                            root.submitField(fieldRow.slot)
                        }
                    }
                }
            }
        }

        StaleDecisionRow {
            objectName: "staleRow" + fieldRow.slot
            width: parent.width
            visible: fieldRow.staleTitle.length > 0
            title: fieldRow.staleTitle
            days: formState.staleDays[fieldRow.slot] ?? 0
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            onSplit: {
                root.model.splitMain(fieldRow.slot)
                root.setFocusField(fieldRow.slot)
            }
            onDrop: root.model.dropMain(fieldRow.slot)
            onKeep: root.model.keepStale(fieldRow.slot)
        }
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

    component SuggestionPanel: Rectangle {
        objectName: "suggestionPanel"
        color: root.colors.surface2
        radius: 24
        clip: true

        Flickable {
            id: panelScroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: panelColumn.height + 48
            boundsBehavior: Flickable.StopAtBounds
            QQC2.ScrollBar.vertical: QQC2.ScrollBar { policy: QQC2.ScrollBar.AsNeeded }

            Column {
                id: panelColumn
                x: 24
                y: 24
                width: panelScroller.width - 48
                spacing: 16

                MVSectionHeader {
                    width: parent.width
                    title: "Was ansteht"
                    prominent: true
                    widthClass: root.widthClass
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                }

                PlainFieldModifier {
                    width: parent.width
                    height: searchField.implicitHeight
                    ring: root.colors.ink
                    hasRing: true
                    field: searchField

                    MVField {
                        id: searchField
                        objectName: "panelSearchField"
                        anchors.fill: parent
                        leftPadding: 16 + 24
                        placeholderText: "Suchen"
                        inputMethodHints: Qt.ImhNoPredictiveText
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                        text: formState.query
                        Accessible.name: "Was ansteht durchsuchen"
                        onTextEdited: formState.query = text
                    }
                    DKIcon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        kit: DKKitIcon.Magnifier
                        size: DKIconSize.Sm
                        color: root.colors.inkMuted
                    }
                }

                StuckHint {}

                Text {
                    objectName: "panelEmptyText"
                    DKSpoken.role: Accessible.StaticText
                    width: parent.width
                    visible: formState.panelEmptyText !== null
                    text: formState.panelEmptyText ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.inkMuted
                }

                Repeater {
                    model: formState.groups
                    Column {
                        id: group
                        required property var modelData
                        width: panelColumn.width
                        spacing: 8

                        Text {
                            width: parent.width
                            text: group.modelData.heading
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Brand.font(Brand.CaptionExtraBold, root.textScale)
                            color: root.colors.inkMuted
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Repeater {
                            model: group.modelData.entries
                            PanelRow {
                                width: group.width
                            }
                        }
                    }
                }

                RemindersNotice {}
            }
        }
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

    component StuckHint: MVNotice {
        width: parent ? parent.width : 0
        visible: formState.showsStuckHint
        title: formState.stuckHintTitle
        message: formState.stuckHintMessage
        tone: MVNotice.Info
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }

    component RemindersNotice: T.AbstractButton {
        id: notice
        objectName: "remindersNotice"
        width: parent ? parent.width : 0
        visible: formState.showsRemindersNotice
        implicitHeight: Math.max(44, noticeText.implicitHeight)
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (enabled) clicked()
        Accessible.name: noticeText.text
        onClicked: {
            if (typeof root.openSettings === "function")
                root.openSettings.call(null)
        }

        MVPointerArea {
            id: noticePointer
            anchors.fill: parent
            isEnabled: notice.enabled
            reduceMotion: root.reduceMotion
        }
        Text {
            id: noticeText
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            text: "Erinnerungen sind auf diesem Computer nicht verbunden. In den Einstellungen verbinden"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: PlanningRules.underlined(Brand.font(Brand.Footnote, root.textScale), noticePointer.shown)
            color: root.colors.inkMuted
            Accessible.ignored: true
        }
    }

    component SuggestionTile: T.AbstractButton {
        id: tile

        // {title, reason, accessibleName}
        required property var modelData

        objectName: "tile:" + (modelData.title ?? "")
        hoverEnabled: true
        padding: 0
        implicitHeight: Math.max(44, tileLabels.implicitHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (enabled) clicked()
        Accessible.name: modelData.accessibleName ?? ""
        onClicked: root.takeSuggestion(modelData.title)

        MVPointerArea {
            id: tilePointer
            anchors.fill: parent
            isEnabled: tile.enabled
            reduceMotion: root.reduceMotion
        }
        background: Rectangle {
            radius: 16
            color: tilePointer.shown ? root.colors.surface2 : root.colors.surface
            border.width: 2
            border.color: root.colors.line
        }
        Column {
            id: tileLabels
            x: 16
            y: Math.max(8, (tile.height - height) / 2)
            width: tile.width - 32
            spacing: 4
            Text {
                width: parent.width
                text: tile.modelData.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Brand.font(Brand.BodyBold, root.textScale)
                color: root.colors.ink
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: tile.modelData.reason ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
        }
    }

    component PanelRow: T.AbstractButton {
        id: panelRow

        required property var modelData

        objectName: "panelRow:" + modelData.title
        hoverEnabled: true
        padding: 0
        implicitHeight: Math.max(48, rowLabels.implicitHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (enabled) clicked()
        Accessible.name: modelData.accessibleName
        onClicked: root.takeSuggestion(modelData.title)

        MVPointerArea {
            id: rowPointer
            anchors.fill: parent
            isEnabled: panelRow.enabled
            reduceMotion: root.reduceMotion
        }
        background: Rectangle {
            radius: 16
            color: rowPointer.shown ? root.colors.surface2 : root.colors.surface
            border.width: 2
            border.color: root.colors.line
        }
        Column {
            id: rowLabels
            x: 16
            y: Math.max(8, (panelRow.height - height) / 2)
            width: panelRow.width - 32 - 12 - 8 - arrow.width
            spacing: 4
            Text {
                width: parent.width
                text: panelRow.modelData.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Brand.font(Brand.BodyBold, root.textScale)
                color: root.colors.ink
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                visible: panelRow.modelData.detail !== null
                text: panelRow.modelData.detail ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
                Accessible.ignored: true
            }
        }
        DKIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            kit: DKKitIcon.ArrowRight
            size: DKIconSize.Md
            color: root.colors.inkMuted
        }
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
