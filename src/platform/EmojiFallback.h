#pragma once

#include <QString>

// Emoji in every text, whatever its family and whatever faces the machine
// has. Qt draws a character its text's face lacks from the first of that
// face's fallbacks that has it, and looks through at most 255 of them;
// fontconfig sorts the colour emoji face after every text face, so on a
// machine with many faces (Debian's Noto family has hundreds) an emoji
// finds a monochrome symbol face first, or no face at all and draws as a
// box.
class EmojiFallback {
public:
    // Before the first text is laid out: the colour emoji face (fontconfig's
    // "emoji" family) becomes the first fallback of every face, ahead of
    // the other text faces. The text's own face still draws everything it
    // has, so a text without emoji lays out as before. Returns the colour face's family,
    // empty where no colour emoji face is installed (nothing changes then).
    // Waits for installAhead's thread when one was started.
    static QString install();
    // Starts the installation on a thread of its own, for install() to
    // collect: reading fontconfig's configuration takes some ten
    // milliseconds, which then pass beside the application object's making
    // (which reads no font). Before any thread that waits for the OpenGL
    // driver's loading (OpenGLDriverPreload).
    static void installAhead();
    // A face in one colour that has the symbols the views draw as text:
    // the zodiac signs (asked for with U+FE0E), sun, moon, star and arrows.
    // Qt 6.4 reads no presentation selector, and the colour face leads every
    // text's fallbacks, so a text that must show these in its own colour
    // names this face after its own. Empty where no face has them all.
    static QString textSymbolFamily();
};
