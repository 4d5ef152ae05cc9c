import QtQuick
import Brimlet

// A spring given by its response (seconds) and damping fraction, carrying a
// number or a colour from its old to its new value, overshoot included (a
// colour's channels stop at their ends).
PropertyAnimation {
    property real response: 0.36
    property real dampingFraction: 0.82

    duration: Curves.springDuration(response, dampingFraction)
    easing: Curves.spring(response, dampingFraction)
}
