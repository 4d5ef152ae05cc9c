#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/AppDelegate.h"
#include "companions/designers/ColorBook.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchWindowController.h"
#include "platform/UserDefaults.h"
#include "widgets/NotesWidgetModel.h"
#include "widgets/QuickAppsStore.h"
#include "widgets/WidgetStore.h"

// Another program, or the user in a text editor, changes one key of the
// settings file while Brimlet runs: it is in force at once, as the settings
// window's own change would be, and the next change here keeps it.
namespace {

struct OutsideEdit {
    const char* key;
    QByteArray stored;  // the value as the file holds it
    std::function<bool()> inForce;
};

class OutsideSettingsEditTest : public ::testing::Test {
protected:
    OutsideSettingsEditTest() {
        Platform::install(std::make_unique<UserDefaults>(path()));
        delegate.observeSystem();
        delegate.rebuildWindows();
    }
    QString path() const { return dir.path() + "/settings.json"; }
    // Written in place, as an editor saves it.
    void edit(const char* key, const QByteArray& stored) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"format": "brimlet-defaults-1", "values": {")" + QByteArray(key) +
                   "\": " + stored + "}}");
    }
    bool heard(const std::function<bool()>& done) {
        return QTest::qWaitFor(
            [&] {
                platform.clock.advance(UserDefaults::kReloadDelay);
                return done();
            },
            10000);
    }

    QTemporaryDir dir;
    FakePlatform platform;
    AppDelegate delegate;
};

TEST_F(OutsideSettingsEditTest, AKeyChangedInTheFileIsInForceAtOnce) {
    QFile app(dir.path() + "/Kalkulator.desktop");
    ASSERT_TRUE(app.open(QIODevice::WriteOnly));
    app.close();
    NotesWidgetModel note;
    QPointer<NotchWindowController> window = delegate.controllers().front().get();
    const OutsideEdit edits[] = {
        {"cutoutStyle", R"({"t": "string", "v": "island"})",
         [&] { return window.isNull() && !delegate.controllers().empty(); }},
        {"widgetLayouts", R"({"t": "dict", "v": {"tools": {"t": "string", "v": "focus,notes"}}})",
         [] {
             return WidgetStore::shared().widgets(NotchTab::Tab::Tools) ==
                    QList<NookWidget::Kind>{NookWidget::Kind::Focus, NookWidget::Kind::Notes};
         }},
        {"skin", R"({"t": "string", "v": "ocean"})",
         [] { return Skin::current() == Skin::Kind::Ocean; }},
        {"quickapps.paths",
         R"({"t": "strings", "v": [")" + QFile::encodeName(app.fileName()) + R"("]})",
         [&] {
             return QuickAppsStore::shared().apps() ==
                    QList<QUrl>{QUrl::fromLocalFile(app.fileName())};
         }},
        {"designers.colors", R"({"t": "strings", "v": ["#112233"]})",
         [] { return ColorBook::shared().history() == QStringList{"#112233"}; }},
        {"notes.text", R"({"t": "string", "v": "z innego programu"})",
         [&] { return note.text() == "z innego programu"; }},
    };
    for (const OutsideEdit& e : edits) {
        SCOPED_TRACE(e.key);
        edit(e.key, e.stored);
        EXPECT_TRUE(heard(e.inForce));
    }
}

// Boards edited by hand are what the next change in the app starts from, not
// written over by the boards held before.
TEST_F(OutsideSettingsEditTest, ALayoutChangeHereKeepsABoardEditedByHand) {
    WidgetStore& store = WidgetStore::shared();
    Platform::get<UserDefaults>().flush();  // its boards, made at start, are written
    edit("widgetLayouts", R"({"t": "dict", "v": {"tools": {"t": "string", "v": "notes"},
                              "nook": {"t": "string", "v": "todo"}}})");
    ASSERT_TRUE(heard([&] {
        return store.widgets(NotchTab::Tab::Nook) ==
               QList<NookWidget::Kind>{NookWidget::Kind::Todo};
    }));
    store.add(NookWidget::Kind::Music, NotchTab::Tab::Nook);
    Platform::get<UserDefaults>().flush();
    const QVariantMap written = UserDefaults(path()).dictionary("widgetLayouts");
    EXPECT_EQ(written.value("nook").toString(), "todo,music");
    EXPECT_EQ(written.value("tools").toString(), "notes");
}

}  // namespace
