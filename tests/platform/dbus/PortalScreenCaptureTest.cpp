#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/linux/PortalScreenCapture.h"
#include "support/FakeScreenshotPortal.h"
#include "support/QtPrinters.h"

namespace {

QVariant portalColor(double red, double green, double blue) {
    QDBusArgument color;
    color.beginStructure();
    color << red << green << blue;
    color.endStructure();
    return QVariant::fromValue(color);
}

constexpr char kNoGrab[] =
    "Brak portalu zrzutów ekranu i serwera X, w którym można zaznaczyć obszar";

class PortalScreenCaptureTest : public ::testing::Test {
protected:
    // What the capture answers, once it has answered.
    AreaCapture answer() {
        bool answered = false;
        AreaCapture answer;
        capture.captureArea(&context, [&](AreaCapture area) {
            answered = true;
            answer = area;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
        return answer;
    }
    std::optional<QString> captureArea() { return answer().file; }

    QObject context;
    PortalScreenCapture capture{QDBusConnection::sessionBus(), QDir::tempPath()};
};

TEST_F(PortalScreenCaptureTest, AreaScreenshotAnswersWithTheSavedFile) {
    FakeScreenshotPortal portal;
    portal.results = {{"uri", "file:///home/ola/Obrazy/Zrzut%20ekranu.png"}};
    EXPECT_EQ(captureArea(), std::optional<QString>("/home/ola/Obrazy/Zrzut ekranu.png"));
    EXPECT_EQ(portal.method, "Screenshot");
    EXPECT_TRUE(portal.options.value("interactive").toBool());
}

// The text tool reads the picture the portal names, but the portal, or any
// program holding its name, may name anything: only a regular file that
// decodes is read, never through a link nor from a FIFO, and whatever it
// names stays on disk.
TEST_F(PortalScreenCaptureTest, ThePictureOfAnAreaIsReadFromAPlainImageTheUserKeeps) {
    FakeScreenshotPortal portal;
    QTemporaryDir folder;
    const QString png = folder.filePath("Zrzut ekranu.png");
    QImage square(30, 20, QImage::Format_RGB32);
    square.fill(QColor(0x33, 0x66, 0x99));
    ASSERT_TRUE(square.save(png));
    const QString fifo = folder.filePath("fifo.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = folder.filePath("link.png");
    ASSERT_TRUE(QFile::link(png, link));
    const QString text = folder.filePath("notatki.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("nie obraz");
    }
    const struct {
        QString path;
        bool read;
    } cases[] = {{png, true},
                 {fifo, false},
                 {link, false},
                 {text, false},
                 {folder.filePath("brak.png"), false}};
    for (const auto& c : cases) {
        portal.results = {{"uri", QUrl::fromLocalFile(c.path).toString()}};
        std::optional<AreaPicture> answer;
        capture.captureAreaPicture(&context, [&](AreaPicture picture) { answer = picture; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000))
            << c.path.toStdString();
        EXPECT_EQ(answer->image.size(), c.read ? QSize(30, 20) : QSize(0, 0))
            << c.path.toStdString();
        EXPECT_EQ(answer->unavailable,
                  c.read ? QString() : QString("Portal nie oddał obrazu zaznaczenia"))
            << c.path.toStdString();
    }
    for (const QString& path : {png, fifo, link, text})
        EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << path.toStdString();
}

// A portal that cannot save into the pictures folder answers as if the user
// cancelled: the folder is there before it is asked, and where it cannot be
// made our own selection takes over (here, without an X server, it says why).
TEST_F(PortalScreenCaptureTest, ThePicturesFolderIsMadeBeforeThePortalIsAsked) {
    QTemporaryDir home;
    QFile(home.filePath("plik")).open(QIODevice::WriteOnly);
    const struct {
        QString pictures;
        bool asked;
    } cases[] = {{home.filePath("Obrazy"), true}, {home.filePath("plik/Obrazy"), false}};
    for (const auto& c : cases) {
        FakeScreenshotPortal portal;
        portal.code = 1;
        PortalScreenCapture fresh{QDBusConnection::sessionBus(), QDir::tempPath(), c.pictures};
        std::optional<AreaCapture> answer;
        fresh.captureArea(&context, [&](AreaCapture area) { answer = area; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(portal.method, c.asked ? "Screenshot" : "") << c.pictures.toStdString();
        EXPECT_EQ(QFileInfo(c.pictures).isDir(), c.asked) << c.pictures.toStdString();
        EXPECT_EQ(answer->unavailable, c.asked ? QString::fromUtf8("Bez obrazu") : kNoGrab)
            << c.pictures.toStdString();
    }
}

// An answer without a picture says why, a cancel too: some portals answer
// only that when they could not take the picture the user asked them to save.
TEST_F(PortalScreenCaptureTest, CancelledOrUnusableAnswersSayWhy) {
    FakeScreenshotPortal portal;
    const char* const closed = "Bez obrazu";
    const struct {
        uint code;
        QVariantMap results;
        const char* file;     // the screenshot's reason
        const char* picture;  // the text tool's
    } cases[] = {
        {1, {}, closed, closed},
        {0,
         {{"uri", "https://example.invalid/a.png"}},
         "Portal nie dał pliku",
         "Portal nie oddał obrazu zaznaczenia"},
        {0, {}, "Portal nie dał pliku", "Portal nie oddał obrazu zaznaczenia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        portal.code = c.code;
        portal.results = c.results;
        const AreaCapture area = answer();
        EXPECT_EQ(area.file, std::nullopt);
        EXPECT_EQ(area.unavailable, QString::fromUtf8(c.file));
        std::optional<AreaPicture> picture;
        capture.captureAreaPicture(&context, [&](AreaPicture answer) { picture = answer; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return picture.has_value(); }, 5000));
        EXPECT_TRUE(picture->image.isNull());
        EXPECT_EQ(picture->unavailable, QString::fromUtf8(c.picture));
    }
}

TEST_F(PortalScreenCaptureTest, WithoutAPortalOrAnXServerTheAreaCaptureSaysWhy) {
    const AreaCapture area = answer();
    EXPECT_EQ(area.file, std::nullopt);
    EXPECT_EQ(area.unavailable, kNoGrab);
}

// A portal that cannot take screenshots leaves the capture to our own grab,
// which here, without an X server, says why there is none.
TEST_F(PortalScreenCaptureTest, APortalThatCannotCaptureLeavesItToTheGrab) {
    {
        SCOPED_TRACE("a request the portal ends as failed");
        FakeScreenshotPortal portal;
        portal.code = 2;
        EXPECT_EQ(answer().unavailable, kNoGrab);
        EXPECT_EQ(portal.method, "Screenshot");
    }
    {
        SCOPED_TRACE("a portal without the screenshot interface");
        FakePortalWithoutScreenshot portal;
        EXPECT_EQ(answer().unavailable, kNoGrab);
    }
}

TEST_F(PortalScreenCaptureTest, PickedColourIsReadFromItsComponents) {
    FakeScreenshotPortal portal;
    const struct {
        QVariant color;
        std::optional<QColor> picked;
    } cases[] = {{portalColor(1, 0, 0), QColor(255, 0, 0)},
                 {portalColor(0, 0.5, 1), QColor::fromRgbF(0, 0.5f, 1)},
                 {portalColor(1.5, 0, 0), std::nullopt},
                 {QVariant("red"), std::nullopt}};
    for (const auto& c : cases) {
        portal.results = {{"color", c.color}};
        std::optional<std::optional<QColor>> answer;
        capture.pickColor(&context, [&](std::optional<QColor> color) { answer = color; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
        EXPECT_EQ(*answer, c.picked);
        EXPECT_EQ(portal.method, "PickColor");
    }
}

TEST_F(PortalScreenCaptureTest, NoAnswerAfterTheAskerIsGone) {
    FakeScreenshotPortal portal;
    portal.results = {{"uri", "file:///tmp/a.png"}};
    bool answered = false;
    {
        QObject gone;
        capture.captureArea(&gone, [&](AreaCapture) { answered = true; });
    }
    // The answer to a later request arrives after the first one's.
    EXPECT_EQ(captureArea(), "/tmp/a.png");
    EXPECT_FALSE(answered);
}

}  // namespace
