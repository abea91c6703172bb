// The character-window service over the window the user interface loads: calls that need the
// window load it hidden, and the window's unload reaches whoever the service was given.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "charwin/forms/SkinWidgets.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/RecordingVoice.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

// The program's voice, which speaks through whichever character window it was last given.
struct Voice : testing_support::RecordingVoice {
  void setCharWindow(core::CharWindowForSpeech* window) override { speaksThrough = window; }
  core::CharWindowForSpeech* speaksThrough = nullptr;
};

class CharWindowServiceTest : public ::testing::Test {
 protected:
  CharWindowServiceTest() {
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.options.SkinINI = "default.bvp";
    windows.attach(app);
    app.services.charWindow = service;
    app.services.voice = voice;
  }
  FrmAss* loaded() { return dynamic_cast<FrmAss*>(windows.window(vel::window::kFrmAss)); }
  // A window let go of is deleted before the application object it uses goes.
  ~CharWindowServiceTest() override {
    windows.unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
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
  std::shared_ptr<Voice> voice = std::make_shared<Voice>();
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

// However the window closes, it unloads and is released: nothing keeps the closed window (the voice
// lets go of it), and the next use gets a new window whose load has run: the loaded flag set, the
// timers running, the input box empty, the tutorial back at its first step.
TEST_F(CharWindowServiceTest, EveryWayTheWindowClosesEndsInANewWindowAtTheNextUse) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"its close box", [&] { loaded()->skinCloseHotspot->onClick(); }},
      {"the window manager's close", [&] { loaded()->close(); }},
      {"the service's close (<HIDEVEL>, Options, the appointment book)", [&] { service->close(); }},
      {"the tutorial's end",
       [&] {
         service->startTutorial();  // goes on from the step it is at
         for (int tick = 1; tick <= 17 && loaded(); ++tick) loaded()->behaviour->logic().Demo_Timer();
       }},
      {"the Unloader",
       [&] {
         service->enableUnloader();
         EXPECT_TRUE(QTest::qWaitFor([&] { return !app.shared.CharWindowLoaded; }, 30000));
       }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    service->show();
    ASSERT_NE(loaded(), nullptr);
    QPointer<FrmAss> old = loaded();
    old->skinUser->setText("half a sentence");
    old->behaviour->logic().TutorialStep = 3;
    EXPECT_EQ(voice->speaksThrough, old->behaviour);
    const int unloadsBefore = unloaded;

    close();
    EXPECT_EQ(unloaded, unloadsBefore + 1) << "the unload ran once";
    EXPECT_FALSE(app.shared.CharWindowLoaded);
    EXPECT_EQ(loaded(), nullptr) << "the closed window is still held";
    EXPECT_EQ(voice->speaksThrough, nullptr) << "the voice still speaks through the closed window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return old.isNull(); }, 30000)) << "the closed window lives on";

    service->show();
    FrmAss* fresh = loaded();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(app.shared.CharWindowLoaded);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(fresh->skinUser->text(), "");
    EXPECT_TRUE(fresh->skinUser->isEnabled());
    EXPECT_EQ(fresh->behaviour->logic().TutorialStep, 0);
    EXPECT_TRUE(fresh->behaviour->timer(charwin::Timer::Timer1).isActive());
    EXPECT_EQ(voice->speaksThrough, fresh->behaviour);
    service->close();
  }
}

// Starting a program with DisappearAfterRun on: the Unloader of a window that is not loaded loads
// it hidden first; four seconds later the window closes and is released.
TEST_F(CharWindowServiceTest, TheUnloaderLoadsTheWindowHiddenAndClosesIt) {
  service->enableUnloader();
  ASSERT_NE(loaded(), nullptr);
  EXPECT_FALSE(service->visible());
  EXPECT_TRUE(loaded()->behaviour->timer(charwin::Timer::Unloader).isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return loaded() == nullptr; }, 30000));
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
