// The character window in the program, closed by the controller's menus and by starting a program:
// Switch Users unloads the character window and the options dialog through their own unload
// handlers, and with DisappearAfterRun on a started program closes the window a little later. Each
// closed character window is released, so the next use makes a new one.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/logic/VelPos.h"
#include "controller/AssistantWindows.h"
#include "controller/forms/ProgramWindows.h"
#include "controller/logic/TrayMenuCommands.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "skills/AssistantLaunch.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

class RecordingCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string& commands) override { calls.push_back(commands); }
  std::vector<std::string> calls;
};

// The program's windows over the real window directory, with the program's character-window
// service; other windows the menus open are recorded.
class CharWindowCloses : public ::testing::Test {
 protected:
  CharWindowCloses() {
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.options.SkinINI = "default.bvp";
    app.setCommands(commands);
    windows.attach(app);
    app.services.charWindow = service;
  }
  ~CharWindowCloses() override { windows.unloadAll(); }
  QWidget* loaded(const char* name) const { return windows.window(name); }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui};
  std::shared_ptr<RecordingCommands> commands = std::make_shared<RecordingCommands>();
  gui::QtUi windows{assistantWindows()};
  std::shared_ptr<CharWindowService> service = std::make_shared<CharWindowService>(windows);
  frmRightClick* noForm = nullptr;
  ProgramWindows programWindows{windows, noForm};
  testing_support::RecordingLauncher launcher;
  controller::TrayMenuCommands menu{app, programWindows, launcher, program.path()};
};

// Switch Users with the options dialog and the character window open: the dialog's own unload runs
// (the brain script loaded again after the unload of its opening), the character window's unload
// runs (its placement saved, the loaded flag cleared) and it is released; then the switch-user
// window shows.
TEST_F(CharWindowCloses, SwitchUsersUnloadsTheWindowsThroughTheirOwnUnload) {
  windows.showWindow(vel::window::kFrmOptions1);
  ASSERT_NE(loaded(vel::window::kFrmOptions1), nullptr);
  service->show();
  ASSERT_TRUE(app.shared.CharWindowLoaded);
  ASSERT_FALSE(charwin::VelPos::read().windowState.has_value());
  commands->calls.clear();

  ASSERT_TRUE(menu.run("mnuChangeUser"));
  EXPECT_EQ(commands->calls, std::vector<std::string>{"<script>script_load</script>"})
      << "the options dialog's unload did not run";
  EXPECT_EQ(loaded(vel::window::kFrmOptions1), nullptr);
  EXPECT_FALSE(app.shared.CharWindowLoaded) << "the character window's unload did not run";
  EXPECT_TRUE(charwin::VelPos::read().windowState.has_value()) << "the window's placement was not saved";
  EXPECT_EQ(loaded(vel::window::kFrmAss), nullptr) << "the closed character window is still held";
  EXPECT_EQ(ui->windows, std::vector<std::string>{vel::window::kFrmUser});

  // The next use loads a new window.
  service->show();
  EXPECT_TRUE(app.shared.CharWindowLoaded);
  ASSERT_NE(loaded(vel::window::kFrmAss), nullptr);
  EXPECT_TRUE(loaded(vel::window::kFrmAss)->isVisible());
}

// "Vel's window should disappear after running a program": the program's launch host starts the
// character window's Unloader, which closes the window four seconds later.
TEST_F(CharWindowCloses, StartingAProgramWithDisappearAfterRunClosesTheWindow) {
  app.options.DisappearAfterRun = true;
  Assistant::DesktopLaunchHost host;
  const std::filesystem::path started = program.write("VelAimBot", "#!/bin/sh\n");
  std::filesystem::permissions(started, std::filesystem::perms::owner_all);
  service->show();
  ASSERT_TRUE(app.shared.CharWindowLoaded);
  ASSERT_EQ(Assistant::RunProgram(host, "velaimbot.exe"), "I will now run \"VELAIMBOT.EXE\"");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !app.shared.CharWindowLoaded; }, 30000))
      << "the window did not close after the program was started";
  EXPECT_EQ(loaded(vel::window::kFrmAss), nullptr);
}

}  // namespace
