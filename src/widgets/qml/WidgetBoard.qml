import QtQuick
import Brimlet

// One widget tab's board: its widgets side by side at their catalogue widths
// with a divider between neighbours, centred in the width it is given. In
// edit mode every widget carries its move and remove buttons and the add
// column lists the widgets that can still come; an empty board always shows
// the add column. Edits move the widgets with a spring.
Item {
    id: root

    property NotchState notchState
    property int tab

    WidgetBoardModel {
        id: board
        notchState: root.notchState
        // The tab enumeration is declared below the QML module.
        tab: root.tab  // qmllint disable type
        shown: root.visible
    }

    // The view of one widget kind; kinds whose views are still to come hold
    // their place under their name.
    function widgetView(widget) {
        switch (widget) {
        case "batteries": return batteriesView
        case "focus": return focusView
        case "network": return networkView
        case "stats": return statsView
        case "toggles": return togglesView
        case "volume": return volumeView
        case "apps": return appsView
        case "notes": return notesView
        case "todo": return todoView
        case "clipboard": return clipboardView
        case "send": return sendView
        case "tray": return trayView
        case "music": return musicView
        case "calendar": return calendarView
        case "agenda": return agendaView
        case "weather": return weatherView
        case "today": return todayView
        case "assistant": return assistantView
        default: return placeholderView
        }
    }

    Component {
        id: batteriesView
        BatteriesWidget {}
    }
    Component {
        id: focusView
        FocusWidget {}
    }
    Component {
        id: networkView
        NetworkWidget {}
    }
    Component {
        id: statsView
        StatsWidget {}
    }
    Component {
        id: togglesView
        QuickTogglesWidget {}
    }
    Component {
        id: volumeView
        VolumeWidget {}
    }
    Component {
        id: appsView
        AppsWidget {}
    }
    Component {
        id: notesView
        NotesWidget {}
    }
    Component {
        id: todoView
        TodoWidget {}
    }
    Component {
        id: clipboardView
        ClipboardView {}
    }
    Component {
        id: sendView
        SendView {}
    }
    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Component {
        id: trayView
        TrayView {
            notchState: root.notchState
        }
    }
    Component {
        id: musicView
        MusicView {}
    }
    // qmllint enable unqualified
    Component {
        id: calendarView
        CalendarWidget {}
    }
    Component {
        id: agendaView
        AgendaWidget {}
    }
    Component {
        id: weatherView
        WeatherWidget {}
    }
    Component {
        id: todayView
        TodayPage {}
    }
    Component {
        id: assistantView
        AssistantWidget {}
    }
    Component {
        id: placeholderView
        Placeholder {
            // The loader that makes the placeholder names the widget.
            name: parent ? parent.widget : ""  // qmllint disable type
        }
    }

    // qmllint disable unqualified
    component Divider: Rectangle {
        width: board.dividerWidth
        height: parent.height - 2 * board.dividerInset
        anchors.verticalCenter: parent.verticalCenter
        color: Qt.rgba(1, 1, 1, 0.1)
    }
    // qmllint enable unqualified

    // A board wider than a small screen's notch scrolls sideways.
    Flickable {
        id: scroller
        objectName: "boardScroller"
        anchors.fill: parent
        contentWidth: Math.max(width, boardRow.width)
        contentHeight: height
        readonly property bool overflows: boardRow.width > width + 0.5
        interactive: overflows
        clip: overflows
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        // A mouse's wheel turns it sideways too.
        WheelHandler {
            enabled: scroller.overflows
            onWheel: event => {
                const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y
                scroller.contentX = Math.max(0, Math.min(scroller.contentWidth - scroller.width,
                                                         scroller.contentX - delta / 2))
            }
        }

        Row {
            id: boardRow
            objectName: "boardRow"
            x: (scroller.contentWidth - width) / 2
            height: parent.height
            spacing: board.columnGap

            move: Transition {
                NumberAnimation {
                    property: "x"
                    duration: board.springDuration
                    easing: board.springEasing
                }
            }
            add: Transition {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: board.springDuration
                    easing: board.springEasing
                }
            }

            Repeater {
                model: board
                // qmllint disable unqualified
                delegate: Item {
                    id: column
                    objectName: "column-" + model.widget
                    width: (model.divider ? divider.width + board.columnGap : 0) + model.columnWidth
                    height: parent.height

                    Divider {
                        id: divider
                        objectName: "divider"
                        visible: model.divider
                    }

                    Loader {
                        id: view
                        objectName: "widget-" + model.widget
                        readonly property string widget: model.widget
                        x: column.width - width
                        width: model.columnWidth
                        height: parent.height
                        sourceComponent: root.widgetView(model.widget)
                    }

                    // Made when edit mode begins, gone once it has faded out.
                    Loader {
                        objectName: "editOverlay"
                        anchors.fill: view
                        anchors.margins: -4
                        active: board.editing || opacity > 0
                        opacity: board.editing ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity {
                            NumberAnimation {
                                duration: board.springDuration
                                easing: board.springEasing
                            }
                        }
                        sourceComponent: EditOverlay {
                            buttons: model.editButtons
                            onTriggered: action => board.edit(action, view.widget)
                        }
                    }
                }
                // qmllint enable unqualified
            }

            Divider {
                objectName: "addDivider"
                visible: board.showAddDivider
            }

            // Made only while it shows: most boards are seldom edited.
            Loader {
                objectName: "addColumn"
                active: board.showAddColumn
                visible: active
                width: board.addColumnWidth
                height: parent.height
                // qmllint disable unqualified
                sourceComponent: AddColumn {
                    rows: board.addRows
                    tipBounds: root
                    onAdd: widget => board.add(widget)
                }
                // qmllint enable unqualified
            }
        }
    }
}
