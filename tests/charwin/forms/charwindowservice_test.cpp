// The character-window service over the window the user interface loads: calls that need the
// window load it hidden, and the window's unload reaches whoever the service was given.
#include <gtest/gtest.h>

#include <memory>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "charwin/forms/CharWindowService.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

class CharWindowServiceTest : public ::testing::Test {
 protected:
  CharWindowServiceTest() {
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.options.SkinINI = "default.bvp";
    windows.attach(app);
    app.services.charWindow = service;
  }
  ~CharWindowServiceTest() override { windows.unloadAll(); }
  static gui::WindowDirectory directory() {
    gui::WindowDirectory directory;
    addCharWinWindows(directory);
    return directory;
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  gui::QtUi windows{directory()};
  int unloaded = 0;
  std::shared_ptr<CharWindowService> service =
      std::make_shared<CharWindowService>(windows, [this] { ++unloaded; });
};

TEST_F(CharWindowServiceTest, TheReplyBoxLoadsTheWindowHidden) {
  EXPECT_EQ(service->replyText(), "");
  EXPECT_EQ(windows.window(vel::window::kFrmAss), nullptr) << "reading the reply box loads nothing";
  service->setReplyText("Hello, Ann.");
  ASSERT_NE(windows.window(vel::window::kFrmAss), nullptr);
  EXPECT_EQ(service->replyText(), "Hello, Ann.");
  EXPECT_FALSE(service->visible());
  service->show();
  EXPECT_TRUE(service->visible());
  service->hide();
  EXPECT_FALSE(service->visible());
}

// The window closing itself (its close box, the Unloader timer) runs its unload, which tells the
// service's owner.
TEST_F(CharWindowServiceTest, TheWindowsUnloadReachesWhoeverTheServiceWasGiven) {
  service->show();
  EXPECT_EQ(unloaded, 0);
  windows.window(vel::window::kFrmAss)->close();
  EXPECT_EQ(unloaded, 1);
  EXPECT_FALSE(app.shared.CharWindowLoaded);
}

// Closing the window through the service (<HIDEVEL>, the start-up, the appointment book) unloads it
// as its own close does: its unload runs (the loaded flag cleared, its owner told) before it goes.
TEST_F(CharWindowServiceTest, ClosingThroughTheServiceRunsTheWindowsUnload) {
  service->show();
  ASSERT_TRUE(app.shared.CharWindowLoaded);
  service->close();
  EXPECT_EQ(windows.window(vel::window::kFrmAss), nullptr);
  EXPECT_EQ(unloaded, 1);
  EXPECT_FALSE(app.shared.CharWindowLoaded);
  service->close();  // nothing loaded: nothing to do
  EXPECT_EQ(unloaded, 1);
}

}  // namespace
