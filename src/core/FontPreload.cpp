#include "core/FontPreload.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include "core/EmojiFont.h"

FontPreload::FontPreload() {
    m_thread = std::thread([] {
        QFontDatabase::families();
        // The emoji face's fallbacks are kept in the shared database; the
        // face itself is loaded anew by each thread that draws with it.
        QFontMetricsF(EmojiFont::font(16)).height();
    });
}

FontPreload::~FontPreload() {
    if (m_thread.joinable()) m_thread.join();
}
