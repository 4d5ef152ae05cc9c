#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 delta;
};
layout(binding = 1) uniform sampler2D source;

// One pass of a Gaussian blur along `delta`: 17 taps, the outermost two
// standard deviations out.
void main() {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -8; i <= 8; ++i) {
        float weight = exp(-float(i * i) / 32.0);
        sum += texture(source, qt_TexCoord0 + delta * float(i)) * weight;
        total += weight;
    }
    fragColor = sum / total * qt_Opacity;
}
