/*
 * These tests cover the volume and notes widgets, mostly through their QML views on top of a fake
 * platform. For volume, changes go both ways: a device change must reach the symbol, percentage
 * and slider, and a slider click must reach the service and then the device. For notes, the
 * "notes.text" setting is the shared state: typing saves to it, and a change made to it elsewhere
 * shows in the editor. The later tests check that a note which is damaged, too long or too big for
 * the settings file is never lost or cut, and that a notice explains what happened.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "activities/VolumeService.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/NotesWidgetModel.h"
#include "widgets/VolumeWidgetModel.h"

namespace {

class VolumeWidgetTest : public ::testing::Test {
protected:
    // The device exists and is the default before the service starts, so every test begins with a
    // working output at half volume.
    VolumeWidgetTest() {
        platform.audio.addDevice({"speakers", "Głośniki", false}, 0.5f);
        platform.audio.makeDefault("speakers");
        VolumeService::shared().start();
    }

    FakePlatform platform;
};

TEST_F(VolumeWidgetTest, SymbolAndPercentFollowTheVolume) {
    // The rows sit near the edges between symbols. 0.001 still counts as silent, while 0.0011
    // shows one wave although its percentage rounds to 0%. 0.125 is 12.5%, which rounds up to 13%.
    // Two waves are expected at 0.34 and three at 0.67.
    const struct {
        float volume;
        const char* symbol;
        const char* percent;
    } cases[] = {{0, "speaker.slash.fill", "0%"},        {0.001f, "speaker.slash.fill", "0%"},
                 {0.0011f, "speaker.wave.1.fill", "0%"}, {0.125f, "speaker.wave.1.fill", "13%"},
                 {0.25f, "speaker.wave.1.fill", "25%"},  {0.34f, "speaker.wave.2.fill", "34%"},
                 {0.67f, "speaker.wave.3.fill", "67%"},  {1, "speaker.wave.3.fill", "100%"}};
    ViewHarness view("VolumeWidget.qml", QSize(150, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    for (const auto& c : cases) {
        // The change is made on the device, not through the service, so this tests the path from
        // the system to the open view.
        platform.audio.changeVolume("speakers", c.volume);
        EXPECT_EQ(view.find("volumeSymbol")->property("symbol").toString(), c.symbol) << c.volume;
        EXPECT_EQ(view.find("volumePercent")->property("text").toString(), c.percent) << c.volume;
        EXPECT_FLOAT_EQ(view.find("volumeSlider")->property("value").toFloat(), c.volume);
    }
}

TEST_F(VolumeWidgetTest, AMutedDeviceStillShowsItsVolume) {
    // Muting leaves the volume at 0.5, and the widget goes by the volume alone: two waves and 50%,
    // not the silent symbol.
    VolumeService::shared().setMuted(true);
    VolumeWidgetModel model;
    EXPECT_EQ(model.symbol(), "speaker.wave.2.fill");
    EXPECT_EQ(model.percentText(), "50%");
}

TEST_F(VolumeWidgetTest, MovingTheSliderSetsTheVolume) {
    ViewHarness view("VolumeWidget.qml", QSize(150, 120));
    QQuickItem* slider = view.find("volumeSlider");
    // Clicks one pixel inside the right end, because a point at x equal to the width is already
    // outside the item. The checks ask for more than 0.9 rather than exactly 1, as such a click
    // need not give the full value.
    QTest::mouseClick(slider->window(), Qt::LeftButton, {},
                      slider->mapToScene(QPointF(slider->width(), slider->height() / 2)).toPoint() -
                          QPoint(1, 0));
    // The service has the new volume straight away; the device is checked only after events have
    // been processed.
    EXPECT_GT(VolumeService::shared().volume(), 0.9f);
    QCoreApplication::processEvents();  // the device's report of the write
    EXPECT_GT(*platform.audio.volume("speakers"), 0.9f);
    EXPECT_EQ(view.find("volumeSymbol")->property("symbol").toString(), "speaker.wave.3.fill");
}

class NotesWidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;
};

TEST_F(NotesWidgetTest, AnEmptyNoteShowsThePlaceholderAndEveryEditIsSaved) {
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* editor = view.find("noteEditor");
    EXPECT_EQ(editor->property("placeholderText").toString(), "Zapisz tu szybką notatkę…");
    EXPECT_EQ(editor->property("text").toString(), "");
    EXPECT_FALSE(platform.defaults.hasStoredValue("notes.text"));  // showing writes nothing

    // Key events go to the item that has focus, so without this the typed letters would not reach
    // the editor.
    editor->forceActiveFocus();
    for (char key : {'K', 'u'}) QTest::keyClick(editor->window(), key);
    // Read back with no flush and no clock advance, so an edit must be in the settings as soon as
    // it is made.
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), "Ku");
    QTest::keyClick(editor->window(), Qt::Key_Backspace);
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), "K");
}

TEST_F(NotesWidgetTest, ShowsTheStoredNote) {
    // The tags must come back as typed, which shows that the editor handles the note as plain text
    // and not as markup.
    platform.defaults.setValue("notes.text", "kupić <b>mleko</b>\ni chleb");
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    EXPECT_EQ(view.find("noteEditor")->property("text").toString(), "kupić <b>mleko</b>\ni chleb");
    platform.defaults.setValue("notes.text", "inna");  // changed elsewhere
    EXPECT_EQ(view.find("noteEditor")->property("text").toString(), "inna");
}

// Another program changes the note while the user types in it: the text is
// theirs, the caret stays where the user was, and typing goes on there.
TEST_F(NotesWidgetTest, AChangeFromElsewhereLeavesTheCaretWhereTheUserTypes) {
    platform.defaults.setValue("notes.text", "START");
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* editor = view.find("noteEditor");
    editor->forceActiveFocus();
    // End puts the caret after START, at 5; the three keys typed next move it to 8.
    QTest::keyClick(editor->window(), Qt::Key_End);
    for (char key : {' ', 'B', '1'}) QTest::keyClick(editor->window(), key);
    platform.defaults.setValue("notes.text", "START B1 i dopisek");
    EXPECT_EQ(editor->property("cursorPosition").toInt(), 8);
    // Typed at position 8, the letter lands right after "B1" and in front of the text added
    // elsewhere, and the caret moves to 9.
    QTest::keyClick(editor->window(), 'x');
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), "START B1x i dopisek");
    // The new text has only two characters, so a caret at 9 has to be pulled back to 2.
    platform.defaults.setValue("notes.text", "ST");
    EXPECT_EQ(editor->property("cursorPosition").toInt(), 2) << "at most the end";
}

TEST_F(NotesWidgetTest, ANoteWithAByteThatIsNotUtf8ShowsWhatReadsAndIsKeptBeforeTheFirstEdit) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/settings.json";
    // The byte FF can never occur in valid UTF-8. The escape ends before the O, which is not a hex
    // digit, so it stands for that single byte.
    const QByteArray raw = "{\"t\": \"string\", \"v\": \"NOTA-\xffOK\"}";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is written by hand because a QString passed to setValue could not carry the
        // invalid byte into it.
        file.write(R"({"format": "brimlet-defaults-1", "values": {"notes.text": )" + raw + "}}");
    }
    // Replaces the fixture's fake settings with real ones backed by this file. It has to happen
    // before the view is created, or the view would read the fake. From here on platform.defaults
    // plays no part in the test.
    Platform::install(std::make_unique<UserDefaults>(path));
    UserDefaults& defaults = Platform::get<UserDefaults>();
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* editor = view.find("noteEditor");
    // The unreadable byte shows as one replacement character, and the text on both sides of it
    // survives.
    EXPECT_EQ(editor->property("text").toString(), QString::fromUtf8("NOTA-\uFFFDOK"));
    EXPECT_TRUE(view.find("noteNotice")->isVisible());
    EXPECT_TRUE(view.find("noteNotice")->property("text").toString().contains("nie dało się"));
    EXPECT_TRUE(editor->isVisible());

    editor->forceActiveFocus();
    QTest::keyClick(editor->window(), Qt::Key_End);
    QTest::keyClick(editor->window(), '!');
    // Writes the edit to disk, so that the second UserDefaults opened on the same path reads what
    // was really saved.
    defaults.flush();
    EXPECT_EQ(UserDefaults(path).stringValue("notes.text"), QString::fromUtf8("NOTA-\uFFFDOK!"));
    EXPECT_FALSE(view.find("noteNotice")->isVisible());
    const QStringList kept = QDir(dir.path()).entryList({"settings.json.kept-*"});
    // The edit replaces the damaged note in the settings file, so a copy of the old file must have
    // been made. Exactly one is expected.
    ASSERT_EQ(kept.size(), 1);
    QFile copy(dir.path() + "/" + kept.front());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().contains(raw)) << "the note as it was, byte for byte";
}

// A paste that would make the note longer than the editor takes, or the
// settings file bigger than it may be, is refused in the editor: the note
// keeps its text, stays editable, and says why until the next edit.
TEST_F(NotesWidgetTest, AnEditTooBigIsRefusedAndTheNoteStaysEditable) {
    // The first case breaks the note's own length limit with an otherwise small file. In the
    // second the paste is only half that limit, but the other setting already takes all but 1000
    // bytes of the file's maximum, so only the file size can refuse it.
    struct Case {
        const char* name;
        qsizetype others;  // length of another setting's text
        qsizetype pasted;
        const char* notice;
    } cases[] = {
        {"longer than the note may be", 0, 2 * NotesWidgetModel::kMaxEditableLength,
         "najwyżej 100"},
        {"past the settings file", UserDefaults::kMaxFileBytes - 1000,
         NotesWidgetModel::kMaxEditableLength / 2, "w pliku ustawień"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so both settings are written again each time; the previous
        // round left the note as "Kup".
        platform.defaults.setValue("notes.text", "Ku");
        platform.defaults.setValue("prompter.text", QString(c.others, 'p'));
        ViewHarness view("NotesWidget.qml", QSize(170, 120));
        ASSERT_TRUE(view.root()) << view.errors().toStdString();
        QQuickItem* editor = view.find("noteEditor");
        editor->forceActiveFocus();
        QTest::keyClick(editor->window(), Qt::Key_End);
        // Inserts at position 2, the end of "Ku", by calling the editor directly. This passes by
        // the paste key, so the refusal has to happen once the editor has taken the text.
        QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, 2),
                                  Q_ARG(QString, QString(c.pasted, 'x')));
        EXPECT_EQ(platform.defaults.stringValue("notes.text"), "Ku");
        EXPECT_EQ(editor->property("text").toString(), "Ku");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(view.find("noteNotice")->isVisible());
        EXPECT_TRUE(view.find("noteNotice")->property("text").toString().contains(c.notice))
            << view.find("noteNotice")->property("text").toString().toStdString();

        // Moves the caret to the end first, since refusing the edit may have left it elsewhere and
        // the letter has to follow "Ku".
        QTest::keyClick(editor->window(), Qt::Key_End);
        QTest::keyClick(editor->window(), 'p');
        EXPECT_EQ(platform.defaults.stringValue("notes.text"), "Kup");
        // The first edit that is accepted also takes the notice away.
        EXPECT_FALSE(view.find("noteNotice")->isVisible());
    }
}

// A paste of far more than the note may hold never reaches the editor, which
// would hold up the panel laying it out; one that fits goes in.
TEST_F(NotesWidgetTest, APasteTooLongForTheNoteIsRefusedBeforeTheEditorTakesIt) {
    platform.defaults.setValue("notes.text", "Ku");
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* editor = view.find("noteEditor");
    editor->forceActiveFocus();
    QTest::keyClick(editor->window(), Qt::Key_End);
    // Puts the same text on the fake pasteboard and on Qt's clipboard, so the paste sees the same
    // content whichever of the two is read.
    const auto copy = [&](const QString& text) {
        auto item = std::make_unique<QMimeData>();
        item->setText(text);
        platform.pasteboard.write(std::move(item));
        QGuiApplication::clipboard()->setText(text);
    };
    copy(QString(1000000, 'x'));
    // Counts every text change during the paste. Comparing only the final text would miss a paste
    // that went in and was then undone.
    QSignalSpy edits(editor, SIGNAL(textChanged()));
    QTest::keyClick(editor->window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edits.count(), 0) << "the editor never held it";
    EXPECT_EQ(editor->property("text").toString(), "Ku");
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), "Ku");
    EXPECT_TRUE(view.find("noteNotice")->property("text").toString().contains("najwyżej 100"));

    // A paste that fits goes in at the caret after "Ku", giving "Kup mleko", and clears the
    // notice.
    copy("p mleko");
    QTest::keyClick(editor->window(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), "Kup mleko");
    EXPECT_FALSE(view.find("noteNotice")->isVisible());
}

TEST_F(NotesWidgetTest, ANoteTooLongToLayOutIsKeptWholeWithANotice) {
    // One character over the limit. The letter is a single QString unit though it takes two bytes
    // in UTF-8, so repeating it gives exactly the intended length.
    const QString huge = QString("ą").repeated(NotesWidgetModel::kMaxEditableLength + 1);
    platform.defaults.setValue("notes.text", huge);
    ViewHarness view("NotesWidget.qml", QSize(170, 120));
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("noteNotice")->isVisible());
    EXPECT_TRUE(view.find("noteNotice")->property("text").toString().contains("za długa"));
    // The editor stays empty while the setting keeps the full note, so the empty text must not be
    // saved back as if the user had typed it.
    EXPECT_EQ(view.find("noteEditor")->property("text").toString(), "");
    EXPECT_EQ(platform.defaults.stringValue("notes.text"), huge) << "never cut";

    // A note within the limit, set from elsewhere, brings the open view back to normal without
    // reloading it.
    platform.defaults.setValue("notes.text", "krótka");
    EXPECT_FALSE(view.find("noteNotice")->isVisible());
    EXPECT_EQ(view.find("noteEditor")->property("text").toString(), "krótka");
}

}  // namespace
