/*
 * Checks how the bridge learns about the open image and drives the editor, from the bottom up: the
 * framed exchange with a Script-Fu server, the reading of window titles and printed answers, then
 * the shared PixelmatorBridge that joins them with key strokes, work time and tabs. Titles come
 * from the fake workspace and timed readings from the fake clock, while script answers come from a
 * ScriptFuServer on a real port. Bridge tests therefore put an editor in front, start the bridge,
 * advance the clock, and let pending scripts settle before they check the result.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>

#include "companions/common/CompanionAction.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/designers/GimpScripts.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/designers/ScriptFuClient.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/ScriptFuServer.h"
#include "support/WaitFor.h"

namespace {

using Reply = ScriptFuServer::Reply;
using Event = FakeKeySender::Event;

// The 70 is the process the key events below must be addressed to.
const RunningApplication kGimp{"GIMP", "gimp", 70, "Gimp", "gimp"};
// Not an editor, so bringing it to the front means leaving GIMP.
const RunningApplication kOther{"Files", "org.gnome.Nautilus", 80, "Nautilus", "nautilus"};
// The title gimpInFront uses by default: a changed image named Untitled with the number 3, which
// the bridge passes on in its script.
const QString kTitle =
    "*[Untitled]-3.0 (RGB color 8-bit gamma integer, GIMP built-in sRGB, 1 layer) 1920x1080 – "
    "GIMP";

class ScriptFuClientTest : public ::testing::Test {
protected:
    // The server's reply, once the exchange ended; the clock moves on by
    // `waited` seconds first, for an answer that does not come.
    std::optional<ScriptFuClient::Reply> ask(quint16 port, const QString& expression,
                                             double timeout, double waited = 0) {
        // Two levels: the outer one is empty until the callback runs, the inner one is empty when
        // the callback reports no answer. One level could not tell still waiting from failed.
        std::optional<std::optional<ScriptFuClient::Reply>> answer;
        QObject context;
        ScriptFuClient::evaluate(
            port, expression, timeout, &context,
            [&](std::optional<ScriptFuClient::Reply> reply) { answer = reply; });
        // Only after evaluate has started, so that its timeout is already counting on the fake
        // clock when the time moves.
        if (waited > 0) platform.clock.advance(waited);
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        // Joins both levels again: a callback that never came, already reported by the line above,
        // also reads as no answer.
        return answer.value_or(std::nullopt);
    }

    FakePlatform platform;
};

TEST_F(ScriptFuClientTest, SendsTheFramedExpressionAndReadsTheFramedAnswer) {
    ScriptFuServer server([](const QString& expression) {
        if (expression == "(fail)") return Reply::failure("Error: eval: unbound variable: fail");
        return Reply::success("ok " + expression.toUtf8());
    });
    // 302 bytes with the parentheses, more than one byte can count, so both length bytes matter:
    // 302 = 1 × 256 + 46.
    const QString long300 = "(" + QString(300, 'x') + ")";
    EXPECT_EQ(ask(server.port(), long300, 2), (ScriptFuClient::Reply{true, "ok " + long300}));
    EXPECT_EQ(ask(server.port(), "(fail)", 2),
              (ScriptFuClient::Reply{false, "Error: eval: unbound variable: fail"}));
    // Four characters but six bytes in UTF-8; a frame length counted in characters would cut the
    // expression short.
    EXPECT_EQ(ask(server.port(), "(ąę)", 2)->text, "ok (ąę)");
    EXPECT_EQ(server.expressions().size(), 3);
    // Longer than two bytes can say: never sent.
    EXPECT_EQ(ask(server.port(), QString(70000, 'x'), 2), std::nullopt);
    EXPECT_EQ(server.expressions().size(), 3);
}

TEST_F(ScriptFuClientTest, NoServerASilentOneOrABadFrameIsNoAnswer) {
    // The server takes a port and is destroyed at the end of the block, which leaves a port number
    // nobody listens on.
    quint16 closedPort = 0;
    {
        ScriptFuServer gone([](const QString&) { return Reply::none(); });
        closedPort = gone.port();
    }
    EXPECT_EQ(ask(closedPort, "(x)", 1), std::nullopt);

    // Ends on the clock, not on a wait of its own.
    ScriptFuServer silent([](const QString&) { return Reply::none(); });
    // The timeout and the step of the fake clock are both 0.2 s, so the exchange ends by that step
    // alone.
    EXPECT_EQ(ask(silent.port(), "(x)", 0.2, 0.2), std::nullopt);

    // A good answer starts with G. This header is complete and announces an empty text, so only
    // its first byte is wrong.
    ScriptFuServer wrongMagic(
        [](const QString&) { return Reply::bytes(QByteArray("H\0\0\0", 4)); });
    EXPECT_EQ(ask(wrongMagic.port(), "(x)", 1), std::nullopt);

    // Says 16 bytes, sends 3, then closes.
    ScriptFuServer shortText([](const QString&) {
        // Four header bytes, the last two being the length with the high byte first, so 0 and 0x10
        // say 16. The literal is split because abc would otherwise be read as more hex digits of
        // the escape, and the size 7 is given because the text contains zero bytes.
        return Reply::bytes(
            QByteArray("G\0\0\x10"
                       "abc",
                       7));
    });
    EXPECT_EQ(ask(shortText.port(), "(x)", 1), std::nullopt);
}

// GIMP's titles as it writes them in English and Polish: the details in
// parentheses are read by their nesting, and the name comes without the
// brackets and the file's state.
TEST(GimpScriptsTest, ReadsTheImageFromTheWindowTitle) {
    using Title = GimpScripts::Title;
    // Commas inside nested parentheses do not separate details, as in the Polish bit depths. The
    // profile is everything between the first outer comma and the last one, before the layer
    // count, so it may hold a comma or parentheses of its own.
    const struct {
        const char* title;
        // In order the name, the image's number, the width, the height and the profile. The number
        // is the part before the dot: -12.1 gives 12.
        Title parsed;
    } cases[] = {
        {"*[Untitled]-3.0 (RGB color 8-bit gamma integer, GIMP built-in sRGB, 1 layer) "
         "1920x1080 – GIMP",
         {"Untitled", 3, 1920, 1080, "GIMP built-in sRGB"}},
        {"[Bez nazwy]-1.0 (Kolory RGB 16-bitowa (gamma, stałoprzecinkowa), GIMP built-in sRGB, "
         "1 warstwa) 3024x1512 – GIMP",
         {"Bez nazwy", 1, 3024, 1512, "GIMP built-in sRGB"}},
        {"*[Bez nazwy]-2.0 (Kolory RGB 32-bitowa (liniowa, zmiennoprzecinkowa), GIMP built-in "
         "Linear sRGB, 2 warstwy) 300x200 – GIMP",
         {"Bez nazwy", 2, 300, 200, "GIMP built-in Linear sRGB"}},
        {"[photo-1] (imported)-12.1 (RGB color 8-bit gamma integer, Display P3, with comma, 3 "
         "layers) 4032x3024 – GIMP",
         {"photo-1", 12, 4032, 3024, "Display P3, with comma"}},
        {"[zdjęcie] (zaimportowany)-1.0 (Kolory RGB 8-bitowa (gamma, stałoprzecinkowa), GIMP "
         "built-in sRGB, 1 warstwa) 64x32 – GIMP",
         {"zdjęcie", 1, 64, 32, "GIMP built-in sRGB"}},
        {"*plakat.xcf (exported)-4.0 (Grayscale 8-bit gamma integer, Gray, 5 layers) 800x600 – "
         "GNU Image Manipulation Program",
         {"plakat.xcf", 4, 800, 600, "Gray"}},
        {"*[plakat] (wyeksportowany)-4.0 (Odcienie szarości 8-bitowa (gamma, stałoprzecinkowa), "
         "Szary (profil), 5 warstw) 800x600 – GIMP",
         {"plakat", 4, 800, 600, "Szary (profil)"}},
        // A name of its own that ends in parentheses keeps them.
        {"szkic (2).xcf-7.0 (RGB color 8-bit gamma integer, sRGB, 1 layer) 10x10 – GIMP",
         {"szkic (2).xcf", 7, 10, 10, "sRGB"}},
    };
    for (const auto& c : cases) {
        const auto title = GimpScripts::parseTitle(QString::fromUtf8(c.title));
        ASSERT_TRUE(title) << c.title;
        EXPECT_EQ(*title, c.parsed) << c.title;
    }

    // Titles that must give no image: other windows, a width of zero or far too large, a missing
    // opening parenthesis, no name and number, details of 5000 characters, and an empty title.
    for (const QString& other :
         {QString("GNU Image Manipulation Program"), QString("Export Image as PNG"),
          QString("[x]-1.0 (RGB, sRGB, 1 layer) 0x1080 – GIMP"),
          QString("[x]-1.0 (RGB, sRGB, 1 layer) 9999999x1080 – GIMP"),
          QString("[x]-1.0 RGB, sRGB, 1 layer) 10x10 – GIMP"), QString("(x) 10x10 – GIMP"),
          QString("[x]-1.0 (" + QString(5000, 'a') + ") 10x10 – GIMP"), QString()})
        EXPECT_EQ(GimpScripts::parseTitle(other), std::nullopt) << other.left(80).toStdString();
    // Such a title gives no image either, but it says that GIMP has none open, while a dialog's
    // title says nothing about that. The bridge clears its document only for the first kind.
    EXPECT_TRUE(GimpScripts::isEmptyWindowTitle("GNU Image Manipulation Program"));
    EXPECT_TRUE(GimpScripts::isEmptyWindowTitle(QString::fromUtf8("Edytor obrazów GIMP")));
}

TEST(GimpScriptsTest, ReadsTheDocumentAnswerAndRefusesWhatIsOutOfRange) {
    using R = GimpScripts::Reading;
    struct Case {
        const char* printed;
        R reading;
        // Name, width, height, resolution and profile; the profile stays empty because the printed
        // answer has none.
        DocumentInfo info;
    };
    // The answer is three numbers and then the name, which may contain spaces. Outer quotes are
    // optional, escaped ones inside are restored, and the resolution is rounded: 299.5 becomes
    // 300. A size of zero, an endless or negative resolution, a missing name or a broken number
    // makes the whole answer unreadable.
    const Case cases[] = {
        {"\"1920 1080 299.5 My poster v2.xcf\"",
         R::Document,
         {"My poster v2.xcf", 1920, 1080, 300, ""}},
        {"1920 1080 72.000000 a", R::Document, {"a", 1920, 1080, 72, ""}},
        {"\"10 10 72 say \\\"hi\\\"\"", R::Document, {"say \"hi\"", 10, 10, 72, ""}},
        // An image that is no file of its own, named as its title names it.
        {"\"800 600 72 [plakat] (zaimportowany)\"", R::Document, {"plakat", 800, 600, 72, ""}},
        {"\"800 600 72 [photo-1] (imported)\"", R::Document, {"photo-1", 800, 600, 72, ""}},
        {"\"800 600 72 plakat.xcf (exported)\"", R::Document, {"plakat.xcf", 800, 600, 72, ""}},
        {"\"800 600 72 szkic (2).xcf\"", R::Document, {"szkic (2).xcf", 800, 600, 72, ""}},
        {"\"none\"", R::NoDocument, {}},
        {"none", R::NoDocument, {}},
        {"0 1080 72 a", R::Unreadable, {}},
        {"1920 1080 inf a", R::Unreadable, {}},
        {"1920 1080 -1 a", R::Unreadable, {}},
        {"1920 1080 72", R::Unreadable, {}},
        {"19x0 1080 72 a", R::Unreadable, {}},
        {"", R::Unreadable, {}},
    };
    for (const Case& c : cases) {
        const auto reply = GimpScripts::parseDocument(c.printed);
        EXPECT_EQ(reply.reading, c.reading) << c.printed;
        // For the other two readings the info means nothing, so it is not compared.
        if (c.reading == R::Document) {
            EXPECT_EQ(reply.info, c.info) << c.printed;
        }
    }
    // A name of 1000 characters is cut to the limit rather than making the answer unreadable.
    EXPECT_EQ(GimpScripts::parseDocument("1 1 1 " + QString(1000, 'n')).info.name.size(),
              DocumentInfo::kMaxText);
}

TEST(GimpScriptsTest, ExpressionsCarryOnlyNumbers) {
    // With the number from the title the script asks for that image; without one it has to look
    // through GIMP's own list.
    EXPECT_TRUE(GimpScripts::documentExpression(7).contains("(image 7)"));
    EXPECT_TRUE(GimpScripts::documentExpression(std::nullopt).contains("(gimp-image-list)"));
    // Width, height and resolution are all that goes in, and the one resolution is used for both
    // axes.
    const QString make = GimpScripts::newImageExpression(1080, 1350, 72);
    EXPECT_TRUE(make.contains("(gimp-image-new 1080 1350 RGB)"));
    EXPECT_TRUE(make.contains("(gimp-image-set-resolution image 72 72)"));
    EXPECT_TRUE(make.contains("(gimp-display-new image)"));
}

class PixelmatorBridgeTest : public ::testing::Test {
protected:
    // GIMP is installed for every test here but not in front; a test that needs it there calls
    // gimpInFront.
    PixelmatorBridgeTest() { platform.applications.install({"gimp", "GIMP", ""}); }
    PixelmatorBridge& bridge() { return PixelmatorBridge::shared(); }
    // Turns the link on and points it at this server's port. Without this call the bridge works
    // from titles alone and sends no script.
    void useServer(const ScriptFuServer& server) {
        Settings::designersScriptFu.set(true);
        Settings::designersScriptFuPort.set(server.port());
    }
    // Lets the scripts sent so far answer.
    void settle() {
        // The replies come over a real socket, so this waits for the event loop; the posted events
        // are then delivered so that their effects can be checked.
        EXPECT_TRUE(waitFor([&] { return bridge().pendingScripts() == 0; }));
        QCoreApplication::sendPostedEvents();
    }
    void gimpInFront(const QString& title = kTitle) {
        // The title comes first, because activating GIMP makes a started bridge read at once.
        platform.workspace.frontTitle = title;
        platform.workspace.activate(kGimp);
    }

    FakePlatform platform;
};

TEST_F(PixelmatorBridgeTest, GimpsCommandsTypeItsOwnShortcutsAndTheOthersAreUnavailable) {
    gimpInFront();
    bridge().start();
    const auto pages = bridge().actions();
    ASSERT_EQ(pages.size(), 3);
    for (const auto& page : pages) EXPECT_EQ(page.size(), 8);
    // The actions come back in the order of the ids asked for, whatever page each stands on.
    const auto picked = actionsForIDs({"px.redo", "px.subject", "px.zoomout"}, pages);
    EXPECT_EQ(picked[0].hint, "Ctrl+Y");
    EXPECT_FALSE(picked[1].available);
    EXPECT_EQ(picked[2].hint, "−");

    bridge().perform(picked[0]);
    using namespace Modifier;
    KeyStrokes::shared().waitForStrokes();
    // The modifier goes down first and comes up last, with its flag cleared by then, and the key
    // is pressed and released in between while the flag is held.
    EXPECT_EQ(platform.keys.events, QList<Event>({{55, command, true, 70},
                                                  {16, command, true, 70},
                                                  {16, command, false, 70},
                                                  {55, 0, false, 70}}));
    // Leaves only what the next command types, which must be nothing.
    platform.keys.events.clear();
    // Performing an unavailable command is allowed: it sends no key and leaves a notice that names
    // the command.
    bridge().perform(picked[1]);
    KeyStrokes::shared().waitForStrokes();
    EXPECT_TRUE(platform.keys.events.isEmpty());
    EXPECT_EQ(bridge().keyNotice(), "GIMP nie ma skrótu dla polecenia „Zaznacz obiekt”");
}

// The pads against each editor's own default key scheme: a key that does
// something else there (Krita's Ctrl+I inverts colours, its Ctrl+E merges the
// layer down) is worse than none.
TEST_F(PixelmatorBridgeTest, EachEditorsKeysAreItsDefaultShortcuts) {
    using namespace Modifier;
    const RunningApplication krita{"Krita", "org.kde.krita", 71, "krita", "krita"};
    const RunningApplication inkscape{"Inkscape", "org.inkscape.Inkscape", 72, "Inkscape",
                                      "inkscape"};
    struct Case {
        RunningApplication app;
        const char* id;
        std::optional<std::pair<quint16, quint64>> key;  // none: dimmed
    };
    const Case cases[] = {
        {kGimp, "px.smaller", {{33, 0}}},
        {kGimp, "px.crop", {{8, shift}}},
        {kGimp, "px.fit", {{38, command | shift}}},
        {kGimp, "px.export", {{14, command}}},
        {krita, "px.invert", {{34, command | shift}}},
        {krita, "px.export", std::nullopt},
        {krita, "px.select", {{15, command}}},
        {krita, "px.duplicate", {{38, command}}},
        {inkscape, "px.erase", {{14, shift}}},
        {inkscape, "px.invert", {{18, shift}}},
        {inkscape, "px.layer", {{45, command | shift}}},
        {inkscape, "px.export", {{14, command | shift}}},
    };
    bridge().start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app.name.toStdString()) + " " + c.id);
        platform.workspace.activate(c.app);
        // Fetched anew for each case, since the actions' keys and availability depend on the
        // editor in front at the time of the call.
        const auto action = actionsForIDs({c.id}, bridge().actions()).front();
        // A command without a key in this editor must be marked unavailable, which is what dims
        // it.
        EXPECT_EQ(action.available, c.key.has_value());
        if (c.key) {
            EXPECT_EQ(std::pair(action.key, action.flags), *c.key);
        }
    }
}

// The work time is counted in whichever editor is in front, and its texts
// name that one; its account keeps one name.
TEST_F(PixelmatorBridgeTest, TheWorkTimeNamesTheEditorInFront) {
    const RunningApplication krita{"Krita", "org.kde.krita", 71, "krita", "krita"};
    const RunningApplication files{"Pliki", "org.gnome.Nautilus", 80, "nautilus", "nautilus"};
    bridge().start();
    WorkTimer& timer = bridge().workTimer();
    // Before any editor has come to the front, the program falls back to GIMP.
    EXPECT_EQ(timer.program(), "GIMP");
    platform.workspace.activate(krita);
    bridge().refresh();
    EXPECT_EQ(timer.program(), "Krita");
    platform.workspace.activate(files);
    // The file manager is no editor, so this refresh must leave the last one in place.
    bridge().refresh();
    EXPECT_EQ(timer.program(), "Krita") << "the last editor, not the file manager";
    EXPECT_EQ(timer.appName(), "GIMP");
}

TEST_F(PixelmatorBridgeTest, WithoutTheLinkTheTitleGivesNameSizeAndProfile) {
    gimpInFront();
    bridge().start();
    ASSERT_TRUE(bridge().document());
    // The resolution is 0, meaning unknown: a title gives only the name, the size and the profile.
    EXPECT_EQ(*bridge().document(),
              (DocumentInfo{"Untitled", 1920, 1080, 0, "GIMP built-in sRGB"}));
    EXPECT_EQ(bridge().workTimer().resolveProject(), "Untitled");

    // A dialog in front leaves the document as it was; GIMP's own empty title clears it.
    platform.workspace.frontTitle = "Export Image";
    // The title is read again every 4 s while GIMP is in front, so each new title below needs one
    // such step to be noticed.
    platform.clock.advance(4);
    EXPECT_TRUE(bridge().document());
    platform.workspace.frontTitle = "GNU Image Manipulation Program";
    platform.clock.advance(4);
    EXPECT_EQ(bridge().document(), std::nullopt);
    // GIMP in Polish.
    platform.workspace.frontTitle =
        "[Bez nazwy]-1.0 (Kolory RGB 16-bitowa (gamma, stałoprzecinkowa), GIMP built-in sRGB, "
        "1 warstwa) 3024x1512 – GIMP";
    platform.clock.advance(4);
    EXPECT_EQ(bridge().document(),
              (DocumentInfo{"Bez nazwy", 3024, 1512, 0, "GIMP built-in sRGB"}));
    platform.workspace.frontTitle = "Edytor obrazów GIMP";
    platform.clock.advance(4);
    EXPECT_EQ(bridge().document(), std::nullopt);
}

TEST_F(PixelmatorBridgeTest, TheServerGivesTheResolutionEvery4sWhileInFront) {
    // The answer names another file than the title does and gives a resolution but no profile, so
    // the check below shows which part comes from where.
    ScriptFuServer server(
        [](const QString&) { return Reply::success("\"1920 1080 299.5 poster.xcf\""); });
    useServer(server);
    int changes = 0;
    QObject::connect(&bridge(), &PixelmatorBridge::documentChanged, [&] { ++changes; });
    gimpInFront();
    bridge().start();
    settle();
    ASSERT_TRUE(bridge().document());
    // Name, size and resolution are the server's, with 299.5 rounded to 300; the profile is kept
    // from the title.
    EXPECT_EQ(*bridge().document(),
              (DocumentInfo{"poster.xcf", 1920, 1080, 300, "GIMP built-in sRGB"}));
    // The 3 is the image's number from the title's -3.0, so the script asks for the image in that
    // window.
    EXPECT_TRUE(server.expressions().front().contains("(image 3)"));

    platform.clock.advance(4);
    settle();
    EXPECT_EQ(server.expressions().size(), 2);
    EXPECT_EQ(changes, 1);  // an unchanged reading publishes nothing

    platform.workspace.activate(kOther);
    // Two reading intervals pass with another application in front, and neither may send a script.
    platform.clock.advance(8);
    settle();
    EXPECT_EQ(server.expressions().size(), 2);  // not read while away
    EXPECT_TRUE(bridge().document());           // and kept

    gimpInFront();  // read again at once on the return
    settle();
    EXPECT_EQ(server.expressions().size(), 3);
}

TEST_F(PixelmatorBridgeTest, AnErrorOrNoAnswerKeepsTheDocumentAndNoImageClearsIt) {
    QString answer = "\"800 600 72 a.xcf\"";
    bool error = false;
    // The handler can run while the test changes the answer, so both sides take this lock before
    // touching the text or the flag.
    QMutex mutex;
    ScriptFuServer server([&](const QString&) {
        QMutexLocker lock(&mutex);
        // The failure carries the same well-formed text as a success, so the reply's state alone
        // makes the difference.
        return error ? Reply::failure(answer.toUtf8()) : Reply::success(answer.toUtf8());
    });
    useServer(server);
    gimpInFront();
    bridge().start();
    settle();
    ASSERT_TRUE(bridge().document());
    {
        QMutexLocker lock(&mutex);
        error = true;
    }
    platform.clock.advance(4);
    settle();
    // A failed reading says nothing about the image, so the last known document stays.
    EXPECT_EQ(bridge().document()->name, "a.xcf");
    {
        QMutexLocker lock(&mutex);
        error = false;
        // A successful answer saying there is no image, unlike an error, does clear the document.
        answer = "\"none\"";
    }
    platform.clock.advance(4);
    settle();
    EXPECT_EQ(bridge().document(), std::nullopt);
    // Without a document the time is GIMP's.
    EXPECT_EQ(bridge().workTimer().resolveProject(), "GIMP");
}

TEST_F(PixelmatorBridgeTest, NewImageReportsWhatHappened) {
    std::atomic<bool> fails = false;
    ScriptFuServer server([&](const QString& expression) {
        // Creating an image and reading the document are told apart by the expression, so that one
        // can fail while the other still answers.
        if (expression.contains("gimp-image-new"))
            return fails ? Reply::failure("Error") : Reply::success("4");
        return Reply::success("\"1080 1350 72 [Untitled]\"");
    });
    gimpInFront();
    bridge().start();

    // Refused at once with advice on allowing the link, before anything reaches the server, which
    // the empty list of expressions confirms.
    bridge().newDocument(1080, 1350, 72);  // the link is off
    EXPECT_TRUE(bridge().scriptError().startsWith("Pozwól Brimlet sterować GIMP-em"));
    EXPECT_EQ(server.expressions().size(), 0);

    useServer(server);
    bridge().newDocument(1080, 1350, 72);
    EXPECT_EQ(bridge().scriptError(), QString());  // cleared at the request
    // Two rounds are needed: the first ends with the image created, and that success sends the
    // document reading the second one waits for.
    settle();
    settle();  // the document read that follows
    EXPECT_EQ(bridge().status(), "Utworzono 1080×1350 w GIMP-ie");
    EXPECT_TRUE(server.expressions().front().contains("(gimp-image-new 1080 1350 RGB)"));
    EXPECT_EQ(server.expressions().size(), 2);  // then the document is read

    platform.clock.advance(2);
    bridge().newDocument(1080, 1080, 72);
    settle();
    // 2 + 1 = 3 s after the first image, when its status is due to go. The text now names the
    // second image, so it has to stay until its own 3 s are over.
    platform.clock.advance(1);  // the first one's clear finds another text
    EXPECT_EQ(bridge().status(), "Utworzono 1080×1080 w GIMP-ie");
    platform.clock.advance(2);
    EXPECT_EQ(bridge().status(), QString());

    // Set while nothing is pending, so only the next request meets the failure.
    fails = true;
    bridge().newDocument(1080, 1080, 72);
    settle();
    EXPECT_EQ(bridge().scriptError(), "Nie udało się utworzyć obrazu w GIMP-ie.");
    EXPECT_EQ(bridge().status(), QString());

    // A width of zero is refused before any script is built for the server, with the message a
    // failed script gives.
    bridge().newDocument(0, 1080, 72);  // never sent
    EXPECT_EQ(bridge().scriptError(), "Nie udało się utworzyć obrazu w GIMP-ie.");
}

TEST_F(PixelmatorBridgeTest, NoServerIsAFailureNotASuccess) {
    // As in the client's test, a server that is already gone leaves its port closed.
    quint16 closedPort = 0;
    {
        ScriptFuServer gone([](const QString&) { return Reply::none(); });
        closedPort = gone.port();
    }
    Settings::designersScriptFu.set(true);
    Settings::designersScriptFuPort.set(closedPort);
    gimpInFront();
    bridge().start();
    bridge().newDocument(1920, 1080, 72);
    // A refused connection also ends the pending script, so this returns without moving the clock.
    settle();
    EXPECT_EQ(bridge().status(), QString());
    // The message tells that the server does not answer, which differs from the one for a script
    // GIMP refused; the status must not claim success.
    EXPECT_TRUE(bridge().scriptError().startsWith("Serwer Script-Fu nie odpowiada"));
}

TEST_F(PixelmatorBridgeTest, AutoTabAndPinFollowGimpInFront) {
    bridge().start();
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    // The tab in use before GIMP comes, which the bridge has to bring back once GIMP is left.
    state.setTab(NotchTab::Tab::Nook);
    gimpInFront();
    EXPECT_TRUE(bridge().shouldAutoPin());
    bridge().autoTab(state);
    EXPECT_EQ(state.tab(), NotchTab::Tab::Designers);
    platform.workspace.activate(kOther);
    EXPECT_FALSE(bridge().shouldAutoPin());
    // Away from the editor the same call undoes its own switch and returns to the earlier tab.
    bridge().autoTab(state);
    EXPECT_EQ(state.tab(), NotchTab::Tab::Nook);
    // With the setting off, GIMP in front is no longer enough to pin.
    Settings::designersAutoPin.set(false);
    gimpInFront();
    EXPECT_FALSE(bridge().shouldAutoPin());
}

}  // namespace
