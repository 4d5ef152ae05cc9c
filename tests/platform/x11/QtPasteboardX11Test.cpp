#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include "platform/Pasteboard.h"
#include "support/ChildProcesses.h"
#include "support/EncodedImage.h"

namespace {

// Another X client owns the CLIPBOARD selection with these bytes until some
// other client takes it.
class XclipOwner {
public:
    XclipOwner(const QString& type, const QByteArray& bytes) {
        m_process.start("xclip", {"-quiet", "-selection", "clipboard", "-t", type, "-i"});
        m_process.write(bytes);
        m_process.closeWriteChannel();
    }
    ~XclipOwner() { ChildProcesses::end(m_process); }
    bool finishes() { return m_process.waitForFinished(5000); }

private:
    QProcess m_process;
};

TEST(QtPasteboardTest, CountsAnotherApplicationsCopyAndOursOnce) {
    auto board = Pasteboard::createDefault();
    const int start = board->changeCount();

    const QByteArray png = encodedImage({6, 4}, "PNG");
    XclipOwner other("image/png", png);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->changeCount() > start; }, 5000));
    ASSERT_NE(board->current(), nullptr);
    EXPECT_TRUE(board->current()->formats().contains("image/png"));
    EXPECT_EQ(board->current()->data("image/png"), png);

    const int before = board->changeCount();
    auto item = std::make_unique<QMimeData>();
    item->setText("nasza kopia");
    board->write(std::move(item));
    EXPECT_EQ(board->changeCount(), before + 1);
    EXPECT_EQ(board->current()->text(), "nasza kopia");
    // The other client has lost the selection; taking it over is no second change.
    EXPECT_TRUE(other.finishes());
    QCoreApplication::processEvents();
    EXPECT_EQ(board->changeCount(), before + 1);
}

}  // namespace
