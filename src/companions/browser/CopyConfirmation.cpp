/*
 * Puts text or a picture on the clipboard, shows a label for it and clears the label by a timer,
 * emitting changed only when the label really differs.
 */
#include "companions/browser/CopyConfirmation.h"

#include <QMimeData>

#include "companions/writers/OfficeClipboard.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"

void CopyConfirmation::copyText(const QString& text, const QString& label) {
    OfficeClipboard::copy(text);
    setLabel(label);
    Platform::get<Clock>().after(kShownFor, this, [this, label] {
        // With "A" copied at 0 s and "B" at 1 s, the first timer finds "B" at 1.5 s and leaves it;
        // "B" goes at 2.5 s.
        if (m_label == label) setLabel({});
    });
}

void CopyConfirmation::copyImage(const QImage& image, const QString& label) {
    auto item = std::make_unique<QMimeData>();
    item->setImageData(image);
    Platform::get<Pasteboard>().write(std::move(item));
    setLabel(label);
    Platform::get<Clock>().after(kShownFor, this, [this] { setLabel({}); });
}

void CopyConfirmation::setLabel(const QString& label) {
    if (m_label == label) return;
    m_label = label;
    emit changed();
}
