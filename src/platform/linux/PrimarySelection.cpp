#include <QClipboard>
#include <QGuiApplication>

#include "platform/SelectedText.h"

namespace {

// On X11 every application publishes what is selected in it as the PRIMARY
// selection, whichever of its widgets holds the selection.
class PrimarySelection : public SelectedText {
public:
    std::optional<QString> read() const override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) return std::nullopt;
        const QString text = clipboard->text(QClipboard::Selection);
        if (text.isEmpty()) return std::nullopt;
        return text;
    }
};

}  // namespace

std::unique_ptr<SelectedText> SelectedText::createDefault() {
    return std::make_unique<PrimarySelection>();
}
