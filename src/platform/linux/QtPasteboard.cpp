#include <QClipboard>
#include <QGuiApplication>

#include "platform/Pasteboard.h"
#include "platform/linux/X11SelectionContents.h"

namespace {

// The CLIPBOARD selection. X11 has no change count: every change Qt reports,
// ours included, counts one.
class QtPasteboard : public Pasteboard {
public:
    QtPasteboard() {
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
            ++m_changeCount;
            emit changed();
        });
    }
    void write(std::unique_ptr<QMimeData> item) override {
        // Qt reports our own change before setMimeData returns.
        QGuiApplication::clipboard()->setMimeData(item.release());
    }
    const QMimeData* current() const override { return QGuiApplication::clipboard()->mimeData(); }
    int changeCount() const override { return m_changeCount; }
    std::unique_ptr<QMimeData> snapshot(QDeadlineTimer deadline,
                                        qsizetype maxBytes) const override {
        return X11SelectionContents::read(deadline, maxBytes);
    }

private:
    int m_changeCount = 0;
};

}  // namespace

std::unique_ptr<Pasteboard> Pasteboard::createDefault() {
    return std::make_unique<QtPasteboard>();
}
