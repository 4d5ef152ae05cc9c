#include <gtest/gtest.h>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "support/PopupTexts.h"
#include "support/ViewHarness.h"

namespace {

// A control whose help changes with a click on it.
struct ClickedHelp {
    const char* name;
    const char* view;
    QSize size;
    const char* control;
    QString help;  // once clicked
    bool takesState = false;
};

void PrintTo(const ClickedHelp& c, std::ostream* out) {
    *out << c.name;
}

// Each control is clicked at once, before its help appeared: the help that
// shows says what the next click does.
class ClickedHelpTest : public ::testing::TestWithParam<ClickedHelp> {
protected:
    void SetUp() override {
        RadioStation station;
        station.id = "1";
        station.name = "Radio 1";
        station.url = "http://127.0.0.1:1/1";
        RadioService& radio = RadioService::shared();
        radio.toggleFavorite(station);
        radio.selectSource(RadioService::Source::favorites);
        radio.play(station);
        state.setTab(NotchTab::Tab::Quick);
        state.setIsExpanded(true);
    }

    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
};

TEST_P(ClickedHelpTest, TheHelpFollowsTheClick) {
    const ClickedHelp& c = GetParam();
    QVariantMap properties;
    if (c.takesState) properties["notchState"] = QVariant::fromValue(&state);
    ViewHarness view(c.view, c.size, properties);
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* control = view.find(c.control);
    ASSERT_TRUE(control && control->isVisible());
    pointAndClick(control);
    EXPECT_TRUE(popupTextsBecome(control->window(), {c.help}))
        << shownPopupTexts(control->window()).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Views, ClickedHelpTest,
    ::testing::Values(
        ClickedHelp{"RadioStar", "RadioView.qml", {900, 150}, "panelStar", "Dodaj do ulubionych"},
        ClickedHelp{
            "WidgetEditing", "ExpandedView.qml", {1000, 190}, "editButton", "Gotowe", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
