#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint;
};
layout(binding = 1) uniform sampler2D source;

// The source multiplied by the tint, as far as the tint is opaque; the
// source's own coverage stays. Premultiplied colour scales as it is.
void main() {
    vec4 colour = texture(source, qt_TexCoord0);
    fragColor = vec4(colour.rgb * mix(vec3(1.0), tint.rgb, tint.a), colour.a) * qt_Opacity;
}
