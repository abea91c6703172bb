// The first run's tutorial as the start-up sequence starts it, over the real character window:
// its reply box says the introduction is starting, its input box is closed and the window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/WindowNames.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "controller/AssistantWindows.h"
#include "controller/logic/StartUp.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

TEST(FirstRunTutorial, StartsInTheCharacterWindowWithItsOwnWords) {
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  auto ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  app.shared.VelDir = program.path().string() + "/";
  gui::QtUi windows{assistantWindows()};
  windows.attach(app);
  CharWindowService charWindow{windows};

  controller::startIntroduction(charWindow);
  auto* window = dynamic_cast<FrmAss*>(windows.window(vel::window::kFrmAss));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->skinVel->toPlainText(), "Starting Introduction.  Please wait...");
  EXPECT_FALSE(window->skinUser->isEnabled());
  EXPECT_TRUE(window->isVisible());
  windows.unloadAll();
}

}  // namespace
