import QtQuick

// The title of a section of a settings page.
Text {
    color: "white"
    font.pixelSize: 13
    font.weight: Font.DemiBold
}
