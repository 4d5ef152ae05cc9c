#include <QClipboard>
#include <QGuiApplication>

#include "platform/Pasteboard.h"

namespace {

class QtPasteboard : public Pasteboard {
public:
    void write(std::unique_ptr<QMimeData> item) override {
        QGuiApplication::clipboard()->setMimeData(item.release());
    }
    const QMimeData* current() const override { return QGuiApplication::clipboard()->mimeData(); }
};

}  // namespace

std::unique_ptr<Pasteboard> Pasteboard::createDefault() { return std::make_unique<QtPasteboard>(); }
