import QtQuick
import Brimlet

// A spring given by its response (seconds) and damping fraction, carrying a
// number from its old to its new value, overshoot included.
NumberAnimation {
    property real response: 0.36
    property real dampingFraction: 0.82

    duration: Curves.springDuration(response, dampingFraction)
    easing: Curves.spring(response, dampingFraction)
}
