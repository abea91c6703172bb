// The program's window directory: every registered name opens a window of that name.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <memory>

#include "base/WindowNames.h"
#include "controller/AssistantWindows.h"
#include "core/App.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

class WindowDirectoryTest : public ::testing::Test {
 protected:
  // The App is built over a recording UI, and VelDir points at the temporary folder with a
  // trailing slash.
  WindowDirectoryTest() : app(std::make_shared<testing_support::RecordingUi>()) {
    app.shared.VelDir = program.path().string() + "/";
  }
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  core::App app;
};

TEST_F(WindowDirectoryTest, EachNameOpensAWindowOfThatName) {
  const gui::WindowDirectory windows = assistantWindows();
  for (const char* name : {vel::window::kFrmDebug, vel::window::kFrmUser})
    EXPECT_TRUE(windows.contains(name)) << name;
  for (const std::string& name : windows.names()) {
    SCOPED_TRACE(name);
    // Each registered name must also appear in vel::window::kAll.
    EXPECT_NE(std::find(std::begin(vel::window::kAll), std::end(vel::window::kAll), name),
              std::end(vel::window::kAll));
    // Each window is created as a hidden top-level widget whose object name equals its registered
    // name.
    std::unique_ptr<QWidget> window = windows.create(name, gui::WindowContext{app});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName().toStdString(), name);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
  }
  // An unregistered name yields no window.
  EXPECT_EQ(windows.create("frmNoSuchWindow", gui::WindowContext{app}), nullptr);
}

}  // namespace
