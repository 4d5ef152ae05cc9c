import QtQuick
import QtQuick.Controls
import Brimlet

// Every tab of the browser: a click brings one to the front; the tabs that
// show the page in front are marked; repeated tabs close; all links can be
// copied.
Column {
    id: root

    spacing: 5

    TabsPanelModel {
        id: tabs
    }

    Item {
        objectName: "header"
        width: root.width
        height: 20

        Label {
            id: count
            objectName: "count"
            anchors.verticalCenter: parent.verticalCenter
            text: tabs.countText
            textFormat: Text.PlainText
            font.pointSize: 11 * 72 / 96
            font.bold: true
            color: "white"
        }
        ChipRow {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            room: root.width - count.width - 4
            ChipButton {
                objectName: "closeDuplicates"
                symbol: "square.on.square.dashed"
                title: qsTr("Zamknij duplikaty")
                onClicked: tabs.closeDuplicates()
            }
            ChipButton {
                objectName: "copyAll"
                symbol: "link"
                title: qsTr("Kopiuj wszystkie linki")
                onClicked: tabs.copyAllLinks()
            }
            ChipButton {
                objectName: "reload"
                symbol: "arrow.clockwise"
                title: qsTr("Odśwież")
                onClicked: tabs.reload()
            }
        }
    }

    Label {
        objectName: "message"
        width: root.width
        visible: tabs.message !== ""
        text: tabs.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.pointSize: 9.5 * 72 / 96
        font.weight: Font.DemiBold
        color: Accent.color
    }

    ListView {
        objectName: "list"
        width: root.width
        height: Math.max(0, root.height - y)
        clip: true
        spacing: 3
        boundsBehavior: Flickable.StopAtBounds
        model: tabs.rows

        delegate: Rectangle {
            id: row
            required property var tab
            required property int index

            objectName: "tab-" + tab.id
            width: ListView.view.width
            height: 20
            radius: 5
            color: tab.current ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.25)
                               : Qt.rgba(1, 1, 1, 0.05)
            // A tab whose address the browser keeps to itself has no tip.
            HelpTip {
                text: row.tab.url
            }

            TapHandler {
                onTapped: tabs.activate(row.index)  // qmllint disable unqualified
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110
                    text: row.tab.host
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pointSize: 9 * 72 / 96
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 116
                    text: row.tab.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pointSize: 10.5 * 72 / 96
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
}
