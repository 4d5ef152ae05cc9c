import QtQuick

// `source` multiplied by `color`, as far as the colour is opaque: a layer's
// effect.
ShaderEffect {
    property var source
    property color color
    readonly property vector4d tint: Qt.vector4d(color.r, color.g, color.b, color.a)

    fragmentShader: "qrc:/shaders/multiply.frag.qsb"
}
