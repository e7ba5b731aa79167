/*
 * Checks that a message box leaves a trace event whether or not a dialog can be shown, and that a
 * dialog which fails to open adds one log line.
 */
#include "ServicesTestSupport.h"

#include "engine/services/MessageBox.h"

namespace {

class MessageBoxTest : public ServicesTest {
protected:
    void TearDown() override {
        // The switch lives outside the fixture, so it is turned off again to keep later tests from
        // opening dialogs.
        engine::setMessageBoxesShown(false);
        ServicesTest::TearDown();
    }
};

TEST_F(MessageBoxTest, EveryBoxIsRecordedAndHeadlessNeverBlocks) {
    engine::showMessageBox("Back", "Press the home button");
    EXPECT_EQ(takeEvents("messageBox"), (std::vector<nlohmann::json>{{{"title", "Back"}, {"message", "Press the home button"}}}));
    EXPECT_TRUE(takeLogLines().empty());
}

TEST_F(MessageBoxTest, DialogThatCannotOpenIsLoggedAndStillRecorded) {
    // No display to show it on: SDL refuses at once instead of blocking.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    engine::setMessageBoxesShown(true);
    engine::showMessageBox("Title", "Text");
    EXPECT_EQ(takeEvents("messageBox").size(), 1u);
    EXPECT_EQ(countContaining(takeLogLines(), "cannot show message box \"Title\""), 1u);
}

} // namespace
