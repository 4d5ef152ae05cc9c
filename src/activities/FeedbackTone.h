#pragma once

#include <QByteArray>

// The two short tones played after a volume or brightness step.
namespace FeedbackTone {
// A 70 ms mono 16-bit 44.1 kHz WAV file of a sine at `frequency`, with a
// 5 ms rise and a quadratic fade.
QByteArray make(double frequency);
const QByteArray& high();  // 1320 Hz
const QByteArray& low();   // 880 Hz
// The high tone for a step up, else the low one, while "feedbackSound" is on.
void playStep(double delta);
}  // namespace FeedbackTone
