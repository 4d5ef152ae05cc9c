/*
 * Checks the text field that edits a server setting, first its validation rules and then how a
 * submitted text is stored. A refusal is a message to show, and an empty one means the text is
 * accepted. Submitting either stores the value or keeps the old one and publishes the message as
 * the field's error.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "assistant/ServerSettingField.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"

namespace {

struct FieldCase {
    const char* key;
    const char* text;
    bool accepted;
};

// Addresses need an http or https scheme and a host on this computer, model names may not contain
// a space, and languages are codes separated by spaces. Spaces around an address do no harm, but
// an empty text is refused.
TEST(ServerSettingFieldTest, EachSettingAcceptsOnlyItsKindOfText) {
    for (const FieldCase& c : std::initializer_list<FieldCase>{
             {"ai.modelURL", "http://127.0.0.1:11434", true},
             {"ai.modelURL", "  http://localhost:8080/ollama ", true},
             {"ai.modelURL", "http://[::1]:11434", true},
             {"ai.modelURL", "http://192.168.1.5:11434", false},
             {"ai.modelURL", "http://models.example.com", false},
             {"ai.modelURL", "127.0.0.1:11434", false},
             {"ai.modelURL", "", false},
             {"ai.translatorURL", "https://127.0.0.1:5000", true},
             {"ai.translatorURL", "ftp://127.0.0.1", false},
             {"ai.model", "qwen2.5:7b", true},
             {"ai.model", "llama 3", false},
             {"ai.model", " ", false},
             {"ai.modelLanguages", "en  pl zh-Hans", true},
             {"ai.modelLanguages", "en, pl", false},
             {"ai.modelLanguages", "English", false},
             {"ai.modelLanguages", "", false},
         }) {
        EXPECT_EQ(ServerSettingField::refusal(c.key, c.text).isEmpty(), c.accepted)
            << c.key << " = \"" << c.text << '"';
    }
}

TEST(ServerSettingFieldTest, ARefusedTextKeepsTheStoredValueAndSaysWhy) {
    FakePlatform platform;
    // A value other than the submitted ones, so that a refusal which overwrote it would show.
    Settings::modelAddress.set("http://127.0.0.1:9000");
    ServerSettingField field;
    field.setKey("ai.modelURL");
    QSignalSpy errors(&field, &ServerSettingField::errorChanged);

    EXPECT_FALSE(field.submit("http://10.0.0.2:11434"));
    EXPECT_EQ(field.error(),
              u"Podaj adres http serwera na tym komputerze, np. http://127.0.0.1:11434."_qs);
    EXPECT_EQ(Settings::modelAddress.value(), "http://127.0.0.1:9000");

    // The spaces are trimmed before storing, as the value read back below shows.
    EXPECT_TRUE(field.submit(" http://localhost:11434 "));
    EXPECT_EQ(field.error(), "");
    EXPECT_EQ(Settings::modelAddress.value(), "http://localhost:11434");
    // One change from no error to the message and one back to none; the spy was attached after the
    // key was set.
    EXPECT_EQ(errors.count(), 2);
}

TEST(ServerSettingFieldTest, LeavingTheDefaultUnchangedStoresNothing) {
    FakePlatform platform;
    ServerSettingField field;
    field.setKey("ai.model");
    // The text equals the default, so it is accepted without being written, and the setting still
    // counts as not stored.
    EXPECT_TRUE(field.submit("llama3.2"));
    EXPECT_FALSE(Settings::modelName.isStored());
}

}  // namespace
