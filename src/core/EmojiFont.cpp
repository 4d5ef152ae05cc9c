#include "core/EmojiFont.h"

#include <QGuiApplication>

EmojiFont* EmojiFont::create(QQmlEngine*, QJSEngine*) {
    return new EmojiFont;
}

QString EmojiFont::family() {
    return QStringLiteral("emoji");
}

QFont EmojiFont::font(int pixelSize) {
    QFont font = QGuiApplication::font();
    // Families are tried in order for each character, so the emoji face must come first to win.
    font.setFamilies({family(), font.family()});
    font.setPixelSize(pixelSize);
    return font;
}
