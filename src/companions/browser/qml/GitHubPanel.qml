import QtQuick
import QtQuick.Controls
import Brimlet

// The repository in front: its name, clone command and link copied, and its
// code, issues, pull requests, releases and actions opened in the browser.
Column {
    id: root

    spacing: 7

    GitHubPanelModel {
        id: repo
    }

    Label {
        objectName: "hint"
        visible: repo.repository === ""
        width: root.width
        text: qsTr("Otwórz repozytorium na GitHubie – pokażę skróty do kodu, issues i wydań")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: 10.5 * 72 / 96
        color: Qt.rgba(1, 1, 1, 0.55)
    }

    Column {
        visible: repo.repository !== ""
        spacing: 7

        Row {
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("book.closed.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 12
                font.bold: true
                color: Accent.color
            }
            Label {
                objectName: "repository"
                anchors.verticalCenter: parent.verticalCenter
                text: repo.repository
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: 13 * 72 / 96
                font.bold: true
                color: "white"
            }
        }

        Row {
            spacing: 5
            ChipButton {
                objectName: "copyName"
                symbol: "doc.on.doc"
                title: qsTr("Kopiuj nazwę")
                onClicked: repo.copyName()
            }
            ChipButton {
                objectName: "copyClone"
                symbol: "terminal"
                title: qsTr("Kopiuj git clone")
                onClicked: repo.copyClone()
            }
            ChipButton {
                objectName: "copyLink"
                symbol: "link"
                title: qsTr("Kopiuj link")
                onClicked: repo.copyLink()
            }
        }

        Row {
            spacing: 5
            Repeater {
                model: repo.links
                ChipButton {
                    required property var modelData
                    objectName: "open-" + modelData.title
                    symbol: modelData.symbol
                    title: modelData.title
                    onClicked: repo.openPage(modelData.suffix)  // qmllint disable unqualified
                }
            }
        }

        CopiedLine {
            label: repo.copied
        }
    }
}
