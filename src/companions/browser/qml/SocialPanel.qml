import QtQuick
import QtQuick.Controls
import Brimlet

// The social or photo site in front: the profile shown, the site's sections
// opened in the browser, and the page's link and the profile's name copied.
Column {
    id: root

    property alias site: social.site

    spacing: 7

    SocialPanelModel {
        id: social
    }

    Row {
        spacing: 6
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text(social.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 12
            font.bold: true
            color: Accent.color
        }
        Label {
            objectName: "heading"
            anchors.verticalCenter: parent.verticalCenter
            text: social.heading
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: 13 * 72 / 96
            font.bold: true
            color: "white"
        }
    }

    Repeater {
        model: social.sectionRows
        Row {
            id: sectionRow
            required property var modelData
            spacing: 5
            Repeater {
                model: sectionRow.modelData
                ChipButton {
                    required property var modelData
                    objectName: "section-" + modelData.title
                    symbol: modelData.symbol
                    title: modelData.title
                    onClicked: social.openSection(modelData.path)  // qmllint disable unqualified
                }
            }
        }
    }

    Row {
        spacing: 5
        ChipButton {
            objectName: "copyLink"
            symbol: "link"
            title: qsTr("Kopiuj link")
            onClicked: social.copyLink()
        }
        ChipButton {
            objectName: "copyHandle"
            visible: social.handle !== ""
            symbol: "at"
            title: qsTr("Kopiuj @nazwę")
            onClicked: social.copyHandle()
        }
    }

    CopiedLine {
        label: social.copied
    }
}
