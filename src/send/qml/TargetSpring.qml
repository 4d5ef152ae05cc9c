import QtQuick
import Brimlet

// The spring with which a drop tile follows a drag coming and going.
SpringCurveAnimation {
    response: 0.3
    dampingFraction: 0.7
}
