import QtQuick
import Brimlet

// The drop style's landing at the notch's foot: a ripple and droplets that
// fan out once and vanish.
Item {
    id: splash

    property real notchWidth

    width: droplets.width
    height: droplets.height

    SplashRipple {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
    }
    SplashDroplets {
        id: droplets
        width: splash.notchWidth
        height: droplets.splashHeight
        NumberAnimation on elapsed {
            from: 0
            to: droplets.lifetime
            duration: droplets.lifetime * 1000
        }
    }
}
