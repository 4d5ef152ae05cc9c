import QtQuick

// `source` blurred `radius` pixels wide, across and then down: a layer's
// effect.
Item {
    id: blur

    property var source
    property real radius

    ShaderEffect {
        id: across
        anchors.fill: parent
        readonly property var source: blur.source
        readonly property point delta: Qt.point(blur.radius / 8 / Math.max(1, width), 0)
        fragmentShader: "qrc:/shaders/blur.frag.qsb"
    }
    ShaderEffectSource {
        id: acrossPicture
        visible: false
        sourceItem: across
        hideSource: true
    }
    ShaderEffect {
        anchors.fill: parent
        readonly property var source: acrossPicture
        readonly property point delta: Qt.point(0, blur.radius / 8 / Math.max(1, height))
        fragmentShader: "qrc:/shaders/blur.frag.qsb"
    }
}
