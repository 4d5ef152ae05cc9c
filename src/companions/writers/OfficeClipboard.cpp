/*
 * Wraps text in a QMimeData for the platform's pasteboard, and reads back only the text of what it
 * holds.
 */
#include "companions/writers/OfficeClipboard.h"

#include <QMimeData>

#include "platform/Pasteboard.h"
#include "platform/Platform.h"

namespace OfficeClipboard {

void copy(const QString& text) {
    auto item = std::make_unique<QMimeData>();
    item->setText(text);
    // The pasteboard takes over ownership of the item.
    Platform::get<Pasteboard>().write(std::move(item));
}

std::optional<QString> text() {
    const QMimeData* data = Platform::get<Pasteboard>().current();
    // An empty pasteboard has no item at all.
    if (!data || !data->hasText()) return std::nullopt;
    return data->text();
}

}  // namespace OfficeClipboard
